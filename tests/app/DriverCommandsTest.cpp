/*
 * Keeps the README's list of driver commands in step with the command table and checks the reply
 * to an unknown command. The list is read from the source tree, so editing the README alone can
 * make the test fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"

namespace {

// The backticked names inside "(the automation driver: ...)" of the README.
std::vector<std::string> ReadmeCommands() {
  std::ifstream in(std::string(NUMBLOOM_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  size_t start = all.find("(the automation driver:");
  size_t end = all.find(')', start);
  // An absent passage gives an empty list, which then fails the comparison with a filled table.
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string list = all.substr(start, end - start);
  std::vector<std::string> names;
  // Only lower-case letters and underscores match, so a command with a digit would be missed.
  std::regex name("`([a-z_]+)`");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator();
       ++it)
    names.push_back((*it)[1]);
  return names;
}

TEST(DriverCommandsTest, TheReadmeListsExactlyTheCommandTableInItsOrder) {
  std::vector<std::string> table;
  for (const auto& c : app::Driver::Commands()) table.emplace_back(c.name);
  EXPECT_EQ(ReadmeCommands(), table);
}

TEST(DriverCommandsTest, AnUnknownCommandIsAnErrorNamingIt) {
  app::Driver driver(nullptr, 1.0f / 60.0f);
  auto reply = driver.HandleLine(R"({"cmd":"fly"})");
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(reply["error"], "unknown command \"fly\"");
}

}  // namespace
