#include "game/gameplay/ProgressiveText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"

int ProgressiveText::CharacterCount(const std::string& text) {
  return static_cast<int>(engine::Utf8Length(text));
}

engine::Text* ProgressiveText::MyText() {
  if (!myText) myText = gameObject()->GetComponent<engine::Text>();
  return myText.Get();
}

void ProgressiveText::SetText(const std::string& text, float delayPerCharacter) {
  CancelInvoke();
  // The whole text is laid out at once (its size and line breaks fixed) and revealed in place.
  if (auto* t = MyText()) {
    t->text = text;
    t->visibleCharacters = 0;
  }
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
    if (auto* t = MyText()) t->visibleCharacters = -1;
    revealing_ = false;
    Invoke(&ProgressiveText::ReportComplete, 0);
  }
}

void ProgressiveText::Update() {
  if (!revealing_) return;
  elapsed_ += engine::Time::deltaTime();
  // Several characters in one frame when the pace is faster than the frame rate.
  while (revealing_ && elapsed_ >= delay_ * static_cast<float>(index + 1) - 1e-6f) {
    shownBytes_ += engine::Utf8CharBytes(targetStr, shownBytes_);
    ++index;
    bool whole = shownBytes_ >= targetStr.size();
    if (auto* t = MyText()) t->visibleCharacters = whole ? -1 : index;
    if (whole) Complete();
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
