/*
 * Assembles canvases, images, labels and buttons from objects and components, so screens can be
 * built in code. Everything below a canvas starts in CreateUiObject, which gives the object its
 * RectTransform before other components are added. Both CreateButton forms share one path, which
 * sets the minimum size and binds the click.
 */
#include "engine/ui/UiBuild.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Holds a button's click handler subscription; dies with the button.
class ClickBinding : public Component {
  ENGINE_COMPONENT(ClickBinding)
 public:
  Subscription subscription;
};

}  // namespace

Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject* o = scene.CreateObject(std::move(name));
  // Gives the root its RectTransform before the canvas and scaler join it.
  RectTransform::Of(o);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  o->AddComponent<CanvasScaler>();
  return canvas;
}

RectTransform* CreateUiObject(GameObject* parent, std::string name) {
  GameObject* o = parent->CreateChild(std::move(name));
  return RectTransform::Of(o);
}

Image* CreateImage(GameObject* parent, std::string name, Color color, SpritePtr sprite) {
  GameObject* o = CreateUiObject(parent, std::move(name))->gameObject();
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

// The label stretches over its parent, so fontSize is a wish that bestFit may reduce to fit that
// rect.
Text* CreateText(GameObject* parent, std::string name, std::string text, float fontSize) {
  RectTransform* rt = CreateUiObject(parent, std::move(name));
  rt->Stretch();
  auto* label = rt->gameObject()->AddComponent<Text>(std::move(text));
  label->fontSize = fontSize;
  label->bestFit = true;
  return label;
}

Button* CreateButton(GameObject* parent, std::string name, std::string action, ButtonLook look,
                     std::function<void()> onClick) {
  RectTransform* rt = CreateUiObject(parent, std::move(name));
  // Each axis is raised on its own: a 30x100 request becomes 48x100. The enlarged rect is what
  // gets placed, so neighbours spaced by the requested size may overlap.
  rt->Place(look.anchor, look.position,
            {std::max(look.size.x, kMinTouchTarget), std::max(look.size.y, kMinTouchTarget)});
  GameObject* o = rt->gameObject();
  o->AddComponent<Image>()->sprite = std::move(look.sprite);
  auto* button = o->AddComponent<Button>(std::move(action));
  BindClick(button, std::move(onClick));
  return button;
}

Button* CreateButton(GameObject* parent, std::string name, std::string action, Vector2 size,
                     std::string label) {
  Button* button = CreateButton(parent, std::move(name), std::move(action),
                                ButtonLook{{0.5f, 0.5f}, {0, 0}, size, nullptr});
  if (!label.empty()) {
    auto* rt = button->gameObject()->GetComponent<RectTransform>();
    // Reads the size back from the button because it may have been raised: a requested height of
    // 30 becomes 48, giving font size 24 rather than 15.
    Text* t = CreateText(button->gameObject(), "Label", std::move(label), rt->sizeDelta.y * 0.5f);
    t->raycastTarget = false;  // presses land on the button itself
  }
  return button;
}

// An empty function adds no component. Each other call adds its own binding, so binding twice
// keeps both handlers.
void BindClick(Button* button, std::function<void()> onClick) {
  if (!onClick) return;
  auto* binding = button->gameObject()->AddComponent<ClickBinding>();
  binding->subscription = button->onClick.Subscribe(std::move(onClick));
}

}  // namespace engine
