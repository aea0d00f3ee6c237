// Serves a built site folder (./web.sh) on 127.0.0.1 with what a game page needs: the right types
// (application/wasm for streaming compilation), the .br or .gz copy that web.sh made when the browser
// takes it, caching for good of the files whose names carry a hash of their contents (the rest is
// checked again on each load), and nosniff. Only GET and HEAD of files inside the folder are answered:
// a path that leaves it, also through a symbolic link, is refused.
// Usage: node serve.mjs SITE_DIR [PORT]   (PORT 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createServer } from "node:http";
import { createReadStream, realpathSync, statSync } from "node:fs";
import { extname, join, sep } from "node:path";

const root = realpathSync(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".css": "text/css",
};
// Brotli first: it is the smaller one.
const encodings = [["br", ".br"], ["gzip", ".gz"]];
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

// The real file below the site folder for a request path; null when there is none.
function fileOf(path) {
  let file;
  try {
    file = realpathSync(join(root, path));
  } catch {
    return null;
  }
  if (!file.startsWith(root + sep)) return null;
  const info = statSync(file);
  return info.isFile() ? { file, size: info.size } : null;
}

// True when an Accept-Encoding header takes `name` (listed without q=0).
function accepts(header, name) {
  return header.split(",").some((part) => {
    const [token, ...parameters] = part.split(";").map((piece) => piece.trim());
    if (token.toLowerCase() !== name) return false;
    const weight = parameters.map((parameter) => /^q=([\d.]+)$/.exec(parameter)).find(Boolean);
    return !weight || Number(weight[1]) > 0;
  });
}

// The precompressed copy the browser accepts, if web.sh made one.
function encodedCopy(found, accepted) {
  for (const [name, suffix] of encodings) {
    if (!accepts(accepted, name)) continue;
    const copy = fileOf(found.file.slice(root.length) + suffix);
    if (copy) return { ...copy, encoding: name };
  }
  return null;
}

function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain" }).end("only GET and HEAD\n");
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const found = path.includes("\0") ? null : fileOf(path);
  if (!found) {
    response.writeHead(404, { "Content-Type": "text/plain", "X-Content-Type-Options": "nosniff" }).end("not found\n");
    return;
  }
  const sent = encodedCopy(found, request.headers["accept-encoding"] ?? "") ?? found;
  const headers = {
    "Content-Type": types[extname(found.file)] ?? "application/octet-stream",
    "Content-Length": sent.size,
    "Cache-Control": hashedName.test(found.file) ? "public, max-age=31536000, immutable" : "no-cache",
    "X-Content-Type-Options": "nosniff",
    Vary: "Accept-Encoding",
  };
  if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
  response.writeHead(200, headers);
  if (request.method === "HEAD") response.end();
  else createReadStream(sent.file).pipe(response);
}

createServer(answer).listen(port, "127.0.0.1", function () {
  console.log(`serving http://127.0.0.1:${this.address().port}/`);
});
