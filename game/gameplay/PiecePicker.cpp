/*
 * Turns taps and focus selections into the same moves on a piece: pick it, carry it to a slot, or
 * put it back. Taps arrive through the onTapped hooks that Start sets on the slots and HookPieces
 * sets on the pieces, while the focus side gets closures built by FocusTargets. Both routes share
 * picked_, the one piece in hand, and byTap_, which records how it was taken. Update runs each
 * frame to forget a pick that ended elsewhere and to release one that a drag, a setting or a press
 * elsewhere cancels.
 */
#include "game/gameplay/PiecePicker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/state/PlayHelpers.h"

namespace {

// A world box on the screen, through the main camera.
engine::Rect ScreenRectOf(engine::GameObject* o) {
  auto* box = o->GetComponent<engine::BoxCollider2D>();
  engine::Camera* cam = engine::Camera::main();
  if (!box || !cam) return {};
  engine::Rect w = box->WorldBounds();
  engine::Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
  engine::Vector3 b = cam->WorldToScreenPoint({w.x + w.w, w.y + w.h, 0});
  // The two corners may come out swapped on an axis, so the smaller value is the origin and the
  // size is taken without its sign.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Rows from the top, left to right: the order a reader's eye takes.
void ReadingOrder(std::vector<engine::FocusTarget>& targets, size_t from) {
  constexpr float kRow = 30;
  // Entries before `from` stay where they are, which keeps a held piece at the head of its list.
  std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(from), targets.end(),
                   [](const engine::FocusTarget& a, const engine::FocusTarget& b) {
                     engine::Vector2 ca = a.rect.Center(), cb = b.rect.Center();
                     // Centres up to 30 apart in height count as one row: heights 400 and 380 are
                     // ordered by x, while 400 and 360 put 400 first.
                     if (std::abs(ca.y - cb.y) > kRow) return ca.y > cb.y;
                     return ca.x < cb.x;
                   });
}

}  // namespace

GameController* PiecePicker::Controller() const {
  return gameObject()->GetComponent<GameController>();
}

// The piece can leave its picked state by itself while picked_ still refers to it, so callers ask
// here; a destroyed or no longer picked piece reads as none.
FilledPiece* PiecePicker::Picked() const {
  FilledPiece* p = picked_.Get();
  return p && p->IsPicked() ? p : nullptr;
}

void PiecePicker::Start() {
  if (GameController* gc = Controller())
    for (EmptyPiece* slot : engine::Alive(gc->emptyPieces))
      slot->onTapped = [self = engine::Ref<PiecePicker>(this)](EmptyPiece* s) {
        // The hook is stored in the slot and may be called after this picker is gone; the
        // reference then tests false.
        if (self) self->OnSlotTapped(s);
      };
}

void PiecePicker::HookPieces() {
  GameController* gc = Controller();
  // An unchanged count means nothing to do. When it changes, the whole list is hooked again, which
  // just overwrites the hooks already set.
  if (!gc || gc->filledPieces.size() == hooked_) return;
  for (FilledPiece* piece : engine::Alive(gc->filledPieces))
    piece->onTapped = [self = engine::Ref<PiecePicker>(this)](FilledPiece* p) {
      return self && self->OnPieceTapped(p);
    };
  hooked_ = gc->filledPieces.size();
}

void PiecePicker::Update() {
  HookPieces();  // the board makes its pieces a frame after it starts
  engine::Focus::SetScanInterval(QV::PlayHelpers::ScanInterval());
  FilledPiece* picked = picked_.Get();
  if (!picked) return;
  if (!picked->IsPicked()) {  // placed, dragged away or carried
    // Only the reference is cleared. PutBack is for a piece still in hand, and this one has
    // already moved on.
    picked_.Reset();
    return;
  }
  // A drag of another piece, or tap-to-place switched off under a tapped pick: it goes back.
  bool otherDragged = false;
  if (GameController* gc = Controller())
    for (FilledPiece* p : engine::Alive(gc->filledPieces))
      otherDragged |= p != picked && p->isBeingDragged;
  // A pick made through the focus does not depend on the tap setting, so only a tapped one is
  // released when that goes off.
  if (otherDragged || (byTap_ && !QV::PlayHelpers::TapToPlace())) {
    Release();
    return;
  }
  // A tap on anything but a piece or a sum (empty space, beside the board, a button) lets it go.
  if (byTap_ && engine::Input::GetMouseButtonDown(0)) {
    engine::GameObject* target = engine::Input::PressTarget(0, false);
    for (int i = 0; !target && i < engine::Input::touchCount(); ++i)
      target = engine::Input::PressTarget(engine::Input::GetTouch(i).fingerId, true);
    // A press on a piece or slot is left to its own onTapped hook; releasing here first would
    // leave OnSlotTapped with nothing to carry.
    bool onBoard =
        target && (target->GetComponent<FilledPiece>() || target->GetComponent<EmptyPiece>());
    if (!onBoard) Release();
  }
}

// With tap-to-place on, a tap on any piece but the picked one counts as used even when Pick
// refuses it, for instance because it is busy.
bool PiecePicker::OnPieceTapped(FilledPiece* piece) {
  if (!QV::PlayHelpers::TapToPlace() || !piece) return false;
  if (piece == Picked()) return false;  // the picked piece turns as a tap always turns it
  Pick(piece, true);
  return true;
}

void PiecePicker::OnSlotTapped(EmptyPiece* slot) {
  FilledPiece* picked = Picked();
  if (!picked || !QV::PlayHelpers::TapToPlace()) return;
  // Cleared before CarryTo, so the travelling piece is no longer this picker's to put back.
  picked_.Reset();
  picked->CarryTo(slot);
}

void PiecePicker::Pick(FilledPiece* piece, bool byTap) {
  if (!piece || piece == Picked()) return;
  // Tested before Release, so choosing a busy piece leaves the current pick in hand.
  if (piece->IsBusy()) return;
  Release();
  // A finger on the piece has already said its number.
  if (!piece->Pick(!byTap)) return;
  // Reached only when the piece accepted. If it refused, the earlier pick is already back and
  // nothing is held.
  picked_ = piece;
  byTap_ = byTap;
}

void PiecePicker::Release() {
  if (FilledPiece* p = Picked()) p->PutBack();
  picked_.Reset();
}

bool PiecePicker::Holding() const {
  return Picked() != nullptr;
}

bool PiecePicker::OnFocusCancel() {
  if (!Holding()) return false;
  Release();
  return true;
}

// The closures run later than the list is built, so they hold references and test them again
// instead of relying on the state seen here.
std::vector<engine::FocusTarget> PiecePicker::FocusTargets() {
  std::vector<engine::FocusTarget> out;
  GameController* gc = Controller();
  if (!gc) return out;
  engine::Ref<PiecePicker> self(this);
  if (FilledPiece* picked = Picked()) {
    // The held piece first (turning it is one select away), then the open sums.
    engine::Ref<FilledPiece> piece(picked);
    auto turn = [piece] {
      if (piece)
        piece->Rotate(FilledPiece::kNextQuarterTurn, FilledPiece::kUsualTurnTime,
                      FilledPiece::kUnlessTurning);
    };
    out.push_back(
        {picked->gameObject(), ScreenRectOf(picked->gameObject()), turn, turn, nullptr, true});
    for (EmptyPiece* slot : engine::Alive(gc->emptyPieces)) {
      if (!slot->IsAvailable || !slot->gameObject()->activeInHierarchy()) continue;
      engine::Ref<EmptyPiece> target(slot);
      out.push_back({slot->gameObject(), ScreenRectOf(slot->gameObject()),
                     [self, piece, target] {
                       // The list may be out of date by now: if the piece was put back or another
                       // was picked meanwhile, nothing is carried.
                       if (!self || !piece || !target || piece.Get() != self->Picked()) return;
                       self->picked_.Reset();
                       piece->CarryTo(target.Get());
                     },
                     nullptr, nullptr, false});
    }
    ReadingOrder(out, 1);
    return out;
  }
  for (FilledPiece* p : engine::Alive(gc->filledPieces)) {
    if (!p->CanMove || p->isPlacedCorrectly || !p->gameObject()->activeInHierarchy()) continue;
    engine::Ref<FilledPiece> piece(p);
    out.push_back({p->gameObject(), ScreenRectOf(p->gameObject()),
                   [self, piece] {
                     if (self && piece) self->Pick(piece.Get(), false);
                   },
                   [piece] {
                     if (piece)
                       piece->Rotate(FilledPiece::kNextQuarterTurn, FilledPiece::kUsualTurnTime,
                                     FilledPiece::kUnlessTurning);
                   },
                   nullptr, false});
  }
  ReadingOrder(out, 0);
  return out;
}

void PiecePicker::DescribeFields(nlohmann::json& out) const {
  FilledPiece* p = Picked();
  out["picked"] = p ? p->gameObject()->name() : "";
  // byTap_ keeps its last value after a release, so it counts only together with a held piece.
  out["pickedByTap"] = p && byTap_;
}
