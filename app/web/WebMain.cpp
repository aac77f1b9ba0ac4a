// The game in a browser page: the page's address gives the options, the browser calls one frame
// per animation frame, and the page's own pieces (its address as links, its back button, its
// storage, new tabs for outside links, voices fetched per language) are joined here.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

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
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/services/DeepLinks.h"
#include "engine/storage/Prefs.h"
#include "game/ui/ReadAloud.h"

// What the page address asked for, as set up by the page before the game started.
EM_JS(char*, nb_page_string, (const char* key), {
  const v = String(Module.nbPage[UTF8ToString(key)] || "");
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(int, nb_page_width, (), { return Math.max(320, Math.round(window.innerWidth)); });
EM_JS(int, nb_page_height, (), { return Math.max(180, Math.round(window.innerHeight)); });

// The page's back button and address changes, taken one at a time: "back", "link:<link>", or "".
EM_JS(char*, nb_page_take_event, (), {
  const q = Module.nbPageEvents || [];
  const v = q.length ? q.shift() : "";
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(void, nb_page_listen, (), {
  Module.nbPageEvents = [];
  // One extra history entry: the browser's back button pops it, the game hears its back key and
  // the entry comes back, so the page stays.
  const guard = () = > history.pushState({numbloom : 1}, "", location.href);
  guard();
  let lastLink = Module.nbPage.link;
  const linkChanged = () = > {
    const u = new URL(location.href);
    let link = u.searchParams.get("link");
    if (link == = null && u.hash.startsWith("#link="))
      link = decodeURIComponent(u.hash.substring(6));
    if (link == = null || link == = lastLink) return false;
    lastLink = link;
    const ok = Module.nbPage.linkOf(link);
    if (ok) Module.nbPageEvents.push("link:" + ok);
    return true;
  };
  window.addEventListener(
      "popstate", (e) = > {
        if (!linkChanged()) Module.nbPageEvents.push("back");
        if (!history.state || !history.state.numbloom) guard();
      });
  window.addEventListener("hashchange", () = > linkChanged());
  // Leaving or hiding the page starts a round of saving.
  const save = () =
      > Module.nbSync && Module.nbSync.run && (Module.nbSync.requested++, Module.nbSync.run());
  document.addEventListener("visibilitychange", () = > document.hidden && save());
  window.addEventListener("pagehide", save);
});

// An outside address in a new tab, never in this one. A browser that allows new tabs only from a
// touch handler gets a plain link instead, which the grown-up touches.
EM_JS(void, nb_open_url, (const char* address), {
  const url = UTF8ToString(address);
  let scheme = "";
  try {
    scheme = new URL(url).protocol;
  } catch (e) {
    return;
  }
  if (scheme != "https:" && scheme != "http:" && scheme != "mailto:") return;
  if (window.open(url, "_blank", "noopener")) return;
  const a = document.getElementById("outside-link");
  if (!a) return;
  a.href = url;
  a.textContent = url.replace(/ ^mailto : /, "");
  a.parentNode.hidden = false;
});

// Fetches the voices of a language (its voice code) if the page has not yet; sets the flag the
// frame reads when they have arrived.
EM_JS(void, nb_load_voices, (const char* code), {
  const name = "voices-" + UTF8ToString(code);
  Module.nbVoices = Module.nbVoices || {};
  if (Module.nbVoices[name]) return;
  Module.nbVoices[name] = "loading";
  Module.nbLoadPack(name).then((ok) = > {
    Module.nbVoices[name] = ok ? "ready" : "missing";
    if (ok) Module.nbVoicesArrived = true;
  });
});
EM_JS(int, nb_take_voices_arrived, (), {
  const v = Module.nbVoicesArrived ? 1 : 0;
  Module.nbVoicesArrived = false;
  return v;
});
// The rest of the pictures (the daily-bonus puzzles) once the game has started.
EM_JS(void, nb_load_later, (), { setTimeout(() = > Module.nbLoadPack("daily"), 0); });

// Keeps the compiler's page helpers that SDL's inline JavaScript needs (web/library.js).
extern "C" void nb_keep_page_helpers();

namespace {

std::string PageString(const char* key) {
  char* p = nb_page_string(key);
  std::string s(p);
  free(p);
  return s;
}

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
  engine::web::KeepBrowserStorage(engine::Time::realtimeSinceStartup);
}

void BrowserFrame() {
  if (!app::RunFrame(backend.get(), clock)) emscripten_cancel_main_loop();
}

}  // namespace

// The automation driver in the page: one command line in, its reply line out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* numbloom_driver(const char* line) {
  static std::string reply;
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
  if (std::string seed = PageString("seed"); !seed.empty()) o.seed = std::stoul(seed);
  if (std::string link = PageString("link"); !link.empty()) o.link = "numbloom://open?link=" + link;
  o.remoteConfig = PageString("remoteConfig");
  if (int code = app::StartApp(o, "numbloom", backend); code >= 0) return code;

  engine::Prefs::Store().SetDurability(engine::web::BrowserStorageRounds());
  nb_page_listen();
  nb_load_later();
  engine::Application::openUrlHook = [](const std::string& url) { nb_open_url(url.c_str()); };
  auto gameInput = engine::Engine::inputHook;
  engine::Engine::inputHook = [gameInput] {
    PollPage();
    if (gameInput) gameInput();
  };
  if (o.driver) {
    // Time moves only through the driver's step and wait; the page's events wait for them.
    driver = std::make_unique<app::Driver>(backend.get(), o.fixedDt);
    engine::Application::openUrlHook = nullptr;
    return 0;
  }
  engine::Engine::realTime = true;
  emscripten_set_main_loop(BrowserFrame, 0, false);
  return 0;
}
#endif
