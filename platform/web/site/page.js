// Starts the game on the page: checks for WebGL 2 first (a readable page instead of a blank canvas
// otherwise), keeps the offline cache up to date, becomes the one tab that writes the player's store
// (store.js) and exposes window.vossary for tests and support:
//   vossary.state()        the game's facts: {screen, level, coins, cells: [power or -1], raceRunning,
//                          storeProblem}; null until the game drew its first frame
//   vossary.locate(name)   {x, y} in CSS pixels of a UI object ("Canvas/Start/BuyButton") or a cell
//                          ("cell 3"), null when there is none or the game is not ready
//   vossary.firstFrameMs   milliseconds from navigation to the first drawn frame (null before it)
//   vossary.frameStats()   {frames, meanMs, p99Ms} of the frame intervals since the first frame or
//                          since vossary.resetFrameStats(); null before the first frame
// With ?stats in the address the frame times are shown in a corner.
//
// Updates: the service worker (sw.js) caches a new build whole before it can be used and serves one
// build at a time. The page asks for a new build when it starts and whenever it is shown again; one
// that is ready is started at the next start, or at once from the "new version" button.
(function () {
  "use strict";
  if (!document.createElement("canvas").getContext("webgl2")) {
    location.replace("nowebgl.html");
    return;
  }
  var TakeOverFlag = "vossary.takeOver";
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var otherTab = document.getElementById("other-tab");
  var updateButton = document.getElementById("update");
  var statsBox = document.getElementById("stats");
  var showStats = /[?&]stats(=|&|$)/.test(location.search);
  var intervals = new Float32Array(1 << 16);
  var count = 0;
  var last = 0;
  var ready = false;
  var started = false;
  var whenReady = null;  // what the page does once the game is on screen

  function frameStats() {
    if (!ready) return null;
    var n = Math.min(count, intervals.length);
    if (n === 0) return { frames: 0, meanMs: 0, p99Ms: 0 };
    var sorted = Array.prototype.slice.call(intervals.subarray(0, n)).sort(function (a, b) { return a - b; });
    var sum = sorted.reduce(function (a, b) { return a + b; }, 0);
    return { frames: n, meanMs: sum / n, p99Ms: sorted[Math.min(n - 1, Math.floor(n * 0.99))] };
  }

  // Runs at the start of each of the game's frames, inside the browser's animation frame callback, so
  // the page needs no callback of its own each frame; the time is the one every animation frame
  // callback of this frame is given.
  function countFrame() {
    if (!ready) return;
    var now = document.timeline.currentTime;
    if (last > 0) intervals[count++ % intervals.length] = now - last;
    last = now;
    if (showStats && count % 30 === 0) {
      var s = frameStats();
      statsBox.textContent = "frames " + s.frames + ": mean " + s.meanMs.toFixed(2) + " ms, p99 " + s.p99Ms.toFixed(2) + " ms";
    }
  }

  window.vossary = {
    firstFrameMs: null,
    frameStats: frameStats,
    resetFrameStats: function () { count = 0; last = 0; },
    state: function () {
      return ready ? JSON.parse(Module.UTF8ToString(Module._vossary_state())) : null;
    },
    locate: function (name) {
      if (!ready) return null;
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
    // Called by the game when it cannot start (a damaged build, no WebGL 2), with the reason.
    onStartFailed: function (reason) {
      showFailure("The game cannot start: " + reason);
    },
    // Called by the game after it drew its first frame.
    onFirstFrame: function () {
      window.vossary.firstFrameMs = performance.now();
      ready = true;
      loading.hidden = true;
      if (showStats) statsBox.style.display = "block";
      if (whenReady) whenReady();
    }
  };

  // The packed data reports "Downloading data... (loaded/total)"; the bar shows the share.
  function showStatus(text) {
    var share = /\((\d+)\/(\d+)\)/.exec(text);
    if (share) {
      progress.value = Number(share[1]) / Math.max(1, Number(share[2]));
      status.textContent = "Loading…";
    } else if (text) {
      status.textContent = text.replace(/\.\.\.$/, "…");
    }
  }

  // The loading cover, with a message instead of the bar.
  function showFailure(text) {
    loading.hidden = false;
    progress.hidden = true;
    status.textContent = text;
  }

  function startGame() {
    started = true;
    otherTab.hidden = true;
    window.Module = {
      canvas: document.getElementById("canvas"),
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      setStatus: showStatus,
      preMainLoop: countFrame,
      // The build names its engine files after their contents (web.sh fills the names in).
      locateFile: function (name) {
        return { "vossary.wasm": "@vossary.wasm@", "vossary.data": "@vossary.data@" }[name] || name;
      },
      onAbort: function () {
        showFailure("The game stopped. Reload the page to start again.");
      }
    };
    var script = document.createElement("script");
    script.src = "@vossary.js@";
    script.async = true;
    document.body.appendChild(script);
  }

  // Another tab writes the store: this one waits for the player to take the game back. A tab that
  // played here starts again from the store, so it goes on from the other tab's last step.
  function showOtherTab() {
    loading.hidden = true;
    otherTab.hidden = false;
  }

  document.getElementById("play-here").addEventListener("click", function () {
    if (started) {
      sessionStorage.setItem(TakeOverFlag, "1");
      location.reload();
      return;
    }
    otherTab.hidden = true;
    loading.hidden = false;
    vossaryStore.claim(true).then(startGame);
  });

  vossaryStore.onHandOver = function () {
    if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
    showOtherTab();
  };

  function claimAndStart() {
    var takeOver = sessionStorage.getItem(TakeOverFlag) === "1";
    sessionStorage.removeItem(TakeOverFlag);
    vossaryStore.claim(takeOver).then(function (mine) {
      if (mine) startGame();
      else showOtherTab();
    });
  }

  // Starts a build that is cached whole and waiting: it takes over, and the page loads again from it
  // (once it controls the page, or once it is active, whichever the browser says first). The browser
  // may hold the take-over back while the running build still has work; after a few seconds `otherwise`
  // runs, and the new build starts when the last page of the old one has closed.
  function restartInto(registration, otherwise) {
    var worker = registration.waiting;
    var done = false;
    function reload() {
      if (done) return;
      done = true;
      location.reload();
    }
    navigator.serviceWorker.addEventListener("controllerchange", reload);
    worker.addEventListener("statechange", function () { if (worker.state === "activated") reload(); });
    worker.postMessage("activate");
    setTimeout(function () {
      if (done) return;
      done = true;
      otherwise();
    }, 5000);
  }

  function offerUpdate(registration) {
    if (!registration.waiting || !navigator.serviceWorker.controller) return;
    updateButton.hidden = false;
    updateButton.onclick = function () {
      updateButton.disabled = true;
      vossaryStore.idle().then(function () {
        restartInto(registration, function () { updateButton.disabled = false; });
      });
    };
  }

  function watchForUpdates(registration) {
    registration.addEventListener("updatefound", function () {
      var installing = registration.installing;
      installing.addEventListener("statechange", function () {
        if (installing.state === "installed") offerUpdate(registration);
      });
    });
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState !== "visible") return;
      registration.update().catch(function () { /* offline: the check comes again */ });
      offerUpdate(registration);
    });
  }

  // The worker is registered (which also asks for a new build) once the game is on screen, so that
  // caching the build takes its files from the browser's cache instead of a second download.
  function registerWorker() {
    navigator.serviceWorker.register("sw.js").then(watchForUpdates, function (error) {
      console.warn("no offline cache: " + error);
    });
  }

  if (!("serviceWorker" in navigator)) {
    claimAndStart();
    return;
  }
  navigator.serviceWorker.getRegistration().then(function (registration) {
    if (registration && registration.waiting && navigator.serviceWorker.controller) {
      // A new build is ready: this start is its first.
      restartInto(registration, function () {
        whenReady = registerWorker;
        claimAndStart();
      });
      return;
    }
    whenReady = registerWorker;
    claimAndStart();
  }, claimAndStart);
})();
