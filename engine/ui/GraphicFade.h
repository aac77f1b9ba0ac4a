#pragma once
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;

// Fades a graphic's alpha through the tweens; an earlier fade of the same graphic stops. The tween
// dies with the graphic.
TweenHandle FadeTo(Graphic* graphic, float alpha, float duration);

}  // namespace engine
