/*
 * Runs WebRequest against temporary files and a local HTTP server and checks data, progress and
 * errors. Get starts a request, PollUntilDone drives it by repeated Poll calls, and the tests then
 * read the outcome from the request itself.
 */
#include "engine/content/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::WebRequest;

// Polls like the frame loop does, bounded in real time.
void PollUntilDone(WebRequest& r, std::vector<float>* progress = nullptr) {
  // Running out of time ends the loop without failing the test, so callers have to check the
  // result. A request that is already done is not polled and adds no progress entry.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!r.isDone() && std::chrono::steady_clock::now() < until) {
    r.Poll();
    if (progress) progress->push_back(r.progress());
  }
}

TEST(WebRequestTest, FileAddressIsReadInChunksWithProgress) {
  testsupport::TempDir dir;
  // Three full chunks and 10 bytes take four polls. After the first, progress is one chunk of
  // slightly more than three, just under 1/3, hence the bounds 0.3 and 0.34.
  std::string body(WebRequest::kFileChunkBytes * 3 + 10, 'b');
  testsupport::WriteFile(dir.path() / "my file", body);
  auto r = WebRequest::Get("file://" + (dir.path() / "my%20file").string());
  std::vector<float> progress;
  PollUntilDone(*r, &progress);
  EXPECT_TRUE(r->error().empty()) << r->error();
  EXPECT_EQ(r->data().size(), body.size());
  ASSERT_EQ(progress.size(), 4u);  // one chunk per poll
  EXPECT_GT(progress[0], 0.3f);
  EXPECT_LT(progress[0], 0.34f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);

  for (std::string bad :
       {"file://" + (dir.path() / "missing").string(), std::string("ftp://x/y"), std::string(""),
        std::string("file://host/x"), std::string("file:///a%2")}) {
    // These addresses fail inside Get: the request is done with an error before any Poll.
    auto f = WebRequest::Get(bad);
    EXPECT_TRUE(f->isDone()) << bad;
    EXPECT_FALSE(f->error().empty()) << bad;
  }
}

TEST(WebRequestTest, HttpAnswersAndFaults) {
  std::string body(3 * 1024 * 1024, 'z');
  testsupport::LocalHttpServer server(body);
  {
    auto r = WebRequest::Get(server.Url("/ok"));
    std::vector<float> progress;
    PollUntilDone(*r, &progress);
    EXPECT_TRUE(r->error().empty()) << r->error();
    EXPECT_EQ(r->data().size(), body.size());
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  }
  struct Case {
    const char* path;
    size_t maxBytes;
    const char* error;
  } cases[] = {
      {"/404", WebRequest::kDefaultMaxBytes, "HTTP 404"},
      {"/truncated", WebRequest::kDefaultMaxBytes, ""},
      {"/huge", WebRequest::kDefaultMaxBytes, "too large"},
      {"/ok", 1024 * 1024, "too large"},
  };
  // Without an expected text, a case accepts any error. The last case asks for the 3 MiB body with
  // a 1 MiB limit.
  for (const auto& c : cases) {
    auto r = WebRequest::Get(server.Url(c.path), c.maxBytes);
    PollUntilDone(*r);
    EXPECT_TRUE(r->isDone()) << c.path;
    EXPECT_FALSE(r->error().empty()) << c.path;
    if (*c.error) {
      EXPECT_EQ(r->error(), c.error) << c.path;
    }
  }
  // Nothing listens on the port any more: a connection error, not a hang.
  std::string gone = server.Url("/ok");
  {
    testsupport::LocalHttpServer other("");
    gone = other.Url("/ok");
  }
  auto r = WebRequest::Get(gone);
  PollUntilDone(*r);
  EXPECT_FALSE(r->error().empty());
}

}  // namespace
