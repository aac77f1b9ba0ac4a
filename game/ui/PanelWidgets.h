#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Builders for panels that lay out their own contents at run time (the report, the profile
// chooser). Positions and sizes are canvas pixels from an anchor of the parent, as in the scene
// data.
namespace widgets {

engine::GameObject* Rect(engine::GameObject* parent, const std::string& name,
                         engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::Image* Picture(engine::GameObject* parent, const std::string& name,
                       const std::string& sprite, engine::Vector2 anchor, engine::Vector2 pos,
                       engine::Vector2 size, engine::Color color = engine::Color::White());
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, engine::Color color, bool left = false);
// A round button with a picture on it (or a caption when `caption` is not empty); pressed looks
// bright, not pressed dimmed. Every press plays the button sound.
engine::Button* RoundButton(engine::GameObject* parent, const std::string& name,
                            const std::string& action, const std::string& icon,
                            const std::string& caption, engine::Vector2 anchor, engine::Vector2 pos,
                            float size, bool lit, std::function<void()> onClick);
// Destroys every child (they go at the end of the frame).
void Clear(engine::GameObject* parent);

}  // namespace widgets
