#pragma once
#include <functional>
#include <string>

#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Asks for a store rating; the other button opens a feedback mail instead.
class RatePanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "RatePanel"; }
  static constexpr const char* kFeedbackSubject = "Numbloom Feedback";

  engine::Text* mainText = nullptr;  // its translation holds "{gameName}"
  engine::GameObject* backButton = nullptr;
  engine::GameObject* leftIconTransform = nullptr;
  engine::GameObject* rightIconTransform = nullptr;
  std::function<void()> DismissCallback;
  std::string supportEmail;

  void Init(std::function<void()> callback) { DismissCallback = std::move(callback); }
  void AdjustAppName();
  void OnHighRatingPressed();
  void OnLowRatingPressed();
  // Form-encodes the text and writes every space as %20 (mail programs read "+" literally).
  static std::string MyEscapeURL(const std::string& url);

 protected:
  void OnShowStart() override;
  void OnShowComplete() override;
  void OnHideStart() override;
  void OnHideComplete() override;
  void OnDestroy() override;
};
