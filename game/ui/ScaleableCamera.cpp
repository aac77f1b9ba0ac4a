#include "game/ui/ScaleableCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/state/Utils.h"

float ScaleableCamera::OrthographicSize(float screenWidth, float screenHeight, float targetWidth,
                                        float targetHeight, int pixelsToUnits) {
  float a = screenWidth / screenHeight;
  float t = targetWidth / targetHeight;
  float size = targetHeight * 0.25f / static_cast<float>(pixelsToUnits);
  return a >= t ? size : (t / a) * size;
}

void ScaleableCamera::Awake() {
  if (!targetCamera) targetCamera = gameObject()->GetComponent<engine::Camera>();
  if (!targetCamera) return;
  if (QV::Utils::IsIphoneX()) PIXELS_TO_UNITS = 70;
  // Computed once from the start-up size; the board's own screen fit takes over from here and
  // fits again when the window changes shape.
  targetCamera->orthographicSize =
      OrthographicSize(static_cast<float>(engine::Camera::screenWidth()),
                       static_cast<float>(engine::Camera::screenHeight()), TARGET_WIDTH,
                       TARGET_HEIGHT, PIXELS_TO_UNITS);
}
