#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The game's texts in every language, from one terms table:
//   {"languages": ["English", ...], "terms": {"Menus/Play": {"English": "Play", ...}}}
// The first language is the reference: a text missing in the current language falls back to it.
// One table and language per world. Main thread only.
class Localization {
 public:
  Localization() = delete;

  // Replaces the table. On a missing or malformed table: false, one log line, the old table kept.
  // The current language is kept when the new table has it, else it becomes the first language.
  static bool LoadTerms(const std::filesystem::path& path);
  static bool LoadTermsFromString(std::string_view json);

  static const std::vector<std::string>& Languages();
  static const std::string& CurrentLanguage();
  // False (language unchanged) for a language the table does not list. A change is saved (when a
  // save file is set) and raises OnLanguageChanged, so every localized text redraws at once.
  static bool SetCurrentLanguage(std::string_view name);
  static Event<>& OnLanguageChanged();

  // The chosen language lives in its own small file, apart from the progress, so a progress reset
  // keeps it. Loading applies a saved language the table knows; with none (or an unknown one) the
  // system's language when the table has it (its term "Language_Code" gives each language's
  // code), else the first language. The system's choice is not saved: only the player's is. True
  // when a saved language was applied.
  static void SetSaveFile(const std::filesystem::path& path);
  static bool LoadSavedLanguage();

  // The language the system asks for, as a lower-case code ("fr"), or empty: on the desktop from
  // LC_ALL, LC_MESSAGES or LANG, the first one set; in the browser from the browser's language.
  static std::string SystemLanguageCode();
  // "fr_FR.UTF-8", "pt-BR", "de" -> "fr", "pt", "de"; "C", "POSIX" and empty -> empty.
  static std::string LanguageCodeOf(std::string_view locale);

  // The text in the current language, else in the first language. A term unknown everywhere gives
  // an empty string, never the raw term, and is logged once.
  static std::string GetTranslation(std::string_view term);
  // The text in the given language (each language names itself in its own words, for example),
  // with the same fallback.
  static std::string GetTranslation(std::string_view term, std::string_view language);
  static bool HasTerm(std::string_view term);

  // Replaces "{0}", "{1}", ... with the arguments; other braces stay as they are.
  static std::string Format(std::string_view text, const std::vector<std::string>& args);
};

}  // namespace engine
