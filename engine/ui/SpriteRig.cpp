/*
 * Builds a tree of bone objects carrying slot images, sways the bones and gives each slot the
 * sprite the current skin names for it. A bone has to exist before child bones or slots can refer
 * to it, while skins may come before or after slots because both calls end in ApplySkin. Sway is
 * computed from the stored set-up pose, not from the current transform, so it does not accumulate.
 */
#include "engine/ui/SpriteRig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* SpriteRig::AddBone(const std::string& name, const std::string& parent, Vector2 position,
                               float degrees, Vector2 scale, Sway sway) {
  if (Bone(name)) return nullptr;
  GameObject* under = parent.empty() ? gameObject() : Bone(parent);
  if (!under) return nullptr;
  GameObject* bone = under->CreateChild(name);
  RectTransform::Of(bone)->Place({0.5f, 0.5f}, position, {0, 0});
  bones_.push_back({name, Ref<GameObject>(bone), position, degrees, scale, sway});
  // Resets every bone, not just the new one; swaying bones resume at the next UpdateRig, as time_
  // is untouched.
  SetSlotsToSetupPose();
  return bone;
}

Image* SpriteRig::AddSlot(const std::string& name, const std::string& bone, Vector2 size) {
  GameObject* b = Bone(bone);
  if (!b) return nullptr;
  GameObject* o = b->CreateChild(name);
  RectTransform::Of(o)->Place({0.5f, 0.5f}, {0, 0}, size);
  auto* image = o->AddComponent<Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  slots_.push_back({name, Ref<Image>(image)});
  ApplySkin();
  return image;
}

void SpriteRig::AddSkin(const std::string& name, std::map<std::string, SpritePtr> attachments) {
  skins_[name] = std::move(attachments);
  if (skin_.empty()) skin_ = name;
  ApplySkin();
}

bool SpriteRig::SetSkin(const std::string& name) {
  if (!skins_.count(name)) {
    Log("SpriteRig: no skin \"" + name + "\"");
    return false;
  }
  // Only the name changes here; the images follow at the next ApplySkin, normally through
  // UpdateRig.
  skin_ = name;
  return true;
}

void SpriteRig::SetSlotsToSetupPose() {
  for (auto& b : bones_) {
    if (!b.object) continue;
    Transform& t = b.object->transform();
    t.SetLocalPosition({b.position.x, b.position.y, 0});
    t.SetLocalEulerAngles({0, 0, b.degrees});
    t.SetLocalScale({b.scale.x, b.scale.y, 1});
  }
  ApplySkin();
}

void SpriteRig::UpdateRig(float deltaTime) {
  time_ += deltaTime;
  for (auto& b : bones_) {
    // Bones without sway are left alone, so a pose set on them from outside stays until
    // SetSlotsToSetupPose. The period check also prevents a division by zero.
    if (!b.object || b.sway.period <= 0 || (b.sway.degrees == 0 && b.sway.lift == 0)) continue;
    // With period 2 and phase 0, s peaks at 1 after 0.5 seconds; a phase of 0.25 starts there.
    float s = std::sin(2 * 3.14159265f * (time_ / b.sway.period + b.sway.phase));
    Transform& t = b.object->transform();
    t.SetLocalEulerAngles({0, 0, b.degrees + b.sway.degrees * s});
    t.SetLocalPosition({b.position.x, b.position.y + b.sway.lift * s, 0});
  }
  ApplySkin();
}

void SpriteRig::Update() {
  UpdateRig(Time::deltaTime());
}

void SpriteRig::ApplySkin() {
  auto skin = skins_.find(skin_);
  for (auto& slot : slots_) {
    if (!slot.image) continue;
    SpritePtr sprite;
    if (skin != skins_.end()) {
      auto at = skin->second.find(slot.name);
      if (at != skin->second.end()) sprite = at->second;
    }
    slot.image->sprite = sprite;
    // Set on every call, so switching a slot's image on or off from outside lasts only until the
    // next UpdateRig.
    slot.image->SetEnabled(sprite != nullptr);
  }
}

GameObject* SpriteRig::Bone(const std::string& name) const {
  for (auto& b : bones_)
    if (b.name == name) return b.object.Get();
  return nullptr;
}

Image* SpriteRig::Slot(const std::string& name) const {
  for (auto& s : slots_)
    if (s.name == name) return s.image.Get();
  return nullptr;
}

void SpriteRig::DescribeFields(nlohmann::json& out) const {
  out["skin"] = skin_;
  out["bones"] = bones_.size();
  out["slots"] = slots_.size();
}

}  // namespace engine
