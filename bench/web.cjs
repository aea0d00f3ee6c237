// Browser figures of the built site (./web.sh): gzip size of the .wasm, .js and packed data; time from
// navigation to the first drawn frame; frame times during a race in headless Chromium on SwiftShader
// at a 360 × 640 CSS-pixel viewport with a device pixel ratio of 2. Prints one JSON object.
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
    console.log(JSON.stringify({ firstFrameMs, raceFrames: race, gzip: gzipBytes() }));
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error.message); process.exit(1); });
