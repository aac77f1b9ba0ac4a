#pragma once

namespace scenedata {

constexpr const char* kSettingsPanelTemplate = "SettingsPanel";
constexpr const char* kRatePanelTemplate = "RatePanel";
constexpr const char* kResetPanelTemplate = "ResetPanel";
constexpr const char* kParentsGatePanelTemplate = "ParentsGatePanel";
constexpr const char* kBirthYearGatePanelTemplate = "BirthYearGatePanel";
constexpr const char* kLanguageSelectButtonTemplate = "LanguageSelectButton";
// The privacy notice shipped with the game: the translation names each language's page.
constexpr const char* kPrivacyPageTerm = "Privacy/Page";

// The settings panel with its language list, the rate and reset panels and the two gates.
void RegisterSettingsTemplates();

}  // namespace scenedata
