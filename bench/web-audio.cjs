// Gaps in the sound of the built site (./web.sh) during a race in headless Chromium on SwiftShader,
// at 360 × 640 CSS px with a pixel ratio of 2 and at 390 × 844 with 3. The page's Web Audio buffer
// sources are watched from before the game starts: a gap is a stretch of the audio clock that no
// scheduled buffer covers between the first and the last one of the race. Prints one JSON object.
//   node bench/web-audio.cjs SITE_DIR [RACE_SECONDS]   (NODE_PATH must reach playwright-core)
"use strict";
const { withPhone, startRace } = require("./site.cjs");

const site = process.argv[2] || "build-web/site";
const raceSeconds = Number(process.argv[3] || 6);
const phones = [
  { width: 360, height: 640, pixelRatio: 2 },
  { width: 390, height: 844, pixelRatio: 3 },
];

// Runs in the page: records when each buffer source really plays, by the audio clock, and the
// times between two animation frames longer than a quarter second (what the sound has to outlast).
function watchAudio() {
  const played = [];
  window.vossaryAudioSpans = played;
  window.vossaryLongFramesMs = [];
  let last = 0;
  const tick = (now) => {
    if (last && now - last > 250) window.vossaryLongFramesMs.push(Math.round(now - last));
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, duration) {
    const at = Math.max(when, this.context.currentTime);
    const length = duration !== undefined ? duration : (this.buffer.duration - offset) / this.playbackRate.value;
    this._span = { from: at, to: at + length };
    played.push(this._span);
    return start.apply(this, arguments);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (when = 0) {
    if (this._span) this._span.to = Math.min(this._span.to, Math.max(when, this.context.currentTime));
    return stop.apply(this, arguments);
  };
}

// Gaps longer than a millisecond between the spans, and the silence they add up to.
function gapsOf(spans) {
  const sorted = spans.filter((s) => s.to > s.from).sort((a, b) => a.from - b.from);
  let gaps = 0, silent = 0;
  let end = sorted.length ? sorted[0].to : 0;
  for (const span of sorted.slice(1)) {
    if (span.from > end + 0.001) {
      ++gaps;
      silent += span.from - end;
    }
    end = Math.max(end, span.to);
  }
  const heard = sorted.length ? end - sorted[0].from : 0;
  return { gaps, silentMs: Math.round(silent * 1000), heardMs: Math.round(heard * 1000) };
}

(async () => {
  const results = [];
  for (const phone of phones) {
    const run = await withPhone(site, { ...phone, prepare: watchAudio }, async (page, url) => {
      await page.goto(url + "index.html");
      await startRace(page);
      await page.evaluate(() => { window.vossaryAudioSpans.length = 0; window.vossaryLongFramesMs.length = 0; });
      await page.waitForTimeout(raceSeconds * 1000);
      return page.evaluate(() => ({
        spans: window.vossaryAudioSpans.map((s) => ({ from: s.from, to: s.to })),
        longFramesMs: window.vossaryLongFramesMs.slice(),
      }));
    });
    results.push({ viewport: `${phone.width}x${phone.height}@${phone.pixelRatio}`, buffers: run.spans.length,
                   longFramesMs: run.longFramesMs, ...gapsOf(run.spans) });
  }
  console.log(JSON.stringify({ raceSeconds, audio: results }));
})().catch((error) => { console.error(error.message); process.exit(1); });
