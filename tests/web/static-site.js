// Serves a built site's files as a static host would: a folder gives its index.html, and nothing
// outside the site is served. Shared by the browser test and the browser measurement.
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png"};

// `cache`: the Cache-Control header; `gzip`: compress what a client accepts so, where that helps.
function serveFile(site, req, res, {cache = "no-cache", gzip = false} = {}) {
  let file = path.join(site, decodeURIComponent(new URL(req.url, "http://x").pathname));
  if (file != site && !file.startsWith(site + path.sep)) return res.writeHead(403).end();
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
  fs.readFile(file, (err, data) => {
    if (err) return res.writeHead(404).end();
    const ext = path.extname(file);
    const headers = {"Content-Type": types[ext] || "application/octet-stream", "Cache-Control": cache};
    if (gzip && (req.headers["accept-encoding"] || "").includes("gzip") && ext != ".png" && ext != ".zip") {
      data = zlib.gzipSync(data, {level: 9});
      headers["Content-Encoding"] = "gzip";
    }
    res.writeHead(200, headers);
    res.end(data);
  });
}

module.exports = {serveFile};
