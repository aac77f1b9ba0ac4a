#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// Tweens of a scene object's transform. The object is the tween's target: the tween stops when the
// object dies, and DOKill(object) stops every tween of it.
TweenHandle DOMove(GameObject* object, Vector3 to, float duration);
TweenHandle DOLocalMove(GameObject* object, Vector3 to, float duration);
TweenHandle DOLocalMoveX(GameObject* object, float x, float duration);
TweenHandle DOLocalMoveY(GameObject* object, float y, float duration);
TweenHandle DOMoveY(GameObject* object, float y, float duration);
TweenHandle DOScale(GameObject* object, Vector3 to, float duration);
TweenHandle DOScaleY(GameObject* object, float y, float duration);
TweenHandle DOLocalRotate(GameObject* object, Vector3 euler, float duration,
                          RotateMode mode = RotateMode::Fast);
// Jitters the local scale around its current value, fading out, and ends on it.
TweenHandle DOShakeScale(GameObject* object, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90);
void DOKill(GameObject* object, bool complete = false);
bool IsTweening(GameObject* object);

}  // namespace engine
