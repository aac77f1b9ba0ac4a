#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// An orthographic camera looking down -z at the 2D world. It draws the layers in its culling mask;
// cameras draw by depth, lower first.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  float orthographicSize = 4.5f;  // half the visible height in world units
  int cullingMask = -1;           // bit per layer; -1 all
  float depth = 0;
  Color backgroundColor{0, 0, 0, 1};
  bool clearColor = true;

  // The camera tagged main: the lowest-depth enabled camera of the scene unless one is set.
  static Camera* main();
  static std::vector<Camera*> AllCameras();  // sorted by depth
  void SetAsMain();

  // Screen: logical pixels, origin bottom-left. Viewport: 0..1 across the screen.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z of the input = distance from the camera
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  float aspect() const;
  // World units per logical screen pixel.
  float UnitsPerPixel() const;
  void DescribeFields(nlohmann::json& out) const override;

  // Logical screen size (the driver's 960x540 unless the window says otherwise).
  static constexpr int kDefaultScreenWidth = 960;
  static constexpr int kDefaultScreenHeight = 540;
  struct Screen {
    int width = kDefaultScreenWidth;
    int height = kDefaultScreenHeight;
    Ref<Camera> tagged;  // SetAsMain's camera
  };
  static Screen& logicalScreen() { return World::Current().Get<Screen>(); }
  static int& screenWidth() { return logicalScreen().width; }
  static int& screenHeight() { return logicalScreen().height; }

 protected:
  void OnDestroy() override;
};

}  // namespace engine
