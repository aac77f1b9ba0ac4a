// Runs before the game starts in the page: reads what the page address asks for, mounts the data
// folder on the browser's storage, and unpacks the assets the first frame needs.
var Module = typeof Module != "undefined" ? Module : {};
(function () {
  const page = new URL(location.href);
  const params = page.searchParams;
  const base = new URL(".", page).href;

  // Outside input is only taken when it is plainly what it claims to be; else one log line.
  function checked(name, value, test) {
    if (value === null) return "";
    if (value.length <= 512 && test(value)) return value;
    console.log("Page address: ignoring " + name + " (malformed, too long or of another scheme)");
    return "";
  }
  function linkOf(value) {
    return checked("link", value, (v) => /^[A-Za-z0-9_\-]+$/.test(v));
  }
  function remoteConfigOf(value) {
    return checked("remote-config", value, (v) => {
      try {
        const u = new URL(v, page);
        return u.protocol == "https:" || u.protocol == "http:";
      } catch (e) {
        return false;
      }
    });
  }
  const remote = remoteConfigOf(params.get("remote-config"));
  Module.nbPage = {
    base: base,
    driver: params.get("driver") == "1",
    seed: /^[0-9]{1,9}$/.test(params.get("seed") || "") ? params.get("seed") : "",
    taught: params.get("taught") == "1",
    renderer: params.get("renderer") == "software" ? "software" : "accelerated",
    link: linkOf(params.get("link")),
    linkOf: linkOf,
    remoteConfig: remote ? new URL(remote, page).href : new URL("remote_config.json", page).href,
    storage: "pending",  // "ok" once the data folder came back from the browser's storage
  };

  // A pack: a 32-bit header length, a JSON list of [path, size], the bytes one after another.
  function unpack(buffer, into) {
    const view = new DataView(buffer);
    const headerLength = view.getUint32(0, true);
    const entries = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, headerLength)));
    let at = 4 + headerLength;
    for (let i = 0; i < entries.length; i++) {
      const path = entries[i][0], size = entries[i][1];
      const full = into + "/" + path;
      FS.mkdirTree(full.substring(0, full.lastIndexOf("/")));
      FS.writeFile(full, new Uint8Array(buffer, at, size));
      at += size;
    }
  }
  let index = null;
  function indexOnce() {
    if (!index) index = fetch(base + "packs/index.json", {cache: "no-cache"}).then((r) => r.json());
    return index;
  }
  // Fetches one pack and unpacks it into /assets; resolves false when it is not there.
  Module.nbLoadPack = function (name) {
    return indexOnce()
      .then((packs) => {
        const p = packs[name];
        if (!p) return false;
        return fetch(base + "packs/" + p.file + "?v=" + p.version)
          .then((r) => {
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.arrayBuffer();
          })
          .then((b) => {
            unpack(b, "/assets");
            return true;
          });
      })
      .catch((e) => {
        console.log("Assets: pack " + name + " could not be loaded: " + e);
        return false;
      });
  };

  // Sound: the game mixes at 44.1 kHz, and SDL plays through a context the page already has. One
  // at that rate spares the main thread a resampling pass on every block of music.
  const sdl = Module.SDL2 || (Module.SDL2 = {});
  let audio;
  // Sound starts with the first touch, as the browser allows.
  const resume = () => audio && audio.state == "suspended" && audio.resume().catch(() => {});
  ["touchend", "mousedown", "keydown", "pointerup"].forEach((t) =>
    document.addEventListener(t, resume, {capture: true, passive: true}));
  Object.defineProperty(sdl, "audioContext", {
    configurable: true,
    enumerable: true,
    get() {
      if (audio === undefined && typeof AudioContext != "undefined") {
        try {
          audio = new AudioContext({sampleRate: 44100});
        } catch (e) {
          audio = new AudioContext();
        }
        resume();
      }
      return audio;
    },
    set(v) {
      audio = v;  // SDL drops it when it closes the device; the next open makes a fresh one
    },
  });

  // The automation driver: one JSON command line in, its reply line out (pages opened with
  // ?driver=1).
  Module.driver = (line) => Module.ccall("numbloom_driver", "string", ["string"], [String(line)]);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mkdir("/assets");
    addRunDependency("nb-data");
    try {
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(true, (err) => {
        Module.nbPage.storage = err ? "refused" : "ok";
        if (err) console.log("Storage: the browser's storage is not available; playing from memory");
        removeRunDependency("nb-data");
      });
    } catch (e) {
      Module.nbPage.storage = "refused";
      console.log("Storage: the browser's storage is not available; playing from memory");
      removeRunDependency("nb-data");
    }
    addRunDependency("nb-core");
    Module.nbLoadPack("core").then(() => removeRunDependency("nb-core"));
  });
})();
