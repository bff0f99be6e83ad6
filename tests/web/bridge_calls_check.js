#!/usr/bin/env node
// Checks both sides of the page's bridge against its one list of calls
// (kit/browser/page_bridge_calls.txt): every call page_bridge.cpp makes on
// Module.page is in the list, every call in the list is made, and the
// object the page hands over (PageTerminal.bridge in page_terminal.js)
// holds exactly the listed calls. Needs no browser.
//   bridge_calls_check.js [PAGE-TERMINAL-JS]   (default: web/page_terminal.js)
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

const kRoot = path.resolve(__dirname, '../..');

function listedCalls() {
  return fs.readFileSync(path.join(kRoot, 'kit/browser/page_bridge_calls.txt'), 'utf8')
    .split('\n').filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => line.split(/\s+/)[0]);
}

function calledByConsole() {
  const source = fs.readFileSync(path.join(kRoot, 'kit/browser/page_bridge.cpp'), 'utf8');
  return new Set(Array.from(source.matchAll(/Module\.page\.(\w+)/g), (m) => m[1]));
}

// The bridge object's own names, from the page's code run with stand-ins
// for the browser's objects it does not touch while making the bridge.
function heldByPage(file) {
  const context = vm.createContext({ MessageChannel, URLSearchParams,
    location: { search: '' }, TextEncoder, performance });
  vm.runInContext(`${fs.readFileSync(file, 'utf8')}\nthis.PageTerminal = PageTerminal;`,
    context, { filename: file });
  const bridge = context.PageTerminal.prototype.bridge.call(
    { input: [], term: { cols: 80, rows: 25 } }, () => {});
  for (const value of Object.values(bridge)) {
    if (value && value.port1) value.port1.close();
  }
  return new Set(Object.keys(bridge));
}

function main() {
  const pageFile = process.argv[2] || path.join(kRoot, 'web/page_terminal.js');
  const listed = listedCalls();
  const problems = [];
  const console_ = calledByConsole();
  const page = heldByPage(pageFile);
  for (const name of console_) {
    if (!listed.includes(name)) problems.push(`page_bridge.cpp calls ${name}, which the list lacks`);
  }
  for (const name of page) {
    if (!listed.includes(name)) problems.push(`the page's bridge holds ${name}, which the list lacks`);
  }
  for (const name of listed) {
    if (!console_.has(name)) problems.push(`page_bridge.cpp never calls ${name}`);
    if (!page.has(name)) problems.push(`the page's bridge has no ${name}`);
  }
  for (const problem of problems) console.error(`bridge calls: ${problem}`);
  if (problems.length === 0) console.log(`bridge calls: the ${listed.length} calls agree`);
  return problems.length === 0 ? 0 : 1;
}

process.exit(main());
