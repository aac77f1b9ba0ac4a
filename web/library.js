// The page's side of the engine's browser pieces (engine/backend/web/, app/web/): fetches,
// rounds of saving to the browser's storage, the page address, new tabs, voices per language.
// Strings cross as pointers to UTF-8 in the game's memory; strings handed back are malloc'd and
// freed by the caller.
mergeInto(LibraryManager.library, {
  // SDL's browser audio and timers call these compiler helpers from inline JavaScript, which the
  // linker cannot see on its own.
  nb_keep_page_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  nb_keep_page_helpers: function () {},

  $nbString: function (v) {
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  },

  // --- fetches: the body streams into a queue here; the frame takes what has arrived.
  nb_fetch_start: function (url, body, bodyLen, contentType, maxBytes) {
    const t = {chunks: [], received: 0, total: 0, status: 0, done: false, error: ""};
    const fetches = Module.nbFetches || (Module.nbFetches = {next: 1, live: {}});
    const id = fetches.next++;
    fetches.live[id] = t;
    t.abort = new AbortController();
    const init = {signal: t.abort.signal, credentials: "omit", redirect: "follow"};
    if (body) {
      init.method = "POST";
      init.body = HEAPU8.slice(body, body + bodyLen);
      init.headers = {"Content-Type": UTF8ToString(contentType)};
    }
    const end = function (error) {
      if (t.done) return;
      t.error = error;
      t.done = true;
      if (error) t.abort.abort();
    };
    const pump = function (reader) {
      return reader.read().then(function (part) {
        if (t.done) return;
        if (part.done) {
          end(t.total && t.received != t.total ? "truncated" : "");
          return;
        }
        t.received += part.value.length;
        if (t.received > maxBytes) {
          end("too large");
          return;
        }
        t.chunks.push(part.value);
        return pump(reader);
      });
    };
    fetch(UTF8ToString(url), init)
      .then(function (r) {
        t.status = r.status;
        if (r.status >= 400) return end("HTTP " + r.status);
        // A compressed body's length says nothing about the bytes the page will see.
        const coding = r.headers.get("Content-Encoding");
        const length = Number(r.headers.get("Content-Length") || 0);
        if (!coding || coding == "identity") t.total = length;
        if (t.total > maxBytes) return end("too large");
        return pump(r.body.getReader());
      })
      .catch(function () {
        // The desktop's words: no answer at all, or one cut short.
        if (t.abort.signal.aborted) end("aborted");
        else end(t.status ? "Transferred a partial file" : "Couldn't connect to server");
      });
    return id;
  },
  // Copies what arrived into `into` (at most `room` bytes); the number of bytes copied.
  nb_fetch_take: function (id, into, room) {
    const t = Module.nbFetches.live[id];
    let at = 0;
    while (t && t.chunks.length && at < room) {
      const c = t.chunks[0];
      const n = Math.min(c.length, room - at);
      HEAPU8.set(c.subarray(0, n), into + at);
      at += n;
      if (n == c.length) t.chunks.shift();
      else t.chunks[0] = c.subarray(n);
    }
    return at;
  },
  // Into five doubles: bytes waiting, bytes counted, bytes expected (0 unknown), the status, and
  // whether it has ended with nothing left to take.
  nb_fetch_state: function (id, state) {
    const t = Module.nbFetches.live[id];
    let waiting = 0;
    for (let i = 0; i < t.chunks.length; i++) waiting += t.chunks[i].length;
    HEAPF64.set([waiting, t.received, t.total, t.status, t.done && !t.chunks.length ? 1 : 0], state >> 3);
  },
  nb_fetch_error: function (id, into, room) {
    stringToUTF8(Module.nbFetches.live[id].error, into, room);
  },
  nb_fetch_end: function (id) {
    const t = Module.nbFetches.live[id];
    if (t && !t.done) t.abort.abort();
    delete Module.nbFetches.live[id];
  },

  // --- rounds of copying the data folder into IndexedDB: numbered, one at a time, in order.
  nb_sync_request: function () {
    const s = Module.nbSync || (Module.nbSync = {requested: 0, landed: 0, failed: 0, running: 0});
    s.requested += 1;
    const run = function () {
      if (s.running || s.requested <= Math.max(s.landed, s.failed)) return;
      const round = s.requested;
      s.running = round;
      const done = function (err) {
        s.running = 0;
        if (err) s.failed = round;
        else s.landed = round;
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
  },
  nb_sync_landed: function () {
    return Module.nbSync ? Module.nbSync.landed : 0;
  },
  nb_sync_failed: function () {
    return Module.nbSync ? Module.nbSync.failed : 0;
  },

  // --- the page: what its address asked for, its size, its back button and address changes.
  nb_page_string__deps: ["$nbString"],
  nb_page_string: function (key) {
    return nbString(String(Module.nbPage[UTF8ToString(key)] || ""));
  },
  // The browser's language ("de-AT"), for a first run's choice.
  nb_browser_language__deps: ["$nbString"],
  nb_browser_language: function () {
    return nbString(navigator.language || "");
  },
  nb_page_address__deps: ["$nbString"],
  nb_page_address: function (relative) {
    return nbString(new URL(UTF8ToString(relative), Module.nbPage.base).href);
  },
  nb_page_width: function () {
    return Math.max(320, Math.round(window.innerWidth));
  },
  nb_page_height: function () {
    return Math.max(180, Math.round(window.innerHeight));
  },
  // "back", "link:<link>", or "" when nothing happened.
  nb_page_take_event__deps: ["$nbString"],
  nb_page_take_event: function () {
    const q = Module.nbPageEvents || [];
    return nbString(q.length ? q.shift() : "");
  },
  nb_page_listen: function () {
    Module.nbPageEvents = [];
    // One extra history entry: the browser's back button pops it, the game hears its back key and
    // the entry comes back, so the page stays.
    const guard = function () {
      history.pushState({numbloom: 1}, "", location.href);
    };
    guard();
    let lastLink = Module.nbPage.link;
    const linkChanged = function () {
      const u = new URL(location.href);
      // A link after "#" is the newest: it changes without loading the page again.
      let link = u.searchParams.get("link");
      if (u.hash.startsWith("#link=")) {
        try {
          link = decodeURIComponent(u.hash.substring(6));
        } catch (e) {
          link = "";  // a broken escape: ignored as any malformed link
        }
      }
      if (link === null || link === lastLink) return false;
      lastLink = link;
      const ok = Module.nbPage.linkOf(link);
      if (ok) Module.nbPageEvents.push("link:" + ok);
      return true;
    };
    window.addEventListener("popstate", function () {
      if (!linkChanged()) Module.nbPageEvents.push("back");
      if (!history.state || !history.state.numbloom) guard();
    });
    window.addEventListener("hashchange", linkChanged);
    // Leaving or hiding the page starts a round of saving.
    const save = function () {
      if (Module.nbSync && Module.nbSync.run) {
        Module.nbSync.requested++;
        Module.nbSync.run();
      }
    };
    document.addEventListener("visibilitychange", function () {
      if (document.hidden) save();
    });
    window.addEventListener("pagehide", save);
  },
  // An outside address in a new tab, never in this one; 1 when it opened. A browser that allows new
  // tabs only from a touch handler gets a plain link instead, which the grown-up touches.
  nb_open_url: function (address) {
    const url = UTF8ToString(address);
    let scheme = "";
    try {
      scheme = new URL(url).protocol;
    } catch (e) {
      return 0;
    }
    if (scheme != "https:" && scheme != "http:" && scheme != "mailto:") return 0;
    // With "noopener" the browser hands back no window even when it opened one.
    const tab = window.open(url, "_blank");
    if (tab) {
      tab.opener = null;
      return 1;
    }
    const a = document.getElementById("outside-link");
    if (!a) return 0;
    a.href = url;
    a.textContent = url.replace(/^mailto:/, "");
    a.parentNode.hidden = false;
    return 0;
  },
  // Fetches a language's voices (by voice code) once; nb_take_voices_arrived tells when some came.
  nb_load_voices: function (code) {
    const name = "voices-" + UTF8ToString(code);
    Module.nbVoices = Module.nbVoices || {};
    if (Module.nbVoices[name]) return;
    Module.nbVoices[name] = "loading";
    Module.nbLoadPack(name).then(function (ok) {
      Module.nbVoices[name] = ok ? "ready" : "missing";
      if (ok) Module.nbVoicesArrived = true;
    });
  },
  nb_take_voices_arrived: function () {
    const v = Module.nbVoicesArrived ? 1 : 0;
    Module.nbVoicesArrived = false;
    return v;
  },
  // The rest of the pictures (the daily-bonus puzzles) a while after the start, so the first
  // screen's files come first.
  nb_load_later: function () {
    setTimeout(function () {
      Module.nbLoadPack("daily");
    }, 8000);
  },
  // The loop's pace: every animation frame (0), or a timer of this many milliseconds while
  // nobody touches the screen. Any input the page receives on the timer brings the animation
  // frames back before it reaches the game.
  nb_loop_pace: function () {
    return Module.nbLoopPace || 0;
  },
  nb_set_loop_pace__deps: ["$Browser", "emscripten_set_main_loop_timing", "emscripten_resume_main_loop"],
  nb_set_loop_pace: function (ms) {
    Module.nbLoopPace = ms;
    if (ms > 0) _emscripten_set_main_loop_timing(0 /* timer */, ms);
    else _emscripten_set_main_loop_timing(1 /* animation frames */, 1);
    if (Module.nbLoopWake) return;
    Module.nbLoopWake = function () {
      if (!Module.nbLoopPace || !Browser.mainLoop.func) return;
      Module.nbLoopPace = 0;
      _emscripten_set_main_loop_timing(1, 1);
      // Drops the timer's pending tick: the next frame is the next animation frame.
      _emscripten_resume_main_loop();
    };
    ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "touchcancel",
      "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "orientationchange",
      "focus", "blur", "visibilitychange", "fullscreenchange", "popstate", "hashchange"].forEach(function (type) {
      window.addEventListener(type, Module.nbLoopWake, {capture: true, passive: true});
    });
  },
  // How long each frame took on the main thread, kept only when a measurement asks for it
  // (Module.nbFrameTimes = []); the first frame's time since the page opened, always.
  nb_frame_done: function (ms) {
    if (!Module.nbFirstFrameAt) Module.nbFirstFrameAt = performance.now();
    if (Module.nbFrameTimes) Module.nbFrameTimes.push(ms);
  },
});
