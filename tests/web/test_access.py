"""The page as a finished game page: axe-core finds nothing serious with
the game showing, its menu open, a question open and at the end; a plain
load says nothing in the console; the focused box button shows its ring
after the mouse too; a held Enter that answers a box presses nothing
after it."""
import unittest

import game
from game import GameTest, SHORT, wait_until


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


_FOCUS_RING = """(() => {
  const e = document.activeElement;
  const s = getComputedStyle(e);
  return {text: e.textContent, style: s.outlineStyle, width: parseFloat(s.outlineWidth)};
})()"""


class Access(GameTest):
    def expect_no_serious_violation(self, state):
        self.assertEqual(self.accessibility_violations(), [], f"axe-core, {state}")

    def test_axe_finds_nothing_serious_in_any_state(self):
        self.start_on_samples()
        self.expect_no_serious_violation("the game showing")
        self.click(".menu-title", "Gra")
        self.assertEqual(self.page.evaluate(
            "document.querySelector('.menu-title').getAttribute('aria-expanded')"), "true")
        self.expect_no_serious_violation("the menu open")
        self.press("Escape")
        self.press("x", ctrl=True)
        self.await_box()
        self.expect_no_serious_violation("a question open")
        self.press("Enter")
        self.await_end()
        self.expect_no_serious_violation("the end panel")

    def test_the_page_has_its_heading_landmarks_a_named_game_and_full_screen(self):
        self.start_on_samples()
        found = self.page.evaluate("""(() => ({
          heading: document.querySelector('h1').textContent,
          fullscreen: !document.getElementById('fullscreen').hidden,
          main: !!document.querySelector('main #stage'),
          canvas: [document.getElementById('client').getAttribute('role'),
                   document.getElementById('client').getAttribute('aria-label')],
          bar: [...document.querySelector('[role=menubar]').querySelectorAll('[role=menuitem]')]
            .filter((e) => e.closest('[role=menu]') === null)
            .map((e) => [e.textContent, e.getAttribute('aria-haspopup'),
                         e.getAttribute('aria-expanded')]),
        }))()""")
        self.assertEqual(found["heading"], "Rondalin")
        self.assertTrue(found["fullscreen"], "no full screen button on a page of its own")
        self.assertTrue(found["main"])
        self.assertEqual(found["canvas"][0], "img")
        self.assertIn("gry", found["canvas"][1])
        self.assertEqual(found["bar"], [["Gra", "menu", "false"]])

    def test_a_plain_load_says_nothing_in_the_console(self):
        # Chromium's log has what the browser itself says of the page too (a
        # failed request among it); Firefox tells its driver the page's
        # console alone.
        if not game.on_firefox():
            self.page.send("Log.enable")
        self.start_on_samples()
        self.settle()
        wait_until(lambda: self.page.evaluate("document.readyState") == "complete", SHORT,
                   "the page never finished loading")
        icons = self.page.evaluate("""Promise.all([...document.querySelectorAll('link[rel=icon]')]
          .map((l) => fetch(l.href).then((r) => [l.getAttribute('href'), r.status])))""")
        self.assertTrue(icons, "the page names no icon (the browser would ask for favicon.ico)")
        self.assertEqual([status for _, status in icons], [200] * len(icons), icons)
        said = [] if game.on_firefox() else [
            params["entry"]["text"] for method, params in
            self.page.connection.events.get(self.page.session, [])
            if method == "Log.entryAdded"]
        self.assertEqual(said + self.page.console(), [])

    def test_the_focused_box_button_shows_its_ring_after_the_mouse(self):
        self.start_on_samples()
        self.click(".menu-title", "Gra")
        self.click(".menu-item", "Wyjdź")
        self.await_box()
        ring = self.page.evaluate(_FOCUS_RING)
        self.assertEqual(ring["text"], "Yes")
        self.assertNotEqual(ring["style"], "none", ring)
        self.assertGreaterEqual(ring["width"], 2, ring)
        self.click("dialog[open] .box-buttons button", "No")
        self.await_no_box()

    def test_a_held_enter_answering_a_box_presses_nothing_after_it(self):
        for answer, state in (("Yes", "ended"), ("No", "running")):
            with self.subTest(answer):
                self.page.intercept_file_chooser()
                self.start_on_samples()
                # The player had the file input focused (a pick, or Tab),
                # then asked to leave and holds Enter on an answer.
                self.page.evaluate("document.getElementById('own-pictures').focus()")
                self.press("x", ctrl=True)
                self.await_box()
                if answer == "No":
                    self.press("Tab")
                self.assertEqual(self.page.evaluate("document.activeElement.textContent"), answer)
                self.page.key_down("Enter")
                wait_until(lambda: self.status()["state"] == state and not self.boxes(), SHORT,
                           lambda _: f"Enter on {answer} did not leave the game {state}")
                for _ in range(5):
                    self.page.key_down("Enter", repeat=True)
                self.page.key_up("Enter")
                self.settle()
                self.assertEqual(self.status()["state"], state, "the held Enter did more")
                self.assertEqual(self.boxes(), [], "the held Enter opened a box")
                self.assertEqual(self.page.file_choosers_opened(), 0,
                                 "the held Enter opened the file chooser")


if __name__ == "__main__":
    unittest.main()
