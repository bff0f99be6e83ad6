#!/usr/bin/env node
// Writes the page's list of games into the site: index.html with a card for
// each game, and games.js with what the page needs to play each (its rows,
// its key bars), all from the project's list of games (the file `games`)
// and each game's card (web_card in its folder).
//   make_game_list.js GAMES-FILE PAGE-TEMPLATE PICTURES-DIR SITE-DIR
// The cards' pictures are copied into SITE-DIR/pictures as still pictures:
// the menu shows no blinking while nothing plays.
'use strict';

const fs = require('fs');
const path = require('path');

// The names the key bars may offer (key_buttons.js sends each).
const kKeyNames = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8',
  'F9', 'F10', 'Left', 'Up', 'Down', 'Right', 'Home', 'End', 'PgUp', 'PgDn',
  'Esc', 'Enter', 'Backspace', 'Space', 'Keyboard', 'Ctrl-C']);
const kNumberWords = ['no', 'One', 'Two', 'Three', 'Four', 'Five', 'Six',
  'Seven', 'Eight', 'Nine', 'Ten'];

function fail(message) {
  console.error(`make_game_list.js: ${message}`);
  process.exit(1);
}

function escapeHtml(text) {
  return text.replace(/[&<>"]/g, (c) =>
    ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

// The games file's lines: the program and its folder come first.
function readGames(file) {
  return fs.readFileSync(file, 'utf8').split('\n')
    .filter((line) => /^[a-z]/.test(line))
    .map((line) => {
      const [name, folder] = line.split(/ +/);
      return { name, folder };
    });
}

function readCard(file, name) {
  if (!fs.existsSync(file)) fail(`${name} has no card: ${file} is missing`);
  const card = { name, about: [], keys: [] };
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, index) => {
    if (line === '' || line.startsWith('#')) return;
    const where = `${file}:${index + 1}`;
    const match = /^([a-z]+) (.*)$/.exec(line);
    if (!match) fail(`${where}: a field and its value are expected`);
    const [, field, value] = match;
    if (field === 'rows') {
      if (value !== '25' && value !== '50') fail(`${where}: rows are 25 or 50`);
      card.rows = Number(value);
    } else if (field === 'columns') {
      if (!/^[1-9][0-9]*$/.test(value) || Number(value) > 80) {
        fail(`${where}: columns are a number up to 80`);
      }
      card.columns = Number(value);
    } else if (field === 'picture' || field === 'alt') {
      card[field] = value;
    } else if (field === 'about') {
      card.about.push(value);
    } else if (field === 'keys') {
      const bar = /^(.*?) ?\| (.+)$/.exec(value);
      if (!bar) fail(`${where}: keys WHEN | KEYS is expected`);
      const keys = bar[2].split(' ');
      for (const key of keys) {
        if (!kKeyNames.has(key) && !/^[!-~]$/.test(key)) {
          fail(`${where}: no such key for the key bar: ${key}`);
        }
      }
      card.keys.push({ when: bar[1], keys });
    } else {
      fail(`${where}: no such field: ${field}`);
    }
  });
  for (const field of ['rows', 'columns', 'picture', 'alt']) {
    if (card[field] === undefined) fail(`${file}: no ${field} line`);
  }
  if (card.about.length === 0) fail(`${file}: no about line`);
  if (!card.keys.some((bar) => bar.when === '')) {
    fail(`${file}: no key bar for every other moment (keys | KEYS)`);
  }
  return card;
}

function cardHtml(card) {
  return [
    '    <li>',
    `      <img src="pictures/${escapeHtml(card.picture)}" alt="${escapeHtml(card.alt)}" width="720" height="900">`,
    `      <h2>${escapeHtml(card.name)}</h2>`,
    `      <p>${card.about.map(escapeHtml).join('\n      ')}</p>`,
    `      <button type="button" data-game="${card.name}">play ${card.name}</button>`,
    '    </li>',
  ].join('\n');
}

function main() {
  const [gamesFile, template, pictures, site] = process.argv.slice(2);
  if (!site) {
    fail('usage: make_game_list.js GAMES-FILE PAGE-TEMPLATE PICTURES-DIR SITE-DIR');
  }
  const root = path.dirname(path.resolve(gamesFile));
  const cards = readGames(gamesFile).map(({ name, folder }) =>
    readCard(path.join(root, folder, 'web_card'), name));
  if (cards.length === 0) fail(`${gamesFile} lists no game`);
  const count = kNumberWords[cards.length] || String(cards.length);
  let page = fs.readFileSync(template, 'utf8');
  for (const marker of ['@GAME_CARDS@', '@GAME_COUNT@']) {
    if (!page.includes(marker)) fail(`${template} has no ${marker}`);
  }
  page = page.replaceAll('@GAME_CARDS@', cards.map(cardHtml).join('\n'))
    .replaceAll('@GAME_COUNT@', count)
    .replaceAll('@game_count@', count.toLowerCase());
  fs.mkdirSync(site, { recursive: true });
  writeIfChanged(path.join(site, 'index.html'), page);
  const games = cards.map(({ name, rows, columns, keys }) =>
    ({ name, rows, columns, keys }));
  writeIfChanged(path.join(site, 'games.js'),
    '// The games the page offers (made by web/make_game_list.js).\n' +
    `'use strict';\nconst kGameList = ${JSON.stringify(games, null, 1)};\n` +
    `const kSiteName = ${JSON.stringify(`${count} console games`)};\n`);
  fs.mkdirSync(path.join(site, 'pictures'), { recursive: true });
  for (const card of cards) {
    const from = path.join(pictures, card.picture);
    if (!fs.existsSync(from)) fail(`${card.name}'s picture ${from} is missing`);
    writeIfChanged(path.join(site, 'pictures', card.picture),
      stillPicture(fs.readFileSync(from, 'utf8')));
  }
}

// The picture without its animations (the cursor's blink).
function stillPicture(svg) {
  return svg.replace(/animation:[^;}"]*;?/g, '');
}

function writeIfChanged(file, text) {
  if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === text) return;
  fs.writeFileSync(file, text);
}

main();
