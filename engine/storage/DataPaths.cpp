#include "engine/storage/DataPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The folder a world was given (the driver's and the tests' own); empty: the user's.
struct Given {
  fs::path path;
};
fs::path& Override() {
  return World::Current().Get<Given>().path;
}

// Relative XDG paths are to be ignored, as are empty ones.
fs::path FromEnvironment() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return fs::path(xdg) / "numbloom";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "numbloom";
  return fs::current_path() / "numbloom-data";
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    // An interrupted write is retried. A short one advances the pointer: if 4 of 10 bytes are
    // taken, the next pass offers the remaining 6.
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path PersistentDataPath() {
  fs::path path = Override().empty() ? FromEnvironment() : Override();
  std::error_code ec;
  fs::create_directories(path, ec);
  return path;
}

void SetPersistentDataPath(const fs::path& path) {
  Override() = path;
}

bool PrepareWritableFolder(const fs::path& folder, std::string& why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    why = "cannot create it (" + ec.message() + ")";
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    why = "it is not a folder";
    return false;
  }
  fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = std::string("cannot write in it (") + std::strerror(errno) + ")";
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
  auto fail = [&](const std::string& what, int err) {
    Log("WriteFileAtomic: " + what + " for " + path.string() + " failed (" + std::strerror(err) +
        ")");
    return false;
  };
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("creating the folder", ec.value());

  // Unique per process and call, so two writers never share a temporary file: the process's,
  // not a world's, or a later world could pick a name an earlier one left behind. Main thread only:
  // the fetch worker writes nothing.
  static unsigned counter = 0;
  fs::path temp = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                            "-" + std::to_string(++counter));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating a temporary file", errno);
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail("writing", err);
  }
  SyncFolder(folder);
  return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
