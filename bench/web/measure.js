// The browser build's figures in headless Chromium from loopback: what the first visit transfers
// before the loading scene's play button shows, the compressed .wasm, navigation to the first
// drawn frame (cold and warm), the main thread's share on a board just dealt and once it is still,
// drag frames (p99), and the page's memory after 30 different boards against after the first.
//   NODE_PATH=~/.cache/numbloom-web/npm/node_modules node bench/web/measure.js build-web/site
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");
const {serveFile} = require("../../tests/web/static-site.js");

const site = path.resolve(process.argv[2] || "build-web/site");
const W = 960, H = 540;
// Served as a static host would: compressed where that helps, cacheable.
const server = http.createServer((req, res) =>
  serveFile(site, req, res, {cache: "max-age=3600", gzip: true}));

const percentile = (xs, p) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

async function main() {
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "numbloom-measure-"));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: "new", userDataDir: profile, args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"]});
  const out = {};
  out.wasmBytes = fs.statSync(path.join(site, "numbloom.wasm")).size;
  out.wasmGzipBytes = zlib.gzipSync(fs.readFileSync(path.join(site, "numbloom.wasm")), {level: 9}).length;

  // First visit, driven: bytes on the wire until the play button can be pressed.
  let page = await browser.newPage();
  await page.setViewport({width: W, height: H, hasTouch: true});
  let cdp = await page.target().createCDPSession();
  await cdp.send("Network.enable");
  let wire = 0;
  cdp.on("Network.loadingFinished", (e) => (wire += e.encodedDataLength));
  await page.goto(origin + "?driver=1&seed=1", {waitUntil: "load"});
  await page.waitForFunction(() => typeof Module != "undefined" && Module.calledRun, {timeout: 60000});
  const send = async (p, cmd) => JSON.parse(await p.evaluate((l) => Module.driver(l), JSON.stringify(cmd)));
  for (let i = 0; i < 200; i++) {
    const b = await send(page, {cmd: "find", name: "PlayButton"});
    if (b.ok && b.object.interactable) break;
    await send(page, {cmd: "wait", seconds: 0.1});
    await new Promise((r) => setTimeout(r, 20));  // the voices' fetch runs beside the frames
  }
  out.firstVisitBytesBeforePlay = wire;
  await page.close();

  // Navigation to the first drawn frame: cold (fresh profile, nothing cached) and warm (again).
  const firstFrame = async (ctx) => {
    const p = await ctx.newPage();
    await p.setViewport({width: W, height: H});
    await p.goto(origin, {waitUntil: "load"});
    await p.waitForFunction(() => Module.nbFirstFrameAt, {timeout: 60000, polling: 10});
    const t = await p.evaluate(() => Module.nbFirstFrameAt);
    return {page: p, ms: t};
  };
  const fresh = await browser.createBrowserContext();
  let r = await firstFrame(fresh);
  out.firstFrameColdMs = Math.round(r.ms);
  await r.page.close();
  r = await firstFrame(fresh);
  out.firstFrameWarmMs = Math.round(r.ms);
  await r.page.close();
  await fresh.close();

  // A still board: the main thread's busy share over ten seconds; then a real drag's frames.
  page = await browser.newPage();
  await page.setViewport({width: W, height: H, hasTouch: true, isMobile: true});
  cdp = await page.target().createCDPSession();
  await page.goto(origin + "?taught=1&link=puzzle3-kAddition-kEasy" + (process.env.RENDERER ? "&renderer=" + process.env.RENDERER : ""), {waitUntil: "load"});
  await page.waitForFunction(() => Module.nbFirstFrameAt, {timeout: 60000});
  await cdp.send("Performance.enable");
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  // The main thread's busy share, the script part of it, and the game's frames over ten seconds.
  const share = async (name) => {
    await page.evaluate(() => (Module.nbFrameTimes = []));
    const before = await metric();
    await new Promise((r) => setTimeout(r, 10000));
    const after = await metric();
    const frames = await page.evaluate(() => Module.nbFrameTimes);
    const span = after.Timestamp - before.Timestamp;
    out[name + "FramesPerSecond"] = +(frames.length / 10).toFixed(1);
    out[name + "FrameMeanMs"] = +(frames.reduce((a, b) => a + b, 0) / Math.max(1, frames.length)).toFixed(2);
    out[name + "ScriptShare"] = +((after.ScriptDuration - before.ScriptDuration) / span).toFixed(4);
    out[name + "MainThreadShare"] = +((after.TaskDuration - before.TaskDuration) / span).toFixed(4);
  };
  // The ten seconds right after the deal, while the board still settles (pieces land, hints play).
  await new Promise((r) => setTimeout(r, 6000));
  await share("settlingBoard");
  // A still board: nothing has moved for two seconds (the loop is on its slow tick).
  await page.waitForFunction(() => Module.nbLoopPace >= 200, {timeout: 60000, polling: 50});
  await share("stillBoard");
  await page.screenshot({path: path.join(os.tmpdir(), "numbloom-still-board.png")});

  await page.evaluate(() => (Module.nbFrameTimes = []));
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: type == "touchEnd" ? [] : [{x, y, id: 1}]});
  // A loose piece on the left (where the board deals them at 960 x 540), carried about and let go.
  for (let round = 0; round < 3; round++) {
    await touch("touchStart", 190, 210);
    for (let i = 0; i < 60; i++) {
      await touch("touchMove", 190 + (i % 30) * 6, 210 + (i % 20) * 4);
      await new Promise((r) => setTimeout(r, 16));
    }
    if (round == 0) await page.screenshot({path: path.join(os.tmpdir(), "numbloom-measure-drag.png")});
    await touch("touchEnd");
    await new Promise((r) => setTimeout(r, 500));
  }
  const frames = await page.evaluate(() => Module.nbFrameTimes);
  out.dragFrames = frames.length;
  out.dragFrameP99Ms = +percentile(frames, 0.99).toFixed(2);
  out.dragFrameMedianMs = +percentile(frames, 0.5).toFixed(2);
  await page.close();

  // Memory after the first board and after thirty different ones.
  page = await browser.newPage();
  await page.setViewport({width: W, height: H});
  cdp = await page.target().createCDPSession();
  await page.goto(origin + "?driver=1&taught=1&seed=2", {waitUntil: "load"});
  await page.waitForFunction(() => typeof Module != "undefined" && Module.calledRun, {timeout: 60000});
  await send(page, {cmd: "step", frames: 30});
  const memory = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    const js = (await cdp.send("Runtime.getHeapUsage")).usedSize;
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    return {js, wasm, total: js + wasm};
  };
  const modes = ["kAddition", "kSubtraction", "kMultiplication", "kDivision"];
  let first = null;
  for (let b = 0; b < 30; b++) {
    await send(page, {cmd: "play", puzzle: (b % 24) + 1, mode: modes[Math.floor(b / 24) + (b % 2)], difficulty: "kEasy"});
    await send(page, {cmd: "wait", seconds: 1.5});
    if (b == 0) first = await memory();
  }
  const last = await memory();
  out.memoryAfterFirstBoardMB = +(first.total / 1048576).toFixed(1);
  out.memoryAfter30BoardsMB = +(last.total / 1048576).toFixed(1);
  out.memoryGrowthMB = +((last.total - first.total) / 1048576).toFixed(1);
  out.memoryDetail = {first, last};

  console.log(JSON.stringify(out, null, 1));
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
main().catch((e) => {
  console.log(e && e.stack || e);
  process.exit(1);
});
