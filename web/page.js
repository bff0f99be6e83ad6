// The page: offers the three games, starts the chosen one on a browser
// terminal, says how it ended and offers to play again.
//   ?game=NAME starts a game at once; ?clock=HH:MM:SS.hh gives it a fixed
//   clock (page_terminal.js).
'use strict';

const kGames = ['mirtz', 'pelmindo', 'trakorama'];
// The rows of each game's screen: the board games switch to 50.
const kRows = { mirtz: 50, pelmindo: 50, trakorama: 25 };

const page = {
  terminal: null,
  game: null,
  ended: null,  // {code, lastWords} once the game has ended
  module: null,  // the game's module once it runs
  light: false,
};
window.consolePage = page;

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
  document.getElementById('scheme').textContent =
    page.light ? 'dark colours' : 'light colours';
  if (page.terminal) page.terminal.setLight(page.light);
}
schemeQuery.addEventListener('change', showScheme);
document.getElementById('scheme').addEventListener('click', () => {
  localStorage.setItem('scheme', page.light ? 'dark' : 'light');
  showScheme();
});
showScheme();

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
  document.getElementById('ending-text').textContent =
    endingText(page.game, code);
  document.getElementById('ending-words').textContent = lastWords;
  document.getElementById('ending').hidden = false;
  document.getElementById('keys').hidden = true;
  document.getElementById('again').focus();
}

// The game's module script, loaded afresh for each start, so the game's
// state is new.
function loadModule(game) {
  return new Promise((resolve, reject) => {
    document.getElementById('game-script')?.remove();
    const script = document.createElement('script');
    script.id = 'game-script';
    script.src = `${game}.js`;
    script.onload = () => resolve(window.createGame);
    script.onerror = () => reject(new Error(`${game}.js did not load`));
    document.body.append(script);
  });
}

async function startGame(game) {
  if (page.terminal) page.terminal.dispose();
  page.game = game;
  page.ended = null;
  document.getElementById('menu').hidden = true;
  document.getElementById('play').hidden = false;
  document.getElementById('ending').hidden = true;
  const keys = document.getElementById('keys');
  keys.hidden = false;
  const element = document.getElementById('terminal');
  element.replaceChildren();
  const terminal = new PageTerminal(element, kRows[game], page.light);
  page.terminal = terminal;
  makeKeyButtons(keys, (bytes) => terminal.send(bytes));
  document.title = `${game} - three console games`;
  terminal.term.focus();
  const createGame = await loadModule(game);
  page.module = null;
  page.module = await createGame({
    page: terminal.bridge((code, lastWords) => showEnding(code, lastWords)),
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
}

function showMenu() {
  if (page.terminal) page.terminal.dispose();
  page.terminal = null;
  page.game = null;
  document.getElementById('play').hidden = true;
  document.getElementById('menu').hidden = false;
  document.title = 'Three console games';
  history.replaceState(null, '', location.pathname);
}

for (const button of document.querySelectorAll('[data-game]')) {
  button.addEventListener('click', () => startGame(button.dataset.game));
}
document.getElementById('again').addEventListener('click',
  () => startGame(page.game));
document.getElementById('back').addEventListener('click', showMenu);

const asked = new URLSearchParams(location.search).get('game');
if (kGames.includes(asked)) startGame(asked);
