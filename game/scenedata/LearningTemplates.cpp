#include "game/scenedata/LearningTemplates.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/menus/ProfileChooserPanel.h"
#include "game/scenedata/UiBuild.h"
#include "game/ui/LearningReportPanel.h"
#include "game/ui/TemplateNames.h"

using engine::GameObject;

namespace scenedata {
namespace {

// Both open over the gallery or the settings, and close with the round cross in the corner.
template <typename Panel>
std::unique_ptr<GameObject> MakePanel(const char* name, engine::Vector2 size) {
  // The same layer as the settings and the gates: whatever opens later shows on top.
  auto root = ui::MakeTemplateCanvas(name, 60);
  GameObject* box = ui::MakePanelBox(root.get(), size);
  auto* panel = root->AddComponent<Panel>();
  panel->transformToAnimate = box;
  panel->showAnimType = AnimType::kTopToBottom;
  panel->hideBehaviour = HideBehaviour::kDestroy;
  panel->content = ui::MakeStretch(box, "Content");
  engine::Ref<Panel> ref(panel);
  engine::Button* close = ui::MakeButton(box, "CloseButton", "OnClosePressed", "UI/Button Round",
                                         ui::kTopRight, {22, 22}, {84, 84}, [ref] {
                                           if (ref) ref->OnClosePressed();
                                         });
  ui::AddIcon(close, "UI/Icon Cross", 0.22f);
  return root;
}

std::unique_ptr<GameObject> MakeProfileChooser() {
  auto root = MakePanel<ProfileChooserPanel>(kProfileChooserTemplate, {780, 400});
  // Upright, the pictures stand in rows of three in a tall panel.
  auto* chooser = root->GetComponent<ProfileChooserPanel>();
  chooser->SizeUpright(chooser->transformToAnimate.Get(), {492, 760});
  chooser->parentalGateTemplate = kBirthYearGatePanelTemplate;
  return root;
}

std::unique_ptr<GameObject> MakeLearningReport() {
  constexpr engine::Vector2 kWide{920, 520};
  auto root = MakePanel<LearningReportPanel>(kLearningReportTemplate, kWide);
  // Upright, one tall column: the grid, the lists and the choices stacked.
  auto* report = root->GetComponent<LearningReportPanel>();
  report->wideHeight = kWide.y;
  report->SizeUpright(report->transformToAnimate.Get(), {492, 912});
  return root;
}

}  // namespace

void RegisterLearningTemplates() {
  engine::Resources::RegisterTemplate(kProfileChooserTemplate, MakeProfileChooser);
  engine::Resources::RegisterTemplate(kLearningReportTemplate, MakeLearningReport);
}

}  // namespace scenedata
