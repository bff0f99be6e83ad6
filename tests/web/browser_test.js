#!/usr/bin/env node
// Plays the sessions in tests/web/sessions on the site in headless
// Chromium, with real key and mouse events, and compares the terminal's
// cells at each check with the virtual console's screen for the same
// session (session_screens), cell by cell: glyphs, colours and blinking.
// At each picture step it takes a screenshot of the terminal.
//
//   browser_test.js play SITE SESSION_SCREENS [PICTURES-DIR-TO-WRITE]
//   browser_test.js check-pictures SESSION_SCREENS PICTURES-DIR
//
// check-pictures needs no browser: each PNG keeps a digest of the screen
// it shows, and it fails when the games draw that screen differently now.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const { serve, sleep, pollUntil, settle, launchForSite, newContext,
  cellCentre, reportCheck } = require('./browser_support.js');
const kSessions = path.join(__dirname, 'sessions');

// ---------------------------------------------------------------- sessions

function readSession(file) {
  const steps = [];
  const session = { name: path.basename(file, '.session'), steps };
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    if (raw === '' || raw.startsWith('#')) continue;
    let line = raw;
    let times = 1;
    const repeat = /^repeat (\d+) (.*)$/.exec(line);
    if (repeat) {
      times = Number(repeat[1]);
      line = repeat[2];
    }
    const blank = line.indexOf(' ');
    const step = blank < 0 ? line : line.slice(0, blank);
    const rest = blank < 0 ? '' : line.slice(blank + 1);
    if (step === 'game') session.game = rest;
    else if (step === 'clock') session.clock = rest;
    else if (step === 'scheme') session.scheme = rest;
    else for (let n = 0; n < times; n++) steps.push({ step, rest });
  }
  return session;
}

function sessionFiles() {
  return fs.readdirSync(kSessions).filter((f) => f.endsWith('.session'))
    .sort().map((f) => path.join(kSessions, f));
}

// The virtual console's screen at each check and picture of a session.
function expectedScreens(sessionScreens, file) {
  const run = childProcess.spawnSync(sessionScreens, [file],
    { encoding: 'utf8', maxBuffer: 64 << 20 });
  if (run.status !== 0) {
    throw new Error(`session_screens ${file} failed: ${run.stderr}`);
  }
  return JSON.parse(run.stdout);
}

function screenDigest(screen) {
  return crypto.createHash('sha256').update(JSON.stringify(screen))
    .digest('hex');
}

// ------------------------------------------------------------ PNG digests

const kDigestKey = 'screen-digest';

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

// The PNG with a text chunk holding the digest, after its header chunk.
function withDigest(png, digest) {
  const data = Buffer.from(`${kDigestKey}\0${digest}`, 'latin1');
  const chunk = Buffer.alloc(12 + data.length);
  chunk.writeUInt32BE(data.length, 0);
  chunk.write('tEXt', 4, 'latin1');
  data.copy(chunk, 8);
  chunk.writeUInt32BE(crc32(chunk.subarray(4, 8 + data.length)),
    8 + data.length);
  const headerEnd = 8 + 12 + png.readUInt32BE(8);
  return Buffer.concat([png.subarray(0, headerEnd), chunk,
    png.subarray(headerEnd)]);
}

function digestOf(png) {
  for (let at = 8; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'tEXt') {
      const text = png.toString('latin1', at + 8, at + 8 + length);
      const [key, value] = text.split('\0');
      if (key === kDigestKey) return value;
    }
    at += 12 + length;
  }
  return null;
}

function checkPictures(sessionScreens, dir) {
  let stale = 0;
  for (const file of sessionFiles()) {
    const session = readSession(file);
    const screens = expectedScreens(sessionScreens, file);
    let check = 0;
    for (const { step, rest } of session.steps) {
      if (step !== 'check' && step !== 'picture') continue;
      const screen = screens[check++];
      if (step !== 'picture') continue;
      const picture = path.join(dir, rest);
      if (!fs.existsSync(picture)) {
        console.error(`${picture} is missing`);
        stale++;
      } else if (digestOf(fs.readFileSync(picture)) !== screenDigest(screen)) {
        console.error(`${picture} no longer shows what the game draws`);
        stale++;
      }
    }
  }
  if (stale > 0) {
    console.error('refresh the browser pictures with: ' +
      'cmake --build build-test --target browser-pictures');
    return 1;
  }
  return 0;
}

// ------------------------------------------------------------ the browser

const kPuppeteerKeys = {
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7',
  F8: 'F8', F9: 'F9', F10: 'F10', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Esc: 'Escape', Enter: 'Enter',
  Backspace: 'Backspace',
};

// The terminal's screen as the check compares it, in the form
// session_screens gives: glyphs, colour digits ("-" the terminal's own
// foreground), blinking; and where the cursor is.
function readTerminal() {
  const t = consolePage.terminal.term;
  const buffer = t.buffer.active;
  const rows = [];
  for (let row = -buffer.baseY; row < t.rows; row++) {
    const line = buffer.getLine(buffer.baseY + row);
    let text = '';
    const colour = [];  // each cell's colour as the SGR parameters that set it
    let blink = '';
    for (let column = 0; column < t.cols; column++) {
      const cell = line.getCell(column);
      const glyph = cell.getChars();
      text += glyph === '' ? ' ' : glyph;
      const fg = cell.getFgColor();
      if (cell.isFgDefault()) colour.push('-');
      else if (cell.isFgPalette()) colour.push(String(fg < 8 ? 30 + fg : 82 + fg));
      else colour.push(`38;2;${fg >> 16 & 255};${fg >> 8 & 255};${fg & 255}`);
      blink += cell.isBlink() ? '1' : '0';
    }
    rows.push({ text, colour, blink });
  }
  return { rows, baseY: buffer.baseY, cursorY: buffer.cursorY,
    alternate: buffer.type === 'alternate' };
}

// The differences between the terminal and the virtual console's screen.
function compare(shown, screen) {
  const problems = [];
  if (screen.exited && screen.rows === 50) {
    // A program that ends in the picture leaves it, as on a terminal: its
    // own screen is back, the message it ended with repeated there.
    const words = Array.from(shown.rows[shown.baseY + shown.cursorY - 1].text)
      .join('').trimEnd();
    if (shown.alternate) problems.push('the picture is still shown');
    const lastWords = { 255: '^C' }[screen.code];
    if (lastWords && words !== lastWords) {
      problems.push(`the last words are ${JSON.stringify(words)}`);
    }
    return { problems, blinking: [] };
  }
  // The transcript stands where the terminal's cursor is; in the picture
  // each row is the screen's row.
  const picture = screen.rows === 50;
  const offset = picture ? 0 : shown.cursorY - (screen.cursorRow - 1);
  const blinking = [];
  for (let row = 0; row < screen.rows; row++) {
    const want = screen.text[row];
    if (!picture && want.trim() === '') continue;
    const line = shown.rows[shown.baseY + row + offset];
    if (!line) {
      problems.push(`row ${row + 1}: not on the terminal`);
      continue;
    }
    const glyphs = Array.from(want);
    const got = Array.from(line.text);
    for (let column = 0; column < 80; column++) {
      const glyph = glyphs[column];
      const blinks = screen.blink[row][column] === '1';
      const at = `(${column + 1}, ${row + 1})`;
      if (blinks && picture) {
        // The page blinks these itself: the glyph, or blank in the off
        // phase of the blink.
        if (got[column] !== glyph && got[column] !== ' ') {
          problems.push(`${at}: ${JSON.stringify(got[column])} for blinking ${JSON.stringify(glyph)}`);
        }
        if (glyph !== ' ') blinking.push([row, column, glyph]);
        continue;
      }
      if (got[column] !== glyph) {
        problems.push(`${at}: ${JSON.stringify(got[column])} for ${JSON.stringify(glyph)}`);
        continue;
      }
      if (glyph === ' ') continue;
      const colour = screen.colour[row][column];
      const ink = colour === '-' ? '-' : screen.inks[parseInt(colour, 16)];
      if (line.colour[column] !== ink) {
        problems.push(`${at}: colour ${line.colour[column]} for ${colour} (${ink})`);
      }
      if (!picture && (line.blink[column] === '1') !== blinks) {
        problems.push(`${at}: blink ${line.blink[column]} for ${blinks ? 1 : 0}`);
      }
    }
  }
  if (problems.length > 0) {
    const rows = shown.rows.slice(shown.baseY).map((r) => r.text.trimEnd());
    problems.splice(10);
    problems.push('the terminal shows:\n' + rows.join('\n'));
    problems.push('the virtual console shows:\n' +
      screen.text.map((t) => t.trimEnd()).join('\n'));
  }
  return { problems, blinking };
}

// The cells that blink go blank and come back as the page blinks them.
async function checkBlinking(page, blinking) {
  const seen = blinking.map(() => new Set());
  // A phase lasts 16 frames (229 ms); a loaded machine may take longer to
  // paint, so the page is watched for up to three seconds.
  for (let look = 0; look < 50 && seen.some((s) => s.size < 2); look++) {
    const shown = await page.evaluate(readTerminal);
    blinking.forEach(([row, column], n) =>
      seen[n].add(Array.from(shown.rows[shown.baseY + row].text)[column]));
    await sleep(60);
  }
  return blinking.filter((cell, n) => seen[n].size < 2)
    .map(([row, column, glyph]) =>
      `(${column + 1}, ${row + 1}): ${JSON.stringify(glyph)} does not blink`);
}

async function perform(page, { step, rest }) {
  switch (step) {
    case 'line':
      await page.keyboard.type(rest);
      await page.keyboard.press('Enter');
      break;
    case 'type':
      await page.keyboard.type(rest === 'space' ? ' ' : rest);
      break;
    case 'key': {
      const [name, times] = rest.split(' ');
      for (let n = 0; n < Number(times || 1); n++) {
        await page.keyboard.press(kPuppeteerKeys[name]);
        // An Esc stands alone only after the decoder's wait.
        if (name === 'Esc') await sleep(120);
      }
      break;
    }
    case 'click':
    case 'rclick': {
      const [column, row] = rest.split(' ').map(Number);
      const { x, y } = await cellCentre(page, column, row);
      await page.mouse.click(x, y, { button: step === 'click' ? 'left' : 'right' });
      break;
    }
    case 'switch':
      await page.click('#scheme');
      break;
    case 'ctrl-c':
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      break;
    default:
      throw new Error(`no such step: ${step}`);
  }
}

// What the page says when a game ends, by its exit code.
const kEndings = { 1: /is over/, 106: /run-time error \(exit code 106\)/,
  255: /Ctrl-C \(exit code 255\)/ };

async function checkEnding(page, screen) {
  const ended = await page.evaluate(() => ({
    ended: consolePage.ended,
    text: document.getElementById('ending-text').textContent,
    words: document.getElementById('ending-words').textContent,
    shown: !document.getElementById('ending').hidden,
  }));
  if (!screen.exited) {
    return ended.ended ? [`the game ended (${ended.ended.code}) too soon`] : [];
  }
  const problems = [];
  if (!ended.ended) return ['the game did not end'];
  if (ended.ended.code !== screen.code) {
    problems.push(`exit code ${ended.ended.code} for ${screen.code}`);
  }
  if (!ended.shown || !kEndings[screen.code].test(ended.text)) {
    problems.push(`the page says ${JSON.stringify(ended.text)}`);
  }
  if (screen.code === 106 && !/^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.$/.test(ended.words)) {
    problems.push(`the report shown is ${JSON.stringify(ended.words)}`);
  }
  return problems;
}

async function playSession(browser, url, sessionScreens, file, picturesDir) {
  const session = readSession(file);
  const screens = expectedScreens(sessionScreens, file);
  // A context of its own, so a colour scheme chosen in one session (kept
  // in the page's storage) does not carry over to the next.
  const context = await newContext(browser);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 1280, height: 1000 });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme',
    value: session.scheme || 'dark' }]);
  await page.goto(`${url}?clock=${session.clock}`);
  // Started from the page, as a player starts it.
  await page.click(`[data-game="${session.game}"]`);
  await settle(page);
  const problems = [];
  let check = 0;
  for (const item of session.steps) {
    if (item.step === 'check' || item.step === 'picture') {
      const screen = screens[check++];
      const where = `${session.name}, check ${check}`;
      const shown = await page.evaluate(readTerminal);
      const result = compare(shown, screen);
      result.problems.push(...await checkBlinking(page, result.blinking));
      result.problems.push(...await checkEnding(page, screen));
      for (const p of result.problems) problems.push(`${where}: ${p}`);
      if (item.step === 'picture' && picturesDir) {
        const element = await page.$('#terminal .xterm-screen');
        const png = await element.screenshot({ type: 'png' });
        fs.writeFileSync(path.join(picturesDir, item.rest),
          withDigest(Buffer.from(png), screenDigest(screen)));
        console.log(`wrote ${path.join(picturesDir, item.rest)}`);
      }
      continue;
    }
    // Keys after the end go nowhere, as on the virtual console (here they
    // would start the game again).
    if (await page.evaluate(() => consolePage.ended !== null)) continue;
    await perform(page, item);
    await settle(page);
  }
  for (const e of errors) problems.push(`${session.name}: page error: ${e}`);
  await context.close();
  return problems;
}

// On the browser's own clock a pause sleeps: while trakorama shows its
// rules, a rule every 36 frames, the game takes at most a turn of no time
// a frame (to show what it wrote), never a spin of them.
async function checkPausesSleep(browser, url) {
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.goto(url);
  await page.click('[data-game="trakorama"]');
  await settle(page);
  for (const answer of ['zed', 'group', 'a@b', 'here', '1200', 'n', 'song.mp3']) {
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    await settle(page);
  }
  await page.keyboard.type('y');
  await page.keyboard.press('Enter');
  // The second is counted once the first rule shows, while the rest of
  // them come.
  const rulesIn = (shown) => shown.rows.some((r) => /^ 0[1-9]\. /.test(r.text));
  const showsRules = rulesIn(await pollUntil(() => page.evaluate(readTerminal), rulesIn));
  const before = await page.evaluate(() => consolePage.terminal.turns);
  await sleep(1000);
  const turns = await page.evaluate(() => consolePage.terminal.turns) - before;
  await context.close();
  const problems = [];
  if (!showsRules) problems.push('the rules were not being shown');
  if (turns > 70) problems.push(`${turns} turns of no time in a second of pauses`);
  return problems;
}

async function play(site, sessionScreens, picturesDir) {
  const { browser, exitCode } = await launchForSite('chromium', site);
  if (!browser) return exitCode;
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  let failures = 0;
  try {
    for (const file of sessionFiles()) {
      const started = Date.now();
      const problems = await playSession(browser, url, sessionScreens, file,
        picturesDir);
      failures += reportCheck(path.basename(file), problems, started);
    }
    failures += reportCheck('pauses sleep',
      await checkPausesSleep(browser, url));
  } finally {
    await browser.close();
    server.close();
  }
  return failures ? 1 : 0;
}

async function main() {
  const [mode, ...args] = process.argv.slice(2);
  if (mode === 'play') return play(args[0], args[1], args[2]);
  if (mode === 'check-pictures') return checkPictures(args[0], args[1]);
  console.error('usage: browser_test.js play SITE SESSION_SCREENS [PICTURES]' +
    ' | check-pictures SESSION_SCREENS PICTURES');
  return 2;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
