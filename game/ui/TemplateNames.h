#pragma once

// The names the settings and gate panels are registered under: the panels that open them and the
// scene data that builds them both use these.
namespace scenedata {

constexpr const char* kSettingsPanelTemplate = "SettingsPanel";
constexpr const char* kRatePanelTemplate = "RatePanel";
constexpr const char* kResetPanelTemplate = "ResetPanel";
constexpr const char* kParentsGatePanelTemplate = "ParentsGatePanel";
constexpr const char* kBirthYearGatePanelTemplate = "BirthYearGatePanel";
constexpr const char* kLanguageSelectButtonTemplate = "LanguageSelectButton";
// The privacy notice shipped with the game: the translation names each language's page.
constexpr const char* kPrivacyPageTerm = "Privacy/Page";

}  // namespace scenedata
