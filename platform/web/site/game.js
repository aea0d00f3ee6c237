// The game's own thread: a dedicated worker that runs the engine (vossary.js and its .wasm) and draws
// into the page's canvas, handed over as an OffscreenCanvas. The page's main thread keeps only what
// must be there (the document's events, Web Audio, the player's store, vibration, history) and stays
// free for the browser, so a long game frame never holds up a touch or the page.
//
// The page starts it with {start: {canvas, files, store, storeUsable, audio, size: [w, h, ratio],
// statsEvery}} and then posts arrays [kind, ...] (see receive()); the game answers with arrays
// [kind, ...] (see the page's receive()). Module.page is what the engine's JavaScript calls on this side.
//
// A browser that cannot hand a canvas over runs this file on the page itself: the page sets
// self.vossaryGamePort to one end of a MessageChannel first and then calls self.vossaryBeginGame(start)
// with the canvas element; everything else goes the same way.
"use strict";
var port = self.vossaryGamePort || self;
var send = function (message, transfer) { port.postMessage(message, transfer || []); };
var pending = [];        // what the page posted before the engine ran
var running = false;
var lostContext = null;  // WEBGL_lose_context of the context the page asked to lose

// Frame intervals and the time each frame's own work took on this thread, for the page's frameStats().
var intervals = new Float32Array(1 << 16);
var works = new Float32Array(1 << 16);
var count = 0;
var last = 0;        // when the last frame began
var interval = -1;   // the running frame's, below 0 for the first one
var statsEvery = 0;  // report the stats every this many frames (the page's ?stats), 0: never

// The mean and the 99th percentile of the first n of `times`.
function spread(times, n) {
  var sorted = Array.prototype.slice.call(times.subarray(0, n)).sort(function (a, b) { return a - b; });
  var sum = sorted.reduce(function (a, b) { return a + b; }, 0);
  return [sum / n, sorted[Math.min(n - 1, Math.floor(n * 0.99))]];
}

function frameStats() {
  var n = Math.min(count, intervals.length);
  if (n === 0) return { frames: 0, meanMs: 0, p99Ms: 0, workMeanMs: 0, workP99Ms: 0 };
  var between = spread(intervals, n), work = spread(works, n);
  return { frames: n, meanMs: between[0], p99Ms: between[1], workMeanMs: work[0], workP99Ms: work[1] };
}

function beginFrame() {
  var now = performance.now();
  interval = last > 0 ? now - last : -1;
  last = now;
}

function endFrame() {
  if (interval < 0) return;
  intervals[count % intervals.length] = interval;
  works[count % works.length] = performance.now() - last;
  ++count;
  if (statsEvery > 0 && count % statsEvery === 0) send(["stats", frameStats()]);
}

// Web Audio lives on the page: this side mixes, sends each block there and keeps the page's audio clock
// as the page last reported it, running on with this thread's clock (both count from the same origin).
var audio = {
  available: false,
  rate: 0,
  blockSeconds: 0,
  end: 0,              // the audio clock's time where the last block sent ends
  clock: { time: 0, at: 0, running: false },
  spare: [],           // block arrays the page sent back
  open: function (rate, blockFrames, bufferCount) {
    if (!this.available || this.rate) return false;
    this.rate = rate;
    this.blockSeconds = blockFrames / rate;
    send(["audioOpen", rate, blockFrames, bufferCount]);
    return true;
  },
  close: function () {
    this.rate = 0;
    send(["audioClose"]);
  },
  now: function () {
    var clock = this.clock;
    if (!clock.running) return clock.time;
    return clock.time + (performance.timeOrigin + performance.now() - clock.at) / 1000;
  },
  queued: function () { return Math.max(0, this.end - this.now()); },
  queue: function (samples) {
    var block = this.spare.pop() || new Float32Array(samples.length);
    block.set(samples);
    send(["audioBlock", block], [block.buffer]);
    this.end = Math.max(this.end, this.now()) + this.blockSeconds;
  }
};

// The store is the page's: reads come with the start, writes go there in order.
var store = {
  found: { status: "unusable" },
  usable: false,
  read: function () { return this.found; },
  write: function (text) {
    send(["storeWrite", text]);
    return this.usable;
  },
  keepAside: function (name, text) {
    send(["storeKeepAside", name, text]);
    return this.usable;
  }
};

self.Module = {
  page: {
    audio: audio,
    store: store,
    firstFrame: function () { send(["firstFrame"]); },
    startFailed: function (reason) { send(["startFailed", reason]); },
    state: function (text) { send(["state", text]); },
    rendering: function (scale, lost, restores, width, height) {
      send(["rendering", { scale: scale, contextLost: lost, contextRestores: restores, canvas: width + "x" + height }]);
    },
    keys: function (codes) { send(["keys", codes]); },
    keepBack: function () { send(["keepBack"]); },
    leave: function () { send(["leave"]); },
    vibrate: function (pattern) { send(["vibrate", pattern]); }
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) { send(["status", text]); },
  preMainLoop: beginFrame,
  postMainLoop: endFrame,
  onAbort: function () { send(["abort"]); },
  // After main(): the game is there to take what the page sent meanwhile.
  postRun: [function () {
    running = true;
    pending.splice(0).forEach(receive);
  }]
};

// A text argument for the engine: in its heap while `use` runs.
function withText(text, use) {
  var bytes = Module.lengthBytesUTF8(text) + 1;
  var pointer = Module._malloc(bytes);
  Module.stringToUTF8(text, pointer, bytes);
  try {
    return use(pointer);
  } finally {
    Module._free(pointer);
  }
}

function receive(message) {
  if (message[0] === "size") Module.page.size = message.slice(1);
  if (!running) {
    pending.push(message);
    return;
  }
  switch (message[0]) {
    case "size":
      Module._vossary_canvas_resized(message[1], message[2], message[3]);
      break;
    case "touch":
      for (var i = 2; i < message.length; i += 3)
        Module._vossary_touch(message[1], message[i], message[i + 1], message[i + 2]);
      break;
    case "mouse": Module._vossary_mouse(message[1], message[2], message[3], message[4]); break;
    case "key": Module._vossary_key(message[1], message[2]); break;
    case "hidden": Module._vossary_hidden(message[1]); break;
    case "focus": Module._vossary_focus(message[1]); break;
    case "back": Module._vossary_back(); break;
    case "pause": if (Module.pauseMainLoop) Module.pauseMainLoop(); break;
    case "audioClock": audio.clock = message[1]; break;
    case "audioBuffer": audio.spare.push(message[1]); break;
    case "storeUsable": store.usable = message[1]; break;
    case "locate": {
      var point = withText(message[2], function (name) {
        return JSON.parse(Module.UTF8ToString(Module._vossary_locate(name)));
      });
      send(["answer", message[1], point]);
      break;
    }
    case "frameStats": send(["answer", message[1], frameStats()]); break;
    case "glError": send(["answer", message[1], GL.currentContext ? GL.currentContext.GLctx.getError() : null]); break;
    case "resetFrameStats": count = 0; last = 0; break;
    // Support and tests: the browser loses the drawing context (as phones do with a page in the
    // background) and gives it back.
    case "loseContext":
      lostContext = GL.currentContext ? GL.currentContext.GLctx.getExtension("WEBGL_lose_context") : null;
      if (lostContext) lostContext.loseContext();
      break;
    case "restoreContext": if (lostContext) lostContext.restoreContext(); break;
  }
}

function begin(start) {
  Module.canvas = start.canvas;
  Module.locateFile = function (name) { return start.files[name] || name; };
  store.found = start.store;
  store.usable = start.storeUsable;
  audio.available = start.audio;
  statsEvery = start.statsEvery;
  Module.page.size = start.size;  // the canvas' CSS size and the pixel ratio, until the page says more
  // The engine finds the canvas by its selector, also where there is no document; it looks for it once
  // its files are in, after its script ran.
  var findCanvas = function () { specialHTMLTargets["#canvas"] = start.canvas; };
  if (typeof importScripts === "function") {
    importScripts(start.files["vossary.js"]);
    findCanvas();
    return;
  }
  var script = document.createElement("script");
  script.src = start.files["vossary.js"];
  script.onload = findCanvas;
  document.body.appendChild(script);
}

port.onmessage = function (event) {
  var data = event.data;
  if (data.start) {
    begin(data.start);
  } else if (data[0] === "canDraw") {
    // Asked before the start: whether this worker can draw WebGL 2 into a canvas of its own.
    var canvas = new OffscreenCanvas(1, 1);
    var context = canvas.getContext("webgl2");
    if (context && context.getExtension("WEBGL_lose_context")) context.getExtension("WEBGL_lose_context").loseContext();
    send(["canDraw", !!context]);
  } else {
    receive(data);
  }
};
self.vossaryBeginGame = begin;
