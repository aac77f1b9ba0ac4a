#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// Who is playing: each child's picture, a tap switches to that child and back to the gallery. No
// reading needed. Behind the parental gate, a grown-up adds a child (choosing a free picture),
// removes one, or gives the current one a first name.
class ProfileChooserPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "ProfileChooserPanel"; }
  engine::Ref<engine::GameObject> content;  // rebuilt whenever something changes
  std::string parentalGateTemplate;

  void OnProfilePressed(int32_t id);
  // Asks the gate once per opening, then shows the grown-ups' buttons.
  void OnGrownUpsPressed();
  void OnAddPressed();
  void OnAvatarChosen(const std::string& avatar);
  void OnRemovePressed(int32_t id);
  void OnNameEntered(const std::string& name);
  void Rebuild();
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnShowStart() override;
  // Lays the pictures out again when the screen turns.
  void LateUpdate() override;

 private:
  bool builtUpright_ = false;
  bool grownUp_ = false;        // the gate was passed while this panel is open
  bool pickingAvatar_ = false;  // the free pictures are showing, for a new child
};
