#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Tuning values fetched as one JSON object from a configured address, over registered defaults.
// The last activated document is kept in the data folder, so a run without a network still gets
// the values of the last good fetch. Addresses are http(s):// (libcurl) or file:// (read here);
// anything else is refused. One per world. Main thread only, except the fetch itself, which runs
// on a worker thread and reports back into the world that started it (or nowhere, once that
// world has ended: ending it abandons the fetch).
class RemoteConfig {
 public:
  RemoteConfig() = delete;

  using Value = std::variant<std::string, int64_t, bool>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct FetchResult {
    bool ok = false;
    std::string error;  // why the fetch failed; empty when ok
  };

  static constexpr size_t kMaxDocumentBytes = 64 * 1024;
  static constexpr const char* kCacheFileName = "remote_config.json";

  static void SetAddress(std::string url);
  static const std::string& Address();

  // Replaces the defaults; the order is kept (it is the order the keys are reported in).
  static void SetDefaults(std::vector<std::pair<std::string, Value>> defaults);
  static const std::vector<std::pair<std::string, Value>>& Defaults();

  // Fetches the document at Address() on a worker thread, unless the cached one of the same
  // address is younger than cacheExpirationSeconds. onDone runs on the main thread, once, however
  // the fetch ends; a refused document has been logged (one line) by then.
  static void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchResult)> onDone);
  // Makes the last fetched document the active one and caches it. False when nothing new was
  // fetched (the active values stay).
  static bool ActivateFetched();

  // The active value of the key, else its default, else the type's empty value. A value of
  // another type than asked for counts as missing.
  static std::string GetString(std::string_view key);
  static bool GetBool(std::string_view key);
  static int64_t GetLong(std::string_view key);

  // Checks a document: a JSON object no larger than kMaxDocumentBytes. A registered key holding a
  // value of another type than its default is left out (one log line naming it), so it alone
  // keeps its default. Keys nobody registered are kept when they are a string, a whole number or
  // a bool.
  static std::optional<Values> ParseDocument(std::string_view text, std::string& error);

  // Blocks until a running fetch has finished its network part (tests).
  static void WaitForFetch();
  // Ends a running fetch without waiting for the network (quitting): it reports a failure, which
  // runs only if the frame goes on.
  static void AbandonFetch();
};

}  // namespace engine
