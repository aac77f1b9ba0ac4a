#pragma once
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;

// Fades alpha through the tweens. A new fade kills earlier tweens of the same target; the tween
// dies quietly with its target. UI fades run on unscaled time by default so pause screens still
// animate while the game is frozen.
TweenHandle FadeTo(Graphic* graphic, float alpha, float duration, bool unscaled = true);
TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration, bool unscaled = true);

}  // namespace engine
