"""The pictures in the page: read from its own folder before the game
starts, refused with one box when one cannot be read, and picked by the
player from the page."""
import game
from game import GameTest, SHORT, samples_but, wait_until
from pictures import WHITE, Picture, bmp_bytes, filled


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


def own_pictures():
    """Pictures of the test's own: a two-colour background, a square ball
    with a see-through corner, a flat paddle."""
    background = Picture(4, 2, [[(10, 120, 40)] * 4, [(60, 20, 90)] * 4])
    ball = filled(12, 12, (200, 200, 30))
    ball.pixels[0][0] = WHITE
    paddle = filled(60, 8, (20, 40, 220))
    return background, ball, paddle


class Pictures(GameTest):
    def expect_the_one_box_then_the_end(self):
        box = self.await_box(timeout=game.START_UP)
        self.assertEqual(box["caption"], "Rondalin")
        self.assertEqual(box["text"], "Nie mogę załadować plików!")
        self.assertEqual(box["buttons"], ["OK"])
        self.assertEqual(len(self.boxes()), 1)
        self.assertFalse(self.status()["shown"], "the game's window showed behind the box")
        self.press("Enter")
        ended = self.await_end()
        self.assertEqual(ended["exitCode"], 0)
        self.assertEqual(self.boxes(), [], "another box followed")
        self.assertIsNone(ended["firstFrame"], "the game drew a frame")

    def test_missing_and_bad_pictures_give_one_box_and_the_end(self):
        sample_ball = game.sample_bytes("ball.bmp")
        cases = [
            ("background missing", samples_but(background=None)),
            ("ball missing", samples_but(ball=None)),
            ("paddle missing", samples_but(paddle=None)),
            ("ball not a picture", samples_but(ball=b"not a picture at all")),
            ("ball cut within its headers", samples_but(ball=sample_ball[:30])),
            ("paddle with two planes",
             samples_but(paddle=sample_ball[:26] + b"\x02" + sample_ball[27:])),
        ]
        for name, pictures in cases:
            with self.subTest(name):
                self.open(self.folder(pictures))
                self.expect_the_one_box_then_the_end()

    def test_a_ball_of_no_bytes_is_no_failure(self):
        # Also from a host of parts, which has no first part of it to send.
        for host in (None, {"parts": "served"}):
            with self.subTest(host=host):
                self.open(self.folder(samples_but(ball=b"")), host=host)
                self.await_first_frame()
                self.assertEqual(self.boxes(), [])
                self.assertIsNone(self.ball(), "an empty ball shows")

    def write_own_pictures(self):
        """Paths of the test's own pictures in a folder of their own: names
        in other cases of letters, and a file of another name the page
        leaves alone."""
        background, ball, paddle = own_pictures()
        return self.files_to_pick({
            "Background.BMP": bmp_bytes(background), "ball.bmp": bmp_bytes(ball),
            "PADDLE.bmp": bmp_bytes(paddle), "notes.bmp": bmp_bytes(ball)})

    def write_bad_pictures(self):
        return self.files_to_pick(samples_but(ball=b"BM" + b"\xff" * 40))

    def await_frame_of(self, pictures, what):
        """Waits for a new run's first frame showing these pictures, with
        nothing else on the page: one window, no box."""
        super().await_frame_of(pictures, what)
        self.assertEqual(self.boxes(), [], "a box stayed open")
        self.assertEqual(self.page.evaluate("document.querySelectorAll('.window').length"), 1,
                         "a window of the run before stayed on the page")
        self.assertEqual(self.status()["timeouts"], 0, "the new game runs before Start")

    def leave_by_the_menu(self):
        self.press("x", ctrl=True)
        box = self.await_box()
        self.assertEqual(box["text"], "Czy na pewno chcesz wyjść z programu?")
        self.press("Enter")
        ended = self.await_end()
        self.assertEqual(ended["exitCode"], 0)
        self.assertIn("Wyjdź", self.end_panel()["reason"])

    def test_a_pick_starts_anew_at_once_in_every_state_and_yes_to_leave_then_ends(self):
        def loading():
            # The program's code is held back: the page is still loading.
            server = self.open(held=("Rondalin.wasm",))
            self.assertIsNone(self.status()["firstFrame"])
            return server.release

        def running():
            self.start_on_samples()
            self.press("s", ctrl=True)
            wait_until(lambda: self.status()["rings"] > 0, SHORT, "the game did not start")

        def question_open():
            self.start_on_samples()
            self.press("z", ctrl=True)  # idle: asks nothing
            self.press("x", ctrl=True)
            self.await_box()

        def run_over_box_open():
            # A paddle of nothing: the first fall is a miss.
            self.open(self.folder(samples_but(paddle=b"")))
            self.await_first_frame()
            self.press("s", ctrl=True)
            self.assertEqual(self.await_box()["text"], "Koniec gry!")

        def ended():
            self.start_on_samples()
            self.leave_by_the_menu()

        for name, setup in (("loading", loading), ("running", running),
                            ("a question open", question_open),
                            ("the run over box open", run_over_box_open), ("ended", ended)):
            with self.subTest(name):
                then = setup()
                self.pick_files(self.write_own_pictures())
                if then:
                    then()
                self.await_frame_of(own_pictures(), f"a pick {name} did not start the game on it")
                self.assertTrue(self.status()["ownPictures"])
                self.leave_by_the_menu()

    def test_a_bad_pick_ends_with_its_reason_and_both_ways_lead_back(self):
        samples = [self.pictures[name] for name in game.PICTURE_NAMES]
        self.start_on_samples()
        for way in ("the page's pictures", "a new pick"):
            with self.subTest(way):
                self.pick_files(self.write_bad_pictures())
                self.expect_the_one_box_then_the_end()
                panel = self.end_panel()
                self.assertIn("Nie udało się odczytać wybranych obrazków", panel["reason"])
                self.assertEqual(panel["buttons"],
                                 ["Zagraj na obrazkach strony", "Wybierz własne obrazki…"])
                if way == "the page's pictures":
                    self.click("#again")
                    self.await_frame_of(samples, "the page's pictures did not come back")
                    self.assertFalse(self.status()["ownPictures"])
                else:
                    self.page.intercept_file_chooser()
                    self.click("#pick-again")
                    wait_until(lambda: self.page.file_choosers_opened(), SHORT,
                               "the button opened no file chooser")
                    self.pick_files(self.write_own_pictures())
                    self.await_frame_of(own_pictures(), "the new pick did not start the game")

    def test_a_bad_picture_picked_gives_the_one_box(self):
        self.start_on_samples()
        self.pick_files(self.write_bad_pictures())
        self.expect_the_one_box_then_the_end()


if __name__ == "__main__":
    import unittest
    unittest.main()
