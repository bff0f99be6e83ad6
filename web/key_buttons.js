// The key bar: buttons for the keys the game asks for at the moment, for
// touch screens and for keys a browser or the system keeps for itself.
// Each game's card (web_card in its folder) names its bars and the moment
// each is for: the words on the terminal's cursor row (a menu's prompt, a
// question), the first bar that matches, or the game's other bar. Each
// button sends what xterm.js sends for that key, so it reaches the game
// through the same key decoder.
'use strict';

const kKeySequences = {
  F1: '\x1bOP', F2: '\x1bOQ', F3: '\x1bOR', F4: '\x1bOS', F5: '\x1b[15~',
  F6: '\x1b[17~', F7: '\x1b[18~', F8: '\x1b[19~', F9: '\x1b[20~',
  F10: '\x1b[21~', Left: '\x1b[D', Up: '\x1b[A', Down: '\x1b[B',
  Right: '\x1b[C', Home: '\x1b[H', End: '\x1b[F', PgUp: '\x1b[5~',
  PgDn: '\x1b[6~', Esc: '\x1b', Enter: '\r', Backspace: '\x7f', Space: ' ',
  'Ctrl-C': '\x03',
};
const kKeyLabels = {
  Left: '\u2190', Up: '\u2191', Down: '\u2193', Right: '\u2192',
  Backspace: '\u232b', Space: 'Space', Keyboard: '\u2328 keyboard',
};
const kKeyNames = { '/': 'slash (mark)', Keyboard: "the device's keyboard" };

class KeyBar {
  // element: the bar; bars: the game's [{when, keys}]; send(bytes) hands a
  // key's bytes on; openKeyboard() shows the device's own keyboard.
  constructor(element, bars, send, openKeyboard) {
    this.element = element;
    this.bars = bars;
    this.send = send;
    this.openKeyboard = openKeyboard;
    this.shown = null;
  }

  // The bar for the words on the cursor's row.
  barFor(cursorRow) {
    return this.bars.find((bar) => bar.when !== '' && cursorRow.includes(bar.when)) ||
      this.bars.find((bar) => bar.when === '');
  }

  show(cursorRow) {
    const bar = this.barFor(cursorRow);
    if (bar === this.shown) return;
    this.shown = bar;
    this.element.replaceChildren();
    for (const key of bar.keys) this.element.append(this.button(key));
  }

  button(key) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = kKeyLabels[key] || key;
    button.dataset.key = key;
    const name = kKeyNames[key] || key;
    if (button.textContent !== name) button.setAttribute('aria-label', name);
    // The terminal keeps the keyboard: a press does not take it away.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (key === 'Keyboard') {
        this.openKeyboard();
        return;
      }
      this.send(new TextEncoder().encode(kKeySequences[key] ?? key));
    });
    return button;
  }
}
