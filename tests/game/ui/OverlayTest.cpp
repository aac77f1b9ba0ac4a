/*
 * Runs overlays and popups through their whole life: shown under a parent, animated in, closed by
 * button or back key, and destroyed when the slide-out ends. A small test panel, registered as a
 * template, writes its show and hide calls to a shared journal, so the tests can check their order
 * as well as the box's position. The fixture registers the template before anything asks for it by
 * name and empties the journal after the scene has loaded. The popup test uses the game's own
 * template instead.
 */
#include "game/ui/OverlayView.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/QuitPanels.h"
#include "game/scenedata/Templates.h"
#include "game/scenedata/UiBuild.h"
#include "game/scenes/ProgressiveSceneLoading.h"
#include "game/scenes/SceneNames.h"
#include "game/ui/Popup.h"
#include "tests/support/GameFixture.h"

namespace {

// Logs the four show and hide hooks in the order they are called. The hooks use the journal
// without a null check, so it must be set before the panel is shown.
class TestPanel : public OverlayView {
  ENGINE_COMPONENT(TestPanel)
 public:
  // Not owned: MakeTestPanel points it at gJournal, which outlives the panels.
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnShowStart() override { journal->push_back("OnShowStart"); }
  void OnShowComplete() override { journal->push_back("OnShowComplete"); }
  void OnHideStart() override { journal->push_back("OnHideStart"); }
  void OnHideComplete() override { journal->push_back("OnHideComplete"); }
};

// The template function takes no arguments, so the journal and the animation to use reach it
// through these two variables. A test has to set gAnim before it calls ShowOverlay.
std::vector<std::string> gJournal;
AnimType gAnim = AnimType::kTopToBottom;

// Builds a canvas with one box resting at y = 40. That height is deliberately not 0, so a slide
// that ended at the centre instead of the resting place would be noticed. Ownership of the tree
// passes to the caller.
std::unique_ptr<engine::GameObject> MakeTestPanel() {
  auto root = scenedata::ui::MakeTemplateCanvas("TestPanel", 50);
  engine::GameObject* box =
      scenedata::ui::MakeRect(root.get(), "Box", {0.5f, 0.5f}, {0, 40}, {300, 200});
  auto* panel = root->AddComponent<TestPanel>();
  panel->journal = &gJournal;
  panel->transformToAnimate = box;
  panel->showAnimType = gAnim;
  return root;
}

class OverlayTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Resources::RegisterTemplate("TestPanel", MakeTestPanel);
    LoadNow(QV::scenes::kProblemSelect);
    Frames(1);
    gJournal.clear();
    parent = engine::SceneManager::FindByPath("MenuUI");
  }
  float BoxY(OverlayView* v) { return v->transformToAnimate->transform().localPosition().y; }
  // Counts the button sounds among the cues taken from the mixer. Earlier cues have to be taken
  // first if a count is to cover one action only.
  int ButtonSounds() {
    int n = 0;
    for (auto& cue : engine::Mixer::TakePlayed()) n += cue.clip == "button_tap";
    return n;
  }
  engine::GameObject* parent = nullptr;
};

TEST_F(OverlayTest, SlidesInFromOneDesignHeightAndOutDownwardsOnce) {
  for (AnimType anim : {AnimType::kTopToBottom, AnimType::kBottomToTop}) {
    gAnim = anim;
    gJournal.clear();
    OverlayView* v = PopupManager::ShowOverlay("TestPanel", parent);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gJournal, std::vector<std::string>{"OnShowStart"});
    // The box starts at plus or minus 540 itself, not at 540 from its resting place, while
    // originalYPos keeps the 40 to slide to.
    EXPECT_FLOAT_EQ(BoxY(v), anim == AnimType::kBottomToTop ? -540.0f : 540.0f);
    EXPECT_FLOAT_EQ(v->originalYPos, 40);
    Seconds(0.15f);  // close half-way through the slide-in
    // Discards the cues played so far, so the count below covers the two close presses alone.
    engine::Mixer::TakePlayed();
    // Set by hand so that the test can see the close reset it.
    ProgressiveSceneLoading::IsQuitted() = true;
    v->OnClosePressed();
    v->OnClosePressed();  // a second close while sliding out does nothing
    EXPECT_FALSE(ProgressiveSceneLoading::IsQuitted());
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_FLOAT_EQ(BoxY(v), 40);  // leaves from its resting place
    // The Ref turns false once the panel is destroyed. The raw pointer may still be used after the
    // first 0.2 seconds, as the slide-out is under way, but not after the second.
    engine::Ref<OverlayView> ref(v);
    Seconds(0.2f);
    EXPECT_LT(BoxY(v), 40);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    // OnShowComplete is missing because the close came before the slide-in had ended, and the
    // second close added no further OnHideStart.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"OnShowStart", "OnHideStart", "OnHideComplete"}));
  }
}

// Both overlays must start hiding from a single press, not just the one on top. The wait before it
// lets them finish sliding in.
TEST_F(OverlayTest, BackKeyReachesEveryOpenOverlay) {
  engine::Ref<OverlayView> a(PopupManager::ShowOverlay("TestPanel", parent));
  engine::Ref<OverlayView> b(PopupManager::ShowOverlay("TestPanel", parent));
  Seconds(0.4f);
  EXPECT_TRUE(PopupManager::IsAnyOpen());
  PressBack();
  EXPECT_TRUE(a->IsHiding());
  EXPECT_TRUE(b->IsHiding());
  Seconds(0.4f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(PopupManager::IsAnyOpen());
}

TEST_F(OverlayTest, PopupButtonsFollowTheirTitles) {
  int pressed = 0;
  // Three empty titles, so all three buttons should be hidden; the second popup has just a right
  // title and a callback for it.
  PopupManager::ShowPopup("Hello", parent, "", "", "", nullptr, nullptr, nullptr, true);
  PopupManager::ShowPopup(
      "Hi", parent, "", "Right", "", nullptr, [&] { ++pressed; }, nullptr, false);
  auto popups = engine::SceneManager::FindObjectsOfType<Popup>();
  ASSERT_EQ(popups.size(), 2u);
  // Relies on the popups being listed in the order in which they were shown.
  Popup* silent = popups[0];
  Popup* one = popups[1];
  for (auto* btn :
       {silent->leftButton.Get(), silent->rightButton.Get(), silent->centerButton.Get()})
    EXPECT_FALSE(btn->gameObject()->activeSelf());
  EXPECT_FALSE(one->leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(one->rightButton->gameObject()->activeSelf());
  EXPECT_FALSE(one->centerButton->gameObject()->activeSelf());
  EXPECT_EQ(one->rightButtonText->text, "Right");
  EXPECT_EQ(one->mainText->text, "Hi");
  Frames(1);
  one->rightButton->Click();
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(one->isActiveAndEnabled());  // a press does not close it

  // The template animates its show: the first one starts at scale 0.
  EXPECT_LT(silent->transformToAnimate->transform().localScale().x, 1.0f);
  // The first popup was shown with animation and needs time to scale away, so the count is taken
  // after 0.4 seconds. The other one, shown without it, needs a single frame.
  PopupManager::RemovePopup();  // one at a time, this one scaling out
  Seconds(0.4f);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Popup>().size(), 1u);
  PopupManager::RemovePopup();  // shown without animation: gone at once
  Frames(1);
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<Popup>().empty());
  PopupManager::RemovePopup();  // none left: nothing happens
}

}  // namespace
