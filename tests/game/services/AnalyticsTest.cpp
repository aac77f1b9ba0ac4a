/*
 * Checks the event log from the call in the game to the upload. Each event is recorded in memory
 * and also appended to a queue file with one JSON object per line, which outlives a restart.
 * Polling sends the queue to a collector once an address is set and the interval has passed, and
 * events leave the queue only after a successful post.
 */
#include "game/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "tests/support/Files.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::Analytics;

class AnalyticsTest : public testsupport::GameFixture {
 protected:
  // Reads the file itself and not the memory copy. A line that is not valid JSON throws and so
  // fails the test.
  std::vector<nlohmann::json> QueueLines() {
    std::vector<nlohmann::json> out;
    std::istringstream in(testsupport::ReadFile(Analytics::QueuePath()));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, CompletionSendsTheNamedEventThenTheComposedName) {
  struct Case {
    int puzzle;
    QV::GameMode mode;
    QV::DifficultyLevel level;
    bool daily;
    const char* first;
    const char* composed;
  } cases[] = {
      {4, QV::GameMode::kMultiplication, QV::DifficultyLevel::kMedium, true,
       "PuzzleCompleted Daily Bonus", "Completed Multiplication_Medium Puzzle DailyBonus"},
      {7, QV::GameMode::kAddition, QV::DifficultyLevel::kEasy, false, "PuzzleCompleted",
       "Completed Addition_Easy Puzzle"},
      {102, QV::GameMode::kDivision, QV::DifficultyLevel::kHard, false, "PuzzleCompleted",
       "Completed Division_Hard Puzzle"},
  };
  for (const auto& c : cases) {
    AnalyticsManager::LogPuzzleCompleteEvent(c.puzzle, c.mode, c.level, c.daily);
    // Taking the events empties the record, so each case sees just its own two.
    auto events = Analytics::TakeRecorded();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, c.first);
    EXPECT_EQ(events[0].params, (Analytics::Params{{"puzzleNumber", c.puzzle}}));
    EXPECT_EQ(events[1].name, c.composed);
    EXPECT_TRUE(events[1].params.empty());
  }
  AnalyticsManager::LogPuzzleLeftEvent();
  AnalyticsManager::LogDownloadedAllPuzzlesEvent();
  auto lines = QueueLines();
  // Three completions with two events each, then two single events, which therefore sit at 6 and
  // 7.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]["name"], "PuzzleCompleted Daily Bonus");
  EXPECT_EQ(lines[0]["params"]["puzzleNumber"], 4);
  EXPECT_EQ(lines[6]["name"], "PuzzleLeft");
  EXPECT_EQ(lines[7]["name"], "DownloadedAllPuzzles");
  // Name, parameters and local time: nothing that identifies the child or the device.
  for (const auto& line : lines) {
    EXPECT_EQ(line.size(), 3u);
    EXPECT_TRUE(line["time"].is_string());
  }
}

TEST_F(AnalyticsTest, TheQueueIsCappedOldestFirstAndSurvivesARestart) {
  // Five more than fit, so E0 to E4 are dropped and E5 becomes the oldest.
  for (size_t i = 0; i < Analytics::kMaxQueued + 5; ++i)
    Analytics::LogEvent("E" + std::to_string(i));
  auto lines = QueueLines();
  ASSERT_EQ(lines.size(), Analytics::kMaxQueued);
  EXPECT_EQ(lines.front()["name"], "E5");
  bool logged = false;
  for (auto& l : engine::TakeLogLines()) logged |= l.find("dropped") != std::string::npos;
  EXPECT_TRUE(logged);
  NextRun();  // a new run reads the file
  EXPECT_EQ(Analytics::QueuedCount(), Analytics::kMaxQueued);
}

TEST_F(AnalyticsTest, UploadIsOffByDefaultAndKeepsEventsWhenTheCollectorFails) {
  testsupport::LocalHttpServer server("");
  Analytics::LogEvent("PuzzleLeft");
  // The interval has passed, so the missing address alone must hold the upload back.
  Analytics::Poll(Analytics::kUploadIntervalSeconds + 1);
  EXPECT_TRUE(server.Posted().empty());

  Analytics::SetCollectorAddress(server.Url("/collect"));
  server.FailPosts(true);
  // The first poll passes the interval and starts the upload; the later ones add no time and only
  // let it finish. The limit is five seconds of real time, because the server answers outside game
  // time.
  auto pollUntilSent = [&] {
    Analytics::Poll(Analytics::kUploadIntervalSeconds + 1);
    EXPECT_TRUE(Analytics::IsUploading());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Analytics::IsUploading() && std::chrono::steady_clock::now() < until) Analytics::Poll(0);
  };
  pollUntilSent();
  ASSERT_EQ(server.Posted().size(), 1u);
  EXPECT_EQ(Analytics::QueuedCount(), 1u);  // kept for a later try
  server.FailPosts(false);
  pollUntilSent();
  // The server also lists posts it refused, so the successful one is the second, at index 1.
  ASSERT_EQ(server.Posted().size(), 2u);
  auto batch = nlohmann::json::parse(server.Posted()[1]);
  ASSERT_TRUE(batch.is_array());
  EXPECT_EQ(batch[0]["name"], "PuzzleLeft");
  EXPECT_EQ(Analytics::QueuedCount(), 0u);
}

}  // namespace
