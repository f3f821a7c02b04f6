"""The fixture the end-to-end tests share: the built page served from a
folder of the test's making, opened in a headless browser, and what a test
does with it: look at the canvas, the boxes and the page's state, point,
touch and type.

The browser is Chromium, driven through its DevTools protocol, or with
RONDALIN_BROWSER=firefox Firefox, driven through WebDriver BiDi; the tests
are the same. It runs once per test program (start_browser, stop_browser);
each test opens a page of its own in a fresh browser context.
"""
import base64
import math
import os
import shutil
import tempfile
import time
import unittest

import bidi
import cdp
from chromium import Chromium
from firefox import Firefox
from pictures import filled, read_bmp
from scene import first_frame, frame_mismatch
from served import ServedFolder

# The page as the build made it (build-web/rondalin-web): CTest says where.
BUILT = os.environ.get("RONDALIN_WEB_FOLDER", "")
PICTURE_NAMES = ("background.bmp", "ball.bmp", "paddle.bmp")
# axe-core's script, as npm installed it for the tests.
AXE = os.environ.get("RONDALIN_AXE", "")

# Deadlines: generous, as another build may share the machine.
START_UP = 60.0
SHORT = 20.0

# The engine: its launcher and its protocol's connection and page.
ENGINES = {
    "chromium": (Chromium, cdp.Connection, cdp.Page),
    "firefox": (Firefox, bidi.Connection, bidi.Page),
}
BROWSER = os.environ.get("RONDALIN_BROWSER", "chromium")

_browser = None
_connection = None


def engine():
    if BROWSER not in ENGINES:
        raise RuntimeError(f"RONDALIN_BROWSER={BROWSER!r}: the tests know "
                           + " and ".join(sorted(ENGINES)))
    return ENGINES[BROWSER]


def on_firefox():
    return BROWSER == "firefox"


def chromium_only(reason):
    """Marks a test of what Chromium alone does or can be made to do; on
    Firefox it is skipped, saying why."""
    return unittest.skipIf(on_firefox(), f"Chromium only: {reason}")


def start_browser(touch_screen=False):
    """touch_screen: Firefox shows its pages as a touch screen would
    (pointer: coarse) only when started so, for the whole run; Chromium is
    made one page by page, by its emulation, whatever this says."""
    global _browser, _connection
    if not os.path.isfile(os.path.join(BUILT, "index.html")):
        raise RuntimeError(f"no built page in '{BUILT}'; set RONDALIN_WEB_FOLDER "
                           "(scripts/build-web.sh builds build-web/rondalin-web)")
    launcher, connection, _ = engine()
    _browser = launcher(touch_screen=True) if on_firefox() and touch_screen else launcher()
    try:
        _connection = connection(_browser.url)
    except Exception:
        _browser.stop()
        _browser = None
        raise


def stop_browser():
    global _browser, _connection
    if _connection:
        _connection.close()
        _connection = None
    if _browser:
        _browser.stop()
        _browser = None


def samples():
    """The sample pictures, as the game reads them."""
    return {name: read_bmp(os.path.join(BUILT, name)) for name in PICTURE_NAMES}


def sample_bytes(name):
    with open(os.path.join(BUILT, name), "rb") as f:
        return f.read()


def samples_but(**changes):
    """The sample pictures' bytes with some changed: name (without .bmp) ->
    bytes, or None for a missing file."""
    pictures = {name: sample_bytes(name) for name in PICTURE_NAMES}
    for stem, data in changes.items():
        if data is None:
            del pictures[stem + ".bmp"]
        else:
            pictures[stem + ".bmp"] = data
    return pictures


def wait_until(condition, timeout, what):
    """Polls condition until it gives something true; fails the test with
    `what` (a text, or a function giving one from the last value) at the
    deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            message = what(value) if callable(what) else what
            raise AssertionError(f"{message} (waited {timeout:.0f} s)")
        time.sleep(0.02)


# Scripts run in the page.
_READ_CANVAS = """(() => {
  const c = document.getElementById('client');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 0x8000) {
    s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
  }
  return [c.width, c.height, btoa(s)];
})()"""

_LOCATE = """((sets) => {
  const c = document.getElementById('client');
  if (!c || c.closest('.window.hidden')) return null;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const wanted = sets.map((s) => new Set(s));
  const boxes = sets.map(() => null);
  for (let y = 0; y < c.height; ++y) {
    for (let x = 0; x < c.width; ++x) {
      const i = (y * c.width + x) * 4;
      const rgb = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      wanted.forEach((set, k) => {
        if (set.has(rgb)) {
          const b = boxes[k];
          boxes[k] = b ? [Math.min(b[0], x), Math.min(b[1], y), Math.max(b[2], x + 1),
                          Math.max(b[3], y + 1)] : [x, y, x + 1, y + 1];
        }
      });
    }
  }
  return boxes;
})(%s)"""

_BOXES = """[...document.querySelectorAll('dialog[open]')].map((d) => ({
  caption: d.querySelector('.box-title').textContent,
  text: d.querySelector('.box-text').textContent,
  buttons: [...d.querySelectorAll('.box-buttons button')].map((b) => b.textContent),
  icon: d.querySelector('.box-icon') ? d.querySelector('.box-icon').className : null,
}))"""

_STATUS = """(() => {
  const r = window.rondalin;
  const w = document.querySelector('.window');
  return r ? {
    state: r.state,
    exitCode: r.exitCode,
    shown: !!w && !w.classList.contains('hidden'),
    firstFrame: r.host ? r.host.firstFrameAt : null,
    rings: r.host ? r.host.rings : 0,
    timeouts: r.host ? r.host.timeouts.size : 0,
    ended: !document.getElementById('ended').hidden,
    ownPictures: r.ownPictures,
    title: document.title,
  } : null;
})()"""


def packed(colours):
    return sorted((r << 16) | (g << 8) | b for r, g, b in colours)


class GameTest(unittest.TestCase):
    """A test with a page of its own. Folders it makes and servers it starts
    go when it ends."""

    width, height, scale = 800, 700, 1
    # Whether the tests of the class need a touch screen's browser: on
    # Firefox that is the browser's for a whole run, so a class that needs
    # otherwise than the one before gets its browser started anew.
    on_touch_screen = False

    @classmethod
    def setUpClass(cls):
        if on_firefox() and _browser and _browser.touch_screen != cls.on_touch_screen:
            stop_browser()
            start_browser(touch_screen=cls.on_touch_screen)

    def setUp(self):
        self.servers = []
        self.folders = []
        self.page = engine()[2](_connection, self.width, self.height, self.scale)
        self.pictures = samples()
        self.addCleanup(self._clean)

    def _clean(self):
        console = self.page.console()
        self.page.close()
        for server in self.servers:
            server.stop()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
        problems = [line for line in console if line.startswith(("error", "exception"))]
        if problems:
            raise AssertionError("the page reported: " + "\n".join(problems))

    # Folders and pages

    def folder(self, pictures=None):
        """A copy of the built page whose pictures are `pictures` (name ->
        bytes; a name left out is a missing file), the samples by default."""
        folder = tempfile.mkdtemp(prefix="rondalin-web-test-")
        self.folders.append(folder)
        for name in os.listdir(BUILT):
            if name not in PICTURE_NAMES:
                shutil.copy(os.path.join(BUILT, name), folder)
        if pictures is None:
            pictures = {name: sample_bytes(name) for name in PICTURE_NAMES}
        for name, data in pictures.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        return folder

    def files_to_pick(self, files):
        """Paths of these files (name -> bytes), in the order given, in a
        copy of the built page of their own, as the player would pick
        them."""
        folder = self.folder(files)
        return [os.path.join(folder, name) for name in files]

    def serve(self, folder, host=None, held=()):
        """A server of the folder that stops when the test ends (host as
        ServedFolder takes it); the files named in held are served only
        once it is released."""
        server = ServedFolder(folder, host=host, held=held)
        self.servers.append(server)
        return server

    def open(self, folder=None, held=(), host=None):
        """Serves the folder (a copy of the built page with the samples by
        default) and opens the page on it; the files named in held are
        served only once the server returned is released; host as
        ServedFolder takes it."""
        server = self.serve(folder or self.folder(), host=host, held=held)
        self.page.navigate(server.url)
        wait_until(lambda: self.status(), START_UP, "the page never started the game")
        return server

    def start_on_samples(self):
        self.open()
        self.await_first_frame()

    def await_first_frame(self):
        wait_until(lambda: (self.status() or {}).get("firstFrame"), START_UP,
                   lambda _: f"no frame reached the canvas; boxes {self.boxes()}, "
                             f"status {self.status()}")

    def await_frame_of(self, pictures, what):
        """Waits for a run's first frame drawn of these pictures
        (background, ball, paddle) with no box open."""
        expected = first_frame((591, 420), *pictures)

        def shown():
            status = self.status()
            if (not status or status["state"] != "running" or not status["firstFrame"]
                    or self.boxes()):
                return None
            return frame_mismatch(expected, self.canvas()[2]) == ""

        wait_until(shown, START_UP,
                   lambda _: f"{what}; status {self.status()}, boxes {self.boxes()}, "
                             + frame_mismatch(expected, self.canvas()[2]))

    def status(self):
        return self.page.evaluate(_STATUS)

    def boxes(self):
        return self.page.evaluate(_BOXES)

    def await_box(self, timeout=SHORT):
        return wait_until(lambda: self.boxes(), timeout, "no box opened")[-1]

    def await_no_box(self):
        wait_until(lambda: not self.boxes(), SHORT,
                   lambda _: f"the box stayed open: {self.boxes()}")

    def end_panel(self):
        """What the end panel says, and its buttons' captions."""
        return self.page.evaluate("""(() => {
          const p = document.getElementById('ended');
          return {reason: document.getElementById('end-reason').textContent,
                  buttons: [...p.querySelectorAll('button')].map((b) => b.textContent)};
        })()""")

    def await_end(self):
        return wait_until(lambda: (s := self.status()) and s["state"] == "ended" and s,
                          SHORT, lambda _: f"the game did not end: {self.status()}")

    # The canvas

    def canvas(self):
        """(width, height, rgba bytes) of the client area as the canvas
        holds it."""
        width, height, data = self.page.evaluate(_READ_CANVAS)
        return width, height, base64.b64decode(data)

    def field(self):
        return tuple(self.page.evaluate(
            "(() => { const c = document.getElementById('client'); return [c.width, c.height]; })()"))

    def locate(self):
        """(ball box, paddle box), each (left, top, right, bottom) in client
        pixels or None, by the sample sprites' colours."""
        found = self.page.evaluate(_LOCATE % [
            packed(self.pictures["ball.bmp"].colours(without_white=True)),
            packed(self.pictures["paddle.bmp"].colours(without_white=True))])
        return (None, None) if found is None else tuple(
            tuple(b) if b else None for b in found)

    def ball(self):
        box = self.locate()[0]
        return (box[0], box[1]) if box else None

    def paddle(self):
        box = self.locate()[1]
        return (box[0], box[1]) if box else None

    def await_ball(self, condition, what, timeout=SHORT):
        return wait_until(lambda: (b := self.ball()) is not None and condition(b) and b,
                          timeout, lambda _: f"{what}; ball at {self.ball()}")

    def await_paddle(self, condition, what, timeout=SHORT):
        return wait_until(lambda: (p := self.paddle()) is not None and condition(p) and p,
                          timeout, lambda _: f"{what}; paddle at {self.paddle()}")

    # Input

    def client_to_page(self, x, y):
        """The page point over the centre of client pixel x, y; where the
        browser places the pointer on whole CSS pixels, the whole one
        nearest the centre that still lies over that client pixel."""
        left, top, scale_x, scale_y = self.page.evaluate("""(() => {
          const c = document.getElementById('client');
          const r = c.getBoundingClientRect();
          return [r.left, r.top, r.width / c.width, r.height / c.height];
        })()""")
        if not self.page.whole_pixel_pointer:
            return left + (x + 0.5) * scale_x, top + (y + 0.5) * scale_y
        return (_whole_within(left + x * scale_x, scale_x),
                _whole_within(top + y * scale_y, scale_y))

    def point_at(self, x, y):
        self.page.mouse("mouseMoved", *self.client_to_page(x, y))

    def press(self, key, **modifiers):
        self.page.key(key, **modifiers)

    def click(self, selector, text=None):
        """Clicks the shown element matching selector (and text, when
        given) with the mouse."""
        at = wait_until(lambda: self._find(selector, text), SHORT,
                        f"nothing shown matches {selector} {text or ''}")
        self.page.click(*at)

    def tap(self, selector, text=None):
        """Taps the shown element matching selector (and text, when given)
        with a finger: the page needs touch emulation on."""
        at = wait_until(lambda: self._find(selector, text), SHORT,
                        f"nothing shown matches {selector} {text or ''}")
        self.page.touch("touchStart", [at])
        self.page.touch("touchEnd", [])

    def drag_finger(self, xs, y):
        """Drags a finger over client row y through client columns xs; the
        page points it went through."""
        path = [self.client_to_page(x, y) for x in xs]
        self.page.touch("touchStart", [path[0]])
        for point in path[1:]:
            self.page.touch("touchMove", [point])
        self.page.touch("touchEnd", [])
        return path

    def _find(self, selector, text):
        return self.page.evaluate("""((s, t) => {
          const e = [...document.querySelectorAll(s)].find(
            (x) => x.getClientRects().length > 0 &&
                   getComputedStyle(x).visibility !== 'hidden' &&
                   (t === null || x.textContent.includes(t)));
          if (!e) return null;
          const r = e.getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2];
        })(%r, %s)""" % (selector, "null" if text is None else repr(text)))

    def touch_screen(self):
        """Makes the page a touch screen's and waits until its layout is the
        one for fingers (pointer: coarse) where the browser says so."""
        self.page.enable_touch()
        # A Firefox not started as a touch screen takes touch input as it
        # is, with the mouse's layout.
        if not on_firefox() or _browser.touch_screen:
            wait_until(lambda: self.page.evaluate("matchMedia('(pointer: coarse)').matches"),
                       SHORT, "the page never saw a touch screen")
        self.settle()

    def settle(self):
        """Waits for the page's next two frames: whatever a change of the
        room asked of the layout has been done."""
        self.page.evaluate("new Promise((done) => requestAnimationFrame("
                           "() => requestAnimationFrame(() => done(0))))")

    def pick_files(self, paths):
        """The player picks these files in the page's file input."""
        self.page.set_files("#own-pictures", paths)

    # Checks

    def accessibility_violations(self):
        """axe-core's serious and critical findings on the page as it is
        now: 'rule (impact): targets' lines."""
        if not AXE or not os.path.isfile(AXE):
            raise RuntimeError(f"axe-core is not at '{AXE}'; set RONDALIN_AXE "
                               "(the web tests' CTest fixture installs it with npm ci)")
        with open(AXE, encoding="utf-8") as f:
            self.page.evaluate(f.read() + "\n0")
        found = self.page.evaluate("""axe.run(document, {resultTypes: ['violations']})
          .then((r) => r.violations.map((v) => [v.id, v.impact,
            v.nodes.map((n) => n.target.join(' ')).join(', ')]))""")
        return [f"{rule} ({impact}): {where}" for rule, impact, where in found
                if impact in ("serious", "critical")]

    # The game

    def hold_paddle_for_first_landing(self):
        """Points where the paddle catches the ball's first fall from the
        top centre (it starts down and to the right)."""
        field = self.field()
        ball, paddle = self.pictures["ball.bmp"], self.pictures["paddle.bmp"]
        from scene import ball_start, landing_from
        landing = landing_from(ball_start(field, ball), (1, 1), field, ball, paddle)
        self.point_at(landing + ball.width // 2 - paddle.width // 2, field[1] // 2)


def _whole_within(start, size):
    """The whole number nearest start + size / 2 in [start, start + size),
    or that centre when the span holds none."""
    low, high = math.ceil(start), math.ceil(start + size) - 1
    if low > high:
        return start + size / 2
    return min(max(math.floor(start + size / 2), low), high)


def wide_paddle(field_width, colour=(230, 160, 20)):
    """A paddle as wide as the field and more: no ball gets past it."""
    from pictures import bmp_bytes
    return bmp_bytes(filled(field_width + 20, 14, colour))
