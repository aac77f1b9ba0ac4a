/*
 * Drives the settings panel and the panels reached from it, mostly through simulated taps, and
 * reads back what was shown, saved or opened. The usual path is to load a scene, open a panel,
 * wait 0.4 seconds for it to slide, press something, and wait again, because several answers
 * arrive only once a panel has slid away. The birth-year gate sits in the middle of many of these
 * paths: links, ratings and the reset pass through it before anything happens. Language, sound
 * switches, remote configuration and the list of opened addresses are shared state, so the tests
 * drain or restore them in places. The text and number helpers are tested directly, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/ReadAloud.h"
#include "game/audio/SoundManager.h"
#include "game/scenedata/SettingsTemplates.h"
#include "game/services/RemoteConfigManager.h"
#include "game/state/Utils.h"
#include "game/ui/BirthYearGatePanel.h"
#include "game/ui/HyperlinkText.h"
#include "game/ui/LanguageSelectPanel.h"
#include "game/ui/OverlayView.h"
#include "game/ui/ParentsGatePanel.h"
#include "game/ui/Popup.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResetPanel.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/GameFixture.h"

using engine::Localization;
using QV::Utils;

namespace {

// Shared steps for the tests that open panels in a plain scene. Presses go through screen
// positions, so a button that is covered or misplaced makes a test fail just as it would fail a
// player.
class SettingsTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    LoadNow("TestScene");
    Frames(1);
    // Taking the list also empties it, so each test starts by seeing only the addresses it opens
    // itself.
    engine::Application::TakeOpenedUrls();
  }
  // Shows the named overlay and waits until it has slid in, so that later taps find the buttons at
  // rest. The result is null when the overlay shown is not a T.
  template <typename T>
  T* Open(const char* name) {
    // Overlays hang under the scene's second root object, so the loaded scene needs at least two
    // roots.
    engine::GameObject* parent = engine::SceneManager::ActiveScene()->roots()[1].get();
    auto* panel = dynamic_cast<T*>(PopupManager::ShowOverlay(name, parent));
    Seconds(0.4f);
    return panel;
  }
  // Gives null both when the path leads nowhere and when the object there has no such component,
  // so callers can check one result for both.
  template <typename T>
  T* Child(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root->Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Press(engine::GameObject* root, const char* path) {
    auto* b = Child<engine::Selectable>(root, path);
    // A failed ASSERT leaves only this helper, not the test that called it; the path in the
    // message tells which press went wrong.
    ASSERT_TRUE(b) << path;
    // The point {0, 0} in the button's own space is turned into a screen position, so the tap
    // travels the same way as a finger's.
    Tap(engine::UiSystem::ObjectToScreen(b->gameObject()).Apply({0, 0}));
  }
  // Answers the open birth-year gate as a grown-up or as a child would.
  void PassGate(bool grownUp) {
    // The gate has usually just been opened by a press, so it needs time to slide in before its
    // button can be tapped.
    Seconds(0.4f);
    auto* gate = engine::SceneManager::FindObjectOfType<BirthYearGatePanel>();
    ASSERT_TRUE(gate);
    // With 2026 as the current year this types 1986 for a grown-up and 2020 for a child, both far
    // from the limit of 13, so these tests don't depend on the exact bound.
    int year = BirthYearGatePanel::CurrentYear() - (grownUp ? 40 : 6);
    gate->yearField->SetText(std::to_string(year));
    Press(gate->gameObject(), "Panel/ContinueButton");
    // The gate answers only after sliding out; without this wait the caller would look before the
    // answer came.
    Seconds(0.4f);
  }
};

// Both bounds count as valid: in 2026, 2013 gives 13 and 1926 gives 100, while 2014 gives 12 and
// 1925 gives 101. Blanks around the number and a leading plus are accepted, but blanks or letters
// inside it are not, and thirty nines must be refused rather than wrap round to some year.
TEST(BirthYearGateTest, AgeBoundsAndOddInput) {
  // A fixed year keeps the table true whatever the clock says.
  const int year = 2026;
  struct Case {
    std::string typed;
    bool valid;
  } cases[] = {
      {"2013", true},   {"2014", false},
      {"1926", true},   {"1925", false},
      {"", false},      {"   ", false},
      {"abcd", false},  {"19a5", false},
      {"-5", false},    {"-", false},
      {" 1990 ", true}, {"+1990", true},
      {"19 90", false}, {std::string(30, '9'), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BirthYearGatePanel::IsValidAge(c.typed, year, 13, 100), c.valid) << c.typed;
  // Taken as a birth year, 0 would mean an age of 2026, well beyond the upper limit, so the
  // failure value can't be mistaken for a passing answer.
  EXPECT_EQ(BirthYearGatePanel::ReadYear(std::string(30, '1')), 0);  // not a number in range
}

// Accept takes the text already there, the new input, the kind of field and the limit, and returns
// the resulting text. A minus survives only at the front, so "-12-3" becomes "-123". With seven
// characters present, only the 8 of "890" still fits. The limit counts characters, not bytes:
// "Ñan" is three characters but four bytes in UTF-8.
TEST(InputFieldTest, DigitsFieldTakesAtMostEightCharacters) {
  using engine::InputField;
  auto digits = InputField::ContentType::kIntegerNumber;
  EXPECT_EQ(InputField::Accept("", "19a8 5", digits, 8), "1985");
  EXPECT_EQ(InputField::Accept("", "-12-3", digits, 8), "-123");
  EXPECT_EQ(InputField::Accept("1234567", "890", digits, 8), "12345678");
  EXPECT_EQ(InputField::Accept("", "Ñandú", InputField::ContentType::kStandard, 3), "Ñan");
}

TEST_F(SettingsTest, BirthYearGateAnswersThroughItsCallbackAfterSlidingOut) {
  int year = BirthYearGatePanel::CurrentYear();
  // These two years lie on either side of the limit: 13 years ago passes, 12 years ago does not.
  for (auto [typed, expected] : {std::pair{year - 13, true}, std::pair{year - 12, false}}) {
    auto* gate = Open<BirthYearGatePanel>(scenedata::kBirthYearGatePanelTemplate);
    ASSERT_TRUE(gate);
    int calls = 0;
    // Starts as the opposite of what is expected, so the check below can't succeed unless the
    // callback really wrote an answer.
    bool answer = !expected;
    gate->Init([&](bool ok) {
      ++calls;
      answer = ok;
    });
    // Typed through the keyboard: the field takes the focus when pressed.
    Press(gate->gameObject(), "Panel/YearField");
    // Four digits and five sevens make nine characters, one more than the field holds, so the last
    // seven must be dropped.
    engine::Input::QueueText(std::to_string(typed) + "77777");
    Frames(1);
    EXPECT_EQ(gate->yearField->text().size(), 8u);
    // Replaces the overlong text with the plain year before the answer is given.
    gate->yearField->SetText(std::to_string(typed));
    Press(gate->gameObject(), "Panel/ContinueButton");
    // The press alone must not answer yet; the callback waits for the slide to end and then runs
    // exactly once.
    EXPECT_EQ(calls, 0);
    Seconds(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, expected) << typed;
  }
}

// A first run speaks the system's language when the game has it; the player's choice wins later.
TEST_F(SettingsTest, FirstRunTakesTheSystemLanguageAndASavedChoiceWins) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"", "fr_FR.UTF-8", "Français"},
      {"de_AT.UTF-8", "fr_FR.UTF-8", "Deutsch"},  // LC_ALL comes first
      {"", "pt_BR", "Português"},
      {"", "ja_JP.UTF-8", "English"},  // not one of ours
      {"", "C.UTF-8", "English"},
  };
  for (const Case& c : cases) {
    // The language choice is saved in the data folder, so without a new folder the previous case's
    // language could win over the environment.
    dataDir = std::make_unique<testsupport::TempDir>();  // a fresh install
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LANG", c.lang, 1);
    NextRun();
    EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.lcAll << " " << c.lang;
  }
  setenv("LC_ALL", "", 1);
  // The system now asks for French while German is saved. The data folder is kept this time, so
  // the next run has to prefer the saved choice.
  setenv("LANG", "fr_FR.UTF-8", 1);
  Localization::SetCurrentLanguage("Deutsch");  // the player's choice
  NextRun();
  EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
  // Environment variables belong to the whole process and would otherwise reach the tests that run
  // after this one.
  setenv("LANG", "C", 1);
}

// Twenty rounds cover many questions, half answered rightly and half closed. For a correct answer
// of 7 the choices must be 6, 7, 8 and 9 in whatever order.
TEST_F(SettingsTest, ParentsQuestionOffersFourDifferentAnswers) {
  for (int round = 0; round < 20; ++round) {
    auto* gate = Open<ParentsGatePanel>(scenedata::kParentsGatePanelTemplate);
    int calls = 0;
    bool answer = true;
    gate->Show([&](bool ok) {
      ++calls;
      answer = ok;
    });
    // A set drops duplicates, so equality with four members also proves that no answer is offered
    // twice.
    std::set<int> options(gate->answers.begin(), gate->answers.end());
    int c = gate->correctAns;
    EXPECT_EQ(options, (std::set<int>{c - 1, c, c + 1, c + 2}));
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(gate->optionsText[i]->text, std::to_string(gate->answers[i]));
    if (round % 2 == 0) {
      size_t right =
          std::find(gate->answers.begin(), gate->answers.end(), c) - gate->answers.begin();
      // CheckForAnswer expects the position of the pressed option, not the number written on it.
      gate->CheckForAnswer(static_cast<int>(right));
      EXPECT_TRUE(answer);
    } else {
      gate->OnClosePressed();  // closed without an answer
      EXPECT_FALSE(answer);
    }
    Seconds(0.4f);
    // The answer was already given before the slide; this makes sure that the closing panel
    // doesn't give it a second time.
    EXPECT_EQ(calls, 1);
  }
}

// The toggles show the reverse of the stored values: on means not muted. Each press must change
// both the saved choice and the sound source that is playing now.
TEST_F(SettingsTest, SwitchesShowAndSaveTheSoundChoices) {
  // Set before the panel opens, so that the toggle has a saved choice other than the default to
  // show.
  Utils::MuteMusic(true);
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  EXPECT_FALSE(settings->musicToggle->isOn());
  EXPECT_TRUE(settings->soundToggle->isOn());
  Press(settings->gameObject(), "Panel/NormalItems/Music/Toggle");
  EXPECT_TRUE(settings->musicToggle->isOn());
  EXPECT_FALSE(Utils::IsMusicMuted());
  EXPECT_FALSE(SoundManager::sharedInstance()->musicSource->mute());
  Press(settings->gameObject(), "Panel/NormalItems/Sound/Toggle");
  EXPECT_TRUE(Utils::IsSoundMuted());
  EXPECT_TRUE(SoundManager::sharedInstance()->effectSource->mute());
  ASSERT_TRUE(ReadAloud::IsVoiceOn());
  Press(settings->gameObject(), "Panel/NormalItems/Voice/Toggle");
  EXPECT_FALSE(ReadAloud::IsVoiceOn());
  EXPECT_TRUE(Utils::IsVoiceMuted());  // saved with the sound switches
  SoundManager::MuteVoice(false);      // the switch lives on past this test
}

// Whatever was chosen, the list opens at the top unless that hides the chosen row, and the chosen
// row shows whole (not faded, not passing taps to its neighbour).
TEST_F(SettingsTest, LanguageListOpensAtTheTopWithTheChosenRowWhole) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  const auto& languages = Localization::Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(languages[i]);
    // Chosen before the list opens, because the opening position depends on which row is chosen.
    Localization::SetCurrentLanguage(languages[i]);
    settings->OnLanguagePressed();
    Frames(1);
    auto* content = settings->languageSelectPanel->buttonsParentTransform.Get();
    engine::GameObject* row = content->children()[i].get();
    auto* group = row->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    float position = settings->languageSelectPanel->scrollRect->verticalNormalizedPosition();
    if (i < 3) {
      EXPECT_EQ(position, 1);  // the first three rows show whole at the top
    }
    // A tap on the row's middle reaches that row.
    engine::GameObject* hit =
        engine::UiSystem::Raycast(engine::UiSystem::ObjectToScreen(row).Apply({0, 0}));
    while (hit && hit != row) hit = hit->parent();
    // The topmost object under the tap may be a child of the row, so the loop climbs through the
    // parents. It ends at the row, or at null when the tap landed outside it.
    EXPECT_EQ(hit, row) << position;
    // Closes the list so that the next round opens it anew and the position is worked out again.
    settings->OnLanguageSelectBackPressed();
    Frames(1);
  }
  Localization::SetCurrentLanguage("English");
}

TEST_F(SettingsTest, LanguageListIsBuiltOnceAndSwitchesEveryTextAtOnce) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  engine::GameObject* root = settings->gameObject();
  auto* title = Child<engine::Text>(root, "Panel/NormalItems/Title");
  EXPECT_EQ(title->text, "Settings");
  // Two full open-and-close rounds come before the third opening. A list built on each opening
  // would then hold three times as many rows as there are languages.
  for (int i = 0; i < 2; ++i) {
    settings->OnLanguagePressed();
    Frames(1);
    settings->OnLanguageSelectBackPressed();
  }
  settings->OnLanguagePressed();
  Frames(1);
  auto* content = settings->languageSelectPanel->buttonsParentTransform.Get();
  ASSERT_EQ(content->children().size(), Localization::Languages().size());
  auto* french = Child<LanguageSelectButton>(content, "Language 3");
  EXPECT_EQ(french->languageText->text, "Français");  // each language names itself
  Press(content, "Language 3");
  EXPECT_EQ(Localization::CurrentLanguage(), "Français");
  EXPECT_EQ(Child<engine::Text>(root, "Panel/LanguageSelect/Title")->text, "Langue");
  // UpdateState reports whether its row is the chosen language, so exactly this row, and not the
  // first, may say yes.
  EXPECT_TRUE(french->UpdateState());
  EXPECT_FALSE(Child<LanguageSelectButton>(content, "Language 1")->UpdateState());
  auto* logo = Child<engine::Image>(root, "Panel/Logo");
  EXPECT_EQ(logo->sprite->name, "Logo Français");
  settings->OnLanguageSelectBackPressed();
  EXPECT_EQ(title->text, "Réglages");
  // The privacy link was hidden behind the list while the language changed.
  Frames(1);
  auto* privacy = Child<engine::RichText>(root, "Panel/NormalItems/PrivacyLink");
  EXPECT_NE(privacy->text.find("<u><b>politique de confidentialité</b></u>"), std::string::npos)
      << privacy->text;
  // Saved apart from the progress: a reset keeps it, a restart reads it.
  Utils::ClearAllData();
  // Reads the file itself rather than asking Localization, which would still hold the language in
  // memory even if the file were gone.
  std::ifstream saved(engine::PersistentDataPath() / "language.txt");
  std::string name;
  std::getline(saved, name);
  EXPECT_EQ(name, "Français");
  // The back key closes the whole panel, list and all.
  PressBack();
  Seconds(0.4f);
  EXPECT_FALSE(PopupManager::IsAnyOpen());
}

// Both of the rate panel's links leave the game: each asks the gate, and a store page nothing can
// open leaves the game unrated, saying so on the button.
TEST_F(SettingsTest, RatingLinksAskTheGateAndOnlyAnOpenedStorePageCountsAsRated) {
  // A blank must become %20, and the plus and ampersand must be escaped too, since a bare
  // ampersand would end the subject in a mail address.
  EXPECT_EQ(RatePanel::MyEscapeURL("Numbloom Feedback"), "Numbloom%20Feedback");
  EXPECT_EQ(RatePanel::MyEscapeURL("a+b &c"), "a%2Bb%20%26c");
  // Set before the panel opens, because the panel hides the feedback button when there is no
  // address.
  RemoteConfigManager::FeedbackEmail() = "ideas@example.org";
  auto* rate = Open<RatePanel>(scenedata::kRatePanelTemplate);
  EXPECT_EQ(rate->mainText->text.find("{gameName}"), std::string::npos);
  EXPECT_NE(rate->mainText->text.find("Numbloom"), std::string::npos);
  // Changed while the panel is open: the mail's subject has to follow the language in use when the
  // link is pressed.
  Localization::SetCurrentLanguage("Français");
  Press(rate->gameObject(), "Panel/LowRatingButton");
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());  // the gate first
  PassGate(false);
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());
  Press(rate->gameObject(), "Panel/LowRatingButton");
  PassGate(true);
  EXPECT_EQ(engine::Application::TakeOpenedUrls(),
            std::vector<std::string>{"mailto:ideas@example.org?subject=Avis%20sur%20Numbloom"});
  EXPECT_FALSE(rate->IsHiding());
  Localization::SetCurrentLanguage("English");

  // Nothing on this machine opens the store page: not rated, the panel stays and says so.
  std::vector<std::string> asked;
  // Stands in for the system's opener: it notes the address and reports failure through done.
  engine::Application::openUrlHook() = [&](const std::string& url,
                                           engine::Application::OpenResult done) {
    asked.push_back(url);
    done(false);
  };
  int dismissed = 0;
  rate->Init([&] { ++dismissed; });
  Press(rate->gameObject(), "Panel/HighRatingButton");
  PassGate(true);
  // The hook refers to a local list, so it is removed before anything else is opened.
  engine::Application::openUrlHook() = nullptr;
  EXPECT_EQ(asked, std::vector<std::string>{"appstream://com.numbloom.game"});
  EXPECT_FALSE(Utils::HasRated());
  EXPECT_FALSE(rate->IsHiding());
  EXPECT_EQ(Child<engine::Text>(rate->gameObject(), "Panel/HighRatingButton/Caption")->text,
            Localization::GetTranslation(RatePanel::kNotOpenedTerm));
  // The remote configuration may name another store page; opened, it counts as rated.
  RemoteConfigManager::StorePage() = "https://store.example.org/numbloom";
  engine::Application::TakeOpenedUrls();
  Press(rate->gameObject(), "Panel/HighRatingButton");
  PassGate(true);
  EXPECT_EQ(engine::Application::TakeOpenedUrls(),
            std::vector<std::string>{"https://store.example.org/numbloom"});
  EXPECT_TRUE(Utils::HasRated());
  Seconds(0.4f);
  // One call in all: the failed attempt did not dismiss the panel, the successful one did so once.
  EXPECT_EQ(dismissed, 1);
}

TEST_F(SettingsTest, WithoutAFeedbackAddressOnlyTheRatingIsOffered) {
  // The address is shared state that another test fills in; stop here if one is still set, since
  // the rest would mean nothing.
  ASSERT_TRUE(RemoteConfigManager::FeedbackEmail().empty());
  auto* rate = Open<RatePanel>(scenedata::kRatePanelTemplate);
  EXPECT_FALSE(rate->lowRatingButton->activeSelf());
  EXPECT_TRUE(rate->highRatingButton->activeSelf());
  EXPECT_EQ(RatePanel::FeedbackMail(), "");
}

// Wiping the progress sits behind the gate: a child's tap on the big tick never reaches it.
TEST_F(SettingsTest, StartOverAsksTheGateBeforeTheResetPanel) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  Press(settings->gameObject(), "Panel/NormalItems/CenterButtons/ResetButton");
  // The press may open the gate but not the reset panel itself.
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<ResetPanel>());
  PassGate(false);
  EXPECT_FALSE(engine::SceneManager::FindObjectOfType<ResetPanel>());
  Press(settings->gameObject(), "Panel/NormalItems/CenterButtons/ResetButton");
  PassGate(true);
  EXPECT_TRUE(engine::SceneManager::FindObjectOfType<ResetPanel>());
}

// The field's hint shows the form of the answer, never an answer that passes.
TEST_F(SettingsTest, TheYearHintIsNoAnswerInAnyLanguage) {
  int year = BirthYearGatePanel::CurrentYear();
  for (const std::string& language : Localization::Languages()) {
    std::string hint = Localization::GetTranslation("Gate/YearPlaceholder", language);
    // Comparing with '0' to '9' also works on UTF-8 text, as the bytes of accented letters lie
    // outside that range. A hint without digits leaves an empty string, which the gate refuses
    // too.
    std::string digits;
    for (char c : hint)
      if (c >= '0' && c <= '9') digits += c;
    EXPECT_FALSE(BirthYearGatePanel::IsValidAge(digits, year, 13, 100)) << language << ": " << hint;
    EXPECT_FALSE(hint.empty()) << language;
  }
}

TEST_F(SettingsTest, TheVersionShowsAndTheLeaderboardThatDoesNothingDoesNot) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  auto* version = Child<engine::Text>(settings->gameObject(), "Panel/NormalItems/Version");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text, engine::Application::version());
  EXPECT_TRUE(version->gameObject()->activeInHierarchy());
  EXPECT_FALSE(settings->leaderboardButton->activeInHierarchy());
}

// Fills every kind of saved value first, then checks that only the puzzle progress is gone.
TEST_F(SettingsTest, ResetKeepsCoinsRatingSwitchesAndLanguage) {
  Utils::UpdateCoins(120);
  Utils::SaveRatedApp();
  Utils::MuteSound(true);
  Utils::CompletePuzzle(4, QV::GameMode::kAddition, QV::DifficultyLevel::kEasy, false);
  Localization::SetCurrentLanguage("Deutsch");
  int resets = 0;
  auto sub = ResetPanel::OnResetData().Subscribe([&] { ++resets; });
  auto* reset = Open<ResetPanel>(scenedata::kResetPanelTemplate);
  reset->OnYesPressed();
  // A second tap while the panel is closing must not announce another reset.
  reset->OnYesPressed();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Utils::GetCoins(), 120);
  EXPECT_TRUE(Utils::HasRated());
  EXPECT_TRUE(Utils::IsSoundMuted());
  EXPECT_FALSE(
      Utils::IsPuzzleComplete(4, QV::GameMode::kAddition, QV::DifficultyLevel::kEasy, false));
  EXPECT_EQ(Localization::CurrentLanguage(), "Deutsch");
  auto* no = Open<ResetPanel>(scenedata::kResetPanelTemplate);
  no->OnNoPressed();
  EXPECT_EQ(resets, 1);
}

// Each quoted phrase turns into an underlined bold link and loses its quotes; text without quotes
// comes back unchanged.
TEST(HyperlinkTextTest, QuotedPhrasesBecomeLinks) {
  EXPECT_EQ(HyperlinkText::MakeLinks("Read \"this\" and \"that\".", "https://x"),
            "Read <link=https://x><u><b>this</b></u></link> and "
            "<link=https://x><u><b>that</b></u></link>.");
  EXPECT_EQ(HyperlinkText::MakeLinks("No quotes here.", "https://x"), "No quotes here.");
  // The four runs are "a ", "b c", a single blank, and "d</i>". The last one shows that a missing
  // closing tag is accepted.
  auto runs = engine::RichText::Parse("a <link=u><u><b>b c</b></u></link> <b>d</i>");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].text, "b c");
  EXPECT_EQ(runs[1].link, "u");
  EXPECT_TRUE(runs[1].bold && runs[1].underline);
  EXPECT_EQ(runs[3].text, "d</i>");  // an unknown tag stays as text
}

// The wide buttons' captions shrink only to a size a child still reads, in every language.
TEST_F(SettingsTest, ButtonCaptionsStayLargeInEveryLanguage) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  for (const std::string& language : Localization::Languages()) {
    Localization::SetCurrentLanguage(language);
    for (const char* button : {"LanguageButton", "ResetButton"}) {
      std::string path = std::string("Panel/NormalItems/CenterButtons/") + button + "/Caption";
      auto* caption = Child<engine::Text>(settings->gameObject(), path.c_str());
      ASSERT_TRUE(caption) << path;
      // Measures the size after the caption was shrunk to fit, which is what the child sees, not
      // the size asked for.
      EXPECT_GE(caption->EffectiveFontSize(), 24) << language << " " << caption->text;
    }
  }
  Localization::SetCurrentLanguage("English");
}

// A panel opened over the settings hides the settings' close cross under itself and its own cross,
// so only one cross shows.
TEST_F(SettingsTest, PanelsOverTheSettingsCoverItsCloseButton) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  auto screenRect = [this](engine::GameObject* root, const char* path) {
    return Child<engine::RectTransform>(root, path)->ScreenRect();
  };
  engine::Rect cross = screenRect(settings->gameObject(), "Panel/CloseButton");
  for (const char* over : {scenedata::kBirthYearGatePanelTemplate, scenedata::kRatePanelTemplate,
                           scenedata::kParentsGatePanelTemplate}) {
    auto* panel = Open<OverlayView>(over);
    ASSERT_TRUE(panel) << over;
    engine::Rect box = screenRect(panel->gameObject(), "Panel");
    // Not every panel has a cross of its own; the others are measured by their back button.
    engine::Rect own = panel->gameObject()->Find("Panel/CloseButton")
                           ? screenRect(panel->gameObject(), "Panel/CloseButton")
                           : screenRect(panel->gameObject(), "Panel/BackButton");
    // The buttons are round: sweep the rim of the settings' cross.
    engine::Vector2 c = cross.Center(), ownCentre = own.Center();
    // Twenty-four points lie 15 degrees apart. Each has to fall inside the panel's box or within
    // the radius of its own round button.
    for (int i = 0; i < 24; ++i) {
      float a = static_cast<float>(i) * 2 * 3.14159265f / 24;
      engine::Vector2 rim{c.x + std::cos(a) * cross.w / 2, c.y + std::sin(a) * cross.h / 2};
      bool underOwn = std::hypot(rim.x - ownCentre.x, rim.y - ownCentre.y) <= own.w / 2;
      EXPECT_TRUE(box.Contains(rim) || underOwn)
          << over << " leaves the settings' cross showing at " << rim.x << "," << rim.y;
    }
    // Hides this panel so that it can't cover for the next one.
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(SettingsTest, LinkOpensOnlyAfterTheGateAndOnlyWhereItIs) {
  auto* settings = Open<SettingsPanel>(scenedata::kSettingsPanelTemplate);
  auto* label = Child<engine::RichText>(settings->gameObject(), "Panel/NormalItems/PrivacyLink");
  auto* link = label->gameObject()->GetComponent<HyperlinkText>();
  const std::string page = HyperlinkText::ShippedPageUrl("privacy/en.html");
  ASSERT_EQ(label->Links(), std::vector<std::string>{page});
  // Find the link's place by sweeping the label.
  engine::Rect r = label->rectTransform().ScreenRect();
  // Negative values mean not found. The sweep steps four pixels at a time along the label's middle
  // line and keeps the last point of each kind.
  engine::Vector2 onLink{-1, -1}, offLink{-1, -1};
  for (float x = r.x; x < r.x + r.w; x += 4) {
    engine::Vector2 p{x, r.y + r.h / 2};
    (label->LinkAt(p).empty() ? offLink : onLink) = p;
  }
  ASSERT_GE(onLink.x, 0);
  ASSERT_GE(offLink.x, 0);
  engine::TakeLogLines();
  // Neither call may open anything: the first is on the link but has a false flag, the second has
  // a true flag but misses the link.
  link->OpenLinkAt(false, onLink);
  link->OpenLinkAt(true, offLink);
  EXPECT_TRUE(engine::Application::TakeOpenedUrls().empty());
  // A real click opens the birth-year gate; a grown-up's year opens the address.
  Tap(onLink);
  auto* gate = engine::SceneManager::FindObjectOfType<BirthYearGatePanel>();
  ASSERT_TRUE(gate);
  gate->yearField->SetText(std::to_string(BirthYearGatePanel::CurrentYear() - 40));
  // Calls the handler directly instead of tapping, so the gate need not have finished sliding in.
  gate->OnContinuePressed();
  Seconds(0.4f);
  EXPECT_EQ(engine::Application::TakeOpenedUrls(), std::vector<std::string>{page});
  auto lines = engine::TakeLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "linkId= " + page), lines.end());
  // Another language: the label follows, links and all, to that language's own page.
  Localization::SetCurrentLanguage("Español");
  EXPECT_NE(label->text.find("<u><b>política de privacidad</b></u>"), std::string::npos)
      << label->text;
  EXPECT_EQ(label->Links(),
            std::vector<std::string>{HyperlinkText::ShippedPageUrl("privacy/es.html")});
}

// The privacy notice ships with the game, one page per language, written in that language.
TEST_F(SettingsTest, EveryLanguageHasItsOwnShippedPrivacyNotice) {
  // Inserting a page that is already in the set fails, which reveals two languages sharing one
  // notice.
  std::set<std::string> pages;
  for (const std::string& language : Localization::Languages()) {
    std::string relative = Localization::GetTranslation(scenedata::kPrivacyPageTerm, language);
    ASSERT_TRUE(pages.insert(relative).second) << language << " shares " << relative;
    std::ifstream in(std::filesystem::path(NUMBLOOM_TEST_ASSETS) / relative);
    ASSERT_TRUE(in) << relative;
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "privacy/fr.html" has 15 characters, so this starts at 8 and takes "fr". It relies on
    // two-letter codes followed by ".html".
    std::string code = relative.substr(relative.size() - 7, 2);  // "privacy/fr.html"
    EXPECT_NE(html.find("<html lang=\"" + code + "\">"), std::string::npos) << relative;
    EXPECT_NE(html.find("~/.local/share/numbloom"), std::string::npos) << relative;
  }
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix. Blanks in the path are escaped while the slashes stay.
  EXPECT_EQ(HyperlinkText::ShippedPageUrl("a b/c.html").rfind("file:///", 0), 0u);
  EXPECT_NE(HyperlinkText::ShippedPageUrl("a b/c.html").find("/a%20b/c.html"), std::string::npos);
}

}  // namespace

namespace {

// Kept apart from SettingsTest because its test starts in the puzzle selection scene and needs
// none of the helpers above.
class GallerySettingsTest : public testsupport::GameFixture {};

TEST_F(GallerySettingsTest, TheGallerysSettingsButtonOpensTheSettingsAndItsResetRedraws) {
  LoadNow("PuzzleSelectScene");
  Seconds(0.5f);
  auto* button = engine::SceneManager::FindObjectOfType<engine::Button>();
  // Looks the button up by its action, not by its place in the scene; the check that follows fails
  // if no button has that action.
  for (auto* b : engine::SceneManager::FindObjectsOfType<engine::Button>())
    if (b->action == "OnSettingsPressed") button = b;
  ASSERT_EQ(button->action, "OnSettingsPressed");
  button->Click();
  Seconds(0.4f);
  auto* settings = engine::SceneManager::FindObjectOfType<SettingsPanel>();
  ASSERT_TRUE(settings);
  int resets = 0;
  auto sub = ResetPanel::OnResetData().Subscribe([&] { ++resets; });
  // Asks for the reset through the panel's own handler, which still has to go through the gate
  // before the reset panel appears.
  settings->OnResetPressed();
  Seconds(0.4f);
  auto* gate = engine::SceneManager::FindObjectOfType<BirthYearGatePanel>();
  ASSERT_TRUE(gate);
  gate->yearField->SetText(std::to_string(BirthYearGatePanel::CurrentYear() - 40));
  gate->OnContinuePressed();
  Seconds(0.4f);
  auto* reset = engine::SceneManager::FindObjectOfType<ResetPanel>();
  ASSERT_TRUE(reset);
  reset->OnYesPressed();
  EXPECT_EQ(resets, 1);
}

}  // namespace
