/*
 * Drives remote configuration through its whole path: an address is set, a fetch runs in the
 * background, its completion is queued for the main thread, and activation makes the fetched
 * values visible to the getters. Documents come from files, a local HTTP server and a socket that
 * never answers. The tests share one temporary folder per fixture, where the last good document
 * survives a simulated restart. Failed fetches must leave the active values alone, and a value of
 * the wrong type costs only its own key.
 */
#include "engine/services/RemoteConfig.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/support/HttpServer.h"

using engine::RemoteConfig;

namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogToStderr(false);
    NewRun();
    engine::TakeLogLines();
  }
  // What a fresh start of the app sees: defaults registered again, the saved copy read again.
  void NewRun() {
    // Destroys the old World before the next is built; assigning directly would construct the new
    // one while the old still existed.
    world.reset();
    world = std::make_unique<engine::World>();
    // The folder stays the same across runs of one test, which is how a saved copy reaches the
    // next run.
    engine::SetPersistentDataPath(dir.path());
    RemoteConfig::SetDefaults({{"url", RemoteConfig::Value(std::string("none"))},
                               {"coins", RemoteConfig::Value(int64_t{200})},
                               {"ads", RemoteConfig::Value(false)}});
  }
  std::string FileUrl(const std::string& name, const std::string& body) {
    WriteFile(dir.path() / name, body);
    return "file://" + (dir.path() / name).string();
  }
  // Fetches from `url` and runs the completion as the next frame would.
  RemoteConfig::FetchResult FetchFrom(const std::string& url) {
    RemoteConfig::SetAddress(url);
    RemoteConfig::FetchResult result;
    int calls = 0;
    RemoteConfig::FetchAsync(0, [&](RemoteConfig::FetchResult r) {
      result = r;
      ++calls;
    });
    RemoteConfig::WaitForFetch();
    engine::MainThread::RunPending();
    EXPECT_EQ(calls, 1);
    return result;
  }
  // Declared before `world`, so it is destroyed after it and the folder still exists while the
  // World shuts down.
  testsupport::TempDir dir;
  std::unique_ptr<engine::World> world;
  static void WriteFile(const std::filesystem::path& p, const std::string& s) {
    testsupport::WriteFile(p, s);
  }
};

TEST_F(RemoteConfigTest, AGoodFileDocumentIsActivatedAndOutlivesTheRunAsTheCachedCopy) {
  std::string url = FileUrl("doc.json", R"({"url": "file:///b.zip", "coins": 5, "extra": 1})");
  ASSERT_TRUE(FetchFrom(url).ok);
  // Fetched is not active until activated.
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 200);
  ASSERT_TRUE(RemoteConfig::ActivateFetched());
  EXPECT_EQ(RemoteConfig::GetString("url"), "file:///b.zip");
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 5);
  EXPECT_FALSE(RemoteConfig::GetBool("ads"));  // absent remotely: the default
  EXPECT_EQ(RemoteConfig::GetLong("extra"), 1);
  // The fetched document was used up by the first activation, so a second one has nothing to
  // apply.
  EXPECT_FALSE(RemoteConfig::ActivateFetched());

  // Next run offline: the last good values, not the defaults.
  NewRun();
  EXPECT_FALSE(FetchFrom("http://127.0.0.1:1/unreachable").ok);
  // Nothing new was fetched, yet coins reads 5 below: the cached copy takes effect in a new run
  // without an activation.
  EXPECT_FALSE(RemoteConfig::ActivateFetched());
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 5);
}

TEST_F(RemoteConfigTest, BadDocumentsAndAddressesAreRefusedWithOneLineAndKeepTheLastValues) {
  ASSERT_TRUE(FetchFrom(FileUrl("good.json", R"({"coins": 7})")).ok);
  RemoteConfig::ActivateFetched();
  struct Case {
    const char* what;
    std::string url;
  };
  // Where a refused document names coins it says 9, so a value that leaked through would differ
  // from the 7 activated above. The oversized one is well-formed JSON with 70000 bytes of padding,
  // past the 65536 of 64 KiB, so only its size can get it refused.
  const Case cases[] = {
      {"not JSON", FileUrl("a.json", "coins = 9")},
      {"not an object", FileUrl("b.json", "[1, 2]")},
      {"larger than 64 KiB",
       FileUrl("f.json", R"({"coins": 9, "pad": ")" + std::string(70000, 'x') + "\"}")},
      {"a missing file", "file://" + (dir.path() / "nothing.json").string()},
      {"a relative file address", "file://doc.json"},
      {"another scheme", "ftp://127.0.0.1/doc.json"},
      {"no address", ""},
  };
  engine::TakeLogLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(FetchFrom(c.url).ok);
    EXPECT_FALSE(RemoteConfig::ActivateFetched());
    EXPECT_EQ(RemoteConfig::GetLong("coins"), 7);
    auto lines = engine::TakeLogLines();
    // Has to be an ASSERT, since the next check indexes the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
}

// A value of the wrong type falls back to its own default; the rest of the document still counts.
TEST_F(RemoteConfigTest, AWrongTypedValueFallsBackToItsDefaultAlone) {
  // Activates values that differ from the defaults (coins 7 against 200, ads true against false),
  // so the cases can tell a fall back to the default from keeping the last value.
  ASSERT_TRUE(FetchFrom(FileUrl("good.json", R"({"coins": 7, "ads": true})")).ok);
  RemoteConfig::ActivateFetched();
  struct Case {
    const char* what;
    const char* document;
    int64_t coins;
    bool ads;
    // Key that the single log line must mention in double quotes.
    const char* named;
  };
  const Case cases[] = {
      {"a string for a number", R"({"coins": "9", "ads": true, "url": "u"})", 200, true, "coins"},
      {"a fraction for a number", R"({"coins": 9.5, "ads": true, "url": "u"})", 200, true, "coins"},
      {"a number for a bool", R"({"coins": 9, "ads": 1, "url": "u"})", 9, false, "ads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TakeLogLines();
    // A wrong type does not fail the fetch. For {"coins": "9", "ads": true, "url": "u"} the fetch
    // and the activation both succeed, coins reads its default 200, and ads and url come from the
    // document.
    EXPECT_TRUE(FetchFrom(FileUrl("typed.json", c.document)).ok);
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    EXPECT_EQ(RemoteConfig::GetLong("coins"), c.coins);
    EXPECT_EQ(RemoteConfig::GetBool("ads"), c.ads);
    EXPECT_EQ(RemoteConfig::GetString("url"), "u");
    auto lines = engine::TakeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("\"") + c.named + "\""), std::string::npos) << lines[0];
  }
}

TEST_F(RemoteConfigTest, HttpAnswersAreReadAndFailuresReported) {
  // The body for /huge.json is 80000 spaces and then {}, which is valid JSON, so its length is the
  // only ground for refusing it. Other paths get a 404, whose number must show up in the fetch
  // error.
  testsupport::HttpServer server([](const std::string& path) -> testsupport::HttpServer::Reply {
    if (path == "/config.json") return {200, R"({"coins": 42, "ads": true})"};
    if (path == "/huge.json") return {200, std::string(80000, ' ') + "{}"};
    return {404, "missing"};
  });
  ASSERT_TRUE(FetchFrom(server.Url("/config.json")).ok);
  RemoteConfig::ActivateFetched();
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 42);
  EXPECT_TRUE(RemoteConfig::GetBool("ads"));
  EXPECT_NE(FetchFrom(server.Url("/gone.json")).error.find("404"), std::string::npos);
  EXPECT_NE(FetchFrom(server.Url("/huge.json")).error.find("64 KiB"), std::string::npos);
  EXPECT_EQ(RemoteConfig::GetLong("coins"), 42);
}

TEST_F(RemoteConfigTest, TheCompletionWaitsForTheMainThread) {
  RemoteConfig::SetAddress(FileUrl("doc.json", R"({"coins": 1})"));
  bool done = false;
  RemoteConfig::FetchAsync(0, [&](RemoteConfig::FetchResult) { done = true; });
  RemoteConfig::WaitForFetch();
  // The fetch is over at this point, but its completion must still be waiting in the queue, not
  // have run on another thread.
  EXPECT_FALSE(done);
  engine::MainThread::RunPending();
  EXPECT_TRUE(done);
}

// A server that takes the connection and never answers holds a fetch until its ten-second
// timeout; quitting abandons it at once instead, and the fetch reports that it was abandoned.
TEST_F(RemoteConfigTest, AFetchFromAServerThatHangsIsAbandonedAtOnce) {
  int server = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(server, 4), 0);  // never accepted: the request goes unanswered
  ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  RemoteConfig::SetAddress("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/c.json");
  RemoteConfig::FetchResult result;
  RemoteConfig::FetchAsync(0, [&](RemoteConfig::FetchResult r) { result = r; });
  // No WaitForFetch here: AbandonFetch itself must end the fetch and leave its completion queued,
  // because the very next call drains the queue and the result is checked right after.
  RemoteConfig::AbandonFetch();
  engine::MainThread::RunPending();
  ::close(server);
  EXPECT_FALSE(result.ok);
  // The exact text also proves that the completion ran, which a false `ok` alone might not.
  EXPECT_EQ(result.error, "the fetch was abandoned");
  // The next fetch is not abandoned with it.
  RemoteConfig::FetchResult next = FetchFrom(FileUrl("doc.json", R"({"coins": 7})"));
  EXPECT_TRUE(next.ok) << next.error;
}

}  // namespace
