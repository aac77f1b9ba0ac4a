#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// The UI's world space is the logical screen in pixels (origin bottom-left): a flying coin can
// start on one canvas object and land on another, whatever their parents.
// The screen point of the object's pivot.
Vector3 UiWorldPosition(const GameObject* object);
// Moves the object so its pivot lands on that screen point.
void SetUiWorldPosition(GameObject* object, Vector3 screen);
// A screen point in the local space of an object (its children's localPosition space).
Vector2 ScreenToUiLocal(const GameObject* object, Vector2 screen);
// Screen pixels per local unit of the object, along x.
float UiWorldScale(const GameObject* object);
// Moves the object under another parent keeping where and how large it shows on screen.
void SetParentKeepingScreen(GameObject* object, GameObject* newParent);
// Tweens the object's UI world position; the object is the tween's target.
TweenHandle DOUiMove(GameObject* object, Vector3 screen, float duration);

}  // namespace engine
