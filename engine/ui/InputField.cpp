/*
 * Edits one line of UTF-8 text for whichever field holds the world's single focus. Activating a
 * field ends the editing of the previous one, then Update reads the input each frame, filters it
 * through Accept and reports changes. Losing the focus, by return, a press elsewhere or disabling,
 * goes through DeactivateInputField, which reports the final text. Refresh derives the label,
 * caret and placeholder from that state.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// One field of the world has the focus at a time.
struct Focus {
  Ref<InputField> field;
};
Ref<InputField>& Focused() {
  return World::Current().Get<Focus>().field;
}

// Length of a UTF-8 character from its lead byte: 0xC3 gives 2. A stray continuation byte gives 1,
// so loops that step by this always advance.
size_t CharBytes(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

size_t CountChars(const std::string& s) {
  size_t n = 0;
  for (size_t at = 0; at < s.size(); at += CharBytes(static_cast<unsigned char>(s[at]))) ++n;
  return n;
}

}  // namespace

// The limit counts characters, not bytes, and stops the loop, while a refused character is only
// skipped. As an integer with limit 4, "12" plus "3a4" gives "1234". A minus passes only while the
// result is empty.
std::string InputField::Accept(const std::string& current, const std::string& typed,
                               ContentType type, int limit) {
  std::string out = current;
  for (size_t at = 0; at < typed.size();) {
    size_t n = std::min(CharBytes(static_cast<unsigned char>(typed[at])), typed.size() - at);
    std::string ch = typed.substr(at, n);
    at += n;
    if (limit > 0 && CountChars(out) >= static_cast<size_t>(limit)) break;
    if (ch[0] == '\n' || ch[0] == '\r' || ch[0] == '\t') continue;
    if (type == ContentType::kIntegerNumber) {
      bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      bool sign = ch == "-" && out.empty();
      if (!digit && !sign) continue;
    }
    out += ch;
  }
  return out;
}

void InputField::SetText(const std::string& value) {
  std::string kept;
  size_t chars = 0;
  for (size_t at = 0; at < value.size();) {
    size_t n = std::min(CharBytes(static_cast<unsigned char>(value[at])), value.size() - at);
    if (characterLimit > 0 && chars >= static_cast<size_t>(characterLimit)) break;
    kept += value.substr(at, n);
    at += n;
    ++chars;
  }
  // An unchanged text raises no event, so a handler that sets the same text again does not
  // recurse.
  if (kept == text_) return;
  text_ = kept;
  Refresh();
  onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
  return Focused().Get() == this;
}

void InputField::ActivateInputField() {
  if (isFocused()) return;
  // The other field ends first: its closing SetTextInput(false) must come before the call that
  // turns text input on here.
  if (auto* other = Focused().Get()) other->DeactivateInputField();
  Focused() = this;
  blink_ = 0;
  Input::SetTextInput(true, contentType == ContentType::kIntegerNumber);
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before the event, so a nested call from an onEndEdit handler returns at once.
  Focused() = nullptr;
  Input::SetTextInput(false, false);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::Update() {
  if (!isFocused()) return;
  blink_ += Time::unscaledDeltaTime();
  if (Input::GetMouseButtonDown(0)) {
    GameObject* hit = UiSystem::Raycast(Input::mousePosition());
    bool onMe = false;
    for (GameObject* o = hit; o; o = o->parent()) onMe |= o == gameObject();
    if (!onMe) {
      DeactivateInputField();
      return;
    }
  }
  std::string next = text_;
  if (Input::GetKeyDown(Key::kBackspace) && !next.empty()) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte character goes
    // as a whole.
    size_t at = next.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(next[at]) & 0xC0) == 0x80) --at;
    next.erase(at);
  }
  // Runs after the backspace, which frees a place under the limit for a character typed in the
  // same frame.
  next = Accept(next, Input::inputString(), contentType, characterLimit);
  if (next != text_) {
    text_ = next;
    blink_ = 0;
    onValueChanged.Invoke(text_);
  }
  Refresh();
  if (Input::GetKeyDown(Key::kReturn)) DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// The caret shows in even half seconds: blink_ 0.3 gives 0, shown; 0.7 gives 1, hidden. It goes
// into the label only, not into text_.
void InputField::Refresh() {
  // A caret blinks after the text while the field has the focus.
  bool caret = isFocused() && static_cast<int>(blink_ * 2) % 2 == 0;
  if (auto* t = textComponent.Get()) t->text = text_ + (caret ? "|" : "");
  if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty() && !isFocused());
}

void InputField::DescribeFields(nlohmann::json& out) const {
  out["text"] = text_;
  out["focused"] = isFocused();
  out["characterLimit"] = characterLimit;
}

}  // namespace engine
