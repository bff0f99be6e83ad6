#!/usr/bin/env node
// Figures of the web page in headless Chromium, on the site of the web build
// (web/build-site), with the browser's own clock:
//   node bench/web_figures.js [SITE]      (default build-web/site)
// the time from opening the page to the first picture, the key to painted
// cell latency (the page's own timing, from the key's bytes to the frame
// after xterm.js took the answer), the processor time of the page while a
// game waits for a key and while it pauses, and the page's memory.
'use strict';

const fs = require('fs');
const path = require('path');
const kRoot = path.resolve(__dirname, '..');
const puppeteer = require(path.join(kRoot, 'web/node_modules/puppeteer-core'));
const { serve } = require(path.join(kRoot, 'web/serve.js'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// Processor time of the browser and all its processes (renderer, GPU,
// utility), in clock ticks of 10 ms, from /proc.
function browserTicks(rootPid) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) || 0) {
      if (p === rootPid) {
        total += t;
        break;
      }
    }
  }
  return total;
}

// Milliseconds of processor time the page's main thread spent over ms, and
// those of the whole browser.
async function busy(page, ms) {
  const pid = page.browser().process().pid;
  const before = (await page.metrics()).TaskDuration;
  const ticksBefore = browserTicks(pid);
  await sleep(ms);
  const main = ((await page.metrics()).TaskDuration - before) * 1000;
  const all = (browserTicks(pid) - ticksBefore) * 10;
  return `page's main thread ${main.toFixed(1)} ms, all of Chromium ${all} ms`;
}

async function settle(page, ms = 10000) {
  for (let n = 0; n < ms / 10; n++) {
    if (await page.evaluate(() => consolePage.terminal?.settled())) return;
    await sleep(10);
  }
  throw new Error('the page did not settle');
}

async function main() {
  const site = path.resolve(process.argv[2] || path.join(kRoot, 'build-web/site'));
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium',
    headless: 'new', args: ['--no-sandbox', '--disable-gpu'] });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  // The page asks before it leaves a running game: each new open says yes.
  page.on('dialog', (dialog) => dialog.accept());

  // Opening the page with a game to the first picture, five times.
  const opens = [];
  for (let n = 0; n < 5; n++) {
    await page.goto(`${url}?game=mirtz`);
    await page.waitForFunction(() => consolePage.terminal?.firstPicture != null);
    opens.push(await page.evaluate(() => consolePage.terminal.firstPicture));
  }
  console.log(`open to first picture: median ${quantile(opens, 0.5).toFixed(0)} ms` +
    ` (of ${opens.map((t) => t.toFixed(0)).join(', ')})`);

  // mirtz's menus, a board, then 200 cursor moves, one at a time.
  await settle(page);
  for (const answer of ['2', '3']) {
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    await settle(page);
  }
  await page.keyboard.press('F1');
  await settle(page);
  await page.evaluate(() => { consolePage.terminal.latencies = []; });
  for (let n = 0; n < 200; n++) {
    await page.keyboard.press(n % 40 < 20 ? 'ArrowRight' : 'ArrowLeft');
    await settle(page);
    await sleep(5);
  }
  const latencies = await page.evaluate(() => consolePage.terminal.latencies);
  console.log(`key to painted cell (${latencies.length} keys): median ` +
    `${quantile(latencies, 0.5).toFixed(1)} ms, p90 ${quantile(latencies, 0.9).toFixed(1)} ms`);

  console.log(`mirtz waiting for a key, 10 s: ${await busy(page, 10000)}`);
  const memory = await page.evaluate(() => ({
    wasm: consolePage.module.HEAPU8.length,
    heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  const metrics = await page.metrics();
  console.log(`memory: wasm ${(memory.wasm / 1048576).toFixed(1)} MiB, ` +
    `JS heap used ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MiB, ` +
    `DOM nodes ${metrics.Nodes}`);

  // The page alone, offering the games, for a baseline.
  await page.goto(url);
  await sleep(2000);
  console.log(`the page without a game, 10 s: ${await busy(page, 10000)}`);

  // trakorama's pauses: the registration delays after the entry form.
  await page.goto(`${url}?game=trakorama`);
  await settle(page);
  for (const answer of ['zed', 'group', 'a@b', 'here', '1200', 'n', 'song.mp3']) {
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    await settle(page, 60000);
  }
  // Yes to the rules: the registration's delays follow.
  await page.keyboard.type('y');
  await page.keyboard.press('Enter');
  await sleep(300);
  const pausing = await page.evaluate(() => !consolePage.terminal.waitingForKey);
  console.log(`trakorama pausing, 3 s: ${await busy(page, 3000)}` +
    (pausing ? '' : ' (it was not pausing)'));

  await browser.close();
  server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
