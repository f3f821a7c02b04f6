"""Starting the game in the page: the first frame, pixel for pixel; the
paddle by mouse and by finger; the same frame on a screen scaled by 2."""
import struct
import zlib

import game
from game import GameTest
from scene import first_frame, frame_mismatch


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


def png_rgba(data):
    """Width, height and RGBA bytes of an 8-bit, non-interlaced PNG as
    Chromium writes its screenshots; anything else is refused."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        if channels == 4:
            out += line
        else:
            for i in range(0, stride, 3):
                out += line[i:i + 3] + b"\xff"
    return width, height, bytes(out)


class Start(GameTest):
    def expected_first_frame(self, field):
        p = self.pictures
        return first_frame(field, p["background.bmp"], p["ball.bmp"], p["paddle.bmp"])

    def test_first_frame_is_the_expected_picture_pixel_for_pixel(self):
        self.start_on_samples()
        status = self.status()
        self.assertEqual(status["title"], "Rondalin")
        # The window's outer size is the desktop's: the menu bar and the
        # canvas below it, 591 x 442.
        outer = self.page.evaluate(
            "(() => { const r = document.querySelector('.window').getBoundingClientRect();"
            " return [r.width, r.height]; })()")
        self.assertEqual(outer, [591, 442])
        width, height, rgba = self.canvas()
        self.assertEqual(width, 591)
        mismatch = frame_mismatch(self.expected_first_frame((width, height)), rgba)
        self.assertEqual(mismatch, "", "the first frame differs from the expected picture")
        self.assertEqual(status["timeouts"], 0, "a timer runs before Start")

    def test_paddle_follows_the_pointer_inside_the_field(self):
        self.start_on_samples()
        field = self.field()
        paddle_width = self.pictures["paddle.bmp"].width
        cases = [
            ("pointer inside the field", 100, 100),
            ("pointer at the left edge", 0, 0),
            ("pointer too far right: paddle kept inside", field[0] - 31, field[0] - paddle_width),
        ]
        for name, pointer_x, paddle_left in cases:
            with self.subTest(name):
                self.point_at(pointer_x, field[1] // 2)
                # The paddle shows where the pointer put it with the next frame.
                self.press("s", ctrl=True)
                self.await_paddle(lambda p: p[0] == paddle_left,
                                  f"paddle never drawn with its left edge at {paddle_left}")
                # Stop, answered Yes; or, should the run have ended first,
                # the box that says so.
                self.press("z", ctrl=True)
                self.await_box()
                self.press("Enter")
                self.await_no_box()

    def test_a_finger_dragged_over_the_game_moves_the_paddle(self):
        self.start_on_samples()
        field = self.field()
        y = field[1] // 2
        # A touch screen lays the window out for fingers: the path is taken
        # on that layout.
        self.touch_screen()
        path = self.drag_finger((300, 200, 120), y)
        self.press("s", ctrl=True)
        self.await_paddle(lambda p: p[0] == 120, "the paddle did not follow the finger to 120")
        # The page was not scrolled by the drag: the canvas is where it was.
        self.assertEqual(self.client_to_page(120, y), path[2])

    def test_a_tap_drives_the_menu_and_the_boxes(self):
        self.start_on_samples()
        self.touch_screen()
        self.tap(".menu-title", "Gra")
        self.tap(".menu-item", "Wyjdź")
        box = self.await_box()
        self.assertEqual(box["text"], "Czy na pewno chcesz wyjść z programu?")
        self.tap("dialog[open] .box-buttons button", "No")
        self.await_no_box()
        self.assertEqual(self.status()["state"], "running")


class ScaledScreen(GameTest):
    """The page on a screen of device pixel ratio 2."""

    scale = 2

    def test_each_game_pixel_is_a_sharp_block_of_two_by_two(self):
        self.start_on_samples()
        self.assertEqual(self.page.evaluate("devicePixelRatio"), 2)
        field = self.field()
        p = self.pictures
        frame = first_frame(field, p["background.bmp"], p["ball.bmp"], p["paddle.bmp"])
        left, top = self.page.evaluate(
            "(() => { const r = document.getElementById('client').getBoundingClientRect();"
            " return [r.left, r.top]; })()")
        width, height, rgba = png_rgba(self.page.screenshot())
        self.assertGreaterEqual(width, (left + field[0]) * 2)
        self.assertGreaterEqual(height, (top + field[1]) * 2)
        mismatch = frame_mismatch(frame, rgba, scale=2, stride=width,
                                  at=(round(left * 2), round(top * 2)))
        self.assertEqual(mismatch, "", "the screen does not show the frame in sharp blocks")

    def test_the_pointer_is_taken_in_game_pixels(self):
        self.start_on_samples()
        field = self.field()
        self.point_at(150, field[1] // 2)
        self.press("s", ctrl=True)
        self.await_paddle(lambda p: p[0] == 150, "the paddle did not go to game pixel 150")


if __name__ == "__main__":
    import unittest
    unittest.main()
