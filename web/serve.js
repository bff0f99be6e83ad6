#!/usr/bin/env node
// A static web server for the site, on 127.0.0.1 only.
//   serve.js SITE-DIR     serves on the port PORT names, or a free one,
//                         prints the address and serves until Ctrl-C
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves the files of site on 127.0.0.1:port (0: a free one); resolves to
// the listening server.
function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      name = '/';
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    const inside = file === root || file.startsWith(root + path.sep);
    if (!inside || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const site = process.argv[2];
  const port = Number(process.env.PORT || 0);
  if (!site || !fs.existsSync(path.join(site, 'index.html')) ||
      !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: PORT=port serve.js SITE-DIR (a folder with index.html)');
    process.exit(2);
  }
  serve(site, port).then((server) => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
    console.log('serving the games until Ctrl-C');
    process.on('SIGINT', () => {
      server.close();
      process.exit(0);
    });
  }, (error) => {
    console.error(`serve.js: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
