#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiFade.h"

namespace engine {
namespace {

constexpr float kDt = 0.125f;  // exact in binary, so state ends land on frame boundaries

class AnimatorFadeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Engine::tweenHook() = [](float dt, float unscaled) { Tweens::Advance(dt, unscaled); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }
};

TEST_F(AnimatorFadeTest, TriggersMoveStatesAndEachEndIsRaisedOnce) {
  auto* anim = scene().CreateObject("Popup")->AddComponent<Animator>();
  float value = -1;
  std::vector<std::string> ends;
  anim->AddState("Closed", 0, [&](float) { value = 0; });
  anim->AddState("Opening", 0.5f, [&](float t) { value = t; });
  anim->AddState(
      "Open", 1, [&](float) { value = 1; }, /*loop=*/true);
  anim->AddState("Closing", 0.25f, [&](float t) { value = 1 - t; });
  anim->AddTrigger("Open", "Closed", "Opening");
  anim->AddTrigger("Close", "Open", "Closing");
  anim->AddTrigger("Hide", "*", "Closed");
  for (const char* s : {"Closed", "Opening", "Open", "Closing"})
    anim->OnStateEnd(s, [&ends, s] { ends.push_back(s); });
  anim->OnStateEnd("Opening", [anim] { anim->Play("Open"); });

  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Closed");  // the first state is the default
  EXPECT_EQ(ends, (std::vector<std::string>{"Closed"}));

  anim->SetTrigger("Close");  // nothing leaves Closed on Close: kept for later
  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Closed");
  EXPECT_TRUE(anim->IsTriggerSet("Close"));

  anim->SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Opening");
  EXPECT_FLOAT_EQ(value, 0.25f);
  Frames(3);  // Opening ends; its handler plays Open
  EXPECT_EQ(anim->CurrentState(), "Open");
  Frames(1);  // the kept Close now matches
  EXPECT_EQ(anim->CurrentState(), "Closing");
  EXPECT_FALSE(anim->IsTriggerSet("Close"));
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1);
  EXPECT_EQ(ends, (std::vector<std::string>{"Closed", "Opening", "Closing"}));

  anim->SetTrigger("Hide");  // from any state
  Frames(1);
  EXPECT_EQ(anim->CurrentState(), "Closed");
  EXPECT_EQ(ends.back(), "Closed");

  // Looping states never end; scaled time stops them when the game is paused.
  anim->Play("Open");
  size_t endCount = ends.size();
  Frames(20);
  EXPECT_EQ(ends.size(), endCount);
  anim->Play("Opening");
  Time::timeScale() = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
  anim->updateUnscaled = true;
  Frames(1);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorFadeTest, FadesReachTheirTargetAndReplaceEarlierOnes) {
  GameObject* canvas = Canvas0();
  Image* image = CreateImage(canvas, "Panel", Color::White());
  FadeTo(image, 0, 0.5f);
  Frames(2);
  EXPECT_GT(image->color.a, 0);
  EXPECT_LT(image->color.a, 1);
  Frames(3);
  EXPECT_EQ(image->color.a, 0);

  // A newer fade replaces the running one, and runs while the game is paused.
  FadeTo(image, 0.5f, 1);
  Frames(1);
  Time::timeScale() = 0;
  FadeTo(image, 1, 0.25f);
  Frames(12);
  EXPECT_EQ(image->color.a, 1);

  auto* group = canvas->AddComponent<CanvasGroup>();
  FadeTo(group, 0.25f, 0.25f);
  Frames(3);
  EXPECT_EQ(group->alpha, 0.25f);

  // The fade stops with its graphic.
  FadeTo(image, 0, 1);
  EXPECT_TRUE(Tweens::IsTweening(image));
  Destroy(image->gameObject());
  Frames(2);
  EXPECT_FALSE(Tweens::IsTweening(image));
}

}  // namespace
}  // namespace engine
