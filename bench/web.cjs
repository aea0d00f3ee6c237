// Browser figures of the built site (./web.sh): gzip size of the .wasm, .js and packed data; time from
// navigation to the first drawn frame; frame times during a race in headless Chromium on SwiftShader
// at a 360 × 640 CSS-pixel viewport with a device pixel ratio of 2. Prints one JSON object.
//   node bench/web.cjs SITE_DIR [RACE_SECONDS]   (NODE_PATH must reach playwright-core)
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { withPhone, startRace } = require("./site.cjs");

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

(async () => {
  await withPhone(site, { width: 360, height: 640, pixelRatio: 2 }, async (page, url) => {
    await page.goto(url + "index.html");
    await page.waitForFunction(() => window.vossary && window.vossary.firstFrameMs !== null, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.vossary.firstFrameMs);
    await startRace(page);
    await page.evaluate(() => window.vossary.resetFrameStats());
    await page.waitForTimeout(raceSeconds * 1000);
    const race = await page.evaluate(() => window.vossary.frameStats());
    console.log(JSON.stringify({ firstFrameMs, raceFrames: race, gzip: gzipBytes() }));
  });
})().catch((error) => { console.error(error.message); process.exit(1); });
