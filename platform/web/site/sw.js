// The offline cache: every file of one build under a cache named after the build. A build is cached
// whole or not at all: its files are checked against the build's name (a hash of their contents, made
// when the site is built), so a half-fetched build or one that mixes two never lands. The worker serves its own build's files only; a new one waits until a page
// asks it to take over (at a start, or from the "new version" button) and the page then loads again,
// so one page never mixes two builds. The first one takes over at once: there is nothing to mix.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "vossary-" + BUILD;
const FILES = [@FILES@];  // in the order of the build's hash
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

async function hashOf(buffers) {
  const whole = new Uint8Array(buffers.reduce((size, buffer) => size + buffer.byteLength, 0));
  let at = 0;
  for (const buffer of buffers) {
    whole.set(new Uint8Array(buffer), at);
    at += buffer.byteLength;
  }
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", whole));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("").slice(0, BUILD.length);
}

async function cacheBuild() {
  const responses = await Promise.all(FILES.map(async (name) => {
    // A name with a content hash is the same file wherever it comes from (the check below proves it);
    // the others are asked of the server again.
    const response = await fetch(name, { cache: HASHED.test(name) ? "default" : "no-cache" });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    return response;
  }));
  const found = await hashOf(await Promise.all(responses.map((response) => response.clone().arrayBuffer())));
  if (found !== BUILD) throw new Error(`the files on the server are build ${found}, not ${BUILD}`);
  const page = responses[FILES.indexOf("index.html")].clone();
  const cache = await caches.open(CACHE);
  try {
    await Promise.all([cache.put("./", page), ...FILES.map((name, i) => cache.put(name, responses[i]))]);
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(cacheBuild().then(() => { if (!self.registration.active) return self.skipWaiting(); }));
});

self.addEventListener("message", (event) => {
  if (event.data === "activate") event.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vossary-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
