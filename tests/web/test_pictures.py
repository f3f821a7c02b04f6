"""The pictures in the page: read from its own folder before the game
starts, refused with one box when one cannot be read, and picked by the
player from the page."""
import os

import game
from game import GameTest, SHORT, wait_until
from pictures import WHITE, Picture, bmp_bytes, filled
from scene import first_frame, frame_mismatch


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


def samples_but(**changes):
    """The sample pictures' bytes with some changed: name (without .bmp) ->
    bytes, or None for a missing file."""
    pictures = {name: game.sample_bytes(name) for name in game.PICTURE_NAMES}
    for stem, data in changes.items():
        if data is None:
            del pictures[stem + ".bmp"]
        else:
            pictures[stem + ".bmp"] = data
    return pictures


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
        self.open(self.folder(samples_but(ball=b"")))
        self.await_first_frame()
        self.assertEqual(self.boxes(), [])
        self.assertIsNone(self.ball(), "an empty ball shows")

    def test_own_pictures_picked_in_the_page_start_the_game_again_on_them(self):
        self.start_on_samples()
        field = self.field()
        self.press("s", ctrl=True)
        wait_until(lambda: self.status()["rings"] > 0, SHORT, "the game did not start")
        background, ball, paddle = own_pictures()
        folder = self.folder({})
        # Names in other cases of letters, and a file of another name the
        # page leaves alone.
        picked = []
        for name, picture in (("Background.BMP", background), ("ball.bmp", ball),
                              ("PADDLE.bmp", paddle), ("notes.bmp", ball)):
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(bmp_bytes(picture))
            picked.append(path)
        self.pick_files(picked)
        expected = first_frame(field, background, ball, paddle)

        def own_frame():
            status = self.status()
            if not status or status["state"] != "running" or not status["firstFrame"]:
                return None
            width, height, rgba = self.canvas()
            return frame_mismatch(expected, rgba) == ""

        wait_until(own_frame, game.START_UP,
                   lambda _: "the game did not start again on the pictures picked; "
                             + frame_mismatch(expected, self.canvas()[2]))
        self.assertEqual(self.status()["timeouts"], 0, "the new game runs before Start")
        self.assertEqual(self.boxes(), [])

    def test_a_bad_picture_picked_gives_the_one_box(self):
        self.start_on_samples()
        folder = self.folder({})
        picked = []
        for name in game.PICTURE_NAMES:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(b"BM" + b"\xff" * 40 if name == "ball.bmp" else game.sample_bytes(name))
            picked.append(path)
        self.pick_files(picked)
        self.expect_the_one_box_then_the_end()


if __name__ == "__main__":
    import unittest
    unittest.main()
