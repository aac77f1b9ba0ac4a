/*
 * Encodes a surface to PNG through a custom SDL stream that collects the bytes in a vector, then
 * writes them out with plain system calls. The file is opened only after encoding has succeeded,
 * so an encoding error leaves an existing file untouched.
 */
#include "engine/backend/sdl/PngFile.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::vector<unsigned char>& Buffer(SDL_RWops* rw) {
  return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

// An SDL stream that appends whatever is written to a byte vector.
SDL_RWops* GrowingBuffer(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(Buffer(r).size()); };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    // Only asking where the end is makes sense for a stream that only grows.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
      return static_cast<Sint64>(Buffer(r).size());
    return SDL_SetError("a PNG being encoded cannot be rewound");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    auto* p = static_cast<const unsigned char*>(data);
    Buffer(r).insert(Buffer(r).end(), p, p + size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
  };
  // Frees only the stream; the vector belongs to SavePngFile and is read after this.
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
  std::vector<unsigned char> bytes;
  SDL_RWops* rw = GrowingBuffer(bytes);
  // The 1 makes the encoder close the stream, so rw must not be used again.
  if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
    error = std::string("encoding failed: ") + IMG_GetError();
    return false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = true;
  int err = 0;
  // A write may take only part of the data, so each round goes on from done; an interrupted one is
  // simply repeated.
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      err = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // An error from writing is kept in preference to one from closing.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = std::strerror(err);
    struct stat st {};
    // Only a regular file is removed, so a path naming a device stays in place.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  return ok;
}

}  // namespace engine
