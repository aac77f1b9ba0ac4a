#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A private folder per test process, so tests can run in parallel.
class PreferenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<testsupport::TempDir>();
    folder_ = dir_->path();
    file_ = folder_ / "preferences.db";
    SetLogToStderr(false);
    TakeLogLines();
  }
  void TearDown() override { SetLogToStderr(true); }

  std::unique_ptr<testsupport::TempDir> dir_;  // a private folder, so tests run in parallel
  fs::path folder_;
  fs::path file_;
};

TEST(PreferenceStoreTest, ValuesAreTypedAndKeysAreData) {
  auto store = PreferenceStore::OpenInMemory();
  store->SetInt("coins", -7);
  store->SetString("award", "7_1_2");
  // Keys and values are parameters, never SQL.
  const std::string odd = "it's\"; DROP TABLE prefs; --";
  store->SetString(odd, odd);

  EXPECT_EQ(store->GetInt("coins", 5), -7);
  EXPECT_EQ(store->GetString("coins", "def"), "def");  // an int is not a string
  EXPECT_EQ(store->GetString("award", ""), "7_1_2");
  EXPECT_EQ(store->GetInt("award", 5), 5);  // nor the reverse
  EXPECT_EQ(store->GetInt("missing", 9), 9);
  EXPECT_EQ(store->GetString(odd, ""), odd);

  store->SetInt("award", 3);  // a key changes type when rewritten
  EXPECT_EQ(store->GetInt("award", 0), 3);
  EXPECT_EQ(store->GetString("award", "def"), "def");

  auto all = store->All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "award");
  EXPECT_EQ(all[1].key, "coins");
  EXPECT_TRUE(all[1].isInt);
  EXPECT_EQ(all[1].intValue, -7);
  EXPECT_EQ(all[2].key, odd);
  EXPECT_FALSE(all[2].isInt);
  EXPECT_EQ(all[2].stringValue, odd);

  store->DeleteKey("coins");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_TRUE(store->HasKey("award"));
  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
}

// The child signals once the write has returned and then hangs; the parent kills it at once.
// Nothing the child could still have done (flush, close, checkpoint) can help the value survive.
TEST_F(PreferenceFileTest, WriteSurvivesKillRightAfterItReturns) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto store = PreferenceStore::Open(file_);
    store->SetInt("CoinsKey", 41);
    store->SetString("lastPuzzleAwardKey", "7_1_2");
    char report = store->InMemory() ? 'm' : 'w';
    if (::write(ready[1], &report, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char report = 0;
  ssize_t got = ::read(ready[0], &report, 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(report, 'w') << "the child fell back to memory";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = PreferenceStore::Open(file_);
  EXPECT_FALSE(store->InMemory());
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 41);
  EXPECT_EQ(store->GetString("lastPuzzleAwardKey", ""), "7_1_2");
  EXPECT_TRUE(TakeLogLines().empty());
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedFileTest : public PreferenceFileTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndDefaultsAreRead) {
  {
    auto store = PreferenceStore::Open(file_);
    for (int i = 0; i < 300; ++i)
      store->SetString("PuzzleKey" + std::to_string(i), std::string(100, 'a' + i % 26));
    store->SetInt("CoinsKey", 250);
  }
  GetParam().damage(file_);
  const std::string damaged = ReadFile(file_);
  // An older copy is never overwritten.
  fs::path older = file_;
  older += ".corrupt-1";
  WriteFile(older, "older");
  TakeLogLines();

  auto store = PreferenceStore::Open(file_);
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_FALSE(store->InMemory());
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 0);
  EXPECT_TRUE(store->All().empty());
  fs::path moved = file_;
  moved += ".corrupt-2";
  EXPECT_EQ(ReadFile(moved), damaged);
  EXPECT_EQ(ReadFile(older), "older");

  // The fresh file works and keeps what is written.
  store->SetInt("CoinsKey", 3);
  store.reset();
  store = PreferenceStore::Open(file_);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 3);
  EXPECT_TRUE(TakeLogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"NotADatabase",
                   [](const fs::path& file) {
                     WriteFile(file, "not a database, just some words a child's tablet had\n");
                   }},
        DamageCase{"Truncated",
                   [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        DamageCase{"PagesOverwritten",
                   [](const fs::path& file) {
                     std::string bytes = ReadFile(file);
                     // Keep the header page, scribble over the table's pages.
                     for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                     WriteFile(file, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that only shows once the game is running: another connection points the table at a page
// that does not exist, so the next write reports the file malformed.
TEST_F(PreferenceFileTest, WriteThatFindsDamageStartsFreshAndKeepsTheWrite) {
  auto store = PreferenceStore::Open(file_);
  store->SetInt("CoinsKey", 250);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA writable_schema=ON;"
                         "UPDATE sqlite_schema SET rootpage=77 WHERE name='prefs';"
                         "PRAGMA writable_schema=OFF; PRAGMA schema_version=99;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  TakeLogLines();

  store->SetInt("SoundToggle", 1);
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_FALSE(store->InMemory());
  EXPECT_EQ(store->GetInt("SoundToggle", 0), 1);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 0);
  fs::path moved = file_;
  moved += ".corrupt-1";
  EXPECT_TRUE(fs::exists(moved));
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("SoundToggle", 0), 1);
}

TEST_F(PreferenceFileTest, UnwritableFolderFallsBackToMemory) {
  WriteFile(folder_ / "blocker", "a file where a folder should be");
  auto store = PreferenceStore::Open(folder_ / "blocker" / "data" / "preferences.db");
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_TRUE(store->InMemory());
  store->SetInt("CoinsKey", 8);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 8);
}

}  // namespace
}  // namespace engine
