/*
 * Checks how Localization loads a table of terms, picks and saves a language, falls back when a
 * text is missing and fills in numbered placeholders, and then checks the shipped terms.json. The
 * fixture tests start from a small table in English with an empty log, so they can count the log
 * lines they cause themselves. Localization is used through static calls, so its table, language
 * and save file are shared state that SetUp or the test has to put in order.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/DriverProcess.h"

namespace engine {
namespace {

// The gaps are the point: Panels/Ok has an empty German text and no French one, and Gate/Title has
// English only. English is listed first, which makes it the fallback.
constexpr const char* kSmallTable = R"({
  "languages": ["English", "Deutsch", "Français"],
  "terms": {
    "Panels/Yes": {"English": "Yes", "Deutsch": "Ja", "Français": "Oui"},
    "Panels/Ok": {"English": "OK", "Deutsch": ""},
    "Gate/Title": {"English": "For grown-ups"}
  }
})";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    ASSERT_TRUE(Localization::LoadTermsFromString(kSmallTable));
    // Needed after the load, because a new table keeps the current language if it has it, and an
    // earlier test may have left another one chosen.
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    // Throws away lines logged so far, so a later TakeLogLines counts only what the test itself
    // caused.
    TakeLogLines();
  }
  void TearDown() override { SetLogToStderr(true); }
  // Built before SetUp runs and destroyed after TearDown.
  World world;
};

TEST_F(LocalizationTest, ChosenLanguageIsSavedAndReadBackAtStart) {
  testsupport::TempDir dir;
  Localization::SetSaveFile(dir.path() / "language.txt");
  int changes = 0;
  auto sub = Localization::OnLanguageChanged().Subscribe([&] { ++changes; });
  ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  // One change only: the unknown language is refused and does not notify anyone.
  EXPECT_EQ(changes, 1);
  // A restart: the table comes back in its first language, then the saved choice applies.
  ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
  // With no save file set, the switch to English is not written down. The file still says Deutsch,
  // and loading it has something to change.
  Localization::SetSaveFile({});
  Localization::SetCurrentLanguage("English");
  Localization::SetSaveFile(dir.path() / "language.txt");
  EXPECT_TRUE(Localization::LoadSavedLanguage());
  EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
  // A language passed in wins over the current one, which is German here.
  EXPECT_EQ(Localization::GetTranslation("Panels/Yes", "Français"), "Oui");
  // A file naming a language the table does not have: the first language, one log line.
  std::ofstream(dir.path() / "language.txt") << "Klingon";
  EXPECT_FALSE(Localization::LoadSavedLanguage());
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  // Counts from the start of the test, so the "Klingon" refused by SetCurrentLanguage above logged
  // nothing; only the bad file did.
  EXPECT_EQ(TakeLogLines().size(), 1u);
  // Lets go of the path before the temporary directory ends, so later language changes are not
  // written there.
  Localization::SetSaveFile({});
}

TEST_F(LocalizationTest, MissingTextFallsBackToFirstLanguage) {
  EXPECT_EQ(Localization::Languages(),
            (std::vector<std::string>{"English", "Deutsch", "Français"}));
  ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
  EXPECT_EQ(Localization::GetTranslation("Panels/Yes"), "Ja");
  EXPECT_EQ(Localization::GetTranslation("Panels/Ok"), "OK");  // an empty text counts as missing
  EXPECT_EQ(Localization::GetTranslation("Gate/Title"), "For grown-ups");
  // Falling back is normal and logs nothing, unlike asking for an unknown term.
  EXPECT_TRUE(TakeLogLines().empty());

  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
}

// The log line comes once for each term, not once for each lookup and not once overall: the second
// name gets a line of its own.
TEST_F(LocalizationTest, UnknownTermIsEmptyAndLoggedOnce) {
  EXPECT_EQ(Localization::GetTranslation("Menus/Nowhere"), "");
  EXPECT_EQ(Localization::GetTranslation("Menus/Nowhere"), "");
  EXPECT_EQ(TakeLogLines().size(), 1u);
  // Asking for an unknown term must not add it to the table.
  EXPECT_FALSE(Localization::HasTerm("Menus/Nowhere"));
  EXPECT_EQ(Localization::GetTranslation("Menus/Elsewhere"), "");
  EXPECT_EQ(TakeLogLines().size(), 1u);
}

TEST_F(LocalizationTest, BadTableIsRefusedAndOldOneKept) {
  // Not the first language, so "Oui" at the end shows that both the old table and the choice
  // survived the refused loads.
  ASSERT_TRUE(Localization::SetCurrentLanguage("Français"));
  // In order: no JSON at all, no languages, no terms, a language that is not a string, a term that
  // is not an object, and a text that is not a string.
  const char* bad[] = {
      "not json",
      R"({"languages": [], "terms": {}})",
      R"({"languages": ["English"]})",
      R"({"languages": ["English", 3], "terms": {}})",
      R"({"languages": ["English"], "terms": {"a": "b"}})",
      R"({"languages": ["English"], "terms": {"a": {"English": 3}}})",
  };
  for (const char* json : bad) {
    EXPECT_FALSE(Localization::LoadTermsFromString(json)) << json;
    EXPECT_EQ(TakeLogLines().size(), 1u) << json;
  }
  EXPECT_FALSE(Localization::LoadTerms("/nonexistent/terms.json"));
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_EQ(Localization::GetTranslation("Panels/Yes"), "Oui");

  // A new table keeps the language when it has it, else starts at its first one.
  ASSERT_TRUE(Localization::LoadTermsFromString(
      R"({"languages": ["English", "Français"], "terms": {"Panels/Yes": {"English": "Yes"}}})"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Français");
  ASSERT_TRUE(Localization::LoadTermsFromString(
      R"({"languages": ["English"], "terms": {"Panels/Yes": {"English": "Yes"}}})"));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// The code is the part before the first '_', '-', '.' or '@', in lower case. "C" and "POSIX" name
// no language, and "_x" has nothing before its separator, so these give an empty code.
TEST(LocalizationLocaleTest, LanguageCodeOfASystemLocale) {
  for (auto [locale, code] :
       {std::pair{"fr_FR.UTF-8", "fr"}, std::pair{"pt-BR", "pt"}, std::pair{"DE", "de"},
        std::pair{"es_ES@euro", "es"}, std::pair{"C", ""}, std::pair{"C.UTF-8", ""},
        std::pair{"POSIX", ""}, std::pair{"", ""}, std::pair{"_x", ""}})
    EXPECT_EQ(Localization::LanguageCodeOf(locale), code) << locale;
}

TEST(LocalizationFormatTest, ReplacesNumberedPlaceholdersOnly) {
  EXPECT_EQ(Localization::Format("Ask a grown-up: what is {0} + {1}?", {"7", "5"}),
            "Ask a grown-up: what is 7 + 5?");
  // Arguments may be used in any order and more than once.
  EXPECT_EQ(Localization::Format("{1}{0}{1}", {"a", "b"}), "bab");
  // Only one argument is given, so {2} is out of range; {x} and {} hold no number and "{0" is not
  // closed. All are copied unchanged.
  EXPECT_EQ(Localization::Format("{2} {x} {} {0", {"a"}), "{2} {x} {} {0");
}

// Every term the game asks for. Add a term here when code starts using it.
const char* const kGameTerms[] = {
    "Tutorials/Tutorial_1",
    "Tutorials/Tutorial_2",
    "Tutorials/Tutorial_3",
    "Tutorials/Tutorial_4",
    "Tutorials/Tutorial_5",
    "Menus/ChooseOperation",
    "Menus/ChooseLevel",
    "Menus/Addition",
    "Menus/Subtraction",
    "Menus/Multiplication",
    "Menus/Division",
    "Menus/Easy",
    "Menus/Medium",
    "Menus/Hard",
    "Panels/LeavePuzzleTitle",
    "Panels/LeavePuzzleMessage",
    "Panels/QuitGameTitle",
    "Panels/QuitGameMessage",
    "Panels/Yes",
    "Panels/No",
    "Panels/Ok",
    "Panels/Cancel",
    "Loading/Loading",
    "Loading/Play",
    "Download/Title",
    "Download/Message",
    "Download/Failed",
    "Download/Retry",
    "Settings/Title",
    "Settings/Sound",
    "Settings/Music",
    "Settings/Language",
    "Settings/Reset",
    "Settings/Rate",
    "Settings/Privacy",
    "Reset/Title",
    "Reset/Message",
    "Rate/Title",
    "Rate/Message",
    "Gate/Title",
    "Gate/Question",
    "Gate/BirthYear",
    "Gate/Wrong",
    "DailyBonus/Title",
    "DailyBonus/Open",
    "DailyBonus/Wait",
    "DailyBonus/AllDone",
    "Award/Title",
};

// "{0}", "{1}", ... in a text.
std::set<std::string> Placeholders(const std::string& text) {
  // A set, so a translation may reorder or repeat its placeholders and still compare equal.
  std::set<std::string> out;
  // Goes on one character after each brace, so in "{{0}" the first brace fails and the second one
  // still finds "{0}".
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // At least one digit and a closing brace are required: for "{}" `end` stays at open + 1 and
    // nothing is added.
    if (end > open + 1 && end < text.size() && text[end] == '}')
      out.insert(text.substr(open, end - open + 1));
  }
  return out;
}

TEST(ShippedTermsTest, EveryGameTermHasEnglishAndTranslationsKeepPlaceholders) {
  const std::string path = std::string(NUMBLOOM_TEST_ASSETS) + "/localization/terms.json";
  ASSERT_TRUE(Localization::LoadTerms(path));
  ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  // The order matters as well as the names, since the first language is the fallback.
  EXPECT_EQ(Localization::Languages(),
            (std::vector<std::string>{"English", "Español", "Français", "Deutsch", "Português"}));
  for (const char* term : kGameTerms)
    EXPECT_FALSE(Localization::GetTranslation(term).empty()) << term;

  // Check the raw file too: no stray language, and every translation fills the same blanks.
  std::ifstream in(path);
  // GetTranslation would hide a gap by falling back to English, so completeness can only be seen
  // in the file itself.
  nlohmann::json doc = nlohmann::json::parse(in);
  const std::set<std::string> languages(doc["languages"].begin(), doc["languages"].end());
  for (const auto& [term, texts] : doc["terms"].items()) {
    const std::set<std::string> english = Placeholders(texts.value("English", ""));
    // Every language is complete: none falls back to English anywhere.
    EXPECT_EQ(texts.size(), languages.size()) << term;
    // Keys in a parsed object are unique, so the right number of texts, each in a known language,
    // means none is missing.
    for (const auto& [language, text] : texts.items()) {
      EXPECT_TRUE(languages.count(language)) << term << ": " << language;
      EXPECT_EQ(Placeholders(text.get<std::string>()), english) << term << ": " << language;
    }
  }
}

}  // namespace
}  // namespace engine
