/*
 * Runs a panel with two ways out of the game, a store page and a feedback mail. A press goes
 * through BirthYearGatePanel::Ask, then an address is built and handed to Application::OpenURL,
 * whose callback reports failure on the pressed button's caption or, for the store, records the
 * rating and closes the panel. The show and hide hooks swap the two icons between the panel's root
 * and the text's parent, and the end of hiding runs DismissCallback.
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
#include "game/audio/SoundManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/PlatformSpecificData.h"
#include "game/state/Utils.h"
#include "game/ui/BirthYearGatePanel.h"

std::string RatePanel::MyEscapeURL(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string form;
  // The unsigned type keeps bytes from 0x80 up valid for isalnum and keeps c >> 4 within 0 to 15.
  // UTF-8 text is escaped byte by byte, so the two bytes C3 A9 become "%C3%A9".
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
  // A plus in the input is already "%2B" here, so each "+" left in form stands for a space: "a
  // b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
  for (char c : form) out += c == '+' ? std::string("%20") : std::string(1, c);
  return out;
}

namespace {

// Moves a UI object under another parent without moving it on screen.
void MoveKeepingPlace(engine::GameObject* object, engine::GameObject* parent) {
  if (!object || !parent || object->parent() == parent) return;
  // The screen position has to be read before SetParent, because afterwards the same local
  // position is measured from the new parent.
  engine::Vector2 screen = engine::UiSystem::ObjectToScreen(object).Apply({0, 0});
  object->SetParent(parent);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->Sync();
  engine::UiMatrix toScreen = engine::UiSystem::ObjectToScreen(parent);
  // A parent scaled to zero has no inverse matrix; the object then stays under the new parent with
  // its position uncorrected.
  if (toScreen.Determinant() == 0) return;
  engine::Vector2 local = toScreen.Inverse().Apply(screen);
  engine::Vector3 p = object->transform().localPosition();
  object->transform().SetLocalPosition({local.x, local.y, p.z});
}

}  // namespace

std::string RatePanel::StorePage() {
  if (!RemoteConfigManager::StorePage().empty()) return RemoteConfigManager::StorePage();
  return PlatformSpecificData::ForThisBuild().storePage;
}

std::string RatePanel::FeedbackMail() {
  const std::string& address = RemoteConfigManager::FeedbackEmail();
  if (address.empty()) return "";
  return "mailto:" + address +
         "?subject=" + MyEscapeURL(engine::Localization::GetTranslation(kSubjectTerm));
}

void RatePanel::OnShowStart() {
  if (backButton) backButton->SetActive(false);
  if (FeedbackMail().empty()) {
    // Only the rating is left: it takes the middle.
    if (lowRatingButton) lowRatingButton->SetActive(false);
    if (highRatingButton && lowRatingButton)
      if (auto* rect = highRatingButton->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
  }
  Invoke(&RatePanel::AdjustAppName, 0.1f);
}

void RatePanel::OnShowComplete() {
  if (backButton) backButton->SetActive(true);
  // While the panel rests the icons hang from its root, so they stay put if the text moves.
  if (leftIconTransform && rightIconTransform) {
    MoveKeepingPlace(leftIconTransform.Get(), gameObject());
    MoveKeepingPlace(rightIconTransform.Get(), gameObject());
  }
}

void RatePanel::OnHideStart() {
  if (backButton) backButton->SetActive(false);
  // Undoes the move made in OnShowComplete, so the icons share the text's parent again while the
  // panel hides.
  if (leftIconTransform && rightIconTransform && mainText && mainText->gameObject()->parent()) {
    MoveKeepingPlace(leftIconTransform.Get(), mainText->gameObject()->parent());
    MoveKeepingPlace(rightIconTransform.Get(), mainText->gameObject()->parent());
  }
}

void RatePanel::OnHideComplete() {
  if (DismissCallback) DismissCallback();
}

void RatePanel::AdjustAppName() {
  if (!mainText) return;
  // Localize is switched off first, so that it doesn't put the raw translation with its
  // placeholder back over the finished text.
  if (auto* localize = mainText->gameObject()->GetComponent<engine::Localize>())
    localize->SetEnabled(false);
  std::string name = engine::Localization::GetTranslation("AppName");
  std::string& text = mainText->text;
  const std::string placeholder = "{gameName}";
  // The search resumes after the inserted name, so the loop ends even if the name itself contains
  // the placeholder.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
}

void RatePanel::OnHighRatingPressed() {
  if (IsHiding()) return;
  SoundManager::PlayButtonPressSound();
  // The panel may be gone by the time the gate answers, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<RatePanel> self(this);
  BirthYearGatePanel::Ask(parentalGateTemplate, gameObject()->parent(), [self] {
    if (self) self->OpenStorePage();
  });
}

void RatePanel::OnLowRatingPressed() {
  if (IsHiding()) return;
  SoundManager::PlayButtonPressSound();
  engine::Ref<RatePanel> self(this);
  BirthYearGatePanel::Ask(parentalGateTemplate, gameObject()->parent(), [self] {
    if (self) self->OpenFeedbackMail();
  });
}

void RatePanel::OpenStorePage() {
  std::string page = StorePage();
  engine::Ref<RatePanel> self(this);
  auto opened = [self](bool ok) {
    // A panel that is already closing is left alone: no rating is recorded and no second close is
    // started.
    if (!self || self->IsHiding()) return;
    if (!ok) return self->ShowNotOpened(self->highRatingButton.Get());
    // Rated only once the store page is really in front of the grown-up.
    QV::Utils::SaveRatedApp();
    self->OnClosePressed();
  };
  // A missing address takes the same path as a failed opening, so the button's caption changes in
  // both cases.
  if (page.empty()) return opened(false);
  engine::Application::OpenURL(page, opened);
}

void RatePanel::OpenFeedbackMail() {
  std::string mail = FeedbackMail();
  engine::Ref<RatePanel> self(this);
  auto opened = [self](bool ok) {
    if (self && !ok) self->ShowNotOpened(self->lowRatingButton.Get());
  };
  if (mail.empty()) return opened(false);
  engine::Application::OpenURL(mail, opened);  // the panel stays open
}

void RatePanel::ShowNotOpened(engine::GameObject* button) {
  engine::GameObject* caption = button ? button->Find("Caption") : nullptr;
  if (!caption) return;
  if (auto* localize = caption->GetComponent<engine::Localize>()) {
    localize->term = kNotOpenedTerm;
    localize->Apply();
  }
}

void RatePanel::OnDestroy() {
  DismissCallback = nullptr;
}
