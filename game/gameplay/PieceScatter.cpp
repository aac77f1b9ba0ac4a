/*
 * Works out where loose pieces lie and which one is drawn on top. PlayArea turns the camera's
 * view, the board's collider and the interface rects into one world-space area; LayOutSpots fills
 * such an area with spot objects, and RestingSpot searches it for a dropped piece. ChooseSpots
 * draws positions at random, loosening its spacing round by round. Nothing is remembered between
 * calls: the caller owns the lists of spots and pieces.
 */
#include "game/gameplay/PieceScatter.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/FilledPiece.h"

using engine::Vector3;

std::vector<Vector3> PieceScatter::ChooseSpots(std::vector<Vector3> free, size_t count,
                                               float frameSeconds) {
  std::vector<Vector3> chosen;
  float minDistance = kMinDistance;
  // Sets how many tries one spacing gets: a frame of 0.05 s allows about 4, one of 0.1 s only 2,
  // and one longer than the budget still gets 1.
  float attemptCost = std::max(frameSeconds, kMinAttemptCost);
  while (chosen.size() < count && !free.empty()) {
    for (float budget = 0; budget < kShuffleBudget && chosen.size() < count && !free.empty();
         budget += attemptCost) {
      int index = engine::Random::Range(0, static_cast<int>(free.size()));
      // True for an empty `chosen`, so the first spot drawn is taken at any distance.
      bool farEnough = std::all_of(chosen.begin(), chosen.end(), [&](const Vector3& c) {
        return Vector3::Distance(c, free[index]) >= minDistance;
      });
      if (farEnough) {
        chosen.push_back(free[index]);
        // A taken spot cannot be drawn twice; a refused one stays in `free` for a later try at a
        // smaller spacing.
        free.erase(free.begin() + index);
      }
    }
    minDistance *= 0.5f;
    // Twenty halvings bring 1 below 1e-6. At 0 every draw succeeds, so the outer loop is sure to
    // end.
    if (minDistance < 1e-6f) minDistance = 0;  // spots on top of each other still get used
  }
  return chosen;
}

boardspace::Area PieceScatter::PlayArea(
    const engine::Camera* cam, const engine::GameObject* board,
    const std::vector<engine::Ref<engine::RectTransform>>& keepClearOf, float pieceScale) {
  boardspace::Area area;
  if (!cam) return area;
  Vector3 c = cam->transform().position();
  // orthographicSize is half the view's height: size 5 at aspect 1.6 gives a view 16 wide and 10
  // high.
  float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
  area.screen = {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
  area.pieceScale = pieceScale;
  if (board)
    if (auto* box = board->GetComponent<engine::BoxCollider2D>()) area.board = box->WorldBounds();
  for (engine::RectTransform* rt : engine::Alive(keepClearOf)) {
    // Hidden interface takes no room. The area is a snapshot, so it must be built again when an
    // element appears or goes.
    if (!rt->gameObject()->activeInHierarchy()) continue;
    engine::Rect r = rt->ScreenRect();
    Vector3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
    Vector3 b = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
    area.keepOut.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  return area;
}

void PieceScatter::LayOutSpots(engine::GameObject& parent,
                               std::vector<engine::Ref<engine::GameObject>>& spots,
                               const boardspace::Area& area) {
  std::vector<engine::Vector2> places = boardspace::ScatterSpots(area);
  // A spot someone else destroyed is made again.
  std::erase_if(spots, [](const engine::Ref<engine::GameObject>& s) { return !s; });
  // Spots already there are kept and only moved: 20 places over 16 spots create 4 objects,
  // numbered 17 to 20.
  for (size_t i = spots.size(); i < places.size(); ++i)
    spots.push_back(parent.CreateChild("RandomPosition " + std::to_string(i + 1)));
  if (places.size() < spots.size()) spots.resize(places.size());
  for (size_t i = 0; i < places.size(); ++i)
    spots[i]->transform().SetPosition({places[i].x, places[i].y, 0});
}

std::optional<Vector3> PieceScatter::RestingSpot(const boardspace::Area& area,
                                                 const FilledPiece& piece, Vector3 dropped,
                                                 const std::vector<FilledPiece*>& others,
                                                 const std::vector<Vector3>& spots) {
  std::vector<engine::Vector2> taken;
  for (const FilledPiece* p : others)
    if (p != &piece && p->CanMove) taken.push_back(p->RestPosition().xy());
  // The start position goes in first, ahead of the scatter spots.
  std::vector<engine::Vector2> known = {piece.startPosition.xy()};
  for (const Vector3& s : spots) known.push_back(s.xy());
  auto spot = boardspace::NearestFreeSpot(area, dropped.xy(), taken, known);
  if (!spot) return std::nullopt;
  // The search is flat, so the depth comes from the drop.
  return Vector3{spot->x, spot->y, dropped.z};
}

void PieceScatter::BringToFront(std::vector<FilledPiece*> loose, const FilledPiece* piece) {
  std::erase_if(loose, [](const FilledPiece* p) { return !p->CanMove; });
  // The existing orders are handed out again: with orders 3, 5 and 9 and `piece` at 3, the others
  // go from 5 and 9 to 3 and 5, and `piece` gets 9.
  std::vector<int> orders;
  for (const FilledPiece* p : loose) orders.push_back(p->myNormalSortingOrder);
  std::sort(orders.begin(), orders.end());
  std::stable_sort(loose.begin(), loose.end(), [piece](const FilledPiece* a, const FilledPiece* b) {
    // When exactly one of the two is `piece`, it sorts last and so receives the highest order.
    if ((a == piece) != (b == piece)) return b == piece;
    return a->myNormalSortingOrder < b->myNormalSortingOrder;
  });
  for (size_t i = 0; i < loose.size(); ++i) loose[i]->SetNormalSortingOrder(orders[i]);
}
