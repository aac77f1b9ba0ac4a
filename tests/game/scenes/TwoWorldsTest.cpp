#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/RemoteConfig.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/content/AssetBundleManager.h"
#include "game/content/PuzzleArt.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"
#include "game/scenes/DynamicLinksHandler.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/ProgressiveSceneLoading.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/scenes/ServicesInitializer.h"
#include "game/services/AdsManager.h"
#include "game/services/AttributionSetup.h"
#include "game/services/GameServices.h"
#include "game/services/NotificationsController.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/Utils.h"
#include "game/ui/ResetPanel.h"
#include "tests/support/DriverProcess.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int64_t kFirstBoardAt = 1'700'000'000;  // calendar seconds, long before today

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Frame(kDt);
}

// One run of the game in the current world, on its own data folder, taken through the loading
// scene until the remote values are in and every service has started.
void StartGame(const testsupport::TempDir& data) {
  app::Options o;
  o.dataDir = data.path().string();
  o.assetDir = NUMBLOOM_TEST_ASSETS;
  o.seed = 1234;
  app::SetUpGame(o, nullptr);
  engine::Engine::inputHook() = [] { engine::Input::ProcessFrame(); };
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(QV::scenes::kLoading));
  ServicesInitializer::Initialize(nullptr);
  Frames(2);
  engine::RemoteConfig::WaitForFetch();
  Frames(3);
}

// Everything the game keeps for a run, as a first frame of a run finds it.
void ExpectFresh(const char* when) {
  SCOPED_TRACE(when);
  EXPECT_FALSE(LoadingScene::isInitialized());
  EXPECT_FALSE(ServicesInitializer::isInitialized());
  EXPECT_FALSE(NotificationsController::isInitialized());
  EXPECT_FALSE(AttributionSetup::isInitialized());
  EXPECT_FALSE(AdsManager::isInitialized());
  EXPECT_FALSE(AdsManager::isServingTestIds());
  EXPECT_FALSE(GameServices::isInit());
  EXPECT_FALSE(RemoteConfigManager::isInitialized());
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), 0);
  EXPECT_FALSE(RemoteConfigManager::AssetBundleDownloadURL());
  EXPECT_TRUE(RemoteConfigManager::defaultAndroidBundleAddress().empty());

  EXPECT_FALSE(SoundManager::sharedInstance());
  EXPECT_FALSE(AdsManager::sharedInstance());
  EXPECT_FALSE(DynamicLinksHandler::sharedInstance());
  EXPECT_FALSE(AssetBundleManager::requestFactory());
  EXPECT_FALSE(PuzzleArt::bundleHasSprite());
  EXPECT_FALSE(QV::Profiles::onSwitched());

  EXPECT_TRUE(TutorialPanel::canPlayTutorial());
  EXPECT_TRUE(GameController::shouldShowShakeDemo());
  EXPECT_TRUE(ReadAloud::IsVoiceOn());
  EXPECT_FALSE(DynamicLinksHandler::waitingForArt());
  EXPECT_FALSE(ProgressiveSceneLoading::IsQuitted());
  EXPECT_FALSE(SceneSwitcher::IsSwitching());

  EXPECT_FALSE(ResetPanel::OnResetData().HasSubscribers());
  EXPECT_FALSE(QV::Utils::OnCoinsUpdated().HasSubscribers());
  EXPECT_FALSE(DynamicLinksHandler::OnArtWanted().HasSubscribers());
  EXPECT_FALSE(AssetBundleManager::OnAssetBundleLoaded().HasSubscribers());
}

// What the start-up leaves behind: services started once, the run's singletons, the tuning values
// and a first run's coins.
void ExpectStarted(const char* when) {
  SCOPED_TRACE(when);
  EXPECT_TRUE(LoadingScene::isInitialized());
  EXPECT_TRUE(ServicesInitializer::isInitialized());
  EXPECT_TRUE(NotificationsController::isInitialized());
  EXPECT_TRUE(AdsManager::sharedInstance());
  EXPECT_TRUE(DynamicLinksHandler::sharedInstance());
  EXPECT_TRUE(SoundManager::sharedInstance());
  EXPECT_TRUE(QV::Profiles::onSwitched());
  EXPECT_EQ(RemoteConfigManager::StartingCoins(), RemoteConfigManager::startingCoinsDefaultValue);
  EXPECT_EQ(QV::Utils::GetCoins(), RemoteConfigManager::startingCoinsDefaultValue);
}

// Nothing is reset by hand between the two: the first world ends, the second starts.
TEST(TwoWorldsTest, ASecondWorldStartsTheGameAfreshAfterAFirstOneEnded) {
  engine::SetLogToStderr(false);
  testsupport::TempDir firstData, secondData;
  // Subscriptions that outlive the first world, as a forgotten one would.
  engine::Subscription reset, coins, art, loaded;
  {
    engine::World first;
    ExpectFresh("a first world");
    StartGame(firstData);
    ExpectStarted("the first world");

    // What a run changes as it goes: a board under way, the first board's helps seen, the voice
    // switched off, a link waiting for pictures, the loading bar held, a switch on its way.
    engine::Clock::pinned() = engine::Clock::TimePoint(std::chrono::seconds(kFirstBoardAt));
    QV::Learning::BoardStarted();
    TutorialPanel::canPlayTutorial() = false;
    GameController::shouldShowShakeDemo() = false;
    ReadAloud::SetVoiceOn(false);
    DynamicLinksHandler::waitingForArt() =
        QV::Round{7, -1, QV::GameMode::kSubtraction, QV::DifficultyLevel::kHard};
    ProgressiveSceneLoading::IsQuitted() = true;
    AssetBundleManager::requestFactory() = [](const std::string&) { return nullptr; };
    PuzzleArt::bundleHasSprite() = [](const std::string&) { return true; };
    reset = ResetPanel::OnResetData().Subscribe([] {});
    coins = QV::Utils::OnCoinsUpdated().Subscribe([](int32_t) {});
    art = DynamicLinksHandler::OnArtWanted().Subscribe([] {});
    loaded = AssetBundleManager::OnAssetBundleLoaded().Subscribe([] {});
    SceneSwitcher::LoadScene(QV::scenes::kPuzzleSelect);
    Frames(1);
    ASSERT_TRUE(SceneSwitcher::IsSwitching());
  }
  {
    engine::World second;
    ExpectFresh("the next world");
    // And the once-per-run start-up runs again in it.
    StartGame(secondData);
    ExpectStarted("the next world");
    // No board is under way here: an answer starts a set of its own.
    QV::Learning::Record(QV::GameMode::kAddition, 2, 3, 5, true, false, 1.0);
    const auto& answers = QV::Learning::Answers(QV::Profiles::CurrentId());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].session, kFirstBoardAt);
    EXPECT_EQ(answers[0].session, answers[0].at);
  }
}

}  // namespace
