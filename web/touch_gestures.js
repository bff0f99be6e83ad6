// Touch on the game's screen, as mine games on phones take it: a tap is a
// left click on the cell under the finger, a press held for half a second
// a right click (in mirtz: a tap reveals, a long press marks). They reach
// the game as the mouse reports xterm.js sends for clicks (SGR form), and
// only while the game asks for the mouse; otherwise a finger scrolls as the
// browser has it, and a tap opens the device's keyboard where the game
// takes typed answers.
'use strict';

const kLongPressMs = 500;
// A finger that moves further than this is not a tap.
const kTapSlopPx = 12;

class TouchGestures {
  // terminal: the PageTerminal; onTapWithoutMouse() is called for a tap
  // while the game does not ask for the mouse.
  constructor(terminal, onTapWithoutMouse) {
    this.terminal = terminal;
    this.onTapWithoutMouse = onTapWithoutMouse;
    this.press = null;  // {x, y, timer, long} while a finger is down
    const element = terminal.element;
    this.listeners = {
      touchstart: (event) => this.start(event),
      touchmove: (event) => this.move(event),
      touchend: (event) => this.end(event, false),
      touchcancel: (event) => this.end(event, true),
    };
    for (const [type, listener] of Object.entries(this.listeners)) {
      element.addEventListener(type, listener, { passive: false, capture: true });
    }
  }

  dispose() {
    this.cancel();
    for (const [type, listener] of Object.entries(this.listeners)) {
      this.terminal.element.removeEventListener(type, listener, { capture: true });
    }
  }

  start(event) {
    if (event.touches.length !== 1) {
      this.cancel();
      return;
    }
    // While the game takes the mouse, the browser's own doings (a scroll,
    // a zoom, the mouse events it makes of a tap, its menu on a long press)
    // are not wanted on it; otherwise a finger scrolls the transcript.
    const mouse = this.terminal.term.modes.mouseTrackingMode !== 'none';
    if (mouse) event.preventDefault();
    const touch = event.touches[0];
    this.cancel();
    this.press = { x: touch.clientX, y: touch.clientY, long: false, mouse };
    if (!mouse) return;
    this.press.timer = setTimeout(() => {
      if (!this.press) return;
      this.press.long = true;
      // The mark is felt where the phone can (as mine games on phones do).
      if (navigator.vibrate) navigator.vibrate(20);
      this.click(this.press.x, this.press.y, 2);
    }, kLongPressMs);
  }

  move(event) {
    if (!this.press) return;
    if (this.press.mouse) event.preventDefault();
    const touch = event.touches[0];
    if (Math.hypot(touch.clientX - this.press.x, touch.clientY - this.press.y) >
        kTapSlopPx) {
      this.cancel();
    }
  }

  end(event, cancelled) {
    if (!this.press) return;
    if (this.press.mouse) event.preventDefault();
    const press = this.press;
    this.cancel();
    if (!cancelled && !press.long) this.click(press.x, press.y, 0);
  }

  cancel() {
    if (this.press) clearTimeout(this.press.timer);
    this.press = null;
  }

  // A click of button (0 left, 2 right) on the cell at the page's point.
  click(x, y, button) {
    const terminal = this.terminal;
    if (terminal.term.modes.mouseTrackingMode === 'none') {
      if (button === 0) this.onTapWithoutMouse();
      return;
    }
    const cell = terminal.cellAt(x, y);
    if (!cell) return;
    const report = (final) => `\x1b[<${button};${cell.column};${cell.row}${final}`;
    terminal.send(new TextEncoder().encode(report('M') + report('m')));
  }
}
