#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/OverlayView.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class LanguageSelectPanel;
class PlayHelpersPanel;

// The grown-ups' corner: sound and music switches, the language list, rating, reset and the
// leaderboard.
class SettingsPanel : public OverlayView {
 public:
  std::string_view TypeName() const override { return "SettingsPanel"; }
  engine::Ref<engine::Button> rateButton;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> voiceToggle;  // reading numbers and sums aloud
  engine::Ref<engine::GameObject> normalItemsParentObj;
  engine::Ref<engine::GameObject> centerButtonsParentTransform;
  engine::Ref<LanguageSelectPanel> languageSelectPanel;
  engine::Ref<PlayHelpersPanel> playHelpersPanel;  // takes the panel's place like the language list
  engine::Ref<engine::Text> languageButtonText;
  engine::Ref<engine::GameObject> leaderboardButton;  // shown only where there are leaderboards
  std::string resetPanelTemplate;
  std::string ratePanelTemplate;
  std::string ratePaneliOSTemplate;
  std::string parentalGateTemplate;  // asked before the progress can be wiped
  std::string reportPanelTemplate;   // what each child has learned, behind the same gate

  void UpdateState();
  void OnLanguagePressed();
  void OnLanguageSelectBackPressed();
  void OnHelpersPressed();
  void OnHelpersBackPressed();
  void OnResetPressed();
  void OnReportPressed();
  void OnRatePressed();
  void OnLeaderboardsPressed();
  void OnSoundToggled(bool val);
  void OnMusicToggled(bool val);
  void OnVoiceToggled(bool val);

 protected:
  void OnShowStart() override;
};
