#include "tools/voicegen/Table.h"

#include <gtest/gtest.h>

namespace {

using voicegen::Line;
using voicegen::ParseTable;

TEST(VoiceTableTest, LinesRangesAndComments) {
  std::vector<std::string> errors;
  auto lines = ParseTable(
      "# numbers\n"
      "en\t{3..5}\t{}\r\n"
      "\n"
      "de\tdivided\tgeteilt durch\n"
      "fr\tsays\tdit\t« bonjour »\n",
      "t.txt", errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].id, "3");
  EXPECT_EQ(lines[2].text, "5");
  EXPECT_EQ(lines[3].language, "de");
  EXPECT_EQ(lines[3].text, "geteilt durch");
  EXPECT_EQ(lines[4].text, "dit\t« bonjour »");  // only the first two tabs split
}

// Ids and languages become file names, so nothing may climb out of the voice folder; a bad line
// is reported with its place and left out, the good ones around it stay.
TEST(VoiceTableTest, BadLinesAreReportedAndLeftOut) {
  std::vector<std::string> errors;
  auto lines = ParseTable(
      "en\tok\tfine\n"
      "en\t../../etc\tx\n"
      "../en\tid\tx\n"
      "en\tnotext\n"
      "en\t{9..2}\t{}\n"
      "en\tempty\t\n",
      "bad.txt", errors);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].id, "ok");
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0].rfind("bad.txt:2:", 0), 0u) << errors[0];
  EXPECT_EQ(errors[4].rfind("bad.txt:6:", 0), 0u) << errors[4];
}

}  // namespace
