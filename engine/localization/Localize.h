#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Keeps the label on its object in the current language: sets it when enabled and again whenever
// the language changes. Switch the component off to keep a text that code has changed.
class Localize : public Component {
  ENGINE_COMPONENT(Localize)
 public:
  std::string term;
  // Optional: shapes the translation (placeholders, upper case) before it is shown.
  std::function<std::string(std::string)> transform;

  void Apply();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription changed_;
};

// Swaps its object's image for the current language's picture: `prefix` + language name.
class LocalizeSprite : public Component {
  ENGINE_COMPONENT(LocalizeSprite)
 public:
  std::string prefix;  // "UI/Logo "
  // Raised after each swap, so the owner can fit itself to the new picture.
  Event<> onLocalized;

  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription changed_;
};

}  // namespace engine
