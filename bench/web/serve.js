// A plain static server on a loopback port for the browser benchmarks, as any host would serve a
// folder (no special headers), which logs when each file was asked for and how many bytes it sent.
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const asked = Date.now();
    const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    const file = path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      server.sent.push({ at: asked, bytes: data.length });
      res.end(data);
    });
  });
  server.sent = [];
  server.askedBefore = at => server.sent.filter(r => r.at < at).reduce((sum, r) => sum + r.bytes, 0);
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };
