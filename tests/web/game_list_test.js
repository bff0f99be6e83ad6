#!/usr/bin/env node
// web/make_game_list.js on a scratch project: the page offers every game
// the games file lists, in its order, with each card's words, picture and
// key bars; a game without a card, or a card with an unknown field or key,
// stops the site's build saying which; the menu's pictures stand still.
// Needs no browser.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');

const kRoot = path.resolve(__dirname, '../..');
const kMaker = path.join(kRoot, 'web/make_game_list.js');
const kTemplate = path.join(kRoot, 'web/index.html');

const kCard = (name, extra = '') => `# ${name}'s card
columns 40
rows 25
picture ${name}.svg
alt ${name}: a picture
about The ${name} <game> & its "words".
keys (y/n): | y n
keys | Left Right Enter Keyboard
${extra}`;
const kBlinkingPicture = '<svg><style>.blink{animation:blink 0.457s step-end infinite}' +
  '@keyframes blink{50%{visibility:hidden}}</style><rect class="blink"/></svg>\n';

// A scratch project with those games (name, folder, card or null).
function project(games) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'game-list-'));
  fs.mkdirSync(path.join(root, 'pictures'));
  let list = '# the games\n';
  for (const { name, folder, card } of games) {
    list += `${name} ${folder} the first question:\n`;
    fs.mkdirSync(path.join(root, folder));
    if (card !== null) fs.writeFileSync(path.join(root, folder, 'web_card'), card);
    fs.writeFileSync(path.join(root, 'pictures', `${name}.svg`), kBlinkingPicture);
  }
  fs.writeFileSync(path.join(root, 'games'), list);
  return root;
}

function make(root) {
  return childProcess.spawnSync(process.execPath, [kMaker, path.join(root, 'games'),
    kTemplate, path.join(root, 'pictures'), path.join(root, 'site')], { encoding: 'utf8' });
}

const checks = {
  'a fourth game is offered, in the list\'s order': () => {
    const names = ['trakorama', 'pelmindo', 'mirtz', 'guesser'];
    const root = project(names.map((name) => ({ name, folder: `${name}_dir`, card: kCard(name) })));
    const run = make(root);
    assert.strictEqual(run.status, 0, run.stderr);
    const page = fs.readFileSync(path.join(root, 'site/index.html'), 'utf8');
    const offered = Array.from(page.matchAll(/data-game="([a-z]+)"/g), (m) => m[1]);
    assert.deepStrictEqual(offered, names);
    assert.match(page, /<title>Four console games<\/title>/);
    assert.match(page, /The guesser &lt;game&gt; &amp; its &quot;words&quot;\./);
    assert.match(page, /src="pictures\/guesser\.svg" alt="guesser: a picture"/);
    assert.doesNotMatch(page, /@GAME_[A-Z]+@/);
    const context = {};
    vm.runInNewContext(`${fs.readFileSync(path.join(root, 'site/games.js'), 'utf8')}
      this.list = kGameList; this.site = kSiteName;`, context);
    assert.deepStrictEqual(JSON.parse(JSON.stringify(context.list.map((g) => g.name))), names);
    assert.deepStrictEqual(JSON.parse(JSON.stringify(context.list[3])), {
      name: 'guesser', rows: 25, columns: 40, keys: [
        { when: '(y/n):', keys: ['y', 'n'] },
        { when: '', keys: ['Left', 'Right', 'Enter', 'Keyboard'] }] });
    assert.strictEqual(context.site, 'Four console games');
    const picture = fs.readFileSync(path.join(root, 'site/pictures/guesser.svg'), 'utf8');
    assert.doesNotMatch(picture, /animation\s*:/);
    assert.match(picture, /<rect class="blink"\/>/);
    fs.rmSync(root, { recursive: true, force: true });
  },
};

// Cards that stop the build, and the words that say why.
const kBadCards = [
  ['no card', null, /guesser has no card: .*web_card is missing/],
  ['an unknown field', kCard('guesser', 'colour blue\n'), /web_card:9: no such field: colour/],
  ['an unknown key', kCard('guesser', 'keys are you sure? | y Sideways\n'),
    /web_card:9: no such key for the key bar: Sideways/],
  ['rows of 30', kCard('guesser').replace('rows 25', 'rows 30'), /rows are 25 or 50/],
  ['no bar for the other moments', kCard('guesser').replace('keys | Left Right Enter Keyboard\n', ''),
    /no key bar for every other moment/],
  ['no picture', kCard('guesser').replace(/picture .*\n/, ''), /no picture line/],
];
for (const [what, card, message] of kBadCards) {
  checks[`a card with ${what} stops the build`] = () => {
    const root = project([{ name: 'mirtz', folder: 'mines', card: kCard('mirtz') },
      { name: 'guesser', folder: 'guess', card }]);
    const run = make(root);
    fs.rmSync(root, { recursive: true, force: true });
    assert.notStrictEqual(run.status, 0);
    assert.match(run.stderr, message);
  };
}

let failures = 0;
for (const [name, check] of Object.entries(checks)) {
  try {
    check();
  } catch (error) {
    failures++;
    console.error(`game list: ${name}: ${error.message}`);
  }
}
if (failures === 0) console.log(`game list: ${Object.keys(checks).length} checks as expected`);
process.exit(failures === 0 ? 0 : 1);
