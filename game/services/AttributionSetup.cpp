/*
 * Creates the attribution object from its template and lets that object's Awake mark the layer as
 * started.
 */
#include "game/services/AttributionSetup.h"

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AttributionSetup::Initialize() {
  if (isInitialized()) return;
  // The flag is left to Awake, so after a missing template a later call tries again.
  if (!engine::Resources::Instantiate(kTemplate, nullptr))
    engine::Log("Attribution template missing; attribution stays off");
}

void AttributionSetup::Awake() {
  if (isInitialized()) return;
  isInitialized() = true;
  if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void AttributionSetup::DescribeFields(nlohmann::json& out) const {
  out["isInitialized"] = isInitialized();
}
