// Starts the game on the page: checks for WebGL 2 first (a readable page instead of a blank canvas
// otherwise), registers the offline cache, and exposes window.vossary for tests and support:
//   vossary.state()        the game's facts: {screen, level, coins, cells: [power or -1], raceRunning}
//   vossary.locate(name)   {x, y} in CSS pixels of a UI object ("Canvas/Start/BuyButton") or a cell
//                          ("cell 3"), null when there is none
//   vossary.firstFrameMs   milliseconds from navigation to the first drawn frame (null before it)
//   vossary.frameStats()   {frames, meanMs, p99Ms} of the frame intervals since the first frame or
//                          since vossary.resetFrameStats()
// With ?stats in the address the frame times are shown in a corner.
(function () {
  "use strict";
  if (!document.createElement("canvas").getContext("webgl2")) {
    location.replace("nowebgl.html");
    return;
  }
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");

  var status = document.getElementById("status");
  var statsBox = document.getElementById("stats");
  var showStats = /[?&]stats(=|&|$)/.test(location.search);
  var intervals = new Float32Array(1 << 16);
  var count = 0;
  var last = 0;

  function frameStats() {
    var n = Math.min(count, intervals.length);
    if (n === 0) return { frames: 0, meanMs: 0, p99Ms: 0 };
    var sorted = Array.prototype.slice.call(intervals.subarray(0, n)).sort(function (a, b) { return a - b; });
    var sum = sorted.reduce(function (a, b) { return a + b; }, 0);
    return { frames: n, meanMs: sum / n, p99Ms: sorted[Math.min(n - 1, Math.floor(n * 0.99))] };
  }

  function tick(now) {
    if (last > 0) intervals[count++ % intervals.length] = now - last;
    last = now;
    if (showStats && count % 30 === 0) {
      var s = frameStats();
      statsBox.textContent = "frames " + s.frames + ": mean " + s.meanMs.toFixed(2) + " ms, p99 " + s.p99Ms.toFixed(2) + " ms";
    }
    requestAnimationFrame(tick);
  }

  window.vossary = {
    firstFrameMs: null,
    frameStats: frameStats,
    resetFrameStats: function () { count = 0; last = 0; },
    state: function () {
      return Module._vossary_state ? JSON.parse(Module.UTF8ToString(Module._vossary_state())) : null;
    },
    locate: function (name) {
      if (!Module._vossary_locate) return null;
      var bytes = Module.lengthBytesUTF8(name) + 1;
      var text = Module._malloc(bytes);
      Module.stringToUTF8(name, text, bytes);
      var point = JSON.parse(Module.UTF8ToString(Module._vossary_locate(text)));
      Module._free(text);
      if (!point) return null;
      var canvas = Module.canvas;
      return { x: point[0] * canvas.clientWidth / canvas.width,
               y: (canvas.height - point[1]) * canvas.clientHeight / canvas.height };
    },
    // Called by the game after it drew its first frame.
    onFirstFrame: function () {
      window.vossary.firstFrameMs = performance.now();
      status.style.display = "none";
      if (showStats) statsBox.style.display = "block";
      requestAnimationFrame(tick);
    }
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { if (text) status.textContent = text; },
    onAbort: function () { status.style.display = "block"; status.textContent = "The game stopped. Reload the page to start again."; }
  };
  var script = document.createElement("script");
  script.src = "vossary.js";
  script.async = true;
  document.body.appendChild(script);
})();
