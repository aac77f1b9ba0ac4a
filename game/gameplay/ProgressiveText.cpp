#include "game/gameplay/ProgressiveText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace {

// Byte length of the UTF-8 character starting at `at`; a stray byte counts as one character.
size_t CharLength(const std::string& s, size_t at) {
  auto c = static_cast<unsigned char>(s[at]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  for (size_t k = 1; k < n; ++k)
    if (at + k >= s.size() || (static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

int ProgressiveText::CharacterCount(const std::string& text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); at += CharLength(text, at)) ++count;
  return count;
}

engine::Text* ProgressiveText::MyText() {
  if (!myText) myText = gameObject()->GetComponent<engine::Text>();
  return myText;
}

void ProgressiveText::SetText(const std::string& text, float delayPerCharacter) {
  CancelInvoke();
  if (auto* t = MyText()) t->text.clear();
  index = 0;
  shownBytes_ = 0;
  elapsed_ = 0;
  targetStr = text;
  delay_ = delayPerCharacter;
  revealing_ = true;
  if (targetStr.empty() || !(delay_ > 0) || !std::isfinite(delay_)) {
    // Nothing to pace: show it all, and finish after the caller has started the voice, so its
    // "stop speaking" comes after "start speaking".
    shownBytes_ = targetStr.size();
    index = CharacterCount(targetStr);
    if (auto* t = MyText()) t->text = targetStr;
    revealing_ = false;
    Invoke("Complete", 0, [this] { OnTextSetComplete.Invoke(); });
  }
}

void ProgressiveText::Update() {
  if (!revealing_) return;
  elapsed_ += engine::Time::deltaTime;
  // Several characters in one frame when the pace is faster than the frame rate.
  while (revealing_ && elapsed_ >= delay_ * static_cast<float>(index + 1) - 1e-6f) {
    shownBytes_ += CharLength(targetStr, shownBytes_);
    ++index;
    if (auto* t = MyText()) t->text = targetStr.substr(0, shownBytes_);
    if (shownBytes_ >= targetStr.size()) Complete();
  }
}

void ProgressiveText::Complete() {
  revealing_ = false;
  OnTextSetComplete.Invoke();
}

void ProgressiveText::OnDestroy() {
  CancelInvoke();
  OnTextSetComplete.Clear();
}

void ProgressiveText::DescribeFields(nlohmann::json& out) const {
  out["index"] = index;
  out["targetStr"] = targetStr;
  out["revealing"] = revealing_;
}
