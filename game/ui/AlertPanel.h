#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/NativeAlerts.h"
#include "game/ui/OverlayView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The game's own alert: a title, a message and its buttons in a panel over the whole scene. It
// never holds the frame: the game plays on behind it and the answer comes when a button is
// pressed. The services' alerts (a failed download) are shown with it.
class AlertPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "AlertPanel"; }
  static constexpr const char* kTemplate = "AlertPanel";
  static constexpr size_t kMaxButtons = 3;

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  std::array<engine::Button*, kMaxButtons> buttons{};
  std::array<engine::Text*, kMaxButtons> buttonTexts{};
  int tag = 0;

  // The alerts' presenter: opens a panel over the active scene; `answer` hears the index of the
  // button pressed once the panel has slid out, or -1 when it was closed without one.
  static void Present(const engine::NativeAlerts::Shown& alert, std::function<void(int)> answer);
  void Init(const engine::NativeAlerts::Shown& alert, std::function<void(int)> answer);
  void OnButtonPressed(int index);
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnHideComplete() override;
  void OnDestroy() override;

 private:
  std::function<void(int)> answer_;
  int pressed_ = -1;
};
