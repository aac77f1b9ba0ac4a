#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// An empty live scene at the 960x540 logical screen.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.reset();  // a test may set up again; the old world must end before the new one starts
    world = std::make_unique<World>();
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
  }
  void TearDown() override { world.reset(); }
  std::unique_ptr<World> world;
  Scene& scene() { return *SceneManager::ActiveScene(); }
  GameObject* Canvas0(int order = 0) {
    return CreateCanvas(scene(), "Canvas", order)->gameObject();
  }
};

inline void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

}  // namespace engine
