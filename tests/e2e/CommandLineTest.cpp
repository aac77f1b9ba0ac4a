// Command lines the game must refuse before it starts: exit 2 and a message that says what is
// accepted.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace {

// Each row of the table at the end is one faulty command line: the test runs the real binary with
// it through a shell and checks the exit code and one phrase of the error text. RunGame builds the
// shell line, reads the pipe to its end and only then collects the exit code. Rows that need a
// real path take it from one scratch folder, shared by the whole test program.
struct Outcome {
  int code = -1;
  std::string output;
};

// Runs the game with these arguments and no input; what it wrote to stderr.
Outcome RunGame(const std::vector<std::string>& args) {
  std::string command = "SDL_AUDIODRIVER=dummy '" NUMBLOOM_BINARY "' --driver --headless";
  for (const auto& a : args) command += " '" + a + "'";
  // Order matters: stderr is first pointed at the pipe, then stdout alone goes to /dev/null. The
  // other way round both would be thrown away and no message could be found.
  command += " 2>&1 >/dev/null </dev/null";
  Outcome out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.output.append(buffer, n);
  int status = ::pclose(p);
  // A run that ended by a signal has no exit status; -1 can never pass for the expected 2.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

struct BadLine {
  const char* name;
  std::vector<std::string> args;
  const char* mentions;  // the message names what is wrong
};
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.name;
}
class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithAClearMessage) {
  Outcome out = RunGame(GetParam().args);
  EXPECT_EQ(out.code, 2) << out.output;
  EXPECT_NE(out.output.find(GetParam().mentions), std::string::npos) << out.output;
}

const testsupport::TempDir& Scratch() {
  // Built on the first call and kept until the program exits, so paths handed to the rows stay
  // valid while the tests run.
  static testsupport::TempDir dir;
  return dir;
}
std::string FileInScratch() {
  std::string file = (Scratch().path() / "a-file").string();
  testsupport::WriteFile(file, "not a folder");
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    ::testing::Values(
        BadLine{"DataDirIsAFile", {"--data-dir", FileInScratch()}, "--data-dir"},
        BadLine{
            "DataDirUnderAFile", {"--data-dir", FileInScratch() + "/inside"}, "cannot create it"},
        BadLine{"FixedDtTooSmallForTimeToMove", {"--fixed-dt", "1e-45"}, "0.0001 to 1"},
        BadLine{"FixedDtTooLong", {"--fixed-dt", "2"}, "0.0001 to 1"},
        BadLine{"SizeTooSmall", {"--size", "100x50"}, "from 160"},
        BadLine{"SizeTooLarge", {"--size", "9000x540"}, "8192"},
        BadLine{"AssetsMissing", {"--assets", "/nonexistent/numbloom-assets"}, "not a folder"},
        BadLine{"AssetsEmpty", {"--assets", Scratch().path().string()}, "holds no game assets"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
