/*
 * Runs a loose piece from the first touch to its slot. A drag ends in OnEndDrag and a picked piece
 * ends its flight in CarryTo; both go through DropTest, which places the piece, sends it back
 * turned, or lets ResetPiece find it a spot. startPosition ties this together: a pick-up records
 * it, the returns fly to it, Rotate checks against it and Move rewrites it on arrival. isTweening
 * blocks input while a move, turn or wiggle runs, and UpdateTweeningFlag recomputes it when one of
 * them ends.
 */
#include "game/gameplay/FilledPiece.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/ObjectTweens.h"
#include "game/audio/NativeExtensions.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/EmptyPiece.h"

using engine::Vector2;
using engine::Vector3;

float FilledPiece::StartingTurn(int r) {
  if (r <= 4) return 0;
  if (r <= 9) return 90;
  if (r <= 14) return 180;
  return 270;
}

float FilledPiece::NextQuarterTurn(float currentAngle) {
  // The fraction is cut off and whole degrees are compared, so 269.9 would become 269 and lead to
  // 0 instead of 180. The exact angle that Rotate writes at the end of a turn keeps the cycle in
  // step.
  int a = static_cast<int>(engine::NormalizeAngle(currentAngle));
  if (a == 0) return 270;
  if (a >= 1 && a <= 90) return 0;
  if (a == 180) return 90;
  if (a == 270) return 180;
  return 0;
}

void FilledPiece::Init(engine::SpritePtr sprite, int result, int sortingOrder,
                       int emptyPieceLayerMask, int emptyPiecesParentLayerMask,
                       std::function<void(int)> onPlacedCorrectly,
                       std::function<void()> onBeginTouch) {
  if (auto* r = Renderer()) r->sprite = std::move(sprite);
  OnPlacedCorrectly = std::move(onPlacedCorrectly);
  onBeginTouchCallback_ = std::move(onBeginTouch);
  beginTouchSubscription_ = OnBeginTouch.Subscribe([this] {
    if (onBeginTouchCallback_) onBeginTouchCallback_();
  });
  Result = result;
  emptyPieceLayer = emptyPieceLayerMask;
  emptyPiecesParentLayer = emptyPiecesParentLayerMask;
  if (textMesh) textMesh->text = std::to_string(result);

  myNormalSortingOrder = sortingOrder;
  SetSortingOrder(sortingOrder);

  float turn = StartingTurn(engine::Random::Range(1, 21));
  transform().SetLocalRotationZ(turn);
  // The label turns against its piece, so the number reads upright: 90 on the piece and -90 on the
  // label add up to 0.
  if (textMesh) textMesh->transform().SetLocalRotationZ(-turn);

  CanMove = true;
  if (textMesh) {
    bool mark = result == 6 || result == 9 || result == 66 || result == 99;  // tell 6 from 9
    textMesh->bold = mark;
    textMesh->underline = mark;
    textMesh->autoSize = false;
    textMesh->fontSize = result < 100 ? 6.5f : 6.0f;
  }
  if (labelBadge && textMesh) {
    // As wide as the number with some room, but never wider than the space neighbours keep clear.
    float width = std::min(textMesh->WorldBounds().w + 2 * kBadgePadding, kBadgeMaxWidth);
    // Needs the final font size, since it is based on the measured text. A number 0.5 wide gives
    // 0.5 + 0.32 = 0.82, one 0.8 wide is capped at 0.9, and one 0.2 wide gives 0.52, raised to 0.6
    // so the badge is at least as wide as it is high.
    labelBadge->drawSize = {std::max(width, kBadgeHeight), kBadgeHeight};
  }
  defaultLayerValue = gameObject()->layer();
}

void FilledPiece::OnDestroy() {
  OnPlacedCorrectly = nullptr;
  onBeginTouchCallback_ = nullptr;
  findRestingSpot = nullptr;
  onRested = nullptr;
  onTapped = nullptr;
  beginTouchSubscription_.Reset();
  // The completion callbacks of the move and the turn hold a plain pointer to this piece, so they
  // must not outlive it.
  moveTween_.Kill();
  turnTween_.Kill();
  labelTurnTween_.Kill();
  feedback_.Clear();
}

engine::SpriteRenderer* FilledPiece::Renderer() const {
  return gameObject()->GetComponent<engine::SpriteRenderer>();
}

int FilledPiece::SortingOrder() const {
  auto* r = Renderer();
  return r ? r->sortingOrder : 0;
}

void FilledPiece::SetNormalSortingOrder(int order) {
  myNormalSortingOrder = order;
  if (!isBeingDragged && !isPlacedCorrectly) SetSortingOrder(order);
}

Vector3 FilledPiece::RestPosition() const {
  // During a move startPosition still holds an older spot, because Move updates it on arrival; the
  // target is the better answer until then.
  return moveTween_.IsActive() ? moveTarget_ : startPosition;
}

void FilledPiece::SetSortingOrder(int order) {
  // One order places the whole stack: at 200 the shadow draws at 199, the sprite at 200, the badge
  // at 204 and the text at 205.
  if (auto* r = Renderer()) r->sortingOrder = order;
  if (textMesh) textMesh->sortingOrder = order + kTextAboveSprite;
  if (labelBadge) labelBadge->sortingOrder = order + kTextAboveSprite - 1;
  if (shadow) shadow->sortingOrder = order - 1;
}

void FilledPiece::SetRestScale(float scale) {
  // The value is kept even while the piece is in hand, and takes effect when SetLifted next lowers
  // it.
  restScale_ = scale;
  if (!isPlacedCorrectly && !isBeingDragged && !picked_)
    transform().SetLocalScale(Vector3::One() * restScale_);
}

void FilledPiece::SetLifted(bool lifted) {
  PieceFeedback::SetLifted(transform(), shadow, Renderer(), lifted, restScale_);
}

void FilledPiece::LightSlotUnder() {
  EmptyPiece* under = nullptr;
  // Outside a drag the slot stays null, which puts the light out. OnEndDrag relies on this by
  // clearing isBeingDragged before it calls here.
  if (isBeingDragged)
    if (auto* slot = PieceDropRules::SlotUnder(transform().position().xy(), emptyPieceLayer);
        slot && slot->IsAvailable)
      under = slot;
  feedback_.LightSlot(under);
}

float FilledPiece::LocalAngle() const {
  return engine::NormalizeAngle(transform().localRotationZ());
}

Vector2 FilledPiece::FootprintSize() const {
  auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
  if (!box) return {0, 0};
  Vector3 s = transform().lossyScale();
  return {box->size.x * std::abs(s.x), box->size.y * std::abs(s.y)};
}

Vector3 FilledPiece::PointerWorld(Vector2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  // Without a camera the grip offset becomes zero and a drag leaves the piece where it is.
  if (!cam) return transform().position();
  return cam->ScreenToWorldPoint({screen.x, screen.y, zDistanceToCamera});
}

unsigned FilledPiece::PointerHandlerMask() const {
  return engine::kHandlesPointerDown | engine::kHandlesBeginDrag | engine::kHandlesDrag |
         engine::kHandlesEndDrag | engine::kHandlesClick;
}

void FilledPiece::OnPointerDown(const engine::PointerEventData&) {
  if (CanMove && !isPlacedCorrectly) ReadAloud::SayNumber(Result);
}

void FilledPiece::OnBeginDrag(const engine::PointerEventData& e) {
  OnBeginTouch.Invoke();
  if (!CanMove || isPlacedCorrectly) return;
  // Home again after a bounce: the wiggle gives way to the child's hand.
  if (!moveTween_.IsActive()) StopWiggle();
  // A drag that starts while the piece turns takes hold once the turn ends.
  dragWaitsForTurn_ = turnTween_.IsActive();
  // A piece that is still turning is stopped here too, but dragWaitsForTurn_ lets a later drag
  // event start the drag. For a piece in flight no such flag is set, so the whole gesture is
  // ignored.
  if (IgnoresInput()) return;
  StartDrag(e);
}

bool FilledPiece::TakeUpWaitingDrag(const engine::PointerEventData& e) {
  if (!dragWaitsForTurn_ || turnTween_.IsActive()) return false;
  // Cleared before the input check, so the wait gets one chance: if the piece is busy with
  // something else by now, this gesture does not start a drag later.
  dragWaitsForTurn_ = false;
  if (IgnoresInput()) return false;
  StartDrag(e);
  return true;
}

void FilledPiece::StartDrag(const engine::PointerEventData& e) {
  picked_ = false;  // a picked piece may still be dragged: the drag takes over its lift
  isBeingDragged = true;
  pickedUpAt_ = engine::Time::unscaledTime();
  SoundManager::PlayPickUpPieceSound();
  // Must be taken before the piece moves: this is the home it flies back to after a failed drop.
  startPosition = transform().position();
  engine::Camera* cam = engine::Camera::main();
  float camZ = cam ? cam->transform().position().z : -10.0f;
  // PointerWorld uses this depth, so it has to be set before the grip offset is computed. With the
  // piece at x 3.0 and the first touch at 2.6 the offset is 0.4, and a finger at 5.0 then puts the
  // piece at 5.4.
  zDistanceToCamera = std::abs(transform().position().z - camZ);
  // The grip is where the finger first touched, so the piece does not lag by the drag threshold.
  offsetToMouse = transform().position() - PointerWorld(e.pressPosition);
  SetSortingOrder(myDragSortingOrder);
  SetLifted(true);
  LightSlotUnder();
}

void FilledPiece::OnDrag(const engine::PointerEventData& e) {
  // A second finger freezes the piece until it lifts.
  if (engine::Input::touchCount() > 1) return;
  TakeUpWaitingDrag(e);
  if (IgnoresInput() || !isBeingDragged) return;
  transform().SetPosition(PointerWorld(e.position) + offsetToMouse);
  LightSlotUnder();
}

void FilledPiece::OnEndDrag(const engine::PointerEventData& e) {
  // The turn may end between the last drag event and the release. StartDrag does not move the
  // piece, so it is brought under the finger here before the drop is judged.
  if (TakeUpWaitingDrag(e)) transform().SetPosition(PointerWorld(e.position) + offsetToMouse);
  dragWaitsForTurn_ = false;
  if (IgnoresInput() || !isBeingDragged) return;
  isBeingDragged = false;
  offsetToMouse = {};
  SetLifted(false);
  LightSlotUnder();
  DropTest(e.position);
  // CanMove is false once Fix has placed the piece, and its placed order must stay. The normal
  // order is read after the drop, so a change made by the onRested hook counts.
  if (CanMove) SetSortingOrder(myNormalSortingOrder);
}

void FilledPiece::OnPointerClick(const engine::PointerEventData&) {
  OnBeginTouch.Invoke();
  // A piece that has landed home turns even while it still wiggles.
  if (!moveTween_.IsActive()) StopWiggle();
  if (onTapped && onTapped(this)) return;
  Rotate(kNextQuarterTurn, kUsualTurnTime, kUnlessTurning);
}

bool FilledPiece::Pick(bool sayNumber) {
  // A wiggle sets isTweening, so it has to end before IsBusy is asked, or a piece lying at home
  // would be refused.
  if (!moveTween_.IsActive() && !isBeingDragged) StopWiggle();  // home again: it may be taken
  if (IsBusy()) return false;
  // Picking a piece twice succeeds without a second sound, and keeps the first pick-up time and
  // home.
  if (picked_) return true;
  OnBeginTouch.Invoke();
  picked_ = true;
  pickedUpAt_ = engine::Time::unscaledTime();
  SoundManager::PlayPickUpPieceSound();
  if (sayNumber) ReadAloud::SayNumber(Result);
  startPosition = transform().position();
  SetSortingOrder(myDragSortingOrder);
  SetLifted(true);
  return true;
}

void FilledPiece::PutBack() {
  if (!picked_) return;
  picked_ = false;
  SetLifted(false);
  if (CanMove) SetSortingOrder(myNormalSortingOrder);
  SoundManager::PlayReturnPieceSound();
}

void FilledPiece::CarryTo(EmptyPiece* slot) {
  if (!picked_ || !slot || IgnoresInput()) return;
  picked_ = false;
  // Move overwrites startPosition with the slot's position on arrival, so the real home is saved
  // here and restored in the callback. Without that, a wrong answer would fly back to the slot
  // instead of to where it came from.
  Vector3 home = startPosition;
  Vector3 at = slot->transform().position();
  engine::Ref<FilledPiece> self(this);
  Move({at.x, at.y, home.z}, true, kCarrySeconds, [self, home] {
    if (!self) return;
    // The flight ended on the slot: from here it is a drop there, home being where it came from.
    self->startPosition = home;
    self->SetLifted(false);
    engine::Camera* cam = engine::Camera::main();
    Vector3 p = self->transform().position();
    Vector3 screen = cam ? cam->WorldToScreenPoint(p) : Vector3{};
    // DropTest expects a release point on the screen, so the piece's own position stands in for
    // the finger.
    self->DropTest({screen.x, screen.y});
    if (self->CanMove) self->SetSortingOrder(self->myNormalSortingOrder);
  });
}

void FilledPiece::DropTest(Vector2 releaseScreen) {
  EmptyPiece* underPiece = PieceDropRules::SlotUnderPiece(transform().position().xy(),
                                                          FootprintSize(), emptyPieceLayer, Result);
  EmptyPiece* underFinger =
      PieceDropRules::SlotUnder(PointerWorld(releaseScreen).xy(), emptyPieceLayer);
  PieceDropRules::Drop drop = PieceDropRules::Judge(underPiece, underFinger, Result, LocalAngle());
  switch (drop.verdict) {
    case PieceDropRules::Verdict::kPlace:
      // Reported before TryPlace, so the hook still sees the slot as open.
      ReportAnswer(drop.slot, true, false);
      TryPlace(drop.slot);
      return;
    case PieceDropRules::Verdict::kTurned:
      ReportAnswer(drop.slot, true, true);
      ReturnTurned();
      return;
    case PieceDropRules::Verdict::kMissed:
      // A miss with no slot is a drop beside the sums and is not reported as an answer.
      if (drop.slot) ReportAnswer(drop.slot, false, false);
      ResetPiece();
      return;
  }
}

void FilledPiece::ReportAnswer(const EmptyPiece* slot, bool right, bool turned) const {
  if (onAnswered)
    onAnswered(*slot, Result, right, turned, engine::Time::unscaledTime() - pickedUpAt_);
}

void FilledPiece::ReturnTurned() {
  Vector3 pos = transform().position();
  float dx = pos.x - startPosition.x, dy = pos.y - startPosition.y;
  engine::Ref<FilledPiece> self(this);
  // The flight takes a second for every 10 units: 3 across and 4 down make 5 units, or 0.5 s. The
  // wiggle waits for the arrival because it would otherwise run during the flight.
  Move(startPosition, true, std::sqrt(dx * dx + dy * dy) / 10.0f, [self] {
    if (self) self->Wiggle();
  });
  SoundManager::PlayTurnHintSound();
  PieceFeedback::ShowTurnHint(textMesh);
}

void FilledPiece::Wiggle() {
  isTweening = true;
  feedback_.Wiggle(*gameObject(), textMesh,
                   engine::IfAlive(this, &FilledPiece::UpdateTweeningFlag));
}

void FilledPiece::StopWiggle() {
  if (feedback_.StopWiggle(transform(), textMesh)) UpdateTweeningFlag();
}

bool FilledPiece::TryPlace(EmptyPiece* slot) {
  if (!slot->IsAvailable || slot->Result != Result) return false;
  // An exact comparison, which works because a finished turn writes its target angle instead of
  // leaving the last animated value.
  if (LocalAngle() != 0) return false;
  // Closed before Fix, whose callback can then already see the slot as taken.
  slot->IsAvailable = false;
  Fix(slot->filledPiecePos);
  return true;
}

void FilledPiece::Fix(Vector3 target) {
  SoundManager::PlayPlacePieceSound();
  // Set before SetLifted, which lowers the piece to this scale.
  restScale_ = 1;  // it fills its slot
  SetLifted(false);
  feedback_.LightSlot(nullptr);
  // Emptying the member first makes the callback run at most once, even if it leads back here. It
  // runs before the piece is marked as placed and moved to its target.
  if (auto callback = std::exchange(OnPlacedCorrectly, nullptr)) callback(Result);
  if (textMesh) textMesh->visible = false;
  if (labelBadge) labelBadge->SetEnabled(false);
  PieceFeedback::RemoveTurnHint(textMesh);
  SetSortingOrder(fixedPieceSortingOrder);
  // Running tweens must go before the position is set, or they would pull the piece off its slot
  // again.
  engine::DOKill(gameObject());
  if (textMesh) engine::DOKill(textMesh->gameObject());
  transform().SetPosition(target);
  startPosition = target;
  isTweening = false;
  isBeingDragged = false;
  picked_ = false;
  isPlacedCorrectly = true;
  CanMove = false;
  PieceFeedback::Sparkle(transform().position());
}

void FilledPiece::ResetPiece() {
  Vector3 pos = transform().position();
  if (PieceDropRules::MayStayAt(pos, FootprintSize(), emptyPiecesParentLayer,
                                engine::Camera::main())) {
    // It stays beside the board, nudged to the nearest spot where it is wholly on screen and
    // hides no other piece's label; with no such room left it goes back instead.
    std::optional<Vector3> spot = findRestingSpot ? findRestingSpot(this, pos) : pos;
    // Room only far from the drop: it goes home instead (its own spot is always kept free).
    if (spot && Vector3::Distance(*spot, pos) <= kNudgeDistance) {
      SoundManager::PlayPieceSnappingWrongPositionSound();
      // From here the old home is given up. A rejected spot does not reach this line, so
      // ReturnToStart still has the old home to fly to. A spot 1.0 away is accepted, one 3.0 away
      // exceeds the 2.5 limit.
      startPosition = pos;
      if (Vector3::Distance(*spot, pos) > kRestTolerance) {
        Move(*spot, true, kSettleSeconds);
      } else {
        transform().SetPosition(*spot);
        startPosition = *spot;
      }
      // With a slide this runs as the slide starts, not when it ends; RestPosition already gives
      // the target by then.
      if (onRested) onRested(this);
      return;
    }
  }
  ReturnToStart();
}

void FilledPiece::ReturnToStart() {
  Vector3 pos = transform().position();
  float dx = pos.x - startPosition.x, dy = pos.y - startPosition.y;
  float distance = std::sqrt(dx * dx + dy * dy);
  Move(startPosition, true, distance / 10.0f);
  SoundManager::PlayReturnPieceSound();
}

void FilledPiece::UpdateTweeningFlag() {
  // Recomputed rather than cleared, because animations overlap: a turn of 0.15 s may end while a
  // flight of 0.3 s still has to block input.
  isTweening = moveTween_.IsActive() || turnTween_.IsActive() || feedback_.IsWiggling();
}

void FilledPiece::Move(Vector3 targetPos, bool shouldAnimate, float targetSpeed,
                       std::function<void()> callback) {
  // When the move is refused the callback does not run. Despite its name, targetSpeed is a
  // duration in seconds.
  if (!CanMove || isPlacedCorrectly) return;
  moveTween_.Kill();
  if (!shouldAnimate) {
    transform().SetPosition(targetPos);
    startPosition = targetPos;
    UpdateTweeningFlag();
    if (callback) callback();
    return;
  }
  isTweening = true;
  moveTarget_ = targetPos;
  moveTween_ = engine::DOMove(gameObject(), targetPos, targetSpeed);
  moveTween_.SetEase(engine::Ease::Linear).OnComplete([this, callback = std::move(callback)] {
    // The handle is emptied first so that the flag no longer counts this move. It also has to
    // happen before the callback, which may start a new move and store its handle here.
    moveTween_ = engine::TweenHandle();
    UpdateTweeningFlag();
    startPosition = transform().position();
    if (callback) callback();
  });
}

void FilledPiece::Rotate(float targetAngle, float animDuration, bool checkForExistingTweening,
                         float spinVolume) {
  if (!CanMove) return;
  if (checkForExistingTweening && isTweening) return;
  // A piece away from its resting place, in flight or in the hand, does not turn.
  if (Vector3::Distance(transform().position(), startPosition) > kRestTolerance) return;
  float target =
      targetAngle == kNextQuarterTurn ? NextQuarterTurn(transform().localRotationZ()) : targetAngle;
  // Requested times are shortened to 0.3 of their value: 0.5 s becomes 0.15 s, the same as the
  // usual turn.
  float seconds = animDuration == kUsualTurnTime ? kTurnSeconds : animDuration * kTurnScale;
  isTweening = true;
  if (spinVolume > 0) SoundManager::PlaySpinPieceSound(spinVolume);
  // The curved arrow has done its job once the piece turns.
  PieceFeedback::FadeTurnHint(textMesh);
  turnTween_.Kill();
  turnTween_ =
      engine::DOLocalRotate(gameObject(), {0, 0, target}, seconds, engine::RotateMode::Fast);
  turnTween_.SetEase(engine::Ease::Linear).OnComplete([this, target] {
    turnTween_ = engine::TweenHandle();
    UpdateTweeningFlag();
    // Writes the exact angle that TryPlace and NextQuarterTurn depend on.
    transform().SetLocalEulerAngles({0, 0, target});
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, 0});
  });
  if (textMesh) {
    engine::GameObject* label = textMesh->gameObject();
    labelTurnTween_.Kill();
    labelTurnTween_ =
        engine::DOLocalRotate(label, {0, 0, -target}, seconds, engine::RotateMode::Fast);
    labelTurnTween_.SetEase(engine::Ease::Linear).OnComplete([label, target] {
      label->transform().SetLocalEulerAngles({0, 0, -target});
      Vector3 p = label->transform().localPosition();
      label->transform().SetLocalPosition({p.x, p.y, kLabelDepth});
    });
  }
}

void FilledPiece::Highlight(bool highlight, int tutoralLayerMask) {
  NativeExtensions::MoveToHighlightLayer(gameObject(), textMesh ? textMesh->gameObject() : nullptr,
                                         highlight, tutoralLayerMask, defaultLayerValue);
}

void FilledPiece::MoveForTutorial(Vector3 targetPos, float moveDuration, int tutorialLayer) {
  engine::DOKill(gameObject());
  if (textMesh) engine::DOKill(textMesh->gameObject());
  moveTween_ = engine::TweenHandle();
  turnTween_ = engine::TweenHandle();
  isTweening = false;
  emptyPieceLayer = tutorialLayer;
  // Must come before the move, since Rotate refuses a piece that has left startPosition. For a
  // move of 2 s it is asked for 1 s and takes 0.3 s, so the piece is upright well before it lands.
  Rotate(0, moveDuration * 0.5f, false);
  // Set again because Rotate may return early without setting it. When the turn ends first, the
  // active move keeps the flag true.
  isTweening = true;
  moveTarget_ = targetPos;
  moveTween_ = engine::DOMove(gameObject(), targetPos, moveDuration);
  moveTween_.SetEase(engine::Ease::Linear).OnComplete([this, targetPos] {
    moveTween_ = engine::TweenHandle();
    // Lands through Fix directly, without the drop rules, so no answer is reported.
    Fix(targetPos);
  });
}

void FilledPiece::DescribeFields(nlohmann::json& out) const {
  out["Result"] = Result;
  out["CanMove"] = CanMove;
  out["isPlacedCorrectly"] = isPlacedCorrectly;
  out["isTweening"] = isTweening;
  out["isBeingDragged"] = isBeingDragged;
  out["isPicked"] = picked_;
  out["startPosition"] = {startPosition.x, startPosition.y, startPosition.z};
  // The normalized angle, the same value that TryPlace compares with 0.
  out["angle"] = LocalAngle();
  out["sortingOrder"] = SortingOrder();
}
