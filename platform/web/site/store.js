// The player's store on the page, window.vossaryStore: the game's whole store as one text in
// IndexedDB, each write one transaction with strict durability (on disk when it completes, so a
// browser killed after that keeps it). The game keeps its values in memory and hands every step's
// text to write(); the texts go to IndexedDB one transaction at a time, in order. While one is in
// flight only the newest of those waiting is kept (it holds every step before it), so a later step
// never lands before an earlier one and a burst of steps costs two transactions.
//
// One tab writes at a time: the writer holds the Web Lock "vossary.writer". A tab that finds it held
// waits until the player asks to play there; it then asks the holder over the BroadcastChannel
// "vossary.writer" to hand over, and the holder writes what it has, stops writing for good and lets
// the lock go. Only then does the new writer read the store, so it starts from the last tab's last
// step and no tab writes anything it read before another tab's write.
//
// The game's earlier store, the local-storage item "vossary.store", is read once when IndexedDB has
// nothing yet, and removed once its contents are in IndexedDB.
//   claim(takeOver)  a promise: true once this tab is the writer and has read the store; false when
//                    another tab is (with takeOver, it waits for the other tab to hand over)
//   onHandOver       called when another tab took over (set by the page)
//   read()           {status: "text" | "none" | "unusable", text}
//   write(text), keepAside(name, text)   false when the store cannot keep it (no database, this tab
//                    handed over, or the last transaction failed: the text is tried all the same)
//   idle()           a promise that resolves once everything handed over is durable
//   writeTimes()     milliseconds from each write() to its durable completion, the latest last
(function () {
  "use strict";
  var LegacyItem = "vossary.store";
  var Current = "current";
  var LockName = "vossary.writer";

  var database = null;
  var stored = { status: "none", text: null };
  var fromLegacy = false;
  var writer = true;      // false once another tab took over
  var failed = false;     // the last transaction failed; cleared by one that succeeds
  var queue = [];         // {key, text, since} waiting for a transaction, oldest first
  var inFlight = false;
  var waiters = [];
  var times = [];
  var releaseLock = null;
  var channel = "BroadcastChannel" in window ? new BroadcastChannel(LockName) : null;

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open("vossary", 1);
      request.onupgradeneeded = function () { request.result.createObjectStore("store"); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error("the store is held by an older page")); };
    });
  }

  function readCurrent(db) {
    return new Promise(function (resolve, reject) {
      var request = db.transaction("store", "readonly").objectStore("store").get(Current);
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function readLegacy() {
    try {
      return window.localStorage.getItem(LegacyItem);
    } catch (error) {
      return null;  // blocked local storage holds nothing to carry over
    }
  }

  function load() {
    var opened;
    try {
      opened = openDatabase();
    } catch (error) {
      opened = Promise.reject(error);
    }
    return opened.then(function (db) {
      database = db;
      return readCurrent(db);
    }).then(function (text) {
      if (typeof text === "string") {
        stored = { status: "text", text: text };
        return;
      }
      var legacy = readLegacy();
      fromLegacy = legacy !== null;
      stored = fromLegacy ? { status: "text", text: legacy } : { status: "none", text: null };
    }, function (error) {
      console.warn("the player's store cannot be opened: " + error);
      database = null;
      stored = { status: "unusable", text: null };
    });
  }

  function settle() {
    if (inFlight || queue.length > 0) return;
    var done = waiters;
    waiters = [];
    done.forEach(function (resolve) { resolve(); });
  }

  function next() {
    if (inFlight || queue.length === 0) return settle();
    var entry = queue.shift();
    inFlight = true;
    var transaction;
    try {
      transaction = database.transaction("store", "readwrite", { durability: "strict" });
      transaction.objectStore("store").put(entry.text, entry.key);
    } catch (error) {
      finish(entry, false);
      return;
    }
    var settled = false;  // a failed transaction reports an error and then an abort
    function end(ok) {
      if (settled) return;
      settled = true;
      finish(entry, ok);
    }
    transaction.oncomplete = function () { end(true); };
    transaction.onabort = transaction.onerror = function () { end(false); };
  }

  function finish(entry, ok) {
    inFlight = false;
    failed = !ok;
    if (ok) {
      if (times.length === 256) times.shift();
      times.push(performance.now() - entry.since);
      if (entry.key === Current && fromLegacy) {
        fromLegacy = false;
        try { window.localStorage.removeItem(LegacyItem); } catch (error) { /* nothing left to remove */ }
      }
    } else {
      console.warn("the player's store could not write " + entry.key);
    }
    next();
  }

  function enqueue(key, text) {
    if (!database || !writer) return false;
    var last = queue[queue.length - 1];
    if (key === Current && last && last.key === Current) {
      last.text = text;  // the newer snapshot holds the waiting one's steps
    } else {
      queue.push({ key: key, text: text, since: performance.now() });
    }
    next();
    return !failed;
  }

  function idle() {
    return new Promise(function (resolve) {
      waiters.push(resolve);
      settle();
    });
  }

  // Writes what is waiting, then stops writing and lets the lock go.
  function handOver() {
    if (!writer) return;
    idle().then(function () {
      writer = false;
      if (releaseLock) releaseLock();
      releaseLock = null;
      if (store.onHandOver) store.onHandOver();
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === "take-over" && releaseLock) handOver();
    };
  }

  function claim(takeOver) {
    if (!navigator.locks) return load().then(function () { return true; });
    return new Promise(function (resolve) {
      var options = takeOver ? {} : { ifAvailable: true };
      if (takeOver && channel) channel.postMessage("take-over");
      navigator.locks.request(LockName, options, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        return new Promise(function (release) {
          releaseLock = release;
          load().then(function () { resolve(true); });
        });
      });
    });
  }

  var store = {
    claim: claim,
    onHandOver: null,
    read: function () { return stored; },
    write: function (text) { return enqueue(Current, text); },
    keepAside: function (name, text) { return enqueue("aside." + name, text); },
    idle: idle,
    writeTimes: function () { return times.slice(); }
  };
  window.vossaryStore = store;
})();
