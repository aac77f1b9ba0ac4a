#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/BoardSpace.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine
class FilledPiece;

// Where loose pieces lie: the scatter spots beside the board, a shuffle over them, the spot a
// dropped piece comes to rest on and the drawing order among loose pieces.
class PieceScatter {
 public:
  static constexpr float kMinDistance = 1.0f;
  static constexpr float kShuffleBudget = 0.2f;
  // A shuffle attempt costs at least this much of the budget, so a zero-length frame still ends.
  static constexpr float kMinAttemptCost = 1.0f / 60.0f;

  // Up to `count` of `free`, drawn at random and kept `kMinDistance` apart while the budget lasts,
  // then half as far apart, and so on until every piece has a spot or the spots run out.
  static std::vector<engine::Vector3> ChooseSpots(std::vector<engine::Vector3> free, size_t count,
                                                  float frameSeconds);

  // The room beside the board for loose pieces, seen by `camera`: off the board's collider and
  // clear of the interface drawn over the world.
  static boardspace::Area PlayArea(
      const engine::Camera* camera, const engine::GameObject* board,
      const std::vector<engine::Ref<engine::RectTransform>>& keepClearOf, float pieceScale);

  // One child of `parent` per spot that fits `area`, placed there; `spots` grows or shrinks to fit.
  static void LayOutSpots(engine::GameObject& parent,
                          std::vector<engine::Ref<engine::GameObject>>& spots,
                          const boardspace::Area& area);

  // Where `piece` dropped at `dropped` comes to rest beside `others`; where it came from and the
  // scatter spots always fit, so they are tried even when the search grid misses them.
  static std::optional<engine::Vector3> RestingSpot(const boardspace::Area& area,
                                                    const FilledPiece& piece,
                                                    engine::Vector3 dropped,
                                                    const std::vector<FilledPiece*>& others,
                                                    const std::vector<engine::Vector3>& spots);

  // Draws `piece` above every other loose piece; the others keep their order below it, and the
  // set of drawing orders stays the same.
  static void BringToFront(std::vector<FilledPiece*> loose, const FilledPiece* piece);
};
