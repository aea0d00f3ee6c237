// Browser figures of the built site (./web.sh) in headless Chromium on SwiftShader at a 360 × 640
// CSS-pixel viewport with a device pixel ratio of 2, served by platform/web/serve.mjs:
//   firstVisit      bytes on the wire for a first visit (the page, the game and the offline cache the
//                   service worker fills) and the time from navigation to the first drawn frame
//   stepToDurable   milliseconds from a step (a tap on the +100 coins button) to its write being on
//                   disk, median and worst over 50 steps
//   raceFrames      frame times during a race
//   fullBoard       the page's main thread's own work per frame of a race with a full board, at full
//                   speed and with its CPU slowed 4x (a mid-range phone's model), with the frame
//                   times and the game's own work per frame on its worker (frames.workMeanMs,
//                   workP99Ms), which Chromium does not slow
// Prints one JSON object.
//   node bench/web.cjs SITE_DIR [RACE_SECONDS] [FIGURE,...]   (NODE_PATH must reach playwright-core)
// FIGURE names the figures to take (all of them by default), for a quicker before-and-after.
"use strict";
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { serve, launchPhone, fillBoard, tapAt, waitForRaceEnd } = require("./site.cjs");

const site = process.argv[2] || "build-web/site";
const raceSeconds = Number(process.argv[3] || 15);
const chosen = process.argv[4] ? process.argv[4].split(",") : ["firstVisit", "stepToDurable", "raceFrames", "fullBoard"];
const wanted = (figure) => chosen.includes(figure);

// A pass-through to the server that counts the bytes it sends back, headers and all.
function countingProxy(target) {
  const { hostname, port } = new URL(target);
  let received = 0;
  const proxy = net.createServer((client) => {
    const upstream = net.connect(Number(port), hostname);
    client.pipe(upstream);
    upstream.on("data", (chunk) => { received += chunk.length; });
    upstream.pipe(client);
    client.on("error", () => upstream.destroy());
    upstream.on("error", () => client.destroy());
  });
  return new Promise((resolve) => proxy.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${proxy.address().port}/`,
    bytes: () => received,
    close: () => proxy.close(),
  })));
}

const phone = { width: 360, height: 640, pixelRatio: 2 };

async function waitForStart(page) {
  await page.waitForFunction(() => window.vossary && window.vossary.state() && window.vossary.state().screen === "Start",
                             null, { timeout: 60000 });
}

// A fresh profile's first visit, until the offline cache holds the build.
async function firstVisit(url, profile) {
  const proxy = await countingProxy(url);
  const context = await launchPhone(profile, phone);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(proxy.url + "index.html");
    await waitForStart(page);
    const firstFrameMs = await page.evaluate(() => window.vossary.firstFrameMs);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    return { bytes: proxy.bytes(), firstFrameMs };
  } finally {
    await context.close();
    proxy.close();
  }
}

async function stepToDurable(page, steps = 50) {
  const add = await page.evaluate(() => window.vossary.locate("Canvas/Start/AddCoinsButton"));
  for (let i = 0; i < steps; ++i) {
    const coins = await page.evaluate(() => window.vossary.state().coins);
    await page.touchscreen.tap(add.x, add.y);
    await page.waitForFunction((c) => window.vossary.state().coins !== c, coins, { polling: "raf" });
    await page.evaluate(() => window.vossaryStore.idle());
    // The button takes the next tap only once its press has played out.
    await page.waitForTimeout(300);
  }
  const times = (await page.evaluate(() => window.vossaryStore.writeTimes())).slice(-steps).sort((a, b) => a - b);
  return { steps: times.length, medianMs: times[Math.floor(times.length / 2)], worstMs: times[times.length - 1] };
}

async function raceFrames(page) {
  const play = await page.evaluate(() => window.vossary.locate("Canvas/Start/PlayButton"));
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
  await page.evaluate(() => window.vossary.resetFrameStats());
  await page.waitForTimeout(raceSeconds * 1000);
  return page.evaluate(() => window.vossary.frameStats());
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
  await waitForRaceEnd(page);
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

(async () => {
  const { url, server } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-bench-"));
  try {
    const figures = {};
    if (wanted("firstVisit")) figures.firstVisit = await firstVisit(url, profile);
    const context = await launchPhone(profile, phone);
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(url + "index.html");
      await waitForStart(page);
      if (wanted("stepToDurable")) figures.stepToDurable = await stepToDurable(page);
      if (wanted("raceFrames")) figures.raceFrames = await raceFrames(page);
      await page.close();
      if (wanted("fullBoard")) figures.fullBoard = await throttledRaces(context, url);
    } finally {
      await context.close();
    }
    console.log(JSON.stringify(figures));
  } finally {
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error.message); process.exit(1); });
