#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// A one-connection-at-a-time HTTP server on loopback for tests. Every GET is answered by
// `respond(path)` with a status and a body.
class HttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };
  explicit HttpServer(std::function<Reply(const std::string& path)> respond);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // "http://127.0.0.1:PORT" + path
  std::string Url(const std::string& path) const;

 private:
  void Serve();
  std::function<Reply(const std::string&)> respond_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
