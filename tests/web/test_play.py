"""Playing in the page: the ball started, turned by the paddle and missed;
Stop and the exit question answered every way; the menu by mouse and by
Alt+G."""
import game
from game import GameTest, SHORT, wait_until, wide_paddle
from scene import ball_start, landing_x


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


class Play(GameTest):
    def start_with_a_wide_paddle(self):
        """The samples with a paddle wider than the field: no run ends, so
        the questions never race the box of a missed ball."""
        pictures = {name: game.sample_bytes(name) for name in game.PICTURE_NAMES}
        pictures["paddle.bmp"] = wide_paddle(591)
        self.open(self.folder(pictures))
        self.await_first_frame()

    def ball_moves_on(self, what):
        before = self.ball()
        self.await_ball(lambda b: b != before, what)

    def expect_stopped_at_the_start(self):
        field = self.field()
        start = ball_start(field, self.pictures["ball.bmp"])
        self.await_ball(lambda b: b == start, "the ball is not back at the top centre")
        self.assertEqual(self.status()["timeouts"], 0, "a tick is still to come")
        self.assertEqual(self.ball(), start)

    def test_start_bounce_and_miss(self):
        self.start_on_samples()
        field = self.field()
        ball, paddle = self.pictures["ball.bmp"], self.pictures["paddle.bmp"]
        start = ball_start(field, ball)
        # The paddle waits where the ball first comes down, before it starts.
        self.hold_paddle_for_first_landing()
        self.press("s", ctrl=True)
        moved = self.await_ball(lambda b: b != start, "Ctrl+S did not start the ball")
        self.assertGreater(moved[0], start[0], "first movement is to the right")
        self.assertGreater(moved[1], start[1], "first movement is down")

        lowest = [0]

        def went_up():
            if self.boxes():
                raise AssertionError(f"the run ended with the paddle under the ball: {self.boxes()}")
            b = self.ball()
            if b is None:
                return False
            lowest[0] = max(lowest[0], b[1])
            # Only the paddle sends a ball in the lower half up again.
            return lowest[0] > field[1] // 2 and b[1] < lowest[0] - 30

        wait_until(went_up, SHORT, lambda _: f"the ball never went up; lowest top {lowest[0]}")

        # Now the paddle keeps away from wherever the ball comes down next.
        seen = [None, None]

        def missed():
            boxes = self.boxes()
            if boxes:
                return boxes
            b = self.ball()
            if b is not None and b != seen[1]:
                seen[0], seen[1] = seen[1], b
                landing = landing_x(seen[0], seen[1], field, ball, paddle)
                if landing is not None:
                    away = 0 if landing > field[0] // 2 else field[0]
                    self.point_at(away, field[1] // 2)
            return None

        box = wait_until(missed, SHORT, "a missed ball showed no box")[-1]
        self.assertEqual(box["caption"], "Rondalin")
        self.assertEqual(box["text"], "Koniec gry!")
        self.assertEqual(box["buttons"], ["OK"])
        self.assertIsNone(box["icon"])
        # Nothing ticks under the box; after it the frame shows the ball
        # back at the top centre, where it stays.
        self.assertEqual(self.status()["timeouts"], 0)
        self.press("Enter")
        self.await_no_box()
        self.await_ball(lambda b: b == start, "after the box the ball is not at the top centre")
        self.assertEqual(self.status()["timeouts"], 0, "the ball goes on after the run ended")

    def test_stop_answered_no_goes_on_and_yes_puts_everything_back(self):
        self.start_with_a_wide_paddle()
        # Stop while idle asks nothing.
        self.press("z", ctrl=True)
        self.press("s", ctrl=True)
        self.ball_moves_on("Ctrl+S did not start the ball")
        self.assertEqual(self.boxes(), [], "Stop while idle asked something")
        for answer in ("n", "Escape"):
            with self.subTest(answer=answer):
                self.press("z", ctrl=True)
                box = self.await_box()
                self.assertEqual(box["caption"], "Confirm")
                self.assertEqual(box["text"], "Czy na pewno chcesz zatrzymać grę?")
                self.assertEqual(box["buttons"], ["Yes", "No"])
                self.assertIn("question", box["icon"])
                # No tick while the question is open.
                self.assertEqual(self.status()["timeouts"], 0)
                under = self.ball()
                self.press(answer)
                self.await_no_box()
                self.await_ball(lambda b: b != under, f"the ball stopped although {answer} said No")
        self.press("z", ctrl=True)
        self.await_box()
        self.press("Enter")
        self.await_no_box()
        self.expect_stopped_at_the_start()
        # The paddle, wider than the field, is centred on it again: it shows
        # from the left edge, at the bottom.
        field = self.field()
        self.assertEqual(self.paddle(), (0, field[1] - 14))

    def test_exit_question_escape_goes_on_enter_ends_the_game(self):
        self.start_with_a_wide_paddle()
        self.press("s", ctrl=True)
        self.ball_moves_on("Ctrl+S did not start the ball")
        self.press("x", ctrl=True)
        box = self.await_box()
        self.assertEqual(box["caption"], "Confirm")
        self.assertEqual(box["text"], "Czy na pewno chcesz wyjść z programu?")
        self.press("Escape")
        self.await_no_box()
        self.ball_moves_on("the game did not go on after Escape")
        self.assertEqual(self.status()["state"], "running")

        self.press("x", ctrl=True)
        self.await_box()
        self.press("Enter")
        ended = self.await_end()
        self.assertEqual(ended["exitCode"], 0)
        self.assertTrue(ended["ended"], "the page does not say the game has ended")
        self.assertEqual(self.page.evaluate(
            "[document.querySelectorAll('canvas').length, "
            "document.querySelectorAll('.menubar').length, "
            "document.querySelectorAll('dialog').length]"), [0, 0, 0],
            "the canvas, the menu or a box stayed on the page")
        self.assertIn("Gra zakończona", self.page.evaluate(
            "document.getElementById('ended').textContent"))
        # And it starts again from there.
        self.click("#again")
        wait_until(lambda: (s := self.status()) and s["state"] == "running" and s["firstFrame"],
                   SHORT, lambda _: f"the game did not start again: {self.status()}")
        self.expect_stopped_at_the_start()

    def test_exit_question_idle_answered_no_stays_idle(self):
        self.start_on_samples()
        self.press("x", ctrl=True)
        self.await_box()
        self.press("n")
        self.await_no_box()
        self.assertEqual(self.status()["timeouts"], 0, "the timer came on after No")
        self.assertEqual(self.status()["state"], "running")

    def test_menu_by_mouse_and_by_alt_g(self):
        self.start_with_a_wide_paddle()
        self.click(".menu-title", "Gra")
        items = self.page.evaluate(
            "[...document.querySelectorAll('.menu-panel:not([hidden]) .menu-item')]"
            ".map((i) => i.innerText.replace(/\\s+/g, ' ').trim())")
        self.assertEqual(items, ["Start Ctrl+S", "Stop Ctrl+Z", "Wyjdź Ctrl+X"])
        self.click(".menu-item", "Start")
        self.ball_moves_on("Start from the menu did not start the ball")

        # Alt+G opens it, T is Stop; the question's No by mouse.
        self.press("g", alt=True)
        wait_until(lambda: self.page.evaluate(
            "!document.querySelector('.menu-panel').hidden"), SHORT, "Alt+G opened no menu")
        self.press("t")
        box = self.await_box()
        self.assertEqual(box["text"], "Czy na pewno chcesz zatrzymać grę?")
        self.click("dialog[open] .box-buttons button", "No")
        self.await_no_box()
        self.ball_moves_on("the game did not go on after No")

        # Alt+G, S while running changes nothing; W asks to leave, Yes by mouse.
        self.press("g", alt=True)
        self.press("w")
        self.await_box()
        self.click("dialog[open] .box-buttons button", "Yes")
        self.assertEqual(self.await_end()["exitCode"], 0)

    def test_only_the_exact_shortcut_acts_and_the_browser_keeps_the_rest(self):
        self.start_with_a_wide_paddle()
        # What the page did with each key: taken from the browser or not.
        self.page.evaluate("""window.__keys = [];
          window.addEventListener('keydown', (e) => window.__keys.push(
            [e.key, e.ctrlKey, e.shiftKey, e.altKey, e.defaultPrevented]), true); 0""")
        for keys in ({"shift": True}, {"alt": True}):
            self.press("s", ctrl=True, **keys)
        self.press("s")
        # A shortcut that acts would set the timer going at once.
        self.assertEqual(self.status()["timeouts"], 0, "a shortcut with other keys started the ball")
        self.press("s", ctrl=True)
        wait_until(lambda: self.status()["timeouts"] == 1, SHORT, "Ctrl+S did not start the timer")
        taken = [k[4] for k in self.page.evaluate("window.__keys") if k[0].lower() == "s"]
        self.assertEqual(taken, [False, False, False, True],
                         "only Ctrl+S itself is kept from the browser (which would save the page)")


if __name__ == "__main__":
    import unittest
    unittest.main()
