#!/usr/bin/env node
// A static web server for the site, on 127.0.0.1 only.
//   serve.js SITE-DIR     serves on the port PORT names, or a free one,
//                         prints the address and serves until Ctrl-C
// Text and WebAssembly go out compressed (brotli, else gzip, as the browser
// accepts), each compressed once per version of the file; every answer
// carries validators (ETag, Last-Modified), so a browser that has a file
// asks again and gets "not modified" instead of the file. It reads only:
// GET and HEAD (the headers of GET, no body); any other method is 405.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed formats go out as they are.
const kCompressible = new Set(['.html', '.js', '.css', '.wasm', '.svg',
  '.webmanifest']);

// A file's content, digest and compressed forms, kept while the file is
// unchanged (same size and modification time).
const cache = new Map();

function fileVersion(file, stat) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  const known = cache.get(file);
  if (known && known.key === key) return known;
  const content = fs.readFileSync(file);
  const version = {
    key,
    content,
    etag: '"' + crypto.createHash('sha256').update(content).digest('base64url')
      .slice(0, 22) + '"',
    modified: stat.mtime.toUTCString(),
    encoded: {},
  };
  cache.set(file, version);
  return version;
}

function encoded(version, encoding) {
  if (!version.encoded[encoding]) {
    version.encoded[encoding] = encoding === 'br'
      ? zlib.brotliCompressSync(version.content, { params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: version.content.length } })
      : zlib.gzipSync(version.content, { level: 9 });
  }
  return version.encoded[encoding];
}

// The encoding to send: brotli or gzip where the browser takes it.
function chooseEncoding(accepted, extension) {
  if (!kCompressible.has(extension)) return null;
  const offered = new Set();
  for (const part of String(accepted || '').split(',')) {
    const [name, ...parameters] = part.split(';').map((p) => p.trim());
    const refused = parameters.some((p) => /^q=0(\.0*)?$/.test(p));
    if (name && !refused) offered.add(name.toLowerCase());
  }
  if (offered.has('br')) return 'br';
  if (offered.has('gzip')) return 'gzip';
  return null;
}

const kMethods = ['GET', 'HEAD'];

// The answer with no file: the headers and, but to HEAD, the text.
function refuse(request, response, status, text, headers = {}) {
  response.writeHead(status, Object.assign({ 'Content-Type': 'text/plain',
    'Content-Length': Buffer.byteLength(text) }, headers));
  response.end(request.method === 'HEAD' ? undefined : text);
}

function answer(root, request, response) {
  if (!kMethods.includes(request.method)) {
    refuse(request, response, 405, 'only GET and HEAD are answered here\n',
      { 'Allow': kMethods.join(', ') });
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    refuse(request, response, 400, 'not an address of this site\n');
    return;
  }
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  const inside = file === root || file.startsWith(root + path.sep);
  let stat = null;
  try {
    if (inside) stat = fs.statSync(file);
  } catch {
    stat = null;
  }
  if (!stat || stat.isDirectory()) {
    refuse(request, response, 404, 'not found\n');
    return;
  }
  const version = fileVersion(file, stat);
  const extension = path.extname(file);
  const encoding = chooseEncoding(request.headers['accept-encoding'], extension);
  // Each encoding is its own representation with its own tag.
  const etag = encoding ? version.etag.replace(/"$/, `-${encoding}"`) : version.etag;
  const headers = {
    'Content-Type': kTypes[extension] || 'application/octet-stream',
    // Kept, but asked about again before each use.
    'Cache-Control': 'no-cache',
    'ETag': etag,
    'Last-Modified': version.modified,
    'Vary': 'Accept-Encoding',
  };
  const tags = request.headers['if-none-match'];
  const since = request.headers['if-modified-since'];
  const fresh = tags !== undefined
    ? tags.split(',').map((t) => t.trim().replace(/^W\//, ''))
      .some((t) => t === etag || t === '*')
    : since !== undefined && Date.parse(since) >= Math.floor(stat.mtimeMs / 1000) * 1000;
  if (fresh) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  const body = encoding ? encoded(version, encoding) : version.content;
  if (encoding) headers['Content-Encoding'] = encoding;
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Serves the files of site on 127.0.0.1:port (0: a free one); resolves to
// the listening server.
function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    try {
      answer(root, request, response);
    } catch (error) {
      refuse(request, response, 500, `cannot read the file: ${error.message}\n`);
    }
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
