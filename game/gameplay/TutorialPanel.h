#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/gameplay/HighlightData.h"

namespace engine {
class GameObject;
}
class ProgressiveText;
class TutorialCharacterMouth;

// The talking tutorial: five steps, one per press of next, each lighting up part of the board
// while the character reads its text aloud. Shown on every board until completed once per run.
class TutorialPanel : public engine::Component {
  ENGINE_COMPONENT(TutorialPanel)
 public:
  static constexpr int maxTutorials = 5;
  // Once completed, later boards of this run skip the tutorial; nothing is saved.
  static bool& canPlayTutorial() { return engine::World::Current().Get<ThisRun>().canPlay; }

  engine::Ref<ProgressiveText> tutorialText;
  engine::Ref<TutorialCharacterMouth> characterMouth;
  std::vector<HighlightData> highlightData;
  // Shown and hidden with the panel: the dim behind the highlighted board parts (world space).
  engine::Ref<engine::GameObject> veil;
  int tutorialNumber = 1;
  std::function<void()> CompletionCallback;

  void Show(std::function<void()> callback);
  void OnNextPressed();
  bool IsShowing() const;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void OnDestroy() override;

 private:
  struct ThisRun {
    bool canPlay = true;
  };
  void SetVisible(bool visible);
  void PlayStep();
  engine::Subscription textDone_;
};
