#!/usr/bin/env node
// Writes the site's service worker: web/service_worker.js with the list of
// the site's files and a version that changes whenever one of them does, so
// a browser that has the site keeps it for play without a network and
// takes a new build as a whole.
//   make_service_worker.js TEMPLATE SITE-DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const kWorker = 'service_worker.js';

function siteFiles(site, under = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(site, under), { withFileTypes: true })) {
    const name = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) files.push(...siteFiles(site, name));
    else if (name !== kWorker) files.push(name);
  }
  return files.sort();
}

const [template, site] = process.argv.slice(2);
if (!site) {
  console.error('usage: make_service_worker.js TEMPLATE SITE-DIR');
  process.exit(2);
}
const files = siteFiles(site);
const digest = crypto.createHash('sha256');
for (const file of files) {
  digest.update(file).update('\0').update(fs.readFileSync(path.join(site, file)));
}
const text = fs.readFileSync(template, 'utf8')
  .replace('@SITE_VERSION@', digest.digest('hex').slice(0, 16))
  .replace('@SITE_FILES@', JSON.stringify(files));
const out = path.join(site, kWorker);
if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) {
  fs.writeFileSync(out, text);
}
