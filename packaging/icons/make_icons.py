#!/usr/bin/env python3
"""Draws the application icon: the game's ball above its paddle on the
game's dark field, as a scalable SVG and as PNGs of the sizes a desktop asks
for, and of the sizes a browser's installed web app asks for (one of them
"maskable": the field to every edge, the ball and paddle inside the circle a
launcher may cut the icon to). The colours are the sample pictures' own, taken from make_assets.py.

Run it from anywhere; it writes rondalin.svg and rondalin-<size>.png beside
itself. The outputs are committed, so building the game needs no tool."""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))
from make_assets import (  # noqa: E402
    BACKGROUND_BOTTOM,
    BACKGROUND_TOP,
    BALL_HIGHLIGHT,
    BALL_RED,
    PADDLE_BODY,
    PADDLE_TOP,
)

SIZES = (32, 48, 64, 128, 256, 192, 512)
MASKABLE_SIZES = (512,)
# A launcher may show only the circle of 80 % of the icon's width around its
# centre: the maskable icon draws the ball and paddle this much smaller.
MASKABLE_SHRINK = 0.72

# The design, on a 256-unit square. The proportions follow the sprites: the
# ball is a disc with a small highlight up and left of its centre, the
# paddle a pill whose top band is lighter.
CANVAS = 256
FIELD_RADIUS = 44  # corners of the rounded square field
GRID_STEP, GRID_WIDTH = 64, 2
GRID_LIFT = (10, 12, 14)  # the faint grid lines of the background picture
BALL_CENTRE, BALL_RADIUS = (146.0, 92.0), 46.0
HIGHLIGHT_CENTRE, HIGHLIGHT_RADIUS = (132.0, 78.0), 11.0
PADDLE_LEFT, PADDLE_TOP_Y, PADDLE_RIGHT, PADDLE_BOTTOM = 44.0, 180.0, 212.0, 212.0
PADDLE_RADIUS = (PADDLE_BOTTOM - PADDLE_TOP_Y) / 2  # round ends
PADDLE_BAND = 7.0  # height of the lighter top band


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def lifted(rgb):
    return tuple(min(255, c + d) for c, d in zip(rgb, GRID_LIFT))


def field_colour(y):
    t = y / CANVAS
    return tuple(top + (bottom - top) * t
                 for top, bottom in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))


def inside_rounded_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x < right and top <= y < bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def inside_disc(x, y, centre, radius):
    return (x - centre[0]) ** 2 + (y - centre[1]) ** 2 <= radius * radius


def sample(x, y):
    """Colour and opacity of the design at one point, in canvas units."""
    if not inside_rounded_rect(x, y, 0, 0, CANVAS, CANVAS, FIELD_RADIUS):
        return (0, 0, 0), 0.0
    return sprites_or_field(x, y, x, y)


def sample_maskable(x, y):
    """The same for the maskable icon: a square field to the edges, the
    sprites shrunk towards the centre."""
    centre = CANVAS / 2
    sx = centre + (x - centre) / MASKABLE_SHRINK
    sy = centre + (y - centre) / MASKABLE_SHRINK
    return sprites_or_field(sx, sy, x, y)


def sprites_or_field(x, y, field_x, field_y):
    """The sprite at x, y, or else the field at field_x, field_y."""
    if inside_disc(x, y, HIGHLIGHT_CENTRE, HIGHLIGHT_RADIUS):
        return BALL_HIGHLIGHT, 1.0
    if inside_disc(x, y, BALL_CENTRE, BALL_RADIUS):
        return BALL_RED, 1.0
    if inside_rounded_rect(x, y, PADDLE_LEFT, PADDLE_TOP_Y, PADDLE_RIGHT, PADDLE_BOTTOM,
                           PADDLE_RADIUS):
        return (PADDLE_TOP if y < PADDLE_TOP_Y + PADDLE_BAND else PADDLE_BODY), 1.0
    colour = field_colour(field_y)
    on_grid = (field_x % GRID_STEP) < GRID_WIDTH or (field_y % GRID_STEP) < GRID_WIDTH
    return (lifted(colour) if on_grid else colour), 1.0


def render(size, subsamples=4, sample=sample):
    """RGBA rows, each pixel the average of subsamples² points, so edges are
    smooth at every size."""
    scale = CANVAS / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(subsamples):
                for sx in range(subsamples):
                    x = (px + (sx + 0.5) / subsamples) * scale
                    y = (py + (sy + 0.5) / subsamples) * scale
                    (cr, cg, cb), alpha = sample(x, y)
                    r, g, b, a = r + cr * alpha, g + cg * alpha, b + cb * alpha, a + alpha
            n = subsamples * subsamples
            if a == 0:
                row += bytes(4)
            else:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def svg():
    grid = []
    for at in range(GRID_STEP, CANVAS, GRID_STEP):
        grid.append(f'      <rect x="{at}" y="0" width="{GRID_WIDTH}" height="{CANVAS}"/>')
        grid.append(f'      <rect x="0" y="{at}" width="{CANVAS}" height="{GRID_WIDTH}"/>')
    grid_lines = "\n".join(grid)
    paddle_width = PADDLE_RIGHT - PADDLE_LEFT
    paddle_height = PADDLE_BOTTOM - PADDLE_TOP_Y
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" viewBox="0 0 {CANVAS} {CANVAS}">
  <defs>
    <linearGradient id="field" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{hex_colour(BACKGROUND_TOP)}"/>
      <stop offset="1" stop-color="{hex_colour(BACKGROUND_BOTTOM)}"/>
    </linearGradient>
    <linearGradient id="grid" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{CANVAS}">
      <stop offset="0" stop-color="{hex_colour(lifted(BACKGROUND_TOP))}"/>
      <stop offset="1" stop-color="{hex_colour(lifted(BACKGROUND_BOTTOM))}"/>
    </linearGradient>
    <clipPath id="fieldShape">
      <rect width="{CANVAS}" height="{CANVAS}" rx="{FIELD_RADIUS}"/>
    </clipPath>
    <clipPath id="paddleShape">
      <rect x="{PADDLE_LEFT:g}" y="{PADDLE_TOP_Y:g}" width="{paddle_width:g}" height="{paddle_height:g}" rx="{PADDLE_RADIUS:g}"/>
    </clipPath>
  </defs>
  <g clip-path="url(#fieldShape)">
    <rect width="{CANVAS}" height="{CANVAS}" fill="url(#field)"/>
    <g fill="url(#grid)">
{grid_lines}
    </g>
  </g>
  <g clip-path="url(#paddleShape)">
    <rect x="{PADDLE_LEFT:g}" y="{PADDLE_TOP_Y:g}" width="{paddle_width:g}" height="{paddle_height:g}" fill="{hex_colour(PADDLE_BODY)}"/>
    <rect x="{PADDLE_LEFT:g}" y="{PADDLE_TOP_Y:g}" width="{paddle_width:g}" height="{PADDLE_BAND:g}" fill="{hex_colour(PADDLE_TOP)}"/>
  </g>
  <circle cx="{BALL_CENTRE[0]:g}" cy="{BALL_CENTRE[1]:g}" r="{BALL_RADIUS:g}" fill="{hex_colour(BALL_RED)}"/>
  <circle cx="{HIGHLIGHT_CENTRE[0]:g}" cy="{HIGHLIGHT_CENTRE[1]:g}" r="{HIGHLIGHT_RADIUS:g}" fill="{hex_colour(BALL_HIGHLIGHT)}"/>
</svg>
"""


if __name__ == "__main__":
    with open(os.path.join(HERE, "rondalin.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(HERE, f"rondalin-{size}.png"), "wb") as f:
            f.write(png(size, size, render(size)))
    for size in MASKABLE_SIZES:
        with open(os.path.join(HERE, f"rondalin-maskable-{size}.png"), "wb") as f:
            f.write(png(size, size, render(size, sample=sample_maskable)))
