// A window's menu bar: its menus drop down under their titles, by the mouse
// (or a tap), by Alt and a title's access key, and then by the items'
// access keys, the arrow keys, Enter and Escape. Shortcuts act while no
// menu is open, exactly as given: Ctrl+S is not Ctrl+Shift+S. The bar takes
// the keys it acts on from the browser (Ctrl+S would save the page).

// A caption as [before, key, after]: the access key underlined.
export function appendMarked(element, [before, key, after]) {
  element.append(before);
  if (key) {
    const u = document.createElement('u');
    u.textContent = key;
    element.append(u);
  }
  element.append(after);
}

function captionNode(parts) {
  const span = document.createElement('span');
  span.className = 'caption';
  appendMarked(span, parts);
  return span;
}

// The letter or digit a key press stands for, upper case; '' for others.
export function keyLetter(event) {
  if (event.key && event.key.length === 1 && /[a-z0-9]/i.test(event.key)) {
    return event.key.toUpperCase();
  }
  const code = /^(?:Key|Digit)([A-Z0-9])$/.exec(event.code || '');
  return code ? code[1] : '';
}

function matches(keys, event) {
  return keys.key === keyLetter(event) && keys.ctrl === event.ctrlKey &&
         keys.shift === event.shiftKey && keys.alt === event.altKey && !event.metaKey;
}

class Menu {
  constructor(bar, description) {
    this.bar = bar;
    // The title and its panel side by side, under the bar as one of its
    // items: the wrapper itself is nothing to a reader.
    this.element = document.createElement('div');
    this.element.className = 'menu';
    this.element.setAttribute('role', 'none');
    this.title = document.createElement('button');
    this.title.type = 'button';
    this.title.className = 'menu-title';
    this.title.setAttribute('role', 'menuitem');
    this.title.setAttribute('aria-haspopup', 'menu');
    this.title.setAttribute('aria-expanded', 'false');
    this.title.append(captionNode(description.text));
    this.accessKey = description.text[1].toUpperCase();
    this.panel = document.createElement('div');
    this.panel.className = 'menu-panel';
    this.panel.setAttribute('role', 'menu');
    this.panel.setAttribute('aria-label', description.text.join(''));
    this.panel.hidden = true;
    this.items = [];
    this.fill(this.panel, description.items);
    this.element.append(this.title, this.panel);

    this.title.addEventListener('click', () => {
      if (this.bar.open === this) {
        this.bar.close();
      } else {
        this.bar.openMenu(this, false);
      }
    });
    // Once a menu is open, pointing at another title opens that one.
    this.title.addEventListener('pointerenter', () => {
      if (this.bar.open && this.bar.open !== this) {
        this.bar.openMenu(this, false);
      }
    });
  }

  // A submenu's entries follow its caption, set in: a page has room, and
  // every entry stays one press away.
  fill(into, entries, depth = 0) {
    for (const entry of entries) {
      if (entry.kind === 'separator') {
        const line = document.createElement('div');
        line.className = 'menu-separator';
        line.setAttribute('role', 'separator');
        into.append(line);
        continue;
      }
      if (entry.kind === 'submenu') {
        // A group named for the submenu; its caption is only shown.
        const group = document.createElement('div');
        group.setAttribute('role', 'group');
        group.setAttribute('aria-label', entry.text.join(''));
        const heading = document.createElement('div');
        heading.className = 'menu-heading';
        heading.setAttribute('aria-hidden', 'true');
        heading.style.paddingLeft = `${depth}em`;
        heading.append(captionNode(entry.text));
        group.append(heading);
        into.append(group);
        this.fill(group, entry.items, depth + 1);
        continue;
      }
      const item = document.createElement('button');
      item.type = 'button';
      item.className = 'menu-item';
      item.setAttribute('role', 'menuitem');
      const caption = captionNode(entry.text);
      caption.style.paddingLeft = `${depth}em`;
      const keys = document.createElement('span');
      keys.className = 'keys';
      keys.textContent = entry.keysText;
      item.append(caption, keys);
      item.addEventListener('click', () => this.bar.choose(entry.command));
      into.append(item);
      this.items.push({ element: item, accessKey: entry.text[1].toUpperCase(), entry });
    }
  }
}

export class MenuBar {
  // description: {menus: [{text, items}]}; onCommand(id) when a command is
  // chosen.
  constructor(description, onCommand) {
    this.onCommand = onCommand;
    this.open = null;
    this.element = document.createElement('div');
    this.element.className = 'menubar';
    this.element.setAttribute('role', 'menubar');
    this.menus = description.menus.map((m) => new Menu(this, m));
    this.element.append(...this.menus.map((m) => m.element));
    this.shortcuts = this.menus.flatMap((m) => m.items.map((i) => i.entry)).filter((e) => e.keys);
    // A press anywhere else closes an open menu.
    this.outside = (event) => {
      if (this.open && !this.element.contains(event.target)) {
        this.close();
      }
    };
    document.addEventListener('pointerdown', this.outside, true);
  }

  dispose() {
    document.removeEventListener('pointerdown', this.outside, true);
  }

  openMenu(menu, byKeyboard) {
    this.close();
    this.open = menu;
    menu.panel.hidden = false;
    menu.title.classList.add('open');
    menu.title.setAttribute('aria-expanded', 'true');
    this.focusIndex = -1;
    if (byKeyboard) {
      this.move(1);
    }
  }

  close() {
    if (!this.open) {
      return;
    }
    this.open.panel.hidden = true;
    this.open.title.classList.remove('open');
    this.open.title.setAttribute('aria-expanded', 'false');
    if (this.open.element.contains(document.activeElement)) {
      document.activeElement.blur();
    }
    this.open = null;
  }

  choose(command) {
    this.close();
    this.onCommand(command);
  }

  // Moves the keyboard's place in the open menu by step, round the ends.
  move(step) {
    const items = this.open.items;
    if (items.length === 0) {
      return;
    }
    this.focusIndex = (this.focusIndex + step + items.length) % items.length;
    items[this.focusIndex].element.focus();
  }

  // Whether the key is one of the bar's shortcuts, whatever it would do now.
  isShortcut(event) {
    return this.shortcuts.some((e) => matches(e.keys, event));
  }

  // A key pressed while the window has the keyboard; true when the bar
  // took it.
  key(event) {
    if (this.open) {
      return this.keyInOpenMenu(event);
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey) {
      const letter = keyLetter(event);
      const menu = this.menus.find((m) => m.accessKey && m.accessKey === letter);
      if (menu) {
        this.openMenu(menu, true);
        return true;
      }
    }
    const entry = this.shortcuts.find((e) => matches(e.keys, event));
    if (entry) {
      this.onCommand(entry.command);
      return true;
    }
    return false;
  }

  keyInOpenMenu(event) {
    const menu = this.open;
    switch (event.key) {
      case 'Escape':
        this.close();
        return true;
      case 'ArrowDown':
        this.move(1);
        return true;
      case 'ArrowUp':
        this.move(-1);
        return true;
      case 'ArrowRight':
      case 'ArrowLeft': {
        const step = event.key === 'ArrowRight' ? 1 : -1;
        const at = this.menus.indexOf(menu);
        this.openMenu(this.menus[(at + step + this.menus.length) % this.menus.length], true);
        return true;
      }
      case 'Enter':
      case ' ': {
        const item = menu.items[this.focusIndex];
        if (item) {
          item.element.click();
        }
        return true;
      }
      default:
        break;
    }
    if (event.ctrlKey || event.metaKey) {
      // No shortcut acts while a menu is open; the browser gets the rest.
      return this.isShortcut(event);
    }
    const letter = keyLetter(event);
    if (event.altKey) {
      const other = this.menus.find((m) => m.accessKey && m.accessKey === letter);
      if (other) {
        this.openMenu(other, true);
        return true;
      }
    }
    const item = menu.items.find((i) => i.accessKey && i.accessKey === letter);
    if (item) {
      item.element.click();
    }
    return letter !== '';
  }
}
