// The browser build end to end in the system's Chromium: a fresh visit plays a whole round with
// real touches, progress survives a reload, the page still plays with the network cut (service
// worker), puzzle 30's art downloads from the page's own server, and a link in the address opens
// its board. Time in the game moves only through the driver's step and wait.
//   node e2e.js SITE_DIR [SCREENSHOT_DIR]
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const site = path.resolve(process.argv[2] || "build-web/site");
const shots = process.argv[3] ? path.resolve(process.argv[3]) : "";
const W = 960, H = 540;

// The page's own origin: the build's files, and a switch that cuts the network.
let cut = false;
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png"};
const server = http.createServer((req, res) => {
  if (cut) return req.socket.destroy();
  const file = path.join(site, decodeURIComponent(new URL(req.url, "http://x").pathname));
  if (!file.startsWith(site)) return res.writeHead(403).end();
  const target = fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, "index.html") : file;
  fs.readFile(target, (err, data) => {
    if (err) return res.writeHead(404).end();
    res.writeHead(200, {"Content-Type": types[path.extname(target)] || "application/octet-stream",
      "Cache-Control": "no-cache"});
    res.end(data);
  });
});

let failures = 0, passes = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (ok) passes++;
  else failures++;
}

async function main() {
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "numbloom-web-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: "new",
    userDataDir: profile,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--disable-gpu"],
  });
  const page = await browser.newPage();
  await page.setViewport({width: W, height: H, hasTouch: true, isMobile: true});
  page.on("console", (m) => process.env.WEB_LOG && console.log("page: " + m.text()));
  const cdp = await page.target().createCDPSession();

  const send = async (cmd) => JSON.parse(await page.evaluate(
    (line) => Module.driver(line), JSON.stringify(cmd)));
  const step = (frames = 1) => send({cmd: "step", frames});
  const wait = (seconds) => send({cmd: "wait", seconds});
  const scene = async () => (await send({cmd: "scene"})).name;
  const find = async (q) => (await send(Object.assign({cmd: "find"}, q))).object;
  async function open(address) {
    await page.goto(origin + address, {waitUntil: "load"});
    await page.waitForFunction(() => typeof Module != "undefined" && Module.calledRun && Module._numbloom_driver,
      {timeout: 30000});
  }
  async function reach(name, seconds = 10) {
    for (let i = 0; i < seconds * 4; i++) {
      const s = await send({cmd: "scene"});
      if (s.name == name && !s.switching) return true;
      await wait(0.25);
    }
    return false;
  }
  // Logical screen (origin bottom-left, y up) to the page's CSS pixels.
  const css = (p) => ({x: p[0], y: H - p[1]});
  async function touch(type, points) {
    await cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p) => Object.assign(css(p), {id: 1}))});
  }
  // A finger's tap and drag, with frames between the events as a real hand would leave.
  async function tap(p) {
    await touch("touchStart", [p]);
    await step();
    await touch("touchEnd", []);
    await step();
  }
  async function drag(from, to, moves = 8, midShot = "") {
    await touch("touchStart", [from]);
    await step();
    for (let i = 1; i <= moves; i++) {
      await touch("touchMove", [[from[0] + (to[0] - from[0]) * i / moves, from[1] + (to[1] - from[1]) * i / moves]]);
      await step();
      if (midShot && i == moves >> 1) await shot(midShot);
    }
    await touch("touchEnd", []);
    await step();
  }
  const tapOn = async (q) => tap((await find(q)).screen);
  async function shot(name) {
    if (shots) await page.screenshot({path: path.join(shots, name + ".png")});
  }
  const saved = () => page.waitForFunction(() => !Module.nbSync || Module.nbSync.landed >= Module.nbSync.requested,
    {timeout: 10000});

  // Fresh start -> loading -> gallery, the play button pressed by a finger.
  await open("?driver=1&seed=3");
  check(await reach("LoadingScene"), "a fresh visit reaches the loading scene");
  await wait(1.2);
  await tapOn({name: "PlayButton"});
  check(await reach("PuzzleSelectScene"), "the play button, touched, opens the gallery");
  await send({cmd: "set_pref", key: "CoinsKey", int: 0});
  await wait(1);
  await shot("gallery");

  // A puzzle, an operation, a level, the tutorial, and all sixteen pieces by touch.
  const buttons = (await send({cmd: "objects", component: "PuzzleSelectButton"})).objects;
  const two = buttons.find((b) => b.fields.PuzzleNumber == 2 && !b.fields.IsDailyBonusPuzzle);
  await tap(two.screen);
  check(await reach("ProblemSelectScene"), "a puzzle opens the operations");
  // The browser's back button is the game's back key, and the page stays.
  const address = page.url();
  await page.evaluate(() => history.back());
  await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  check(await reach("PuzzleSelectScene") && page.url() == address, "the browser's back button goes back in the game");
  await wait(1);
  await tap((await send({cmd: "objects", component: "PuzzleSelectButton"})).objects
    .find((b) => b.fields.PuzzleNumber == 2 && !b.fields.IsDailyBonusPuzzle).screen);
  await reach("ProblemSelectScene");
  await tapOn({name: "PlusButton"});
  check(await reach("DifficultySelectionScene"), "an operation opens the levels");
  await tapOn({name: "EasyButton"});
  check(await reach("GamePlayScene"), "a level opens the board");
  await step(3);
  let taught = 0;
  for (let i = 0; i < 8; i++) {
    const panel = await send({cmd: "find", name: "TutorialPanel"});
    if (!panel.ok || !panel.object.active) break;
    await tapOn({name: "NextButton"});
    taught++;
  }
  check(taught > 0, "the talking tutorial is shown and stepped through by touch");
  for (let i = 0; i < 30; i++) {
    const demo = await send({cmd: "find", name: "ShakeDemo"});
    if (!demo.ok || !demo.object.active) break;
    await wait(0.25);
  }
  await wait(1);
  const slotFor = {};
  for (const s of (await send({cmd: "objects", component: "EmptyPiece"})).objects) slotFor[s.fields.Result] = s;
  const pieces = (await send({cmd: "objects", component: "FilledPiece"})).objects;
  check(pieces.length == 16, "the board deals sixteen pieces");
  let n = 0;
  for (let piece of pieces) {
    for (let turn = 0; turn < 4; turn++) {
      piece = await find({path: piece.path});
      if (piece.fields.angle == 0) break;
      await tap(piece.screen);
      await wait(0.3);
    }
    piece = await find({path: piece.path});
    await drag(piece.screen, slotFor[piece.fields.Result].screen, 8, ++n == 5 ? "board-mid-drag" : "");
  }
  await step();
  const game = (await send({cmd: "objects", component: "GameController"})).objects[0];
  check(game && game.fields.placedPieces == 16, "all sixteen pieces placed by touch drags");
  await wait(0.6);
  await shot("finished");
  await tap([480, 270]);
  check(await reach("PuzzleSelectScene"), "the finished picture goes back to the gallery");
  const coinsAfterBoard = (await send({cmd: "prefs"})).prefs.CoinsKey;
  check(coinsAfterBoard && coinsAfterBoard.int == 16, "every right piece earned its coin");
  await wait(9);
  let prefs = (await send({cmd: "prefs"})).prefs;
  check(prefs.CoinsKey && prefs.CoinsKey.int == 66, "the gallery pays the fifty coins");
  check(prefs.PuzzleCompleteKey2kAdditionkEasy && prefs.PuzzleCompleteKey2kAdditionkEasy.int == 1212, "the medal is kept");
  await shot("gallery-after");

  // A reload keeps coins and medals: they reached the browser's storage.
  await saved();
  await open("?driver=1&seed=4");
  await step(2);
  prefs = (await send({cmd: "prefs"})).prefs;
  check(prefs.CoinsKey && prefs.CoinsKey.int == 66 && prefs.PuzzleCompleteKey2kAdditionkEasy,
    "a reload keeps coins and medals");

  // Puzzle 30's art from the page's own server, kept in the browser's storage.
  check(await reach("LoadingScene"), "the reloaded page reaches the loading scene");
  await wait(1.2);
  await tapOn({name: "PlayButton"});
  await reach("PuzzleSelectScene");
  await wait(1);
  const all = (await send({cmd: "objects", component: "PuzzleSelectButton", active_only: false})).objects;
  const thirty = all.find((b) => b.fields.PuzzleNumber == 30 && !b.fields.IsDailyBonusPuzzle);
  for (let i = 0; i < 20; i++) {
    const now = await find({path: thirty.path});
    if (now.screen[0] > 60 && now.screen[0] < 900) { await tap(now.screen); break; }
    await tapOn({name: now.screen[0] < 60 ? "PreviousPageButton" : "NextPageButton"});
    await wait(0.8);
  }
  await wait(0.5);
  await tapOn({name: "DownloadButton"});
  let done = false;
  for (let i = 0; i < 600 && !done; i++) {
    await page.evaluate(() => new Promise((r) => setTimeout(r, 20)));  // the fetch runs beside the frames
    await step();
    done = !(await send({cmd: "find", name: "DownloadPanel"})).ok;
  }
  check(done, "the download panel closes after the art arrived");
  check(await page.evaluate(() => FS.analyzePath("/data/spritesandroid").exists), "the art is saved as spritesandroid");

  // The network cut: the service worker answers, and the game still plays.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 20000})
    .catch(() => {});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await saved();
  cut = true;
  await open("?driver=1&seed=5");
  check(await reach("LoadingScene"), "with the network cut the page still opens and plays");
  await send({cmd: "play", puzzle: 30, mode: "kAddition", difficulty: "kEasy"});
  await wait(1);
  const offlinePieces = (await send({cmd: "objects", component: "FilledPiece"})).objects;
  check(offlinePieces.length == 16 && offlinePieces[0].sprite.startsWith("Puzzle-30-Piece-"),
    "offline, puzzle 30 plays from the saved art");
  cut = false;

  // A link in the address opens its board.
  await open("?driver=1&seed=6&link=puzzle7-kSubtraction-kHard");
  check(await reach("GamePlayScene", 20), "a link in the address opens its board");
  await page.evaluate(() => (location.hash = "#link=puzzleselectmenu"));
  await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  check(await reach("PuzzleSelectScene", 20), "a link changed in the address while it runs opens its screen");

  // The browser's storage refused (private browsing, no quota): the game plays from memory, keeps
  // the change pending and tells the grown-up once.
  const refused = await browser.createBrowserContext();
  const other = await refused.newPage();
  await other.setViewport({width: W, height: H, hasTouch: true, isMobile: true});
  await other.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
  });
  await other.goto(origin + "?driver=1&seed=7", {waitUntil: "load"});
  await other.waitForFunction(() => typeof Module != "undefined" && Module.calledRun && Module._numbloom_driver,
    {timeout: 30000});
  const say = async (cmd) => JSON.parse(await other.evaluate((line) => Module.driver(line), JSON.stringify(cmd)));
  const switchTo = async (name) => {
    await say({cmd: "load_scene", name});
    for (let i = 0; i < 40; i++) {
      const s = await say({cmd: "scene"});
      if (s.name == name && !s.switching) break;
      await say({cmd: "wait", seconds: 0.25});
    }
  };
  await say({cmd: "set_pref", key: "CoinsKey", int: 77});
  await say({cmd: "step", frames: 2});
  await switchTo("PuzzleSelectScene");
  const shown = (await say({cmd: "find", name: "SaveNotice"})).ok;
  await say({cmd: "wait", seconds: 9});
  await say({cmd: "set_pref", key: "CoinsKey", int: 78});
  await switchTo("ProblemSelectScene");
  const again = (await say({cmd: "find", name: "SaveNotice"})).ok;
  const kept = (await say({cmd: "prefs"})).prefs.CoinsKey;
  check(shown && !again && kept && kept.int == 78,
    "with the browser's storage refused the game plays from memory and tells the grown-up once");
  await refused.close();

  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  // The same closing line as the other test runners print, so a CI log reads alike.
  console.log(`browser: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL " + (e && e.stack || e));
  process.exit(1);
});
