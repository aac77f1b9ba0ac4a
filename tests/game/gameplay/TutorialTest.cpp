#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRig.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/FilledPiece.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUIMenu.h"
#include "game/gameplay/ProgressiveText.h"
#include "game/gameplay/ShakeDemo.h"
#include "game/gameplay/ShakeDetector.h"
#include "game/gameplay/SkeletonSkinChooser.h"
#include "game/gameplay/TapTutorial.h"
#include "game/gameplay/TutorialCharacterMouth.h"
#include "game/gameplay/TutorialPanel.h"
#include "game/scenedata/Layers.h"
#include "game/ui/Popup.h"
#include "tests/support/GameFixture.h"

using engine::SceneManager;

namespace {

class TutorialTest : public testsupport::GameFixture {
 protected:
  template <typename T>
  T* Find() {
    return SceneManager::FindObjectOfType<T>(true);
  }
  GameController* Controller() { return Find<GameController>(); }
  // A first board of the run.
  void PlayFirstBoard(bool accelerometer = true) {
    TutorialPanel::canPlayTutorial() = true;
    GameController::shouldShowShakeDemo() = true;
    engine::Input::SetAcceleration(accelerometer, {0, 0, -1});
    PlayBoard(3, "kAddition", "kEasy");
  }
  void Next() {
    Find<TutorialPanel>()->OnNextPressed();
    Frames(1);
  }
  // Objects of the board that are on the tutorial layer.
  int OnTutorialLayer() {
    int n = 0;
    for (auto* p : engine::Alive(Controller()->filledPieces))
      n += p->gameObject()->layer() == layers::kTutorial;
    for (auto* s : engine::Alive(Controller()->emptyPieces))
      n += s->gameObject()->layer() == layers::kTutorial;
    return n;
  }
  int OverlayMask() { return Controller()->tutorial.overlayCamera->cullingMask; }
};

engine::AudioClipPtr Clip(float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "clip";
  clip->length = seconds;
  return clip;
}

TEST(TutorialMouthTest, LoopCountIsOddAndNeverEndless) {
  struct Case {
    float length;
    int loops;
  } cases[] = {{2.35f, 23}, {2.45f, 23}, {0.3f, 3}, {0.2f, 1}, {0.1f, 1}, {0.05f, 1}, {0, 1}};
  for (auto c : cases) EXPECT_EQ(TutorialCharacterMouth::MouthLoops(c.length), c.loops) << c.length;
}

TEST_F(TutorialTest, TextIsWrittenOutAtTheClipsPace) {
  LoadNow("GamePlayScene");
  engine::GameObject* o = SceneManager::ActiveScene()->CreateObject("Label");
  auto* label = o->AddComponent<engine::Text>();
  auto* text = o->AddComponent<ProgressiveText>();
  auto shown = [label] {
    if (label->visibleCharacters < 0) return label->text;
    return label->text.substr(
        0, engine::Utf8Prefix(label->text, static_cast<size_t>(label->visibleCharacters)));
  };
  int completions = 0;
  auto sub = text->OnTextSetComplete.Subscribe([&] { ++completions; });
  // 40 characters over a 4 s clip: one every 0.1 s.
  text->SetText(std::string(40, 'a'), 4.0f / 40);
  Seconds(1.0f);
  EXPECT_NEAR(text->index, 10, 1);
  Seconds(3.1f);
  EXPECT_EQ(shown(), std::string(40, 'a'));
  EXPECT_EQ(completions, 1);

  // Whole characters only, accents included.
  text->SetText("¡Sí!", 0.1f);
  Seconds(0.12f);
  EXPECT_EQ(shown(), "¡");
  Seconds(0.4f);
  EXPECT_EQ(shown(), "¡Sí!");
  EXPECT_EQ(ProgressiveText::CharacterCount("¡Sí!"), 4);

  // Nothing to pace: shown at once, completed on the next frame (after the voice has started).
  completions = 0;
  text->SetText("", 0.1f);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
}

// While the bubble's line is written out, what is drawn keeps one size and one place: the first
// letter never moves (no re-centring) and the letters never shrink, in every language.
TEST_F(TutorialTest, TutorialTextIsLaidOutWholeThenRevealed) {
  for (const char* language : {"English", "Deutsch", "Português"}) {
    SCOPED_TRACE(language);
    engine::Localization::SetCurrentLanguage(language);
    PlayFirstBoard();
    auto* progressive = Find<TutorialPanel>()->tutorialText.Get();
    auto* text = progressive->gameObject()->GetComponent<engine::Text>();
    std::vector<float> sizes, starts;
    std::string last;
    for (int frame = 0; frame < 600 && (progressive->IsRevealing() || sizes.empty()); ++frame) {
      Frames(1);
      std::vector<engine::DrawItem> items;
      text->Emit(engine::UiSystem::ObjectToScreen(text->gameObject()), {}, items);
      if (items.empty()) continue;
      const engine::DrawItem& first = items.front();
      float width = engine::DrawList::MeasureText(first.text, first.fontPx, first.bold).x;
      float left = first.center.x - (first.align < 0 ? first.size.x : width) / 2;
      sizes.push_back(first.fontPx);
      starts.push_back(left);
      last = first.text;
    }
    ASSERT_GT(sizes.size(), 10u);
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()),
              *std::max_element(sizes.begin(), sizes.end()));
    EXPECT_NEAR(*std::min_element(starts.begin(), starts.end()),
                *std::max_element(starts.begin(), starts.end()), 1.5f);
    EXPECT_FALSE(last.empty());
  }
  engine::Localization::SetCurrentLanguage("English");
}

TEST_F(TutorialTest, MouthMovesWhileSpeakingAndRestsOpen) {
  LoadNow("GamePlayScene");
  engine::GameObject* o = SceneManager::ActiveScene()->CreateObject("Mouth");
  auto* mouth = o->AddComponent<TutorialCharacterMouth>();
  mouth->speakingClips = {Clip(0.55f), Clip(0.04f)};
  EXPECT_FLOAT_EQ(mouth->GetSpeakingClipLength(), 0.55f);
  mouth->Speak();
  EXPECT_FLOAT_EQ(o->transform().localScale().y, 0.5f);
  EXPECT_FLOAT_EQ(mouth->GetSpeakingClipLength(), 0.04f);  // the next clip
  Seconds(0.6f);                                           // five halves of 0.1 s
  EXPECT_FLOAT_EQ(o->transform().localScale().y, 1);
  mouth->Speak();  // shorter than one cycle: moves once, then stops
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(o->transform().localScale().y, 1);
  EXPECT_EQ(mouth->speakingClipIndex, 0);  // wrapped
}

TEST_F(TutorialTest, FiveStepsLightUpTheBoardAndPutEverythingBack) {
  PlayFirstBoard();
  auto* panel = Find<TutorialPanel>();
  auto* gc = Controller();
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->veil->activeSelf());
  EXPECT_EQ(OverlayMask(), gc->tutorial.highlightedEmptyPiecesMask);
  EXPECT_EQ(Find<ProgressiveText>()->targetStr,
            engine::Localization::GetTranslation("Tutorials/Tutorial_1"));
  Next();
  EXPECT_EQ(OverlayMask(), gc->tutorial.highlightedAnswersPiecesMask);
  Next();  // rotation: the hint appears on a piece lifted above the veil
  EXPECT_EQ(OverlayMask(), gc->tutorial.highlightTutorialMask);
  ASSERT_TRUE(gc->tutorial.tutorialPieceToMove);
  FilledPiece* taught = gc->tutorial.tutorialPieceToMove.Get();
  EXPECT_EQ(taught->gameObject()->layer(), layers::kTutorial);
  EXPECT_TRUE(gc->tutorial.tapTutorial);
  // Next pressed in the same frame as the move step: nothing is skipped.
  Find<TutorialPanel>()->OnNextPressed();
  Next();
  Seconds(1.2f);
  EXPECT_TRUE(taught->isPlacedCorrectly);  // the tutorial placed it for real
  EXPECT_EQ(gc->placedPieces, 1);
  Next();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->veil->activeSelf());
  EXPECT_FALSE(TutorialPanel::canPlayTutorial());
  EXPECT_EQ(OverlayMask(), gc->tutorial.defaultMask);
  EXPECT_EQ(OnTutorialLayer(), 0);
  EXPECT_FALSE(gc->tutorial.tutorialPieceToMove);
  Next();  // a press after the end does nothing
  EXPECT_EQ(panel->tutorialNumber, TutorialPanel::maxTutorials + 2);
  // Then the shaken phone, which ends in a real shuffle and the tap hint.
  auto* demo = Find<ShakeDemo>();
  EXPECT_TRUE(demo->IsShowing());
  // A quarter second, then three wobbles of 1.7 s: 5.35 s in all.
  Seconds(5.25f);
  EXPECT_TRUE(demo->IsShowing());
  Seconds(0.2f);
  EXPECT_FALSE(demo->IsShowing());
  EXPECT_TRUE(gc->tutorial.tapTutorial);
}

TEST_F(TutorialTest, LeavingMidwayRestartsTheTutorialOnTheNextBoard) {
  PlayFirstBoard();
  Next();
  Next();
  // The back key asks whether to leave, above the tutorial; staying goes on where it was.
  PressBack();
  Seconds(0.4f);
  EXPECT_TRUE(PopupManager::IsAnyOpen());
  EXPECT_EQ(Find<TutorialPanel>()->tutorialNumber, 4);
  PlayBoard(4, "kAddition", "kEasy");
  auto* panel = Find<TutorialPanel>();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->tutorialNumber, 2);  // step 1 again
  EXPECT_EQ(OverlayMask(), Controller()->tutorial.highlightedEmptyPiecesMask);
}

// Real taps while the flower talks: the on-screen back arrow asks to leave and the palette
// changes the colour, at every step; the next button sits apart from both.
TEST_F(TutorialTest, BackArrowAndPaletteWorkWhileTheTutorialTalks) {
  PlayFirstBoard();
  auto rect = [](const char* path) {
    return engine::RectTransform::Of(SceneManager::FindByPath(path))->ScreenRect();
  };
  auto centre = [&](const char* path) {
    engine::Rect r = rect(path);
    return engine::Vector2{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto* menu = Find<GameUIMenu>();
  auto* panel = Find<TutorialPanel>();
  engine::Rect next = rect("TutorialCanvas/TutorialPanel/NextButton");
  for (const char* path : {"GameUI/BackButton", "GameUI/ChangeBackgroundButton"})
    EXPECT_FALSE(next.Overlaps(rect(path))) << path;
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    int colour = menu->currentBackgroundIndex;
    Tap(centre("GameUI/ChangeBackgroundButton"));
    EXPECT_EQ(menu->currentBackgroundIndex, colour + 1);
    Tap(centre("GameUI/BackButton"));
    Seconds(0.4f);
    ASSERT_TRUE(PopupManager::IsAnyOpen());
    PressBack();  // stay
    Seconds(0.4f);
    EXPECT_FALSE(PopupManager::IsAnyOpen());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Next();
  }
}

TEST_F(TutorialTest, TapHintTurnsItsPieceEachCycleUntilAPieceIsTouched) {
  PlayFirstBoard();
  for (int i = 0; i < 6; ++i) Next();
  Seconds(6.2f);
  auto* gc = Controller();
  TapTutorial* hint = gc->tutorial.tapTutorial.Get();
  ASSERT_TRUE(hint);
  FilledPiece* piece = hint->pieceForTutorial.Get();
  ASSERT_TRUE(piece);
  // The topmost loose piece, so nothing covers the hand.
  for (auto* p : engine::Alive(gc->filledPieces))
    if (p->CanMove) {
      EXPECT_LE(p->SortingOrder(), piece->SortingOrder());
    }
  float before = piece->transform().localRotationZ();
  Seconds(1.1f);
  EXPECT_EQ(piece->transform().localRotationZ(), FilledPiece::NextQuarterTurn(before));
  // A child who waits half a minute hears a few soft clicks, not one at full volume every tap.
  engine::Mixer::TakePlayed();
  nlohmann::json fields;
  hint->DescribeFields(fields);
  int tapsBefore = fields["taps"];
  Seconds(34);
  hint->DescribeFields(fields);
  int taps = fields["taps"].get<int>() - tapsBefore;
  int clicks = 0;
  for (const auto& cue : engine::Mixer::TakePlayed())
    if (cue.clip == "spin_piece") {
      ++clicks;
      EXPECT_LT(cue.volume, 0.5f);
    }
  EXPECT_GE(taps, 28);
  EXPECT_GE(clicks, 4);
  EXPECT_LE(clicks, taps / 3);
  gc->OnPieceTouched();
  Frames(1);
  EXPECT_FALSE(gc->tutorial.tapTutorial);
}

// The character's lines and the read-aloud share one voice: through all five steps (step 4 snaps a
// piece in, which reads its fact aloud) the two never speak at once, the fact still comes once the
// line is over, and the music plays on under them.
TEST_F(TutorialTest, OneVoiceAtATimeAndTheMusicPlaysOnUnderIt) {
  PlayFirstBoard();
  auto* mouth = Find<TutorialCharacterMouth>();
  auto* reader = Find<ReadAloud>();
  auto* sounds = Find<SoundManager>();
  ASSERT_TRUE(mouth && reader && sounds && sounds->musicSource);
  engine::Mixer::TakePlayed();
  int overlaps = 0, silentMusic = 0;
  auto watch = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      overlaps +=
          mouth->speakSource && mouth->speakSource->isPlaying() && reader->voiceSource->isPlaying();
      silentMusic += !sounds->musicSource->isPlaying();
    }
  };
  for (int step = 1; step <= 5; ++step) {
    watch(mouth->GetSpeakingClipLength() + 0.2f);
    Next();
  }
  watch(3);
  std::vector<std::string> read;
  for (const auto& cue : engine::Mixer::TakePlayed())
    if (cue.channel == "voice") read.push_back(cue.clip);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(silentMusic, 0);
  EXPECT_FALSE(read.empty()) << "the fact of the piece step 4 placed was never read";

  // A line that starts while a phrase is read stops the phrase.
  ReadAloud::SayNumber(7);
  ASSERT_TRUE(reader->voiceSource->isPlaying());
  ReadAloud::GiveWayTo(mouth->speakSource.Get());
  EXPECT_FALSE(reader->voiceSource->isPlaying());
}

TEST_F(TutorialTest, NoAccelerometerShufflesOnceAfterTheTutorial) {
  PlayFirstBoard(false);
  auto* gc = Controller();
  engine::Vector3 start = gc->filledPieces[0]->transform().position();
  for (int i = 0; i < 6; ++i) Next();
  Frames(2);
  auto* detector = Find<ShakeDetector>();
  EXPECT_FALSE(detector->supportsAccelerometer);
  EXPECT_FALSE(Find<ShakeDemo>()->IsShowing());  // no shaking to demonstrate
  EXPECT_TRUE(gc->tutorial.tapTutorial);
  Seconds(1);
  EXPECT_NE(gc->filledPieces[0]->transform().position(), start);
  // Next was pressed faster than the taught piece travels: the shuffle did not carry it off.
  EXPECT_EQ(gc->placedPieces, 1);
  EXPECT_EQ(OnTutorialLayer(), 0);
  nlohmann::json fields;
  detector->DescribeFields(fields);
  EXPECT_EQ(fields["detections"], 1);
  Seconds(3);
  detector->DescribeFields(fields);
  EXPECT_EQ(fields["detections"], 1);
}

TEST_F(TutorialTest, OnlyASharpJoltCountsAsAShake) {
  PlayBoard(3, "kAddition", "kEasy");
  auto* detector = Find<ShakeDetector>();
  int shakes = 0;
  auto sub = detector->OnShakeDetected.Subscribe([&] { ++shakes; });
  Seconds(2);  // lying still
  EXPECT_EQ(shakes, 0);
  engine::Input::SetAcceleration(true, {1.5f, 0, -1});  // 1.5 g above the average: not enough
  Frames(1);
  EXPECT_EQ(shakes, 0);
  engine::Input::SetAcceleration(true, {0, 0, -1});
  Seconds(2);
  engine::Input::SetAcceleration(true, {2.6f, 0, -1});
  Frames(3);
  EXPECT_GE(shakes, 3);  // every frame it holds
  engine::Input::SetAcceleration(true, {0, 0, -1});
  Seconds(3);
  int after = shakes;
  Seconds(1);
  EXPECT_EQ(shakes, after);
}

TEST_F(TutorialTest, CharacterWearsTheLanguagesSkin) {
  PlayFirstBoard();
  auto* chooser = Find<SkeletonSkinChooser>();
  auto* rig = chooser->gameObject()->GetComponent<engine::SpriteRig>();
  EXPECT_EQ(rig->skinName(), "English Title");  // no replacement: its own name
  EXPECT_EQ(chooser->SkinFor("Español"), "Spanish Title");
  ASSERT_TRUE(engine::Localization::SetCurrentLanguage("Deutsch"));
  chooser->ApplySkin();
  EXPECT_EQ(rig->skinName(), "German Title");
  EXPECT_TRUE(rig->Slot("head")->sprite);
  EXPECT_FALSE(rig->SetSkin("Klingon Title"));
  EXPECT_EQ(rig->skinName(), "German Title");
  // The sway moves bones; the set-up pose puts them back.
  engine::GameObject* leaf = rig->Bone("leafL");
  Seconds(0.3f);
  EXPECT_NE(leaf->transform().localRotationZ(), 0);
  rig->SetSlotsToSetupPose();
  EXPECT_EQ(leaf->transform().localRotationZ(), 0);
}

}  // namespace
