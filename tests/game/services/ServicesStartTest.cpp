/*
 * Runs the whole service start-up inside a loaded scene and checks what it leaves behind: the
 * first coins, the persistent service objects, the ads settings and the log. Start drives the
 * frames and the remote fetch to the end, and NextRun begins another run on the same stored data.
 * Initialize works once per run, so a test that needs a second start must call NextRun first.
 */
#include "game/scenes/ServicesInitializer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/RemoteConfig.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/AttributionSetup.h"
#include "game/services/NotificationsController.h"
#include "game/state/Utils.h"
#include "tests/support/GameFixture.h"

namespace {

class ServicesStartTest : public testsupport::GameFixture {
 protected:
  // Runs the start-up to its callback.
  int Start() {
    // Counts the callbacks, so a caller can tell one call from none or several. Frames run on both
    // sides of the wait because the start-up moves on by frames, and the fetched values still have
    // to be handed over afterwards.
    int called = 0;
    ServicesInitializer::Initialize([&] { ++called; });
    Frames(2);
    engine::RemoteConfig::WaitForFetch();
    Frames(3);
    return called;
  }
};

TEST_F(ServicesStartTest, FirstRunGetsItsCoinsOnceAfterTheRemoteValues) {
  LoadNow("PuzzleSelectScene");
  NextRun();  // the gallery may have started them; start afresh
  ASSERT_TRUE(QV::Utils::CanSetInitialCoins());
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(QV::Utils::GetCoins(), 200);
  EXPECT_EQ(ServicesInitializer::isInitialized(), true);
  int again = 0;
  ServicesInitializer::Initialize([&] { ++again; });
  Frames(3);
  // A repeated Initialize in the same run drops its callback instead of calling it at once.
  EXPECT_EQ(again, 0);
  // A later run: the balance was set, nothing is granted.
  QV::Utils::UpdateCoins(-50);
  NextRun();
  EXPECT_EQ(Start(), 1);
  // 200 - 50 = 150: the stored balance outlives the run, and a second grant would have changed it.
  EXPECT_EQ(QV::Utils::GetCoins(), 150);
}

TEST_F(ServicesStartTest, EveryServiceStartsOnceAndTheAdsLayerShowsNothing) {
  LoadNow("ProblemSelectScene");
  // Set only around the start-up and removed straight after, so later tests do not inherit it.
  // hasKey below still holds, so the key was taken in during the start.
  setenv("NUMBLOOM_ADS_SDK_KEY", "k3y-that-must-never-be-logged", 1);
  EXPECT_EQ(Start(), 1);
  unsetenv("NUMBLOOM_ADS_SDK_KEY");
  for (const char* name : {"DynamicLinksHandler", "NotificationsController", "AdsManager"}) {
    engine::GameObject* o = engine::SceneManager::FindByPath(name);
    ASSERT_TRUE(o) << name;
    // Persistent objects survive scene loads, which these services need to outlive the scene that
    // started them.
    EXPECT_TRUE(o->persistent()) << name;
  }
  EXPECT_TRUE(engine::SceneManager::FindObjectOfType<AttributionSetup>());
  EXPECT_TRUE(AttributionSetup::isInitialized());
  EXPECT_TRUE(engine::AdsMediation::hasKey());
  EXPECT_TRUE(engine::AdsMediation::ageRestricted());
  EXPECT_TRUE(engine::AdsMediation::doNotSell());
  EXPECT_TRUE(AdsManager::isInitialized());
  // Compared with the earlier count, so the check does not depend on it starting at zero.
  int before = engine::AdsMediation::TestSuiteOpenCount();
  AdsManager::ShowMediationTestSuite();
  EXPECT_EQ(engine::AdsMediation::TestSuiteOpenCount(), before + 1);
  // Also empties the log, which lets the messaging check below expect exactly two lines.
  for (auto& line : engine::TakeLogLines())
    EXPECT_EQ(line.find("k3y-that"), std::string::npos) << line;
  engine::PushMessaging::OnTokenReceived().Invoke("secret-token");
  engine::PushMessaging::OnMessageReceived().Invoke({"sender-7"});
  auto lines = engine::TakeLogLines();
  ASSERT_EQ(lines.size(), 2u);
  // The token's arrival is logged without its value, while the message line does name the sender.
  EXPECT_EQ(lines[0].find("secret-token"), std::string::npos);
  EXPECT_NE(lines[1].find("sender-7"), std::string::npos);
}

}  // namespace
