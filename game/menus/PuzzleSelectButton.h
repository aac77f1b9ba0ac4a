#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/menus/MedalsData.h"

class AtlasImageLoader;
class MedalUI;

// One puzzle in the gallery: its icon, a medal slot per operation, and a press that opens it (or
// says its picture is missing). A daily-bonus puzzle not yet won shows the locked picture and does
// not open: a tap gets a small shake and a soft sound.
class PuzzleSelectButton : public engine::Component {
  ENGINE_COMPONENT(PuzzleSelectButton)
 public:
  engine::Ref<MedalUI> additionMedal, subtractionMedal, multiplicationMedal, divisionMedal;
  std::shared_ptr<const AtlasImageLoader> atlasImageLoader;
  engine::SpritePtr lockedDailyBonusPuzzleSprite;

  int PuzzleNumber() const { return puzzleNumber_; }
  bool IsDailyBonusPuzzle() const { return isDailyBonusPuzzle_; }
  // Presses are ignored while false; the gallery turns it off during its animations.
  bool Interactable = true;

  void Init(int puzzleNumber, const MedalsTable& medalsData, bool isDailyBonusPuzzle);
  void UpdateState();
  void UpdateMedalsUI(int puzzleNumber, const MedalsTable& medalsData, bool isDailyBonusPuzzle);
  // The world position of the operation's slot, handed over at the end of this frame.
  void GetMedalPos(QV::GameMode mode, std::function<void(engine::Vector3)> Callback);
  bool IsPuzzleAvailable(int puzzleNumber) const;
  void CheckForPuzzleAvailability(int puzzleNumber);
  void OnPressed();

  MedalUI* MedalSlot(QV::GameMode mode) const;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;

 private:
  engine::Routine ReportMedalPos(engine::Ref<MedalUI> slot,
                                 std::function<void(engine::Vector3)> callback);
  int puzzleNumber_ = 0;
  bool isDailyBonusPuzzle_ = false;
  engine::Subscription onClick_, onReset_, onRefused_;
  engine::OwnedTween lockedShake_;
};
