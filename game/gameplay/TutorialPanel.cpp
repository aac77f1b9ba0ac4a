/*
 * Steps through the tutorial, with tutorialNumber holding the step to play next. Show stores the
 * callback and plays step 1, and each press of next undoes the previous highlight and plays
 * another step. The press after the last step hides the panel and runs the callback, which Show
 * calls at once when the tutorial is already done.
 */
#include "game/gameplay/TutorialPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/ProgressiveText.h"
#include "game/gameplay/TutorialCharacterMouth.h"
#include "game/state/Utils.h"

void TutorialPanel::Show(std::function<void()> callback) {
  CompletionCallback = std::move(callback);
  if (tutorialText) {
    engine::Ref<TutorialPanel> self(this);
    // The mouth stops when the text is complete, even if its own tween has time left.
    textDone_ = tutorialText->OnTextSetComplete.Subscribe([self] {
      if (self && self->characterMouth) self->characterMouth->Stop();
    });
  }
  if (!canPlayTutorial()) {
    SetVisible(false);
    if (CompletionCallback) CompletionCallback();
    return;
  }
  SetVisible(true);
  PlayStep();
}

void TutorialPanel::OnNextPressed() {
  // A press after the end (or before Show) must not run a step twice.
  if (!IsShowing()) return;
  SoundManager::PlayButtonPressSound();
  PlayStep();
}

bool TutorialPanel::IsShowing() const {
  // The number is 2 once step 1 is playing and 6 while the last step is up, so both count as
  // showing; 1 and 7 do not.
  return gameObject()->activeSelf() && tutorialNumber > 1 && tutorialNumber <= maxTutorials + 1;
}

void TutorialPanel::PlayStep() {
  int n = tutorialNumber;
  if (n >= 2) {
    // Steps count from 1 and highlights from 0: step 2 restores entry 0, and the closing press,
    // with n = 6, restores entry 4.
    size_t previous = static_cast<size_t>(n - 2);
    if (previous < highlightData.size() && highlightData[previous].restoreEvent)
      highlightData[previous].restoreEvent();
    if (n > maxTutorials) {
      canPlayTutorial() = false;
      tutorialNumber = maxTutorials + 2;  // done: further presses do nothing
      if (characterMouth) characterMouth->Stop();
      // Runs from a copy, because the callback may destroy the panel, and OnDestroy clears the
      // member.
      auto done = CompletionCallback;
      SetVisible(false);
      if (done) done();
      return;
    }
  }
  size_t current = static_cast<size_t>(n - 1);
  if (current < highlightData.size() && highlightData[current].highlightEvent)
    highlightData[current].highlightEvent();
  std::string text = QV::Utils::GetLocalizedText("Tutorials/Tutorial_" + std::to_string(n));
  // Has to come before Speak, which moves on to the next clip. A 3 s clip over 60 characters gives
  // 0.05 s per character.
  float length = characterMouth ? characterMouth->GetSpeakingClipLength() : 0;
  int characters = ProgressiveText::CharacterCount(text);
  if (tutorialText)
    tutorialText->SetText(text, characters > 0 ? length / static_cast<float>(characters) : 0);
  ++tutorialNumber;
  if (characterMouth) characterMouth->Speak();
}

void TutorialPanel::SetVisible(bool visible) {
  gameObject()->SetActive(visible);
  if (veil) veil->SetActive(visible);
}

void TutorialPanel::OnDestroy() {
  textDone_.Reset();
  CompletionCallback = nullptr;
}

void TutorialPanel::DescribeFields(nlohmann::json& out) const {
  out["tutorialNumber"] = tutorialNumber;
  out["canPlayTutorial"] = canPlayTutorial();
}
