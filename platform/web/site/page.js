// Starts the game on the page: finds where it can draw WebGL 2 first (a readable page instead of a
// blank canvas where nothing can), keeps the offline cache up to date, becomes the one tab that writes the player's store
// (store.js) and exposes window.vossary for tests and support:
//   vossary.state()        the game's facts: {screen, level, coins, cells: [power or -1], raceRunning,
//                          storeProblem}; null until the game drew its first frame
//   vossary.locate(name)   a promise of {x, y} in CSS pixels of a UI object ("Canvas/Start/BuyButton")
//                          or a cell ("cell 3"), null when there is none or the game is not ready
//   vossary.firstFrameMs   milliseconds from navigation to the first drawn frame (null before it)
//   vossary.frameStats()   a promise of {frames, meanMs, p99Ms, workMeanMs, workP99Ms}: the frame
//                          intervals and the game's own work in each frame (on its worker) since the
//                          first frame or since vossary.resetFrameStats(), with vossary.rendering;
//                          null before the first frame
//   vossary.rendering      {scale, contextLost, contextRestores, canvas: "WxH"}: the scene's drawing
//                          scale, whether the WebGL context is lost, how often it came back, the
//                          canvas' size in pixels
//   vossary.loseContext(), vossary.restoreContext()   the browser takes the drawing context away, as
//                          a phone does with a page in the background, and gives it back
//   vossary.glError()      a promise of the drawing context's WebGL error (0: none)
// With ?stats in the address the frame times are shown in a corner.
//
// The game runs in a worker of its own (game.js) and draws into the canvas from there (on a browser
// that cannot hand a canvas to a worker, game.js runs on this page); this side hands it the page's
// events and plays its sound, and its store writes go to store.js in order.
//
// Updates: the service worker (sw.js) caches a new build whole before it can be used and serves one
// build at a time. The page asks for a new build when it starts and whenever it is shown again; one
// that is ready is started at the next start, or at once from the "new version" button.
(function () {
  "use strict";
  var TakeOverFlag = "vossary.takeOver";
  var RatioCheckMs = 500;  // a change of the pixel ratio alone is not always announced
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var otherTab = document.getElementById("other-tab");
  var updateButton = document.getElementById("update");
  var statsBox = document.getElementById("stats");
  var showStats = /[?&]stats(=|&|$)/.test(location.search);
  var game = null;          // the game's worker, or the page's end of the channel to game.js
  var ready = false;
  var started = false;
  var whenReady = null;     // what the page does once the game is on screen
  var facts = null;         // the game's last vossary.state()
  var keys = new Map();     // the key codes the game knows, to their numbers
  var questions = new Map();
  var asked = 0;

  // Where the game runs: in its worker, drawing with WebGL 2 into the canvas handed over to it (the
  // worker finds out whether it can, so the page itself makes no WebGL context); else on this page
  // where the page can draw WebGL 2 ("page"); else nowhere (null).
  function chooseHome() {
    var onPage = function () {
      return document.createElement("canvas").getContext("webgl2") ? "page" : null;
    };
    if (typeof OffscreenCanvas === "undefined" || !("transferControlToOffscreen" in HTMLCanvasElement.prototype))
      return Promise.resolve(onPage());
    return new Promise(function (resolve) {
      var worker = new Worker("game.js");
      var elsewhere = function () {
        worker.terminate();
        resolve(onPage());
      };
      worker.onerror = elsewhere;
      worker.onmessage = function (event) {
        if (event.data[1]) resolve(worker);
        else elsewhere();
      };
      worker.postMessage(["canDraw"]);
    });
  }
  var home = chooseHome();

  function ask(kind, argument) {
    if (!ready) return Promise.resolve(null);
    var id = ++asked;
    return new Promise(function (resolve) {
      questions.set(id, resolve);
      game.postMessage(argument === undefined ? [kind, id] : [kind, id, argument]);
    });
  }

  function tell(message) {
    if (game) game.postMessage(message);
  }

  window.vossary = {
    firstFrameMs: null,
    rendering: null,
    frameStats: function () {
      return ask("frameStats").then(function (stats) {
        return stats && Object.assign(stats, window.vossary.rendering);
      });
    },
    resetFrameStats: function () { tell(["resetFrameStats"]); },
    state: function () {
      return ready ? JSON.parse(facts) : null;
    },
    locate: function (name) {
      return ask("locate", name);
    },
    glError: function () { return ask("glError"); },
    loseContext: function () { tell(["loseContext"]); },
    restoreContext: function () { tell(["restoreContext"]); }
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

  // The game's sound, played here: blocks of samples, each started where the last one ends, from a
  // ring of buffers made once; after running dry a block starts at once. Before the context runs (the
  // browser starts it on the first touch, click or key) its clock stands still, so the game's queue
  // stays full and it mixes nothing more. The game gets the clock with every block and at every start.
  var sound = null;

  function openSound(rate, blockFrames, bufferCount) {
    var Context = window.AudioContext || window.webkitAudioContext;
    var context;
    try {
      context = new Context({ sampleRate: rate });
    } catch (error) {
      // A browser that cannot run at the game's rate plays the buffers resampled.
      try {
        context = new Context();
      } catch (again) {
        return;  // the game's clock stays still: it mixes nothing
      }
    }
    var buffers = [];
    for (var i = 0; i < bufferCount; ++i) buffers.push(context.createBuffer(1, blockFrames, rate));
    var start = function () {
      if (context.state !== "running") context.resume().catch(function () {});
    };
    var starters = ["touchend", "pointerup", "mousedown", "keydown"];
    starters.forEach(function (name) { document.addEventListener(name, start, true); });
    sound = {
      context: context, buffers: buffers, next: 0, end: 0,
      close: function () {
        starters.forEach(function (name) { document.removeEventListener(name, start, true); });
        context.close();
      }
    };
    context.addEventListener("statechange", function () { reportClock(context); });
  }

  function reportClock(context) {
    tell(["audioClock", { time: context.currentTime, at: performance.timeOrigin + performance.now(),
                          running: context.state === "running" }]);
  }

  function playBlock(samples) {
    if (sound) {
      var context = sound.context;
      var buffer = sound.buffers[sound.next];
      sound.next = (sound.next + 1) % sound.buffers.length;
      buffer.getChannelData(0).set(samples);
      var node = context.createBufferSource();
      node.buffer = buffer;
      node.connect(context.destination);
      var at = Math.max(sound.end, context.currentTime);
      node.start(at);
      sound.end = at + buffer.duration;
      reportClock(context);
    }
    game.postMessage(["audioBuffer", samples], [samples.buffer]);
  }

  // What the game's worker says.
  function receive(message) {
    switch (message[0]) {
      case "status": showStatus(message[1]); break;
      case "startFailed": showFailure("The game cannot start: " + message[1]); break;
      case "abort": showFailure("The game stopped. Reload the page to start again."); break;
      case "state": facts = message[1]; break;
      case "rendering": window.vossary.rendering = message[1]; break;
      case "keys": message[1].forEach(function (code, index) { keys.set(code, index); }); break;
      case "firstFrame":
        window.vossary.firstFrameMs = performance.now();
        ready = true;
        loading.hidden = true;
        if (showStats) statsBox.style.display = "block";
        if (whenReady) whenReady();
        break;
      case "stats": {
        var s = message[1];
        statsBox.textContent = "frames " + s.frames + ": mean " + s.meanMs.toFixed(2) + " ms, p99 " + s.p99Ms.toFixed(2) + " ms";
        break;
      }
      case "answer":
        questions.get(message[1])(message[2]);
        questions.delete(message[1]);
        break;
      case "audioOpen": openSound(message[1], message[2], message[3]); break;
      case "audioBlock": playBlock(message[1]); break;
      case "audioClose": if (sound) sound.close(); sound = null; break;
      case "storeWrite": tell(["storeUsable", vossaryStore.write(message[1])]); break;
      case "storeKeepAside": tell(["storeUsable", vossaryStore.keepAside(message[1], message[2])]); break;
      case "vibrate": if (navigator.vibrate) navigator.vibrate(message[1]); break;
      case "keepBack": history.pushState({ vossary: true }, ""); break;
      case "leave": history.back(); break;
    }
  }

  // The canvas' size in CSS pixels and the pixel ratio, now and whenever they change (a resize, a
  // rotation, a zoom); the size comes from the browser's layout once it is done.
  function followSize() {
    var box = canvas.getBoundingClientRect();
    var size = [box.width, box.height, window.devicePixelRatio || 1];
    new ResizeObserver(function (entries) {
      var rect = entries[entries.length - 1].contentRect;
      size = [rect.width, rect.height, size[2]];
      tell(["size"].concat(size));
    }).observe(canvas);
    setInterval(function () {
      if ((window.devicePixelRatio || 1) === size[2]) return;
      size[2] = window.devicePixelRatio || 1;
      tell(["size"].concat(size));
    }, RatioCheckMs);
    return size;
  }

  // The page's events, in CSS pixels from the canvas' top-left corner. Touches and known keys are the
  // game's alone (no scrolling, zooming, copied mouse events or browser shortcuts).
  function forwardInput() {
    var TouchPhases = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3 };
    var MousePhases = { mousemove: 0, mousedown: 1, mouseup: 2 };
    var touch = function (event) {
      event.preventDefault();
      var box = canvas.getBoundingClientRect();
      var message = ["touch", TouchPhases[event.type]];
      for (var i = 0; i < event.changedTouches.length; ++i) {
        var t = event.changedTouches[i];
        message.push(t.identifier, t.clientX - box.left, t.clientY - box.top);
      }
      tell(message);
    };
    var mouse = function (event) {
      var box = canvas.getBoundingClientRect();
      tell(["mouse", MousePhases[event.type], event.button, event.clientX - box.left, event.clientY - box.top]);
    };
    var key = function (event) {
      if (!keys.has(event.code)) return;
      event.preventDefault();
      if (!event.repeat) tell(["key", keys.get(event.code), event.type === "keydown" ? 1 : 0]);
    };
    Object.keys(TouchPhases).forEach(function (name) {
      canvas.addEventListener(name, touch, { capture: true, passive: false });
    });
    // A drag that leaves the canvas still ends: moves and releases are heard on the whole window.
    canvas.addEventListener("mousedown", mouse, true);
    window.addEventListener("mousemove", mouse, true);
    window.addEventListener("mouseup", mouse, true);
    window.addEventListener("keydown", key, true);
    window.addEventListener("keyup", key, true);
    document.addEventListener("visibilitychange", function () {
      tell(["hidden", document.visibilityState === "hidden" ? 1 : 0]);
    });
    window.addEventListener("focus", function () { tell(["focus", 1]); }, true);
    window.addEventListener("blur", function () { tell(["focus", 0]); }, true);
    // A history entry of the game's own, so the back gesture pops it instead of leaving the page; the
    // game says whether to push it again (it took the back) or to go back past it (it did not).
    history.pushState({ vossary: true }, "");
    window.addEventListener("popstate", function () { tell(["back"]); });
  }

  // The game in its worker `home`, given `start`; or on a browser that cannot hand the canvas over
  // (home "page"), game.js on this page, on the other end of a message channel.
  function runGame(home, start) {
    var failed = function (event) {
      console.warn("the game failed: " + event.message);
      showFailure("The game stopped. Reload the page to start again.");
    };
    if (home !== "page") {
      start.canvas = canvas.transferControlToOffscreen();
      game = home;
      game.onerror = failed;
      game.onmessage = function (event) { receive(event.data); };
      game.postMessage({ start: start }, [start.canvas]);
      return;
    }
    var channel = new MessageChannel();
    window.vossaryGamePort = channel.port2;
    game = channel.port1;
    game.onmessage = function (event) { receive(event.data); };
    start.canvas = canvas;
    var script = document.createElement("script");
    script.src = "game.js";
    script.onload = function () { window.vossaryBeginGame(start); };
    script.onerror = failed;
    document.body.appendChild(script);
  }

  function startGame() {
    started = true;
    otherTab.hidden = true;
    home.then(function (where) {
      if (!where) {
        location.replace("nowebgl.html");
        return;
      }
      var found = vossaryStore.read();
      runGame(where, {
        // The build names its engine files after their contents (web.sh fills the names in).
        files: { "vossary.js": "@vossary.js@", "vossary.wasm": "@vossary.wasm@", "vossary.data": "@vossary.data@" },
        store: found,
        storeUsable: found.status !== "unusable",
        audio: !!(window.AudioContext || window.webkitAudioContext),
        size: followSize(),
        statsEvery: showStats ? 30 : 0
      });
      forwardInput();
    });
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
    tell(["pause"]);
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
