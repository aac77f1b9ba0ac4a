/*
 * Checks that the link socket tells users apart. The parent listens and subscribes, a child
 * switches to another user and writes a link to the socket, and Poll then handles what arrived. A
 * second link, sent by the game's own user, shows that the refusal did not stop the listener.
 */
#include "engine/services/DeepLinks.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriverProcess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A process of another user that reaches the socket (its folder opened up by mistake, say) is
// still refused by the running game, with one line, and nothing of its link arrives.
TEST(DeepLinksTest, ALinkFromAnotherUserIsRefused) {
  testsupport::TempDir runtime;
  fs::permissions(runtime.path(), fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  auto world = std::make_unique<World>();
  ASSERT_TRUE(DeepLinks::Listen());
  std::string path = DeepLinks::SocketPath();
  // Opened up only once Listen has succeeded. Execute permission on the folder is enough to reach
  // a known path inside it.
  fs::permissions(runtime.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(path, fs::perms::all);
  std::vector<std::string> received;
  auto listening =
      DeepLinks::OnLinkReceived.Subscribe([&](const std::string& l) { received.push_back(l); });
  TakeLogLines();

  std::string result = testsupport::InChild([&]() -> std::string {
    // The group goes first: after setuid the process no longer has the right to change it.
    if (::geteuid() != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      return "skip: cannot switch users";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    CHILD_EXPECT(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    std::string link = "numbloom://open?link=puzzle7-kSubtraction-kHard";
    CHILD_EXPECT(::write(fd, link.data(), link.size()) == static_cast<ssize_t>(link.size()));
    ::close(fd);
    return "";
  });
  DeepLinks::Poll();
  // Taken before the second link is sent, so the lines belong to the refused one alone.
  std::vector<std::string> lines = TakeLogLines();
  // The game's own user is still heard afterwards.
  fs::permissions(runtime.path(), fs::perms::owner_all);
  ASSERT_TRUE(DeepLinks::SendToRunningGame("numbloom://open?link=puzzleselectmenu"));
  DeepLinks::Poll();
  // Cleanup comes before the skip and the final checks, since GTEST_SKIP and a failed ASSERT
  // return at once.
  listening.Reset();
  world.reset();  // stops listening
  unsetenv("XDG_RUNTIME_DIR");
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  ASSERT_EQ(result, "");
  EXPECT_EQ(lines, std::vector<std::string>{"Link from another user refused"});
  EXPECT_EQ(received, std::vector<std::string>{"numbloom://open?link=puzzleselectmenu"});
}

}  // namespace
}  // namespace engine
