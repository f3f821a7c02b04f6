#!/usr/bin/env python3
"""Draws the sample pictures: 24-bit BMPs, hard-edged sprites on pure white."""
import struct


def write_bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


WHITE = (255, 255, 255)
# The sprites' own colours; the icons are drawn from these too.
BALL_RED = (225, 45, 40)
BALL_HIGHLIGHT = (250, 170, 150)  # never pure white
PADDLE_TOP = (250, 200, 40)
PADDLE_BODY = (230, 160, 20)
BACKGROUND_TOP = (16, 28, 58)
BACKGROUND_BOTTOM = (30, 78, 98)


def background(x, y):
    # A dark vertical gradient with a faint grid: calm behind bright sprites.
    t = y / 299
    r, g, b = (int(top + (bottom - top) * t)
               for top, bottom in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
    if x % 40 == 0 or y % 40 == 0:
        r, g, b = r + 10, g + 12, b + 14
    return (r, g, b)


def ball(x, y):
    cx = cy = 9.5
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 > 10 * 10:
        return WHITE
    if (x - 6.5) ** 2 + (y - 6.5) ** 2 < 6:
        return BALL_HIGHLIGHT
    return BALL_RED


def paddle(x, y):
    w, h, r = 90, 14, 6
    # Rounded ends: outside the corner circles is see-through.
    for cx in (r, w - 1 - r):
        if (x < r and cx == r) or (x > w - 1 - r and cx == w - 1 - r):
            for cy in (r, h - 1 - r):
                if (y < r and cy == r) or (y > h - 1 - r and cy == h - 1 - r):
                    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                        return WHITE
    return PADDLE_TOP if y < 3 else PADDLE_BODY


if __name__ == "__main__":
    write_bmp("background.bmp", 400, 300, background)
    write_bmp("ball.bmp", 20, 20, ball)
    write_bmp("paddle.bmp", 90, 14, paddle)
