// One window of the program on the page: a menu bar over a canvas. The
// canvas holds the client area's pixels one for one; the page may show it
// larger (a scaled screen, the browser's zoom), in sharp blocks, and the
// pointer is taken back to the canvas's own pixels.
import { Held, Kind } from './events.js';
import { MenuBar } from './menu.js';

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
    this.element = document.createElement('div');
    this.element.className = 'window';
    this.element.dataset.window = String(id);
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'client';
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
    // moves keep coming from outside the canvas while it is held.
    this.canvas.addEventListener('pointerdown', (event) => {
      this.canvas.setPointerCapture(event.pointerId);
      moved(event);
      event.preventDefault();
    });
  }

  setBounds(width, height) {
    this.element.style.width = `${Math.max(0, width)}px`;
    this.element.style.height = `${Math.max(0, height)}px`;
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

  // The canvas takes what the menu bar leaves of the outer size.
  layOut() {
    const width = this.element.clientWidth;
    const bar = this.menu ? this.menu.element.offsetHeight : 0;
    const height = Math.max(0, this.element.clientHeight - bar);
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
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
