#include "game/gameplay/BoardScreenFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/BoardSpace.h"
#include "game/gameplay/GameController.h"
#include "game/ui/ScaleableCamera.h"

namespace {

constexpr size_t kLoosePieces = 16;
constexpr float kTargetWidth = 960, kTargetHeight = 540;
constexpr int kPixelsToUnits = 30;

}  // namespace

BoardScreenFit::Fit BoardScreenFit::ForScreen(float w, float h, float topBarPixels,
                                              engine::Rect picture) {
  Fit fit;
  if (w <= 0 || h <= 0) return fit;
  fit.orthographicSize =
      ScaleableCamera::OrthographicSize(w, h, kTargetWidth, kTargetHeight, kPixelsToUnits);
  if (w >= h) return fit;
  // Upright: the board as wide as it may be, widened only until the loose pieces find room above
  // and below it.
  float across = picture.w / kUprightBoardShare;
  const float widest = 2 * fit.orthographicSize * w / h;
  for (; across < widest; across *= 1.04f) {
    float perUnit = w / across, high = h / perUnit, bar = topBarPixels / perUnit;
    // What is left above and below the board is shared evenly between the two.
    float spare = high - bar - picture.h;
    float top = picture.y + picture.h + spare / 2 + bar;
    boardspace::Area area;
    area.screen = {-across / 2, top - high, across, high};
    area.board = picture;
    area.keepOut = {{area.screen.x, top - bar, across, bar}};
    area.pieceScale = kUprightPieceScale;
    if (spare > 0 && boardspace::ScatterSpots(area).size() >= kLoosePieces) {
      fit.orthographicSize = high / 2;
      fit.cameraY = top - high / 2;
      fit.pieceScale = kUprightPieceScale;
      return fit;
    }
  }
  return fit;  // no room that way: the whole stage, as a wide screen shows it
}

void BoardScreenFit::Awake() {
  Apply();
}

void BoardScreenFit::LateUpdate() {
  if (engine::Camera::screenWidth == fittedWidth_ && engine::Camera::screenHeight == fittedHeight_)
    return;
  Apply();
  if (controller) controller->OnScreenRefitted();
}

void BoardScreenFit::Apply() {
  fittedWidth_ = engine::Camera::screenWidth;
  fittedHeight_ = engine::Camera::screenHeight;
  float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
  // The back, coin and palette buttons along the top, in screen pixels at this size.
  float topBar =
      92 * engine::CanvasScaler::ComputeScaleFactor({w, h}, {kTargetWidth, kTargetHeight}, 0.5f);
  fit_ = ForScreen(w, h, topBar, boardPicture);
  for (engine::Camera* cam : {mainCamera, overlayCamera}) {
    if (!cam) continue;
    cam->orthographicSize = fit_.orthographicSize;
    engine::Vector3 p = cam->transform().localPosition();
    cam->transform().SetLocalPosition({p.x, fit_.cameraY, p.z});
  }
  float viewH = 2 * fit_.orthographicSize, viewW = h > 0 ? viewH * w / h : viewH;
  // A little over the edges, so no seam shows where the view ends.
  engine::Vector2 view{viewW + 0.2f, viewH + 0.2f};
  for (engine::SpriteRenderer* r : {background, veil}) {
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
    // Low on the right beside the picture on a wide screen; under it on an upright one.
    engine::Vector3 p = w >= h ? wideNextArrowPosition
                               : engine::Vector3{viewW / 2 - 1.3f, boardPicture.y - 1.3f, 0};
    nextArrow->transform().SetLocalPosition(p);
  }
}
