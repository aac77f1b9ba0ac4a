#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// The page's side of the rounds: numbered requests, run one at a time, reported in order.
EM_JS(double, nb_sync_request, (), {
  const s = Module.nbSync || (Module.nbSync = {requested : 0, landed : 0, failed : 0, running : 0});
  s.requested += 1;
  const run = () = > {
    if (s.running || s.requested <= Math.max(s.landed, s.failed)) return;
    const round = s.requested;
    s.running = round;
    const done = (err) = > {
      s.running = 0;
      if (err)
        s.failed = round;
      else
        s.landed = round;
      run();
    };
    try {
      if (Module.nbPage && Module.nbPage.storage != "ok") throw new Error("no storage");
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  };
  s.run = run;
  run();
  return s.requested;
});
EM_JS(char*, nb_page_address, (const char* relative), {
  const v = new URL(UTF8ToString(relative), Module.nbPage.base).href;
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(double, nb_sync_landed, (), { return Module.nbSync ? Module.nbSync.landed : 0; });
EM_JS(double, nb_sync_failed, (), { return Module.nbSync ? Module.nbSync.failed : 0; });

namespace engine::web {
namespace {

class Rounds : public PreferenceStore::Durability {
 public:
  uint64_t Request() override { return static_cast<uint64_t>(nb_sync_request()); }
  uint64_t Landed() const override { return static_cast<uint64_t>(nb_sync_landed()); }
  uint64_t Failed() const override { return static_cast<uint64_t>(nb_sync_failed()); }
};

}  // namespace

std::unique_ptr<PreferenceStore::Durability> BrowserStorageRounds() {
  return std::make_unique<Rounds>();
}

std::string PageAddress(const std::string& relative) {
  char* p = nb_page_address(relative.c_str());
  std::string s(p);
  free(p);
  return s;
}

void KeepBrowserStorage(double seconds) {
  // Every few seconds is enough for files the game writes whole and rarely; a round only copies
  // what changed.
  static double last = 0;
  if (seconds - last < 5) return;
  last = seconds;
  nb_sync_request();
}

}  // namespace engine::web
#endif
