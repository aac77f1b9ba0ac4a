/*
 * Queues analytics events as lines of JSON, mirrored to a file, and uploads them in batches from
 * the front. LogEvent appends and saves; Poll drives the running upload, or starts one once the
 * interval has passed, and removes a batch only after it succeeds. New events join at the back, so
 * the uploading count keeps marking the batch in flight, and whatever else trims the front must
 * lower that count.
 */
#include "engine/services/Analytics.h"

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/WebRequest.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"

namespace engine {
namespace {

struct State {
  bool loaded = false;
  std::filesystem::path loadedFrom;
  std::deque<std::string> lines;
  std::vector<Analytics::Event> recorded;
  std::string collector;
  std::unique_ptr<WebRequest> upload;
  size_t uploading = 0;  // lines of the queue's front in the running upload
  float sinceUpload = 0;
};

State& S() {
  return World::Current().Get<State>();
}

void Load() {
  auto& s = S();
  auto path = Analytics::QueuePath();
  // A changed data path triggers a reload that replaces the queue in memory.
  if (s.loaded && s.loadedFrom == path) return;
  s.loaded = true;
  s.loadedFrom = path;
  s.lines.clear();
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (nlohmann::json::accept(line)) s.lines.push_back(line);  // a torn line is dropped
}

void Save() {
  std::string text;
  for (const auto& l : S().lines) text += l + "\n";
  WriteFileAtomic(Analytics::QueuePath(), text);
}

std::string LocalTimeText() {
  return Clock::FormatLocal(Clock::Now());
}

}  // namespace

std::filesystem::path Analytics::QueuePath() {
  return PersistentDataPath() / kQueueFileName;
}

void Analytics::LogEvent(const std::string& name, const Params& params) {
  auto& s = S();
  Load();
  nlohmann::ordered_json j;
  j["name"] = name;
  j["params"] = nlohmann::ordered_json::object();
  for (const auto& [k, v] : params) j["params"][k] = v;
  j["time"] = LocalTimeText();
  // dump() without indentation escapes line breaks inside strings, which keeps each event on the
  // single line that Load reads back.
  s.lines.push_back(j.dump());
  if (s.lines.size() > kMaxQueued) {
    size_t drop = s.lines.size() - kMaxQueued;
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(drop));
    // If 20 lines are in flight and 1 is dropped, 19 are left to remove on success; keeping 20
    // would delete an event that was never sent.
    s.uploading = s.uploading > drop ? s.uploading - drop : 0;
    Log("Analytics queue full: dropped the " + std::to_string(drop) + " oldest event(s)");
  }
  Save();
  s.recorded.push_back({name, params});
}

std::vector<Analytics::Event> Analytics::TakeRecorded() {
  return std::exchange(S().recorded, {});
}

size_t Analytics::QueuedCount() {
  Load();
  return S().lines.size();
}

void Analytics::SetCollectorAddress(std::string url) {
  S().collector = std::move(url);
}

void Analytics::Poll(float unscaledDt) {
  auto& s = S();
  if (s.upload) {
    s.upload->Poll();
    if (!s.upload->isDone()) return;
    if (s.upload->error().empty()) {
      Load();
      size_t n = std::min(s.uploading, s.lines.size());
      s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(n));
      Save();
    } else {
      Log("Analytics upload failed, kept for later: " + s.upload->error());
    }
    // After a failure the lines are still at the front, so they go out again once another full
    // interval has passed.
    s.upload.reset();
    s.uploading = 0;
    s.sinceUpload = 0;
    return;
  }
  if (s.collector.empty()) return;
  s.sinceUpload += unscaledDt;
  if (s.sinceUpload < kUploadIntervalSeconds) return;
  s.sinceUpload = 0;
  Load();
  if (s.lines.empty()) return;
  s.uploading = std::min(kBatchSize, s.lines.size());
  std::string body = "[";
  // Each line is already a JSON object, so joining them with commas inside brackets makes a valid
  // array.
  for (size_t i = 0; i < s.uploading; ++i) body += (i ? "," : "") + s.lines[i];
  body += "]";
  s.upload = WebRequest::Post(s.collector, std::move(body), "application/json");
}

bool Analytics::IsUploading() {
  return static_cast<bool>(S().upload);
}

}  // namespace engine
