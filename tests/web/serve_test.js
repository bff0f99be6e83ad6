#!/usr/bin/env node
// web/serve.js over real HTTP on a scratch site: compression by what the
// browser accepts, validators and "not modified", GET and HEAD only, files
// outside the site and missing ones refused. Needs no browser.
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const { serve } = require(path.resolve(__dirname, '../../web/serve.js'));

function ask(method, port, file, headers = {}) {
  return new Promise((resolve, reject) => {
    http.request({ method, host: '127.0.0.1', port, path: file, headers, agent: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode,
        headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end(method === 'GET' || method === 'HEAD' ? undefined : 'x=1');
  });
}

function get(port, file, headers = {}) {
  return ask('GET', port, file, headers);
}

async function main() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
  const script = 'const text = "' + 'a game of words '.repeat(400) + '";\n';
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><p>menu</p>\n');
  fs.writeFileSync(path.join(site, 'game.js'), script);
  fs.writeFileSync(path.join(site, 'icon.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  fs.writeFileSync(path.join(os.tmpdir(), 'outside-the-site.txt'), 'secret\n');
  const server = await serve(site);
  const port = server.address().port;
  const failures = [];
  const check = async (name, test) => {
    try {
      await test();
    } catch (error) {
      failures.push(`${name}: ${error.message}`);
    }
  };
  // Each encoding as accepted, and what it sends decodes to the file.
  const encodings = [
    ['br, gzip', 'br', (b) => zlib.brotliDecompressSync(b)],
    ['gzip, deflate', 'gzip', (b) => zlib.gunzipSync(b)],
    ['gzip;q=0, br;q=0', undefined, (b) => b],
    ['', undefined, (b) => b],
  ];
  for (const [accepted, encoding, decode] of encodings) {
    await check(`Accept-Encoding "${accepted}"`, async () => {
      const answer = await get(port, '/game.js', { 'accept-encoding': accepted });
      assert.strictEqual(answer.status, 200);
      assert.strictEqual(answer.headers['content-encoding'], encoding);
      assert.strictEqual(decode(answer.body).toString(), script);
      if (encoding) assert.ok(answer.body.length < script.length / 4, 'not compressed');
      assert.strictEqual(answer.headers.vary, 'Accept-Encoding');
    });
  }
  await check('a picture goes out as it is', async () => {
    const answer = await get(port, '/icon.png', { 'accept-encoding': 'br' });
    assert.strictEqual(answer.headers['content-encoding'], undefined);
    assert.strictEqual(answer.headers['content-type'], 'image/png');
  });
  await check('the tag it gave is "not modified"; another tag is not', async () => {
    const first = await get(port, '/game.js', { 'accept-encoding': 'br' });
    const tag = first.headers.etag;
    assert.ok(tag && first.headers['last-modified'], 'no validators');
    const again = await get(port, '/game.js', { 'accept-encoding': 'br', 'if-none-match': tag });
    assert.strictEqual(again.status, 304);
    assert.strictEqual(again.body.length, 0);
    const gzip = await get(port, '/game.js', { 'accept-encoding': 'gzip', 'if-none-match': tag });
    assert.strictEqual(gzip.status, 200, 'the brotli tag passed for gzip');
    const since = await get(port, '/game.js', { 'if-modified-since': first.headers['last-modified'] });
    assert.strictEqual(since.status, 304);
  });
  await check('a changed file gets a new tag', async () => {
    const before = (await get(port, '/index.html')).headers.etag;
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><p>menu, changed</p>\n');
    const after = await get(port, '/index.html', { 'if-none-match': before });
    assert.strictEqual(after.status, 200);
    assert.match(after.body.toString(), /changed/);
  });
  await check('the folder is its index.html', async () => {
    const answer = await get(port, '/');
    assert.strictEqual(answer.status, 200);
    assert.match(answer.headers['content-type'], /^text\/html/);
  });
  // HEAD: the headers GET gives, no body; any other method refused.
  await check('HEAD is GET without its body', async () => {
    const full = await get(port, '/game.js', { 'accept-encoding': 'gzip' });
    const head = await ask('HEAD', port, '/game.js', { 'accept-encoding': 'gzip' });
    assert.strictEqual(head.status, 200);
    assert.strictEqual(head.body.length, 0);
    for (const name of ['content-length', 'content-type', 'content-encoding', 'etag']) {
      assert.strictEqual(head.headers[name], full.headers[name], name);
    }
    const missing = await ask('HEAD', port, '/missing.js');
    assert.strictEqual(missing.status, 404);
    assert.strictEqual(missing.body.length, 0);
  });
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    await check(`${method} is refused`, async () => {
      const answer = await ask(method, port, '/game.js');
      assert.strictEqual(answer.status, 405);
      assert.strictEqual(answer.headers.allow, 'GET, HEAD');
      assert.doesNotMatch(answer.body.toString(), /a game of words/);
    });
  }
  const refused = [['/../outside-the-site.txt', 404], ['/%2e%2e/outside-the-site.txt', 404],
    ['/..%2foutside-the-site.txt', 404], ['/.%2E/outside-the-site.txt', 404],
    ['/%2e%2e%2foutside-the-site.txt', 404], ['/icons/..%2f..%2foutside-the-site.txt', 404],
    ['/missing.js', 404], ['/%zz', 400]];
  for (const [file, status] of refused) {
    await check(`${file} is not served`, async () => {
      const answer = await get(port, file);
      assert.strictEqual(answer.status, status);
    });
  }
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
  fs.rmSync(path.join(os.tmpdir(), 'outside-the-site.txt'), { force: true });
  for (const failure of failures) console.error(`serve.js: ${failure}`);
  if (failures.length === 0) console.log('serve.js: all answers as expected');
  return failures.length === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
