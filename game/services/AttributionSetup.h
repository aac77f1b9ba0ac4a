#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

// Starts the attribution layer from the built-in template "QVAttribution", once per run. This
// build sends nothing anywhere: the template's settings are only recorded.
class AttributionSetup : public engine::Component {
  ENGINE_COMPONENT(AttributionSetup)
 public:
  static constexpr const char* kTemplate = "QVAttribution";
  static bool& isInitialized() { return engine::World::Current().Get<Started>().isInitialized; }
  static void Initialize();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Creation hook: the first instance keeps itself across scenes.
  void Awake() override;

 private:
  struct Started {
    bool isInitialized = false;
  };
};
