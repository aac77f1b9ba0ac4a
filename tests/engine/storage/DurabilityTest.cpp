// The stores on a platform that makes files durable only in later rounds (the browser's storage).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/DriverProcess.h"

namespace engine {
namespace {

// Rounds the test lands or fails by hand, in order.
struct Rounds {
  uint64_t requested = 0, landed = 0, failed = 0;
};
class FakeDurability : public Durability {
 public:
  explicit FakeDurability(Rounds& r) : r_(r) {}
  uint64_t Request() override { return ++r_.requested; }
  uint64_t Landed() const override { return r_.landed; }
  uint64_t Failed() const override { return r_.failed; }

 private:
  Rounds& r_;
};

class DurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    TakeLogLines();
    store_ = PreferenceStore::Open(dir_.path() / "preferences.db");
    store_->SetDurability(std::make_shared<FakeDurability>(rounds_));
  }
  void TearDown() override { SetLogToStderr(true); }

  testsupport::TempDir dir_;
  Rounds rounds_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_F(DurabilityTest, ACommittedWriteIsPendingUntilItsRoundLands) {
  store_->SetInt("coins", 250);
  store_->SetString("lang", "de");
  EXPECT_EQ(rounds_.requested, 2u);  // one round per committed batch
  EXPECT_EQ(store_->PendingWrites(), 2u);
  // The first round covers only the first batch.
  rounds_.landed = 1;
  store_->CheckDurability();
  EXPECT_EQ(store_->PendingWrites(), 1u);
  rounds_.landed = 2;
  store_->CheckDurability();
  EXPECT_EQ(store_->PendingWrites(), 0u);
  EXPECT_FALSE(store_->CannotSave());
  EXPECT_EQ(store_->GetInt("coins", 0), 250);
}

TEST_F(DurabilityTest, AFailedRoundKeepsItsWritesAndRetriesThemWithTheNextWrite) {
  store_->SetInt("coins", 250);
  rounds_.failed = 1;
  store_->CheckDurability();
  EXPECT_EQ(store_->PendingWrites(), 1u);
  EXPECT_TRUE(store_->CannotSave());
  EXPECT_EQ(TakeLogLines().size(), 1u);
  store_->CheckDurability();  // told once, not once a frame
  EXPECT_TRUE(TakeLogLines().empty());

  // The next write starts a round that carries both the new and the refused write.
  store_->SetInt("medals", 3);
  EXPECT_EQ(rounds_.requested, 3u);
  EXPECT_EQ(store_->PendingWrites(), 2u);
  rounds_.landed = 3;
  store_->CheckDurability();
  EXPECT_EQ(store_->PendingWrites(), 0u);
  EXPECT_FALSE(store_->CannotSave());

  // Nothing was lost on the way: a store reopened on the same file has both values.
  auto reopened = PreferenceStore::Open(dir_.path() / "preferences.db");
  EXPECT_EQ(reopened->GetInt("coins", 0), 250);
  EXPECT_EQ(reopened->GetInt("medals", 0), 3);
}

TEST_F(DurabilityTest, AFlushAloneRetriesAFailedRound) {
  store_->SetInt("coins", 250);
  rounds_.failed = 1;
  store_->CheckDurability();
  store_->Flush();  // a scene switch
  EXPECT_EQ(rounds_.requested, 2u);
  store_->Flush();  // already on its way: no new round
  EXPECT_EQ(rounds_.requested, 2u);
  rounds_.landed = 2;
  store_->CheckDurability();
  EXPECT_EQ(store_->PendingWrites(), 0u);
}

// Answers are rows added, not values replaced: a failed round must not write them a second time.
TEST_F(DurabilityTest, AnswersWaitForTheirRoundAndAreWrittenOnce) {
  auto answers = AnswerStore::Open(dir_.path() / "answers.db");
  answers->SetDurability(std::make_shared<FakeDurability>(rounds_));
  AnswerRecord r;
  r.owner = 1;
  r.a = 3;
  r.b = 4;
  r.given = 7;
  r.right = true;
  answers->Add(r);
  EXPECT_TRUE(answers->Flush());
  EXPECT_EQ(answers->Pending(), 1u);
  rounds_.failed = rounds_.requested;
  answers->CheckDurability();
  EXPECT_EQ(answers->Pending(), 1u);
  EXPECT_EQ(TakeLogLines().size(), 1u);
  answers->Flush();  // a new round for it, nothing written again
  rounds_.landed = rounds_.requested;
  answers->CheckDurability();
  EXPECT_EQ(answers->Pending(), 0u);
  answers.reset();
  EXPECT_EQ(AnswerStore::Open(dir_.path() / "answers.db")->Of(1).size(), 1u);
}

}  // namespace
}  // namespace engine
