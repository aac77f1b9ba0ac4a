// Every caption on every button, in every language, sits inside its button with room to spare and
// at about the size it was made for: a caption that spills, touches an edge or was shrunk to fit
// reads as broken. Measured with the real font, as the window draws it.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/content/Resources.h"
#include "engine/localization/Localization.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Canvas units at the 960 x 540 reference screen.
constexpr float kSideMargin = 8, kEndMargin = 3;
constexpr float kLeastShare = 0.85f;  // of the size the caption was made for

class CaptionFitTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    backend = engine::HeadlessBackend::Create({.headless = true});
    ASSERT_TRUE(backend);
  }
  void TearDown() override {
    GameFixture::TearDown();  // the scenes' textures go before the backend that made them
    backend.reset();
  }

  static Rect ScreenRect(const engine::GameObject* o, Rect local) {
    engine::UiMatrix m = engine::UiSystem::ObjectToScreen(o);
    Vector2 a = m.Apply({local.x, local.y}), b = m.Apply({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // Checks every captioned button that exists now (or under `root`), shown or not.
  void CheckButtons(const std::string& where, const engine::GameObject* root = nullptr) {
    std::vector<engine::Selectable*> buttons =
        root ? root->GetComponentsInChildren<engine::Selectable>(true)
             : engine::SceneManager::FindObjectsOfType<engine::Selectable>(true);
    for (auto* button : buttons) {
      const engine::GameObject* b = button->gameObject();
      const auto* rt = b->GetComponent<engine::RectTransform>();
      if (!rt) continue;
      Rect box = ScreenRect(b, rt->rect());
      for (auto* text : b->GetComponentsInChildren<engine::Text>(true)) {
        if (text->text.empty()) continue;
        SCOPED_TRACE(where + ": " + b->name() + " \"" + text->text + "\"");
        ++checked;
        float px = text->EffectiveFontSize();
        EXPECT_GE(px, text->fontSize * kLeastShare) << "shrunk";
        Vector2 size = engine::DrawList::MeasureText(text->LaidOut(px), px, text->bold);
        Rect own = text->rectTransform().rect();
        Vector2 c = own.Center();
        Rect drawn =
            ScreenRect(text->gameObject(), {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y});
        EXPECT_GE(drawn.x - box.x, kSideMargin);
        EXPECT_GE(box.x + box.w - (drawn.x + drawn.w), kSideMargin);
        EXPECT_GE(drawn.y - box.y, kEndMargin);
        EXPECT_GE(box.y + box.h - (drawn.y + drawn.h), kEndMargin);
      }
    }
  }

  std::unique_ptr<engine::HeadlessBackend> backend;
  int checked = 0;
};

TEST_F(CaptionFitTest, EveryButtonCaptionKeepsAMarginInEveryLanguage) {
  for (const std::string& language : engine::Localization::Languages()) {
    engine::Localization::SetCurrentLanguage(language);
    for (const std::string& scene : engine::SceneManager::SceneNames()) {
      if (scene == "TestScene") continue;  // the developers' own buttons
      LoadNow(scene);
      Frames(2);
      CheckButtons(language + ", " + scene);
    }
    // Panels and pieces made from templates, each on its own in the test scene.
    LoadNow("TestScene");
    Frames(1);
    engine::GameObject* canvas = engine::SceneManager::ActiveScene()->roots()[1].get();
    for (const std::string& name : engine::Resources::TemplateNames()) {
      engine::GameObject* made = engine::Resources::Instantiate(name, canvas);
      if (!made) continue;
      // Some panels take themselves away at once (a notice with nothing to say).
      engine::Ref<engine::GameObject> alive(made);
      Frames(1);
      if (!alive) continue;
      CheckButtons(language + ", " + name, made);
      engine::Destroy(made);
      Frames(1);
    }
  }
  EXPECT_GE(checked, 30);  // the walk found the captions it is about
  engine::Localization::SetCurrentLanguage("English");
}

}  // namespace
