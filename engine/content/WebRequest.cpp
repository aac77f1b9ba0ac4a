/*
 * Starts requests and brings each to one end state: done_ set, with error_ empty on success. Get
 * opens a local file or passes an http address to the transfer layer, and Poll then advances
 * whichever of fd_ and transfer_ is set. A request that cannot start comes back already done, so
 * polling it does nothing.
 */
#include "engine/content/WebRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace engine {
namespace {

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool IsHttp(const std::string& url) {
  return StartsWith(url, "http://") || StartsWith(url, "https://");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> FilePathOfUrl(std::string_view url) {
  if (!url.starts_with("file://")) return std::nullopt;
  std::string_view rest = url.substr(7);
  // Cuts nine of the ten matched characters to keep the slash: "localhost/a" becomes "/a".
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out += rest[i];
      continue;
    }
    // Both digits must exist: in "/a%4" the escape is at 2 and the size is 4, so 4 >= 4 rejects
    // it.
    if (i + 2 >= rest.size()) return std::nullopt;
    int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char c = static_cast<char>(hi * 16 + lo);
    // The path reaches open() as a C string, which a zero byte would cut short.
    if (c == '\0') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, size_t maxBytes) {
  std::unique_ptr<WebRequest> r(new WebRequest());
  r->url_ = url;
  r->maxBytes_ = maxBytes;
  if (url.empty()) {
    r->Fail("no address");
  } else if (StartsWith(url, "file://")) {
    auto path = FilePathOfUrl(url);
    if (!path) {
      r->Fail("bad file address");
      return r;
    }
    r->fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (r->fd_ < 0 || fstat(r->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      r->Fail("cannot open " + *path);
      return r;
    }
    r->expected_ = static_cast<uint64_t>(st.st_size);
    if (r->expected_ > maxBytes) r->Fail("too large");
  } else if (IsHttp(url)) {
    if (!IsReady()) {
      r->Fail("network layer unavailable");
      return r;
    }
    r->StartHttp();
  } else {
    r->Fail("unsupported address");
  }
  return r;
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body,
                                             const std::string& contentType) {
  std::unique_ptr<WebRequest> r(new WebRequest());
  r->url_ = url;
  r->maxBytes_ = 1024 * 1024;
  if (!IsHttp(url)) {
    r->Fail("unsupported address");
  } else if (!IsReady()) {
    r->Fail("network layer unavailable");
  } else {
    // Stored before StartPost because curl gets a pointer into this string, not a copy; leave it
    // unchanged while the transfer runs.
    r->postBody_ = std::move(body);
    r->StartPost(contentType);
  }
  return r;
}

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
  if (fd_ >= 0) ::close(fd_);
}

void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  done_ = true;
  transfer_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    // Marks the descriptor as closed, so the destructor cannot close a number that has since been
    // reused.
    fd_ = -1;
  }
}

void WebRequest::Abort() {
  if (!done_) Fail("aborted");
}

float WebRequest::progress() const {
  // An unknown size, or an empty file, gives 0 until success and then 1.
  if (expected_ == 0) return done_ && error_.empty() ? 1.0f : 0.0f;
  double p = static_cast<double>(bytesReceived()) / static_cast<double>(expected_);
  return static_cast<float>(p > 1 ? 1 : p);
}

void WebRequest::PollFile() {
  // A file of 2.5 MiB takes at least three polls: 1, 1 and 0.5 MiB. Bytes appended after opening
  // are not read.
  size_t want = std::min<uint64_t>(kFileChunkBytes, expected_ - data_.size());
  size_t at = data_.size();
  data_.resize(at + want);
  ssize_t got = want ? ::read(fd_, data_.data() + at, want) : 0;
  // A read may return less than asked; the unfilled tail must go, or its zeros would count as
  // received data.
  data_.resize(at + (got > 0 ? static_cast<size_t>(got) : 0));
  if (got < 0) {
    Fail("read error");
  } else if (data_.size() >= expected_) {
    ::close(fd_);
    fd_ = -1;
    done_ = true;
  } else if (got == 0) {
    Fail("file shrank while reading");
  }
}

void WebRequest::Poll() {
  if (done_) return;
  if (fd_ >= 0) {
    PollFile();
    return;
  }
  if (transfer_) PollHttp();
}

}  // namespace engine
