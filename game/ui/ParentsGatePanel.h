#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class Text;
}

// Asks a sum only a grown-up solves quickly, with four different answers to pick from. The
// callback runs once: with the answer, or with false when the panel is closed without one.
class ParentsGatePanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "ParentsGatePanel"; }
  engine::Ref<engine::Text> questionText;
  std::array<engine::Text*, 4> optionsText{};
  std::function<void(bool)> Callback;
  std::vector<int32_t> answers;
  int32_t correctAns = 0;

  void Show(std::function<void(bool)> callback);
  void OnOption1Pressed() { CheckForAnswer(0); }
  void OnOption2Pressed() { CheckForAnswer(1); }
  void OnOption3Pressed() { CheckForAnswer(2); }
  void OnOption4Pressed() { CheckForAnswer(3); }
  void CheckForAnswer(int index);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnHideStart() override;
  void OnDestroy() override;
};
