// Browser figures of the built site (./web.sh): gzip size of the .wasm, .js and packed data; time from
// navigation to the first drawn frame; frame times during a race in headless Chromium on SwiftShader
// at a 360 × 640 CSS-pixel viewport with a device pixel ratio of 2; then the main thread's own work per
// frame of a race with a full board, at full speed and with the CPU slowed 4x (a mid-range phone's
// model). Prints one JSON object.
//   node bench/web.cjs SITE_DIR [RACE_SECONDS]   (NODE_PATH must reach playwright-core)
"use strict";
const { chromium } = require("playwright-core");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

const site = process.argv[2] || "build-web/site";
const raceSeconds = Number(process.argv[3] || 15);

function gzipBytes() {
  let total = 0;
  const files = {};
  for (const name of ["vossary.wasm", "vossary.js", "vossary.data"]) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    files[name] = size;
    total += size;
  }
  return { total, files };
}

async function tapAt(page, name) {
  const point = await page.evaluate((n) => window.vossary.locate(n), name);
  if (!point) throw new Error(`nothing on screen is called ${name}`);
  await page.touchscreen.tap(point.x, point.y);
  await page.waitForTimeout(150);
}

// Buys animals (adding coins from the developer button when short) until every cell holds one.
async function fillBoard(page) {
  for (let tries = 0; tries < 80; ++tries) {
    const s = await page.evaluate(() => window.vossary.state());
    if (s.cells.every((p) => p >= 0)) return s.cells.length;
    const before = s.cells.filter((p) => p >= 0).length;
    await tapAt(page, "Canvas/Start/BuyButton");
    const after = (await page.evaluate(() => window.vossary.state())).cells.filter((p) => p >= 0).length;
    if (after <= before) await tapAt(page, "Canvas/Start/AddCoinsButton");
  }
  throw new Error("the board did not fill");
}

// Main-thread work per frame of a race with a full board (from Chromium's own task accounting), the
// CPU slowed `rate` times from the press of play to the end of the race.
async function fullBoardRace(page, cdp, rate) {
  await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null &&
                             window.vossary.state().screen === "Start", null, { timeout: 60000 });
  const animals = await fillBoard(page);
  // TaskDuration: wall time of the main thread's tasks; ThreadTime: its CPU time, which a busy
  // machine inflates less.
  const metrics = async () => {
    const all = (await cdp.send("Performance.getMetrics")).metrics;
    const of = (name) => all.find((m) => m.name === name).value;
    return { task: of("TaskDuration"), cpu: of("ThreadTime") };
  };
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await tapAt(page, "Canvas/Start/PlayButton");
  await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000, polling: 50 });
  await page.evaluate(() => window.vossary.resetFrameStats());
  const before = await metrics();
  const start = Date.now();
  await page.waitForFunction(() => !window.vossary.state().raceRunning, null, { timeout: 120000, polling: 50 });
  const after = await metrics();
  const frames = await page.evaluate(() => window.vossary.frameStats());
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const perFrame = (seconds) => (seconds * 1000) / Math.max(frames.frames, 1);
  return { animals, raceMs: Date.now() - start, mainThreadMsPerFrame: perFrame(after.task - before.task),
           mainThreadCpuMsPerFrame: perFrame(after.cpu - before.cpu), frames };
}

async function throttledRaces(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.goto(url + "index.html");
  const fullSpeed = await fullBoardRace(page, cdp, 1);
  await page.reload();
  const slowed4x = await fullBoardRace(page, cdp, 4);
  await page.close();
  return { fullSpeed, slowed4x };
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../platform/web/serve.mjs"), site, "0"]);
    server.stdout.on("data", (d) => { const m = /serving (\S+)/.exec(String(d)); if (m) resolve({ url: m[1], server }); });
    server.on("error", reject);
  });
}

(async () => {
  const { url, server } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VOSSARY_CHROMIUM || "/usr/bin/chromium",
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url + "index.html");
    await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.vossary.firstFrameMs);
    await page.waitForFunction(() => window.vossary.state().screen === "Start", null, { timeout: 60000 });
    const play = await page.evaluate(() => window.vossary.locate("Canvas/Start/PlayButton"));
    await page.touchscreen.tap(play.x, play.y);
    await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
    await page.evaluate(() => window.vossary.resetFrameStats());
    await page.waitForTimeout(raceSeconds * 1000);
    const race = await page.evaluate(() => window.vossary.frameStats());
    await page.close();
    const fullBoard = await throttledRaces(context, url);
    console.log(JSON.stringify({ firstFrameMs, raceFrames: race, fullBoard, gzip: gzipBytes() }));
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error.message); process.exit(1); });
