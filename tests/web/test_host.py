"""The page embedded as game sites embed it: in an <iframe> on a page of
another origin, sandboxed or not. A press or a tap on the game gives it
the keyboard, so the game's shortcuts reach it and not the host page."""
import os
import unittest

import game
from game import GameTest, SHORT, wait_until


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


HOST_PAGE = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A game site</title></head>
<body>
<input id="search" aria-label="search" autofocus>
<iframe src="%s" width="700" height="560" %s title="Rondalin"></iframe>
<script>
  // What of the keyboard reached the host page itself.
  window.hostKeys = [];
  // A modifier's own press is no shortcut (DevTools' input sends none).
  addEventListener('keydown', (e) => ['Control', 'Alt', 'Shift', 'Meta'].includes(e.key) ||
                   hostKeys.push((e.ctrlKey ? 'Ctrl+' : '') + e.key));
</script>
</body></html>
"""

_FRAME_STATUS = """(() => {
  const r = window.rondalin;
  return r && r.host ? {firstFrame: r.host.firstFrameAt, timeouts: r.host.timeouts.size,
                        rings: r.host.rings} : null;
})()"""


class Hosted(GameTest):
    def host(self, sandbox):
        """Serves the game and, on another origin, a page that embeds it;
        opens that page. The game's origin."""
        served = self.serve(self.folder())
        host_folder = self.folder({})
        with open(os.path.join(host_folder, "host.html"), "w") as f:
            f.write(HOST_PAGE % (served.url, f'sandbox="{sandbox}"' if sandbox else ""))
        host = self.serve(host_folder)
        self.assertNotEqual(host.url, served.url)
        self.page.navigate(host.url + "host.html")
        return served.url

    def in_frame(self, origin, expression):
        return self.page.evaluate(expression, frame=origin)

    def game_centre(self, origin):
        """The point of the host page over the middle of the game's canvas."""
        frame = self.page.evaluate(
            "(() => { const r = document.querySelector('iframe').getBoundingClientRect();"
            " return [r.left, r.top]; })()")
        inner = self.in_frame(origin, """(() => {
          const r = document.getElementById('client').getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2]; })()""")
        border = self.page.evaluate(
            "(() => { const s = getComputedStyle(document.querySelector('iframe'));"
            " return [parseFloat(s.borderLeftWidth) + parseFloat(s.paddingLeft),"
            " parseFloat(s.borderTopWidth) + parseFloat(s.paddingTop)]; })()")
        return frame[0] + border[0] + inner[0], frame[1] + border[1] + inner[1]

    def test_a_press_or_a_tap_on_the_game_in_a_frame_gives_it_the_keyboard(self):
        cases = [
            ("plain frame, mouse", None, False),
            ("sandboxed frame, mouse", "allow-scripts allow-same-origin", False),
            ("plain frame, finger", None, True),
            ("sandboxed frame, finger", "allow-scripts allow-same-origin", True),
        ]
        for name, sandbox, by_finger in cases:
            with self.subTest(name):
                origin = self.host(sandbox)
                wait_until(lambda: self.frame_status(origin), game.START_UP,
                           "the game in the frame drew no frame")
                # A frame not allowed full screen offers none.
                self.assertTrue(self.in_frame(
                    origin, "document.getElementById('fullscreen').hidden"))
                if by_finger:
                    self.touch_screen()
                # The host page has the keyboard: Ctrl+S is its own.
                self.press("s", ctrl=True)
                self.assertEqual(self.page.evaluate("hostKeys"), ["Ctrl+s"])
                self.assertEqual(self.in_frame(origin, _FRAME_STATUS)["timeouts"], 0)

                x, y = self.game_centre(origin)
                if by_finger:
                    self.page.touch("touchStart", [(x, y)])
                    self.page.touch("touchEnd", [])
                else:
                    self.page.click(x, y)
                self.press("s", ctrl=True)
                wait_until(lambda: self.in_frame(origin, _FRAME_STATUS)["rings"] > 0, SHORT,
                           lambda _: "Ctrl+S after a press on the game did not start the ball; "
                                     f"the host page had {self.page.evaluate('hostKeys')}")
                self.assertEqual(self.page.evaluate("hostKeys"), ["Ctrl+s"],
                                 "keys reached the host page after the press on the game")

    def frame_status(self, origin):
        try:
            status = self.in_frame(origin, _FRAME_STATUS)
        except Exception:
            return None  # the frame has no document of the game yet
        return status and status["firstFrame"]


if __name__ == "__main__":
    unittest.main()
