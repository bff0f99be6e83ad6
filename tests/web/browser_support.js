// What the browser tests share: finding and starting a browser (headless
// Chromium, or Firefox ESR over WebDriver BiDi), serving the site, and
// waiting until the page has settled.
'use strict';

const fs = require('fs');
const path = require('path');

const kRoot = path.resolve(__dirname, '../..');
const { serve } = require(path.join(kRoot, 'web/serve.js'));
const kSkip = 77;  // ctest's code for a test that could not run here
// What the page is given to settle after a step before it counts as stuck.
const kStepTimeoutMs = 30000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function loadPuppeteer() {
  try {
    return require(path.join(kRoot, 'web/node_modules/puppeteer-core'));
  } catch {
    return null;
  }
}

function firstExisting(candidates) {
  return candidates.find((file) => file && fs.existsSync(file)) || null;
}

// The browser of that kind (chromium, firefox) installed here, or null.
function findBrowser(kind) {
  if (kind === 'firefox') {
    return firstExisting([process.env.FIREFOX, '/usr/bin/firefox-esr',
      '/usr/bin/firefox']);
  }
  return firstExisting([process.env.CHROMIUM, '/usr/bin/chromium',
    '/usr/bin/chromium-browser']);
}

// Starts a headless browser of that kind; resolves to {browser} or to
// {skip: why} where it cannot run here.
async function launchBrowser(kind) {
  const puppeteer = loadPuppeteer();
  if (!puppeteer) return { skip: 'puppeteer-core is not installed (web/install-tools --tests)' };
  const executablePath = findBrowser(kind);
  if (!executablePath) return { skip: `no ${kind} here` };
  if (kind === 'firefox') {
    return { browser: await puppeteer.launch({ browser: 'firefox',
      executablePath, headless: true }) };
  }
  return { browser: await puppeteer.launch({ executablePath,
    headless: 'new', args: ['--no-sandbox', '--disable-gpu'] }) };
}

// What every browser test starts with: the site built by the web build,
// and a browser of that kind. Resolves to {browser}, or, where either is
// missing here, says why and resolves to {exitCode: kSkip}.
async function launchForSite(kind, site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`skipped: no site in ${site} (the web build)`);
    return { exitCode: kSkip };
  }
  const { browser, skip } = await launchBrowser(kind);
  if (skip) {
    console.log(`skipped: ${skip}`);
    return { exitCode: kSkip };
  }
  return { browser };
}

// A browser context of its own. Chromium now and then answers the first
// ask for one after a context with a service worker closed with "Session
// with given id not found": asked again, it makes one.
async function newContext(browser) {
  for (let tries = 1; ; tries++) {
    try {
      return await browser.createBrowserContext();
    } catch (error) {
      if (tries === 3 || !/Session with given id not found/.test(error.message)) throw error;
      await sleep(200);
    }
  }
}

// Calls read (async) until done holds for what it returned, or timeoutMs
// have passed; what it returned last. Only a failure waits the time out,
// so it is as long as a loaded machine could need.
async function pollUntil(read, done, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (done(value) || Date.now() >= end) return value;
    await sleep(50);
  }
}

// Waits until the game waits for a key with the terminal up to date, or
// has ended, twice running.
async function settle(page) {
  const start = Date.now();
  let calm = 0;
  while (calm < 2) {
    if (Date.now() - start > kStepTimeoutMs) {
      throw new Error('the page did not settle');
    }
    await sleep(15);
    const settled = await page.evaluate(() => {
      const t = consolePage.terminal;
      return t !== null && t.pendingWrites === 0 &&
        (consolePage.ended !== null || t.settled());
    });
    calm = settled ? calm + 1 : 0;
  }
}

// The centre of the terminal's cell (1-based) in the page.
async function cellCentre(page, column, row) {
  return page.evaluate((c, r) => {
    const t = consolePage.terminal.term;
    const box = t.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { x: box.left + (c - 0.5) * box.width / t.cols,
      y: box.top + (r - 0.5) * box.height / t.rows };
  }, column, row);
}

// Prints a check's line, "ok" or "FAIL" and its name, with the seconds
// since `started` where given, then each of its problems; 1 for a failed
// check, 0 for one that passed, to add to the count of failures.
function reportCheck(name, problems, started) {
  const time = started === undefined ? '' :
    ` (${((Date.now() - started) / 1000).toFixed(1)} s)`;
  console.log(`${problems.length ? 'FAIL' : 'ok  '} ${name}${time}`);
  for (const p of problems) console.log(`  ${p}`);
  return problems.length ? 1 : 0;
}

module.exports = { kRoot, kSkip, serve, sleep, pollUntil, loadPuppeteer, findBrowser,
  launchBrowser, launchForSite, newContext, settle, cellCentre, reportCheck };
