#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Scene;
class GameObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;

// Small hands press imprecisely: nothing pressable is built smaller than this (canvas pixels).
constexpr float kMinTouchTarget = 48;

// Shortcuts for screens built in code.
// A root canvas with a scaler at the reference resolution.
Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// A child object with a RectTransform (centred, 100x100 until placed).
RectTransform* CreateUiObject(GameObject* parent, std::string name);
Image* CreateImage(GameObject* parent, std::string name, Color color, SpritePtr sprite = nullptr);
// A label filling its object's rect; shrinks to fit.
Text* CreateText(GameObject* parent, std::string name, std::string text, float fontSize);
// A button with a background image and, when `label` is not empty, a label child filling it. The
// size is raised to kMinTouchTarget on each axis.
Button* CreateButton(GameObject* parent, std::string name, std::string action, Vector2 size,
                     std::string label = "");

}  // namespace engine
