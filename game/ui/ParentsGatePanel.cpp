/*
 * Asks a sum and reports through a stored callback whether the picked option was right. A pick and
 * a close both take the callback out of its field before calling it, so whichever comes first
 * gives the only answer.
 */
#include "game/ui/ParentsGatePanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/audio/NativeExtensions.h"
#include "game/audio/SoundManager.h"

void ParentsGatePanel::Show(std::function<void(bool)> callback) {
  Callback = std::move(callback);
  answers.clear();
  int a = engine::Random::Range(10, 100);
  int b = engine::Random::Range(10, 100);
  int c = engine::Random::Range(1, 10);
  if (questionText)
    questionText->text = engine::Localization::Format(
        "{0} + {1} - {2}", {std::to_string(a), std::to_string(b), std::to_string(c)});
  correctAns = a + b - c;
  // The offsets keep the four options distinct: 47 + 85 - 6 gives 126, 125, 127 and 128 before the
  // shuffle.
  answers = {correctAns, correctAns - 1, correctAns + 1, correctAns + 2};
  NativeExtensions::Shuffle(answers);
  for (size_t i = 0; i < optionsText.size(); ++i)
    if (optionsText[i]) optionsText[i]->text = std::to_string(answers[i]);
  gameObject()->SetActive(true);
}

void ParentsGatePanel::CheckForAnswer(int index) {
  SoundManager::PlayButtonPressSound();
  if (Callback && index >= 0 && static_cast<size_t>(index) < answers.size()) {
    // Emptied before the call, so the close below finds no callback and cannot report false after
    // the answer.
    auto callback = std::exchange(Callback, nullptr);
    callback(answers[static_cast<size_t>(index)] == correctAns);
  }
  // An index out of range also ends here, and OnHideStart then reports false.
  OnClosePressed();
}

void ParentsGatePanel::OnHideStart() {
  if (auto callback = std::exchange(Callback, nullptr)) callback(false);
}

void ParentsGatePanel::OnDestroy() {
  answers.clear();
  // Destruction without a close drops the callback uncalled.
  Callback = nullptr;
}

void ParentsGatePanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["answers"] = answers;
  out["correctAns"] = correctAns;
}
