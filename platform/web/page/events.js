// The queue between the page and the program. The page's handlers only
// push here; the program takes events one at a time, and when none is left
// it waits on whenAny(), suspended, until the next push.

// The kinds of event and the bits of what a pointer move holds down are the
// program's own (Page.h, PageEvent); a test of the program checks that the
// two agree.
export const Kind = Object.freeze({
  AlarmRang: 1,
  MouseMoved: 2,
  CommandChosen: 3,
  BoxAnswered: 4,
  CloseRequested: 5,
});

export const Held = Object.freeze({
  Shift: 1,
  Alt: 2,
  Ctrl: 4,
  LeftButton: 8,
  RightButton: 16,
  MiddleButton: 32,
});

export class EventQueue {
  constructor() {
    this.queue = [];
    this.wake = null;
  }

  // event: [kind, target, a, b, c], whole numbers.
  push(event) {
    const last = this.queue[this.queue.length - 1];
    // Moves pile up while the program is busy; only where the pointer is
    // now matters to it.
    if (last && event[0] === Kind.MouseMoved && last[0] === Kind.MouseMoved &&
        last[1] === event[1]) {
      this.queue[this.queue.length - 1] = event;
    } else {
      this.queue.push(event);
    }
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      wake();
    }
  }

  take() {
    return this.queue.shift();
  }

  whenAny() {
    if (this.queue.length > 0) {
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      this.wake = resolve;
    });
  }

  // A program that has ended is never woken again.
  close() {
    this.queue = [];
    this.wake = null;
    this.push = () => {};
  }
}
