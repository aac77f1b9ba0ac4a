#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserStorage.h"

#include <cstdlib>

#include "engine/core/World.h"

// The page's side (web/library.js): numbered rounds, run one at a time, reported in order.
extern "C" {
double nb_sync_request();
double nb_sync_landed();
double nb_sync_failed();
char* nb_page_address(const char* relative);
}

namespace engine::web {
namespace {

struct LastSync {
  double at = 0;
};

class Rounds : public Durability {
 public:
  uint64_t Request() override { return static_cast<uint64_t>(nb_sync_request()); }
  uint64_t Landed() const override { return static_cast<uint64_t>(nb_sync_landed()); }
  uint64_t Failed() const override { return static_cast<uint64_t>(nb_sync_failed()); }
};

}  // namespace

std::shared_ptr<Durability> BrowserStorageRounds() {
  return std::make_shared<Rounds>();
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
  double& last = World::Current().Get<LastSync>().at;  // on the world's clock
  if (seconds - last < 5) return;
  last = seconds;
  nb_sync_request();
}

}  // namespace engine::web
#endif
