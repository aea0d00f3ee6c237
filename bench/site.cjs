// What the browser benchmarks share: the built site served on a free port and headless Chromium on
// SwiftShader at a phone's viewport, started at the start screen.
"use strict";
const { chromium } = require("playwright-core");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../platform/web/serve.mjs"), site, "0"]);
    server.stdout.on("data", (d) => { const m = /serving (\S+)/.exec(String(d)); if (m) resolve({ url: m[1], server }); });
    server.on("error", reject);
  });
}

// Headless Chromium on `profile` at a phone's viewport (CSS px) and pixel ratio, with touch.
function launchPhone(profile, { width, height, pixelRatio }) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.VOSSARY_CHROMIUM || "/usr/bin/chromium",
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
    viewport: { width, height }, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true,
  });
}

// Runs `use(page, url)` in a fresh browser profile at `viewport` (CSS px) and `pixelRatio`; `prepare`
// (optional) is a script that runs in the page before the game's own.
async function withPhone(site, { width, height, pixelRatio, prepare }, use) {
  const { url, server } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-bench-"));
  const context = await launchPhone(profile, { width, height, pixelRatio });
  try {
    if (prepare) await context.addInitScript(prepare);
    const page = context.pages()[0] || await context.newPage();
    return await use(page, url);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Waits for the first frame, then for the start screen, taps Play and waits until the race runs.
async function startRace(page) {
  await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForFunction(() => window.vossary.state().screen === "Start", null, { timeout: 60000 });
  const play = await page.evaluate(() => window.vossary.locate("Canvas/Start/PlayButton"));
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
}

// Until the race is over. The page asks the game four times a second from a timer of its own: the
// frames measured meanwhile carry little of the benchmark's own work (a query of the game's state,
// and Playwright's polling around it, 20 times a second cost about 0.5 ms a frame with the CPU slowed
// 4x), at the price of up to 250 ms of the result screen's frames. Fails after two minutes.
function waitForRaceEnd(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const given = performance.now() + 120000;
    (function check() {
      if (!window.vossary.state().raceRunning) done();
      else if (performance.now() > given) fail(new Error("the race did not end in two minutes"));
      else setTimeout(check, 250);
    })();
  }));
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

module.exports = { serve, launchPhone, withPhone, startRace, waitForRaceEnd, tapAt, fillBoard };
