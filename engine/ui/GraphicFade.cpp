/*
 * Starts a linear alpha tween that reaches its graphic through a Ref, since the graphic may die
 * mid-fade.
 */
#include "engine/ui/GraphicFade.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenHandle FadeTo(Graphic* graphic, float alpha, float duration) {
  if (!graphic) return {};
  // Finds the earlier fade by the target that SetTarget sets below.
  Tweens::Kill(graphic);
  Ref<Graphic> ref(graphic);
  TweenHandle h = Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                             [ref](float a) {
                               if (ref) ref->color.a = a;
                             },
                             alpha, duration);
  h.SetTarget(graphic, [ref] { return static_cast<bool>(ref); }).SetEase(Ease::Linear);
  return h;
}

}  // namespace engine
