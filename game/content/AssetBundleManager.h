#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/content/ContentBundle.h"
#include "engine/content/WebRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

// Owns the one downloadable content bundle: opens the saved copy at start-up, downloads it on
// request with progress, saves it and hands out its sprites by name. Lives on its own persistent
// object for the whole run.
class AssetBundleManager : public engine::Component {
  ENGINE_COMPONENT(AssetBundleManager)
 public:
  static constexpr int DOWNLOAD_FAILED_DIALOGUE_TAG = 10;
  static constexpr int DOWNLOADING_TIMEOUT = 10;  // seconds without progress
  static constexpr const char* kSavedFileName = "spritesandroid";

  using RequestFactory = std::function<std::unique_ptr<engine::WebRequest>(const std::string& url)>;

  static engine::Event<>& OnAssetBundleLoaded() { return shared().onLoaded; }
  static engine::Event<>& OnAssetBundleDownloadingFailed() { return shared().onFailed; }
  static engine::Event<float>& OnDownloadingValueChange() { return shared().onProgress; }

  // Starts a request for an address; tests put a stand-in here.
  static RequestFactory& requestFactory() { return shared().requestFactory; }

  std::unique_ptr<engine::ContentBundle> bundle;
  std::string bundleUrl;
  bool isAlreadyDownloading = false;

  // The manager, created on first use.
  static AssetBundleManager* Instance();
  // Opens the saved bundle when none is open yet; a missing file is not an error.
  void Initialize();
  // Starts the download routine over the next frames; returns at once. A call while one runs
  // starts nothing and raises nothing itself.
  void DownloadAssetBundle(const std::string& downloadUrl);
  // From the open bundle; null when none is open or it has no such sprite.
  static engine::SpritePtr GetSprite(const std::string& name);
  static bool HasSprite(const std::string& name);

  static std::string SavedFilePath();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Creation hook: records itself as the one manager, or removes a second one.
  void Awake() override;
  // Closes the bundle and unloads what came from it.
  void OnDestroy() override;

 private:
  struct Shared {
    engine::Ref<AssetBundleManager> instance;
    engine::Event<> onLoaded, onFailed;
    engine::Event<float> onProgress;
    RequestFactory requestFactory;
  };
  static Shared& shared() { return engine::World::Current().Get<Shared>(); }
  engine::Routine DownloadRoutine();
  void LoadAssetBundle();
  void FailureNotification();
};
