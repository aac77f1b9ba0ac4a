#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Asks for a store rating; the other button opens a feedback mail instead. Both leave the game, so
// both ask the grown-ups' gate first.
class RatePanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "RatePanel"; }
  static constexpr const char* kSubjectTerm = "Rate/FeedbackSubject";
  static constexpr const char* kNotOpenedTerm = "Rate/NotOpened";

  engine::Ref<engine::Text> mainText;  // its translation holds "{gameName}"
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> leftIconTransform;
  engine::Ref<engine::GameObject> rightIconTransform;
  engine::Ref<engine::GameObject> highRatingButton;
  engine::Ref<engine::GameObject> lowRatingButton;  // hidden while there is no feedback address
  std::function<void()> DismissCallback;
  std::string parentalGateTemplate;

  void Init(std::function<void()> callback) { DismissCallback = std::move(callback); }
  void AdjustAppName();
  void OnHighRatingPressed();
  void OnLowRatingPressed();
  // The store page: the remote configuration's when it names one, else this platform's.
  static std::string StorePage();
  // The mail to the feedback address, its subject in the current language; empty without one.
  static std::string FeedbackMail();
  // Form-encodes the text and writes every space as %20 (mail programs read "+" literally).
  static std::string MyEscapeURL(const std::string& url);

 protected:
  void OnShowStart() override;
  void OnShowComplete() override;
  void OnHideStart() override;
  void OnHideComplete() override;
  void OnDestroy() override;

 private:
  void OpenStorePage();
  void OpenFeedbackMail();
  // The button's caption says that nothing could open its address.
  void ShowNotOpened(engine::GameObject* button);
};
