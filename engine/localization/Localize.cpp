#include "engine/localization/Localize.h"

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Localize::Start() {
  OnLocalize();
}

void Localize::Update() {
  if (Localization::CurrentLanguage() != language_) OnLocalize();
}

void Localize::OnLocalize() {
  language_ = Localization::CurrentLanguage();
  std::string translation = Localization::GetTranslation(term);
  if (auto* text = gameObject()->GetComponent<Text>()) text->text = translation;
  if (auto* image = gameObject()->GetComponent<Image>())
    if (auto sprite = Resources::LoadSprite(translation)) image->sprite = sprite;
  onLocalized.Invoke();
}

void Localize::DescribeFields(nlohmann::json& out) const {
  out["term"] = term;
  out["language"] = language_;
}

}  // namespace engine
