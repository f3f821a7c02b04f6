"""Large pictures: one too large to read at once while the code loads is
read into the program's memory once it has room, from the host's folder
or from the player's pick, and shows as a small one would; one larger than
the reader takes is refused without being read."""
import os

import game
from game import GameTest, START_UP, samples_but
from large import MOST_READ, PART, RECORD_FETCHES, Bands, CutBands, every_part


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


class LargePictures(GameTest):
    def await_frame_with(self, background):
        self.await_frame_of((background, self.pictures["ball.bmp"], self.pictures["paddle.bmp"]),
                            "no frame of the large background")

    def open_on_parts(self, background, parts):
        """The page on a host of this background that answers requests for
        parts as `parts` says (ServedFolder's host), with no worker of the
        page's: the worker, once it keeps the files, answers a part the
        host loses with its copy, and a visit would race it."""
        self.open(self.folder(samples_but(background=background)),
                  host={"parts": parts, "statuses": {"sw.js": 404}})

    def test_a_large_background_from_the_folder_shows(self):
        bands = Bands()
        data = bands.bmp()
        self.assertGreater(len(data), 16 * 1024 * 1024)
        self.open(self.folder(samples_but(background=data)))
        self.await_frame_with(bands)

    def test_a_large_background_from_a_host_of_parts_is_read_a_part_at_a_time(self):
        # How the host answers a request for a part, and how many of the
        # parts the page asks for, and then whether the whole file again.
        data = Bands().bmp()
        size = len(data)
        self.assertGreater(size, PART)
        parts_in_turn = every_part(size)
        cases = [
            ("served", parts_in_turn),
            # The answer to the first part is the whole file.
            ("ignored", parts_in_turn[:1]),
            ("changing", parts_in_turn[:2] + [None]),
        ]
        self.page.add_script_before_page(RECORD_FETCHES)
        for parts, expected in cases:
            with self.subTest(parts=parts):
                self.open_on_parts(data, parts)
                self.await_frame_with(Bands())
                asked = self.page.evaluate("window.fetches")
                # A small picture is all in its first part.
                for small in ("ball.bmp", "paddle.bmp"):
                    self.assertEqual([r for n, r in asked if n == small], every_part(PART),
                                     f"{small} was not asked for once, as a first part")
                self.assertEqual([r for n, r in asked if n == "background.bmp"], expected)

    def test_a_large_background_whose_part_is_lost_shows_as_cut_there(self):
        # The reader's way with a cut file: what is there, the rest black.
        self.open_on_parts(Bands().bmp(), "lost")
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
