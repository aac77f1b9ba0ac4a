/*
 * Runs an httplib server on its own thread so that download and upload code can be tested against
 * good, broken and slow answers. The constructor registers the handlers, binds, starts the thread
 * and waits until the server runs. Handlers run on server threads, so what they share with the
 * test sits behind mutex_ or is atomic, and cv_ wakes the ones that wait. The destructor first
 * releases those waiters, then stops the server and joins.
 */
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// An HTTP server on 127.0.0.1 inside the test process, on a free port, serving a few fixed
// answers: "/ok" (the body given), "/404", "/garbage", "/truncated" (promises more than it sends),
// "/huge" (announces more than any limit), "/stall" (sends a little, then nothing until released)
// and "/slow" (one chunk each time the test calls ReleaseChunk). Stops with the object.
class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string body) : body_(std::move(body)) {
    server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/zip");
    });
    // Records the body even when failPosts_ makes the answer 503, so a test can count failed
    // attempts through Posted().
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      posted_.push_back(req.body);
      res.status = failPosts_ ? 503 : 200;
    });
    server_.Get("/404", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "application/zip");
    });
    server_.Get("/truncated", [this](const httplib::Request&, httplib::Response& res) {
      // The full size is announced but half is sent: with 1000 bytes the first call writes 500,
      // and the next one, at offset 500, returns false.
      size_t half = body_.size() / 2;
      res.set_content_provider(body_.size(), "application/zip",
                               [this, half](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= half) return false;  // drops the connection
                                 sink.write(body_.data() + offset, half - offset);
                                 return true;
                               });
    });
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(size_t{300} * 1024 * 1024, "application/zip",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                 // The 300 MiB are sent as 64 KiB blocks from one shared buffer,
                                 // 4800 of them if the client reads to the end.
                                 static const std::string zeros(64 * 1024, '\0');
                                 return sink.write(zeros.data(), zeros.size());
                               });
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body_.size(), "application/zip",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) return sink.write(body_.data(), 100);
                                 WaitUntil([this] { return stopping_.load(); });
                                 return false;
                               });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          body_.size(), "application/zip", [this](size_t offset, size_t, httplib::DataSink& sink) {
            // The +1 rounds up, so four chunks cover the body: 1000 bytes give a chunk of 251 and
            // offsets 0, 251, 502 and 753, the last with 247 bytes. Offset 251 needs two releases,
            // as 2 * 251 > 251.
            size_t chunk = body_.size() / kSlowChunks + 1;
            WaitUntil([&] { return stopping_ || released_ * chunk > offset; });
            if (stopping_) return false;
            bool ok = sink.write(body_.data() + offset, std::min(chunk, body_.size() - offset));
            written_.fetch_add(1);
            return ok;
          });
    });
    // One answer per connection, so stopping never waits on an idle kept-alive one.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is already bound here, so Url() is valid; the wait below keeps the constructor from
    // returning before the server runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LocalHttpServer() {
    {
      // Changing the flag under the mutex keeps a waiter from missing the wake-up between testing
      // its condition and going to sleep. Without the release, stopping would have to sit out the
      // handlers' waits.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  static constexpr size_t kSlowChunks = 4;
  // Lets "/slow" send its next chunk and waits (bounded) until it went out.
  bool ReleaseChunk() {
    // Read before the release; otherwise a quick handler could write first and its chunk would not
    // be counted. False means nothing went out within 5 s.
    int before = written_.load();
    {
      std::lock_guard lock(mutex_);
      ++released_;
    }
    cv_.notify_all();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (written_.load() == before && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return written_.load() > before;
  }

  std::vector<std::string> Posted() {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  void FailPosts(bool fail) {
    std::lock_guard lock(mutex_);
    failPosts_ = fail;
  }

 private:
  // Waits at most 20 s and does not report a timeout, so callers that care test their flag again.
  // `ready` runs with mutex_ held and must not lock it.
  void WaitUntil(const std::function<bool()>& ready) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(20), ready);
  }

  std::string body_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<bool> stopping_{false};
  size_t released_ = 0;
  std::atomic<int> written_{0};
  std::vector<std::string> posted_;
  bool failPosts_ = false;
};

}  // namespace testsupport
