// Where a full-board race frame's time goes in the browser: a Chromium CPU profile (CDP Profiler) of
// the game's worker, where the engine runs and draws, during a race with a full board at 360 × 640 and
// a device pixel ratio of 2, the page's main thread slowed RATE times (Chromium slows no workers), with
// the WebGL calls of each frame counted by name. Build the site with the engine's function names kept
// (PROFILING=1 ./web.sh). Prints the functions with the most self time and the most-called WebGL
// functions per frame as JSON, and writes the whole profile to OUT (.cpuprofile, readable by
// Chromium's DevTools).
//   node bench/web-profile.cjs SITE_DIR [RATE] [OUT]   (NODE_PATH must reach playwright-core)
"use strict";
const fs = require("node:fs");
const { withPhone, fillBoard, tapAt, waitForRaceEnd } = require("./site.cjs");

const site = process.argv[2] || "build-web-profiling/site";
const rate = Number(process.argv[3] || 1);
const out = process.argv[4] || `race-${rate}x.cpuprofile`;
const top = 40;

// Counts every call of the WebGL 2 context's methods while self.vossaryGlCounts is an object (run in
// the game's worker).
const countGlCalls = `(() => {
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== "function" || name === "constructor") continue;
    const original = d.value;
    proto[name] = function (...args) {
      const counts = self.vossaryGlCounts;
      if (counts) counts[name] = (counts[name] || 0) + 1;
      return original.apply(this, args);
    };
  }
})();`;

// Self time per function (by name and place), in milliseconds, most first.
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const ms = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const f = byId.get(profile.samples[i]).callFrame;
    const key = `${f.functionName || "(anonymous)"} ${f.url.split("/").pop()}:${f.lineNumber}`;
    ms.set(key, (ms.get(key) || 0) + profile.timeDeltas[i] / 1000);
  }
  return [...ms.entries()].sort((a, b) => b[1] - a[1]);
}

// A CDP session of the page's worker running `script`, through the page's session: send(method,
// params) answers as CDPSession.send does.
function workerSession(cdp, script) {
  let sessionId = null;
  let next = 0;
  const waiting = new Map();
  let found;
  const attached = new Promise((resolve) => { found = resolve; });
  cdp.on("Target.attachedToTarget", (event) => {
    if (event.targetInfo.type !== "worker" || !event.targetInfo.url.endsWith(script)) return;
    sessionId = event.sessionId;
    found();
  });
  cdp.on("Target.receivedMessageFromTarget", (event) => {
    if (event.sessionId !== sessionId) return;
    const message = JSON.parse(event.message);
    const answer = waiting.get(message.id);
    if (!answer) return;
    waiting.delete(message.id);
    if (message.error) answer.reject(new Error(message.error.message));
    else answer.resolve(message.result);
  });
  return {
    attach: () => cdp.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: false, flatten: false }),
    attached,
    send: (method, params = {}) => new Promise((resolve, reject) => {
      const id = ++next;
      waiting.set(id, { resolve, reject });
      cdp.send("Target.sendMessageToTarget", { sessionId, message: JSON.stringify({ id, method, params }) })
        .catch(reject);
    }),
  };
}

withPhone(site, { width: 360, height: 640, pixelRatio: 2 }, async (page, url) => {
  const cdp = await page.context().newCDPSession(page);
  const game = workerSession(cdp, "/game.js");
  await game.attach();
  await page.goto(url + "index.html");
  await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null &&
                             window.vossary.state().screen === "Start", null, { timeout: 60000 });
  await game.attached;
  await game.send("Runtime.evaluate", { expression: countGlCalls });
  const animals = await fillBoard(page);
  await game.send("Profiler.enable");
  await game.send("Profiler.setSamplingInterval", { interval: 200 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await tapAt(page, "Canvas/Start/PlayButton");
  await page.waitForFunction(() => window.vossary.state().raceRunning, null, { timeout: 20000, polling: 50 });
  await page.evaluate(() => window.vossary.resetFrameStats());
  await game.send("Runtime.evaluate", { expression: "self.vossaryGlCounts = {}" });
  await game.send("Profiler.start");
  await waitForRaceEnd(page);
  const { profile } = await game.send("Profiler.stop");
  const counts = (await game.send("Runtime.evaluate", { expression: "self.vossaryGlCounts", returnByValue: true }))
    .result.value;
  const frames = await page.evaluate(() => window.vossary.frameStats());
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  fs.writeFileSync(out, JSON.stringify(profile));
  const perFrame = (n) => Math.round((n / Math.max(frames.frames, 1)) * 100) / 100;
  const total = Object.values(counts).reduce((a, b) => a + b, 0);
  const functions = selfTimes(profile).slice(0, top).map(([name, ms]) => [name, perFrame(ms)]);
  const gl = Object.entries(counts).sort((a, b) => b[1] - a[1]).map(([name, n]) => [name, perFrame(n)]);
  console.log(JSON.stringify({ rate, animals, frames, selfMsPerFrame: functions,
                               glCallsPerFrame: perFrame(total), gl, profile: out }, null, 1));
}).catch((error) => { console.error(error.message); process.exit(1); });
