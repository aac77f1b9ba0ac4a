#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's texts in every language, from one terms table:
//   {"languages": ["English", ...], "terms": {"Menus/Play": {"English": "Play", ...}}}
// The first language is the reference: a text missing in the current language falls back to it.
// Main thread only.
class Localization {
 public:
  Localization() = delete;

  // Replaces the table. On a missing or malformed table: false, one log line, the old table kept.
  // The current language is kept when the new table has it, else it becomes the first language.
  static bool LoadTerms(const std::filesystem::path& path);
  static bool LoadTermsFromString(std::string_view json);

  static const std::vector<std::string>& Languages();
  static const std::string& CurrentLanguage();
  // False (language unchanged) for a language the table does not list.
  static bool SetCurrentLanguage(std::string_view name);

  // The text in the current language, else in the first language. A term unknown everywhere gives
  // an empty string, never the raw term, and is logged once.
  static std::string GetTranslation(std::string_view term);
  static bool HasTerm(std::string_view term);

  // Replaces "{0}", "{1}", ... with the arguments; other braces stay as they are.
  static std::string Format(std::string_view text, const std::vector<std::string>& args);
};

}  // namespace engine
