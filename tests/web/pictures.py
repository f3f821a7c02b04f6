"""BMP pictures for the tests: the sample pictures read as the game reads
them, and small pictures of the tests' own written in code.

Only the kind the samples are (24 bits a pixel, uncompressed) is read here:
anything else is refused, so a changed sample cannot pass unread.
"""
import struct

WHITE = (255, 255, 255)


class Picture:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # rows top first, each a list of (r, g, b)

    def at(self, x, y):
        return self.pixels[y][x]

    def colours(self, without_white=False):
        found = {p for row in self.pixels for p in row}
        if without_white:
            found.discard(WHITE)
        return found


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM" or len(data) < 54:
        raise ValueError(f"{path}: not a BMP this test reads")
    offset = struct.unpack_from("<I", data, 10)[0]
    size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if size < 40 or planes != 1 or bits != 24 or compression != 0 or width <= 0 or height == 0:
        raise ValueError(f"{path}: {bits} bits, compression {compression}: not the samples' kind")
    stride = (width * 3 + 3) & ~3
    rows = []
    for r in range(abs(height)):
        start = offset + r * stride
        row = data[start:start + width * 3]
        if len(row) != width * 3:
            raise ValueError(f"{path}: cut short")
        rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, width * 3, 3)])
    if height > 0:
        rows.reverse()  # bottom-up
    return Picture(width, abs(height), rows)


def bmp_bytes(picture):
    """A 24-bit bottom-up BMP of the picture."""
    stride = (picture.width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(picture.pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, picture.width, picture.height, 1, 24, 0, len(data),
                       2835, 2835, 0, 0)
    return header + info + bytes(data)


def filled(width, height, colour):
    return Picture(width, height, [[colour] * width for _ in range(height)])
