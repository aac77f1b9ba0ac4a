#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

// Fits an orthographic camera to the screen so the design area always shows whole.
class ScaleableCamera : public engine::Component {
  ENGINE_COMPONENT(ScaleableCamera)
 public:
  float TARGET_WIDTH = 960;
  float TARGET_HEIGHT = 540;
  int PIXELS_TO_UNITS = 30;
  engine::Ref<engine::Camera> targetCamera;

  static float OrthographicSize(float screenWidth, float screenHeight, float targetWidth,
                                float targetHeight, int pixelsToUnits);

 protected:
  void Awake() override;
};
