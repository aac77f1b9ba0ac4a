#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text box: a press gives it the focus (and the platform's keyboard); typed text goes
// in up to characterLimit characters, backspace removes the last one, return or a press elsewhere
// ends the editing.
class InputField : public Selectable {
  ENGINE_COMPONENT(InputField)
 public:
  enum class ContentType { kStandard, kIntegerNumber };

  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;  // 0: no limit
  ContentType contentType = ContentType::kStandard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Set from code: kept to the limit, not filtered.
  void SetText(const std::string& value);
  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  // What typing `typed` into `current` gives, after the content type and the limit.
  static std::string Accept(const std::string& current, const std::string& typed, ContentType type,
                            int limit);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Clicked() override { ActivateInputField(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  float blink_ = 0;
};

}  // namespace engine
