// Browser figures of the built site (./web.sh) in headless Chromium on SwiftShader at a 360 × 640
// CSS-pixel viewport with a device pixel ratio of 2, served by platform/web/serve.mjs:
//   firstVisit      bytes on the wire for a first visit (the page, the game and the offline cache the
//                   service worker fills) and the time from navigation to the first drawn frame
//   stepToDurable   milliseconds from a step (a tap on the +100 coins button) to its write being on
//                   disk, median and worst over 50 steps
//   raceFrames      frame times during a race
// Prints one JSON object.
//   node bench/web.cjs SITE_DIR [RACE_SECONDS]   (NODE_PATH must reach playwright-core)
"use strict";
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { serve, launchPhone } = require("./site.cjs");

const site = process.argv[2] || "build-web/site";
const raceSeconds = Number(process.argv[3] || 15);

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

(async () => {
  const { url, server } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-bench-"));
  try {
    const figures = { firstVisit: await firstVisit(url, profile) };
    const context = await launchPhone(profile, phone);
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(url + "index.html");
      await waitForStart(page);
      figures.stepToDurable = await stepToDurable(page);
      figures.raceFrames = await raceFrames(page);
    } finally {
      await context.close();
    }
    console.log(JSON.stringify(figures));
  } finally {
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error.message); process.exit(1); });
