/*
 * Checks that answers are held in memory until a flush or the closing of the store writes them to
 * an SQLite file, and that they come back per owner in the order added. Most tests write through
 * one store, close it, and read the file through a second one, so that memory cannot stand in for
 * what was saved. The rest covers the limit per owner, a damaged file, and a write lock held by
 * another connection.
 */
#include "engine/storage/AnswerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Builds a record whose fields agree with each other, with b fixed at 3. Answer(1, 6, false) gives
// 6 * 3 + 1 = 19 as the wrong answer and 1000 + 6 = 1006 as its time, so a larger `a` also means a
// later answer.
AnswerRecord Answer(int32_t owner, int32_t a, bool right, int64_t at = 1000) {
  AnswerRecord r;
  r.owner = owner;
  r.a = a;
  r.b = 3;
  r.kind = 2;
  r.given = right ? a * 3 : a * 3 + 1;
  r.right = right;
  r.turned = a % 2 == 0;
  r.millis = 1500 + a;
  r.at = at + a;
  r.session = at;
  return r;
}

class AnswerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    TakeLogLines();
  }
  void TearDown() override { SetLogToStderr(true); }
  testsupport::TempDir dir_;
  // Initialised from `dir_`, so it must stay declared after it.
  fs::path file_ = dir_.path() / AnswerStore::kFileName;
};

TEST_F(AnswerStoreTest, AnswersWaitForFlushAndComeBackPerOwnerInOrder) {
  {
    auto store = AnswerStore::Open(file_);
    store->Add(Answer(1, 4, true));
    store->Add(Answer(2, 5, false));
    store->Add(Answer(1, 6, false));
    EXPECT_EQ(store->Pending(), 3u);
    EXPECT_EQ(store->Of(1).size(), 2u);  // seen before they are saved
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->Pending(), 0u);
    store->Add(Answer(1, 7, true));  // saved by the closing store
  }
  auto store = AnswerStore::Open(file_);
  ASSERT_EQ(store->Of(1).size(), 3u);
  EXPECT_EQ(store->Of(1)[0], Answer(1, 4, true));
  EXPECT_EQ(store->Of(1)[1], Answer(1, 6, false));
  EXPECT_EQ(store->Of(1)[2], Answer(1, 7, true));
  EXPECT_EQ(store->Of(2).size(), 1u);

  store->RemoveOwner(2);
  ASSERT_TRUE(store->Flush());
  // Opened while `store` is still open, so this reads what the flush put in the file.
  EXPECT_TRUE(AnswerStore::Open(file_)->Of(2).empty());
  EXPECT_EQ(AnswerStore::Open(file_)->Of(1).size(), 3u);
}

TEST_F(AnswerStoreTest, KeepsTheNewestTenThousandPerOwner) {
  auto store = AnswerStore::Open(file_);
  // The values of `a` run from 0 to total - 1. The 25 oldest, 0 to 24, must go, which leaves 25 at
  // the front.
  const int total = static_cast<int>(AnswerStore::kKeepPerOwner) + 25;
  for (int i = 0; i < total; ++i) store->Add(Answer(1, i, true));
  store->Add(Answer(2, 1, true));
  ASSERT_TRUE(store->Flush());
  // Closes the first store before the file is opened again; assigning directly would open the
  // second while the first was still alive.
  store.reset();
  store = AnswerStore::Open(file_);
  ASSERT_EQ(store->Of(1).size(), AnswerStore::kKeepPerOwner);
  EXPECT_EQ(store->Of(1).front().a, 25);
  EXPECT_EQ(store->Of(1).back().a, total - 1);
  EXPECT_EQ(store->Of(2).size(), 1u);  // another child's answers are not trimmed by these
}

TEST_F(AnswerStoreTest, ADamagedFileIsMovedAsideAndPlayGoesOn) {
  testsupport::WriteFile(file_, std::string(4096, 'x'));
  auto store = AnswerStore::Open(file_);
  store->Add(Answer(1, 2, true));
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(fs::exists(dir_.path() / "answers.db.corrupt-1"));
  auto lines = TakeLogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("damaged"), std::string::npos);
  store.reset();
  EXPECT_EQ(AnswerStore::Open(file_)->Of(1).size(), 1u);
}

TEST_F(AnswerStoreTest, AnswersARefusedWriteKeepsAreSavedOnceTheFileAllowsIt) {
  auto store = AnswerStore::Open(file_);
  store->Of(1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock at once, without changing a row, and holds it until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->Add(Answer(1, 3, false));
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->Flush());
  // Two failed flushes neither lose the answer nor queue it twice.
  EXPECT_EQ(store->Pending(), 1u);
  EXPECT_EQ(TakeLogLines().size(), 1u);  // one line while it keeps failing
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  store.reset();
  ASSERT_EQ(AnswerStore::Open(file_)->Of(1).size(), 1u);
}

}  // namespace
}  // namespace engine
