#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class ToggleGroup;
}  // namespace engine
class QVToggle;

// One row of the language list: a toggle that switches the game to its language.
class LanguageSelectButton : public engine::Component {
  ENGINE_COMPONENT(LanguageSelectButton)
 public:
  engine::Ref<engine::Text> languageText;
  std::string languageName;  // the language this row sets

  void Init(engine::ToggleGroup* toggleGroup, const std::string& languageTitle,
            const std::string& language);
  void OnToggled();
  // On exactly when its language is the current one; returns that.
  bool UpdateState();

 protected:
  void OnDestroy() override;

 private:
  QVToggle* Toggle() const;
  engine::Subscription pressed_;
};

// The list of languages, each naming itself; built once, scrolled to the current language.
class LanguageSelectPanel : public engine::Component {
  ENGINE_COMPONENT(LanguageSelectPanel)
 public:
  static constexpr float kRowHeight = 78;
  engine::Ref<engine::GameObject> buttonsParentTransform;  // holds the rows and a toggle group
  engine::Ref<engine::ScrollRect> scrollRect;
  std::string languageSelectButtonTemplate;
  std::vector<std::string> languages;

  void Show();
  void Hide();
  // Where the list opens when the current language is row p (1-based): at the top when that row
  // shows whole there, else scrolled just far enough to show it whole.
  static float OpeningScrollPosition(int p, float viewHeight, float contentHeight);

 protected:
  void Start() override;
};
