// What the program calls on the page (Module.host): its windows, timeouts
// and boxes, the queue it takes events from, and the page's keys. One host
// serves one run of the program; dispose() takes everything of it off the
// page.
import { EventQueue, Kind } from './events.js';
import { BoxDialog } from './dialog.js';
import { GameWindow } from './window.js';

// How many ring durations are kept at least: two minutes of ticks.
const KEPT_RINGS = 64 * 120;

export class Host {
  // stage: the element the windows go in; onEnded(exitCode, failure) once,
  // when the program has ended.
  constructor(stage, onEnded) {
    this.stage = stage;
    this.onEnded = onEnded;
    this.events = new EventQueue();
    this.windows = new Map();
    this.lastWindow = 0;
    this.timeouts = new Map();
    this.boxes = [];
    this.lastBox = 0;
    // Figures for the page's readers (tests, measurements): the alarms
    // rung, how long each kept the program busy (ms) and when it ended,
    // and when the first pixels reached a canvas.
    this.rings = 0;
    this.ringWork = [];
    this.ringEnds = [];
    this.firstFrameAt = null;

    this.onKey = (event) => {
      if (this.key(event)) {
        event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('keydown', this.onKey, true);
  }

  dispose() {
    window.removeEventListener('keydown', this.onKey, true);
    this.events.close();
    for (const timeout of this.timeouts.values()) {
      clearTimeout(timeout);
    }
    this.timeouts.clear();
    for (const box of this.boxes) {
      box.dialog.remove();
    }
    this.boxes = [];
    for (const id of [...this.windows.keys()]) {
      this.destroyWindow(id);
    }
  }

  // The program's keys: an open box takes its own, the shown window's menu
  // bar its access keys and shortcuts. A shortcut is kept from the browser
  // even while a box is open, where it does nothing.
  key(event) {
    const shown = [...this.windows.values()].filter((w) => w.visible && w.menu);
    const box = this.boxes[this.boxes.length - 1];
    if (box) {
      return box.key(event) || shown.some((w) => w.menu.isShortcut(event));
    }
    return shown.some((w) => w.menu.key(event));
  }

  makeWindow() {
    const id = ++this.lastWindow;
    const w = new GameWindow(id, this.events);
    this.windows.set(id, w);
    this.stage.append(w.element);
    return id;
  }

  destroyWindow(id) {
    const w = this.windows.get(id);
    if (w) {
      w.element.remove();
      if (w.menu) {
        w.menu.dispose();
      }
      this.windows.delete(id);
    }
  }

  setBounds(id, left, top, width, height) {
    this.windows.get(id).setBounds(width, height);
  }

  // A browser window has one caption: the page's title.
  setCaption(id, caption) {
    document.title = caption;
  }

  setColor(id, rgb) {
    this.windows.get(id).setColour(rgb);
  }

  setMenu(id, json) {
    this.windows.get(id).setMenu(json, (command) => {
      this.events.push([Kind.CommandChosen, id, command, 0, 0]);
    });
  }

  clientSize(id) {
    return this.windows.get(id).clientSize();
  }

  reveal(id) {
    this.windows.get(id).reveal();
  }

  hide(id) {
    this.windows.get(id).hide();
  }

  present(id, x, y, width, height, rgba) {
    this.windows.get(id).present(x, y, width, height, rgba);
    if (this.firstFrameAt === null) {
      this.firstFrameAt = performance.now();
    }
  }

  setAlarm(alarm, serial, milliseconds) {
    this.cancelAlarm(alarm);
    this.timeouts.set(alarm, setTimeout(() => {
      this.timeouts.delete(alarm);
      this.events.push([Kind.AlarmRang, alarm, serial, 0, 0]);
    }, milliseconds));
  }

  cancelAlarm(alarm) {
    const timeout = this.timeouts.get(alarm);
    if (timeout !== undefined) {
      clearTimeout(timeout);
      this.timeouts.delete(alarm);
    }
  }

  openBox(json) {
    const id = ++this.lastBox;
    const box = new BoxDialog(JSON.parse(json), (answer) => {
      this.boxes = this.boxes.filter((b) => b !== box);
      this.events.push([Kind.BoxAnswered, id, answer, 0, 0]);
    });
    // An open menu closes under a box, as the window loses the keyboard.
    for (const w of this.windows.values()) {
      if (w.menu) {
        w.menu.close();
      }
    }
    this.boxes.push(box);
    box.open(document.body);
    return id;
  }

  noteRing(milliseconds) {
    this.rings += 1;
    this.ringWork.push(milliseconds);
    this.ringEnds.push(performance.now());
    // Cut now and then, not at every ring.
    if (this.ringWork.length >= 2 * KEPT_RINGS) {
      this.ringWork.splice(0, KEPT_RINGS);
      this.ringEnds.splice(0, KEPT_RINGS);
    }
  }

  ended(exitCode, failure) {
    this.onEnded(exitCode, failure);
  }
}
