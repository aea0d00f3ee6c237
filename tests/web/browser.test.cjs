// The browser build in a real browser: Debian's Chromium (WebGL 2 on SwiftShader) driven by
// playwright-core, a phone viewport with touch. Each run plays one scenario against the served site
// and checks the game through window.vossary.state().
//   node browser.test.cjs SCENARIO SITE_DIR ARTEFACT_DIR
// Scenarios: start, merge, race, onpage, nowebgl, reload, reopen, offline, nostorage, back,
// kill-STEP-MS (a row of the kill table), tabs, update, stored, contextloss, viewport, badasset.
"use strict";
const { chromium } = require("playwright-core");
const { spawn } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const [scenario, siteDir, artefacts] = process.argv.slice(2);
const chromiumPath = process.env.VOSSARY_CHROMIUM || "/usr/bin/chromium";
const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--autoplay-policy=no-user-gesture-required"];
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function serve(dir = siteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../../platform/web/serve.mjs"), dir, "0"]);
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
  const [a, b] = await page.evaluate(([f, t]) => Promise.all([window.vossary.locate(f), window.vossary.locate(t)]),
                                     [from, to]);
  check(a && b, `cannot find ${from} or ${to}`);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
                                      { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  // Each step waits for drawn frames, so a slow page sees the press, the moves and the lift apart.
  await touch("touchStart", a);
  await nextFrames(page);
  for (let i = 1; i <= 12; ++i) {
    await touch("touchMove", { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
    await page.waitForTimeout(30);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  await nextFrames(page);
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


// What a relaunch must bring back of a state.
const progress = (s) => JSON.stringify({ level: s.level, coins: s.coins, cells: s.cells });

// Kills the whole browser of `profile` at once, as a phone kills a background browser: SIGKILL to its
// process group (Playwright starts it as the leader of one) and to anything of it left outside.
async function killBrowser(profile) {
  const ours = () => fs.readdirSync("/proc").filter((entry) => /^\d+$/.test(entry)).filter((entry) => {
    try {
      return fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").includes(profile);
    } catch {
      return false;  // ended while we looked
    }
  }).map(Number);
  const found = ours();
  check(found.length > 0, "the browser's processes are not found");
  for (const pid of found) {
    try { process.kill(-pid, "SIGKILL"); } catch { /* not a group leader */ }
    try { process.kill(pid, "SIGKILL"); } catch { /* already gone */ }
  }
  for (let i = 0; i < 100 && ours().length > 0; ++i) await new Promise((done) => setTimeout(done, 50));
}

// A tap whose step is done once done(state, argument) holds; returns that state at once, so a kill
// can follow.
async function tapUntil(page, name, done, argument = null) {
  const point = await page.evaluate((n) => window.vossary.locate(n), name);
  check(point, `nothing on screen is called ${name}`);
  await page.touchscreen.tap(point.x, point.y);
  const handle = await page.waitForFunction(([test, a]) => {
    const s = window.vossary.state();
    return new Function("s", "a", `return (${test})(s, a);`)(s, a) && s;
  }, [done.toString(), argument], { timeout: 20000, polling: "raf" });
  return handle.jsonValue();
}

// The steps of the kill table: each plays up to just before its step, takes it and returns the state
// the step left.
const steps = {
  async purchase(page) {
    await tap(page, "Canvas/Start/AddCoinsButton");
    const before = animals(await state(page)).length;
    return tapUntil(page, "Canvas/Start/BuyButton", (s, n) => s.cells.filter((p) => p >= 0).length > n, before);
  },
  // The race's result and the move on to the next start: the last of the race's steps.
  async race(page) {
    await tap(page, "Canvas/Start/PlayButton");
    await page.waitForFunction(() => ["Success", "Lose"].includes(window.vossary.state().screen), null,
                               { timeout: 240000, polling: 250 });
    const result = await state(page);
    console.log(`the race ended on ${result.screen}`);
    const button = result.screen === "Success" ? "Canvas/Success/Panel/ContinueButton" : "Canvas/Lose/Panel/RetryButton";
    await page.waitForTimeout(1500);  // the panel's buttons come in after the panel
    return tapUntil(page, button, (s) => s.screen === "Start");
  },
};

async function killAfter(step, milliseconds, launch, url, { profile }) {
  const page = await open(await launch(), url);
  await tap(page, "Canvas/Start/AddCoinsButton");  // a step before the one the kill follows
  const taken = await steps[step](page);
  await new Promise((done) => setTimeout(done, milliseconds));
  await killBrowser(profile);
  const after = await state(await open(await launch(), url));
  check(progress(after) === progress(taken),
        `killed ${milliseconds} ms after the ${step}: ${progress(after)} came back of ${progress(taken)}`);
}

const killTable = [["purchase", 0], ["purchase", 100], ["purchase", 250], ["purchase", 1000],
                   ["race", 0], ["race", 100], ["race", 250], ["race", 1000]];

const visible = (page, selector) => page.waitForSelector(selector, { state: "visible", timeout: 60000 });

// The store's records as IndexedDB holds them, read from a page of the site that does not start the game.
async function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("vossary", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("store");
    request.onsuccess = () => {
      const all = {};
      const cursor = request.result.transaction("store").objectStore("store").openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) { request.result.close(); resolve(all); return; }
        all[cursor.result.key] = cursor.result.value;
        cursor.result.continue();
      };
    };
    request.onerror = () => reject(request.error);
  }));
}

// A new build of the site in `dir`: page.js gains a line naming it, and sw.js names the build by the
// hash of its files as ./web.sh does (a wrong name stands for a build whose files are not all there).
function publishBuild(dir, mark, { wrongName = false } = {}) {
  for (const name of ["page.js", "sw.js"])
    for (const suffix of [".br", ".gz"]) fs.rmSync(path.join(dir, name + suffix), { force: true });
  fs.appendFileSync(path.join(dir, "page.js"), `\nwindow.testBuild = ${JSON.stringify(mark)};\n`);
  const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  const files = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(worker)[1]);
  const hash = crypto.createHash("sha256");
  for (const name of files) hash.update(fs.readFileSync(path.join(dir, name)));
  const build = wrongName ? "0".repeat(16) : hash.digest("hex").slice(0, 16);
  fs.writeFileSync(path.join(dir, "sw.js"), worker.replace(/const BUILD = "[0-9a-f]+"/, `const BUILD = "${build}"`));
  return build;
}

// The page is shown again, as after a switch back from another app (headless windows stay visible).
async function showAgain(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

async function activeBuild(page) {
  return page.evaluate(async () => ({ mark: window.testBuild ?? null, caches: await caches.keys() }));
}

// Plays a race from the start screen to its result and on to the start screen again; the screenshots
// are named after `name`.
async function playARace(page, name) {
  await tap(page, "Canvas/Start/PlayButton");
  await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000 });
  await page.waitForTimeout(2000);
  await shoot(page, `${name}.png`);
  await page.waitForFunction(() => ["Success", "Lose"].includes(window.vossary.state().screen), null,
                             { timeout: 240000, polling: 250 });
  await page.waitForTimeout(1500);
  await shoot(page, `${name}-result.png`);
  const result = await state(page);
  const button = result.screen === "Success" ? "Canvas/Success/Panel/ContinueButton" : "Canvas/Lose/Panel/RetryButton";
  for (let i = 0; i < 10 && (await state(page)).screen === result.screen; ++i) await tap(page, button);
  await waitForStart(page);
  const back = await state(page);
  check(back.level === (result.screen === "Success" ? 2 : 1), `level ${back.level} after a ${result.screen}`);
}

const scenarios = {
  // A second tab finds the first and waits; "play here" hands the game over in either direction and
  // each tab goes on from the other's last step.
  async tabs(launch, url) {
    const context = await launch();
    const first = await open(context, url);
    await tap(first, "Canvas/Start/AddCoinsButton");
    await tap(first, "Canvas/Start/BuyButton");
    const left = await state(first);
    const second = await context.newPage();
    await second.goto(url);
    await visible(second, "#other-tab");
    check(await second.evaluate(() => window.vossary.state()) === null, "the second tab started the game");
    await second.click("#play-here");
    await waitForStart(second);
    await visible(first, "#other-tab");
    check(progress(await state(second)) === progress(left), "the second tab does not go on from the first");
    await tap(second, "Canvas/Start/AddCoinsButton");
    const handed = await state(second);
    await first.click("#play-here");
    await waitForStart(first);
    await visible(second, "#other-tab");
    check(progress(await state(first)) === progress(handed), "the first tab does not go on from the second");
    await tap(first, "Canvas/Start/AddCoinsButton");
    const last = await state(first);
    await first.reload();
    await waitForStart(first);
    check(progress(await state(first)) === progress(last), "a step was lost between the tabs");
  },

  // A new build published while the page is open is offered, and started whole: through the button,
  // at the next start, and never when its files do not make the build its worker names.
  async update(launch, url, run) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-site-"));
    fs.cpSync(siteDir, dir, { recursive: true });
    const server = await serve(dir);
    try {
      let page = await open(await launch(), server.url + "index.html");
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      const build2 = publishBuild(dir, 2);
      await showAgain(page);
      await visible(page, "#update");
      await page.click("#update");
      await page.waitForFunction(() => window.testBuild === 2, null, { timeout: 60000 })
        .catch((error) => { throw new Error(`the button did not start the new build: ${error.message}`); });
      await waitForStart(page);
      let now = await activeBuild(page);
      check(JSON.stringify(now.caches) === JSON.stringify([`vossary-${build2}`]), `caches ${now.caches} after the update`);

      const build3 = publishBuild(dir, 3);
      await showAgain(page);
      await visible(page, "#update");
      await killBrowser(run.profile);  // the next start: after the phone ended the browser
      page = (await launch()).pages()[0];
      await page.goto(server.url + "index.html");
      await page.waitForFunction(() => window.testBuild === 3, null, { timeout: 60000 })
        .catch((error) => { throw new Error(`the next start did not run the new build: ${error.message}`); });
      await waitForStart(page);
      now = await activeBuild(page);
      check(JSON.stringify(now.caches) === JSON.stringify([`vossary-${build3}`]), `caches ${now.caches} after a start`);

      publishBuild(dir, 4, { wrongName: true });
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        for (let i = 0; i < 200 && registration.installing; ++i) await new Promise((done) => setTimeout(done, 50));
      });
      await page.reload();
      await waitForStart(page);
      now = await activeBuild(page);
      check(now.mark === 3 && now.caches.length === 1, `a build that is not whole was used: ${JSON.stringify(now)}`);
    } finally {
      server.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  // What the game finds stored: the text it starts from, what the player is told, what is kept aside.
  async stored(launch, url) {
    const rows = [
      { name: "damaged", idb: "{\"format\": 1, \"values\": {\"coins\": {\"i\": 5", told: true, coins: 0 },
      { name: "wrong kind", idb: JSON.stringify({ format: 1, values: { coins: { i: 40 }, level: { i: "two" } } }),
        told: true, coins: 40 },
      { name: "local storage of the earlier store", legacy: JSON.stringify({ format: 1, values: { coins: { i: 70 } } }),
        told: false, coins: 70 },
    ];
    for (const row of rows) {
      const context = await launch();
      const logged = [];
      const page = context.pages()[0];
      page.on("console", (message) => { if (/player's store/.test(message.text())) logged.push(message.text()); });
      await page.goto(url.replace("index.html", "nowebgl.html"));
      await page.evaluate(async ({ idb, legacy }) => {
        localStorage.clear();
        if (legacy) localStorage.setItem("vossary.store", legacy);
        await new Promise((resolve, reject) => {
          const request = indexedDB.deleteDatabase("vossary");
          request.onsuccess = resolve;
          request.onerror = () => reject(request.error);
        });
        if (!idb) return;
        await new Promise((resolve, reject) => {
          const request = indexedDB.open("vossary", 1);
          request.onupgradeneeded = () => request.result.createObjectStore("store");
          request.onsuccess = () => {
            const transaction = request.result.transaction("store", "readwrite");
            transaction.objectStore("store").put(idb, "current");
            transaction.oncomplete = () => { request.result.close(); resolve(); };
          };
          request.onerror = () => reject(request.error);
        });
      }, row);
      await page.goto(url);
      await waitForStart(page);
      const first = await state(page);
      check(first.coins === row.coins, `${row.name}: ${first.coins} coins at the start`);
      check((first.storeProblem !== "") === row.told, `${row.name}: the player is told "${first.storeProblem}"`);
      await page.reload();
      await waitForStart(page);
      check((await state(page)).storeProblem === "", `${row.name}: the player is told again`);
      check(logged.length === (row.told ? 1 : 0), `${row.name}: logged ${logged.length} times: ${logged}`);
      await page.goto(url.replace("index.html", "nowebgl.html"));
      const records = await storedRecords(page);
      const aside = Object.keys(records).filter((key) => key.startsWith("aside.damaged-"));
      check(aside.length === (row.told ? 1 : 0) && (!row.told || records[aside[0]] === row.idb),
            `${row.name}: kept aside ${JSON.stringify(aside)}`);
      if (row.legacy) {
        check(await page.evaluate(() => localStorage.getItem("vossary.store")) === null,
              "the earlier store is still in local storage");
        check(JSON.parse(records.current).values.coins.i === 70, "the earlier store did not reach IndexedDB");
      }
      await context.close();
    }
  },

  // From the start screen with nothing open the back gesture leaves the page; with the settings menu
  // open it folds the menu and the page stays.
  async back(launch, url) {
    const page = (await launch()).pages()[0];
    await page.goto(url.replace("index.html", "nowebgl.html"));
    await page.goto(url);
    await waitForStart(page);
    await tap(page, "Canvas/Settings/GearButton");
    await page.goBack({ waitUntil: "commit" });
    await page.waitForFunction(() => history.state && history.state.vossary, null, { timeout: 20000 });
    check(/index\.html$/.test(page.url()) && (await state(page)).screen === "Start", "the back left an open menu");
    await page.goBack({ waitUntil: "commit" });
    await page.waitForURL(/nowebgl\.html$/, { timeout: 20000 });
  },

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
    // The merge plays its animation before the merged animal lands: wait for it, however slow the frames.
    // On a page slowed to a few frames a second the bought animal may still be landing when the finger
    // comes, and the board refuses the drag; a player drags again, and so does the test, up to three times.
    const count = animals(before).length - 1;
    for (let attempt = 0; attempt < 3; ++attempt) {
      await drag(page, `cell ${a}`, `cell ${b}`);
      const merged = await page.waitForFunction((n) => window.vossary.state().cells.filter((p) => p >= 0).length === n,
                                                count, { timeout: 10000, polling: 100 }).then(() => true, () => false);
      if (merged) break;
    }
    const after = await state(page);
    check(animals(after).length === animals(before).length - 1,
          `merging left ${animals(after).length} animals of ${animals(before).length}`);
    check(after.cells[b] === before.cells[b] + 1, `the merged animal has power ${after.cells[b]}`);
    check(after.cells[a] === -1, "the dragged animal's cell is not empty");
  },

  async race(launch, url) {
    await playARace(await open(await launch(), url), "race");
  },

  // A browser that draws no WebGL 2, neither from a worker nor on the page, is sent to a page that says so.
  async nowebgl(launch, url) {
    const context = await launch();
    await context.addInitScript(() => {
      delete window.OffscreenCanvas;
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await page.waitForURL(/nowebgl\.html$/, { timeout: 20000 });
    check(/WebGL 2/.test(await page.textContent("body")), "the page does not say the browser has no WebGL 2");
  },

  // A browser that cannot hand a canvas over to a worker plays the game on the page.
  async onpage(launch, url) {
    const context = await launch();
    await context.addInitScript(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
    const page = await open(context, url);
    check(await page.evaluate(() => typeof window.Module === "object"), "the game does not run on the page");
    const coins = (await state(page)).coins;
    await tap(page, "Canvas/Start/AddCoinsButton");
    check((await state(page)).coins === coins + 100, "a tap on +100 did not add 100 coins");
    await playARace(page, "onpage");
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
    // The game draws from its worker: the page asks it to lose its context through WEBGL_lose_context.
    await page.evaluate(() => window.vossary.loseContext());
    await page.waitForFunction(() => window.vossary.rendering.contextLost, null, { timeout: 20000, polling: 100 });
    await nextFrames(page);
    check((await state(page)).raceRunning, "the race stopped while the context was lost");
    await page.evaluate(() => window.vossary.restoreContext());
    await page.waitForFunction(() => window.vossary.rendering.contextRestores === 1, null,
                               { timeout: 20000, polling: 100 });
    await page.evaluate(() => window.vossary.resetFrameStats());
    await nextFrames(page);
    await nextFrames(page);
    const drawing = await page.evaluate(async () => ({ ...window.vossary.rendering, glError: await window.vossary.glError(),
                                                       frames: (await window.vossary.frameStats()).frames }));
    check(!drawing.contextLost, "the context is still lost");
    check(drawing.glError === 0, `WebGL reports error ${drawing.glError} after the restore`);
    check(drawing.frames > 0, "no frames came after the restore");
    // A drawn race is a detailed picture; a canvas left blank packs into a few kilobytes.
    await shoot(page, "context-restored.png");
    const picture = fs.statSync(path.join(artefacts, "context-restored.png")).size;
    check(picture > 40000, `the canvas looks blank after the restore (${picture} bytes of PNG)`);
    await page.waitForFunction(() => ["Success", "Lose"].includes(window.vossary.state().screen), null,
                               { timeout: 240000, polling: 250 });
  },

  // The canvas follows the viewport: turned to landscape, its pixels follow at the pixel ratio (at most
  // 2), and so do taps; a changed pixel ratio (a zoom, another screen) re-sizes it too.
  async viewport(launch, url) {
    const page = await open(await launch(), url);
    const cdp = await page.context().newCDPSession(page);
    const canvasSize = () => page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return `${canvas.width}x${canvas.height}`;
    });
    const rows = [
      { width: 640, height: 360, ratio: 2, canvas: "1280x720" },
      { width: 640, height: 360, ratio: 1, canvas: "640x360" },
      { width: 390, height: 844, ratio: 3, canvas: "780x1688" },
      { width: 360, height: 640, ratio: 2, canvas: "720x1280" },
    ];
    for (const row of rows) {
      await cdp.send("Emulation.setDeviceMetricsOverride", { width: row.width, height: row.height,
                                                             deviceScaleFactor: row.ratio, mobile: true });
      await page.waitForFunction((expected) => {
        const canvas = document.getElementById("canvas");
        return `${canvas.width}x${canvas.height}` === expected;
      }, row.canvas, { timeout: 20000, polling: 100 }).catch(() => {});
      const size = await canvasSize();
      check(size === row.canvas, `at ${row.width}x${row.height}@${row.ratio} the canvas is ${size}, not ${row.canvas}`);
      await nextFrames(page);
      const add = await page.evaluate(() => window.vossary.locate("Canvas/Start/AddCoinsButton"));
      check(add && add.x > 0 && add.x < row.width && add.y > 0 && add.y < row.height,
            `at ${row.width}x${row.height} the +100 button is at ${JSON.stringify(add)}`);
      const coins = (await state(page)).coins;
      await tap(page, "Canvas/Start/AddCoinsButton");
      check((await state(page)).coins > coins, `at ${row.width}x${row.height}@${row.ratio} a tap misses the +100 button`);
      await page.waitForTimeout(300);  // the button takes the next tap once its press has played out
    }
  },

  // A build whose settings are damaged (a byte of the packed GameSettings.json changed) tells the player
  // it cannot start, and why, on the loading cover.
  async badasset(launch) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-site-"));
    fs.cpSync(siteDir, dir, { recursive: true });
    const data = fs.readdirSync(dir).find((name) => /^vossary\.[0-9a-f]+\.data$/.test(name));
    const bytes = fs.readFileSync(path.join(dir, data));
    const at = bytes.indexOf('"characterSettings": {');
    check(at >= 0, "the packed data holds no settings to damage");
    bytes[at + '"characterSettings": '.length] = "[".charCodeAt(0);
    fs.writeFileSync(path.join(dir, data), bytes);
    for (const copy of [".br", ".gz"]) fs.rmSync(path.join(dir, data + copy));
    const server = await serve(dir);
    try {
      const page = (await launch()).pages()[0];
      await page.goto(server.url + "index.html");
      const said = await page.waitForFunction(() => {
        const status = document.getElementById("status").textContent;
        return /cannot start/.test(status) && status;
      }, null, { timeout: 60000, polling: 100 }).then((text) => text.jsonValue());
      check(/GameSettings\.json/.test(said) && !(await page.isHidden("#loading")), `the page says "${said}"`);
    } finally {
      server.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  async nostorage(launch, url) {
    const context = await launch();
    await context.addInitScript(() => {
      for (const name of ["localStorage", "indexedDB"]) {
        Object.defineProperty(window, name, {
          get() { throw new DOMException("storage is blocked", "SecurityError"); },
        });
      }
    });
    const page = await open(context, url);
    const s = await state(page);
    check(s.storeProblem !== "", "a missing storage is not reported");
    await tap(page, "Canvas/Start/AddCoinsButton");
    check((await state(page)).coins > s.coins, "the game does not play in memory");
  },
};

for (const [step, milliseconds] of killTable)
  scenarios[`kill-${step}-${milliseconds}`] = (launch, url, run) => killAfter(step, milliseconds, launch, url, run);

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
    await scenarios[scenario](launch, server.url + "index.html", { profile });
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
