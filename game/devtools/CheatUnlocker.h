#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

enum class ScreenSide : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  None = 9,
};

struct TapControl {
  ScreenSide side = ScreenSide::None;
  int tapCount = 1;
};

// The testers' secret: tapping screen regions in a set order opens a password box; a right
// password raises the success events. Nothing on screen hints at it.
class CheatUnlocker : public engine::Component {
  ENGINE_COMPONENT(CheatUnlocker)
 public:
  static constexpr const char* kPasswordCanvas = "PasswordCanvas";
  static constexpr const char* kWrongSequence = "Wrong Sequence. Try again.";
  static constexpr const char* kWrongPassword = "Wrong Password.";

  engine::Event<> OnCheatSuccess;
  engine::Event<const std::string&> OnCheatSuccessWithPassword;
  engine::Event<const std::string&> OnCheatFailed;
  std::vector<TapControl> unlockSeq;
  bool isActive = false;
  int currentIndex = 0;
  int currentTapCount = 0;
  bool isSeqMet = false;
  std::vector<std::string> AllPasswords;

  void Reset(bool active);
  void Reset();
  // The region of a tap at `position` (pixels, origin bottom-left) on a w x h screen.
  static ScreenSide GetTapSide(engine::Vector2 position, float w, float h);
  // Counts one tap at that region, as the frame loop does for a press.
  void HandleTap(ScreenSide side);
  // The password box's OK with the typed text.
  void SubmitPassword(const std::string& typed);
  void CancelPassword();
  engine::GameObject* passwordCanvas() const { return canvas_.Get(); }

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OpenPasswordBox();
  void ClosePasswordBox();
  engine::Ref<engine::GameObject> canvas_;
  std::vector<engine::Subscription> boxButtons_;
};
