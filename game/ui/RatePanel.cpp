/*
 * Runs the rating panel from its slide-in to its dismissal. The show and hide hooks keep the back
 * button out of reach while the panel moves, and hand the two icons between the text's parent and
 * the panel's root without a visible jump. The high-rating button opens the store page, records
 * the rating and closes the panel, while the low-rating button opens a mail and leaves it up.
 * Whatever was passed to Init runs once hiding is complete.
 */
#include "game/ui/RatePanel.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/state/Utils.h"
#include "game/ui/SoundManager.h"

std::string RatePanel::MyEscapeURL(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string form;
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      form += static_cast<char>(c);
    } else if (c == ' ') {
      form += '+';
    } else {
      form += '%';
      form += hex[c >> 4];
      form += hex[c & 15];
    }
  }
  std::string out;
  // A literal plus was already turned into %2B above, so a "+" in the form text can only stand for
  // a space. For example, "a+b c" becomes "a%2Bb+c" and then "a%2Bb%20c".
  for (char c : form) out += c == '+' ? std::string("%20") : std::string(1, c);
  return out;
}

namespace {

// Moves a UI object under another parent without moving it on screen.
void MoveKeepingPlace(engine::GameObject* object, engine::GameObject* parent) {
  if (!object || !parent || object->parent() == parent) return;
  // The screen position has to be read before SetParent, because the same local position means
  // another place under the new parent.
  engine::Vector2 screen = engine::UiSystem::ObjectToScreen(object).Apply({0, 0});
  object->SetParent(parent);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->Sync();
  engine::UiMatrix toScreen = engine::UiSystem::ObjectToScreen(parent);
  // A parent scaled to zero has no inverse, so the object then keeps the local position it has
  // after the change of parent.
  if (toScreen.Determinant() == 0) return;
  engine::Vector2 local = toScreen.Inverse().Apply(screen);
  engine::Vector3 p = object->transform().localPosition();
  object->transform().SetLocalPosition({local.x, local.y, p.z});
}

}  // namespace

void RatePanel::OnShowStart() {
  if (backButton) backButton->SetActive(false);
  Invoke("AdjustAppName", 0.1f, [this] { AdjustAppName(); });
}

void RatePanel::OnShowComplete() {
  if (backButton) backButton->SetActive(true);
  // While the panel rests the icons hang from its root, so they stay put if the text moves.
  if (leftIconTransform && rightIconTransform) {
    MoveKeepingPlace(leftIconTransform, gameObject());
    MoveKeepingPlace(rightIconTransform, gameObject());
  }
}

// Undoes the move made in OnShowComplete, so the icons travel with the text's parent while the
// panel slides out.
void RatePanel::OnHideStart() {
  if (backButton) backButton->SetActive(false);
  if (leftIconTransform && rightIconTransform && mainText && mainText->gameObject()->parent()) {
    MoveKeepingPlace(leftIconTransform, mainText->gameObject()->parent());
    MoveKeepingPlace(rightIconTransform, mainText->gameObject()->parent());
  }
}

void RatePanel::OnHideComplete() {
  if (DismissCallback) DismissCallback();
}

void RatePanel::AdjustAppName() {
  if (!mainText) return;
  // The Localize component is switched off first so that it does not write the raw translation
  // back over the finished text.
  if (auto* localize = mainText->gameObject()->GetComponent<engine::Localize>())
    localize->SetEnabled(false);
  std::string name = engine::Localization::GetTranslation("AppName");
  std::string& text = mainText->text;
  const std::string placeholder = "{gameName}";
  // Each search resumes behind the inserted name, so a name that itself held the placeholder could
  // not keep the loop going forever.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
}

void RatePanel::OnHighRatingPressed() {
  // A second press during the slide-out would open the store again.
  if (IsHiding()) return;
  SoundManager::PlayButtonPressSound();
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier);
  QV::Utils::SaveRatedApp();
  OnClosePressed();
}

void RatePanel::OnLowRatingPressed() {
  SoundManager::PlayButtonPressSound();
  engine::Application::OpenURL("mailto:" + supportEmail +
                               "?subject=" + MyEscapeURL(kFeedbackSubject));
}

void RatePanel::OnDestroy() {
  DismissCallback = nullptr;
}
