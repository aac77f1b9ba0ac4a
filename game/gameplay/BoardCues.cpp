/*
 * Builds and animates the board's short visual cues out of sprite renderers. The static Spawn and
 * Show functions create an object, add the component and return it; from then on its Update
 * advances a timer by the frame's time. Bursts and glows destroy their object when their time is
 * up, the hint only after fading is set, and the pulse runs on. Spawning a burst or a glow can
 * return null, so callers must check.
 */
#include "game/gameplay/BoardCues.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/PlayHelpers.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The touch test looks at touch 0 alone, so it does not notice a second finger landing while the
// first is held.
bool NewPressThisFrame() {
  return engine::Input::GetMouseButtonDown(0) ||
         (engine::Input::touchCount() > 0 &&
          engine::Input::GetTouch(0).phase == engine::Touch::Phase::kBegan);
}

SparkleBurst* SparkleBurst::Spawn(Vector3 at, const engine::SpritePtr& sprite, int sortingOrder,
                                  const Style& style) {
  if (QV::PlayHelpers::CalmMotion()) return nullptr;  // no bursts while motion is calmed
  auto* scene = engine::SceneManager::ActiveScene();
  if (!scene) return nullptr;
  engine::GameObject* root = scene->CreateObject("SparkleBurst");
  root->transform().SetPosition(at);
  auto* burst = root->AddComponent<SparkleBurst>();
  burst->style_ = style;
  // With 8 bits the directions lie 45 degrees apart, and a jitter of up to 15 either way still
  // keeps neighbours at least 15 degrees apart.
  for (int i = 0; i < style.count; ++i) {
    engine::GameObject* o = root->CreateChild("Bit");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = sortingOrder;
    r->drawSize = {style.size, style.size};
    // Evenly round the circle with a little jitter, so a small burst never looks lopsided.
    float angle =
        (360.0f * i / style.count + engine::Random::Range(-15.0f, 15.0f)) * engine::kDeg2Rad;
    // This is the starting speed, which Update then slows. The default style gives 1.1 / 0.6 * 2,
    // about 3.7 units per second, times a random 0.7 to 1.3.
    float speed = style.distance / style.seconds * engine::Random::Range(0.7f, 1.3f) * 2.0f;
    // Colours repeat in order when there are more bits than colours. The empty check also keeps
    // the modulo from dividing by zero.
    Color c = style.colors.empty() ? Color::White()
                                   : style.colors[static_cast<size_t>(i) % style.colors.size()];
    r->color = c;
    burst->bits_.push_back({o,
                            r,
                            {std::cos(angle) * speed, std::sin(angle) * speed},
                            engine::Random::Range(-1.0f, 1.0f) * style.spin,
                            c});
  }
  return burst;
}

void SparkleBurst::Update() {
  float dt = engine::Time::deltaTime();
  elapsed += dt;
  float t = std::min(1.0f, elapsed / style_.seconds);
  // The slowing factor is a power of dt / seconds, so over the whole flight the factors multiply
  // to 0.02 whatever the frame rate.
  for (Bit& b : bits_) {
    // Fast out, slowing down: the speed halves about every fifth of the flight.
    b.velocity = b.velocity * std::pow(0.02f, dt / style_.seconds);
    b.velocity.y -= style_.gravity * dt;
    Vector3 p = b.object->transform().localPosition();
    b.object->transform().SetLocalPosition({p.x + b.velocity.x * dt, p.y + b.velocity.y * dt, 0});
    b.object->transform().SetLocalRotationZ(b.object->transform().localRotationZ() + b.spin * dt);
    Color c = b.color;
    // Full strength for the first 60 percent, then a straight fade: at t = 0.8 the factor is 1 -
    // 0.2 / 0.4 = 0.5. It starts from the stored colour each frame, so the fade does not compound.
    c.a *= t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    b.renderer->color = c;
  }
  if (elapsed >= style_.seconds) engine::Destroy(gameObject());
}

TurnHintCue* TurnHintCue::Show(engine::GameObject* parent, int sortingOrder) {
  for (const auto& child : parent->children())
    if (child->GetComponent<TurnHintCue>()) engine::Destroy(child.get());
  engine::GameObject* o = parent->CreateChild("TurnHint");
  o->SetLayer(parent->layer());
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Resources::LoadSprite("UI/Turn Hint");
  r->drawSize = {kSize, kSize};
  r->sortingOrder = sortingOrder;
  return o->AddComponent<TurnHintCue>();
}

void TurnHintCue::Update() {
  age_ += engine::Time::deltaTime();
  auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
  // One breath takes 2 pi / 5, about 1.26 seconds, and moves the scale between 0.94 and 1.06.
  float breathe = QV::PlayHelpers::CalmMotion() ? 1.0f : 1.0f + 0.06f * std::sin(age_ * 5.0f);
  transform().SetLocalScale({breathe, breathe, 1});
  // fade_ starts counting only once fading is set, however old the hint is; 0.15 seconds later the
  // alpha is 0.5.
  if (fading) {
    fade_ += engine::Time::deltaTime();
    if (r) r->color.a = std::max(0.0f, 1.0f - fade_ / kFadeSeconds);
    if (fade_ >= kFadeSeconds) engine::Destroy(gameObject());
  }
}

void TurnHintCue::DescribeFields(nlohmann::json& out) const {
  out["fading"] = fading;
}

GlowCue* GlowCue::Spawn(Vector3 at, float size, int sortingOrder) {
  auto* scene = engine::SceneManager::ActiveScene();
  if (!scene) return nullptr;
  engine::GameObject* o = scene->CreateObject("Glow");
  o->transform().SetPosition(at);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Resources::LoadSprite("UI/Circle Big");
  r->drawSize = {size, size};
  r->sortingOrder = sortingOrder;
  // Alpha starts at 0, so the light does not show at full strength before the first Update sets
  // it.
  r->color = Color::Rgb(255, 236, 160, 0);
  return o->AddComponent<GlowCue>();
}

void GlowCue::Update() {
  elapsed += engine::Time::deltaTime();
  // One slow swell: up and down once over kSeconds, far below any flashing rate.
  float t = std::min(1.0f, elapsed / kSeconds);
  // Half a sine wave: at 1.2 seconds t is 0.5 and the alpha peaks at 0.45, and at t = 1 it is back
  // near 0, so the object goes without a visible jump. Clamping t keeps the sine from turning
  // negative.
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>())
    r->color.a = kPeakAlpha * std::sin(t * 3.14159265f);
  if (elapsed >= kSeconds) engine::Destroy(gameObject());
}

// The resting size is baseScale, not the transform's own scale, so an object that rests at another
// size needs baseScale set.
void PulseCue::Update() {
  // Writing baseScale here undoes a pulse caught halfway when calm motion is switched on. age_
  // stands still meanwhile, so the pulse later resumes where it stopped.
  if (QV::PlayHelpers::CalmMotion()) {
    transform().SetLocalScale(baseScale);
    return;
  }
  age_ += engine::Time::deltaTime();
  // period is the seconds for one full swing: with 0.9 and an amount of 0.12 the scale peaks at
  // 1.12 after 0.225 seconds and dips to 0.88 at 0.675.
  float k = 1.0f + amount * std::sin(age_ * 2.0f * 3.14159265f / period);
  transform().SetLocalScale(baseScale * k);
}
