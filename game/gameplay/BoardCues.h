#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class GameObject;
}  // namespace engine

// Small moving cues of the board: sparkles and confetti, the turn hint and the pulsing "go on"
// arrow. Each animates itself from its own Update, so it dies with its object.

// True on the frame a finger or the mouse goes down anywhere.
bool NewPressThisFrame();

// Bits flying out from a point, fading as they go; the object destroys itself at the end.
class SparkleBurst : public engine::Component {
  ENGINE_COMPONENT(SparkleBurst)
 public:
  struct Style {
    int count = 8;
    float seconds = 0.6f;
    float distance = 1.1f;  // how far the bits fly, in world units
    float size = 0.35f;
    float gravity = 0;  // world units per second squared, downwards
    float spin = 0;     // degrees per second
    std::vector<engine::Color> colors;
  };
  // Creates a burst at `at` in the active scene, drawn at `sortingOrder`.
  static SparkleBurst* Spawn(engine::Vector3 at, const engine::SpritePtr& sprite, int sortingOrder,
                             const Style& style);
  float elapsed = 0;

 protected:
  void Update() override;

 private:
  struct Bit {
    engine::GameObject* object;  // a child of the burst: it goes with it
    engine::SpriteRenderer* renderer;
    engine::Vector2 velocity;
    float spin;
    engine::Color color;
  };
  Style style_;
  std::vector<Bit> bits_;
};

// The curved arrow over a piece that lands turned on its own slot. It breathes gently and fades
// out once the piece is turned (the piece sets `fading`); other taps leave it.
class TurnHintCue : public engine::Component {
  ENGINE_COMPONENT(TurnHintCue)
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kSize = 1.55f;
  // Puts a hint under `parent` (the piece's upright label), replacing one already there.
  static TurnHintCue* Show(engine::GameObject* parent, int sortingOrder);
  bool fading = false;
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;

 private:
  float age_ = 0, fade_ = 0;
};

// A soft light that swells once and fades: the calm celebration in place of bursts.
class GlowCue : public engine::Component {
  ENGINE_COMPONENT(GlowCue)
 public:
  static constexpr float kSeconds = 2.4f;
  static constexpr float kPeakAlpha = 0.45f;
  static GlowCue* Spawn(engine::Vector3 at, float size, int sortingOrder);
  float elapsed = 0;

 protected:
  void Update() override;
};

// Pulses its object's scale around its resting size; still while motion is calmed.
class PulseCue : public engine::Component {
  ENGINE_COMPONENT(PulseCue)
 public:
  float period = 0.9f;
  float amount = 0.12f;
  engine::Vector3 baseScale{1, 1, 1};

 protected:
  void Update() override;

 private:
  float age_ = 0;
};
