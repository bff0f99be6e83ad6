// The browser terminal a game runs on, and the page's side of the bridge
// that the game's console calls (kit/browser/page_bridge.cpp): the bytes
// the console sends are written to xterm.js as a real terminal's would be,
// and the bytes xterm.js sends back (keys, mouse reports) wait in a queue
// until the console takes them.
'use strict';

// The PC's 16 colours for a dark background, in the terminal's (ANSI)
// order; on a light one the console sends its own shades.
const kPcPalette = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55',
  brightYellow: '#ffff55', brightBlue: '#5555ff', brightMagenta: '#ff55ff',
  brightCyan: '#55ffff', brightWhite: '#ffffff',
};
const kThemes = {
  dark: Object.assign({ background: '#000000', foreground: '#aaaaaa',
    cursor: '#aaaaaa', cursorAccent: '#000000' }, kPcPalette),
  light: Object.assign({ background: '#ffffff', foreground: '#000000',
    cursor: '#000000', cursorAccent: '#ffffff' }, kPcPalette),
};
// The smallest type the terminal is given: a window too small for the
// game's screen at this size shows fewer rows (a small-window layout) or
// fewer columns, never smaller type.
const kSmallestFontPx = 12;
// How long after an Esc a Tab leaves the terminal for the page's controls.
const kEscTabMs = 1500;

class PageTerminal {
  // rows: the rows of the game's screen (25 or 50, a transcript: then the
  // rows are also read out to screen readers); light: the colours.
  constructor(element, rows, light) {
    this.element = element;
    this.wantedRows = rows;
    this.onPainted = () => {};  // called after the terminal painted
    this.onFitted = () => {};   // called after the terminal was fitted
    this.lastEsc = -Infinity;
    this.input = [];
    this.wake = null;
    this.wakeOnInput = true;  // what the console's wait under way watches
    this.interrupted = false;  // a Ctrl-C came
    this.pendingWrites = 0;
    this.waitingForKey = false;
    this.keyTimes = [];      // when keys came that no paint has shown yet
    this.latencies = [];     // key to painted cell, in milliseconds
    this.firstPicture = null;  // when the first bytes were painted
    this.turns = 0;          // waits of no time: the page's turn while computing
    this.light = light;
    this.term = new Terminal({
      cols: 80,
      rows,
      scrollback: rows === 25 ? 1000 : 0,
      fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
      fontSize: 16,
      lineHeight: 1,
      customGlyphs: true,
      cursorBlink: false,
      theme: light ? kThemes.light : kThemes.dark,
    });
    this.term.open(element);
    // A transcript is read out: the rows themselves are hidden from screen
    // readers (their cells are drawn one by one), so its finished lines and
    // the line being typed go into a live log beside them.
    this.reader = null;
    if (rows === 25) {
      this.reader = document.createElement('div');
      this.reader.className = 'reader';
      this.reader.setAttribute('role', 'log');
      this.reader.setAttribute('aria-live', 'polite');
      this.reader.setAttribute('aria-label', 'what the game writes');
      this.readerLine = 0;  // the first line of the buffer not read out yet
      this.readerPrompt = document.createElement('p');
      this.reader.append(this.readerPrompt);
      element.append(this.reader);
      // A full scrollback drops its first line at each new one below.
      this.term.onLineFeed(() => {
        const buffer = this.term.buffer.active;
        if (buffer.length >= this.term.rows + this.term.options.scrollback &&
            buffer.cursorY === this.term.rows - 1) {
          this.readerLine = Math.max(0, this.readerLine - 1);
        }
      });
    }
    this.keepKeyboard();
    this.term.onData((data) => this.send(new TextEncoder().encode(data)));
    this.term.onBinary((data) =>
      this.send(Uint8Array.from(data, (c) => c.charCodeAt(0) & 255)));
    // Keys a browser keeps for itself (F1 help, F5 reload, F10 menu)
    // belong to the game while the terminal has the keyboard. Esc, then Tab
    // (or Shift-Tab) moves the keyboard on to the page's controls.
    this.term.attachCustomKeyEventHandler((event) => {
      if (event.type === 'keydown' && event.key === 'Tab' &&
          !event.ctrlKey && !event.altKey && !event.metaKey &&
          performance.now() - this.lastEsc < kEscTabMs) {
        this.lastEsc = -Infinity;
        return false;  // the browser's own Tab
      }
      if (event.type === 'keydown' && event.key === 'Escape') {
        this.lastEsc = performance.now();
      } else if (event.type === 'keydown' && event.key !== 'Tab' &&
          event.key !== 'Shift') {
        this.lastEsc = -Infinity;
      }
      if (/^F([1-9]|1[0-2])$/.test(event.key)) event.preventDefault();
      return true;
    });
    requestAnimationFrame(() => this.fit());
    this.onResize = () => this.fit();
    window.addEventListener('resize', this.onResize);
  }

  dispose() {
    window.removeEventListener('resize', this.onResize);
    this.element.removeEventListener('mousedown', this.onPress, { capture: true });
    this.element.removeEventListener('contextmenu', this.onMenu);
    this.term.dispose();
  }

  hasKeyboard() {
    return this.term.textarea !== undefined &&
      document.activeElement === this.term.textarea;
  }

  // A press on the terminal while it has not the keyboard only gives it
  // back: the game sees no click. A right click never opens the browser's
  // menu over the game.
  keepKeyboard() {
    this.onPress = (event) => {
      if (this.hasKeyboard()) return;
      event.preventDefault();
      event.stopPropagation();
      this.term.focus();
      // The release and click of that press are not the game's either.
      const swallow = (later) => {
        later.stopPropagation();
        later.preventDefault();
      };
      window.addEventListener('mouseup', swallow, { capture: true, once: true });
    };
    this.onMenu = (event) => event.preventDefault();
    this.element.addEventListener('mousedown', this.onPress, { capture: true });
    this.element.addEventListener('contextmenu', this.onMenu);
  }

  // The screen cell (1-based column and row) at a point of the page, or
  // null outside the screen.
  cellAt(x, y) {
    const box = this.element.querySelector('.xterm-screen').getBoundingClientRect();
    const column = Math.floor((x - box.left) / (box.width / this.term.cols)) + 1;
    const row = Math.floor((y - box.top) / (box.height / this.term.rows)) + 1;
    if (column < 1 || row < 1 || column > this.term.cols || row > this.term.rows) {
      return null;
    }
    return { column, row };
  }

  // The words on the cursor's row.
  cursorRowText() {
    const buffer = this.term.buffer.active;
    const line = buffer.getLine(buffer.baseY + buffer.cursorY);
    return line ? line.translateToString(true) : '';
  }

  // The type as large as lets 80 columns and the game's rows fit the
  // window; below the smallest, fewer rows (a small-window layout) or
  // columns (the game's narrow layout, or its notice to enlarge the window).
  fit(refit = true) {
    const box = this.element.getBoundingClientRect();
    const screen = this.element.querySelector('.xterm-screen');
    const size = this.term.options.fontSize;
    const cellWidth = screen.offsetWidth / this.term.cols / size;
    const cellHeight = screen.offsetHeight / this.term.rows / size;
    // Not laid out yet: the next frame fits it.
    if (!(cellWidth > 0 && cellHeight > 0 && box.height > 0)) {
      requestAnimationFrame(() => this.fit());
      return;
    }
    let font = Math.floor(Math.min(box.width / (80 * cellWidth),
      box.height / (this.wantedRows * cellHeight)));
    let columns = 80;
    let rows = this.wantedRows;
    if (font < kSmallestFontPx) {
      font = kSmallestFontPx;
      columns = Math.max(2, Math.min(80, Math.floor(box.width / (font * cellWidth))));
      rows = Math.max(1, Math.min(rows, Math.floor(box.height / (font * cellHeight))));
    }
    if (columns !== this.term.cols || rows !== this.term.rows) {
      this.term.resize(columns, rows);
    }
    if (font !== size) {
      // The cells of a new size are measured anew, which can differ from
      // a scaled measure by a pixel: fitted again on the next frame.
      this.term.options.fontSize = font;
      if (refit) requestAnimationFrame(() => this.fit(false));
    }
    this.onFitted();
    this.wakeUp();
  }

  setLight(light) {
    this.light = light;
    this.term.options.theme = light ? kThemes.light : kThemes.dark;
    this.wakeUp();
  }

  // What the terminal sends: into the queue, and the console is woken,
  // unless it waits only for time (its own queue of keys is full). A Ctrl-C
  // is noted at once, however much input stands before it, as a terminal's
  // interrupt signal is.
  send(bytes) {
    for (const byte of bytes) this.input.push(byte);
    if (bytes.includes(3)) this.interrupted = true;
    this.keyTimes.push(performance.now());
    if (this.wakeOnInput || this.interrupted) this.wakeUp();
  }

  wakeUp() {
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      wake();
    }
  }

  // Whether the page is up to date: the program waits for a key with none
  // queued, and the terminal has taken everything it was sent.
  settled() {
    return this.waitingForKey && this.input.length === 0 &&
      this.pendingWrites === 0;
  }

  painted() {
    const now = performance.now();
    if (this.firstPicture === null) this.firstPicture = now;
    for (const time of this.keyTimes) this.latencies.push(now - time);
    this.keyTimes = [];
    this.readOut();
    this.onPainted();
  }

  // The lines finished since the last time into the log, and the cursor's
  // line (a question, an answer being typed) as its last entry.
  readOut() {
    if (!this.reader) return;
    const buffer = this.term.buffer.active;
    const cursorLine = buffer.baseY + buffer.cursorY;
    for (; this.readerLine < cursorLine; this.readerLine++) {
      const text = buffer.getLine(this.readerLine)?.translateToString(true) ?? '';
      if (text.trim() === '') continue;
      const line = document.createElement('p');
      line.textContent = text;
      this.readerPrompt.before(line);
    }
    const kKept = 200;
    while (this.reader.childElementCount > kKept) this.reader.firstElementChild.remove();
    const prompt = this.cursorRowText();
    if (this.readerPrompt.textContent !== prompt) this.readerPrompt.textContent = prompt;
  }

  // The page's side of the bridge, handed to the game's module.
  bridge(onEnded) {
    const yieldChannel = new MessageChannel();
    const yielded = [];
    yieldChannel.port1.onmessage = () => yielded.shift()();
    return {
      write: (bytes) => {
        this.pendingWrites++;
        this.term.write(bytes, () => {
          this.pendingWrites--;
          requestAnimationFrame(() => this.painted());
        });
      },
      inputLength: () => this.input.length,
      interrupted: () => this.interrupted === true,
      takeInput: (length) => Uint8Array.from(this.input.splice(0, length)),
      wait: (milliseconds, watchInput) => new Promise((resolve) => {
        this.wakeOnInput = watchInput;
        if (milliseconds === 0) {
          this.turns++;
          // A turn for the page without the clamped delay of a timer.
          yielded.push(resolve);
          yieldChannel.port2.postMessage(0);
          return;
        }
        if ((watchInput && this.input.length > 0) || this.interrupted) {
          resolve();
          return;
        }
        let timer = null;
        this.wake = () => {
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (milliseconds > 0) {
          timer = setTimeout(() => {
            this.wake = null;
            resolve();
          }, milliseconds);
        }
      }),
      columns: () => this.term.cols,
      rows: () => this.term.rows,
      light: () => this.light,
      fixedClockStart: () => fixedClockStart(),
      waitingForKey: (waiting) => { this.waitingForKey = waiting; },
      ended: (code, lastWords) => onEnded(code, lastWords),
    };
  }
}

// A fixed clock for tests: ?clock=HH:MM:SS.hh starts the time of day there
// and lets it move only as the game pauses, pauses taking no time; the
// virtual console does the same, so one script gives the same screens.
function fixedClockStart() {
  const clock = new URLSearchParams(location.search).get('clock');
  const parts = clock && /^(\d\d):(\d\d):(\d\d)\.(\d\d)$/.exec(clock);
  if (!parts) return -1;
  const [hours, minutes, seconds, hundredths] = parts.slice(1).map(Number);
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}
