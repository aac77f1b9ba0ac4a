#pragma once
#include <string>

#include "engine/core/Event.h"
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
  engine::Button* rateButton = nullptr;
  engine::Toggle* soundToggle = nullptr;
  engine::Toggle* musicToggle = nullptr;
  engine::Toggle* voiceToggle = nullptr;  // reading numbers and sums aloud
  engine::GameObject* normalItemsParentObj = nullptr;
  engine::GameObject* centerButtonsParentTransform = nullptr;
  LanguageSelectPanel* languageSelectPanel = nullptr;
  PlayHelpersPanel* playHelpersPanel = nullptr;  // takes the panel's place like the language list
  engine::Text* languageButtonText = nullptr;
  engine::GameObject* leaderboardButton = nullptr;  // shown only where there are leaderboards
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
