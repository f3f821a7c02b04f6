// One window of the program on the page: a menu bar over a canvas. The
// canvas holds the client area's pixels one for one; the page shows the
// window scaled to fit its stage (as large as fits, in whole device pixels
// per game pixel where that costs little), in sharp blocks, and the pointer
// is taken back to the canvas's own pixels.
import { Held, Kind } from './events.js';
import { MenuBar } from './menu.js';

// The desktop's menu bar, in game pixels: the program's outer height less
// this is its client height, however tall the bar is drawn.
const BAR_HEIGHT = 22;
// On a touch screen the bar is never shown shorter than a finger's target
// (44 CSS pixels, page.css gives it a little more and its border).
const TOUCH_BAR = 48;
// A whole number of device pixels per game pixel is taken when it keeps at
// least this much of the size that fits.
const SNAP_KEEPS = 0.75;

const coarse = window.matchMedia('(pointer: coarse)');
const windowsOf = new WeakMap();  // element -> GameWindow

// The scale that shows a window of width x (clientHeight + bar) in a room
// of roomWidth x roomHeight CSS pixels; on a touch screen the bar is shown
// at least TOUCH_BAR high whatever the scale.
function fitScale(roomWidth, roomHeight, width, clientHeight, bar, touch, pixelRatio) {
  const byWidth = roomWidth / width;
  let byHeight = roomHeight / (clientHeight + bar);
  if (touch && bar > 0) {
    const underTallBar = (roomHeight - TOUCH_BAR) / clientHeight;
    if (underTallBar * bar < TOUCH_BAR) {
      byHeight = underTallBar;
    }
  }
  const fits = Math.min(byWidth, byHeight);
  if (!(fits > 0)) {
    return 1 / pixelRatio;
  }
  const whole = Math.floor(fits * pixelRatio) / pixelRatio;
  return whole >= fits * SNAP_KEEPS ? whole : fits;
}

// Fits every window of the stage again whenever the room it has may have
// changed: the stage's size, a touch screen's pointer, the device pixels.
export function fitOnChanges(stage) {
  const fitAll = () => {
    for (const element of stage.querySelectorAll('.window')) {
      const w = windowsOf.get(element);
      if (w) {
        w.fit();
      }
    }
  };
  new ResizeObserver(fitAll).observe(stage);
  coarse.addEventListener('change', fitAll);
  window.addEventListener('resize', fitAll);
}

function cssColour(rgb) {
  return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}

function heldBits(event) {
  let held = 0;
  if (event.shiftKey) held |= Held.Shift;
  if (event.altKey) held |= Held.Alt;
  if (event.ctrlKey) held |= Held.Ctrl;
  if (event.buttons & 1) held |= Held.LeftButton;
  if (event.buttons & 2) held |= Held.RightButton;
  if (event.buttons & 4) held |= Held.MiddleButton;
  return held;
}

export class GameWindow {
  constructor(id, events) {
    this.id = id;
    this.events = events;
    this.colour = '#f0f0f0';
    this.menu = null;
    this.width = 0;
    this.height = 0;
    this.element = document.createElement('div');
    this.element.className = 'window';
    this.element.dataset.window = String(id);
    windowsOf.set(this.element, this);
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'client';
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', 'Plansza gry: piłka i paletka');
    // The program has one window; a second would keep its canvas unnamed.
    if (!document.getElementById('client')) {
      this.canvas.id = 'client';
    }
    this.canvas.width = 0;
    this.canvas.height = 0;
    this.element.append(this.canvas);
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.hide();
    this.listenToPointer();
  }

  listenToPointer() {
    const moved = (event) => {
      const rect = this.canvas.getBoundingClientRect();
      if (rect.width === 0 || rect.height === 0) {
        return;
      }
      const x = Math.floor((event.clientX - rect.left) * this.canvas.width / rect.width);
      const y = Math.floor((event.clientY - rect.top) * this.canvas.height / rect.height);
      this.events.push([Kind.MouseMoved, this.id, x | 0, y | 0, heldBits(event)]);
    };
    this.canvas.addEventListener('pointermove', moved);
    // A press (a finger's touch among them) is a move to where it is, and
    // moves keep coming from outside the canvas while it is held. The
    // press keeps its default: that is what gives the page the keyboard,
    // in a frame on another site's page too. A drag neither selects nor
    // scrolls (page.css).
    this.canvas.addEventListener('pointerdown', (event) => {
      this.canvas.setPointerCapture(event.pointerId);
      moved(event);
    });
  }

  setBounds(width, height) {
    this.width = Math.max(0, width);
    this.height = Math.max(0, height);
    this.element.style.width = `${this.width}px`;
    this.layOut();
  }

  setColour(rgb) {
    this.colour = cssColour(rgb);
    this.element.style.backgroundColor = this.colour;
  }

  setMenu(json, onCommand) {
    if (this.menu) {
      this.menu.element.remove();
      this.menu = null;
    }
    if (json) {
      this.menu = new MenuBar(JSON.parse(json), onCommand);
      this.element.prepend(this.menu.element);
    }
    this.layOut();
  }

  // The canvas takes what the desktop's menu bar leaves of the outer size,
  // however the bar is drawn here.
  layOut() {
    const width = this.width;
    const height = Math.max(0, this.height - (this.menu ? BAR_HEIGHT : 0));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    this.fit();
  }

  // Scales the window to the room its stage has and centres it there, on
  // whole pixels. Its menu bar's own style reads the scale (a touch
  // screen's bar keeps its size as shown).
  fit() {
    const room = this.element.parentElement;
    if (!room || this.width === 0) {
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const bar = this.menu ? BAR_HEIGHT : 0;
    const scale = fitScale(room.clientWidth, room.clientHeight, this.width, this.canvas.height,
                           bar, coarse.matches, ratio);
    this.element.style.setProperty('--scale', String(scale));
    this.element.style.transform = `scale(${scale})`;
    const shownHeight = this.element.offsetHeight * scale;
    // Centred, then moved to the nearest whole pixel of the page: the
    // browser puts a box at a fraction of one on the next whole one, and
    // the blocks would then not be where the pointer is taken.
    const origin = room.getBoundingClientRect();
    const onPixels = (length, from) => Math.max(0, Math.round(from + length) - from);
    this.element.style.left =
      `${onPixels((room.clientWidth - this.width * scale) / 2, origin.left)}px`;
    this.element.style.top = `${onPixels((room.clientHeight - shownHeight) / 2, origin.top)}px`;
  }

  clientSize() {
    return { width: this.canvas.width, height: this.canvas.height };
  }

  reveal() {
    this.context.fillStyle = this.colour;
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.element.classList.remove('hidden');
    this.visible = true;
  }

  hide() {
    this.element.classList.add('hidden');
    this.visible = false;
    if (this.menu) {
      this.menu.close();
    }
  }

  present(x, y, width, height, rgba) {
    this.context.putImageData(new ImageData(rgba, width, height), x, y);
  }
}
