/*
 * Plays the gift's opening on enable and stops its tweens on disable. With calm motion the objects
 * are put straight into the sizes and places that the tweens would otherwise lead them to.
 */
#include "game/menus/GiftOpeningAnim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/ObjectTweens.h"
#include "game/state/PlayHelpers.h"

void GiftOpeningAnim::OnEnable() {
  if (QV::PlayHelpers::CalmMotion()) {
    // Calm: the rays and sparkles simply stand there; nothing spins, squashes or flies.
    if (rays) rays->transform().SetLocalScale({1.6f, 1.6f, 1});
    for (size_t i = 0; i < sparkles.size(); ++i) {
      // Spreads the sparkles evenly round an ellipse: four of them stand at (230, 0), (0, 170),
      // (-230, 0) and (0, -170).
      float a = static_cast<float>(i) / static_cast<float>(sparkles.size()) * 6.2831853f;
      sparkles[i]->transform().SetLocalPosition({std::cos(a) * 230, std::sin(a) * 170, 0});
      sparkles[i]->transform().SetLocalScale({1.2f, 1.2f, 1});
    }
    return;
  }
  if (rays) {
    rays->transform().SetLocalScale({0, 0, 1});
    engine::DOScale(rays.Get(), {1.6f, 1.6f, 1}, 0.5f).SetEase(engine::Ease::OutBack);
    // Linear easing keeps the speed even where one turn joins the next.
    engine::DOLocalRotate(rays.Get(), {0, 0, -360}, 3.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
  }
  if (box) {
    engine::Vector3 s = box->transform().localScale();
    // Four yoyo passes of 0.2 s are two squashes and two returns, so the box ends on the scale it
    // began with.
    engine::DOScale(box.Get(), {s.x * 1.15f, s.y * 0.9f, s.z}, 0.2f)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
  for (size_t i = 0; i < sparkles.size(); ++i) {
    engine::GameObject* s = sparkles[i].Get();
    float a = static_cast<float>(i) / static_cast<float>(sparkles.size()) * 6.2831853f;
    s->transform().SetLocalPosition({0, 0, 0});
    s->transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::DOLocalMove(s, {std::cos(a) * 230, std::sin(a) * 170, 0}, 0.8f)
        .SetDelay(0.3f)
        .SetEase(engine::Ease::OutQuad);
    engine::DOScale(s, {1.2f, 1.2f, 1}, 0.8f).SetDelay(0.3f).SetEase(engine::Ease::OutQuad);
  }
}

void GiftOpeningAnim::OnDisable() {
  if (rays) engine::DOKill(rays.Get());
  // The box is completed, not just stopped: OnEnable reads its current scale as the resting one,
  // and a half-done squash would be kept. Rays and sparkles get their starting scale set anew.
  if (box) engine::DOKill(box.Get(), true);
  for (auto* s : engine::Alive(sparkles)) engine::DOKill(s);
}
