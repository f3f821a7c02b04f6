"""Pictures larger than the page reads at once, as the tests write and see
them, and what the page asks its host for."""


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


def every_part(size):
    """The parts the page asks for of a file of `size` bytes, in turn, as
    their Range headers."""
    return [f"bytes={at}-{min(size, at + PART) - 1}" for at in range(0, size, PART)]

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
