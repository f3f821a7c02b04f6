"""The game's pace in the page: 64 ticks a second, counted from the page's
own record of the ticks that ran.

The page notes the end of every alarm ring the program handled (the game's
timer is its one alarm, and each ring is one tick). A busy machine can only
slow the game, so the fastest 10 s stretch of about 13 s of play shows the
pace the game keeps when it gets its turn; the ball never stops, as the
paddle is wider than the field.
"""
import game
from game import GameTest, wait_until, wide_paddle

PLAY_MS = 13_000
STRETCH_MS = 10_000


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


class Pace(GameTest):
    def test_64_ticks_a_second_over_10_seconds(self):
        pictures = {name: game.sample_bytes(name) for name in game.PICTURE_NAMES}
        pictures["paddle.bmp"] = wide_paddle(591)
        self.open(self.folder(pictures))
        self.await_first_frame()
        self.press("s", ctrl=True)
        ends = wait_until(
            lambda: (e := self.page.evaluate("window.rondalin.host.ringEnds.slice()")) and
            e[-1] - e[0] >= PLAY_MS and e, PLAY_MS / 1000 + game.START_UP,
            lambda e: f"the game did not play {PLAY_MS} ms: {len(e or [])} ticks seen")
        self.assertEqual(self.boxes(), [], "the run ended")
        # Ticks counted as the steps between them: from each tick, how many
        # follow it within 10 s.
        best = 0
        last = 0
        for i, start in enumerate(ends):
            if ends[-1] < start + STRETCH_MS:
                break  # no whole stretch from here on
            while last + 1 < len(ends) and ends[last + 1] <= start + STRETCH_MS:
                last += 1
            best = max(best, last - i)
        rate = best / (STRETCH_MS / 1000)
        print(f"fastest {STRETCH_MS // 1000} s stretch: {best} ticks, {rate:.1f} a second "
              f"({len(ends)} ticks over {(ends[-1] - ends[0]) / 1000:.1f} s)")
        self.assertGreaterEqual(rate, 62, f"the game keeps {rate:.1f} ticks a second")
        self.assertLessEqual(rate, 66, f"the game keeps {rate:.1f} ticks a second")


if __name__ == "__main__":
    import unittest
    unittest.main()
