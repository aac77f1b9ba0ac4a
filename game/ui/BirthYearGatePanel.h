#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// Asks for the grown-up's year of birth before anything leaves the game or wipes progress.
class BirthYearGatePanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "BirthYearGatePanel"; }
  static constexpr int kYearFieldLimit = 8;

  engine::Ref<engine::InputField> yearField;
  std::function<void(bool)> Callback;
  bool isValidAge = false;

  void Init(std::function<void(bool)> callback) { Callback = std::move(callback); }
  // Opens the gate from its template under the parent; `passed` runs only for a grown-up's answer.
  static BirthYearGatePanel* Ask(const std::string& gateTemplate, engine::GameObject* parent,
                                 std::function<void()> passed);
  void OnContinuePressed();
  void FireCallback(bool answer);
  // The typed year as a whole number: surrounding spaces are allowed, anything else that is not
  // a number in range (letters, inner spaces, a lone sign, too many digits) counts as 0.
  static int64_t ReadYear(const std::string& text);
  // Whether someone born in that year is old enough, by the current calendar year and the bounds.
  static bool IsValidAge(const std::string& text, int currentYear, int minAge, int maxAge);
  static int CurrentYear();

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnHideComplete() override;
  void OnDestroy() override;
};
