/*
 * Starts alpha tweens on a graphic or a whole CanvasGroup, returning an empty handle for a null
 * target.
 */
#include "engine/ui/UiFade.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenHandle FadeTo(Graphic* graphic, float alpha, float duration, bool unscaled) {
  if (!graphic) return {};
  // Without this, an older tween would keep writing the same alpha and fight the new one.
  Tweens::Kill(graphic);
  // The getter and setter hold a raw pointer, so the tween relies on this reference to notice the
  // target's destruction.
  Ref<Graphic> alive(graphic);
  return Tweens::To([graphic] { return graphic->color.a; },
                    [graphic](float a) { graphic->color.a = a; }, alpha, duration)
      .SetTarget(graphic, [alive] { return static_cast<bool>(alive); })
      .SetUpdate(unscaled);
}

TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration, bool unscaled) {
  if (!group) return {};
  Tweens::Kill(group);
  Ref<CanvasGroup> alive(group);
  return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                    duration)
      .SetTarget(group, [alive] { return static_cast<bool>(alive); })
      .SetUpdate(unscaled);
}

}  // namespace engine
