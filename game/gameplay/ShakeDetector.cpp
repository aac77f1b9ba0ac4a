/*
 * Detects shakes by subtracting a running average from the accelerometer reading and comparing the
 * squared length of the rest with a squared threshold. Listeners should be attached before Init,
 * which raises the event at once when there is no accelerometer; Update then does nothing.
 */
#include "game/gameplay/ShakeDetector.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

void ShakeDetector::Init() {
  // A second Init would square the threshold again.
  if (initialised_) return;
  initialised_ = true;
  // Squared once here (2 becomes 4) so that Update needs no square root.
  shakeDetectionThreshold *= shakeDetectionThreshold;
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  lowPassValue = engine::Input::acceleration();
  supportsAccelerometer = engine::Input::accelerometerPresent();
  if (!supportsAccelerometer) {
    ++detections_;
    OnShakeDetected.Invoke();
  }
}

void ShakeDetector::Update() {
  if (!initialised_ || !supportsAccelerometer) return;
  engine::Vector3 a = engine::Input::acceleration();
  // The factor is 1/60, so each update moves the average about 1.7% towards the reading: steady
  // gravity cancels out, a sudden jerk does not.
  lowPassValue = lowPassValue + (a - lowPassValue) * std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
  engine::Vector3 d = a - lowPassValue;
  if (d.x * d.x + d.y * d.y + d.z * d.z >= shakeDetectionThreshold) {
    ++detections_;
    OnShakeDetected.Invoke();
  }
}

void ShakeDetector::OnDestroy() {
  OnShakeDetected.Clear();
}

void ShakeDetector::DescribeFields(nlohmann::json& out) const {
  out["supportsAccelerometer"] = supportsAccelerometer;
  out["detections"] = detections_;
  out["initialised"] = initialised_;
}
