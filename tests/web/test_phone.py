"""The page on a phone, in portrait and in landscape (a touch screen of
device pixel ratio 3), and on a large screen: the whole window on the
screen, as large as fits; targets a finger can hit and text one can read;
the paddle following a finger; the pointer in game pixels at any scale."""
import unittest

import game
from game import GameTest


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


# Each shown element matching the selector: its text, its size and its
# font's size as shown on the screen (through the window's scale and the
# page's zoom), in CSS pixels.
_SHOWN = """((selector) => [...document.querySelectorAll(selector)]
  .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
  .map((e) => {
    const r = e.getBoundingClientRect();
    const zoom = visualViewport.scale;
    const scaled = e.offsetHeight ? r.height / e.offsetHeight : 1;
    return {text: e.textContent.replace(/\\s+/g, ' ').trim(), width: r.width * zoom,
            height: r.height * zoom,
            font: parseFloat(getComputedStyle(e).fontSize) * scaled * zoom};
  }))(%r)"""

_WINDOW = """(() => {
  const r = document.querySelector('.window').getBoundingClientRect();
  const c = document.getElementById('client').getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
          canvasWidth: c.width, width: innerWidth, height: innerHeight};
})()"""

FINGER = 44
READABLE = 14


class Phone(GameTest):
    on_touch_screen = True

    def as_phone(self, width, height):
        self.page.show_as_phone(width, height, 3)
        self.touch_screen()

    def shown(self, selector):
        found = self.page.evaluate(_SHOWN % selector)
        self.assertTrue(found, f"nothing shown matches {selector}")
        return found

    def expect_finger_sized(self, selector, text_selector=None):
        for target in self.shown(selector):
            self.assertGreaterEqual(target["width"], FINGER - 0.01, f"{selector}: {target}")
            self.assertGreaterEqual(target["height"], FINGER - 0.01, f"{selector}: {target}")
        for text in self.shown(text_selector or selector):
            self.assertGreaterEqual(text["font"], READABLE - 0.01, f"{text_selector}: {text}")

    def test_portrait_and_landscape(self):
        for name, width, height in (("portrait", 390, 844), ("landscape", 844, 390)):
            with self.subTest(name):
                self.as_phone(width, height)
                self.start_on_samples()
                self.settle()
                # The page is laid out at the phone's width, not zoomed out.
                self.assertEqual(self.page.evaluate("[innerWidth, visualViewport.scale]"),
                                 [width, 1])
                shown = self.page.evaluate(_WINDOW)
                self.assertGreaterEqual(shown["left"], 0, shown)
                self.assertGreaterEqual(shown["top"], 0, shown)
                self.assertLessEqual(shown["right"], width, shown)
                self.assertLessEqual(shown["bottom"], height, shown)
                # As large as fits: the window fills the width or the
                # height of the room it has, less the page's margins.
                self.assertTrue(shown["right"] - shown["left"] > width - 40 or
                                shown["bottom"] > height - 150, shown)

                self.expect_finger_sized(".menu-title")
                self.tap(".menu-title", "Gra")
                self.expect_finger_sized(".menu-panel:not([hidden]) .menu-item")
                self.tap(".menu-title", "Gra")

                # A finger dragged over the game moves the paddle; the page
                # does not scroll under it.
                field = self.field()
                y = field[1] // 2
                path = self.drag_finger((300, 200, 120), y)
                self.press("s", ctrl=True)
                self.await_paddle(lambda p: p[0] == 120, "the paddle did not follow the finger")
                self.assertEqual(self.client_to_page(120, y), path[2], "the page moved")
                self.assertEqual(self.page.evaluate("[scrollX, scrollY]"), [0, 0])

                # Stop's question; or, should the run have ended first, the
                # box that says so.
                self.press("z", ctrl=True)
                self.await_box()
                self.expect_finger_sized("dialog[open] .box-buttons button",
                                         "dialog[open] .box-text")
                self.press("Enter")
                self.await_no_box()
                self.press("x", ctrl=True)
                self.await_box()
                self.tap("dialog[open] .box-buttons button", "Yes")
                self.await_end()
                self.expect_finger_sized("#ended button", "#ended p")


class LargeScreen(GameTest):
    """A desktop's large screen with a mouse: the window twice its size,
    in the middle, with its desktop look."""

    width, height = 1600, 1200

    def test_the_window_is_centred_and_scaled_by_a_whole_number(self):
        self.start_on_samples()
        self.settle()
        shown = self.page.evaluate(_WINDOW)
        self.assertEqual(shown["canvasWidth"], 591 * 2, shown)
        middle = (shown["left"] + shown["right"]) / 2
        self.assertLessEqual(abs(middle - shown["width"] / 2), 1, shown)
        # The desktop's menu bar, twice as large.
        bar = self.page.evaluate(_SHOWN % ".menubar")[0]
        self.assertEqual(bar["height"], 44)
        field = self.field()
        self.point_at(150, field[1] // 2)
        self.press("s", ctrl=True)
        self.await_paddle(lambda p: p[0] == 150, "the paddle did not go to game pixel 150")


if __name__ == "__main__":
    unittest.main()
