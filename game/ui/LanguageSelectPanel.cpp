/*
 * Fills a scrolling list with one toggle row per language and switches the game's language when a
 * row is turned on. Show makes the rows the first time, then on each call marks the current
 * language's row and scrolls to it. A press travels from the row's QVToggle through its event to
 * OnToggled, which sets the language.
 */
#include "game/ui/LanguageSelectPanel.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/ui/LayoutHelpers.h"

QVToggle* LanguageSelectButton::Toggle() const {
  return gameObject()->GetComponent<QVToggle>();
}

// Needs a QVToggle on the same object; without one the row keeps its old text and language and
// hears no presses.
void LanguageSelectButton::Init(engine::ToggleGroup* toggleGroup, const std::string& languageTitle,
                                const std::string& language) {
  QVToggle* toggle = Toggle();
  if (!toggle) return;
  toggle->SetGroup(toggleGroup);
  engine::Ref<LanguageSelectButton> self(this);
  pressed_ = toggle->OnTogglePressed.Subscribe([self] {
    if (self) self->OnToggled();
  });
  languageName = language;
  if (languageText) languageText->text = languageTitle;
}

// Runs after the toggle has flipped, so isOn is the new state. A press that leaves the row off
// changes no language but still makes the sound.
void LanguageSelectButton::OnToggled() {
  QVToggle* toggle = Toggle();
  if (toggle && toggle->isOn()) engine::Localization::SetCurrentLanguage(languageName);
  SoundManager::PlayButtonPressSound();
}

bool LanguageSelectButton::UpdateState() {
  bool current = languageName == engine::Localization::CurrentLanguage();
  if (QVToggle* toggle = Toggle()) toggle->SetIsOn(current, false);
  return current;
}

void LanguageSelectButton::OnDestroy() {
  pressed_.Reset();
}

float LanguageSelectPanel::OpeningScrollPosition(int p, float viewHeight, float contentHeight) {
  float range = contentHeight - viewHeight;
  // Content no taller than the view has nothing to scroll, and returning here also keeps the
  // division below from a zero range.
  if (range <= 0) return 1;
  // Scrolled only as far as the row needs to clear the view's bottom edge, where rows fade.
  float past = kRowHeight * static_cast<float>(p) - viewHeight;
  // With a view of 390 and ten rows (780), row 5 ends at 390 and the list stays at 1, the top. Row
  // 7 ends at 546, 156 past the view, giving 1 - 156 / 390 = 0.6; row 10 gives 0, the bottom.
  return past <= 0 ? 1 : engine::Clamp01(1 - past / range);
}

void LanguageSelectPanel::Start() {
  if (scrollRect) scrollRect->scrollbarSize = 0.1f;
}

void LanguageSelectPanel::Show() {
  gameObject()->SetActive(true);
  if (!buttonsParentTransform) return;
  // Rows from an earlier call are kept, so later changes to `languages` or to the titles do not
  // reach a list already built.
  if (buttonsParentTransform->children().empty()) {
    auto* group = buttonsParentTransform->GetComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < languages.size(); ++i) {
      std::string title = engine::Localization::GetTranslation("Language_Title", languages[i]);
      engine::GameObject* row = engine::Resources::Instantiate(languageSelectButtonTemplate,
                                                               buttonsParentTransform.Get());
      auto* button = row ? row->GetComponent<LanguageSelectButton>() : nullptr;
      if (!button) continue;
      row->SetName("Language " + std::to_string(i + 1));
      // Half a row is added to the offset: the first row goes to -39, the second to -117.
      if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(i) + 0.5f)});
      button->Init(group, title, languages[i]);
    }
    if (auto* content = buttonsParentTransform->GetComponent<engine::RectTransform>())
      content->sizeDelta = {content->sizeDelta.x,
                            kRowHeight * static_cast<float>(languages.size())};
  }
  auto rows = buttonsParentTransform->GetComponentsInChildren<LanguageSelectButton>();
  int n = static_cast<int>(rows.size());
  // Starts at the top, which is where the list stays if no row has the current language.
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
  auto* view =
      scrollRect ? scrollRect->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  for (int p = 1; p <= n; ++p) {
    if (rows[static_cast<size_t>(p - 1)]->UpdateState() && view)
      scrollRect->SetVerticalNormalizedPosition(
          OpeningScrollPosition(p, view->rect().h, kRowHeight * static_cast<float>(n)));
  }
}

void LanguageSelectPanel::Hide() {
  gameObject()->SetActive(false);
}
