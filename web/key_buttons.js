// Buttons for the keys the games use, for touch screens and for keys a
// browser or the system keeps for itself. Each sends what xterm.js sends
// for that key, so it reaches the game through the same key decoder.
'use strict';

const kKeyButtons = [
  ['F1', '\x1bOP'], ['F2', '\x1bOQ'], ['F3', '\x1bOR'], ['F4', '\x1bOS'],
  ['F5', '\x1b[15~'], ['F6', '\x1b[17~'], ['F7', '\x1b[18~'],
  ['F8', '\x1b[19~'], ['F9', '\x1b[20~'], ['F10', '\x1b[21~'],
  ['\u2190', '\x1b[D', 'Left'], ['\u2191', '\x1b[A', 'Up'],
  ['\u2193', '\x1b[B', 'Down'], ['\u2192', '\x1b[C', 'Right'],
  ['Home', '\x1b[H'], ['End', '\x1b[F'], ['PgUp', '\x1b[5~'],
  ['PgDn', '\x1b[6~'], ['Esc', '\x1b'], ['Enter', '\r'],
  ['\u232b', '\x7f', 'Backspace'], ['Ctrl-C', '\x03'],
];

// Fills element with the buttons; send(bytes) hands a key's bytes on.
function makeKeyButtons(element, send) {
  element.replaceChildren();
  for (const [label, sequence, name] of kKeyButtons) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.title = name || label;
    button.setAttribute('aria-label', name || label);
    // The terminal keeps the keyboard: a press does not take it away.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () =>
      send(new TextEncoder().encode(sequence)));
    element.append(button);
  }
}
