#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;

// The analytics layer: each event is appended as one JSON line (name, parameters, local time) to a
// queue file in the data folder, written whole and atomically. Nothing that identifies the child
// or the device is recorded. The queue is capped: the oldest events are dropped first, with a log
// line. An optional upload POSTs the queue in batches to a collector address; it is off while the
// address is empty, and a failed upload keeps the events for a later try. Main thread only.
class Analytics {
 public:
  Analytics() = delete;

  using Params = std::vector<std::pair<std::string, int64_t>>;
  struct Event {
    std::string name;
    Params params;
  };

  static constexpr const char* kQueueFileName = "analytics_queue.jsonl";
  static constexpr size_t kMaxQueued = 1000;
  static constexpr size_t kBatchSize = 100;
  static constexpr float kUploadIntervalSeconds = 60;

  static void LogEvent(const std::string& name, const Params& params = {});
  // Events logged since the last call (the driver's "events").
  static std::vector<Event> TakeRecorded();
  // The queue as it stands (read from the file on first use).
  static size_t QueuedCount();

  // Empty: no upload. http(s) only.
  static void SetCollectorAddress(std::string url);
  // Moves a running upload on and starts the next one when due; call once per frame.
  static void Poll(float unscaledDt);
  static bool IsUploading();

  static std::filesystem::path QueuePath();
};

}  // namespace engine
