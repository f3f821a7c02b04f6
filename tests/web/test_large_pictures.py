"""Large pictures: one too large to read at once while the code loads is
read into the program's memory once it has room, from the host's folder
or from the player's pick, and shows as a small one would; one larger than
the reader takes is refused without being read."""
import os

import game
from game import GameTest, START_UP, samples_but


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


class _Same:
    """A row of one colour, as first_frame reads a row."""

    def __init__(self, colour):
        self.colour = colour

    def __getitem__(self, x):
        return self.colour


class Bands:
    """A background of horizontal bands, larger than the page reads at once
    (16 MiB), with its BMP bytes written without a pixel list."""

    width, height = 3000, 2000

    @staticmethod
    def colour(y):
        return (y % 256, (y // 256) * 30, 77)

    @property
    def pixels(self):
        bands = self

        class Rows:
            def __getitem__(self, y):
                return _Same(bands.colour(y))
        return Rows()

    def bmp(self):
        stride = (self.width * 3 + 3) & ~3
        rows = []
        for y in reversed(range(self.height)):
            r, g, b = self.colour(y)
            rows.append(bytes((b, g, r)) * self.width + b"\0" * (stride - self.width * 3))
        data = b"".join(rows)
        header = (b"BM" + (54 + len(data)).to_bytes(4, "little") + bytes(4)
                  + (54).to_bytes(4, "little") + (40).to_bytes(4, "little")
                  + self.width.to_bytes(4, "little") + self.height.to_bytes(4, "little")
                  + (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(4)
                  + len(data).to_bytes(4, "little") + bytes(16))
        return header + data


class CutBands(Bands):
    """Bands as a reader shows its file cut after `cut` bytes: the whole
    pixels before the cut, and black for the rest."""

    def __init__(self, cut):
        self.cut = cut

    @property
    def pixels(self):
        bands = self
        stride = (self.width * 3 + 3) & ~3

        class Row:
            def __init__(self, y):
                # Rows lie bottom up in the file, after its 54 bytes of headers.
                start = 54 + (bands.height - 1 - y) * stride
                self.whole = max(0, min(bands.width, (bands.cut - start) // 3))
                self.colour = bands.colour(y)

            def __getitem__(self, x):
                return self.colour if x < self.whole else (0, 0, 0)

        class Rows:
            def __getitem__(self, y):
                return Row(y)
        return Rows()


# The most the program's reader takes of a picture (pictures.js MOST_READ).
MOST_READ = 64 * 1024 * 1024 * 4 + (1 << 20)
# How much of a large picture the page asks for at a time (pictures.js PART).
PART = 16 * 1024 * 1024

# Every fetch of the page's, by the file's name, with the part it asked for
# (a Range header) or None.
RECORD_FETCHES = """
  window.fetches = [];
  const own = window.fetch;
  window.fetch = function (input, init) {
    const range = init && init.headers && init.headers.Range;
    window.fetches.push([String(input).split('/').pop(), range || null]);
    return own.apply(this, arguments);
  };"""


class LargePictures(GameTest):
    def await_frame_with(self, background):
        self.await_frame_of((background, self.pictures["ball.bmp"], self.pictures["paddle.bmp"]),
                            "no frame of the large background")

    def test_a_large_background_from_the_folder_shows(self):
        bands = Bands()
        data = bands.bmp()
        self.assertGreater(len(data), 16 * 1024 * 1024)
        self.open(self.folder(samples_but(background=data)))
        self.await_frame_with(bands)

    def test_a_large_background_from_a_host_of_parts_is_read_a_part_at_a_time(self):
        # How the host answers a request for a part, and what the page
        # asks for after the first part: None for every part in turn; a
        # None in a list is the whole file asked for again.
        cases = [
            ("served", None),
            ("ignored", []),
            ("changing", [None]),
        ]
        data = Bands().bmp()
        size = len(data)
        self.assertGreater(size, PART)
        every_part = [f"bytes={at}-{min(size, at + PART) - 1}" for at in range(0, size, PART)]
        self.page.add_script_before_page(RECORD_FETCHES)
        for parts, after_first in cases:
            with self.subTest(parts=parts):
                self.open(self.folder(samples_but(background=data)), host={"parts": parts})
                self.await_frame_with(Bands())
                asked = self.page.evaluate("window.fetches")
                self.assertEqual([r for n, r in asked if n != "background.bmp" and r], [],
                                 "a small picture was asked for in parts")
                background = [r for n, r in asked if n == "background.bmp"]
                # The first download tells the size, and is let go.
                self.assertIsNone(background[0])
                expected = every_part if after_first is None else every_part[:1] + after_first
                self.assertEqual(background[1:], expected)

    def test_a_large_background_whose_part_is_lost_shows_as_cut_there(self):
        # The reader's way with a cut file: what is there, the rest black.
        self.open(self.folder(samples_but(background=Bands().bmp())),
                  host={"parts": "lost"})
        self.await_frame_with(CutBands(PART))

    def test_a_large_background_picked_shows(self):
        bands = Bands()
        picked = self.files_to_pick(samples_but(background=bands.bmp()))
        self.start_on_samples()
        self.pick_files(picked)
        self.await_frame_with(bands)

    def test_a_picture_over_what_the_reader_takes_is_refused_unread(self):
        # A header that would do, and a size past the cap; sparse on disk,
        # so the test costs no disk either.
        picked = self.files_to_pick(samples_but(background=Bands().bmp()[:54]))
        os.truncate(picked[0], MOST_READ + 1)
        # Every read of a file's bytes the page begins, by the file's size.
        self.page.add_script_before_page("""
          window.fileReads = [];
          for (const read of ['stream', 'arrayBuffer', 'text', 'slice']) {
            const own = Blob.prototype[read];
            Blob.prototype[read] = function (...args) {
              window.fileReads.push(this.size);
              return own.apply(this, args);
            };
          }""")
        self.start_on_samples()
        self.pick_files(picked)
        box = self.await_box(timeout=START_UP)
        self.assertEqual(box["text"], "Nie mogę załadować plików!")
        reads = self.page.evaluate("window.fileReads")
        self.assertNotIn(MOST_READ + 1, reads, "the page read the file it refuses")
        self.assertEqual(len(reads), 2, f"not the other two pictures read: {reads}")


if __name__ == "__main__":
    import unittest
    unittest.main()
