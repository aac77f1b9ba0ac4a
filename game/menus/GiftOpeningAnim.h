#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

// What plays while the gift opens: the rays behind the box spin in and the sparkles burst out.
// Starts each time its object is switched on.
class GiftOpeningAnim : public engine::Component {
  ENGINE_COMPONENT(GiftOpeningAnim)
 public:
  engine::Ref<engine::GameObject> rays;
  std::vector<engine::Ref<engine::GameObject>> sparkles;
  engine::Ref<engine::GameObject> box;  // hops while it opens

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
