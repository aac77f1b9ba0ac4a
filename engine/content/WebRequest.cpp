/*
 * Fetches a body into memory, either over http(s) with libcurl or from a local file read in
 * chunks. Get checks the address and prepares one source, an easy handle or a file descriptor, and
 * Post builds on Get before any byte moves. Poll then advances that source until PollFile,
 * FinishCurl or Fail sets done_. Curl requests share one multi handle, so polling one request also
 * drives the others and may finish them.
 */
#include "engine/content/WebRequest.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "engine/content/HttpOptions.h"

namespace engine {
namespace {

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

// Setup is tried once, on first use; if it fails, this stays null for the whole process and
// IsReady reports false.
CURLM* Multi() {
  // One multi handle for the process: transfers share its connections.
  static CURLM* multi = GlobalInit() ? curl_multi_init() : nullptr;
  return multi;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Decodes escapes byte by byte: in "/a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space.
std::optional<std::string> FilePathOfUrl(std::string_view url) {
  if (!url.starts_with("file://")) return std::nullopt;
  std::string_view rest = url.substr(7);
  // Removes the nine letters of the host but keeps the slash, so the path stays absolute. Any
  // other host fails the check below.
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out += rest[i];
      continue;
    }
    // Both digits must be present: "%2" at the very end is refused, while "%20" at the end passes.
    if (i + 2 >= rest.size()) return std::nullopt;
    int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char c = static_cast<char>(hi * 16 + lo);
    // The path is later handed to open() as a C string, which a zero byte would cut short.
    if (c == '\0') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

struct WebRequest::Curl {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // The easy handle leaves the multi handle before it is cleaned up, as libcurl requires, and the
  // header list goes last because the easy handle refers to it.
  ~Curl() {
    if (easy) {
      if (CURLM* multi = Multi()) curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    if (headers) curl_slist_free_all(headers);
  }
};

bool WebRequest::IsReady() {
  return Multi() != nullptr;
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
    // Only regular files are accepted, because st_size serves as both the progress total and the
    // end mark in PollFile.
    if (r->fd_ < 0 || fstat(r->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      r->Fail("cannot open " + *path);
      return r;
    }
    r->expected_ = static_cast<uint64_t>(st.st_size);
    if (r->expected_ > maxBytes) r->Fail("too large");
  } else if (StartsWith(url, "http://") || StartsWith(url, "https://")) {
    if (!IsReady()) {
      r->Fail("network layer unavailable");
      return r;
    }
    r->curl_ = std::make_unique<Curl>();
    CURL* e = r->curl_->easy = curl_easy_init();
    if (!e) {
      r->Fail("network layer unavailable");
      return r;
    }
    SetHttpOnlyOptions(e, url.c_str(), 5);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    // Lets Poll find the request that owns a finished handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    // Stops a transfer early when the server announces its size; OnBody enforces the same limit on
    // the bytes that arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "numbloom");
    curl_multi_add_handle(Multi(), e);
  } else {
    r->Fail("unsupported address");
  }
  return r;
}

std::unique_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body,
                                             const std::string& contentType) {
  if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
    std::unique_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    r->Fail("unsupported address");
    return r;
  }
  auto r = Get(url, 1024 * 1024);
  // After a failure in Get, curl_ is null, so nothing below may run.
  if (r->done_) return r;
  r->postBody_ = std::move(body);
  CURL* e = r->curl_->easy;
  // Get has already queued the handle as a GET; it is taken out while its options change, then
  // added again.
  curl_multi_remove_handle(Multi(), e);
  r->curl_->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->curl_->headers);
  // libcurl does not copy this buffer. postBody_ must stay untouched during the transfer, and
  // being declared before curl_ it is destroyed after it.
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->postBody_.data());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->postBody_.size()));
  curl_multi_add_handle(Multi(), e);
  return r;
}

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
  if (fd_ >= 0) ::close(fd_);
}

size_t WebRequest::OnBody(char* ptr, size_t size, size_t count, void* self) {
  auto* r = static_cast<WebRequest*>(self);
  size_t n = size * count;
  // Fail is not called here because it would free the handle inside its own callback. The short
  // count comes back to FinishCurl as a write error.
  if (r->data_.size() + n > r->maxBytes_) return 0;  // curl ends the transfer with an error
  // Asks for the length on the first chunk; without an announced length expected_ stays 0 and
  // progress stays at 0 until the end.
  if (r->data_.empty() && r->expected_ == 0) {
    curl_off_t length = -1;
    curl_easy_getinfo(r->curl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0) {
      r->expected_ = static_cast<uint64_t>(length);
      if (r->expected_ <= r->maxBytes_) r->data_.reserve(r->expected_);
    }
  }
  r->data_.insert(r->data_.end(), ptr, ptr + n);
  return n;
}

// Ends the request and releases its source at once. Bytes already received stay in data_.
void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  done_ = true;
  curl_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void WebRequest::Abort() {
  if (!done_) Fail("aborted");
}

float WebRequest::progress() const {
  // With no known size, or an empty file, progress jumps from 0 to 1 on success. Otherwise 300 of
  // 400 bytes gives 0.75.
  if (expected_ == 0) return done_ && error_.empty() ? 1.0f : 0.0f;
  double p = static_cast<double>(data_.size()) / static_cast<double>(expected_);
  return static_cast<float>(p > 1 ? 1 : p);
}

void WebRequest::PollFile() {
  // A file of 2.5 MiB normally takes three polls of 1, 1 and 0.5 MiB. An empty file wants 0 bytes
  // and finishes on its first poll.
  size_t want = std::min<uint64_t>(kFileChunkBytes, expected_ - data_.size());
  size_t at = data_.size();
  data_.resize(at + want);
  ssize_t got = want ? ::read(fd_, data_.data() + at, want) : 0;
  // Trims the buffer to what was really read, since a read may return less than asked.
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

void WebRequest::FinishCurl(int code) {
  CURL* e = curl_->easy;
  // Read first, because each outcome below frees the handle.
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status_);
  if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
    Fail("too large");
  } else if (code != CURLE_OK) {
    Fail(curl_easy_strerror(static_cast<CURLcode>(code)));
  } else if (status_ >= 400) {
    Fail("HTTP " + std::to_string(status_));
  } else if (expected_ != 0 && data_.size() != expected_) {
    Fail("truncated");
  } else {
    curl_.reset();
    done_ = true;
  }
}

void WebRequest::Poll() {
  if (done_) return;
  if (fd_ >= 0) {
    PollFile();
    return;
  }
  if (!curl_) return;
  CURLM* multi = Multi();
  // Keep reading while data flows, within a small slice of the frame: a fast loopback server
  // would otherwise be limited to one socket buffer per frame.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  do {
    int running = 0;
    size_t before = data_.size();
    curl_multi_perform(multi, &running);
    int queued = 0;
    // FinishCurl frees the handle and with it the message, so the result is passed by value and
    // msg is not used afterwards.
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // The multi handle is shared: a message may belong to another live request.
      char* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      if (owner) reinterpret_cast<WebRequest*>(owner)->FinishCurl(msg->data.result);
    }
    // Stops once this request is done or gained no bytes in this pass; progress of other requests
    // does not prolong the loop.
    if (done_ || data_.size() == before) break;
  } while (std::chrono::steady_clock::now() < until);
}

}  // namespace engine
