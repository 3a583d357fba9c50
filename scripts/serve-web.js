// Serves a folder (the built page, build-web/web) on 127.0.0.1 with the types a browser needs
// for WebAssembly, and prints the address. Node's own modules only.
//   node scripts/serve-web.js DIR [PORT]     (PORT 0 or none: a free port)
// Also used as a module by the browser test: serve(dir, port) -> Promise of {server, url}.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png"
};

function serve(dir, port) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    if (name.endsWith("/"))
      name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache"
      });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port || 0, "127.0.0.1", () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2];
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error("usage: node scripts/serve-web.js DIR [PORT]  (DIR holds the page's index.html)");
    process.exit(2);
  }
  serve(dir, Number(process.argv[3] || 0)).then(({ url }) => {
    console.log(`The demo's page: ${url}   (Ctrl+C stops the server)`);
  }, (err) => {
    console.error(`serve-web: ${err.message}`);
    process.exit(1);
  });
}
