// The game in a browser page: the page's address gives the options, the browser calls one frame
// per animation frame, and the page's own pieces (its address as links, its back button, its
// storage, new tabs for outside links, voices fetched per language) are joined here.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Options.h"
#include "engine/backend/Backend.h"
#include "engine/backend/web/BrowserStorage.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/services/DeepLinks.h"
#include "engine/storage/AnswerStore.h"
#include "engine/storage/Prefs.h"
#include "game/audio/ReadAloud.h"

// The page's side (web/library.js). Strings handed back are malloc'd.
extern "C" {
void nb_keep_page_helpers();            // keeps the compiler helpers SDL's own page code calls
char* nb_page_string(const char* key);  // what the page address asked for
int nb_page_width();
int nb_page_height();
char* nb_page_take_event();  // "back", "link:<link>", or ""
void nb_page_listen();
int nb_open_url(const char* address);  // 1 when a new tab opened
void nb_load_voices(const char* code);
int nb_take_voices_arrived();
void nb_load_later();
void nb_frame_done(double ms);
int nb_loop_pace();             // the loop's timer period in ms; 0: every animation frame
void nb_set_loop_pace(int ms);  // the same, set
}

namespace {

std::string PageString(const char* key) {
  char* p = nb_page_string(key);
  std::string s(p);
  free(p);
  return s;
}

// The page's one program: the browser calls back into it, so what main would keep on its stack
// lives here.
std::unique_ptr<engine::Backend> backend;
app::FrameClock clock;
std::unique_ptr<app::Driver> driver;
std::string voicesAsked;
bool backUpNext = false;

// The page's own pieces, once a frame before the game's input.
void PollPage() {
  if (backUpNext) {
    engine::Input::QueueKey(engine::Key::kBack, false);
    backUpNext = false;
  }
  for (;;) {
    char* p = nb_page_take_event();
    std::string event(p);
    free(p);
    if (event.empty()) break;
    if (event == "back") {
      engine::Input::QueueKey(engine::Key::kBack, true);
      backUpNext = true;
      break;  // it goes up the next frame, as a key does
    } else if (event.starts_with("link:")) {
      engine::DeepLinks::Deliver("numbloom://open?link=" + event.substr(5));
    }
  }
  std::string code = ReadAloud::VoiceCode(engine::Localization::CurrentLanguage());
  if (code != voicesAsked) {
    voicesAsked = code;
    nb_load_voices(code.c_str());
  }
  // Clips looked for before their voices arrived are looked for again.
  if (nb_take_voices_arrived()) engine::Resources::ForgetMissing();
  engine::Prefs::Store().CheckDurability();
  engine::AnswerStore::Current().CheckDurability();
  engine::web::KeepBrowserStorage(engine::Time::realtimeSinceStartup());
}

void BrowserFrame() {
  // The browser calls at its screen's rate; a still board runs its slow ticks only.
  if (backend && !backend->FrameDue(engine::Application::targetFrameRate())) return;
  const double started = emscripten_get_now();
  if (!app::RunFrame(backend.get(), clock)) {
    emscripten_cancel_main_loop();
    return;
  }
  nb_frame_done(emscripten_get_now() - started);
  // Even a skipped animation frame costs the browser its own work for the page; while nobody
  // touches the screen, a timer at the game's calmer pace stands in for them, and the page's next
  // input brings them back.
  const int pace = backend ? backend->PaceMs(engine::Application::targetFrameRate()) : 0;
  if (pace != nb_loop_pace()) nb_set_loop_pace(pace);
}

}  // namespace

// The automation driver in the page: one command line in, its reply line out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* numbloom_driver(const char* line) {
  static std::string reply;  // the page reads it after the call returns
  if (!driver) return R"({"ok":false,"error":"the page was not opened with ?driver=1"})";
  reply = driver->HandleLine(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return reply.c_str();
}

int main() {
  nb_keep_page_helpers();
  app::Options o;
  o.assetDir = "/assets";
  o.dataDir = "/data";
  o.width = nb_page_width();
  o.height = nb_page_height();
  o.driver = PageString("driver") == "true";
  o.taught = PageString("taught") == "true";
  o.renderer = PageString("renderer");
  if (std::string seed = PageString("seed"); !seed.empty()) o.seed = std::stoul(seed);
  if (std::string link = PageString("link"); !link.empty()) o.link = "numbloom://open?link=" + link;
  o.remoteConfig = PageString("remoteConfig");
  if (int code = app::StartApp(o, "numbloom", backend); code >= 0) return code;

  // Both stores' writes count as saved only once the browser's storage has them.
  auto rounds = engine::web::BrowserStorageRounds();
  engine::Prefs::Store().SetDurability(rounds);
  engine::AnswerStore::Current().SetDurability(rounds);
  nb_page_listen();
  nb_load_later();
  engine::Application::openUrlHook() = [](const std::string& url,
                                          engine::Application::OpenResult done) {
    const bool opened = nb_open_url(url.c_str()) != 0;
    // The answer comes on a later frame, as the desktop's does.
    engine::MainThread::Post([done = std::move(done), opened] {
      if (done) done(opened);
    });
  };
  auto gameInput = engine::Engine::inputHook();
  engine::Engine::inputHook() = [gameInput] {
    PollPage();
    if (gameInput) gameInput();
  };
  if (o.driver) {
    // Time moves only through the driver's step and wait; the page's events wait for them.
    // Outside links still open their tab, as they would for a player; "opened" lists them too.
    driver = std::make_unique<app::Driver>(backend.get(), o.fixedDt);
    return 0;
  }
  engine::Engine::realTime() = true;
  emscripten_set_main_loop(BrowserFrame, 0, false);
  return 0;
}
#endif
