/*
 * Matches presses against a sequence of screen regions, then checks a typed password. Update turns
 * a press into a region and passes it to HandleTap, which moves currentIndex and currentTapCount
 * along unlockSeq. When the last entry is done, OpenPasswordBox shows the box and sets isSeqMet,
 * which makes further taps ignored. A known password or a cancel closes the box and starts the
 * sequence over; a wrong password leaves the box open for another try.
 */
#include "game/devtools/CheatUnlocker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

// Clears isSeqMet in both cases but the counters only when activating.
void CheatUnlocker::Reset(bool active) {
  isActive = active;
  if (active) Reset();
  isSeqMet = false;
}

void CheatUnlocker::Reset() {
  currentIndex = 0;
  currentTapCount = 0;
}

ScreenSide CheatUnlocker::GetTapSide(engine::Vector2 p, float w, float h) {
  // Narrow bands along the edges and through the middle; the gaps between them count as None.
  enum Band { kLow, kMid, kHigh, kNone };
  // On a width of 1000, x = 100 is low, 500 is mid, 900 is high, and 300 falls in a gap.
  auto band = [](float v, float size) {
    if (v < 0.15f * size) return kLow;
    if (v > 0.425f * size && v < 0.575f * size) return kMid;
    if (v > 0.85f * size) return kHigh;
    return kNone;
  };
  Band column = band(p.x, w), row = band(p.y, h);
  if (column == kNone || row == kNone) return ScreenSide::None;
  // Indexed by the enum values 0 to 2, so kNone (3) has to be turned away above. The Bottom row
  // comes first because y grows upwards.
  static constexpr ScreenSide table[3][3] = {
      {ScreenSide::BottomLeft, ScreenSide::BottomCenter, ScreenSide::BottomRight},
      {ScreenSide::MiddleLeft, ScreenSide::MiddleCenter, ScreenSide::MiddleRight},
      {ScreenSide::TopLeft, ScreenSide::TopCenter, ScreenSide::TopRight}};
  return table[row][column];
}

void CheatUnlocker::HandleTap(ScreenSide side) {
  if (!isActive || isSeqMet) return;
  if (side != ScreenSide::None && currentIndex < static_cast<int>(unlockSeq.size()) &&
      side == unlockSeq[static_cast<size_t>(currentIndex)].side) {
    // An entry with tapCount 2 needs two taps running: the first leaves the count at 1, the second
    // brings it to 2, moves to the next entry and zeroes the count. A tapCount of 0 still takes
    // one tap.
    const TapControl& entry = unlockSeq[static_cast<size_t>(currentIndex)];
    currentTapCount = std::min(currentTapCount + 1, entry.tapCount);
    if (currentTapCount >= entry.tapCount) {
      ++currentIndex;
      currentTapCount = 0;
    }
    if (currentIndex >= static_cast<int>(unlockSeq.size())) OpenPasswordBox();
    return;
  }
  // A tap in a gap between the bands arrives as None and also lands here, costing all progress.
  OnCheatFailed.Invoke(kWrongSequence);
  Reset(true);
}

void CheatUnlocker::Update() {
  if (!isActive || isSeqMet || !engine::Input::GetMouseButtonDown(0)) return;
  HandleTap(GetTapSide(engine::Input::mousePosition(),
                       static_cast<float>(engine::Camera::screenWidth()),
                       static_cast<float>(engine::Camera::screenHeight())));
}

void CheatUnlocker::OpenPasswordBox() {
  // With nobody listening for a success no box opens. isSeqMet stays false and currentIndex is
  // past the end, so the next tap counts as a failure and restarts the sequence.
  if (!OnCheatSuccess.HasSubscribers() && !OnCheatSuccessWithPassword.HasSubscribers()) return;
  isSeqMet = true;
  engine::GameObject* canvas = engine::Resources::Instantiate(kPasswordCanvas, nullptr);
  if (!canvas) return;
  canvas_ = canvas;
  engine::GameObject* background = canvas->Find("Background");
  auto button = [&](const char* name) {
    engine::GameObject* o = background ? background->Find(name) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
  };
  engine::Ref<CheatUnlocker> self(this);
  boxButtons_.clear();
  if (auto* cancel = button("CancelButton"))
    boxButtons_.push_back(cancel->onClick.Subscribe([self] {
      if (self) self->CancelPassword();
    }));
  engine::GameObject* fieldObject = background ? background->Find("PasswordInputField") : nullptr;
  engine::Ref<engine::InputField> field(
      fieldObject ? fieldObject->GetComponent<engine::InputField>() : nullptr);
  if (auto* ok = button("OkButton"))
    boxButtons_.push_back(ok->onClick.Subscribe([self, field] {
      if (self) self->SubmitPassword(field ? field->text() : std::string());
    }));
}

void CheatUnlocker::SubmitPassword(const std::string& typed) {
  bool known = !AllPasswords.empty() &&
               std::find(AllPasswords.begin(), AllPasswords.end(), typed) != AllPasswords.end();
  if (!known) {
    OnCheatFailed.Invoke(kWrongPassword);
    return;
  }
  // Closing and resetting come before the events, so a handler already sees no password canvas and
  // a sequence back at its start.
  ClosePasswordBox();
  Reset(true);
  OnCheatSuccess.Invoke();
  OnCheatSuccessWithPassword.Invoke(typed);
}

void CheatUnlocker::CancelPassword() {
  ClosePasswordBox();
  Reset(true);
}

void CheatUnlocker::ClosePasswordBox() {
  // Also called from OnDisable when no box may be open; canvas_ is then null and nothing is
  // destroyed.
  boxButtons_.clear();
  if (auto* canvas = canvas_.Get()) engine::Destroy(canvas);
  canvas_ = nullptr;
}

void CheatUnlocker::OnEnable() {
  Reset(true);
}

void CheatUnlocker::OnDisable() {
  ClosePasswordBox();
  isActive = false;
  isSeqMet = false;
}

void CheatUnlocker::DescribeFields(nlohmann::json& out) const {
  out["isActive"] = isActive;
  out["currentIndex"] = currentIndex;
  out["currentTapCount"] = currentTapCount;
  out["isSeqMet"] = isSeqMet;
  out["passwords"] = AllPasswords.size();  // never the passwords themselves
}
