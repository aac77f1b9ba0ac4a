#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/PieceDropRules.h"
#include "game/gameplay/PieceFeedback.h"

namespace engine {
class TextMesh;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine
class EmptyPiece;

// A loose piece of the picture with an answer on it. Tap to turn it a quarter turn, drag it onto
// the slot whose problem it answers; it snaps in only when upright and matching. This class takes
// the child's input and moves the piece; what a drop means is PieceDropRules', and what the child
// sees and hears of it PieceFeedback's.
class FilledPiece : public engine::Component {
  ENGINE_COMPONENT(FilledPiece)
 public:
  static constexpr float duration = 0.5f;
  static constexpr float speed = 100;
  static constexpr int fixedPieceSortingOrder = 20;
  static constexpr int kTextAboveSprite = 5;
  static constexpr float kLabelDepth = -1.37f;
  static constexpr float kRestTolerance = 0.00001f;
  static constexpr float kTurnSeconds = 0.15f;
  static constexpr float kTurnScale = 0.3f;  // share of a requested duration a turn takes

  engine::Event<> OnBeginTouch;
  // Parts of the piece's own template, children of its object: they live as long as it does.
  engine::TextMesh* textMesh = nullptr;
  engine::SpriteRenderer* labelBadge = nullptr;  // the label's soft backing, under its text
  engine::SpriteRenderer* shadow = nullptr;      // shown under the piece while it is lifted
  int emptyPieceLayer = 0;
  int emptyPiecesParentLayer = 0;
  int myDragSortingOrder = 200;
  int myNormalSortingOrder = 0;
  engine::Vector3 startPosition;
  engine::Vector3 offsetToMouse;
  float zDistanceToCamera = 0;
  bool isTweening = false;
  bool isBeingDragged = false;
  std::function<void(int)> OnPlacedCorrectly;
  bool isPlacedCorrectly = false;
  int defaultLayerValue = 0;
  bool CanMove = false;
  int Result = 0;

  void Init(engine::SpritePtr sprite, int result, int sortingOrder, int emptyPieceLayerMask,
            int emptyPiecesParentLayerMask, std::function<void(int)> onPlacedCorrectly,
            std::function<void()> onBeginTouch);
  void Move(engine::Vector3 targetPos, bool shouldAnimate, float targetSpeed = 0.5f,
            std::function<void()> callback = nullptr);
  // Rotate's "choose for me" values: the next quarter turn, at the usual turning speed.
  static constexpr float kNextQuarterTurn = -1;
  static constexpr float kUsualTurnTime = -1;
  static constexpr bool kUnlessTurning = true;
  // `spinVolume` scales the turning sound; 0 turns the piece silently.
  void Rotate(float targetAngle, float animDuration, bool checkForExistingTweening,
              float spinVolume = 1);
  void Highlight(bool highlight, int tutoralLayerMask);
  void MoveForTutorial(engine::Vector3 targetPos, float moveDuration, int tutorialLayer);
  int SortingOrder() const;
  // The drawing order while loose; applied at once unless the piece is being dragged.
  void SetNormalSortingOrder(int order);
  // Where the piece rests once its current move ends (its spot while it is dragged).
  engine::Vector3 RestPosition() const;

  // Board hooks. Where a piece dropped beside the board comes to rest (nullopt: there is no room,
  // it goes back), and a call once it rests there, so the board draws it above what it touches.
  std::function<std::optional<engine::Vector3>(FilledPiece*, engine::Vector3)> findRestingSpot;
  std::function<void(FilledPiece*)> onRested;
  // Every drop on an open sum is an answer: the sum, whether this piece answers it (right while
  // still turned counts as right, marked turned) and the seconds from pick-up to release.
  std::function<void(const EmptyPiece& slot, int given, bool right, bool turned, float seconds)>
      onAnswered;
  static constexpr float kSettleSeconds = 0.15f;
  static constexpr float kNudgeDistance = 2.5f;  // with room only farther away, it goes home
  // Size while it lies loose, against a slot's (an upright screen draws loose pieces smaller);
  // lifted it shows at full size, and placed it fills its slot.
  void SetRestScale(float scale);
  static constexpr float kBadgeHeight = 0.6f;  // the label room the board keeps clear: 0.9 x 0.6
  static constexpr float kBadgeMaxWidth = 0.9f;
  static constexpr float kBadgePadding = 0.16f;
  EmptyPiece* LitSlot() const { return feedback_.LitSlot(); }

  // Playing without a drag (a tap on the piece, then on a sum; or the keys): a picked piece rests
  // lifted where it lay until it is carried to a sum, where the drop rules decide, or put back.
  static constexpr float kCarrySeconds = 0.3f;
  // The board's tap hook: true when it used the tap; otherwise the tap turns the piece.
  std::function<bool(FilledPiece*)> onTapped;
  // False while it cannot be taken (flying, turning, placed, being dragged).
  bool Pick(bool sayNumber);
  void PutBack();
  // Flies to the slot, then is dropped there as if released by a finger over it.
  void CarryTo(EmptyPiece* slot);
  bool IsPicked() const { return picked_; }
  bool IsBusy() const { return IgnoresInput() || isBeingDragged; }
  // The angle a tap turns the piece to, from its current one: 0 -> 270 -> 180 -> 90 -> 0.
  static float NextQuarterTurn(float currentAngle);
  // Starting turn for a draw r in 1..20: 20 % upright, 25 % 90, 25 % 180, 30 % 270.
  static float StartingTurn(int r);

  unsigned PointerHandlerMask() const override;
  // Picking a piece up (a finger on it) says its number.
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  bool IgnoresInput() const { return !CanMove || isTweening || isPlacedCorrectly; }
  void SetSortingOrder(int order);
  engine::Vector3 PointerWorld(engine::Vector2 screen) const;
  void DropTest(engine::Vector2 releaseScreen);
  bool TryPlace(EmptyPiece* slot);
  void Fix(engine::Vector3 target);
  void ResetPiece();
  void ReturnToStart();
  // The right answer dropped on its own slot while turned: back it goes, with a wiggle, a curved
  // arrow over it and its own sound rather than the wrong-answer return.
  void ReturnTurned();
  void Wiggle();
  // Ends a wiggle at once, the piece back at the angle it wiggles about.
  void StopWiggle();
  void StartDrag(const engine::PointerEventData& e);
  // Starts the drag that began during a turn once the turn is over; true when it started now.
  bool TakeUpWaitingDrag(const engine::PointerEventData& e);
  void SetLifted(bool lifted);
  void LightSlotUnder();
  void UpdateTweeningFlag();
  engine::SpriteRenderer* Renderer() const;
  engine::Vector2 FootprintSize() const;
  float LocalAngle() const;

  void ReportAnswer(const EmptyPiece* slot, bool right, bool turned) const;

  float pickedUpAt_ = 0;  // unscaled time it was picked up (dragged or tapped)
  engine::OwnedTween moveTween_;
  engine::Vector3 moveTarget_;
  engine::OwnedTween turnTween_;
  engine::OwnedTween labelTurnTween_;
  PieceFeedback feedback_;
  bool dragWaitsForTurn_ = false;
  bool picked_ = false;
  float restScale_ = 1;
  std::function<void()> onBeginTouchCallback_;
  engine::Subscription beginTouchSubscription_;
};
