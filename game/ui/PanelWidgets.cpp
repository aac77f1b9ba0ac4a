/*
 * Builds the small pieces of a panel as child objects at run time: placed rectangles, pictures,
 * labels and round buttons. Pictures and labels start from the same rectangle builder and return
 * the added component, so the caller can adjust it further. They take no pointer hits, which
 * leaves presses to whatever lies beneath.
 */
#include "game/ui/PanelWidgets.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/audio/SoundManager.h"

namespace widgets {
using engine::GameObject;
using engine::Vector2;

// The parent owns the new object; the returned pointer is only for further setup.
GameObject* Rect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                 Vector2 size) {
  GameObject* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return o;
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                       Vector2 anchor, Vector2 pos, Vector2 size, engine::Color color) {
  auto* image = Rect(parent, name, anchor, pos, size)->AddComponent<engine::Image>();
  if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
  image->color = color;
  // Without a sprite the picture is a plain coloured box, which has no proportions to keep and
  // fills the given size.
  image->preserveAspect = !sprite.empty();
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                    float fontSize, Vector2 anchor, Vector2 pos, Vector2 size, engine::Color color,
                    bool left) {
  auto* t = Rect(parent, name, anchor, pos, size)->AddComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  t->bestFit = true;
  t->minFontSize = 9;
  t->raycastTarget = false;
  if (left) t->alignment = engine::Text::Align::kLeft;
  return t;
}

engine::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& action,
                            const std::string& icon, const std::string& caption, Vector2 anchor,
                            Vector2 pos, float size, bool lit, std::function<void()> onClick) {
  engine::ButtonLook look{
      anchor, pos, {size, size}, engine::Resources::LoadSprite("UI/Button Round")};
  engine::Button* b =
      engine::CreateButton(parent, name, action, std::move(look), [onClick = std::move(onClick)] {
        SoundManager::PlayButtonPressSound();
        if (onClick) onClick();
      });
  auto* background = b->gameObject()->GetComponent<engine::Image>();
  // Only the background is dimmed; the icon or caption keeps its colours.
  if (background && !lit) background->color = engine::Color::Rgb(150, 150, 175);
  GameObject* inner = b->gameObject()->CreateChild("Icon");
  auto* rect = inner->AddComponent<engine::RectTransform>();
  // The margin is 14 percent of the size on each side: a button of 50 has margins of 7 and leaves
  // 36 for the icon.
  rect->Stretch({size * 0.14f, size * 0.14f}, {size * 0.14f, size * 0.14f});
  // The icon wins: a caption given together with an icon is not shown.
  if (!icon.empty()) {
    auto* image = inner->AddComponent<engine::Image>();
    image->sprite = engine::Resources::LoadSprite(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
  } else {
    auto* t = inner->AddComponent<engine::Text>(caption);
    t->fontSize = size * 0.45f;
    t->bold = true;
    t->bestFit = true;
    t->color = engine::Color::White();
    t->outlineColor = engine::Color::Rgb(40, 60, 120, 200);
    t->raycastTarget = false;
  }
  return b;
}

void Clear(GameObject* parent) {
  // Removal waits for the end of the frame, so the list can be walked here, and new children built
  // in the same frame stand beside the old ones until then.
  for (const auto& child : parent->children()) engine::Destroy(child.get());
}

}  // namespace widgets
