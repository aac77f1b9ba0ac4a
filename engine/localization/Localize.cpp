/*
 * Keeps a label's text or an image's sprite in step with the current language. Enabling either
 * component goes through FollowLanguage, which applies once and then subscribes to the language
 * event; `changed_` holds that subscription until OnDisable resets it.
 */
#include "engine/localization/Localize.h"

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Applies now and again on every change of language, while the component is enabled.
template <typename T>
Subscription FollowLanguage(T* component) {
  // The callback holds a Ref, not the raw pointer, so it can test that the component still exists
  // before using it.
  Ref<T> self(component);
  component->Apply();
  return Localization::OnLanguageChanged().Subscribe([self] {
    if (self && self->isActiveAndEnabled()) self->Apply();
  });
}

}  // namespace

void Localize::Apply() {
  auto* text = gameObject()->GetComponent<Text>();
  if (!text || term.empty()) return;
  std::string value = Localization::GetTranslation(term);
  text->text = transform ? transform(std::move(value)) : std::move(value);
}

void Localize::OnEnable() {
  changed_ = FollowLanguage(this);
}

void Localize::OnDisable() {
  changed_.Reset();
}

void Localize::DescribeFields(nlohmann::json& out) const {
  out["term"] = term;
}

void LocalizeSprite::Apply() {
  auto* image = gameObject()->GetComponent<Image>();
  if (!image) return;
  // When no sprite loads for this language, the previous picture stays.
  if (auto sprite = Resources::LoadSprite(prefix + Localization::CurrentLanguage()))
    image->sprite = sprite;
  onLocalized.Invoke();
}

void LocalizeSprite::OnEnable() {
  changed_ = FollowLanguage(this);
}

void LocalizeSprite::OnDisable() {
  changed_.Reset();
}

}  // namespace engine
