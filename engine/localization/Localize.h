#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A per-object localizer: shows the current language's translation of `term` on the object's Text,
// or, on an Image, loads the sprite whose resource path the translation names (a picture per
// language). Follows language changes and raises onLocalized after each.
class Localize : public Component {
  ENGINE_COMPONENT(Localize)
 public:
  std::string term;
  Event<> onLocalized;
  void OnLocalize();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  // Shows the first translation.
  void Start() override;
  // Per-frame hook: notices a language change.
  void Update() override;

 private:
  std::string language_;
};

}  // namespace engine
