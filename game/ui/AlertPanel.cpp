/*
 * Shows an alert as an overlay and reports the choice through a callback. Present opens the panel
 * and Init fills it. A press only records its index and starts the close; OnHideComplete then
 * delivers the answer. If the panel is destroyed before that, the callback is dropped without
 * being called.
 */
#include "game/ui/AlertPanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/ui/Popup.h"

void AlertPanel::Present(const engine::NativeAlerts::Shown& alert,
                         std::function<void(int)> answer) {
  auto* panel = dynamic_cast<AlertPanel*>(PopupManager::ShowOverlay(kTemplate, nullptr));
  if (!panel) {
    if (answer) answer(-1);  // nothing to show it on
    return;
  }
  panel->Init(alert, std::move(answer));
}

void AlertPanel::Init(const engine::NativeAlerts::Shown& alert, std::function<void(int)> answer) {
  answer_ = std::move(answer);
  tag = alert.tag;
  if (titleText) titleText->text = alert.title;
  if (messageText) {
    messageText->text = alert.message;
    messageText->gameObject()->SetActive(!alert.message.empty());
  }
  // The buttons share the bottom row, centred.
  size_t count = std::min(alert.buttons.size(), kMaxButtons);
  for (size_t i = 0; i < kMaxButtons; ++i) {
    if (!buttons[i]) continue;
    buttons[i]->gameObject()->SetActive(i < count);
    if (i >= count) continue;
    if (buttonTexts[i]) buttonTexts[i]->text = alert.buttons[i];
    auto* rect = buttons[i]->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    float width = rect->sizeDelta.x + 20;
    // Offsets count from the middle of the row. With buttons 200 wide the step is 220, so three
    // sit at -220, 0 and 220, and two at -110 and 110.
    float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * width;
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  }
}

void AlertPanel::OnButtonPressed(int index) {
  // A second press while the panel slides out must not replace the first answer.
  if (IsHiding()) return;
  pressed_ = index;
  OnClosePressed();  // plays the button sound
}

void AlertPanel::OnHideComplete() {
  // The callback is moved out before it runs, so it is called at most once, even if it leads back
  // here.
  if (auto answer = std::exchange(answer_, nullptr)) answer(pressed_);
}

void AlertPanel::OnDestroy() {
  answer_ = nullptr;
}

void AlertPanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["tag"] = tag;
}
