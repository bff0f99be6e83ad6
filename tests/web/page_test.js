#!/usr/bin/env node
// The page as players hold it, in a real browser: phones and tablets by
// touch (Chromium's touch emulation), desktops by mouse and keyboard, at
// window sizes that show the whole picture and that need a small-window
// layout; the keyboard kept with the game, failures said, the page
// offline after one visit, and axe-core's accessibility rules.
//
//   page_test.js BROWSER SITE SESSION_SCREENS [PICTURES-DIR-TO-WRITE]
//   page_test.js --small-window-clicks BROWSER SITE SESSION_SCREENS
//                       only the clicks in a window of 80 by 32
//
// BROWSER is chromium or firefox (Firefox ESR over WebDriver BiDi, which
// drives no touch screen here: its touch checks are left out, saying so).
// With PICTURES-DIR it writes a screenshot of each kind of device.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { kRoot, serve, sleep, pollUntil, settle, launchForSite,
  newContext, cellCentre, reportCheck } = require('./browser_support.js');

const kClock = '20:15:30.00';
const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 ' +
  '(KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';
const kTabletAgent = 'Mozilla/5.0 (Linux; Android 14; Tablet) AppleWebKit/537.36 ' +
  '(KHTML, like Gecko) Chrome/156.0 Safari/537.36';
// The devices, as the page is held: upright or turned.
const kDevices = [
  { name: 'desktop 1280x1000', viewport: { width: 1280, height: 1000 } },
  { name: 'phone 375x667 upright', upright: true, agent: kPhoneAgent,
    viewport: { width: 375, height: 667, deviceScaleFactor: 2 } },
  { name: 'phone 667x375 sideways', agent: kPhoneAgent,
    viewport: { width: 667, height: 375, deviceScaleFactor: 2 } },
  { name: 'phone 412x915 upright', upright: true, agent: kPhoneAgent,
    viewport: { width: 412, height: 915, deviceScaleFactor: 2.625 } },
  { name: 'phone 915x412 sideways', agent: kPhoneAgent,
    viewport: { width: 915, height: 412, deviceScaleFactor: 2.625 } },
  { name: 'tablet 768x1024 upright', agent: kTabletAgent,
    viewport: { width: 768, height: 1024, deviceScaleFactor: 2 } },
  { name: 'tablet 1024x768 sideways', agent: kTabletAgent,
    viewport: { width: 1024, height: 768, deviceScaleFactor: 2 } },
  { name: 'tablet 820x1180 upright', agent: kTabletAgent,
    viewport: { width: 820, height: 1180, deviceScaleFactor: 2 } },
];
const kPhoneUpright = kDevices[3];
const kPhoneSideways = kDevices[4];
const kSmallestType = 12;  // px, rendered
const kSmallestTouchTarget = 44;  // px, each way
const kMostTransfer = 200 * 1024;  // bytes on the wire: the menu and one game
const kHiddenCell = '\u2261';  // mirtz's hidden cell
const kMark = '/';

function isTouch(device) {
  return device.agent !== undefined;
}

// A page of its own (storage, cache, service worker) on that device.
async function openPage(browser, device) {
  const context = await newContext(browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (isTouch(device)) {
    await page.emulate({ userAgent: device.agent, viewport: Object.assign(
      { isMobile: true, hasTouch: true }, device.viewport) });
  } else {
    await page.setViewport(device.viewport);
  }
  // Firefox over WebDriver BiDi emulates no media features: there the
  // page shows the browser's own scheme, which no check here depends on.
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }])
    .catch(() => {});
  return { context, page, errors };
}

// Closes the page's context once its service worker has settled: a
// context closed while the worker installs loses Chromium's sessions.
async function closePage(context, page) {
  await Promise.race([
    page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready
      .then(() => true)).catch(() => {}),
    sleep(3000),
  ]);
  await context.close();
}

async function startGame(page, url, game, device) {
  await page.goto(`${url}?clock=${kClock}`);
  if (isTouch(device)) await page.tap(`[data-game="${game}"]`);
  else await page.click(`[data-game="${game}"]`);
  await settle(page);
}

// The terminal's window rows as text.
function windowRows() {
  const t = consolePage.terminal.term;
  const buffer = t.buffer.active;
  const rows = [];
  for (let row = 0; row < t.rows; row++) {
    rows.push(buffer.getLine(buffer.baseY + row).translateToString(false));
  }
  return rows;
}

async function tapKey(page, key) {
  await page.tap(`#keys button[data-key="${key}"]`);
  await settle(page);
}

async function longPress(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(700);
  await page.touchscreen.touchEnd();
}

// The first hidden cell of mirtz's board in the window (the board's top
// left while every cell is hidden).
function boardCorner(rows) {
  for (let row = 0; row < rows.length; row++) {
    const column = Array.from(rows[row]).indexOf(kHiddenCell);
    if (column >= 0) return { column: column + 1, row: row + 1 };
  }
  return null;
}

function glyphAt(rows, column, row) {
  return Array.from(rows[row - 1])[column - 1];
}

// ------------------------------------------------------------- the checks

// Each device and game: the type at least 12 px, the buttons big enough
// for a finger, the play buttons on the first screen, the notice to turn a
// phone where the game needs more columns than an upright one has.
async function checkDevices(browser, url, { touch, picturesDir }) {
  const problems = [];
  const figures = [];
  const games = await gameNames(browser, url);
  for (const device of kDevices) {
    if (isTouch(device) && !touch) continue;
    for (const game of games) {
      const { context, page, errors } = await openPage(browser, device);
      await page.goto(url);
      const buttons = await page.evaluate(() =>
        Array.from(document.querySelectorAll('[data-game]'), (b) => {
          const r = b.getBoundingClientRect();
          return { game: b.dataset.game, bottom: r.bottom, width: r.width,
            height: r.height, screen: innerHeight };
        }));
      const where = `${device.name}, ${game}`;
      // The parts marked hidden take no room: no band under the menu.
      const band = await page.evaluate(() =>
        ['play', 'keys', 'ending', 'failure', 'turn'].map((id) =>
          document.getElementById(id).getBoundingClientRect().height)
          .reduce((a, b) => a + b));
      if (band !== 0) problems.push(`${where}: the hidden parts take ${band} px under the menu`);
      for (const b of buttons) {
        if (b.bottom > b.screen) {
          problems.push(`${where}: the play button of ${b.game} is below the first screen`);
        }
      }
      if (picturesDir && game === games[0]) {
        await writePicture(page, picturesDir, device, 'menu');
      }
      await startGame(page, url, game, device);
      const seen = await page.evaluate(() => {
        let smallest = Infinity;
        for (const row of document.querySelectorAll('.xterm-rows > div')) {
          smallest = Math.min(smallest, parseFloat(getComputedStyle(row).fontSize));
          for (const span of row.querySelectorAll('span')) {
            smallest = Math.min(smallest, parseFloat(getComputedStyle(span).fontSize));
          }
        }
        const t = consolePage.terminal.term;
        const screen = t.element.querySelector('.xterm-screen').getBoundingClientRect();
        const keys = Array.from(document.querySelectorAll('#keys button, header button'))
          .filter((b) => b.offsetParent !== null)
          .map((b) => b.getBoundingClientRect())
          .map((r) => Math.min(r.width, r.height));
        const fewest = kGameList.find((g) => g.name === consolePage.game).columns;
        return { smallest, cols: t.cols, rows: t.rows, fewest,
          cell: [screen.width / t.cols, screen.height / t.rows],
          smallestButton: Math.min(...keys),
          turn: !document.getElementById('turn').hidden };
      });
      figures.push(`${where}: ${seen.cols}x${seen.rows}, type ${seen.smallest} px, ` +
        `cell ${seen.cell.map((n) => n.toFixed(1)).join('x')} px, ` +
        `smallest button ${seen.smallestButton.toFixed(0)} px` +
        (seen.turn ? ', asked to turn' : ''));
      if (!(seen.smallest >= kSmallestType)) {
        problems.push(`${where}: type of ${seen.smallest} px`);
      }
      if (isTouch(device) && !(seen.smallestButton >= kSmallestTouchTarget)) {
        problems.push(`${where}: a button of ${seen.smallestButton} px`);
      }
      const wantTurn = device.upright === true && seen.cols < seen.fewest;
      if (seen.turn !== wantTurn) {
        problems.push(`${where}: the notice to turn the phone is ${seen.turn ? 'shown' : 'not shown'} at ${seen.cols} columns`);
      }
      for (const e of errors) problems.push(`${where}: page error: ${e}`);
      await closePage(context, page);
    }
  }
  for (const figure of figures) console.log(`     ${figure}`);
  return problems;
}

async function gameNames(browser, url) {
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.goto(url);
  const names = await page.evaluate(() => kGameList.map((g) => g.name));
  await closePage(context, page);
  return names;
}

// One picture for each kind of device (docs/pictures/web-KIND-WHAT.png).
async function writePicture(page, dir, device, what) {
  const kind = device.name.split(' ')[0];
  const way = device.viewport.height > device.viewport.width ? 'upright' : 'sideways';
  const name = kind === 'desktop' ? `web-desktop-${what}.png`
    : `web-${kind}-${way}-${what}.png`;
  const wanted = { 'phone-upright-menu': 375, 'phone-sideways-mirtz': 915,
    'tablet-upright-menu': 768, 'desktop-menu': 1280 };
  const key = kind === 'desktop' ? `desktop-${what}` : `${kind}-${way}-${what}`;
  if (wanted[key] !== device.viewport.width) return;
  const file = path.join(dir, name);
  // In CSS pixels, as the page is laid out, whatever the device's density.
  const { width, height } = device.viewport;
  const scale = 1 / (device.viewport.deviceScaleFactor || 1);
  fs.writeFileSync(file, await page.screenshot({ type: 'png',
    clip: { x: 0, y: 0, width, height, scale } }));
  console.log(`wrote ${file}`);
}

// mirtz won by touch alone on a phone: its menus through the key bar, a
// tap reveals a cell, a long press marks each bomb.
async function checkMirtzByTouch(browser, url, sessionScreens, device, picturesDir) {
  const problems = [];
  const { context, page, errors } = await openPage(browser, device);
  await startGame(page, url, 'mirtz', device);
  for (const key of ['2', 'Enter', '1', 'Enter', 'F1']) await tapKey(page, key);
  const session = path.join(os.tmpdir(), `mirtz-touch-${process.pid}.session`);
  fs.writeFileSync(session, `game mirtz\nclock ${kClock}\nline 2\nline 1\nkey F1\n`);
  const bombs = JSON.parse(childProcess.execFileSync(sessionScreens,
    ['--bombs', session], { encoding: 'utf8' }));
  fs.unlinkSync(session);
  let rows = await page.evaluate(windowRows);
  const corner = boardCorner(rows);
  if (!corner) return [`mirtz by touch on ${device.name}: no board on the terminal:\n${rows.join('\n')}`];
  const contextMenus = await watchContextMenus(page);
  // A tap on a cell that holds no bomb reveals it.
  const safe = { column: corner.column, row: corner.row };
  while (bombs.some(([c, r]) => c === safe.column - corner.column + 1 &&
    r === safe.row - corner.row + 1)) safe.column++;
  let at = await cellCentre(page, safe.column, safe.row);
  await page.touchscreen.tap(at.x, at.y);
  await settle(page);
  rows = await page.evaluate(windowRows);
  if (glyphAt(rows, safe.column, safe.row) === kHiddenCell) {
    problems.push(`mirtz by touch on ${device.name}: a tap revealed no cell`);
  }
  for (const [n, [column, row]] of bombs.entries()) {
    if (picturesDir && n === 3) {
      await writePicture(page, picturesDir, device, 'mirtz');
    }
    const cell = { column: corner.column + column - 1, row: corner.row + row - 1 };
    at = await cellCentre(page, cell.column, cell.row);
    await longPress(page, at.x, at.y);
    await settle(page);
    rows = await page.evaluate(windowRows);
    if (rows.some((row) => row.includes('you win!'))) break;
    if (glyphAt(rows, cell.column, cell.row) !== kMark) {
      problems.push(`mirtz by touch on ${device.name}: a long press on board cell (${column}, ${row}) left ${JSON.stringify(glyphAt(rows, cell.column, cell.row))}`);
      break;
    }
  }
  rows = await page.evaluate(windowRows);
  if (!rows.some((row) => row.includes('you win!'))) {
    problems.push(`mirtz by touch on ${device.name}: not won; the terminal shows:\n${rows.join('\n')}`);
  }
  const shown = await contextMenus();
  if (shown > 0) problems.push(`mirtz by touch on ${device.name}: ${shown} context menus not prevented`);
  for (const e of errors) problems.push(`mirtz by touch on ${device.name}: page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// Counts the context menus the page let the browser show.
async function watchContextMenus(page) {
  await page.evaluate(() => {
    window.contextMenusShown = 0;
    window.addEventListener('contextmenu', (event) => {
      if (!event.defaultPrevented) window.contextMenusShown++;
    });
  });
  return () => page.evaluate(() => window.contextMenusShown);
}

// pelmindo played with the key bar on a phone: the introduction's question
// answered, a walk, then the quit and its question.
async function checkPelmindoByKeyBar(browser, url) {
  const problems = [];
  const { context, page, errors } = await openPage(browser, kPhoneSideways);
  await startGame(page, url, 'pelmindo', kPhoneSideways);
  const bar = () => page.evaluate(() =>
    Array.from(document.querySelectorAll('#keys button'), (b) => b.dataset.key).join(' '));
  if (await bar() !== 'y n') problems.push(`pelmindo: the bar at its first question is ${await bar()}`);
  await tapKey(page, 'n');
  const before = await page.evaluate(windowRows);
  for (const key of ['F1', 'Right', 'Right', 'Down']) await tapKey(page, key);
  if ((await page.evaluate(windowRows)).join('\n') === before.join('\n')) {
    problems.push('pelmindo: the key bar moved nothing');
  }
  for (const key of ['b', 'F3', 'F5', 'F8', 'F9', 'F10']) {
    if (!(await bar()).split(' ').includes(key)) problems.push(`pelmindo: no ${key} on the bar`);
  }
  await tapKey(page, 'F10');
  if (await bar() !== 'y n') problems.push(`pelmindo: the bar at the quit question is ${await bar()}`);
  await tapKey(page, 'y');
  if (await page.evaluate(() => consolePage.ended === null)) {
    problems.push('pelmindo: y on the bar did not quit');
  }
  const panel = await page.evaluate(() => ({
    keys: document.getElementById('keys').getBoundingClientRect().height,
    again: document.getElementById('again').getBoundingClientRect().height }));
  if (panel.keys !== 0) problems.push('pelmindo: the key bar stays after the end');
  if (panel.again < kSmallestTouchTarget) problems.push(`pelmindo: play again is ${panel.again} px high`);
  for (const e of errors) problems.push(`pelmindo: page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// trakorama's form on a phone: a tap on the terminal opens the phone's
// keyboard, Backspace and Enter come from the bar.
async function checkTrakoramaTyped(browser, url) {
  const problems = [];
  const { context, page, errors } = await openPage(browser, kPhoneSideways);
  await startGame(page, url, 'trakorama', kPhoneSideways);
  const keyboard = () => page.evaluate(() => {
    const area = consolePage.terminal.term.textarea;
    return document.activeElement === area && area.inputMode !== 'none';
  });
  const box = await page.evaluate(() => {
    const r = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
  if (!(await keyboard())) problems.push("trakorama: a tap did not open the phone's keyboard");
  await page.keyboard.type('zedx');
  await tapKey(page, 'Backspace');
  await tapKey(page, 'Enter');
  const rows = await page.evaluate(windowRows);
  if (!rows.some((row) => /what is your handle: *zed\s*$/.test(row))) {
    problems.push(`trakorama: the answer typed is not "zed":\n${rows.join('\n')}`);
  }
  for (const e of errors) problems.push(`trakorama: page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// A desktop: clicks beside the picture, on the header and on the colour
// switch leave the keyboard with the game; a click that gives it back acts
// in no game; Esc then Tab leave it for the page's controls; a right click
// opens no context menu.
async function checkKeyboardStays(browser, url) {
  const problems = [];
  const device = kDevices[0];
  const { context, page, errors } = await openPage(browser, device);
  await startGame(page, url, 'mirtz', device);
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await settle(page);
  await page.keyboard.press('F1');
  await settle(page);
  const focused = () => page.evaluate(() => consolePage.terminal.hasKeyboard());
  const contextMenus = await watchContextMenus(page);
  const places = {
    'the margin beside the picture': async () => {
      const box = await page.evaluate(() => {
        const r = document.getElementById('terminal').getBoundingClientRect();
        return { x: r.left + 5, y: r.top + r.height / 2 };
      });
      await page.mouse.click(box.x, box.y);
    },
    'the header': () => page.click('h1'),
    'the space under the key bar': async () => {
      const box = await page.evaluate(() => {
        const r = document.getElementById('keys').getBoundingClientRect();
        return { x: r.left + 3, y: r.bottom - 2 };
      });
      await page.mouse.click(box.x, box.y);
    },
    'the colour switch': () => page.click('#scheme'),
  };
  for (const [place, click] of Object.entries(places)) {
    await click();
    await settle(page);
    if (!(await focused())) problems.push(`after a click on ${place} the game has not the keyboard`);
  }
  // The switch clicked, Space reaches the game (a reveal), not the switch.
  const light = await page.evaluate(() => consolePage.light);
  const before = await page.evaluate(windowRows);
  await page.keyboard.type(' ');
  await settle(page);
  if (await page.evaluate(() => consolePage.light) !== light) {
    problems.push('Space after the colour switch flipped the colours');
  }
  if ((await page.evaluate(windowRows)).join('\n') === before.join('\n')) {
    problems.push('Space after the colour switch did not reach the game');
  }
  // Esc then Tab: the keyboard goes to the page's controls; a click on
  // the picture brings it back without a reveal.
  await page.keyboard.press('Tab');
  if (!(await focused())) problems.push('Tab alone took the keyboard from the game');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  const left = await page.evaluate(() => document.activeElement.tagName +
    (document.activeElement.dataset.key ? ` ${document.activeElement.dataset.key}` : ''));
  if (left !== 'BUTTON' && !left.startsWith('BUTTON ')) {
    problems.push(`Esc then Tab went to ${left}, not to the page's controls`);
  }
  await settle(page);
  const rows = await page.evaluate(windowRows);
  const corner = boardCorner(rows.map((r) => r)) || { column: 40, row: 10 };
  const at = await cellCentre(page, corner.column + 3, corner.row + 3);
  await page.mouse.click(at.x, at.y);
  await settle(page);
  if (!(await focused())) problems.push('a click on the picture did not give the keyboard back');
  if ((await page.evaluate(windowRows)).join('\n') !== rows.join('\n')) {
    problems.push('the click that gave the keyboard back acted in the game');
  }
  // A right click marks, and shows no menu.
  await page.mouse.click(at.x, at.y, { button: 'right' });
  await settle(page);
  if (glyphAt(await page.evaluate(windowRows), corner.column + 3, corner.row + 3) !== kMark) {
    problems.push('a right click did not mark the cell');
  }
  const shown = await contextMenus();
  if (shown > 0) problems.push(`${shown} context menus not prevented`);
  for (const e of errors) problems.push(`page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// The address names the game: Back returns to the menu, Forward to the
// game; a reload asks first while it runs.
async function checkAddress(browser, url) {
  const problems = [];
  const device = kDevices[0];
  const { context, page, errors } = await openPage(browser, device);
  await startGame(page, url, 'pelmindo', device);
  if (!/[?&]game=pelmindo/.test(page.url())) problems.push(`the address ${page.url()} names no game`);
  await page.keyboard.type('n');
  await settle(page);
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.dismiss();
  });
  await page.keyboard.press('F5');  // the game's key, not a reload
  await settle(page);
  if (asked.length > 0) problems.push('F5 in the game went to the browser');
  await page.reload({ timeout: 3000 }).catch(() => {});
  await pollUntil(() => asked, (kinds) => kinds.includes('beforeunload'));
  if (!asked.includes('beforeunload')) problems.push('a reload did not ask before leaving the game');
  await page.goBack();
  // Waits for the menu rather than a fixed pause: a slow machine may take
  // longer than any pause to bring it back.
  await page.waitForFunction(() => !document.getElementById('menu').hidden, { timeout: 5000 })
    .catch(() => {});
  const menu = await page.evaluate(() => !document.getElementById('menu').hidden);
  if (!menu) problems.push('Back did not return to the menu');
  await page.goForward();
  await settle(page);
  if (await page.evaluate(() => consolePage.game) !== 'pelmindo') {
    problems.push('Forward did not start pelmindo again');
  }
  for (const e of errors) problems.push(`page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// A game whose files are missing says so in the page, with a way back.
async function checkFailedLoad(browser, site) {
  const problems = [];
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), 'site-'));
  fs.cpSync(site, broken, { recursive: true });
  fs.rmSync(path.join(broken, 'mirtz.wasm'));
  fs.rmSync(path.join(broken, 'pelmindo.js'));
  const server = await serve(broken);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const device = kDevices[0];
  for (const game of ['mirtz', 'pelmindo']) {
    const { context, page } = await openPage(browser, device);
    await page.goto(url);
    await page.click(`[data-game="${game}"]`);
    await page.waitForFunction(() => consolePage.failed !== null, { timeout: 10000 })
      .catch(() => {});
    const said = await page.evaluate(() => ({
      shown: !document.getElementById('failure').hidden,
      text: document.getElementById('failure-text').textContent,
      focus: document.activeElement.id,
    }));
    if (!said.shown || !said.text.includes(`${game} could not be started`)) {
      problems.push(`a missing file of ${game}: the page says ${JSON.stringify(said.text)}`);
    }
    if (said.focus !== 'retry') problems.push(`a missing file of ${game}: the focus is on ${said.focus}`);
    await page.click('#failure .back');
    if (!(await page.evaluate(() => !document.getElementById('menu').hidden))) {
      problems.push(`a missing file of ${game}: no way back to the menu`);
    }
    await closePage(context, page);
  }
  server.close();
  fs.rmSync(broken, { recursive: true, force: true });
  return problems;
}

// trakorama to its end: the goodbye line stands in view over the ending
// panel.
async function checkGoodbye(browser, url) {
  const problems = [];
  const device = kDevices[0];
  const { context, page, errors } = await openPage(browser, device);
  await startGame(page, url, 'trakorama', device);
  const answers = ['zed', 'the most leet group', 'zed@mail.example', 'nowhere',
    '1200', 'n', 'zedsong.mp3'];
  for (let n = 0; n < 220; n++) {
    if (await page.evaluate(() => consolePage.ended !== null)) break;
    await page.keyboard.type(n < answers.length ? answers[n] : 'y');
    await page.keyboard.press('Enter');
    await settle(page);
  }
  // The panel shows, and the terminal is fitted again above it, a frame or
  // two after the end: looked at until all is in place.
  const seen = await pollUntil(() => page.evaluate(() => {
    const area = document.getElementById('terminal').getBoundingClientRect();
    const panel = document.getElementById('ending').getBoundingClientRect();
    const rows = Array.from(document.querySelectorAll('.xterm-rows > div'));
    const row = rows.find((r) => r.textContent.includes('goodbye.'));
    if (!row) return { found: false };
    const r = row.getBoundingClientRect();
    return { found: true, inside: r.top >= area.top && r.bottom <= area.bottom + 0.5 &&
      r.bottom <= panel.top + 0.5, ended: consolePage.ended !== null };
  }), (look) => look.found && look.inside && look.ended);
  if (!seen.found) problems.push('the goodbye line is not on the terminal');
  else if (!seen.inside) problems.push('the goodbye line is hidden by the ending panel');
  else if (!seen.ended) problems.push('trakorama did not end');
  for (const e of errors) problems.push(`page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// axe-core's rules on the menu, during a game of each kind, and at an
// end. The game's own colours are the games' (its palette on black), not
// the page's: the contrast rule is left to the page's own parts.
async function checkAccessibility(browser, url) {
  const problems = [];
  const axe = path.join(kRoot, 'web/node_modules/axe-core/axe.min.js');
  const device = kDevices[0];
  const run = async (page, where) => {
    await page.addScriptTag({ path: axe });
    const violations = await page.evaluate(async () => {
      const result = await axe.run({ exclude: [['#terminal .xterm-rows']] });
      return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.length})`);
    });
    for (const v of violations) problems.push(`${where}: ${v}`);
  };
  const { context, page } = await openPage(browser, device);
  await page.goto(url);
  await run(page, 'the menu');
  await page.click('[data-game="trakorama"]');
  await settle(page);
  await run(page, 'trakorama');
  const reader = await page.evaluate(() =>
    document.querySelector('#terminal .reader[role="log"]')?.textContent || '');
  if (!reader.includes('what is your handle')) {
    problems.push("trakorama: a screen reader gets none of the game's text");
  }
  await page.click('#to-menu');
  await page.click('[data-game="mirtz"]');
  await settle(page);
  await run(page, 'mirtz');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await settle(page);
  await run(page, 'the ending');
  await closePage(context, page);
  return problems;
}

// One visit, then no network: the page and the game played come from the
// service worker.
async function checkOffline(browser, site) {
  const problems = [];
  const server = await serve(site);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const device = kDevices[0];
  const { context, page } = await openPage(browser, device);
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.click('[data-game="pelmindo"]');
  await settle(page);
  // Every file of the game is kept before the network goes.
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    for (const name of names) {
      const cache = await caches.open(name);
      if (await cache.match('pelmindo.wasm')) return true;
    }
    return false;
  }, { timeout: 10000 }).catch(() => problems.push('pelmindo was not kept for offline play'));
  await new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  // Leaving the running game is asked about first: yes.
  page.on('dialog', (dialog) => dialog.accept());
  try {
    await page.goto(`${url}?game=pelmindo`);
    await settle(page);
    const rows = await page.evaluate(windowRows);
    if (!rows.some((row) => row.includes('(y/n)'))) {
      problems.push(`offline, pelmindo did not start:\n${rows.join('\n')}`);
    }
    // A game never played there needs the network that is gone: said.
    await page.click('#to-menu');
    await page.click('[data-game="mirtz"]');
    await page.waitForFunction(() => consolePage.failed !== null, { timeout: 10000 })
      .catch(() => {});
    const said = await page.evaluate(() => document.getElementById('failure').hidden
      ? null : document.getElementById('failure-text').textContent);
    if (!said || !said.includes('mirtz could not be started')) {
      problems.push(`offline, mirtz (never played) did not say it could not start: ${said}`);
    }
  } catch (error) {
    problems.push(`offline, the page did not load: ${error.message}`);
  }
  await closePage(context, page);
  return problems;
}

// The menu and one game on the wire, compressed, and fetched again as
// "not modified" on a second visit.
async function checkTransfer(browser, url) {
  const problems = [];
  const device = kDevices[0];
  for (const game of await gameNames(browser, url)) {
    const { context, page } = await openPage(browser, device);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    let bytes = 0;
    session.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    await startGame(page, url, game, device);
    // Counted once the page has fetched all it fetches, however long that
    // takes.
    await page.waitForNetworkIdle({ idleTime: 500, timeout: 10000 }).catch(() => {});
    console.log(`     menu and ${game}: ${(bytes / 1024).toFixed(0)} KB on the wire`);
    if (bytes > kMostTransfer) {
      problems.push(`the menu and ${game} are ${(bytes / 1024).toFixed(0)} KB on the wire`);
    }
    await closePage(context, page);
  }
  const pictures = await (await fetch(`${url}index.html`)).text();
  for (const [, picture] of pictures.matchAll(/src="(pictures\/[^"]+)"/g)) {
    const svg = await (await fetch(url + picture)).text();
    if (/animation\s*:/.test(svg)) problems.push(`the menu's ${picture} blinks`);
  }
  return problems;
}

// The window of the example: 80 by 32, mirtz's huge square, needing the
// small-window layout; a right click on window row 30 marks the cell under
// the pointer, and the field stays still under it, so a second right click
// there takes the same mark off again.
async function checkSmallWindowClicks(browser, url) {
  const problems = [];
  const device = { name: 'desktop 80 by 32', viewport: { width: 1100, height: 560 } };
  const { context, page, errors } = await openPage(browser, device);
  await page.goto(`${url}?clock=${kClock}`);
  // The window's height for 32 rows at the page's smallest type.
  for (let tries = 0; tries < 4; tries++) {
    await page.click('[data-game="mirtz"]');
    await settle(page);
    const { rows, cell } = await page.evaluate(() => ({
      rows: consolePage.terminal.term.rows,
      cell: document.querySelector('#terminal .xterm-screen')
        .getBoundingClientRect().height / consolePage.terminal.term.rows }));
    if (rows === 32) break;
    device.viewport.height += Math.round((32 - rows) * cell);
    await page.setViewport(device.viewport);
    await page.click('#to-menu');
  }
  const size = await page.evaluate(() =>
    [consolePage.terminal.term.cols, consolePage.terminal.term.rows]);
  if (size[0] !== 80 || size[1] !== 32) {
    await closePage(context, page);
    return [`the window is ${size.join(' by ')}, not 80 by 32`];
  }
  for (const line of ['1', '4']) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await settle(page);
  }
  await page.keyboard.press('F1');
  await settle(page);
  const before = await page.evaluate(windowRows);
  const column = Array.from(before[29]).indexOf(kHiddenCell) + 1 + 10;
  if (glyphAt(before, column, 30) !== kHiddenCell) {
    await closePage(context, page);
    return [`no hidden cell at window row 30:\n${before.join('\n')}`];
  }
  const at = await cellCentre(page, column, 30);
  await page.mouse.move(at.x, at.y);
  await page.mouse.click(at.x, at.y, { button: 'right' });
  await settle(page);
  const marked = await page.evaluate(windowRows);
  const expected = before.slice();
  const glyphs = Array.from(expected[29]);
  glyphs[column - 1] = kMark;
  expected[29] = glyphs.join('');
  const differ = (a, b) => a.map((row, n) => row === b[n] ? null : n + 1).filter((n) => n);
  // The counters change with a mark; the board's rows must not.
  const moved = differ(marked, expected).filter((row) =>
    Array.from(before[row - 1]).includes(kHiddenCell));
  if (glyphAt(marked, column, 30) !== kMark) {
    problems.push(`80 by 32: the right click on window row 30 did not mark the cell under it:\n${marked.join('\n')}`);
  } else if (moved.length > 0) {
    problems.push(`80 by 32: the field moved under the still pointer (rows ${moved.join(', ')})`);
  }
  await page.mouse.click(at.x, at.y, { button: 'right' });
  await settle(page);
  if (glyphAt(await page.evaluate(windowRows), column, 30) !== kHiddenCell) {
    problems.push('80 by 32: a second right click on the same spot did not take the mark off');
  }
  for (const e of errors) problems.push(`80 by 32: page error: ${e}`);
  await closePage(context, page);
  return problems;
}

// ----------------------------------------------------------------- running

async function main() {
  const args = process.argv.slice(2);
  const smallWindow = args[0] === '--small-window-clicks';
  if (smallWindow) args.shift();
  const [kind, site, sessionScreens, picturesDir] = args;
  if (!['chromium', 'firefox'].includes(kind) || !sessionScreens) {
    console.error('usage: page_test.js chromium|firefox SITE SESSION_SCREENS [PICTURES]');
    return 2;
  }
  const { browser, exitCode } = await launchForSite(kind, site);
  if (!browser) return exitCode;
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const chromium = kind === 'chromium';
  const checks = smallWindow ? [
    ['80 by 32 clicks', () => checkSmallWindowClicks(browser, url)],
  ] : [
    ['devices', () => checkDevices(browser, url, { touch: chromium, picturesDir })],
    ['keyboard stays with the game', () => checkKeyboardStays(browser, url)],
    ['address and leaving', () => checkAddress(browser, url)],
    ['failed load', () => checkFailedLoad(browser, site)],
    ['goodbye visible', () => checkGoodbye(browser, url)],
    ['accessibility', () => checkAccessibility(browser, url)],
    ['offline after one visit', () => checkOffline(browser, site)],
  ];
  if (chromium && !smallWindow) {
    checks.push(
      ['mirtz won by touch, upright', () =>
        checkMirtzByTouch(browser, url, sessionScreens, kPhoneUpright, picturesDir)],
      ['mirtz won by touch, sideways', () =>
        checkMirtzByTouch(browser, url, sessionScreens, kPhoneSideways, picturesDir)],
      ['pelmindo by the key bar', () => checkPelmindoByKeyBar(browser, url)],
      ['trakorama typed on a phone', () => checkTrakoramaTyped(browser, url)],
      ['transfer', () => checkTransfer(browser, url)]);
  } else if (!smallWindow) {
    console.log('note: puppeteer drives no touch screen in Firefox here ' +
      '(touch actions fail over WebDriver BiDi) and reads no transfer sizes: ' +
      'those checks run in Chromium only');
  }
  let failures = 0;
  try {
    for (const [name, check] of checks) {
      const started = Date.now();
      let problems;
      try {
        problems = await check();
      } catch (error) {
        problems = [`${error.stack || error}`];
      }
      failures += reportCheck(`${kind}: ${name}`, problems, started);
    }
  } finally {
    await browser.close();
    server.close();
  }
  return failures ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
