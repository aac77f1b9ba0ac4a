// The page around the game: its canvas, the full-screen button, the outside-link banner, and the
// service worker that keeps every file for playing offline.
var Module = {
  canvas: document.getElementById("canvas"),
  print: (text) => console.log(text),
  printErr: (text) => console.log(text),
};
document.getElementById("fullscreen").addEventListener("click", () => {
  const root = document.documentElement;
  if (document.fullscreenElement) document.exitFullscreen();
  else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
});
document.getElementById("outside").addEventListener("click", (e) => {
  if (e.target.tagName == "A") setTimeout(() => (e.currentTarget.hidden = true), 0);
});
// The game's context menu and text selection would only get in a child's way.
document.addEventListener("contextmenu", (e) => e.preventDefault());
// The worker copies every file for offline play; it starts a little after the game, so the first
// visit fetches what the first screen needs before anything else.
Module.postRun = [() => setTimeout(() => {
  if ("serviceWorker" in navigator && location.protocol != "file:")
    navigator.serviceWorker.register("sw.js").catch((e) => console.log("Offline: not available: " + e));
}, 5000)];
