#pragma once

namespace scenedata {

constexpr const char* kProfileChooserTemplate = "ProfileChooserPanel";
constexpr const char* kLearningReportTemplate = "LearningReportPanel";

// The profile chooser and the grown-ups' report.
void RegisterLearningTemplates();

}  // namespace scenedata
