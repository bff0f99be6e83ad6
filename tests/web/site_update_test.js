#!/usr/bin/env node
// A new build of the site put up while a browser has the old one, in a real
// browser with the site's service worker: a reload shows the new build at
// once; a page open across it keeps its game going and never runs a file
// of the other build (its next game is of one build, whole); the new build
// then plays with no network. And in a browser with no service worker: the
// page open across it starts its next game of one build too.
//
//   site_update_test.js BROWSER SITE     BROWSER is chromium or firefox
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { kRoot, serve, pollUntil, settle, launchForSite, newContext,
  reportCheck } = require('./browser_support.js');

const kMirtzAsks = 'choose a colour scheme';  // mirtz's first screen
const kNewName = 'the new build';

// Puts a new build of the site up in place, as the site's build does: the
// page's list of games with a new site name, each game's script marking
// itself, and the build stamped again.
function putUpNewBuild(site) {
  const games = path.join(site, 'games.js');
  fs.writeFileSync(games, fs.readFileSync(games, 'utf8')
    .replace(/const kSiteName = "[^"]*";/, `const kSiteName = "${kNewName}";`));
  for (const file of fs.readdirSync(site).filter((f) => f.endsWith('.wasm'))) {
    fs.appendFileSync(path.join(site, file.replace(/\.wasm$/, '.js')),
      '\nself.gameOfNewBuild = true;\n');
  }
  childProcess.execFileSync(process.execPath, [path.join(kRoot, 'web/make_service_worker.js'),
    path.join(kRoot, 'web/service_worker.js'), site]);
}

// Which build the page and its game script are of, and the game's screen;
// null while the page loads.
async function shown(page) {
  return page.evaluate((name) => {
    if (!window.consolePage) return null;
    const t = consolePage.terminal;
    let rows = [];
    if (t) {
      const buffer = t.term.buffer.active;
      for (let row = 0; row < t.term.rows; row++) {
        rows.push(buffer.getLine(buffer.baseY + row).translateToString(false));
      }
    }
    return { pageOfNewBuild: kSiteName === name, gameOfNewBuild: self.gameOfNewBuild === true,
      openedBefore: self.openedBefore === true, failed: consolePage.failed, rows };
  }, kNewName).catch(() => null);  // the page loading itself again
}

// Waits until the page shows a game's screen where `holds`, or failed.
async function gameShown(page, holds) {
  return pollUntil(() => shown(page), (s) => s !== null &&
    (s.failed !== null || s.rows.some(holds)), 15000);
}

// The open page's next game, never played: started, and of the page's build.
async function checkNextGame(page, problems) {
  await page.click('#to-menu');
  await page.click('[data-game="mirtz"]');
  const next = await gameShown(page, (row) => row.includes(kMirtzAsks));
  if (next === null || next.failed !== null || !next.rows.some((r) => r.includes(kMirtzAsks))) {
    problems.push(`the open page's next game did not start: ${JSON.stringify(next)}`);
  } else if (next.pageOfNewBuild !== next.gameOfNewBuild) {
    problems.push(`the open page of the ${next.pageOfNewBuild ? 'new' : 'old'} build ` +
      `ran the game of the ${next.gameOfNewBuild ? 'new' : 'old'} build`);
  }
}

async function checkUpdate(browser, site) {
  const problems = [];
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await newContext(browser);
  try {
    const open = await context.newPage();
    open.on('dialog', (dialog) => {
      problems.push(`the page open across the new build asked: ${dialog.message()}`);
      dialog.dismiss();
    });
    await open.goto(url);
    await open.waitForFunction(() => navigator.serviceWorker.controller !== null,
      { timeout: 15000 });
    await open.click('[data-game="pelmindo"]');
    await settle(open);
    await open.evaluate(() => {
      self.openedBefore = true;
      self.workerChanged = false;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        self.workerChanged = true;
      });
    });
    const before = await shown(open);
    const reloaded = await context.newPage();
    await reloaded.goto(url);

    putUpNewBuild(site);
    await reloaded.reload();
    if (!(await shown(reloaded)).pageOfNewBuild) {
      problems.push('the first load after the new build shows the old one');
    }

    // The new worker takes the open page over; its game goes on, unbroken.
    // Polled: a page in the background draws no frames.
    await open.waitForFunction(() => self.workerChanged, { timeout: 15000, polling: 100 })
      .catch(() => problems.push('the new service worker never took the open page over'));
    await open.bringToFront();
    await open.keyboard.press('n');
    await settle(open);
    const going = await shown(open);
    if (!going.openedBefore || going.failed !== null ||
        going.rows.join('\n') === before.rows.join('\n')) {
      problems.push(`the game in progress did not go on:\n${going.rows.join('\n')}`);
    }
    await checkNextGame(open, problems);

    // No network: the new build comes from the cache, with the game played
    // as the new build and the one played as the old.
    await open.waitForFunction(async () => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('mirtz.wasm')) return true;
      }
      return false;
    }, { timeout: 10000, polling: 100 }).catch(() => problems.push('mirtz was not kept'));
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await reloaded.bringToFront();
    reloaded.on('dialog', (dialog) => dialog.accept());  // leaving a running game
    for (const [game, asks] of [['mirtz', kMirtzAsks], ['pelmindo', '(y/n)']]) {
      await reloaded.goto(`${url}?game=${game}`);
      const offline = await gameShown(reloaded, (row) => row.includes(asks));
      if (offline === null || !offline.pageOfNewBuild || offline.failed !== null ||
          !offline.rows.some((r) => r.includes(asks))) {
        problems.push(`offline, the new build's ${game} did not start: ${JSON.stringify(offline)}`);
      }
    }
  } finally {
    server.close();
    await context.close();
  }
  return problems;
}

// A browser with no service worker (none there, or turned off): the page
// asks the site for its build before a game's files.
async function checkWithoutWorker(browser, site) {
  const problems = [];
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await newContext(browser);
  try {
    const open = await context.newPage();
    await open.evaluateOnNewDocument(() => {
      delete Navigator.prototype.serviceWorker;
    });
    await open.goto(url);
    if (await open.evaluate(() => 'serviceWorker' in navigator)) {
      problems.push('the browser\'s service workers could not be turned off');
    }
    await open.click('[data-game="pelmindo"]');
    await settle(open);
    putUpNewBuild(site);
    await checkNextGame(open, problems);
  } finally {
    server.close();
    await context.close();
  }
  return problems;
}

// Runs the check on a copy of the site of its own; 1 when it failed.
async function runCheck(name, check, browser, site) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'site-update-'));
  fs.cpSync(site, copy, { recursive: true });
  const started = Date.now();
  let problems;
  try {
    problems = await check(browser, copy);
  } catch (error) {
    problems = [`${error.stack || error}`];
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
  return reportCheck(name, problems, started);
}

async function main() {
  const [kind, site] = process.argv.slice(2);
  if (!['chromium', 'firefox'].includes(kind) || !site) {
    console.error('usage: site_update_test.js chromium|firefox SITE');
    return 2;
  }
  const { browser, exitCode } = await launchForSite(kind, site);
  if (!browser) return exitCode;
  let failures = 0;
  try {
    failures += await runCheck(`${kind}: a new build put up`, checkUpdate, browser, site);
    failures += await runCheck(`${kind}: a new build put up, no service worker`,
      checkWithoutWorker, browser, site);
  } finally {
    await browser.close();
  }
  return failures ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
