#!/usr/bin/env python3
"""Packs the application icon into Rondalin.ico for the Windows executable:
the same drawing as the desktop icons (packaging/icons/make_icons.py), at
the sizes Windows shows. The small sizes are 32-bit bitmaps with a mask,
which every Windows reads; 256 is a PNG, as Windows expects at that size.

Run it from anywhere; it writes Rondalin.ico beside itself. The output is
committed, so building the game needs no tool."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "icons"))
from make_icons import png, render  # noqa: E402

BITMAP_SIZES = (16, 24, 32, 48)
PNG_SIZES = (256,)


def bitmap_entry(size, rows):
    """A DIB as icons hold it: the header gives twice the height (colour
    rows and then mask rows), both bottom-up."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(rows):
        for x in range(size):
            r, g, b, a = row[4 * x : 4 * x + 4]
            colour += bytes((b, g, r, a))
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(size):
            if row[4 * x + 3] == 0:  # see-through where nothing is drawn
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(colour) + bytes(mask)


def ico(entries):
    """entries: (size, image bytes) pairs."""
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(directory) + 16 * len(entries)
    body = b""
    for size, data in entries:
        side = 0 if size == 256 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    return directory + body


if __name__ == "__main__":
    entries = [(size, bitmap_entry(size, render(size))) for size in BITMAP_SIZES]
    entries += [(size, png(size, size, render(size))) for size in PNG_SIZES]
    with open(os.path.join(HERE, "Rondalin.ico"), "wb") as f:
        f.write(ico(entries))
