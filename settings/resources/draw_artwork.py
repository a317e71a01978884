#!/usr/bin/env python3
"""Draws the preferences program's artwork and writes it as Windows resources.

    python3 draw_artwork.py [output folder]

writes MAINFORM_PICTURE1_0_PICTURE.bmp (164 x 314, 24 bits per pixel: the framed
portrait with the Velorin logo) and MAINFORM_ICON.ico (16, 24, 32 and 48 pixels,
32 bits per pixel with alpha: the emblem). Only the Python standard library is
used; shapes are filled as polygons on a 4 x 4 supersampled grid, so edges come
out smooth at every size. The output is the same on every run.
"""

import math
import os
import struct
import sys

SUPERSAMPLE = 4


# --- Raster --------------------------------------------------------------------

class Canvas:
    """An RGB picture of floats 0..1 with an alpha channel, row 0 at the top."""

    def __init__(self, width, height, colour=(0.0, 0.0, 0.0), alpha=1.0):
        self.width = width
        self.height = height
        self.rgb = [list(colour) for _ in range(width * height)]
        self.alpha = [alpha] * (width * height)


def polygon_mask(width, height, polygons):
    """Coverage 0..1 of each pixel by the union of polygons (lists of (x, y))."""
    s = SUPERSAMPLE
    big_w = width * s
    rows = [bytearray(big_w) for _ in range(height * s)]
    for points in polygons:
        edges = []
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if y0 != y1:
                edges.append((x0 * s, y0 * s, x1 * s, y1 * s))
        if not edges:
            continue
        top = max(0, int(math.floor(min(p[1] for p in points) * s)))
        bottom = min(height * s - 1, int(math.ceil(max(p[1] for p in points) * s)))
        for row in range(top, bottom + 1):
            y = row + 0.5
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            line = rows[row]
            for k in range(0, len(crossings) - 1, 2):
                start = max(0, int(math.ceil(crossings[k] - 0.5)))
                end = min(big_w, int(math.ceil(crossings[k + 1] - 0.5)))
                if end > start:
                    line[start:end] = b"\x01" * (end - start)
    coverage = [0.0] * (width * height)
    area = float(s * s)
    for y in range(height):
        sub = rows[y * s:(y + 1) * s]
        for x in range(width):
            total = 0
            for line in sub:
                total += sum(line[x * s:(x + 1) * s])
            if total:
                coverage[y * width + x] = total / area
    return coverage


def paint(canvas, coverage, colour, opacity=1.0):
    """Lays colour (an (r, g, b) or a function of x, y) over the canvas by coverage."""
    width = canvas.width
    for index, c in enumerate(coverage):
        if c <= 0.0:
            continue
        a = c * opacity
        x = index % width
        y = index // width
        rgb = colour(x + 0.5, y + 0.5) if callable(colour) else colour
        old = canvas.rgb[index]
        old_alpha = canvas.alpha[index]
        new_alpha = a + old_alpha * (1.0 - a)
        if new_alpha > 0.0:
            for k in range(3):
                old[k] = (rgb[k] * a + old[k] * old_alpha * (1.0 - a)) / new_alpha
        canvas.alpha[index] = new_alpha


def fill(canvas, polygons, colour, opacity=1.0):
    paint(canvas, polygon_mask(canvas.width, canvas.height, polygons), colour, opacity)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


# --- Shapes --------------------------------------------------------------------

def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, steps=48):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def rounded_rectangle(x0, y0, x1, y1, r, steps=10):
    points = []
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90.0 * i / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def frame(x0, y0, x1, y1, thickness):
    """A rectangular ring as four bars (the union of polygons has no holes)."""
    t = thickness
    return [rectangle(x0, y0, x1, y0 + t), rectangle(x0, y1 - t, x1, y1),
            rectangle(x0, y0, x0 + t, y1), rectangle(x1 - t, y0, x1, y1)]


def stroke(path, width):
    """A polyline of the given width with round joints and ends, as polygons."""
    half = width / 2.0
    polygons = []
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length == 0:
            continue
        nx, ny = -dy / length * half, dx / length * half
        polygons.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    for x, y in path:
        polygons.append(ellipse(x, y, half, half, 16))
    return polygons


def transform(points, scale, dx, dy, flip=False):
    return [((100 - x if flip else x) * scale + dx, y * scale + dy) for x, y in points]


# The knight's head in profile, facing left, in a 100 x 100 box (y downwards).
KNIGHT = [(20, 96), (80, 96), (80, 89), (74, 85), (75, 72), (80, 58), (82, 43), (79, 28),
          (72, 18), (63, 12), (61, 2), (55, 8), (51, 4), (47, 11), (37, 16), (27, 27),
          (17, 38), (10, 47), (11, 54), (17, 58), (25, 55), (33, 52), (41, 51), (36, 61),
          (30, 70), (27, 78), (26, 85), (20, 89)]
KNIGHT_BASE = [(14, 96), (86, 96), (86, 100), (14, 100)]
KNIGHT_EYE = (45, 26, 3.6)
# The mane along the back of the neck, as a row of short strokes.
KNIGHT_MANE = [((70, 22), (64, 30)), ((75, 34), (68, 41)), ((78, 47), (71, 53)), ((78, 60), (72, 65))]


def knight_polygons(scale, dx, dy):
    return [transform(KNIGHT, scale, dx, dy), transform(KNIGHT_BASE, scale, dx, dy)]


# --- Lettering -----------------------------------------------------------------

def arc(cx, cy, rx, ry, a0, a1, steps=18):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise, y up)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Each letter: its advance and its strokes, in a box 1 high (0 top, 1 baseline).
LETTERS = {
    "V": (0.78, [[(0.0, 0.02), (0.36, 1.0), (0.72, 0.02)]]),
    "e": (0.62, [[(0.02, 0.72), (0.54, 0.72)] + arc(0.28, 0.72, 0.26, 0.27, 0, 318)[1:]]),
    "l": (0.26, [[(0.06, 0.0), (0.06, 1.0)]]),
    "o": (0.62, [arc(0.28, 0.72, 0.26, 0.27, 0, 360, 32)]),
    "r": (0.42, [[(0.04, 0.46), (0.04, 1.0)], arc(0.34, 0.76, 0.30, 0.29, 180, 84)]),
    "i": (0.24, [[(0.04, 0.46), (0.04, 1.0)]]),
    "n": (0.62, [[(0.04, 0.46), (0.04, 1.0)],
                 arc(0.28, 0.70, 0.24, 0.24, 180, 0) + [(0.52, 1.0)]]),
}
LETTER_DOTS = {"i": (0.04, 0.27)}


def lettering(text, height, x, y, weight):
    """The polygons of text in the stroke alphabet above; returns (polygons, width)."""
    polygons = []
    pen = x
    for ch in text:
        advance, strokes = LETTERS[ch]
        for path in strokes:
            polygons += stroke([(pen + px * height, y + py * height) for px, py in path], weight)
        if ch in LETTER_DOTS:
            px, py = LETTER_DOTS[ch]
            polygons.append(ellipse(pen + px * height, y + py * height, weight * 0.75, weight * 0.75, 16))
        pen += advance * height
    return polygons, pen - x


def text_width(text, height):
    return sum(LETTERS[ch][0] for ch in text) * height


# --- Palette ---------------------------------------------------------------------

NIGHT_TOP = hex_colour("#26324d")
NIGHT_BOTTOM = hex_colour("#0b0e17")
GLOW = hex_colour("#6b5a3a")
GOLD_LIGHT = hex_colour("#fbe7a1")
GOLD = hex_colour("#dcae52")
GOLD_DARK = hex_colour("#8e6422")
IVORY = hex_colour("#e9dcc0")
WALNUT = hex_colour("#4a2f1d")
SHADOW = (0.0, 0.0, 0.0)


def gold_gradient(top, bottom):
    def colour(x, y):
        t = (y - top) / max(1.0, bottom - top)
        if t < 0.45:
            return mix(GOLD_LIGHT, GOLD, t / 0.45)
        return mix(GOLD, GOLD_DARK, (t - 0.45) / 0.55)
    return colour


# --- The picture -----------------------------------------------------------------

PICTURE_WIDTH = 164
PICTURE_HEIGHT = 314


def draw_picture():
    w, h = PICTURE_WIDTH, PICTURE_HEIGHT
    canvas = Canvas(w, h)
    cx = w / 2.0

    # Night sky with a warm glow behind the piece.
    def sky(x, y):
        base = mix(NIGHT_TOP, NIGHT_BOTTOM, y / h)
        d = math.hypot((x - cx) / 75.0, (y - 175) / 100.0)
        return mix(base, GLOW, max(0.0, 1.0 - d) ** 2 * 0.9)
    paint(canvas, [1.0] * (w * h), sky)

    # Small stars, placed by a fixed sequence so the picture never changes.
    seed = 7
    for _ in range(38):
        seed = (seed * 1103515245 + 12345) % 2147483648
        sx = 10 + seed % (w - 20)
        seed = (seed * 1103515245 + 12345) % 2147483648
        sy = 70 + seed % 110
        seed = (seed * 1103515245 + 12345) % 2147483648
        r = 0.35 + (seed % 100) / 160.0
        fill(canvas, [ellipse(sx, sy, r, r, 10)], IVORY, 0.55)

    # The chessboard floor in perspective: rows narrow towards the horizon,
    # files converge on a vanishing point above it; the frame clips the sides.
    horizon, near, vanish_y = 200.0, 306.0, 150.0
    files, rows = 10, 6
    def floor_point(u, v):
        y = horizon + (near - horizon) * v ** 1.7
        half = 170.0 * (y - vanish_y) / (near - vanish_y)
        return (cx + (u - 0.5) * 2.0 * half, y)
    for r in range(rows):
        for f in range(files):
            v0, v1 = r / rows, (r + 1) / rows
            u0, u1 = f / files, (f + 1) / files
            quad = [floor_point(u0, v0), floor_point(u1, v0), floor_point(u1, v1), floor_point(u0, v1)]
            light = (r + f) % 2 == 0
            fade = 0.25 + 0.75 * ((v0 + v1) / 2.0) ** 0.6
            fill(canvas, [quad], mix(NIGHT_BOTTOM, IVORY if light else WALNUT, fade))
    # The far rows melt into the night.
    for i in range(12):
        fill(canvas, [rectangle(0, horizon - 2 + i * 2, w, horizon + i * 2)], NIGHT_BOTTOM,
             0.7 * (1.0 - i / 12.0))

    # The knight: shadow on the board, then the gold piece with its details.
    scale, kx, ky = 1.35, cx - 50 * 1.35, 124.0
    fill(canvas, [ellipse(cx + 8, ky + 100 * scale - 1, 60, 8, 40)], SHADOW, 0.5)
    fill(canvas, [transform(p, scale, kx + 3, ky + 3) for p in (KNIGHT, KNIGHT_BASE)], SHADOW, 0.5)
    fill(canvas, knight_polygons(scale, kx, ky), gold_gradient(ky, ky + 100 * scale))
    ex, ey, er = KNIGHT_EYE
    fill(canvas, [ellipse(ex * scale + kx, ey * scale + ky, er * scale, er * scale * 0.8, 20)], WALNUT)
    mane = []
    for (x0, y0), (x1, y1) in KNIGHT_MANE:
        mane += stroke([(x0 * scale + kx, y0 * scale + ky), (x1 * scale + kx, y1 * scale + ky)], 2.2)
    fill(canvas, mane, GOLD_DARK, 0.8)
    nostril = ellipse(16 * scale + kx, 47 * scale + ky, 1.8, 1.4, 12)
    fill(canvas, [nostril], GOLD_DARK)
    # A highlight down the front of the head.
    fill(canvas, stroke([(p[0] * scale + kx + 3, p[1] * scale + ky + 2)
                         for p in [(47, 13), (38, 18), (29, 28), (20, 39)]], 2.0), GOLD_LIGHT, 0.6)

    # The wordmark with a fine rule and two diamonds beneath it.
    letter_height = 30.0
    weight = 3.6
    width = text_width("Velorin", letter_height)
    lx, ly = cx - width / 2.0 + 1.0, 22.0
    shadow, _ = lettering("Velorin", letter_height, lx + 1.5, ly + 1.8, weight)
    fill(canvas, shadow, SHADOW, 0.6)
    letters, _ = lettering("Velorin", letter_height, lx, ly, weight)
    fill(canvas, letters, gold_gradient(ly + 6, ly + letter_height))
    rule_y = ly + letter_height + 9
    fill(canvas, [rectangle(28, rule_y - 0.5, cx - 7, rule_y + 0.5),
                  rectangle(cx + 7, rule_y - 0.5, w - 28, rule_y + 0.5)], GOLD, 0.85)
    fill(canvas, [[(cx, rule_y - 3.5), (cx + 3.5, rule_y), (cx, rule_y + 3.5), (cx - 3.5, rule_y)]], GOLD)
    for x in (24, w - 24):
        fill(canvas, [[(x, rule_y - 2), (x + 2, rule_y), (x, rule_y + 2), (x - 2, rule_y)]], GOLD, 0.85)

    # The frame: a dark outer edge, a gold moulding and a thin inner line.
    fill(canvas, frame(0, 0, w, h, 3), hex_colour("#120d08"))
    fill(canvas, frame(2, 2, w - 2, h - 2, 4), gold_gradient(0, h))
    fill(canvas, frame(3, 3, w - 3, h - 3, 1), GOLD_LIGHT, 0.7)
    fill(canvas, frame(6, 6, w - 6, h - 6, 1), GOLD_DARK)
    fill(canvas, frame(9, 9, w - 9, h - 9, 1), GOLD, 0.8)
    for x, y in ((9.5, 9.5), (w - 9.5, 9.5), (9.5, h - 9.5), (w - 9.5, h - 9.5)):
        fill(canvas, [[(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)]], GOLD)
    return canvas


# --- The emblem --------------------------------------------------------------------

def draw_emblem(size):
    canvas = Canvas(size, size, alpha=0.0)
    s = size / 48.0
    inset = 0.5 if size <= 16 else 1.0
    fill(canvas, [rounded_rectangle(inset, inset, size - inset, size - inset, 9 * s)],
         lambda x, y: mix(NIGHT_TOP, NIGHT_BOTTOM, y / size))
    if size >= 24:
        # A gold rim inside the tile (drawn as a ring of two rounded rectangles' difference).
        ring = 1.6 * s if size >= 32 else 1.0
        outer = rounded_rectangle(inset + ring, inset + ring, size - inset - ring, size - inset - ring, 7.5 * s)
        inner = rounded_rectangle(inset + 2 * ring, inset + 2 * ring, size - inset - 2 * ring,
                                  size - inset - 2 * ring, 6.5 * s)
        outer_mask = polygon_mask(size, size, [outer])
        inner_mask = polygon_mask(size, size, [inner])
        paint(canvas, [max(0.0, a - b) for a, b in zip(outer_mask, inner_mask)], GOLD, 0.9)
    scale = (0.37 if size >= 24 else 0.4) * s
    kx = size / 2.0 - 50 * scale
    ky = size / 2.0 - 50 * scale + 0.5 * s
    fill(canvas, knight_polygons(scale, kx, ky), gold_gradient(ky, ky + 100 * scale))
    if size >= 24:
        ex, ey, er = KNIGHT_EYE
        r = max(0.8, er * scale)
        fill(canvas, [ellipse(ex * scale + kx, ey * scale + ky, r, r * 0.8, 12)], NIGHT_BOTTOM)
    return canvas


# --- Files ---------------------------------------------------------------------------

def byte(value):
    return max(0, min(255, int(round(value * 255.0))))


def bmp_bytes(canvas):
    """A 24-bit bottom-up BMP file of the canvas (alpha dropped)."""
    row_size = (canvas.width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.rgb[y * canvas.width + x]
            row += bytes((byte(b), byte(g), byte(r)))
        row += b"\0" * (row_size - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels),
                       2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def icon_image_bytes(canvas):
    """One icon image: a 32-bit BGRA DIB with its 1-bit AND mask, both bottom-up."""
    size = canvas.width
    colour = bytearray()
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            index = y * size + x
            r, g, b = canvas.rgb[index]
            a = canvas.alpha[index]
            colour += bytes((byte(b), byte(g), byte(r), byte(a)))
            if byte(a) == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def ico_bytes(canvases):
    images = [icon_image_bytes(c) for c in canvases]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0, 0, 1, 32,
                               len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "MAINFORM_PICTURE1_0_PICTURE.bmp"), "wb") as f:
        f.write(bmp_bytes(draw_picture()))
    with open(os.path.join(folder, "MAINFORM_ICON.ico"), "wb") as f:
        f.write(ico_bytes([draw_emblem(size) for size in (16, 24, 32, 48)]))


if __name__ == "__main__":
    main()
