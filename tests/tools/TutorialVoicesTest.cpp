// The tutorial's voice table says exactly the tutorial texts, in every language of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/audio/ReadAloud.h"

namespace {

// Loads the whole table into a map first, then walks the languages listed in terms.json, so a
// language added there fails here until it has its five lines and clips.
TEST(TutorialVoicesTest, TableMatchesTheTutorialTextsOfEveryLanguage) {
  std::ifstream terms(std::string(NUMBLOOM_TEST_ASSETS) + "/localization/terms.json");
  nlohmann::json doc = nlohmann::json::parse(terms);
  std::ifstream table(std::string(NUMBLOOM_SOURCE_DIR) + "/tools/voicegen/tables/tutorial.txt");
  ASSERT_TRUE(table);
  std::map<std::string, std::string> spoken;  // "en/tutorial_1" -> text
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string language, id, text;
    std::getline(in, language, '\t');
    std::getline(in, id, '\t');
    // No tab delimiter here: the text is the rest of the line, further tabs included.
    std::getline(in, text);
    // A repeated language and id overwrites the earlier line.
    spoken[language + "/" + id] = text;
  }
  for (const auto& language : doc["languages"]) {
    std::string code = ReadAloud::VoiceCode(language.get<std::string>());
    for (int n = 1; n <= 5; ++n) {
      std::string key = code + "/tutorial_" + std::to_string(n);
      // A key the table lacks yields an empty string, so a missing line shows up as a text
      // mismatch.
      EXPECT_EQ(spoken[key], doc["terms"]["Tutorials/Tutorial_" + std::to_string(n)][language])
          << key;
      // Only opened, not decoded.
      std::ifstream clip(std::string(NUMBLOOM_TEST_ASSETS) + "/Voices/" + code + "/" + code +
                         "_tutorial_" + std::to_string(n) + ".wav");
      EXPECT_TRUE(clip) << key;
    }
  }
}

}  // namespace
