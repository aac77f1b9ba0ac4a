// The browser build end to end in the system's Chromium: a fresh visit plays a whole round with
// real touches, progress survives a reload, the page still plays with the network cut (service
// worker), puzzle 30's art downloads from the page's own server, and a link in the address opens
// its board. Then what only a page has: outside pages and mail behind the grown-ups' gate, the
// full-screen button, one finger on the board, download faults, untrusted addresses, and the still
// board's slow timer. Time in the game moves only through the driver's step and wait.
//   node e2e.js SITE_DIR [SCREENSHOT_DIR]
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const {serveFile} = require("./static-site.js");

const site = path.resolve(process.argv[2] || "build-web/site");
const shots = process.argv[3] ? path.resolve(process.argv[3]) : "";
const W = 960, H = 540;

// The page's own origin: the build's files, a switch that cuts the network, and a download
// address that fails as `fault` says, named by a remote configuration of the test's own.
let cut = false;
let fault = "";
const bundle = fs.readFileSync(path.join(site, "assets/Bundles/puzzle-art.zip"));
function faulty(req, res) {
  const url = new URL(req.url, "http://x");
  if (url.pathname == "/rc.json") {
    // Port 1 refuses every connection; "/fault" answers as `fault` says.
    const where = fault == "refused" ? "http://127.0.0.1:1/none" : "http://" + req.headers.host + "/fault";
    res.writeHead(200, {"Content-Type": "application/json", "Cache-Control": "no-store"});
    res.end(JSON.stringify({android_asset_bundle: where, feedback_email: "ideas@example.org"}));
    return true;
  }
  if (url.pathname != "/fault") return false;
  if (fault == "404") {
    res.writeHead(404, {"Cache-Control": "no-store"}).end();
  } else if (fault == "garbage") {
    res.writeHead(200, {"Content-Type": "application/zip", "Cache-Control": "no-store"});
    res.end(Buffer.alloc(20000, "not a zip "));
  } else {
    // Cut: a part of the bundle, then the connection ends. Stall: a part, then nothing more.
    res.writeHead(200, {"Content-Type": "application/zip", "Content-Length": bundle.length,
      "Cache-Control": "no-store"});
    res.write(bundle.subarray(0, 65536));
    if (fault == "cut") setTimeout(() => req.socket.destroy(), 50);
  }
  return true;
}
const server = http.createServer((req, res) => {
  if (cut) return req.socket.destroy();
  if (faulty(req, res)) return;
  serveFile(site, req, res);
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
  // The page every helper below drives; a section may move them to a fresh page of its own.
  let page, cdp, consoleLines = [];
  async function usePage(context) {
    page = await context.newPage();
    await page.setViewport({width: W, height: H, hasTouch: true, isMobile: true});
    page.on("console", (m) => {
      consoleLines.push(m.text());
      if (process.env.WEB_LOG) console.log("page: " + m.text());
    });
    cdp = await page.target().createCDPSession();
  }
  await usePage(browser.defaultBrowserContext());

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
  // Pages through the gallery to a puzzle's button and touches it.
  async function tapPuzzle(number) {
    const all = (await send({cmd: "objects", component: "PuzzleSelectButton", active_only: false})).objects;
    const button = all.find((b) => b.fields.PuzzleNumber == number && !b.fields.IsDailyBonusPuzzle);
    for (let i = 0; i < 20; i++) {
      const now = await find({path: button.path});
      if (now.screen[0] > 60 && now.screen[0] < 900) { await tap(now.screen); break; }
      await tapOn({name: now.screen[0] < 60 ? "PreviousPageButton" : "NextPageButton"});
      await wait(0.8);
    }
    await wait(0.5);
  }
  // Loading scene -> play -> gallery on a freshly opened page.
  async function toGallery() {
    await reach("LoadingScene");
    await wait(1.2);
    await tapOn({name: "PlayButton"});
    await reach("PuzzleSelectScene");
    await wait(1);
  }
  const logLines = async () => (await send({cmd: "log"})).lines;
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
  await tapPuzzle(30);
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

  // An outside link opens nothing until a grown-up passed the gate, then a tab of its own: the
  // settings' privacy notice, a page beside the game.
  await open("?driver=1&seed=8&taught=1");
  await toGallery();
  await tapOn({name: "MenuTab"});
  await wait(1);
  await tapOn({name: "SettingsButton"});
  await wait(1);
  const tabs = () => browser.targets().filter((t) => t.type() == "page").length;
  const tabsBefore = tabs();
  const privacy = await find({name: "PrivacyLink"});
  // The quoted words are the link, in the middle and right of the line.
  const onLink = [privacy.rect[0] + privacy.rect[2] * 0.62, privacy.rect[1] + privacy.rect[3] / 2];
  await tap(onLink);
  await wait(0.5);
  const gate = (await send({cmd: "find", name: "BirthYearGatePanel"})).ok;
  await step(3);
  check(gate && tabs() == tabsBefore && (await send({cmd: "opened"})).urls.length == 0,
    "an outside link first asks the grown-ups' gate and opens nothing");
  const typeYear = async (year) => {
    await tapOn({name: "YearField"});
    await page.keyboard.type(String(year));
    await step(2);
    await tapOn({name: "ContinueButton"});
    await wait(0.5);
  };
  await typeYear(new Date().getFullYear() - 5);  // a child's answer
  check(tabs() == tabsBefore && (await send({cmd: "opened"})).urls.length == 0, "a child's year opens nothing");
  const newTab = new Promise((r) => browser.once("targetcreated", r));
  await tap(onLink);
  await wait(0.5);
  await typeYear(new Date().getFullYear() - 40);
  await step(3);
  const opened = await Promise.race([newTab, new Promise((r) => setTimeout(() => r(null), 5000))]);
  const tabUrl = opened ? opened.url() : "";
  check(/\/assets\/privacy\/en\.html$/.test(tabUrl) && page.url().startsWith(origin),
    "a grown-up's year opens the privacy notice in a new tab, the game's page stays (" + tabUrl + ")");
  if (opened) await (await opened.page()).close();

  // The feedback mail, from the rating panel, behind the same gate: the page asks the browser for
  // a new window on the address only once a grown-up answered.
  await open("?driver=1&seed=11&taught=1&remote-config=rc.json");
  await toGallery();
  await page.evaluate(() => {
    window.nbOpened = [];
    const real = window.open.bind(window);
    window.open = (url, target) => (window.nbOpened.push([url, target]), real(url, target));
  });
  await tapOn({name: "MenuTab"});
  await wait(1);
  await tapOn({name: "SettingsButton"});
  await wait(1);
  await tapOn({name: "RateButton"});
  await wait(1);
  await tapOn({name: "LowRatingButton"});
  await wait(0.5);
  const mailGate = (await send({cmd: "find", name: "BirthYearGatePanel"})).ok;
  const beforeGate = await page.evaluate(() => window.nbOpened.length);
  await typeYear(new Date().getFullYear() - 40);
  await step(3);
  const mailOpened = await page.evaluate(() => window.nbOpened);
  check(mailGate && beforeGate == 0 && mailOpened.length == 1 &&
    mailOpened[0][0] == "mailto:ideas@example.org?subject=Numbloom%20Feedback" && mailOpened[0][1] == "_blank",
    "the feedback mail waits for the gate, then opens in a new window");

  // The page's full-screen button asks the browser for the whole screen.
  const fullBox = await page.$eval("#fullscreen", (b) => { const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: fullBox[0], y: fullBox[1], id: 1}]});
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await page.waitForFunction(() => document.fullscreenElement == document.documentElement, {timeout: 3000})
    .catch(() => {});
  check(await page.evaluate(() => document.fullscreenElement == document.documentElement),
    "the full-screen button puts the page on the whole screen");
  await page.evaluate(() => document.exitFullscreen().catch(() => {}));

  // One finger at a time on the board: a second finger does not carry a second piece.
  await send({cmd: "play", puzzle: 3, mode: "kAddition", difficulty: "kEasy"});
  await reach("GamePlayScene");
  await wait(4);
  const [first, second] = (await send({cmd: "objects", component: "FilledPiece"})).objects;
  const fingers = async (type, points) => cdp.send("Input.dispatchTouchEvent",
    {type, touchPoints: points.map((p, i) => Object.assign(css(p), {id: i + 1}))});
  await fingers("touchStart", [first.screen]);
  await step();
  await fingers("touchStart", [first.screen, second.screen]);
  await step();
  for (let i = 1; i <= 6; i++) {
    await fingers("touchMove", [[first.screen[0] + 10 * i, first.screen[1] - 8 * i],
      [second.screen[0] + 10 * i, second.screen[1] - 8 * i]]);
    await step();
  }
  const firstNow = await find({path: first.path}), secondNow = await find({path: second.path});
  await fingers("touchEnd", []);
  await step(2);
  check(Math.abs(firstNow.screen[0] - first.screen[0]) > 30 &&
    Math.hypot(secondNow.screen[0] - second.screen[0], secondNow.screen[1] - second.screen[1]) < 1,
    "the first finger carries its piece, a second finger moves nothing");

  // Downloads that fail as on the desktop, with the same log lines: refused, cut, stalled, not
  // found, garbage. Each leaves the connection alert, no saved art, and a game that plays on.
  await usePage(await browser.createBrowserContext());
  const faults = [
    ["refused", "Error Downloading: Couldn't connect to server"],
    ["cut", "Error Downloading: Transferred a partial file"],
    ["stall", "Timeout"],
    ["404", "Error Downloading: HTTP 404"],
    ["garbage", "Downloaded data is not a bundle"],
  ];
  for (const [kind, line] of faults) {
    fault = kind;
    await open("?driver=1&seed=9&remote-config=rc.json");
    await toGallery();
    await tapPuzzle(30);
    await logLines();
    await tapOn({name: "DownloadButton"});
    let lines = [];
    for (let i = 0; i < 400 && !lines.some((l) => l.startsWith(line)); i++) {
      await page.evaluate(() => new Promise((r) => setTimeout(r, 10)));  // the fetch runs beside the frames
      await step(kind == "stall" ? 6 : 1);
      lines = lines.concat(await logLines());
    }
    const alerts = (await send({cmd: "alerts"})).alerts;
    const art = await page.evaluate(() => FS.analyzePath("/data/spritesandroid").exists);
    check(lines.filter((l) => l.startsWith(line)).length == 1 && alerts.length == 1 &&
      alerts[0].title == "Please check your internet connection." && !art &&
      (await scene()) == "PuzzleSelectScene",
      "a download " + kind + ": \"" + line + "\", the alert, nothing saved, the gallery plays on");
  }
  fault = "";

  // An address the page cannot trust is ignored with one log line, and the game plays.
  const bad = [
    "link=puzzle7%3Cscript%3E",
    "link=" + "puzzle7".repeat(80),
    "remote-config=javascript:alert(1)",
    "remote-config=file:///etc/passwd",
    "remote-config=http://" + "a".repeat(600) + ".example/rc.json",
    "remote-config=http://[::1",
  ];
  for (const query of bad) {
    const elsewhere = [];
    const listen = (r) => !r.url().startsWith(origin) && !r.url().startsWith("data:") && elsewhere.push(r.url());
    page.on("request", listen);
    consoleLines = [];
    await open("?driver=1&seed=10&" + query);
    const played = await reach("LoadingScene");
    page.off("request", listen);
    const ignored = consoleLines.filter((l) => l.startsWith("Page address: ignoring")).length;
    check(played && ignored == 1 && elsewhere.length == 0,
      "?" + query.substring(0, 40) + (query.length > 40 ? "..." : "") + ": one log line, nothing fetched elsewhere, it plays");
  }

  // A still board gives up the browser's animation frames for a slow timer; a touch brings them
  // back before it reaches the game.
  await open("?taught=1&link=puzzle3-kAddition-kEasy");
  const still = await page.waitForFunction(() => Module.nbLoopPace >= 200, {timeout: 30000}).then(() => true, () => false);
  await page.evaluate(() => (Module.nbFrameTimes = []));
  await touch("touchStart", [[480, 100]]);
  const woke = await page.evaluate(() => Module.nbLoopPace == 0 &&
    new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(Module.nbFrameTimes.length > 0)))));
  await touch("touchEnd", []);
  const calmAgain = await page.waitForFunction(() => Module.nbLoopPace >= 200, {timeout: 30000}).then(() => true, () => false);
  check(still && woke && calmAgain, "a still board idles on a slow timer, and a touch wakes it at the next frame");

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
