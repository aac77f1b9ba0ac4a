#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// Opens the gallery or a board from an incoming deep link. One per run, kept across scenes.
class DynamicLinksHandler : public engine::Component {
  ENGINE_COMPONENT(DynamicLinksHandler)
 public:
  static inline engine::Ref<DynamicLinksHandler> sharedInstance;

  static void Initialize();
  // Logs the link and passes what follows its first "=" on; a link without "=" is ignored.
  void OnDynamicLink(const std::string& link);
  // "puzzleselectmenu", or "puzzle<N>-<mode>-<difficulty>" with the mode and difficulty given by
  // member name (any case) or number. Anything malformed is ignored and changes nothing.
  static void ProcessDynamicLink(const std::string& data);

 protected:
  // Creation hook: listens to the link service.
  void Awake() override;
  // Per-frame hook: lets the link service hand over what arrived.
  void Update() override;
  // Stops listening.
  void OnDestroy() override;

 private:
  engine::Subscription link_;
};
