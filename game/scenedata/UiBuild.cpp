/*
 * Creates canvases, images, texts, buttons and panel frames for screens laid out in code. The
 * builders stack: MakeRect places a child, MakeImage and MakeText add a graphic to it, and
 * MakePanelBox joins a dim with an image. New children belong to their parent object, so the
 * returned pointers are only for further setup; MakeTemplateCanvas alone hands ownership to the
 * caller.
 */
#include "game/scenedata/UiBuild.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"

using engine::GameObject;
using engine::Vector2;

namespace scenedata::ui {
namespace {

// Shared by both kinds of canvas, so they scale alike. The match of 0.5 weighs width and height
// equally: a 1920 x 1080 screen is twice the design in both, so everything doubles.
void SetUpCanvas(GameObject* object, int sortingOrder) {
  object->AddComponent<engine::RectTransform>();
  object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {960, 540};
  scaler->matchWidthOrHeight = 0.5f;
}

}  // namespace

GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* o = scene.CreateObject(name);
  SetUpCanvas(o, sortingOrder);
  return o;
}

std::unique_ptr<GameObject> MakeTemplateCanvas(const std::string& name, int sortingOrder) {
  auto o = GameObject::CreateDetached(name);
  SetUpCanvas(o.get(), sortingOrder);
  // Placed under a scene canvas it covers the whole screen, like a root canvas would.
  o->GetComponent<engine::RectTransform>()->Stretch();
  // Lets the canvas keep its own sorting order when it is nested under another canvas.
  o->GetComponent<engine::Canvas>()->overrideSorting = true;
  return o;
}

// The position is an offset from the anchor with y pointing up: kTop with {0, -24} lies 24 below
// the parent's top edge.
GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
  GameObject* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return o;
}

GameObject* MakeStretch(GameObject* parent, const std::string& name) {
  GameObject* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

// An empty path loads no sprite. The aspect is preserved by default, so callers that stretch or
// slice the image must turn that off. Touch catching is left at the engine's default.
engine::Image* MakeImage(GameObject* parent, const std::string& name, const std::string& spritePath,
                         Vector2 anchor, Vector2 pos, Vector2 size, engine::Color color) {
  GameObject* o = MakeRect(parent, name, anchor, pos, size);
  auto* image = o->AddComponent<engine::Image>();
  if (!spritePath.empty()) image->sprite = engine::Resources::LoadSprite(spritePath);
  image->color = color;
  image->preserveAspect = true;
  return image;
}

engine::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text,
                       float fontSize, Vector2 anchor, Vector2 pos, Vector2 size,
                       engine::Color color, bool bold) {
  GameObject* o = MakeRect(parent, name, anchor, pos, size);
  auto* t = o->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  // The text is fitted to its box, so the size given matters as well as the font size.
  t->bestFit = true;
  // A caption must not take the touch meant for the button under it.
  t->raycastTarget = false;
  return t;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& action,
                           const std::string& spritePath, Vector2 anchor, Vector2 pos, Vector2 size,
                           std::function<void()> onClick) {
  engine::ButtonLook look{anchor, pos, size, nullptr};
  if (!spritePath.empty()) look.sprite = engine::Resources::LoadSprite(spritePath);
  return engine::CreateButton(parent, name, action, std::move(look), std::move(onClick));
}

// The inset is a share of the button on each side and must stay below 0.5. With 0.18 the icon
// spans 1 - 0.36 = 0.64 of the button, about 52 of 82 pixels.
engine::Image* AddIcon(engine::Button* button, const std::string& spritePath, float inset) {
  GameObject* o = button->gameObject()->CreateChild("Icon");
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->SetAnchors({inset, inset}, {1 - inset, 1 - inset});
  // With no extra size or offset, the anchors alone set the icon's area, so it follows the
  // button's size.
  rect->sizeDelta = {0, 0};
  rect->SetAnchoredPosition({0, 0});
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = engine::Resources::LoadSprite(spritePath);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

void BindClick(engine::Button* button, std::function<void()> onClick) {
  // The engine:: prefix is needed, because this function has the same name.
  engine::BindClick(button, std::move(onClick));
}

// Touch catching is not switched off here, unlike on texts and icons, since the dim has to hold
// touches back.
engine::Image* AddDim(GameObject* root) {
  auto* dim = MakeStretch(root, "Dim")->AddComponent<engine::Image>();
  dim->color = {0.08f, 0.05f, 0.2f, 0.5f};
  return dim;
}

// The dim is made first so that it lies behind the box. Add contents to the returned box, not to
// the root, and call this once per root, as each call adds another dim.
GameObject* MakePanelBox(GameObject* root, engine::Vector2 size, const std::string& name) {
  AddDim(root);
  engine::Image* box = MakeImage(root, name, "UI/Panel", kCenter, {0, 0}, size);
  box->preserveAspect = false;
  // Slicing keeps the frame's corners in shape at any panel size.
  box->type = engine::Image::Type::kSliced;
  return box->gameObject();
}

}  // namespace scenedata::ui
