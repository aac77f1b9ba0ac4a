/*
 * Checks how Camera converts between world, screen and viewport positions, and which camera counts
 * as the main one. The fixture sets a 960x540 screen and an empty scene, and MakeCamera adds
 * cameras to it by depth and position.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    world = std::make_unique<World>();
    // The screen size is static and one test changes it, so it is set again before each test.
    Camera::screenWidth() = 960;
    Camera::screenHeight() = 540;
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
  }
  void TearDown() override { world.reset(); }
  // Looks along z from -10 unless told otherwise. The size is left at its default, which the first
  // test expects to be 4.5.
  Camera* MakeCamera(const char* name, float depth, Vector3 at = {0, 0, -10}) {
    GameObject* o = SceneManager::ActiveScene()->CreateObject(name);
    o->transform().SetLocalPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    return c;
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, SixteenByNineSizeFourAndAHalfSpansTheScreen) {
  Camera* cam = MakeCamera("Main", 0);
  // The orthographic size is half the visible height: 2 * 4.5 = 9 units over 540 pixels, or 60
  // pixels per unit.
  EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 9.0f / 540);
  EXPECT_FLOAT_EQ(cam->aspect(), 16.0f / 9);
  // 8 * 60 + 480 = 960 and 4.5 * 60 + 270 = 540. The third value is the distance from the camera,
  // 0 - (-10) = 10.
  ExpectNear(cam->WorldToScreenPoint({8, 4.5f, 0}), {960, 540, 10});
  ExpectNear(cam->WorldToScreenPoint({-8, -4.5f, 0}), {0, 0, 10});
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {480, 270, 10});
  ExpectNear(cam->WorldToViewportPoint({8, -4.5f, 0}), {1, 0, 10});
}

TEST_F(CameraTest, ConversionsRoundTripForMovedAndZoomedCameras) {
  struct Case {
    Vector3 at;
    float size;
    int w, h;
  };
  const Case cases[] = {{{0, 0, -10}, 4.5f, 960, 540},
                        {{3.25f, -1.5f, -10}, 4.5f, 960, 540},
                        {{-7, 2, -5}, 2.0f, 1280, 720},
                        {{0.5f, 0.5f, -10}, 10.0f, 800, 600}};
  for (const Case& c : cases) {
    Camera::screenWidth() = c.w;
    Camera::screenHeight() = c.h;
    Camera* cam = MakeCamera("Cam", 0, c.at);
    cam->orthographicSize = c.size;
    // The last point has z = 1, so the round trip must bring back the depth too, not just x and y.
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{1.5f, -2.25f, 0}, Vector3{-9, 7, 1}}) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
    }
    // The camera's own position lands in the middle of the screen.
    ExpectNear(cam->WorldToScreenPoint({c.at.x, c.at.y, 0}), {c.w / 2.0f, c.h / 2.0f, -c.at.z});
    // Removes the camera and runs a frame, so each case starts without the one before.
    Destroy(cam->gameObject());
    Engine::Frame(1 / 60.0f);
  }
}

TEST_F(CameraTest, MainIsLowestEnabledDepthUnlessTagged) {
  Camera* ui = MakeCamera("Ui", 5);
  Camera* world = MakeCamera("World", -1);
  Camera* back = MakeCamera("Back", 2);
  EXPECT_EQ(Camera::main(), world);
  // Sorted by depth (-1, 2, 5), not by the order in which they were made.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{world, back, ui}));
  world->SetEnabled(false);
  EXPECT_EQ(Camera::main(), back);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{back, ui}));
  // The tag wins although this camera's depth of 5 is the highest.
  ui->SetAsMain();
  EXPECT_EQ(Camera::main(), ui);
  // No frame runs before the check: a destroyed camera must stop being the main one at once, tag
  // or not.
  Destroy(ui->gameObject());
  EXPECT_EQ(Camera::main(), back);
}

}  // namespace
}  // namespace engine
