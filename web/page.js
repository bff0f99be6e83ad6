// The page: offers the games (games.js, made from the list of games),
// starts the chosen one on a browser terminal, keeps the keyboard with it
// while it runs, says how it ended or why it could not start, and offers
// to play again.
//   ?game=NAME names the game that plays (a reload starts it again, Back
//   returns to the menu); ?clock=HH:MM:SS.hh gives it a fixed clock
//   (page_terminal.js).
// Every file it loads is asked for as its own build's (the site's build,
// stamped into index.html), so a page open while a new build is put up
// never runs a file of another; where its build is gone, the page loads
// itself again, as the new build, before the next game starts.
'use strict';

const kGames = new Map(kGameList.map((game) => [game.name, game]));

const page = {
  terminal: null,
  game: null,
  ended: null,   // {code, lastWords} once the game has ended
  failed: null,  // what went wrong when the game could not start
  module: null,  // the game's module once it runs
  light: false,
  keyBar: null,
  touch: null,
  start: 0,      // counts the starts, so a late load of an earlier one is dropped
  reloading: false,  // the page loads itself again as a new build
};
window.consolePage = page;

const $ = (id) => document.getElementById(id);
const touchScreen = matchMedia('(pointer: coarse)').matches ||
  navigator.maxTouchPoints > 0;
document.documentElement.classList.toggle('touch', touchScreen);

function running() {
  return page.terminal !== null && page.ended === null && page.failed === null;
}

// ------------------------------------------------------------- the build

const kBuild = document.querySelector('meta[name="site-build"]')?.content || '';

// The address of one of the site's files as this page's build.
function ofBuild(file) {
  return kBuild ? `${file}?build=${kBuild}` : file;
}

function buildOfPage(text) {
  const stamp = /<meta name="site-build" content="([0-9a-f]+)">/.exec(text);
  return stamp ? stamp[1] : null;
}

// Whether the site serves another build than this page's now: its page
// from the network (through the service worker, which answers the kept
// page when there is no network). No answer: not known to be replaced.
async function buildReplaced() {
  if (!kBuild) return false;
  try {
    const response = await fetch('./', { cache: 'no-cache' });
    if (!response.ok) return false;
    const served = buildOfPage(await response.text());
    return served !== null && served !== kBuild;
  } catch {
    return false;
  }
}

// A load that came back as the same build does not load again, so that a
// site that keeps serving an old page cannot make the page reload forever.
const kReloadedFrom = 'reloaded-from-build';
const reloadedFrom = sessionStorage.getItem(kReloadedFrom);
sessionStorage.removeItem(kReloadedFrom);

// Loads the page again when its build has been replaced; true when it does.
// The address still names the game, so the new build starts it.
async function loadedAgainAsNewBuild() {
  if (page.reloading) return true;
  if (reloadedFrom === kBuild || !(await buildReplaced())) return false;
  sessionStorage.setItem(kReloadedFrom, kBuild);
  page.reloading = true;
  location.reload();
  return true;
}

// The terminal (xterm.js, the largest file of the page) loads beside the
// menu, which works before it has come; a game waits for it.
function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.head.append(script);
  });
}
let terminalScript = null;
function terminalLoaded() {
  if (!terminalScript) {
    terminalScript = loadScript(ofBuild('xterm.js')).catch((error) => {
      terminalScript = null;  // tried again at the next start
      throw error;
    });
  }
  return terminalScript;
}
terminalLoaded().catch(() => {});

// ----------------------------------------------------------- colour scheme

const schemeQuery = matchMedia('(prefers-color-scheme: light)');
function chosenScheme() {
  const chosen = localStorage.getItem('scheme');
  if (chosen === 'light' || chosen === 'dark') return chosen === 'light';
  return schemeQuery.matches;
}
function showScheme() {
  page.light = chosenScheme();
  document.documentElement.classList.toggle('light', page.light);
  $('scheme').textContent = page.light ? 'dark colours' : 'light colours';
  document.querySelector('meta[name="theme-color"]')
    .setAttribute('content', page.light ? '#f4f4f4' : '#101010');
  if (page.terminal) page.terminal.setLight(page.light);
}
schemeQuery.addEventListener('change', showScheme);
$('scheme').addEventListener('click', () => {
  localStorage.setItem('scheme', page.light ? 'dark' : 'light');
  showScheme();
});
showScheme();

// ------------------------------------------------- the keyboard stays here

// While a game runs, a press anywhere but on the page's controls leaves the
// keyboard where it is (the terminal), and a control clicked gives it back
// after it acted. Controls reached by Tab keep it, as the player chose.
document.addEventListener('mousedown', (event) => {
  if (!running()) return;
  if (event.target.closest('button, a, input, select, textarea')) {
    if (event.target.closest('button')) event.preventDefault();
    return;
  }
  // Beside the picture, on the header: nothing takes the keyboard away.
  if (!event.target.closest('#terminal .xterm')) {
    event.preventDefault();
    page.terminal.term.focus();
  }
});
document.addEventListener('click', (event) => {
  if (running() && event.target.closest('button') && event.detail > 0) {
    page.terminal.term.focus();
  }
});

// Leaving the page loses a running game: the browser asks first.
window.addEventListener('beforeunload', (event) => {
  if (!running() || page.reloading) return;
  event.preventDefault();
  event.returnValue = '';
});

// ------------------------------------------------------------------ games

function endingText(game, code) {
  switch (code) {
    case 1: return `${game} is over.`;
    case 106: return `${game} stopped on a run-time error (exit code 106): ` +
      'a number was asked for and something else was typed.';
    case 255: return `${game} was broken off with Ctrl-C (exit code 255).`;
    default: return `${game} ended with exit code ${code}.`;
  }
}

function showEnding(code, lastWords) {
  page.ended = { code, lastWords };
  $('ending-text').textContent = endingText(page.game, code);
  $('ending-words').textContent = lastWords;
  $('ending').hidden = false;
  $('keys').hidden = true;
  $('turn').hidden = true;
  // The panel takes room from the terminal: fitted again, so that the
  // game's last lines stay in view above it.
  page.terminal.fit();
  page.terminal.term.scrollToBottom();
  $('again').focus();
}

function showFailure(game, why) {
  if (page.failed !== null || page.ended !== null) return;
  page.failed = why;
  console.error(`${game}: ${why}`);
  $('failure-text').textContent = `${game} could not be started: ${why}. ` +
    'Check the connection (or the site), then try again.';
  $('failure').hidden = false;
  $('keys').hidden = true;
  $('turn').hidden = true;
  $('terminal').hidden = true;
  $('retry').focus();
}

// A game that could not start because the page's build is gone starts as
// the new build; otherwise the failure is said.
async function failedStart(start, game, why) {
  if (await loadedAgainAsNewBuild()) return;
  if (start === page.start) showFailure(game, why);
}

// The game's module script, loaded afresh for each start, so the game's
// state is new.
function loadModule(game) {
  return new Promise((resolve, reject) => {
    $('game-script')?.remove();
    window.createGame = undefined;
    const script = document.createElement('script');
    script.id = 'game-script';
    script.src = ofBuild(`${game}.js`);
    script.onload = () => window.createGame
      ? resolve(window.createGame)
      : reject(new Error(`${game}.js is not a game`));
    script.onerror = () => reject(new Error(`${game}.js did not load`));
    document.body.append(script);
  });
}

// The terminal's columns too few for the game while the screen stands
// upright: the player is asked to turn it.
function showTurnNotice() {
  const t = page.terminal;
  const game = kGames.get(page.game);
  $('turn').hidden = !(running() && t && t.term.cols < game.columns &&
    innerHeight > innerWidth);
}

function setIcon(game) {
  $('icon').href = ofBuild(game ? `icons/${game}-32.png` : 'icons/site-32.png');
}

async function startGame(game) {
  const start = ++page.start;
  if (page.touch) page.touch.dispose();
  if (page.terminal) page.terminal.dispose();
  page.touch = null;
  page.terminal = null;
  page.game = game;
  page.ended = null;
  page.failed = null;
  page.module = null;
  const card = kGames.get(game);
  $('menu').hidden = true;
  $('play').hidden = false;
  $('to-menu').hidden = false;
  $('ending').hidden = true;
  $('failure').hidden = true;
  $('play').setAttribute('aria-label', game);
  const element = $('terminal');
  element.hidden = false;
  element.setAttribute('aria-label', `${game}'s screen`);
  element.replaceChildren();
  const keys = $('keys');
  keys.hidden = false;
  keys.replaceChildren();
  document.title = `${game} - ${kSiteName.toLowerCase()}`;
  setIcon(game);
  // With no service worker in charge (the first visit, or none here) the
  // game's files come from the network as it is now: asked first.
  if (!navigator.serviceWorker?.controller && await loadedAgainAsNewBuild()) return;
  try {
    await terminalLoaded();
  } catch (error) {
    if (start === page.start) failedStart(start, game, error.message);
    return;
  }
  if (start !== page.start) return;
  const terminal = new PageTerminal(element, card.rows, page.light);
  page.terminal = terminal;
  const typed = card.keys.some((bar) => bar.keys.includes('Keyboard'));
  const openKeyboard = () => {
    terminal.term.textarea.inputMode = 'text';
    terminal.term.focus();
  };
  // On a touch screen the device's keyboard shows only when asked for.
  if (touchScreen) terminal.term.textarea.inputMode = 'none';
  page.keyBar = new KeyBar(keys, card.keys, (bytes) => terminal.send(bytes),
    openKeyboard);
  page.keyBar.show('');
  terminal.onPainted = () => page.keyBar.show(terminal.cursorRowText());
  terminal.onFitted = showTurnNotice;
  page.touch = new TouchGestures(terminal, () => {
    if (typed) openKeyboard();
  });
  terminal.term.focus();
  try {
    const createGame = await loadModule(game);
    if (start !== page.start) return;
    page.module = await createGame({
      page: terminal.bridge((code, lastWords) => showEnding(code, lastWords)),
      arguments: [],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      locateFile: (file) => ofBuild(file),
      onAbort: (what) => failedStart(start, game, `it stopped (${what})`),
    });
  } catch (error) {
    if (start === page.start) failedStart(start, game, error.message || String(error));
  }
}

function showMenu() {
  page.start++;
  if (page.touch) page.touch.dispose();
  if (page.terminal) page.terminal.dispose();
  page.touch = null;
  page.terminal = null;
  page.game = null;
  page.ended = null;
  page.failed = null;
  $('game-script')?.remove();
  $('play').hidden = true;
  $('to-menu').hidden = true;
  $('menu').hidden = false;
  document.title = kSiteName;
  setIcon(null);
}

// The address names the game that plays: ?game=NAME, the page's other
// parameters kept.
function addressFor(game) {
  const query = new URLSearchParams(location.search);
  if (game) query.set('game', game);
  else query.delete('game');
  const search = query.toString();
  return location.pathname + (search ? `?${search}` : '');
}

function askedGame() {
  const asked = new URLSearchParams(location.search).get('game');
  return kGames.has(asked) ? asked : null;
}

// Back and Forward move between the menu and the game the address names.
function followAddress() {
  const asked = askedGame();
  if (asked) startGame(asked);
  else showMenu();
}
window.addEventListener('popstate', followAddress);

function chooseGame(game) {
  history.pushState({ game }, '', addressFor(game));
  startGame(game);
}

function backToMenu() {
  if (history.state && history.state.game) {
    history.back();  // the menu's own entry, so Forward returns to the game
  } else {
    history.replaceState(null, '', addressFor(null));
    showMenu();
  }
}

for (const button of document.querySelectorAll('[data-game]')) {
  button.addEventListener('click', () => chooseGame(button.dataset.game));
}
$('again').addEventListener('click', () => startGame(page.game));
$('retry').addEventListener('click', () => startGame(page.game));
for (const button of document.querySelectorAll('.back, #to-menu')) {
  button.addEventListener('click', backToMenu);
}

// The on-screen keyboard of a phone takes the lower part of the screen:
// the page is fitted into what stays visible, so the key bar and the row
// being typed stay above it.
if (window.visualViewport) {
  const fitVisible = () => {
    // A pinch zoom shrinks the visual viewport too: the layout stays.
    if (Math.abs(visualViewport.scale - 1) > 0.01) return;
    document.documentElement.style.setProperty('--visible-height',
      `${Math.round(visualViewport.height)}px`);
    if (page.terminal) page.terminal.fit();
  };
  visualViewport.addEventListener('resize', fitVisible);
  fitVisible();
}
window.addEventListener('resize', showTurnNotice);

// Kept for play without a network (and as an installed app).
if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('service_worker.js').catch((error) =>
    console.warn(`the page will not play offline: ${error.message}`));
}

followAddress();
