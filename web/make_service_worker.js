#!/usr/bin/env node
// Writes the site's service worker: web/service_worker.js with the list of
// the site's files and a version (the build) that changes whenever one of
// them does, so a browser that has the site keeps it for play without a
// network and takes a new build as a whole. The same build is stamped into
// the site's index.html: in a meta element the page reads, and on each of
// the page's own files it names (FILE?build=BUILD), so that every file a
// page loads is asked for as its own build's.
//   make_service_worker.js TEMPLATE SITE-DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const kWorker = 'service_worker.js';
const kPage = 'index.html';

function siteFiles(site, under = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(site, under), { withFileTypes: true })) {
    const name = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) files.push(...siteFiles(site, name));
    else if (name !== kWorker) files.push(name);
  }
  return files.sort();
}

// The page without a build stamp: what the build's digest is taken of, so
// that stamping it again gives the same build.
function unstamped(page) {
  return page.replace(/<meta name="site-build" content="[^"]*">\n/, '')
    .replace(/\?build=[0-9a-f]*"/g, '"');
}

// The page stamped with its build: the meta element after the character
// set, and the build on every address of a site file but the manifest's,
// which an installed app knows the site by.
function stamped(page, build, files) {
  return page.replace(/(<meta charset="utf-8">\n)/,
    `$1<meta name="site-build" content="${build}">\n`)
    .replace(/ (src|href)="([^":?#]+)"/g, (whole, attribute, file) =>
      files.includes(file) && !file.endsWith('.webmanifest')
        ? ` ${attribute}="${file}?build=${build}"` : whole);
}

function writeIfChanged(file, text) {
  if (!fs.existsSync(file) || fs.readFileSync(file, 'utf8') !== text) {
    fs.writeFileSync(file, text);
  }
}

const [template, site] = process.argv.slice(2);
if (!site) {
  console.error('usage: make_service_worker.js TEMPLATE SITE-DIR');
  process.exit(2);
}
const files = siteFiles(site);
const page = unstamped(fs.readFileSync(path.join(site, kPage), 'utf8'));
if (!page.includes('<meta charset="utf-8">\n')) {
  console.error(`make_service_worker.js: ${kPage} has no <meta charset="utf-8"> line`);
  process.exit(1);
}
const digest = crypto.createHash('sha256');
for (const file of files) {
  digest.update(file).update('\0')
    .update(file === kPage ? page : fs.readFileSync(path.join(site, file)));
}
const build = digest.digest('hex').slice(0, 16);
writeIfChanged(path.join(site, kPage), stamped(page, build, files));
writeIfChanged(path.join(site, kWorker), fs.readFileSync(template, 'utf8')
  .replace('@SITE_VERSION@', build)
  .replace('@SITE_FILES@', JSON.stringify(files)));
