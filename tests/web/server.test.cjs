// The site server (platform/web/serve.mjs) on a small site folder of its own: precompressed answers
// as the browser accepts them, caching by name, a symbolic link out of the folder, other methods.
//   node server.test.cjs
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, "../../platform/web/serve.mjs"), dir, "0"]);
    server.stdout.on("data", (data) => {
      const found = /serving http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (found) resolve({ port: Number(found[1]), stop: () => server.kill() });
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the site server ended (${code})`)));
  });
}

// The raw answer: status, headers and the body as sent (not decoded).
function request(port, method, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const sent = http.request({ host: "127.0.0.1", port, method, path: target, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on("error", reject);
    sent.end();
  });
}

(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "vossary-serve-"));
  const site = path.join(top, "site");
  fs.mkdirSync(site);
  const page = "<!doctype html><title>a page</title>".repeat(20);
  fs.writeFileSync(path.join(site, "index.html"), page);
  fs.writeFileSync(path.join(site, "index.html.br"), zlib.brotliCompressSync(page));
  fs.writeFileSync(path.join(site, "index.html.gz"), zlib.gzipSync(page));
  fs.writeFileSync(path.join(site, "vossary.0123456789ab.wasm"), Buffer.from([0, 97, 115, 109]));
  fs.writeFileSync(path.join(top, "secret.txt"), "outside the site\n");
  fs.symlinkSync(path.join(top, "secret.txt"), path.join(site, "link.txt"));
  fs.symlinkSync(top, path.join(site, "up"));
  fs.symlinkSync(path.join(site, "index.html"), path.join(site, "alias.html"));
  const server = await serve(site);
  const failures = [];
  const cases = [
    ["brotli when taken", "GET", "/", { "accept-encoding": "gzip, deflate, br" }, (r) => r.status === 200 &&
      r.headers["content-encoding"] === "br" && zlib.brotliDecompressSync(r.body).toString() === page],
    ["gzip when brotli is not", "GET", "/index.html", { "accept-encoding": "gzip, br;q=0" }, (r) =>
      r.headers["content-encoding"] === "gzip" && zlib.gunzipSync(r.body).toString() === page],
    ["plain when nothing is", "GET", "/index.html", {}, (r) =>
      r.headers["content-encoding"] === undefined && r.body.toString() === page &&
      r.headers["vary"] === "Accept-Encoding" && r.headers["cache-control"] === "no-cache" &&
      r.headers["content-type"] === "text/html; charset=utf-8" && r.headers["x-content-type-options"] === "nosniff"],
    ["a hashed file kept for good", "GET", "/vossary.0123456789ab.wasm", {}, (r) => r.status === 200 &&
      r.headers["content-type"] === "application/wasm" && /immutable/.test(r.headers["cache-control"])],
    ["HEAD without a body", "HEAD", "/index.html", { "accept-encoding": "br" }, (r) => r.status === 200 &&
      r.body.length === 0 && Number(r.headers["content-length"]) === fs.statSync(path.join(site, "index.html.br")).size],
    ["a link inside the site", "GET", "/alias.html", {}, (r) => r.status === 200 && r.body.toString() === page],
    ["a link to a file outside", "GET", "/link.txt", {}, (r) => r.status === 404 && !/outside/.test(r.body)],
    ["a link to a folder outside", "GET", "/up/secret.txt", {}, (r) => r.status === 404],
    ["dots up and out", "GET", "/%2e%2e/secret.txt", {}, (r) => r.status === 404],
    ["a missing file", "GET", "/nothing.js", {}, (r) => r.status === 404],
    ...["POST", "PUT", "DELETE", "OPTIONS", "PATCH"].map((method) => [method, method, "/index.html", {}, (r) =>
      r.status === 405 && r.headers["allow"] === "GET, HEAD" && !r.body.toString().includes("a page")]),
  ];
  try {
    for (const [name, method, target, headers, expect] of cases) {
      const answer = await request(server.port, method, target, headers);
      if (!expect(answer)) failures.push(`${name}: ${answer.status} ${JSON.stringify(answer.headers)}`);
    }
  } finally {
    server.stop();
    fs.rmSync(top, { recursive: true, force: true });
  }
  for (const failure of failures) console.error(failure);
  console.log(failures.length === 0 ? "server: passed" : "server: failed");
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
