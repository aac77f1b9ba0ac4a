#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

// Small builders for the screens made in code. Positions and sizes are canvas pixels of the
// 960 x 540 design; anchors are 0..1 of the parent.
namespace scenedata::ui {

constexpr engine::Vector2 kCenter{0.5f, 0.5f};
constexpr engine::Vector2 kTopLeft{0, 1};
constexpr engine::Vector2 kTopRight{1, 1};
constexpr engine::Vector2 kTop{0.5f, 1};
constexpr engine::Vector2 kBottom{0.5f, 0};
// Titles and messages on the light panels and menus.
constexpr engine::Color kTitleColor{0.3f, 0.2f, 0.55f, 1};

// A root canvas (with a scaler at the 960 x 540 design) in the scene.
engine::GameObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A detached root canvas for a template.
std::unique_ptr<engine::GameObject> MakeTemplateCanvas(const std::string& name, int sortingOrder);

engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                             engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::GameObject* MakeStretch(engine::GameObject* parent, const std::string& name);
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                         const std::string& spritePath, engine::Vector2 anchor, engine::Vector2 pos,
                         engine::Vector2 size, engine::Color color = engine::Color::White());
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Vector2 anchor, engine::Vector2 pos,
                       engine::Vector2 size, engine::Color color, bool bold = true);
// A button drawn with one of the game's sprites at a design anchor; built by engine::CreateButton,
// so it is never smaller than the minimum touch size.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                           const std::string& action, const std::string& spritePath,
                           engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                           std::function<void()> onClick);
// An icon on top of a button (does not catch touches itself).
engine::Image* AddIcon(engine::Button* button, const std::string& spritePath, float inset = 0.18f);
// Keeps onClick subscribed for as long as the button lives.
void BindClick(engine::Button* button, std::function<void()> onClick);
// A full-screen dim behind a panel that also keeps touches off what is behind it.
engine::Image* AddDim(engine::GameObject* root);
// A modal panel's frame: the dim, then a sliced panel box of that size in the middle; the box.
engine::GameObject* MakePanelBox(engine::GameObject* root, engine::Vector2 size,
                                 const std::string& name = "Panel");

}  // namespace scenedata::ui
