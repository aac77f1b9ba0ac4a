/*
 * Turns a JSON terms table into maps in memory and answers text lookups from them; the table,
 * current language, save path and change event share one State. Both loaders go through Install,
 * which swaps the new table in only after Parse has accepted the whole document. Installing a
 * table raises no event, so labels keep their text until they are applied again;
 * SetCurrentLanguage and LoadSavedLanguage do raise it. Load the table and set the save file
 * before calling LoadSavedLanguage, which checks the saved name against the table's languages.
 */
#include "engine/localization/Localization.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"

#if defined(__EMSCRIPTEN__)
extern "C" char* nb_browser_language();  // malloc'd
#endif

namespace engine {
namespace {

struct Table {
  std::vector<std::string> languages;
  // term -> language -> text; empty texts are left out so they fall back like missing ones.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms;
};

struct State {
  Table table;
  std::string current;
  std::set<std::string, std::less<>> reportedUnknown;
  std::filesystem::path saveFile;
  Event<> onLanguageChanged;
};

State& Current() {
  return World::Current().Get<State>();
}

// Fills a table of its own, so a bad entry halfway through leaves nothing behind in the live
// state. `why` is written only on failure.
std::optional<Table> Parse(std::string_view json, std::string& why) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything else is read from it.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  // The list must not be empty because Install takes its front() without a further check.
  if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() ||
      doc["languages"].empty() || !doc.contains("terms") || !doc["terms"].is_object()) {
    why = "expected \"languages\" (a non-empty list) and \"terms\" (an object)";
    return std::nullopt;
  }
  Table table;
  for (const auto& language : doc["languages"]) {
    if (!language.is_string()) {
      why = "a language name is not a string";
      return std::nullopt;
    }
    table.languages.push_back(language.get<std::string>());
  }
  for (const auto& [term, texts] : doc["terms"].items()) {
    if (!texts.is_object()) {
      why = "term \"" + term + "\" is not an object";
      return std::nullopt;
    }
    // Creates the entry even when the term has no usable text, which is why HasTerm also looks at
    // whether the entry is empty.
    auto& entry = table.terms[term];
    for (const auto& [language, text] : texts.items()) {
      if (!text.is_string()) {
        why = "term \"" + term + "\" has a text that is not a string";
        return std::nullopt;
      }
      if (!text.get_ref<const std::string&>().empty()) entry[language] = text.get<std::string>();
    }
  }
  return table;
}

bool Install(std::string_view json, const std::string& source) {
  std::string why;
  std::optional<Table> table = Parse(json, why);
  if (!table) {
    Log("Localization: cannot use " + source + " (" + why + ")");
    return false;
  }
  State& state = Current();
  bool keepLanguage = false;
  for (const auto& language : table->languages) keepLanguage |= language == state.current;
  if (!keepLanguage) state.current = table->languages.front();
  state.table = std::move(*table);
  // A new table may still lack the same terms, so each gets its log line again.
  state.reportedUnknown.clear();
  return true;
}

}  // namespace

bool Localization::LoadTerms(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log("Localization: cannot read " + path.string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Install(text.str(), path.string());
}

bool Localization::LoadTermsFromString(std::string_view json) {
  return Install(json, "the terms table");
}

const std::vector<std::string>& Localization::Languages() {
  return Current().table.languages;
}

const std::string& Localization::CurrentLanguage() {
  return Current().current;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  State& state = Current();
  for (const auto& language : state.table.languages) {
    if (language == name) {
      // Compared before the assignment below: picking the language already in use returns true but
      // writes no file and raises no event.
      bool changed = state.current != language;
      state.current = language;
      if (changed) {
        if (!state.saveFile.empty()) WriteFileAtomic(state.saveFile, language);
        OnLanguageChanged().Invoke();
      }
      return true;
    }
  }
  return false;
}

Event<>& Localization::OnLanguageChanged() {
  return Current().onLanguageChanged;
}

// Only remembers the path; the file is read by LoadSavedLanguage and written on a change of
// language. An empty path turns both off.
void Localization::SetSaveFile(const std::filesystem::path& path) {
  Current().saveFile = path;
}

// With English and French in the table, nothing saved and LANG=fr_FR.UTF-8, `chosen` starts as
// English, the system code is "fr", and French wins if its "Language_Code" text is "fr". The
// result is false, since no saved language was applied.
bool Localization::LoadSavedLanguage() {
  State& state = Current();
  std::string name;
  if (!state.saveFile.empty()) {
    std::ifstream in(state.saveFile, std::ios::binary);
    // Takes the first line without its newline. A file that cannot be opened leaves the name
    // empty, which counts as nothing saved and is not logged.
    if (in) std::getline(in, name);
  }
  bool known = false;
  for (const auto& language : state.table.languages) known |= language == name;
  if (!known && !name.empty())
    Log("Localization: saved language \"" + name.substr(0, 40) + "\" is not in the table");
  // Nothing (usable) saved: a fresh install speaks the system's language, else the reference one.
  std::string chosen = known                           ? name
                       : state.table.languages.empty() ? std::string()
                                                       : state.table.languages.front();
  // HasTerm comes first because asking GetTranslation for an absent term would log it as missing.
  if (std::string code = SystemLanguageCode();
      !known && !code.empty() && HasTerm("Language_Code")) {
    for (const auto& language : state.table.languages)
      if (GetTranslation("Language_Code", language) == code) chosen = language;
  }
  // Install has already set a language, so ending up with that same one raises no event.
  bool changed = chosen != state.current;
  state.current = chosen;
  if (changed) OnLanguageChanged().Invoke();
  return known;
}

std::string Localization::LanguageCodeOf(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // The cast matters: passing a negative char to isalpha or tolower is undefined, and UTF-8
    // bytes can be negative.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Codes have two or three letters, so a longer word such as "english" counts as no answer.
  if (code == "c" || code == "posix" || code.size() > 3) return "";
  return code;
}

std::string Localization::SystemLanguageCode() {
#if defined(__EMSCRIPTEN__)
  // The page's own answer (web/library.js); a script string would need eval, which the page's
  // content policy forbids.
  char* language = nb_browser_language();
  std::string code = LanguageCodeOf(language);
  // `code` holds its own copy of the letters, so the buffer can go.
  std::free(language);
  return code;
#else
  // The same order the C library reads them in for messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LanguageCodeOf(value);
  // Reached only when all three are unset or empty. LC_ALL=C ends the search above with an empty
  // code, even if LANG names a language.
  return "";
#endif
}

std::string Localization::GetTranslation(std::string_view term) {
  return GetTranslation(term, Current().current);
}

// Tries the asked language, then the first one. Parse stored no empty texts, so a blank
// translation takes the same fallback as an absent one.
std::string Localization::GetTranslation(std::string_view term, std::string_view language) {
  State& state = Current();
  if (auto found = state.table.terms.find(term); found != state.table.terms.end()) {
    const auto& texts = found->second;
    if (auto text = texts.find(language); text != texts.end()) return text->second;
    if (!state.table.languages.empty()) {
      if (auto text = texts.find(state.table.languages.front()); text != texts.end())
        return text->second;
    }
  }
  // A child must never see a raw key; the developer sees the line once.
  if (state.reportedUnknown.insert(std::string(term)).second)
    Log("Localization: no text for \"" + std::string(term) + "\"");
  return {};
}

// True when the term has text in any language, even one a lookup would not reach: a term with only
// a French text counts here, yet gives an empty string in German when English is first.
bool Localization::HasTerm(std::string_view term) {
  const auto& terms = Current().table.terms;
  auto found = terms.find(term);
  return found != terms.end() && !found->second.empty();
}

// Works in one pass and never rescans what it inserted, so an argument containing "{1}" appears as
// it is. "{0} of {5}" with the single argument "3" gives "3 of {5}".
std::string Localization::Format(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      size_t close = text.find('}', i + 1);
      size_t index = 0;
      if (close != std::string_view::npos && close > i + 1) {
        const char* first = text.data() + i + 1;
        const char* last = text.data() + close;
        // The number must fill the braces exactly: "{1x}" stops before `last`, and an index too
        // large for size_t sets `ec`, so both stay as plain text.
        auto [end, ec] = std::from_chars(first, last, index);
        if (ec == std::errc() && end == last && index < args.size()) {
          out += args[index];
          i = close + 1;
          continue;
        }
      }
    }
    // Copies just one character, so a brace that opened no placeholder does not hide the next:
    // "{{0}" gives "{" and then the argument.
    out += text[i++];
  }
  return out;
}

}  // namespace engine
