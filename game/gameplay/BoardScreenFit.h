#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

// Fits the board screen to the window's shape, and again whenever the shape changes: the cameras
// (a wide screen shows the whole stage; an upright one shows the board across most of its width
// with room above and below for the loose pieces, drawn smaller there), the backdrop and the
// tutorial's dimming over all of the view, and the finished picture's next arrow on screen.
class BoardScreenFit : public engine::Component {
  // A rectangle's place, to lay it out again when the shape changes back.
  struct Placement {
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 anchor, position, size;
  };

  ENGINE_COMPONENT(BoardScreenFit)
 public:
  struct Fit {
    float orthographicSize = 4.5f;
    float cameraY = 0;
    float pieceScale = 1;  // loose pieces against a slot
  };
  // Share of an upright screen's width the board's slots span, and loose pieces' size there.
  static constexpr float kUprightBoardShare = 0.82f;
  static constexpr float kUprightPieceScale = 0.72f;
  static constexpr float kSmallestUprightPieceScale = 0.6f;
  // The fit for a screen of w x h logical pixels; `topBarPixels` is what the buttons take along
  // the top edge, `picture` the board's slots in world units.
  static Fit ForScreen(float w, float h, float topBarPixels, engine::Rect picture);

  engine::Rect boardPicture{-3.5f, -3.5f, 7, 7};
  engine::Vector3 wideNextArrowPosition;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> overlayCamera;
  engine::Ref<engine::SpriteRenderer> background;  // covers the view, its picture unstretched
  engine::Ref<engine::SpriteRenderer> veil;        // covers the view exactly
  engine::Ref<engine::GameObject> nextArrow;
  // After a fit for a changed shape: the board lays its pieces out again.
  std::function<void()> onRefitted;
  // The talking tutorial's flower, bubble (with its text) and next button: on an upright screen
  // they sit in a row of their own under the top buttons, which the fit leaves room for.
  void SetTutorialRow(engine::GameObject* panel, engine::RectTransform* character,
                      engine::RectTransform* bubble, engine::RectTransform* text,
                      engine::RectTransform* next);

  const Fit& Current() const { return fit_; }
  void Apply();

 protected:
  // Fits at once, so the board is dealt for the right shape.
  void Awake() override;
  // Fits again after the window changed shape.
  void LateUpdate() override;

 private:
  void LayOutTutorial(bool upright, float canvasWidth);
  Fit fit_;
  engine::Ref<engine::GameObject> tutorialPanel_;
  std::vector<Placement> tutorialWide_;
  int fittedWidth_ = 0, fittedHeight_ = 0;
};
