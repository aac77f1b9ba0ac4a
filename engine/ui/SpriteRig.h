#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Image;

// How a bone sways around its set-up pose.
struct RigSway {
  float degrees = 0;  // rotation amplitude
  float lift = 0;     // vertical amplitude, canvas units
  float period = 2;   // seconds
  float phase = 0;    // 0..1 of a period
};

// A small cut-out character for the UI: bones are child objects in a tree, each slot is an image on
// a bone, and a skin names the sprite every slot shows. Bones can sway around their set-up pose,
// so a character breathes and waves without any keyframe data.
class SpriteRig : public Component {
  ENGINE_COMPONENT(SpriteRig)
 public:
  using Sway = RigSway;

  // A bone under `parent` (empty: the rig's own object). The set-up pose is its local position,
  // rotation and scale. Returns the bone's object, or null for a duplicate name or unknown parent.
  GameObject* AddBone(const std::string& name, const std::string& parent, Vector2 position,
                      float degrees = 0, Vector2 scale = {1, 1}, Sway sway = {});
  // An image on a bone, drawn in the order slots were added. Null for an unknown bone.
  Image* AddSlot(const std::string& name, const std::string& bone, Vector2 size);
  // Sprite per slot; a slot the skin does not name shows nothing.
  void AddSkin(const std::string& name, std::map<std::string, SpritePtr> attachments);

  // False (skin unchanged, one log line) for a skin the rig does not have.
  bool SetSkin(const std::string& name);
  const std::string& skinName() const { return skin_; }
  bool HasSkin(const std::string& name) const { return skins_.count(name) > 0; }
  // Bones back to their set-up pose, slots back to the current skin's attachments.
  void SetSlotsToSetupPose();
  // Advances the sway and shows the current skin; the component also calls it every frame.
  void UpdateRig(float deltaTime);

  GameObject* Bone(const std::string& name) const;
  Image* Slot(const std::string& name) const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Update() override;

 private:
  struct BoneData {
    std::string name;
    Ref<GameObject> object;
    Vector2 position;
    float degrees;
    Vector2 scale;
    Sway sway;
  };
  struct SlotData {
    std::string name;
    Ref<Image> image;
  };
  void ApplySkin();

  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::map<std::string, std::map<std::string, SpritePtr>> skins_;
  std::string skin_;
  float time_ = 0;
};

}  // namespace engine
