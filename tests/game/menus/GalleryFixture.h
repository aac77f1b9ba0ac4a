/*
 * Gives the gallery tests a common start and ways to reach the loaded scene. SetUp finishes the
 * remote configuration before a test body runs, and the helpers look objects up anew at each call.
 * Gallery, Page and PageText therefore need OpenGallery first.
 */
#pragma once
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagedScrollView.h"
#include "game/menus/PuzzleSelectScene.h"
#include "game/scenes/SceneNames.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/GameFixture.h"

namespace testsupport {

// The whole game in this process, opened at the gallery, with the tuning values already in.
class GalleryTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    RemoteConfigManager::Initialize(nullptr);
    engine::RemoteConfig::WaitForFetch();
    // Runs the main-thread work left waiting once the fetch is over, and then drops the log lines
    // so far.
    engine::MainThread::RunPending();
    engine::TakeLogLines();
  }
  void OpenGallery() {
    LoadNow(QV::scenes::kPuzzleSelect);
    Frames(3);
  }
  PuzzleSelectScene* Gallery() {
    return engine::SceneManager::FindObjectOfType<PuzzleSelectScene>();
  }
  std::string PageText() { return Gallery()->numberText->text; }
  int Page() { return Gallery()->pageScroller->CurrentPage(); }
  template <typename T>
  T* Find(const std::string& name) {
    T* found = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
      // The first match wins, but an object of that name without a T leaves found null, so the
      // search goes on to later ones.
      if (!found && o.name() == name) found = o.GetComponent<T>();
    });
    return found;
  }
};

}  // namespace testsupport
