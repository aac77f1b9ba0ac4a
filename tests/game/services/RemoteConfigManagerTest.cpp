#include "game/services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfig.h"
#include "engine/storage/DataPaths.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace {

class RemoteConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogToStderr(false);
    // Initialize does its work once in a world, so every test needs a new one to fetch again.
    world = std::make_unique<engine::World>();
    engine::SetPersistentDataPath(dir.path());
  }
  // Waiting for the fetch is not enough: its completion is queued for the main thread, and the
  // values change only when RunPending runs it.
  void Finish() {
    engine::RemoteConfig::WaitForFetch();
    engine::MainThread::RunPending();
  }
  // Declared before the world and therefore destroyed after it, so the folder still exists while
  // the world shuts down.
  testsupport::TempDir dir;
  std::unique_ptr<engine::World> world;
};

TEST_F(RemoteConfigManagerTest, OfflineFirstRunGivesTheDefaultsAndStillCallsBack) {
  // Nothing writes this file, so the fetch fails as it would without a connection.
  engine::RemoteConfig::SetAddress("file://" + (dir.path() / "absent.json").string());
  int calls = 0;
  RemoteConfigManager::Initialize([&] { ++calls; });
  // Until the completion has run, the "before the fetch" values.
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), 0);
  EXPECT_FALSE(RemoteConfigManager::AssetBundleDownloadURL().has_value());
  Finish();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), 200);
  EXPECT_EQ(RemoteConfigManager::DailyBonusRenewalDuraton(), 86400);
  EXPECT_EQ(RemoteConfigManager::ParentalGateMinAge(), 13);
  EXPECT_EQ(RemoteConfigManager::DailyBonusButtonAnimRepeatTime(), 3);
  auto lines = engine::TakeLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error in fetching Remote Config"), lines.end());
  // The address line is written after a failed fetch too, here with nothing behind the equals
  // sign.
  EXPECT_EQ(lines.back(), "AssetBundle download link= ");

  // A second call neither fetches again nor calls back.
  RemoteConfigManager::Initialize([&] { ++calls; });
  Finish();
  EXPECT_EQ(calls, 1);
  // The log was emptied above, so even one line from the second call would show here.
  EXPECT_TRUE(engine::TakeLogLines().empty());
}

TEST_F(RemoteConfigManagerTest, RemoteValuesAreTypedAndWideIntegersKeepTheirLow32Bits) {
  testsupport::WriteFile(dir.path() / "doc.json", R"({
    "android_asset_bundle": "file:///content/bundle.zip",
    "starting_coins": 4294967496,
    "daily_bonus_renewal_time": 60,
    "daily_bonus_button_anim_repeat_time": -4294967295,
    "enable_attribution_android": true,
    "parental_gate_max_age": 90
  })");
  engine::RemoteConfig::SetAddress("file://" + (dir.path() / "doc.json").string());
  RemoteConfigManager::Initialize(nullptr);
  Finish();
  // 200 is also the default, so this check alone cannot tell the two apart. The log check at the
  // end helps: a value that fell back would have a line naming its key.
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), 200);  // 2^32 + 200
  EXPECT_EQ(RemoteConfigManager::DailyBonusRenewalDuraton(), 60);
  // Adding 2^32 to -4294967295 leaves 1, the low 32 bits read as a signed number.
  EXPECT_EQ(RemoteConfigManager::DailyBonusButtonAnimRepeatTime(), 1);  // -(2^32 - 1)
  EXPECT_TRUE(RemoteConfigManager::IsAttributionEnabled());
  EXPECT_EQ(RemoteConfigManager::ParentalGateMaxAge(), 90);
  // The document has no such key, so the default stays.
  EXPECT_EQ(RemoteConfigManager::ParentalGateMinAge(), 13);
  EXPECT_EQ(RemoteConfigManager::AssetBundleDownloadURL(), "file:///content/bundle.zip");
  auto lines = engine::TakeLogLines();
  EXPECT_EQ(lines,
            std::vector<std::string>{"AssetBundle download link= file:///content/bundle.zip"});
}

// One value of the wrong type costs only that value: the others still arrive.
TEST_F(RemoteConfigManagerTest, AWrongTypedValueFallsBackAloneWithOneLineNamingIt) {
  testsupport::WriteFile(dir.path() / "doc.json", R"({
    "starting_coins": "300",
    "parental_gate_min_age": 20,
    "show_mediation_logs": 1,
    "feedback_email": "parents@example.org"
  })");
  engine::RemoteConfig::SetAddress("file://" + (dir.path() / "doc.json").string());
  RemoteConfigManager::Initialize(nullptr);
  Finish();
  // "300" in quotes is a string, not a number, so the default 200 is used. Likewise the 1 given
  // for show_mediation_logs is not accepted as true.
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), 200);
  EXPECT_EQ(RemoteConfigManager::ParentalGateMinAge(), 20);
  EXPECT_FALSE(RemoteConfigManager::ShowMediationLogs());
  EXPECT_EQ(RemoteConfigManager::FeedbackEmail(), "parents@example.org");
  auto lines = engine::TakeLogLines();
  // Looks for the key with its quotes, so a longer key that merely contains it is not counted.
  auto count = [&](const std::string& key) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("\"" + key + "\"") != std::string::npos;
    });
  };
  EXPECT_EQ(count("starting_coins"), 1);
  EXPECT_EQ(count("show_mediation_logs"), 1);
  EXPECT_EQ(count("parental_gate_min_age"), 0);
  EXPECT_EQ(lines.size(), 3u);  // the two above and the download address
}

}  // namespace
