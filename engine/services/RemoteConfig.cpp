#include "engine/services/RemoteConfig.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#ifndef __EMSCRIPTEN__
#include "engine/content/HttpOptions.h"
#endif
#include "engine/content/WebRequest.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/storage/DataPaths.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What the worker hands back: a document (checked) or why there is none.
struct Outcome {
  std::optional<RemoteConfig::Values> values;
  std::string error;
  bool fromCache = false;
  bool fromWorker = false;
  std::vector<std::string> dropped;  // lines about values that fell back to their defaults
};

#ifndef __EMSCRIPTEN__
// Lets the main thread end a fetch that is waiting on the network: quitting never waits for a
// server that hangs. Shared by the world that started the fetch and its worker, hence the lock.
struct FetchControl {
  std::mutex mutex;
  CURLM* multi = nullptr;  // the running transfer's, while there is one
  bool abandoned = false;
};
#else
struct FetchControl {};
#endif

void Abandon(FetchControl& control);

// How long one fetch of the document may take, on the desktop and in the page alike.
constexpr int kFetchSeconds = 10;

// One world's remote configuration. Ending the world ends its fetch.
struct State {
  std::string address;
  std::vector<std::pair<std::string, RemoteConfig::Value>> defaults;
  RemoteConfig::Values defaultMap;
  RemoteConfig::Values active;
  bool cacheRead = false;
  double cachedAt = 0;
  std::string cachedAddress;
  std::optional<RemoteConfig::Values> fetched;
  std::shared_ptr<FetchControl> control;  // made with each worker
  std::thread worker;
  ~State() { AbandonWorker(); }
  void AbandonWorker() {
    if (!worker.joinable()) return;
    Abandon(*control);
    worker.join();
  }
};
State& S() {
  return World::Current().Get<State>();
}

// Wall-clock time, because the stamp is saved and compared in a later run, where a steady clock's
// value could mean nothing.
double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

fs::path CacheFile() {
  return PersistentDataPath() / RemoteConfig::kCacheFileName;
}

json ToJson(const RemoteConfig::Values& values) {
  json out = json::object();
  for (const auto& [key, v] : values) std::visit([&, k = key](const auto& x) { out[k] = x; }, v);
  return out;
}

// Only the three kinds of value the service knows.
std::optional<RemoteConfig::Value> FromJson(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>();
  // Numbers with a fraction give no value, nor do integers above the int64_t range, such as
  // 9223372036854775808, which would not survive the conversion.
  if (j.is_number_integer()) {
    if (j.is_number_unsigned() &&
        j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return std::nullopt;
    return j.get<int64_t>();
  }
  return std::nullopt;
}

// The last activated document, read once per run.
void ReadCacheOnce() {
  State& s = S();
  if (s.cacheRead) return;
  // Set before the file is read, so a missing or refused copy is not tried again at each lookup.
  s.cacheRead = true;
  std::ifstream in(CacheFile(), std::ios::binary);
  if (!in) return;
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") ||
      !doc.contains("fetchedAt") || !doc["fetchedAt"].is_number()) {
    Log("Remote config: the saved copy is unreadable; using the defaults");
    return;
  }
  std::string error;
  // The saved values go through the same check as a fetched document, so a copy whose types no
  // longer match the defaults is refused as a whole.
  auto values = RemoteConfig::ParseDocument(doc["values"].dump(), error);
  if (!values) {
    Log("Remote config: the saved copy is refused (" + error + "); using the defaults");
    return;
  }
  s.active = std::move(*values);
  s.cachedAt = doc["fetchedAt"].get<double>();
  if (doc.contains("address") && doc["address"].is_string())
    s.cachedAddress = doc["address"].get<std::string>();
}

void WriteCache(const RemoteConfig::Values& values, const std::string& address, double at) {
  json doc = {{"address", address}, {"fetchedAt", at}, {"values", ToJson(values)}};
  WriteFileAtomic(CacheFile(), doc.dump(2) + "\n");
}

std::optional<fs::path> FilePathOf(std::string_view url, std::string& error) {
  auto path = FilePathOfUrl(url);
  if (!path) error = "a file address must name an absolute path on this device, rightly escaped";
  return path;
}

bool ReadFileLimited(const fs::path& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  out.resize(RemoteConfig::kMaxDocumentBytes + 1);
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t n = size * count;
  // Keep one byte past the limit, so the check sees the document is too large, and stop there.
  size_t room = RemoteConfig::kMaxDocumentBytes + 1 - body->size();
  body->append(data, std::min(n, room));
  return n <= room ? n : 0;
}

bool HttpGet(const std::string& url, FetchControl& control, std::string& out, std::string& error) {
  CURL* curl = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!curl || !multi) {
    if (curl) curl_easy_cleanup(curl);
    if (multi) curl_multi_cleanup(multi);
    error = "no network library";
    return false;
  }
  SetHttpOnlyOptions(curl, url.c_str(), 3);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long{kFetchSeconds});
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
  curl_multi_add_handle(multi, curl);
  bool abandoned = false;
  {
    std::lock_guard lock(control.mutex);
    control.multi = multi;
    abandoned = control.abandoned;
  }
  // The transfer runs here, on the worker; the wait wakes early when the fetch is abandoned.
  int running = 1;
  while (!abandoned && running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    std::lock_guard lock(control.mutex);
    abandoned = control.abandoned;
  }
  CURLcode rc = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
  {
    std::lock_guard lock(control.mutex);
    control.multi = nullptr;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi, curl);
  curl_easy_cleanup(curl);
  curl_multi_cleanup(multi);
  if (abandoned) {
    error = "the fetch was abandoned";
    return false;
  }
  if (rc == CURLE_WRITE_ERROR && out.size() > RemoteConfig::kMaxDocumentBytes) return true;
  if (rc != CURLE_OK) {
    error = curl_easy_strerror(rc);
    return false;
  }
  if (status != 200) {
    error = "the server answered " + std::to_string(status);
    return false;
  }
  return true;
}

#endif

void Abandon(FetchControl& control) {
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(control.mutex);
  control.abandoned = true;
  if (control.multi) curl_multi_wakeup(control.multi);
#else
  (void)control;  // in the page the fetch has no thread to wait for
#endif
}

std::optional<RemoteConfig::Values> Check(std::string_view text,
                                          const RemoteConfig::Values& defaults, std::string& error,
                                          std::vector<std::string>& dropped);

// Runs on the worker: fetches and checks the document. Touches no state but its control.
Outcome Fetch(const std::string& url, const RemoteConfig::Values& defaults,
              [[maybe_unused]] FetchControl& control) {
  Outcome o;
  std::string body;
  bool got = false;
  if (url.starts_with("file://")) {
    if (auto path = FilePathOf(url, o.error)) got = ReadFileLimited(*path, body, o.error);
#ifndef __EMSCRIPTEN__
  } else if (url.starts_with("http://") || url.starts_with("https://")) {
    got = HttpGet(url, control, body, o.error);
#endif
  } else {
    o.error = url.empty() ? "no address is set" : "only http, https and file addresses are used";
  }
  if (!got) return o;
  o.values = Check(body, defaults, o.error, o.dropped);
  return o;
}

#ifdef __EMSCRIPTEN__
// The page has no threads: the browser's fetch runs beside the frames and is looked at once a
// frame, with the desktop's time limit and error texts.
void FetchInPage(const std::string& url, const RemoteConfig::Values& defaults,
                 std::function<void(Outcome)> deliver) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    FetchControl none;
    deliver(Fetch(url, defaults, none));
    return;
  }
  std::shared_ptr<WebRequest> request = WebRequest::Get(url, RemoteConfig::kMaxDocumentBytes + 1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kFetchSeconds);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll, request, defaults, deliver = std::move(deliver), until]() {
    request->Poll();
    const bool late = std::chrono::steady_clock::now() > until;
    if (!request->isDone() && !late) {
      MainThread::Post(*poll);
      return;
    }
    Outcome o;
    if (!request->isDone()) {
      o.error = "Timeout was reached";
    } else if (request->error() == "too large") {
      o.error = "the document is larger than 64 KiB";
    } else if (request->httpStatus() != 200 && request->httpStatus() != 0) {
      o.error = "the server answered " + std::to_string(request->httpStatus());
    } else if (!request->error().empty()) {
      o.error = request->error();
    } else {
      const auto& bytes = request->data();
      o.values = Check(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       defaults, o.error, o.dropped);
    }
    request->Abort();
    deliver(std::move(o));
    *poll = nullptr;  // its own copy in the queue is the last one
  };
  MainThread::Post(*poll);
}
#endif

std::string Describe(const RemoteConfig::Value& v) {
  if (std::holds_alternative<std::string>(v)) return "a string";
  if (std::holds_alternative<bool>(v)) return "true or false";
  return "a whole number";
}

// A registered key whose value has another type than its default is left out, so that key alone
// falls back to its default; `dropped` gets one line naming it.
std::optional<RemoteConfig::Values> Check(std::string_view text,
                                          const RemoteConfig::Values& defaults, std::string& error,
                                          std::vector<std::string>& dropped) {
  if (text.size() > RemoteConfig::kMaxDocumentBytes) {
    error = "the document is larger than 64 KiB";
    return std::nullopt;
  }
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  RemoteConfig::Values out;
  for (auto& [key, j] : doc.items()) {
    std::optional<RemoteConfig::Value> v = FromJson(j);
    auto def = defaults.find(key);
    if (def != defaults.end() && (!v || v->index() != def->second.index())) {
      dropped.push_back("Remote config: \"" + key + "\" must be " + Describe(def->second) +
                        "; its default is used");
      continue;
    }
    if (v) out.emplace(key, std::move(*v));
  }
  return out;
}

// A value of another type than T counts as absent, so the search goes on in the defaults. The
// pointer leads into State and holds only until the values are next replaced, so the getters copy
// at once.
template <typename T>
const T* Lookup(std::string_view key) {
  State& s = S();
  ReadCacheOnce();
  if (auto it = s.active.find(key); it != s.active.end())
    if (auto* v = std::get_if<T>(&it->second)) return v;
  if (auto it = s.defaultMap.find(key); it != s.defaultMap.end())
    if (auto* v = std::get_if<T>(&it->second)) return v;
  return nullptr;
}

}  // namespace

void RemoteConfig::SetAddress(std::string url) {
  S().address = std::move(url);
}

const std::string& RemoteConfig::Address() {
  return S().address;
}

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, Value>> defaults) {
  State& s = S();
  // The defaults are in place before ReadCacheOnce runs, because it checks the saved copy against
  // them.
  s.defaultMap.clear();
  for (const auto& [key, value] : defaults) s.defaultMap.emplace(key, value);
  s.defaults = std::move(defaults);
  ReadCacheOnce();
}

const std::vector<std::pair<std::string, RemoteConfig::Value>>& RemoteConfig::Defaults() {
  return S().defaults;
}

std::optional<RemoteConfig::Values> RemoteConfig::ParseDocument(std::string_view text,
                                                                std::string& error) {
  std::vector<std::string> dropped;
  auto values = Check(text, S().defaultMap, error, dropped);
  for (const std::string& line : dropped) Log(line);
  return values;
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds,
                              std::function<void(FetchResult)> onDone) {
  State& s = S();
  ReadCacheOnce();
  // What the frame runs with the outcome, on the main thread of the world that asked.
  auto completion = [onDone = std::move(onDone)](Outcome o) mutable -> std::function<void()> {
    return [o = std::move(o), onDone = std::move(onDone)]() mutable {
      State& st = S();
      // The worker posted this as its last act; reap it so the next fetch may start.
      if (o.fromWorker && st.worker.joinable()) st.worker.join();
      FetchResult r;
      for (const std::string& line : o.dropped) Log(line);
      if (o.values) {
        if (!o.fromCache) st.fetched = std::move(o.values);
        r.ok = true;
      } else {
        Log("Remote config: " + st.address + " refused: " + o.error);
        r.error = o.error;
      }
      if (onDone) onDone(r);
    };
  };
  auto deliver = [&completion](Outcome o) { MainThread::Post(completion(std::move(o))); };
  if (s.worker.joinable()) {
    deliver({std::nullopt, "a fetch is already running", false, false, {}});
    return;
  }
  if (!s.cachedAddress.empty() && s.cachedAddress == s.address &&
      NowSeconds() - s.cachedAt < cacheExpirationSeconds) {
    deliver({s.active, "", true, false, {}});
    return;
  }
#ifdef __EMSCRIPTEN__
  FetchInPage(s.address, s.defaultMap, [completion = std::move(completion)](Outcome o) mutable {
    MainThread::Post(completion(std::move(o)));
  });
#else
  // curl's global set-up is the process's, once, before any thread uses it.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  s.control = std::make_shared<FetchControl>();
  s.worker = std::thread([url = s.address, defaults = s.defaultMap, control = s.control,
                          completion = std::move(completion), work = MainThread::Work()]() mutable {
    Outcome o = Fetch(url, defaults, *control);
    o.fromWorker = true;
    work.Post(completion(std::move(o)));
  });
#endif
}

bool RemoteConfig::ActivateFetched() {
  State& s = S();
  if (!s.fetched) return false;
  // The new document replaces the old one whole, so a key it lacks goes back to its default. The
  // age kept next counts from activation, not from the fetch.
  s.active = std::move(*s.fetched);
  s.fetched.reset();
  s.cachedAt = NowSeconds();
  s.cachedAddress = s.address;
  WriteCache(s.active, s.address, s.cachedAt);
  return true;
}

std::string RemoteConfig::GetString(std::string_view key) {
  const std::string* v = Lookup<std::string>(key);
  return v ? *v : std::string();
}

bool RemoteConfig::GetBool(std::string_view key) {
  const bool* v = Lookup<bool>(key);
  return v && *v;
}

int64_t RemoteConfig::GetLong(std::string_view key) {
  const int64_t* v = Lookup<int64_t>(key);
  return v ? *v : 0;
}

void RemoteConfig::WaitForFetch() {
  if (S().worker.joinable()) S().worker.join();
}

void RemoteConfig::AbandonFetch() {
  S().AbandonWorker();
}

}  // namespace engine
