/*
 * Keeps one content bundle open and serves its sprites, taken either from the saved file or from a
 * download. Initialize opens the saved copy; DownloadAssetBundle runs a coroutine that polls a web
 * request frame by frame, reports progress through events, checks that the data opens as a bundle
 * and then saves it. Awake installs hooks in PuzzleArt that lead to the bundle, and OnDestroy
 * removes them. The registered manager, the events and the request factory are held per world, and
 * isAlreadyDownloading keeps one manager's downloads from overlapping.
 */
#include "game/content/AssetBundleManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/services/NativeAlerts.h"
#include "engine/storage/DataPaths.h"
#include "game/content/PuzzleArt.h"

AssetBundleManager* AssetBundleManager::Instance() {
  if (auto* m = shared().instance.Get()) return m;
  auto* found = engine::SceneManager::FindObjectOfType<AssetBundleManager>(true);
  if (found) {
    // Recorded here as well as in Awake, so the next call returns it without another search.
    shared().instance = found;
    found->gameObject()->SetName("AssetBundleManager");
  } else {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    engine::GameObject* object = (scene ? *scene : engine::SceneManager::PersistentScene())
                                     .CreateObject("AssetBundleManager");
    found = object->AddComponent<AssetBundleManager>();
    shared().instance = found;
  }
  if (!found->gameObject()->parent()) engine::DontDestroyOnLoad(found->gameObject());
  return found;
}

void AssetBundleManager::Awake() {
  engine::Ref<AssetBundleManager>& one = shared().instance;
  if (one && one.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  one = this;
  if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
  // The hooks look the manager up on each call instead of capturing this, so with none registered
  // they return false or null, or do nothing.
  PuzzleArt::bundleHasSprite() = [](const std::string& name) { return HasSprite(name); };
  PuzzleArt::bundleSprite() = [](const std::string& name) { return GetSprite(name); };
  PuzzleArt::bundleRelease() = [](const std::string& name) {
    if (auto* m = shared().instance.Get(); m && m->bundle) m->bundle->Release(name);
  };
}

void AssetBundleManager::OnDestroy() {
  engine::Ref<AssetBundleManager>& one = shared().instance;
  // A duplicate destroyed by Awake stops here, leaving the registered manager's hooks in place.
  if (one.Get() != this) return;
  one.Reset();
  bundle.reset();
  PuzzleArt::bundleHasSprite() = nullptr;
  PuzzleArt::bundleSprite() = nullptr;
  PuzzleArt::bundleRelease() = nullptr;
}

std::string AssetBundleManager::SavedFilePath() {
  return (engine::PersistentDataPath() / kSavedFileName).string();
}

void AssetBundleManager::Initialize() {
  LoadAssetBundle();
}

void AssetBundleManager::LoadAssetBundle() {
  if (bundle) return;
  // With an error code, a failed file check counts as no saved bundle instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(SavedFilePath(), ec)) return;
  std::string error;
  bundle = engine::ContentBundle::OpenFile(SavedFilePath(), error);
  if (!bundle) engine::Log("Saved bundle not opened: " + error);
}

engine::SpritePtr AssetBundleManager::GetSprite(const std::string& name) {
  auto* m = shared().instance.Get();
  return m && m->bundle ? m->bundle->LoadSprite(name) : nullptr;
}

bool AssetBundleManager::HasSprite(const std::string& name) {
  auto* m = shared().instance.Get();
  return m && m->bundle && m->bundle->HasSprite(name);
}

void AssetBundleManager::DownloadAssetBundle(const std::string& downloadUrl) {
  // The running download keeps its own address; a second request changes nothing.
  if (isAlreadyDownloading) return;
  // Set before the coroutine starts, because the routine reads the address from this member.
  bundleUrl = downloadUrl;
  StartCoroutine(DownloadRoutine());
}

engine::Routine AssetBundleManager::DownloadRoutine() {
  if (isAlreadyDownloading) co_return;
  // Set before the first wait, so requests made during the transfer are turned away.
  isAlreadyDownloading = true;
  float timer = 0;
  float lastProgress = 0;
  bool timedOut = false;
  OnDownloadingValueChange().Invoke(0);

  co_await engine::WaitUntil{[] { return engine::WebRequest::IsReady(); }};
  std::unique_ptr<engine::WebRequest> request =
      requestFactory() ? requestFactory()(bundleUrl) : engine::WebRequest::Get(bundleUrl);
  request->Poll();
  while (!request->isDone()) {
    float p = request->progress();
    // A lone jump to exactly one half is a known bogus reading of some transfers; skip it.
    if (p == 0.5f && std::abs(p - lastProgress) > 0.25f) {
      // From 0.1, a reading of 0.5 is a jump of 0.4 and is not reported; from 0.3 it is only 0.2
      // and counts as progress.
      co_await engine::NextFrame{};
      request->Poll();
      continue;
    }
    OnDownloadingValueChange().Invoke(p);
    if (p != lastProgress) {
      lastProgress = p;
      // Any change restarts the count, so a slow download may take longer than the limit as long
      // as it moves.
      timer = 0;
    } else {
      timer += engine::Time::deltaTime();
      if (timer > DOWNLOADING_TIMEOUT) {
        timedOut = true;
        break;
      }
    }
    co_await engine::NextFrame{};
    request->Poll();
  }

  if (timedOut) {
    engine::Log("Timeout");
    request->Abort();
    FailureNotification();
  } else if (!request->error().empty()) {
    engine::Log("Error Downloading: " + request->error());
    FailureNotification();
  } else {
    OnDownloadingValueChange().Invoke(1);
    auto bytes = std::make_shared<const std::vector<uint8_t>>(request->TakeData());
    std::string error;
    // Opened before it is written, so data that is not a bundle does not replace the saved file.
    auto opened = engine::ContentBundle::OpenFromMemory(bytes, error);
    if (!opened) {
      engine::Log("Downloaded data is not a bundle: " + error);
      FailureNotification();
    } else {
      engine::Log("AssetBundle is downloaded");
      if (!engine::WriteFileAtomic(SavedFilePath(), *bytes))
        engine::Log("Bundle not saved; it is used for this run only");
      // An open bundle stays in use; the new file is opened at the next start.
      if (!bundle) bundle = std::move(opened);
      // Raised after bundle is set, so handlers find an open bundle.
      OnAssetBundleLoaded().Invoke();
    }
  }
  request.reset();
  // Cleared after the outcome events, so a DownloadAssetBundle call made inside a handler still
  // starts nothing.
  isAlreadyDownloading = false;
}

// Shared by timeout, transfer error and data that does not open, so listeners get the same failure
// event for all three.
void AssetBundleManager::FailureNotification() {
  // In the player's language; the alert does not wait for the answer.
  engine::NativeAlerts::Show(engine::Localization::GetTranslation("Alerts/CheckConnection"),
                             engine::Localization::GetTranslation("Alerts/DownloadFailed"),
                             {engine::Localization::GetTranslation("Alerts/Ok")},
                             DOWNLOAD_FAILED_DIALOGUE_TAG,
                             [](int, int) {});  // it only informs: every answer is ignored
  OnAssetBundleDownloadingFailed().Invoke();
}

void AssetBundleManager::DescribeFields(nlohmann::json& out) const {
  out["bundleUrl"] = bundleUrl;
  out["isAlreadyDownloading"] = isAlreadyDownloading;
  out["bundleOpen"] = static_cast<bool>(bundle);
  out["bundleSprites"] = bundle ? bundle->SpriteCount() : 0;
}
