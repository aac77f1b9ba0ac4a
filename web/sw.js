// Keeps every file of the game in the browser, so it opens and plays offline after the first
// visit: the page's own files are answered from the cache and refreshed from the network when it
// is there; the picture bundle is kept once downloaded. Nothing from other origins is kept.
const CACHE = "numbloom-@VERSION@";
const SHELL = ["./", "index.html", "page.js", "numbloom.js", "numbloom.wasm", "manifest.webmanifest",
  "icon.png", "remote_config.json", "packs/index.json", @PACKS@];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("numbloom-") && k != CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method != "GET" || url.origin != location.origin) return;
  // The page with its address (links, driver) is the same page; packs carry their version.
  const key = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html")
    ? new URL("index.html", self.registration.scope).href : url.origin + url.pathname;
  e.respondWith(caches.open(CACHE).then((cache) =>
    fetch(e.request).then((answer) => {
      if (answer.ok) cache.put(key, answer.clone());
      return answer;
    }).catch(() => cache.match(key).then((kept) => kept || Response.error()))));
});
