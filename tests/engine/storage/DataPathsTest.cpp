/*
 * Checks how the data folder is chosen and how files are replaced as a whole. The choice goes from
 * an explicitly set folder to XDG_DATA_HOME to HOME, and the chosen folder is created when asked
 * for. Writes are judged by the content left behind, the folder listing, which would show a stray
 * temporary, and the number of log lines.
 */
#include "engine/storage/DataPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

class DataPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<testsupport::TempDir>();
    folder_ = dir_->path();
    SetLogToStderr(false);
    TakeLogLines();
  }
  void TearDown() override { SetLogToStderr(true); }
  // Lists bare names, one level deep. The iteration order is unspecified, so comparing the result
  // with a fixed list works only for folders of a single entry, as here.
  std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    return out;
  }

  std::unique_ptr<testsupport::TempDir> dir_;  // a private folder, so tests run in parallel
  fs::path folder_;
  World world_;
};

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // A null `value` unsets the variable. The old value is copied because setenv may invalidate the
  // pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is unset again and not left as an
  // empty string.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(DataPathsTest, ChosenFolderWinsThenXdgThenHome) {
  const std::string xdg = (folder_ / "xdg").string();
  const std::string home = (folder_ / "home").string();
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
  ScopedEnv homeEnv("HOME", home.c_str());

  SetPersistentDataPath(folder_ / "chosen");
  EXPECT_EQ(PersistentDataPath(), folder_ / "chosen");
  EXPECT_TRUE(fs::is_directory(folder_ / "chosen"));

  // An empty path withdraws the choice, and the environment decides again. The folder name is
  // appended under XDG_DATA_HOME, whereas a chosen folder is used as it is.
  SetPersistentDataPath({});
  EXPECT_EQ(PersistentDataPath(), folder_ / "xdg" / "numbloom");
  EXPECT_TRUE(fs::is_directory(folder_ / "xdg" / "numbloom"));

  // A relative or empty XDG_DATA_HOME is not to be used.
  for (const char* ignored : {"relative/dir", ""}) {
    // Nested in the outer guard: each pass ends by putting back the absolute path set above.
    ScopedEnv relative("XDG_DATA_HOME", ignored);
    EXPECT_EQ(PersistentDataPath(), folder_ / "home" / ".local" / "share" / "numbloom");
  }
}

TEST_F(DataPathsTest, WriteFileAtomicReplacesWholeFileAndLeavesNoTemporary) {
  fs::path target = folder_ / "cache" / "bundle.json";  // the folder is made on demand
  EXPECT_TRUE(WriteFileAtomic(target, std::string_view("first, longer content")));
  // Shorter than the first content, 6 bytes against 21, so overwriting in place would leave a tail
  // behind.
  EXPECT_TRUE(WriteFileAtomic(target, std::string_view("second")));
  EXPECT_EQ(ReadFile(target), "second");
  const std::vector<uint8_t> binary = {0, 1, 2, 255};
  EXPECT_TRUE(WriteFileAtomic(target, binary));
  // The explicit length is needed because the data starts with a zero byte, where a plain C string
  // would end.
  EXPECT_EQ(ReadFile(target), std::string("\0\1\2\xff", 4));
  EXPECT_EQ(Entries(folder_ / "cache"), std::vector<fs::path>{"bundle.json"});
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(DataPathsTest, WriteFileAtomicFailureLogsAndCleansUp) {
  fs::create_directories(folder_ / "taken" / "child");  // a non-empty folder cannot be replaced
  EXPECT_FALSE(WriteFileAtomic(folder_ / "taken", std::string_view("bytes")));
  EXPECT_EQ(TakeLogLines().size(), 1u);
  EXPECT_TRUE(fs::is_directory(folder_ / "taken" / "child"));
  EXPECT_EQ(Entries(folder_), std::vector<fs::path>{"taken"});

  std::ofstream(folder_ / "file") << "x";
  // A plain file sits where the parent folder would have to be made, so this fails before there is
  // a place to write.
  EXPECT_FALSE(WriteFileAtomic(folder_ / "file" / "below", std::string_view("bytes")));
  EXPECT_EQ(TakeLogLines().size(), 1u);
}

}  // namespace
}  // namespace engine
