#include "game/profiles/Profiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/Prefs.h"
#include "game/state/Utils.h"

namespace QV {
namespace {
using engine::Prefs;

// Every stored row, under its stored name.
std::map<std::string, std::string> Rows() {
  std::map<std::string, std::string> out;
  for (const auto& e : Prefs::Store().All())
    out[e.key] = e.isInt ? std::to_string(e.intValue) : "s:" + e.stringValue;
  return out;
}

class ProfilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Profiles::Restore(); }
  engine::World world;  // with settings and answers of its own, in memory
};

TEST_F(ProfilesTest, ASecondChildKeepsOwnProgressAndLeavesTheFirstChildsRowsAsTheyWere) {
  Utils::UpdateCoins(120);
  Utils::CompletePuzzle(3, GameMode::kAddition, DifficultyLevel::kEasy, false);
  Utils::MuteMusic(true);
  const auto firstChildRows = Rows();
  EXPECT_EQ(Profiles::List().size(), 1u);

  auto added = Profiles::Add("tulip");
  ASSERT_TRUE(added.ok);
  ASSERT_TRUE(Profiles::Select(added.id).ok);
  EXPECT_TRUE(Utils::CanSetInitialCoins());  // a fresh child: the starting coins are still due
  EXPECT_FALSE(Utils::IsPuzzleComplete(3, GameMode::kAddition, DifficultyLevel::kEasy, false));
  EXPECT_TRUE(Utils::IsMusicMuted());  // the device's switches are shared
  Utils::UpdateCoins(7);
  Utils::SetLastSelectedPuzzle(9, false);

  // The driver's view: this child's values under the usual names, device values as they are.
  std::map<std::string, int> shown;
  for (const auto& e : Prefs::All()) shown[e.key] = e.intValue;
  EXPECT_EQ(shown, (std::map<std::string, int>{
                       {"CoinsKey", 7}, {"LastSelectedPuzzle", 9}, {"MusicToggle", 1}}));

  ASSERT_TRUE(Profiles::Select(Profiles::kFirstId).ok);
  EXPECT_EQ(Utils::GetCoins(), 120);
  for (const auto& [key, value] : firstChildRows) EXPECT_EQ(Rows()[key], value) << key;
  EXPECT_EQ(Rows()["Child" + std::to_string(added.id) + "/CoinsKey"], "7");
}

TEST_F(ProfilesTest, StartingOverForgetsOnlyTheCurrentChild) {
  Utils::UpdateCoins(50);
  Utils::CompletePuzzle(1, GameMode::kDivision, DifficultyLevel::kHard, false);
  int32_t second = Profiles::Add("owl").id;
  ASSERT_TRUE(Profiles::Select(second).ok);
  Utils::CompletePuzzle(2, GameMode::kAddition, DifficultyLevel::kEasy, false);
  Utils::ClearAllData();
  EXPECT_FALSE(Utils::IsPuzzleComplete(2, GameMode::kAddition, DifficultyLevel::kEasy, false));
  EXPECT_EQ(Profiles::List().size(), 2u);
  ASSERT_TRUE(Profiles::Select(Profiles::kFirstId).ok);
  EXPECT_TRUE(Utils::IsPuzzleComplete(1, GameMode::kDivision, DifficultyLevel::kHard, false));
}

TEST_F(ProfilesTest, RemovingAChildDeletesEveryRowOfIt) {
  Utils::UpdateCoins(10);
  int32_t second = Profiles::Add("frog").id;
  ASSERT_TRUE(Profiles::Select(second).ok);
  Utils::UpdateCoins(30);
  ASSERT_TRUE(Profiles::SetName(second, "Mia").ok);
  engine::AnswerStore::Current().Add({second, 2, 3, 0, 5, true, false, 900, 100, 100});

  ASSERT_TRUE(Profiles::Remove(second).ok);
  EXPECT_EQ(Profiles::CurrentId(), Profiles::kFirstId);  // the current child went: back to one
  EXPECT_EQ(Utils::GetCoins(), 10);
  for (const auto& [key, value] : Rows()) {
    EXPECT_EQ(key.find("Child"), std::string::npos) << key;
    EXPECT_EQ(key.find("Mia"), std::string::npos) << key;
    EXPECT_EQ(value.find("Mia"), std::string::npos) << key;
  }
  EXPECT_TRUE(engine::AnswerStore::Current().Of(second).empty());
  // Ids are not given again, so nothing of the removed child can reappear.
  EXPECT_NE(Profiles::Add("frog").id, second);

  // The first child can go too; its rows under the usual names go with it.
  ASSERT_TRUE(Profiles::Remove(Profiles::kFirstId).ok);
  EXPECT_FALSE(Prefs::Store().HasKey("CoinsKey"));
}

TEST_F(ProfilesTest, BadRequestsChangeNothing) {
  const auto before = Rows();
  EXPECT_FALSE(Profiles::Add("dragon").ok);
  EXPECT_FALSE(Profiles::Add("fox").ok);  // the first child's picture is taken
  EXPECT_FALSE(Profiles::Select(5).ok);
  EXPECT_FALSE(Profiles::Remove(5).ok);
  EXPECT_FALSE(Profiles::Remove(Profiles::kFirstId).ok);  // the last one stays
  EXPECT_FALSE(Profiles::SetName(1, std::string(Profiles::kMaxNameLength + 1, 'a')).ok);
  EXPECT_EQ(Rows(), before);

  for (int i = 1; i < Profiles::kMaxProfiles; ++i)
    EXPECT_TRUE(Profiles::Add(Profiles::FreeAvatars().front()).ok);
  EXPECT_FALSE(Profiles::Add(Profiles::FreeAvatars().front()).ok);
  EXPECT_EQ(Profiles::List().size(), static_cast<size_t>(Profiles::kMaxProfiles));
}

TEST_F(ProfilesTest, AnUnreadableListFallsBackToTheFirstChild) {
  Prefs::Store().SetString("ProfileList", "x:fox,2:unknown,,3");
  Prefs::Store().SetInt("ProfileCurrent", 3);
  Profiles::Restore();
  ASSERT_EQ(Profiles::List().size(), 1u);
  EXPECT_EQ(Profiles::CurrentId(), Profiles::kFirstId);
}

}  // namespace
}  // namespace QV
