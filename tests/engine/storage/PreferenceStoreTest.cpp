#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/ChildProcess.h"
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

  SetLogToStderr(false);
  TakeLogLines();
  store->SetInt("award", 3);  // a key changes type when rewritten, and says so
  auto lines = TakeLogLines();
  SetLogToStderr(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"award\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"7_1_2\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("integer 3"), std::string::npos) << lines[0];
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
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 250);  // acknowledged before the damage showed
  EXPECT_EQ(store->PendingWrites(), 0u);
  fs::path moved = file_;
  moved += ".corrupt-1";
  EXPECT_TRUE(fs::exists(moved));
  store.reset();
  auto reopened = PreferenceStore::Open(file_);
  EXPECT_EQ(reopened->GetInt("SoundToggle", 0), 1);
  EXPECT_EQ(reopened->GetInt("CoinsKey", 0), 250);
}

// A folder that cannot be made at start keeps the values in memory and saves them once it can.
TEST_F(PreferenceFileTest, FolderThatCannotBeMadeIsRetriedLater) {
  WriteFile(folder_ / "blocker", "a file where a folder should be");
  fs::path file = folder_ / "blocker" / "data" / "preferences.db";
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_FALSE(store->InMemory());
  EXPECT_TRUE(store->CannotSave());
  store->SetInt("CoinsKey", 8);
  store->SetInt("CoinsKey", 9);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 9);
  EXPECT_EQ(store->PendingWrites(), 1u);
  EXPECT_TRUE(TakeLogLines().empty());  // already said

  fs::remove(folder_ / "blocker");
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("CoinsKey", 0), 9);
}

using testsupport::InChild;

// A full disk, made with a file-size limit: no write may grow any file, as when the disk has no
// free block left. Writes are kept and land, in one piece, once there is room again.
TEST_F(PreferenceFileTest, FullDiskKeepsWritesAndSavesThemWhenThereIsRoom) {
  std::string failure = InChild([&]() -> std::string {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    auto store = PreferenceStore::Open(file_);
    store->SetInt("CoinsKey", 500);
    TakeLogLines();
    rlimit full{};
    ::getrlimit(RLIMIT_FSIZE, &full);
    rlimit room = full;
    full.rlim_cur = 0;
    for (const char* suffix : {"", "-wal"}) {  // the shared-memory index never grows
      std::error_code ec;
      fs::path f = file_;
      f += suffix;
      full.rlim_cur = std::max<rlim_t>(full.rlim_cur, fs::file_size(f, ec) * !ec);
    }
    CHILD_EXPECT(::setrlimit(RLIMIT_FSIZE, &full) == 0);

    store->SetInt("CoinsKey", 516);
    store->SetString("lastPuzzleAwardKey", "3_0_0");
    store->SetInt("CoinsKey", 532);
    CHILD_EXPECT(store->GetInt("CoinsKey", 0) == 532);
    CHILD_EXPECT(store->GetString("lastPuzzleAwardKey", "") == "3_0_0");
    CHILD_EXPECT(store->PendingWrites() == 2);
    CHILD_EXPECT(store->CannotSave());
    CHILD_EXPECT(TakeLogLines().size() == 1);  // one line, not one per failed write
    CHILD_EXPECT(!store->Flush());
    // Nothing of the batch has reached the file.
    CHILD_EXPECT(PreferenceStore::Open(file_)->GetInt("CoinsKey", 0) == 500);

    CHILD_EXPECT(::setrlimit(RLIMIT_FSIZE, &room) == 0);
    store->SetInt("completedPuzzles", 1);  // the next write takes the pending ones along
    CHILD_EXPECT(store->PendingWrites() == 0);
    return "";
  });
  EXPECT_EQ(failure, "");
  auto store = PreferenceStore::Open(file_);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 532);
  EXPECT_EQ(store->GetString("lastPuzzleAwardKey", ""), "3_0_0");
  EXPECT_EQ(store->GetInt("completedPuzzles", 0), 1);
}

// Another process holding the write lock costs a short wait, not a freeze, and the write waits
// in memory until the lock is free.
TEST_F(PreferenceFileTest, LockedDatabaseKeepsWritesUntilTheLockIsFree) {
  auto store = PreferenceStore::Open(file_);
  store->SetInt("CoinsKey", 500);
  store->SetString("lastPuzzleAwardKey", "7_1_2");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  TakeLogLines();

  store->SetInt("CoinsKey", 516);
  store->DeleteKey("lastPuzzleAwardKey");
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 516);
  EXPECT_FALSE(store->HasKey("lastPuzzleAwardKey"));
  EXPECT_EQ(store->PendingWrites(), 2u);
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_FALSE(store->Flush());

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store.reset();  // closing (the game's exit) is the last chance, and it is taken
  store = PreferenceStore::Open(file_);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 516);
  EXPECT_FALSE(store->HasKey("lastPuzzleAwardKey"));
}

// A database in the old journal mode, locked by another writer when the game starts: its values
// are read all the same, and changes are saved once the lock is gone.
TEST_F(PreferenceFileTest, LockedAtStartStillReadsTheValues) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=DELETE;"
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO prefs VALUES ('CoinsKey', 500);"
                         "BEGIN IMMEDIATE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto store = PreferenceStore::Open(file_);
  EXPECT_EQ(store->GetInt("CoinsKey", 0), 500);
  EXPECT_TRUE(store->CannotSave());
  EXPECT_EQ(TakeLogLines().size(), 1u);
  store->SetInt("CoinsKey", 550);
  EXPECT_EQ(store->PendingWrites(), 1u);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("CoinsKey", 0), 550);
}

struct ReadOnlyCase {
  const char* name;
  bool folderToo;  // else only the file
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
  *os << c.name;
}
class ReadOnlyStoreTest : public PreferenceFileTest,
                          public ::testing::WithParamInterface<ReadOnlyCase> {};

// A store that cannot be written still shows what it holds. Root ignores file modes, so as root
// the check runs under an unprivileged user id; it is skipped only where even that user can write.
TEST_P(ReadOnlyStoreTest, ReadsWhatIsThereAndKeepsChangesInMemory) {
  {
    auto store = PreferenceStore::Open(file_);
    store->SetInt("CoinsKey", 500);
  }
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (GetParam().folderToo)
    fs::permissions(folder_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  std::string result = InChild([&]() -> std::string {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      return "skip: cannot leave root";
    if (::access(file_.c_str(), W_OK) == 0) return "skip: this process may write any file";
    TakeLogLines();
    auto store = PreferenceStore::Open(file_);
    CHILD_EXPECT(store->GetInt("CoinsKey", 0) == 500);
    CHILD_EXPECT(store->CannotSave());
    CHILD_EXPECT(TakeLogLines().size() == 1);
    store->SetInt("CoinsKey", 516);
    CHILD_EXPECT(store->GetInt("CoinsKey", 0) == 516);
    CHILD_EXPECT(store->PendingWrites() == 1);
    CHILD_EXPECT(TakeLogLines().empty());
    return "";
  });
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "");
  EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("CoinsKey", 0), 500);  // the file is intact
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"File", false},
                                           ReadOnlyCase{"FileAndFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
