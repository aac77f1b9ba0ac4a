/*
 * Decides what a released piece's position and turn amount to, without changing the piece or the
 * slots. SlotUnderPiece and SlotUnder find candidates through physics queries, Judge turns them
 * into a verdict, and MayStayAt tests whether a piece can remain where it was dropped.
 */
#include "game/gameplay/PieceDropRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/gameplay/EmptyPiece.h"

// An upright piece tries the slot under its footprint before the one under the finger. The turned
// case has no early exit, so the finger's slot wins if both answer. Result 12 over an open slot of
// 12 gives kPlace at angle 0 and kTurned at 90.
PieceDropRules::Drop PieceDropRules::Judge(EmptyPiece* underPiece, EmptyPiece* underFinger,
                                           int result, float angle) {
  auto answers = [result](const EmptyPiece* slot) {
    return slot && slot->IsAvailable && slot->Result == result;
  };
  if (angle == 0)
    for (EmptyPiece* slot : {underPiece, underFinger})
      if (answers(slot)) return {Verdict::kPlace, slot};
  EmptyPiece* turnedOnItsSlot = nullptr;
  if (angle != 0)
    for (EmptyPiece* slot : {underPiece, underFinger})
      if (answers(slot)) turnedOnItsSlot = slot;
  if (turnedOnItsSlot) return {Verdict::kTurned, turnedOnItsSlot};
  return {Verdict::kMissed, underFinger && underFinger->IsAvailable ? underFinger : nullptr};
}

EmptyPiece* PieceDropRules::SlotUnderPiece(engine::Vector2 centre, engine::Vector2 size,
                                           int slotLayer, int result) {
  for (auto* box : engine::Physics2D::OverlapBoxAll(centre, size, 0, slotLayer)) {
    auto* slot = box->gameObject()->GetComponent<EmptyPiece>();
    // A piece can overlap several slots; those with another answer are passed over so that they
    // cannot block the right one.
    if (!slot || slot->Result != result) continue;
    engine::Vector3 at = slot->transform().position();
    return engine::Vector2(at.x - centre.x, at.y - centre.y).Length() <= kMaxSnapDistance ? slot
                                                                                          : nullptr;
  }
  return nullptr;
}

EmptyPiece* PieceDropRules::SlotUnder(engine::Vector2 point, int slotLayer) {
  auto* hit = engine::Physics2D::OverlapPoint(point, slotLayer);
  return hit ? hit->gameObject()->GetComponent<EmptyPiece>() : nullptr;
}

bool PieceDropRules::MayStayAt(engine::Vector3 pos, engine::Vector2 size, int boardLayer,
                               const engine::Camera* cam) {
  bool overBoard = engine::Physics2D::OverlapBox(pos.xy(), size, 0, boardLayer) != nullptr;
  // Without a camera the middle of the view is assumed, so only the board overlap can refuse the
  // spot.
  engine::Vector3 vp = cam ? cam->WorldToViewportPoint(pos) : engine::Vector3{0.5f, 0.5f, 0};
  bool onScreen = vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1;
  bool inTopLeftCorner = vp.x <= 0.1f && vp.y >= 0.85f;
  return onScreen && !overBoard && !inTopLeftCorner;
}
