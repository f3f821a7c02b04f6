// The program's boxes as modal <dialog>s: while one is open the rest of the
// page takes no input. A caption bar with a close button, an optional icon,
// the text, and a row of buttons; the first button has the focus. Enter
// presses the focused button, Escape gives the box's Escape answer, a
// button's letter (alone or with Alt) presses it, the close button gives
// the close answer.
import { appendMarked, keyLetter } from './menu.js';

const ICONS = { question: '?', stop: '\u00d7' };
let lastId = 0;

export class BoxDialog {
  // description: the box's JSON, parsed; onAnswer(answer) once, when it
  // closes.
  constructor(description, onAnswer) {
    this.description = description;
    this.onAnswer = onAnswer;
    this.answered = false;

    const dialog = document.createElement('dialog');
    dialog.className = `box ${description.kind}`;
    const caption = document.createElement('div');
    caption.className = 'box-caption';
    const title = document.createElement('span');
    title.className = 'box-title';
    title.textContent = description.caption;
    title.id = `box-title-${++lastId}`;
    dialog.setAttribute('aria-labelledby', title.id);
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'box-close';
    close.setAttribute('aria-label', 'Zamknij');
    close.tabIndex = -1;
    close.textContent = '\u00d7';
    close.addEventListener('click', () => this.answer(description.close));
    caption.append(title, close);

    const body = document.createElement('div');
    body.className = 'box-body';
    if (ICONS[description.icon]) {
      const icon = document.createElement('span');
      icon.className = `box-icon ${description.icon}`;
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = ICONS[description.icon];
      body.append(icon);
    }
    const text = document.createElement('p');
    text.className = 'box-text';
    text.textContent = description.text;
    text.id = `box-text-${lastId}`;
    dialog.setAttribute('aria-describedby', text.id);
    body.append(text);

    const row = document.createElement('div');
    row.className = 'box-buttons';
    this.buttons = description.buttons.map((b) => {
      const button = document.createElement('button');
      button.type = 'button';
      appendMarked(button, b.text);
      button.addEventListener('click', () => this.answer(b.answer));
      row.append(button);
      return { element: button, answer: b.answer, key: b.key };
    });

    dialog.append(caption, body, row);
    // The browser's own way to dismiss a dialog (a phone's back gesture)
    // is the close button's.
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.answer(description.close);
    });
    this.dialog = dialog;
  }

  open(parent) {
    parent.append(this.dialog);
    this.dialog.showModal();
    if (this.buttons.length > 0) {
      this.buttons[0].element.focus();
    }
  }

  answer(answer) {
    if (this.answered) {
      return;
    }
    this.answered = true;
    this.dialog.close();
    this.dialog.remove();
    // The dialog gives the focus back to what had it before; the keys
    // belong to the game again, and a held Enter must not press whatever
    // that was (the file input would open its chooser).
    const back = document.activeElement;
    if (back && back !== document.body && !back.closest('.window')) {
      back.blur();
    }
    this.onAnswer(answer);
  }

  // A key pressed while this box is the one open; true when the box took it.
  key(event) {
    if (event.key === 'Escape') {
      this.answer(this.description.escape);
      return true;
    }
    if (event.key === 'Enter') {
      const focused = this.buttons.find((b) => b.element === document.activeElement);
      const pressed = focused || this.buttons[0];
      if (pressed) {
        this.answer(pressed.answer);
      }
      return true;
    }
    if (!event.ctrlKey && !event.metaKey) {
      const letter = keyLetter(event);
      const button = this.buttons.find((b) => b.key && b.key === letter);
      if (button) {
        this.answer(button.answer);
        return true;
      }
    }
    // Tab and Space keep their meaning inside the box: they move the focus
    // and press the focused button.
    return false;
  }
}
