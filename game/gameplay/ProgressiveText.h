#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// Writes a text out letter by letter (whole characters, accents included) on the label of its own
// object, then raises OnTextSetComplete.
class ProgressiveText : public engine::Component {
  ENGINE_COMPONENT(ProgressiveText)
 public:
  engine::Event<> OnTextSetComplete;
  int index = 0;  // characters shown so far
  std::string targetStr;
  engine::Ref<engine::Text> myText;

  // From delayPerCharacter seconds on, one more character every delayPerCharacter seconds. An
  // empty text, or a pace that is not positive, shows everything and completes on the next frame.
  void SetText(const std::string& text, float delayPerCharacter);
  bool IsRevealing() const { return revealing_; }
  // Number of characters (not bytes) of a UTF-8 text.
  static int CharacterCount(const std::string& text);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ReportComplete() { OnTextSetComplete.Invoke(); }
  engine::Text* MyText();
  void Complete();
  float delay_ = 0;
  float elapsed_ = 0;
  size_t shownBytes_ = 0;
  bool revealing_ = false;
};
