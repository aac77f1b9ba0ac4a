#include "engine/services/DeepLinks.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A sender that has connected but not yet closed: what it wrote so far, and since when it waits.
struct Sender {
  int fd = -1;
  std::string link;
  double since = 0;
};

// Links waiting for a listener, and the listeners: a world's own.
struct Queued {
  std::deque<std::string> pending;
  Event<const std::string&> onLinkReceived;
};
Queued& Q() {
  return World::Current().Get<Queued>();
}

// The single-instance socket and its senders: one per process, whichever world runs, because
// the socket's name is the same for every launch of the game.
struct Socket {
  int listenFd = -1;
  std::string boundPath;
  std::vector<Sender> senders;
};
Socket& S() {
  static Socket s;
  return s;
}

bool MakeAddress(sockaddr_un& addr, const std::string& path) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // A path as long as sun_path is refused too, so the zeroed array keeps at least one ending zero.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  return true;
}

// Only a process of the same user may talk to the game.
bool PeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

void Accept() {
  auto& s = S();
  for (;;) {
    int fd = accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;  // EAGAIN: nobody waiting
    if (!PeerIsSameUser(fd)) {
      Log("Link from another user refused");
      close(fd);
      continue;
    }
    if (s.senders.size() >= DeepLinks::kMaxSenders) {
      Log("Too many links waiting; one more sender refused");
      close(fd);
      continue;
    }
    s.senders.push_back({fd, {}, Time::unscaledTime()});
  }
}

// Reads what each sender has written without waiting for more. True when the sender is done with
// (its link is complete, it failed or it waited too long) and can be closed.
bool ReadSender(Sender& sender) {
  char buf[512];
  for (;;) {
    ssize_t n = read(sender.fd, buf, sizeof buf);
    if (n == 0) {
      if (!sender.link.empty()) DeepLinks::Deliver(sender.link);
      return true;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return true;
      if (Time::unscaledTime() - sender.since < DeepLinks::kSilentSenderSeconds) return false;
      Log("Link sender said nothing for a while; dropped");
      return true;
    }
    sender.link.append(buf, static_cast<size_t>(n));
    if (sender.link.size() > DeepLinks::kMaxLinkBytes) {
      Log("Link longer than 2 KiB ignored");
      return true;
    }
  }
}

void ReadSenders() {
  std::erase_if(S().senders, [](Sender& sender) {
    if (!ReadSender(sender)) return false;
    close(sender.fd);
    return true;
  });
}

void DropSenders() {
  for (Sender& sender : S().senders) close(sender.fd);
  S().senders.clear();
}

}  // namespace

void DeepLinks::Deliver(const std::string& link) {
  if (link.size() > kMaxLinkBytes) {
    Log("Link longer than 2 KiB ignored");
    return;
  }
  Q().pending.push_back(link);
}

Event<const std::string&>& DeepLinks::OnLinkReceived() {
  return Q().onLinkReceived;
}

void DeepLinks::Poll() {
  if (S().listenFd >= 0) Accept();
  ReadSenders();
  Queued& q = Q();
  while (!q.pending.empty() && q.onLinkReceived.HasSubscribers()) {
    std::string link = std::move(q.pending.front());
    q.pending.pop_front();
    q.onLinkReceived.Invoke(link);
  }
}

namespace {

// Ours alone: a folder of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& dir) {
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

std::string DeepLinks::SocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime && *runtime ? runtime : "/tmp/numbloom-" + std::to_string(getuid());
  // The result is not needed: the folder may exist already, and IsPrivateFolder decides whether it
  // can be used.
  if (!runtime || !*runtime) mkdir(dir.c_str(), 0700);
  return IsPrivateFolder(dir) ? dir + "/numbloom.sock" : "";
}

bool DeepLinks::SendToRunningGame(const std::string& link) {
  std::string path = SocketPath();
  sockaddr_un addr{};
  if (path.empty() || !MakeAddress(addr, path)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !PeerIsSameUser(fd)) {
    close(fd);
    return false;
  }
  size_t sent = 0;
  while (sent < link.size()) {
    // MSG_NOSIGNAL makes a receiver that has gone away an error here rather than a SIGPIPE that
    // would end this process.
    ssize_t n = send(fd, link.data() + sent, link.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  close(fd);
  return true;
}

// False only when another game answers on the socket. Other failures return true without a
// listening socket, and the game runs on without links from other launches.
bool DeepLinks::Listen() {
  auto& s = S();
  if (s.listenFd >= 0) return true;
  std::string path = SocketPath();
  sockaddr_un addr{};
  if (path.empty() || !MakeAddress(addr, path)) {
    Log("Links from other launches are off: no private runtime folder");
    return true;  // nothing to compete with: this game runs on its own
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EADDRINUSE) {
      close(fd);
      return true;
    }
    // Someone answers: another game runs. Nobody: a stale socket of a game that crashed.
    int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool alive = probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (probe >= 0) close(probe);
    if (alive) {
      close(fd);
      return false;
    }
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return true;
    }
  }
  // Until listen is called nobody can connect, so the permissions are narrowed before the first
  // connection is possible.
  chmod(path.c_str(), 0600);
  if (listen(fd, 8) != 0) {
    close(fd);
    unlink(path.c_str());
    return true;
  }
  s.listenFd = fd;
  s.boundPath = path;
  return true;
}

void DeepLinks::StopListening() {
  auto& s = S();
  DropSenders();
  if (s.listenFd < 0) return;
  close(s.listenFd);
  unlink(s.boundPath.c_str());
  s.listenFd = -1;
  s.boundPath.clear();
}

}  // namespace engine
