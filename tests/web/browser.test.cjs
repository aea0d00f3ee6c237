// The browser build in a real browser: Debian's Chromium (WebGL 2 on SwiftShader) driven by
// playwright-core, a phone viewport with touch. Each run plays one scenario against the served site
// and checks the game through window.vossary.state().
//   node browser.test.cjs SCENARIO SITE_DIR ARTEFACT_DIR
// Scenarios: start, merge, race, reload, reopen, offline, nostorage, contextloss.
"use strict";
const { chromium } = require("playwright-core");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const [scenario, siteDir, artefacts] = process.argv.slice(2);
const chromiumPath = process.env.VOSSARY_CHROMIUM || "/usr/bin/chromium";
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
              "--autoplay-policy=no-user-gesture-required"];
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../../platform/web/serve.mjs"), siteDir, "0"]);
    server.stdout.on("data", (data) => {
      const found = /serving (\S+)/.exec(String(data));
      if (found) resolve({ url: found[1], stop: () => server.kill() });
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the site server ended (${code})`)));
  });
}

async function state(page) {
  return page.evaluate(() => window.vossary.state());
}

// Until the game drew its first frames and the splash is gone from the start screen.
async function waitForStart(page) {
  await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null &&
                                   window.vossary.state() && window.vossary.state().screen === "Start",
                             null, { timeout: 60000, polling: 100 });
}

async function tap(page, name) {
  const point = await page.evaluate((n) => window.vossary.locate(n), name);
  check(point, `nothing on screen is called ${name}`);
  await page.touchscreen.tap(point.x, point.y);
  await page.waitForTimeout(300);
  await nextFrames(page);
}

// Until the page drew three more frames, so the game has taken in what was just done, however slow.
async function nextFrames(page) {
  await page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(done)))));
}

// A finger pressed on one thing, moved in steps onto another, lifted there.
async function drag(page, from, to) {
  const [a, b] = await page.evaluate(([f, t]) => [window.vossary.locate(f), window.vossary.locate(t)], [from, to]);
  check(a && b, `cannot find ${from} or ${to}`);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
                                      { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  await touch("touchStart", a);
  for (let i = 1; i <= 12; ++i) {
    await touch("touchMove", { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
    await page.waitForTimeout(30);
  }
  await touch("touchEnd", b);
  await page.waitForTimeout(500);
}

const animals = (s) => s.cells.filter((p) => p >= 0);

async function buyUntilAPair(page) {
  await tap(page, "Canvas/Start/AddCoinsButton");
  await tap(page, "Canvas/Start/AddCoinsButton");
  for (let i = 0; i < 6; ++i) {
    const s = await state(page);
    const cells = s.cells;
    for (let a = 0; a < cells.length; ++a)
      for (let b = a + 1; b < cells.length; ++b)
        if (cells[a] >= 0 && cells[a] === cells[b]) return [a, b];
    await tap(page, "Canvas/Start/BuyButton");
  }
  throw new Error("no two equal animals after buying");
}

async function open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.on("console", (message) => { if (message.type() === "error") console.log("page:", message.text()); });
  await page.goto(url);
  await waitForStart(page);
  return page;
}

async function shoot(page, name) {
  fs.mkdirSync(artefacts, { recursive: true });
  await page.screenshot({ path: path.join(artefacts, name) });
}

const scenarios = {
  async start(launch, url) {
    const page = await open(await launch(), url);
    const s = await state(page);
    check(s.level === 1, `level ${s.level} at first start`);
    check(animals(s).length === 1, `first start shows ${animals(s).length} animals`);
    check(s.storeProblem === "", `the store has a problem: ${s.storeProblem}`);
    await shoot(page, "start.png");
  },

  async merge(launch, url) {
    const page = await open(await launch(), url);
    const [a, b] = await buyUntilAPair(page);
    const before = await state(page);
    await drag(page, `cell ${a}`, `cell ${b}`);
    // The merge plays its animation before the merged animal lands: wait for it, however slow the frames.
    const count = animals(before).length - 1;
    await page.waitForFunction((n) => window.vossary.state().cells.filter((p) => p >= 0).length === n, count,
                               { timeout: 15000, polling: 100 }).catch(() => {});
    const after = await state(page);
    check(animals(after).length === animals(before).length - 1,
          `merging left ${animals(after).length} animals of ${animals(before).length}`);
    check(after.cells[b] === before.cells[b] + 1, `the merged animal has power ${after.cells[b]}`);
    check(after.cells[a] === -1, "the dragged animal's cell is not empty");
  },

  async race(launch, url) {
    const page = await open(await launch(), url);
    await tap(page, "Canvas/Start/PlayButton");
    await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
    await page.waitForTimeout(2000);
    await shoot(page, "race.png");
    await page.waitForFunction(() => ["Success", "Lose"].includes(window.vossary.state().screen), null,
                               { timeout: 240000, polling: 250 });
    await page.waitForTimeout(1500);
    await shoot(page, "result.png");
    const result = await state(page);
    const button = result.screen === "Success" ? "Canvas/Success/Panel/ContinueButton" : "Canvas/Lose/Panel/RetryButton";
    for (let i = 0; i < 10 && (await state(page)).screen === result.screen; ++i) await tap(page, button);
    await waitForStart(page);
    const back = await state(page);
    check(back.level === (result.screen === "Success" ? 2 : 1), `level ${back.level} after a ${result.screen}`);
  },

  async reload(launch, url) {
    const page = await open(await launch(), url);
    await buyUntilAPair(page);
    const before = await state(page);
    await page.reload();
    await waitForStart(page);
    const after = await state(page);
    check(after.coins === before.coins, `coins ${after.coins} after reload, ${before.coins} before`);
    check(JSON.stringify(after.cells) === JSON.stringify(before.cells), "the board changed over a reload");
    check(after.level === before.level, "the level changed over a reload");
  },

  async reopen(launch, url) {
    let context = await launch();
    let page = await open(context, url);
    await tap(page, "Canvas/Start/AddCoinsButton");
    await tap(page, "Canvas/Start/BuyButton");
    const bought = await state(page);
    await context.close();  // right after the purchase
    context = await launch();
    page = await open(context, url);
    const after = await state(page);
    check(JSON.stringify(after.cells) === JSON.stringify(bought.cells), "the purchase is gone after reopening");
    check(after.coins === bought.coins, `coins ${after.coins} after reopening, ${bought.coins} before`);
  },

  async offline(launch, url) {
    const context = await launch();
    const page = await open(context, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await context.setOffline(true);
    await page.reload();
    await waitForStart(page);
    check((await state(page)).level >= 1, "the game did not start offline");
  },

  // The WebGL context lost mid-race (as phones drop it in the background) and given back: the game
  // makes its GPU objects again and the race plays on to its result, drawn.
  async contextloss(launch, url) {
    const page = await open(await launch(), url);
    await tap(page, "Canvas/Start/PlayButton");
    await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
    await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      window.lostContext = canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
      window.contextLosses = 0;
      canvas.addEventListener("webglcontextlost", () => { window.contextLosses += 1; });
      window.lostContext.loseContext();
    });
    await page.waitForFunction(() => window.contextLosses === 1, null, { timeout: 20000, polling: 100 });
    await nextFrames(page);
    check((await state(page)).raceRunning, "the race stopped while the context was lost");
    await page.evaluate(() => window.lostContext.restoreContext());
    await page.waitForFunction(() => window.vossary.frameStats().contextRestores === 1, null,
                               { timeout: 20000, polling: 100 });
    await page.evaluate(() => window.vossary.resetFrameStats());
    await nextFrames(page);
    await nextFrames(page);
    const drawing = await page.evaluate(() => {
      const gl = document.getElementById("canvas").getContext("webgl2");
      return { lost: gl.isContextLost(), error: gl.getError(), frames: window.vossary.frameStats().frames };
    });
    check(!drawing.lost, "the context is still lost");
    check(drawing.error === 0, `WebGL reports error ${drawing.error} after the restore`);
    check(drawing.frames > 0, "no frames came after the restore");
    // A drawn race is a detailed picture; a canvas left blank packs into a few kilobytes.
    await shoot(page, "context-restored.png");
    const picture = fs.statSync(path.join(artefacts, "context-restored.png")).size;
    check(picture > 40000, `the canvas looks blank after the restore (${picture} bytes of PNG)`);
    await page.waitForFunction(() => ["Success", "Lose"].includes(window.vossary.state().screen), null,
                               { timeout: 240000, polling: 250 });
  },

  async nostorage(launch, url) {
    const context = await launch();
    await context.addInitScript(() => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("storage is blocked", "SecurityError"); },
      });
    });
    const page = await open(context, url);
    const s = await state(page);
    check(s.storeProblem !== "", "a missing storage is not reported");
    await tap(page, "Canvas/Start/AddCoinsButton");
    check((await state(page)).coins > s.coins, "the game does not play in memory");
  },
};

(async () => {
  check(scenarios[scenario], `unknown scenario ${scenario}`);
  check(fs.existsSync(path.join(siteDir, "index.html")), `no site in ${siteDir}: build it with ./web.sh`);
  const server = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-browser-"));
  const contexts = [];
  const launch = async () => {
    const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, args, ...phone });
    contexts.push(context);
    return context;
  };
  let failed = false;
  try {
    await scenarios[scenario](launch, server.url + "index.html");
    console.log(`${scenario}: passed`);
  } catch (error) {
    console.error(`${scenario}: ${error.message}`);
    failed = true;
  } finally {
    for (const context of contexts) await context.close().catch(() => {});
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
})();
