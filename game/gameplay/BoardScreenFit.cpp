#include "game/gameplay/BoardScreenFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/BoardSpace.h"
#include "game/ui/ScaleableCamera.h"

namespace {

constexpr size_t kLoosePieces = 16;
constexpr float kTargetWidth = 960, kTargetHeight = 540;
constexpr int kPixelsToUnits = 30;
constexpr float kTopBar = 92, kTutorialRow = 96;  // canvas units

}  // namespace

BoardScreenFit::Fit BoardScreenFit::ForScreen(float w, float h, float topBarPixels,
                                              engine::Rect picture) {
  Fit fit;
  if (w <= 0 || h <= 0) return fit;
  fit.orthographicSize =
      ScaleableCamera::OrthographicSize(w, h, kTargetWidth, kTargetHeight, kPixelsToUnits);
  if (w >= h) return fit;
  // Upright: the board as wide as it may be, widened only until the loose pieces find room above
  // and below it. Before giving up width the pieces get a little smaller (they still stay well
  // over a finger's size), so a row under the top buttons (the talking tutorial) costs no width.
  float across = picture.w / kUprightBoardShare;
  const float widest = 2 * fit.orthographicSize * w / h;
  for (; across < widest; across *= 1.04f) {
    float perUnit = w / across, high = h / perUnit, bar = topBarPixels / perUnit;
    // What is left above and below the board is shared evenly between the two.
    float spare = high - bar - picture.h;
    if (spare <= 0) continue;
    float top = picture.y + picture.h + spare / 2 + bar;
    boardspace::Area area;
    area.screen = {-across / 2, top - high, across, high};
    area.board = picture;
    area.keepOut = {{area.screen.x, top - bar, across, bar}};
    for (float scale = kUprightPieceScale; scale >= kSmallestUprightPieceScale - 0.001f;
         scale -= 0.04f) {
      area.pieceScale = scale;
      if (boardspace::ScatterSpots(area).size() >= kLoosePieces) {
        fit.orthographicSize = high / 2;
        fit.cameraY = top - high / 2;
        fit.pieceScale = scale;
        return fit;
      }
    }
  }
  return fit;  // no room that way: the whole stage, as a wide screen shows it
}

void BoardScreenFit::Awake() {
  Apply();
}

void BoardScreenFit::LateUpdate() {
  if (engine::Camera::screenWidth() == fittedWidth_ &&
      engine::Camera::screenHeight() == fittedHeight_)
    return;
  Apply();
  if (onRefitted) onRefitted();
}

void BoardScreenFit::Apply() {
  fittedWidth_ = engine::Camera::screenWidth();
  fittedHeight_ = engine::Camera::screenHeight();
  float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
  // The back, coin and palette buttons along the top (and the tutorial's row under them while
  // it talks on an upright screen), in screen pixels at this size.
  float canvasScale =
      engine::CanvasScaler::ComputeScaleFactor({w, h}, {kTargetWidth, kTargetHeight}, 0.5f);
  bool upright = h > w;
  bool talking = tutorialPanel_ && tutorialPanel_->activeInHierarchy();
  float topBar = (upright && talking ? kTopBar + kTutorialRow : kTopBar) * canvasScale;
  LayOutTutorial(upright, canvasScale > 0 ? w / canvasScale : w);
  fit_ = ForScreen(w, h, topBar, boardPicture);
  for (engine::Camera* cam : {mainCamera.Get(), overlayCamera.Get()}) {
    if (!cam) continue;
    cam->orthographicSize = fit_.orthographicSize;
    engine::Vector3 p = cam->transform().localPosition();
    cam->transform().SetLocalPosition({p.x, fit_.cameraY, p.z});
  }
  float viewH = 2 * fit_.orthographicSize, viewW = h > 0 ? viewH * w / h : viewH;
  // A little over the edges, so no seam shows where the view ends.
  engine::Vector2 view{viewW + 0.2f, viewH + 0.2f};
  for (engine::SpriteRenderer* r : {background.Get(), veil.Get()}) {
    if (!r) continue;
    r->transform().SetPosition({0, fit_.cameraY, r->transform().position().z});
  }
  if (background) {
    engine::Vector2 art = background->sprite ? background->sprite->WorldSize() : view;
    float k = art.x > 0 && art.y > 0 ? std::max(view.x / art.x, view.y / art.y) : 1;
    background->drawSize = art.x > 0 && art.y > 0 ? engine::Vector2{art.x * k, art.y * k} : view;
  }
  if (veil) veil->drawSize = view;
  if (nextArrow) {
    // Low on the right beside the picture on a wide screen; under it (clear of the grown
    // picture) on an upright one.
    engine::Vector3 p = w >= h ? wideNextArrowPosition
                               : engine::Vector3{viewW / 2 - 1.3f, boardPicture.y - 1.9f, 0};
    nextArrow->transform().SetLocalPosition(p);
  }
}

void BoardScreenFit::SetTutorialRow(engine::GameObject* panel, engine::RectTransform* character,
                                    engine::RectTransform* bubble, engine::RectTransform* text,
                                    engine::RectTransform* next) {
  tutorialPanel_ = panel;
  tutorialWide_.clear();
  for (engine::RectTransform* r : {character, bubble, text, next})
    if (r) tutorialWide_.push_back({r, r->anchorMin, r->anchoredPosition(), r->sizeDelta});
}

void BoardScreenFit::LayOutTutorial(bool upright, float canvasWidth) {
  if (tutorialWide_.size() != 4) return;
  for (const Placement& p : tutorialWide_) {
    p.rect->anchorMin = p.rect->anchorMax = p.anchor;
    p.rect->SetAnchoredPosition(p.position);
    p.rect->sizeDelta = p.size;
  }
  if (!upright) {
    // Narrower than designed (a 4:3 window): the bubble gives up the difference, so the next
    // button and the palette at the right keep their places beside it.
    float shrink = std::max(0.0f, kTargetWidth - canvasWidth);
    const Placement &bubble = tutorialWide_[1], &text = tutorialWide_[2];
    bubble.rect->sizeDelta.x = bubble.size.x - shrink;
    bubble.rect->SetAnchoredPosition(
        {bubble.position.x - shrink * bubble.rect->pivot.x, bubble.position.y});
    text.rect->sizeDelta.x = text.size.x - shrink;
    return;
  }
  // Under the top buttons: the flower at the left, the bubble, the next button at the right.
  const float rowY = -(kTopBar + kTutorialRow / 2) + 4;
  engine::RectTransform *character = tutorialWide_[0].rect.Get(),
                        *bubble = tutorialWide_[1].rect.Get(), *text = tutorialWide_[2].rect.Get(),
                        *next = tutorialWide_[3].rect.Get();
  character->SetAnchoredPosition({44, rowY});
  float bubbleLeft = 84, bubbleRight = canvasWidth - 100;
  bubble->anchorMin = bubble->anchorMax = {0, 1};
  bubble->sizeDelta = {bubbleRight - bubbleLeft, 84};
  bubble->SetAnchoredPosition({bubbleLeft + bubble->sizeDelta.x * bubble->pivot.x,
                               rowY + bubble->sizeDelta.y * (bubble->pivot.y - 0.5f)});
  text->sizeDelta = {bubble->sizeDelta.x - 40, 76};
  next->anchorMin = next->anchorMax = {1, 1};
  next->SetAnchoredPosition({-10 - next->sizeDelta.x * (1 - next->pivot.x),
                             rowY + next->sizeDelta.y * (next->pivot.y - 0.5f)});
}
