#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "file:///a/b%20c" or "file://localhost/a/b%20c" -> "/a/b c"; nothing for another scheme or
// host, a relative path or a broken escape.
std::optional<std::string> FilePathOfUrl(std::string_view url);

// One download, advanced by Poll() once per frame on the main thread: http(s):// through the
// platform's transfer layer (libcurl's multi interface on the desktop, the page's fetch in the
// browser; never blocking the frame), file:// read here in chunks so a local address still shows
// real progress. Anything else fails at once. The body is kept in memory, bounded. Both transfer
// layers report the same errors: "HTTP <status>", "too large", "truncated", "aborted", or the
// connection's own failure.
class WebRequest {
 public:
  static constexpr size_t kDefaultMaxBytes = 256u * 1024 * 1024;
  static constexpr size_t kFileChunkBytes = 1u * 1024 * 1024;

  // Starts a GET. Never null; a bad address is a request that is done with an error.
  static std::unique_ptr<WebRequest> Get(const std::string& url,
                                         size_t maxBytes = kDefaultMaxBytes);
  // Starts a POST of `body` (http(s) only).
  static std::unique_ptr<WebRequest> Post(const std::string& url, std::string body,
                                          const std::string& contentType);
  // Whether the transfer layer could be set up at all (once per process).
  static bool IsReady();

  virtual ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the transfer on without waiting; spends at most a couple of milliseconds.
  virtual void Poll();
  // Drops the transfer; the request is then done with the error "aborted".
  void Abort();

  bool isDone() const { return done_; }
  // Empty unless the request failed (connection, HTTP status, size, truncation, abort).
  const std::string& error() const { return error_; }
  // Bytes received / expected size; 0 until the size is known.
  virtual float progress() const;
  size_t bytesReceived() const { return std::max<size_t>(data_.size(), received_); }
  long httpStatus() const { return status_; }
  const std::vector<uint8_t>& data() const { return data_; }
  std::vector<uint8_t> TakeData() { return std::move(data_); }

 protected:
  // Stand-ins in tests derive from here and drive the state below themselves.
  WebRequest();
  void Fail(std::string error);
  std::vector<uint8_t> data_;
  // Bytes seen so far, for a transfer layer that hands the body over in pieces later than it
  // counts them.
  size_t received_ = 0;
  bool done_ = false;
  std::string error_;

 private:
  // The platform's http(s) transfer; defined (and deleted) beside the layer that runs it.
  struct Transfer;
  struct DeleteTransfer {
    void operator()(Transfer* t) const;
  };
  void StartHttp();
  void StartPost(const std::string& contentType);
  void PollHttp();
  void PollFile();

  std::string url_;
  size_t maxBytes_ = kDefaultMaxBytes;
  uint64_t expected_ = 0;
  long status_ = 0;
  std::string postBody_;
  std::unique_ptr<Transfer, DeleteTransfer> transfer_;
  // file:// reading
  int fd_ = -1;
};

}  // namespace engine
