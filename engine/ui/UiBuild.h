#pragma once
#include <functional>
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
// Where a button goes and how it looks: anchor and pivot (0..1 of the parent), position from that
// anchor and size, in canvas pixels; the background sprite (none: a plain rect).
struct ButtonLook {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
  SpritePtr sprite;
};

// The one way to build a button: a background image reporting `action` to the driver, calling
// onClick (when given) while the button lives. The size is raised to kMinTouchTarget on each axis.
Button* CreateButton(GameObject* parent, std::string name, std::string action, ButtonLook look,
                     std::function<void()> onClick = nullptr);
// A centred button with, when `label` is not empty, a label child filling it.
Button* CreateButton(GameObject* parent, std::string name, std::string action, Vector2 size,
                     std::string label = "");
// Keeps onClick subscribed for as long as the button lives.
void BindClick(Button* button, std::function<void()> onClick);

}  // namespace engine
