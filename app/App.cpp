#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "app/Driver.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/Backend.h"
#include "engine/backend/ChooseBackend.h"
#include "engine/backend/sdl/SdlMixer.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserStorage.h"
#endif
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReports.h"
#include "engine/services/DeepLinks.h"
#include "engine/services/NativeAlerts.h"
#include "engine/services/RemoteConfig.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Focus.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"
#include "game/scenedata/SceneRegistry.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"
#include "game/ui/AlertPanel.h"
#include "game/ui/SaveNotice.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// Every asset folder has the localization table; a folder without it is not one.
constexpr const char* kAssetMarker = "localization/terms.json";

fs::path FindAssets(const Options& o, const char* argv0) {
  if (!o.assetDir.empty()) return o.assetDir;
  if (const char* env = std::getenv("NUMBLOOM_ASSETS")) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0);
  for (fs::path candidate :
       {exe.parent_path() / "assets", exe.parent_path() / "../share/numbloom/assets"})
    if (fs::exists(candidate / kAssetMarker)) return candidate;
  return NUMBLOOM_DEFAULT_ASSETS;  // where this build put them
}

// --remote-config, else the environment, else the document shipped with the game.
std::string RemoteConfigAddress(const Options& o, const fs::path& assets) {
  if (!o.remoteConfig.empty()) return o.remoteConfig;
  if (const char* env = std::getenv("NUMBLOOM_REMOTE_CONFIG"); env && *env) return env;
  return "file://" +
         fs::absolute(assets / "remote_config_defaults.json").lexically_normal().string();
}

// The locally built content bundle, shipped with the assets, as the default download address: the
// download works out of the box without a server.
std::string DefaultBundleAddress(const fs::path& assets) {
#ifdef __EMSCRIPTEN__
  // In the browser the bundle is a file beside the page, fetched from the page's own server.
  (void)assets;
  return engine::web::PageAddress("assets/Bundles/puzzle-art.zip");
#endif
  fs::path bundle = assets / "Bundles" / "puzzle-art.zip";
  std::error_code ec;
  if (!fs::is_regular_file(bundle, ec)) return "";
  return "file://" + fs::absolute(bundle).lexically_normal().string();
}

}  // namespace

void SetUpGame(const Options& o, const char* argv0) {
  if (o.seed)
    engine::Random::Seed(*o.seed);
  else
    engine::Random::SeedFromEntropy();
  if (!o.dataDir.empty()) engine::SetPersistentDataPath(o.dataDir);
  engine::Prefs::Use(
      engine::PreferenceStore::Open(engine::PersistentDataPath() / engine::Prefs::kFileName));
  engine::AnswerStore::Use(
      engine::AnswerStore::Open(engine::PersistentDataPath() / engine::AnswerStore::kFileName));
  QV::Profiles::Restore();

  fs::path assets = FindAssets(o, argv0);
  engine::Resources::SetAssetRoot(assets);
  engine::Localization::LoadTerms(assets / "localization" / "terms.json");
  if (o.taught) {
    TutorialPanel::canPlayTutorial() = false;
    GameController::shouldShowShakeDemo() = false;
  }
  engine::Localization::SetSaveFile(engine::PersistentDataPath() / "language.txt");
  engine::Localization::LoadSavedLanguage();
  engine::RemoteConfig::SetAddress(RemoteConfigAddress(o, assets));
  RemoteConfigManager::defaultAndroidBundleAddress() = DefaultBundleAddress(assets);
  engine::Camera::screenWidth() = o.width;
  engine::Camera::screenHeight() = o.height;

  engine::Engine::tweenHook() = [](float dt, float unscaledDt) {
    engine::Tweens::Advance(dt, unscaledDt);
  };
  // Each child is taught the first board once a run; a new child starts with the first run's
  // coins, once the tuning values are known.
  QV::Profiles::onSwitched() = [taught = std::map<int32_t, std::pair<bool, bool>>(),
                                startTaught = o.taught](int32_t from, int32_t to) mutable {
    taught[from] = {TutorialPanel::canPlayTutorial(), GameController::shouldShowShakeDemo()};
    auto it = taught.find(to);
    TutorialPanel::canPlayTutorial() = it != taught.end() ? it->second.first : !startTaught;
    GameController::shouldShowShakeDemo() = it != taught.end() ? it->second.second : !startTaught;
    if (QV::Utils::CanSetInitialCoins() && RemoteConfigManager::isInitialized())
      QV::Utils::UpdateCoins(RemoteConfigManager::StartingCoins());
    QV::Utils::OnCoinsUpdated().Invoke(QV::Utils::GetCoins());
  };
  engine::SceneManager::sceneChangedHook() = [] {
    engine::Prefs::Flush();  // writes a full disk or a held lock refused earlier
    QV::Learning::Flush();
    SaveNotice::ShowIfDue();
    engine::Resources::TrimUnused();
    engine::Focus::SetScanInterval(QV::PlayHelpers::ScanInterval());  // a switch set elsewhere
  };
  scenedata::RegisterAll();
  // Alerts are the game's own panels: the frame goes on while one is showing.
  engine::NativeAlerts::presenter() = AlertPanel::Present;
}

int RunApp(const Options& o, const char* argv0) {
  std::unique_ptr<engine::Backend> backend;
  if (int code = StartApp(o, argv0, backend); code >= 0) return code;
  int code = 0;
  if (o.driver) {
    // Scripts read the addresses through "opened"; nothing is handed to a real browser.
    engine::Application::openUrlHook() = nullptr;
    Driver driver(backend.get(), o.fixedDt);
    code = driver.Run(std::cin, std::cout);
  } else {
    RunLoop(backend.get());
  }
  StopApp(std::move(backend));
  return code;
}

int StartApp(const Options& o, const char* argv0, std::unique_ptr<engine::Backend>& backend) {
  // A folder named on the command line that holds no game would only give a broken game.
  if (!o.assetDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.assetDir, ec)) {
      std::cerr << "numbloom: --assets " << o.assetDir << " is not a folder\n";
      return 2;
    }
    if (!fs::is_regular_file(fs::path(o.assetDir) / kAssetMarker, ec)) {
      std::cerr << "numbloom: --assets " << o.assetDir << " holds no game assets (no "
                << kAssetMarker << ")\n";
      return 2;
    }
  }
  // A folder asked for by name must hold the progress; playing on without saving would lose it.
  if (std::string why; !o.dataDir.empty() && !engine::PrepareWritableFolder(o.dataDir, why)) {
    std::cerr << "numbloom: --data-dir " << o.dataDir << " cannot be used: " << why << "\n";
    return 2;
  }
#ifndef __EMSCRIPTEN__
  // One game at a time: a second launch hands its link over and leaves. (A page is a game of its
  // own.)
  if (o.singleInstance || !o.driver) {
    if (!engine::DeepLinks::Listen()) {
      if (engine::DeepLinks::SendToRunningGame(o.link)) {
        std::cerr << "numbloom: handed over to the running game\n";
        return 0;
      }
      engine::Log("The running game did not answer; starting anyway");
    }
  }
#endif
  engine::BackendOptions bo;
  bo.headless = o.headless;
  bo.width = o.width;
  bo.height = o.height;
  bo.fullscreen = o.fullscreen;
  bo.renderer = o.renderer == "accelerated" ? engine::BackendOptions::Renderer::kAccelerated
                                            : engine::BackendOptions::Renderer::kSoftware;
  // The window comes first so the child sees something at once; loading follows.
  backend = engine::ChooseBackend(bo);
  if (!backend && !o.headless) {
    engine::Log("No window could be opened; running without one");
    bo.headless = true;
    backend = engine::ChooseBackend(bo);
  }
  engine::Application::isHeadless() = !backend || backend->IsHeadless();

  if (!engine::Application::isHeadless()) {
    if (auto mixer = engine::SdlMixer::Create()) engine::Mixer::Use(std::move(mixer));
  }

  SetUpGame(o, argv0);
#ifndef __EMSCRIPTEN__
  // A fatal signal leaves a report in the data folder (tests keep their sanitizers' handlers).
  engine::CrashReports::InstallCrashHandler();
#endif
  engine::Engine::inputHook() = [b = backend.get()] {
    if (b) b->PumpEvents();
    engine::Input::ProcessFrame();
    // The platform services move on once per frame, on the main thread (links with the handler
    // that takes them, which polls them itself).
    engine::Analytics::Poll(engine::Time::unscaledDeltaTime());
  };
  if (!o.link.empty()) engine::DeepLinks::Deliver(o.link);
  // Headless, pixels are only made when a screenshot asks for them.
  if (backend && !backend->IsHeadless())
    engine::Engine::renderHook() = [b = backend.get()] { b->Render(); };

  std::string first = o.startScene.empty() ? scenedata::kFirstScene : o.startScene;
  if (!engine::SceneManager::LoadSceneNow(first)) {
    std::cerr << "numbloom: unknown scene \"" << first << "\"\n";
    return 2;
  }
  return -1;
}

void StopApp(std::unique_ptr<engine::Backend> backend) {
  engine::Application::OnQuitting().Invoke();
  // A fetch still running reports into the frame loop; end it before the statics go, without
  // waiting for a server that hangs.
  engine::RemoteConfig::AbandonFetch();
  // Scenes go before the backend and the sound device they draw and play on.
  engine::SceneManager::Reset();
  engine::SceneManager::FreeDestroyed();
  engine::Tweens::KillAll();
  engine::Mixer::Use(nullptr);
  engine::Engine::inputHook() = nullptr;
  engine::Engine::renderHook() = nullptr;
  engine::Engine::tweenHook() = nullptr;
  engine::DeepLinks::StopListening();
  engine::SceneManager::sceneChangedHook() = nullptr;
  engine::NativeAlerts::presenter() = nullptr;
  engine::AnswerStore::Use(nullptr);  // last tries at saving what is pending
  engine::Prefs::Use(nullptr);
  backend.reset();
}

bool RunFrame(engine::Backend* backend, FrameClock& clock) {
  if (engine::Application::QuitRequested() || (backend && backend->QuitRequested())) return false;
  auto now = FrameClock::Clock::now();
  float dt = clock.started ? std::chrono::duration<float>(now - clock.last).count() : 0.0f;
  clock.last = now;
  clock.started = true;
  // A long stall (window dragged, machine asleep, page in the background) must not turn into one
  // giant step; a still screen's slow ticks (under a third of a second) still count in full.
  engine::Engine::Frame(std::min(dt, 0.4f));
  return true;
}

void RunLoop(engine::Backend* backend) {
  engine::Engine::realTime() = true;  // a window never blocks a frame on background work
  FrameClock clock;
  while (RunFrame(backend, clock)) {
    if (backend)
      backend->WaitForNextFrame(engine::Application::targetFrameRate());
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

}  // namespace app
