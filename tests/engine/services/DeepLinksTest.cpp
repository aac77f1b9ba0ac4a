#include "engine/services/DeepLinks.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriverProcess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int ConnectTo(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the game has closed its end: a read finds the end of the stream instead of no data yet.
bool ClosedByGame(int fd) {
  char c;
  return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
}

// A running game listening in a private runtime folder of its own, and the links it has received.
class DeepLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(runtime.path(), fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    world = std::make_unique<World>();
    ASSERT_TRUE(DeepLinks::Listen());
    listening = DeepLinks::OnLinkReceived().Subscribe(
        [this](const std::string& l) { received.push_back(l); });
  }
  void TearDown() override {
    DeepLinks::StopListening();  // the socket is the process's, not the world's
    listening.Reset();
    world.reset();
    unsetenv("XDG_RUNTIME_DIR");
  }
  testsupport::TempDir runtime;
  std::unique_ptr<World> world;
  std::vector<std::string> received;
  Subscription listening;
};

// A process of another user that reaches the socket (its folder opened up by mistake, say) is
// still refused by the running game, with one line, and nothing of its link arrives.
TEST_F(DeepLinksTest, ALinkFromAnotherUserIsRefused) {
  std::string path = DeepLinks::SocketPath();
  fs::permissions(runtime.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(path, fs::perms::all);
  TakeLogLines();

  std::string result = testsupport::InChild([&]() -> std::string {
    if (::geteuid() != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      return "skip: cannot switch users";
    int fd = ConnectTo(path);
    CHILD_EXPECT(fd >= 0);
    std::string link = "numbloom://open?link=puzzle7-kSubtraction-kHard";
    CHILD_EXPECT(::write(fd, link.data(), link.size()) == static_cast<ssize_t>(link.size()));
    ::close(fd);
    return "";
  });
  DeepLinks::Poll();
  std::vector<std::string> lines = TakeLogLines();
  // The game's own user is still heard afterwards.
  fs::permissions(runtime.path(), fs::perms::owner_all);
  ASSERT_TRUE(DeepLinks::SendToRunningGame("numbloom://open?link=puzzleselectmenu"));
  DeepLinks::Poll();
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  ASSERT_EQ(result, "");
  EXPECT_EQ(lines, std::vector<std::string>{"Link from another user refused"});
  EXPECT_EQ(received, std::vector<std::string>{"numbloom://open?link=puzzleselectmenu"});
}

// Launchers that connect and say nothing (yet) are kept, not waited on: a link written across
// several frames still arrives, the silent ones stay open until they have been silent too long,
// and links from others keep arriving meanwhile.
TEST_F(DeepLinksTest, SilentSendersAreKeptAndDroppedLaterWithoutBlocking) {
  std::vector<int> silent;
  for (int i = 0; i < 8; ++i) silent.push_back(ConnectTo(DeepLinks::SocketPath()));
  int slow = ConnectTo(DeepLinks::SocketPath());
  ASSERT_GE(slow, 0);
  DeepLinks::Poll();
  std::string link = "numbloom://open?link=puzzle7-kSubtraction-kHard";
  ASSERT_EQ(::write(slow, link.data(), 20), 20);
  DeepLinks::Poll();
  ASSERT_TRUE(DeepLinks::SendToRunningGame("numbloom://open?link=puzzleselectmenu"));
  DeepLinks::Poll();
  ASSERT_EQ(::write(slow, link.data() + 20, link.size() - 20),
            static_cast<ssize_t>(link.size() - 20));
  ::close(slow);
  DeepLinks::Poll();
  EXPECT_EQ(received, (std::vector<std::string>{"numbloom://open?link=puzzleselectmenu", link}));
  for (int fd : silent) EXPECT_FALSE(ClosedByGame(fd)) << "a sender was dropped too early";

  TakeLogLines();
  Time::unscaledTime() += DeepLinks::kSilentSenderSeconds + 0.1f;
  DeepLinks::Poll();
  for (int fd : silent) {
    EXPECT_TRUE(ClosedByGame(fd)) << "a silent sender was kept for ever";
    ::close(fd);
  }
  EXPECT_EQ(TakeLogLines().size(), silent.size());
}

}  // namespace
}  // namespace engine
