/*
 * Checks how the platform configuration is read and how this build's entry is picked from it. One
 * test takes the shipped document through Load(), the other gives small JSON texts to Parse(), and
 * GetPlatformData() then yields the match or null.
 */
#include "game/state/PlatformSpecificData.h"

#include <gtest/gtest.h>

#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

namespace {

using PlatformSpecificDataTest = testsupport::GameFixture;

TEST_F(PlatformSpecificDataTest, TheShippedConfigurationHasThisBuildsEntry) {
  auto data = PlatformSpecificData::Load();
  ASSERT_TRUE(data);
  const PlatformData* entry = data->GetPlatformData();
  ASSERT_TRUE(entry);  // without it the build is broken
  EXPECT_EQ(entry->platformType, PlatformType::GooglePlay);
  EXPECT_EQ(QV::Utils::AttributionId(), entry->attributionId);
  EXPECT_EQ(QV::Utils::AppleId(), entry->appleId);
}

TEST_F(PlatformSpecificDataTest, TheFirstMatchingEntryWinsAndBadDocumentsAreRefused) {
  std::string error;
  // A match here needs platformType 1 and skinType 0: the second entry fails on its skin, so the
  // third is picked before its equal, the fourth.
  auto data = PlatformSpecificData::Parse(R"({"platforms": [
      {"platformType": 0, "skinType": 0, "attributionId": "ios"},
      {"platformType": 1, "skinType": 1, "attributionId": "other edition"},
      {"platformType": 1, "skinType": 0, "attributionId": "this one"},
      {"platformType": 1, "skinType": 0, "attributionId": "too late"}]})",
                                          error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->GetPlatformData()->attributionId, "this one");
  // A well-formed document without a match still parses and only the lookup gives null, while the
  // malformed ones below give no object.
  EXPECT_FALSE(PlatformSpecificData::Parse(R"({"platforms": [{"platformType": 0}]})", error)
                   ->GetPlatformData());
  for (const char* bad :
       {"", "[]", R"({"platforms": 3})", R"({"platforms": [{"buildNumber": "x"}]})"})
    EXPECT_FALSE(PlatformSpecificData::Parse(bad, error)) << bad;
}

}  // namespace
