#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// Reports a shake: the fast part of the acceleration (the reading minus a slowly following
// average) reaching 2 g. Without an accelerometer it reports once, at Init, so the board still
// gets its shuffle.
class ShakeDetector : public engine::Component {
  ENGINE_COMPONENT(ShakeDetector)
 public:
  static constexpr float accelerometerUpdateInterval = 1.0f / 60.0f;
  static constexpr float lowPassKernelWidthInSeconds = 1.0f;
  float shakeDetectionThreshold = 2.0f;
  float lowPassFilterFactor = 0;
  engine::Vector3 lowPassValue;
  bool supportsAccelerometer = false;
  engine::Event<> OnShakeDetected;

  void Init();
  bool IsInitialised() const { return initialised_; }
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool initialised_ = false;
  int detections_ = 0;
};
