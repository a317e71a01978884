#!/usr/bin/env python3
"""Draws the game's pieces and icon and synthesises its sounds.

    python3 make_game_media.py [output folder] [--preview picture.png]

Writes into the output folder (default: the folder of this script) the files
listed in MEDIA.md: twelve piece bitmaps and six shadow bitmaps (128 x 128,
32 bits with premultiplied alpha), Velorin.ico, and five WAV sounds. With
--preview it also writes a PNG that shows every piece on both square colours at
full size and at 40 pixels, to look at; the preview is never committed.

Only the Python standard library is used, and only arithmetic that IEEE
doubles round exactly (+, -, *, / and the square root) where the result
reaches a file: sine and exponential come from our own series below, not from
the C library, so every machine writes the same bytes.
"""

import math
import os
import struct
import sys
import wave
import zlib

PIECE_SIZE = 128
SUPERSAMPLE = 4
KINDS = ("king", "queen", "rook", "bishop", "knight", "pawn")
SIDES = ("white", "black")


# --- Arithmetic that gives the same bits everywhere ------------------------------

PI = 3.141592653589793
TAU = 2.0 * PI


def dsin(x):
    """Sine by range reduction and a Taylor series (exact to about 1e-15)."""
    x = x - TAU * int(x / TAU)
    if x > PI:
        x -= TAU
    elif x < -PI:
        x += TAU
    if x > PI / 2:
        x = PI - x
    elif x < -PI / 2:
        x = -PI - x
    x2 = x * x
    term = x
    total = x
    for n in range(1, 12):
        term = -term * x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def dcos(x):
    return dsin(x + PI / 2)


def dexp(x):
    """e to the x by halving until small, a Taylor series, then squaring back."""
    halvings = 0
    while x > 0.5 or x < -0.5:
        x *= 0.5
        halvings += 1
    term = 1.0
    total = 1.0
    for n in range(1, 18):
        term = term * x / n
        total += term
    for _ in range(halvings):
        total *= total
    return total


# --- Shapes (coordinates in pixels of the 128 x 128 piece, y downwards) ------------

def ellipse(cx, cy, rx, ry, steps=40):
    return [(cx + rx * dcos(TAU * i / steps), cy + ry * dsin(TAU * i / steps)) for i in range(steps)]


def circle(cx, cy, r, steps=40):
    return ellipse(cx, cy, r, r, steps)


def spline(points, steps=8):
    """A smooth open curve through the points (Catmull-Rom), ends included."""
    if len(points) < 3:
        return list(points)
    padded = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        for k in range(steps):
            t = k / steps
            t2 = t * t
            t3 = t2 * t
            out.append(tuple(
                0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def path(*chains):
    """Joins smooth chains end to end; where two chains meet there is a corner."""
    out = []
    for chain in chains:
        curve = spline(chain)
        if out and out[-1] == curve[0]:
            curve = curve[1:]
        out.extend(curve)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def lathe(profile, cx=64.0):
    """A turned body: profile is (half width, y) from the bottom up, mirrored about cx."""
    curve = spline(profile)
    left = [(cx - w, y) for w, y in curve]
    right = [(cx + w, y) for w, y in reversed(curve)]
    return left + right


def rounded_box(x0, y0, x1, y1, r, steps=6):
    points = []
    corners = ((x1 - r, y0 + r, 0.75), (x1 - r, y1 - r, 0.0), (x0 + r, y1 - r, 0.25), (x0 + r, y0 + r, 0.5))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = TAU * (start + 0.25 * i / steps)
            points.append((cx + r * dcos(a), cy + r * dsin(a)))
    return points


def disc(cx, cy, rx, ry):
    """A flat ring seen a little from above: a squashed rounded band."""
    return ellipse(cx, cy, rx, ry, 36)


# --- Piece designs -----------------------------------------------------------------
#
# A design is a list of layers drawn back to front:
#   ("part", polygon)            filled with the body colour and outlined
#   ("line", polyline, width)    an inner detail line
#   ("dot", polygon)             an inner detail filled in the detail colour

def base_layers(half_top=30.0, top=100.0):
    """The two-step foot every piece stands on."""
    return [
        ("part", rounded_box(64 - half_top, top, 64 + half_top, top + 9, 3.0)),
        ("part", rounded_box(64 - half_top - 6, top + 7, 64 + half_top + 6, 117.0, 4.0)),
    ]


def design_pawn():
    body = lathe([(25, 102), (19, 94), (12, 82), (9.5, 70), (9, 64)])
    return ([("part", body), ("part", circle(64, 45, 15.5, 48)), ("part", disc(64, 63, 18, 4.5))]
            + base_layers(27.0))


def design_rook():
    body = lathe([(23, 102), (21, 92), (18.5, 70), (18, 54), (19, 50)])
    crown = [(39, 48), (38, 22), (50, 22), (50, 30), (58.5, 30), (58.5, 22), (69.5, 22), (69.5, 30),
             (78, 30), (78, 22), (90, 22), (89, 48)]
    return ([("part", body), ("part", rounded_box(41, 84, 87, 93, 3)), ("part", disc(64, 50, 26, 4.5)),
             ("part", crown), ("line", [(40, 36), (88, 36)], 2.4)]
            + base_layers())


def design_bishop():
    body = lathe([(25, 102), (18, 94), (11, 80), (8.5, 68), (8, 64)])
    mitre = path([(64, 62), (54, 59), (48.5, 48), (51, 36), (57, 28), (64, 22)],
                 [(64, 22), (71, 28), (77, 36), (79.5, 48), (74, 59), (64, 62)])
    return ([("part", body), ("part", mitre), ("part", circle(64, 18, 5.5, 28)),
             ("part", disc(64, 63, 18, 4.5)), ("part", disc(64, 70, 13, 3)),
             ("line", [(60, 49), (72, 37)], 3.0)]
            + base_layers(28.0))


def crown_points(top_y, band_y, half, tips):
    """A coronet outline: tips is a list of (x offset, y) for the points of the crown."""
    points = [(64 - half, band_y)]
    for i, (dx, y) in enumerate(tips):
        points.append((64 + dx, y))
        if i + 1 < len(tips):
            nx = (dx + tips[i + 1][0]) / 2
            points.append((64 + nx, top_y))
    points.append((64 + half, band_y))
    return points


def design_queen():
    body = lathe([(26, 102), (19, 94), (12, 80), (10, 66), (12, 52), (17, 42), (20, 38)])
    tips = [(-24, 22), (-12, 17), (0, 14), (12, 17), (24, 22)]
    crown = crown_points(33, 42, 20, tips)
    layers = [("part", body), ("part", crown)]
    for dx, y in tips:
        layers.append(("part", circle(64 + dx, y - 2.5, 4.2, 24)))
    layers += [("part", disc(64, 42, 21, 4.5)), ("part", disc(64, 68, 19, 5)), ("part", disc(64, 74, 15, 3.5))]
    return layers + base_layers()


def design_king():
    body = lathe([(26, 102), (19, 94), (12, 80), (10.5, 68), (12, 56), (17, 44), (21, 38)])
    cup = path([(42, 42), (40, 36), (41, 31), (48, 27), (56, 25.5), (64, 25)],
               [(64, 25), (72, 25.5), (80, 27), (87, 31), (88, 36), (86, 42)])
    cross = [(60.5, 26), (60.5, 18), (54, 18), (54, 11.5), (60.5, 11.5), (60.5, 5), (67.5, 5),
             (67.5, 11.5), (74, 11.5), (74, 18), (67.5, 18), (67.5, 26)]
    return ([("part", body), ("part", cross), ("part", cup), ("part", disc(64, 43, 23, 4.5)),
             ("part", disc(64, 70, 19, 5)), ("part", disc(64, 76, 15, 3.5)),
             ("line", [(48, 34), (64, 36), (80, 34)], 2.2)]
            + base_layers())


def design_knight():
    # Facing left: back of the neck on the right, muzzle at the left.
    head = path(
        [(38, 101), (42, 88), (48, 78), (54, 70)],                       # chest up to the throat
        [(54, 70), (46, 71), (38, 73), (31, 73), (27, 70)],              # underside of the jaw
        [(27, 70), (24.5, 66), (24, 61), (26, 56)],                      # muzzle
        [(26, 56), (34, 45), (42, 35), (49, 28), (52, 23)],              # face up to the brow
        [(52, 23), (51, 16), (53, 10)],                                  # front edge of the ear
        [(53, 10), (60, 15), (64, 20)],                                  # back of the ear
        [(64, 20), (76, 24), (86, 34), (92, 50), (94, 68), (93, 86), (92, 101)],  # mane and back
    )
    mane = [(66, 23), (77, 30), (85, 43), (88, 58), (89, 74), (88, 92)]
    return ([("part", head),
             ("line", spline(mane), 2.2),
             ("line", spline([(55, 69.5), (59, 62), (60, 54), (57.5, 47)]), 2.0),   # cheek
             ("line", [(25.5, 67), (30.5, 66.8)], 1.5),                               # mouth
             ("dot", ellipse(47, 38, 3.6, 2.6, 20)),                                 # eye
             ("dot", ellipse(30, 61.5, 1.8, 2.3, 16))]                               # nostril
            + base_layers(28.0))


DESIGNS = {"king": design_king, "queen": design_queen, "rook": design_rook,
           "bishop": design_bishop, "knight": design_knight, "pawn": design_pawn}


# --- Raster: a supersampled grid of material numbers ---------------------------------

EMPTY, BODY, OUTLINE, SEAM, DETAIL, RIM, SQUARE_LIGHT, SQUARE_DARK = range(8)


class Grid:
    """Material numbers on a supersampled grid; later fills cover earlier ones."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUPERSAMPLE
        self.rows = [bytearray(self.n) for _ in range(self.n)]


def fill_polygon(grid, points, material, scale):
    """Sets every subpixel whose centre lies inside the polygon (even-odd rule)."""
    s = scale * SUPERSAMPLE
    pts = [(x * s, y * s) for x, y in points]
    edges = []
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        if y0 != y1:
            edges.append((x0, y0, x1, y1))
    if not edges:
        return
    n = grid.n
    top = max(0, int(min(p[1] for p in pts)))
    bottom = min(n - 1, int(max(p[1] for p in pts)) + 1)
    value = bytes((material,))
    for row in range(top, bottom + 1):
        y = row + 0.5
        xs = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                    for x0, y0, x1, y1 in edges if (y0 <= y < y1) or (y1 <= y < y0))
        line = grid.rows[row]
        for k in range(0, len(xs) - 1, 2):
            start = max(0, int(xs[k] + 0.5))
            end = min(n, int(xs[k + 1] + 0.5))
            if end > start:
                line[start:end] = value * (end - start)


def stroke(grid, points, width, material, scale, closed):
    """A line of the given width with round joints and ends."""
    half = width / 2.0
    count = len(points)
    segments = count if closed else count - 1
    for i in range(segments):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % count]
        dx, dy = x1 - x0, y1 - y0
        length = math.sqrt(dx * dx + dy * dy)
        if length == 0.0:
            continue
        nx, ny = -dy / length * half, dx / length * half
        fill_polygon(grid, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)],
                     material, scale)
    for x, y in points:
        fill_polygon(grid, circle(x, y, half, 12), material, scale)


def inside(x, y, polygon):
    """Even-odd test of a point against a polygon."""
    result = False
    count = len(polygon)
    for i in range(count):
        x0, y0 = polygon[i]
        x1, y1 = polygon[(i + 1) % count]
        if (y0 <= y < y1) or (y1 <= y < y0):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                result = not result
    return result


def edge_runs(points, others):
    """Splits a closed outline into runs on the piece's outside and runs over other parts.

    Returns a list of (polyline, on_outside). The outside runs get the piece's
    outline; the others are seams between parts, drawn finer.
    """
    samples = []
    count = len(points)
    for i in range(count):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % count]
        length = math.sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0))
        steps = max(1, int(length / 0.75) + 1)
        for k in range(steps):
            t = k / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            samples.append((x, y, not any(inside(x, y, other) for other in others)))
    runs = []
    for x, y, outer in samples:
        if runs and runs[-1][1] == outer:
            runs[-1][0].append((x, y))
        else:
            if runs:
                runs[-1][0].append((x, y))
            runs.append([[(x, y)], outer])
    first = samples[0]
    runs[-1][0].append((first[0], first[1]))
    if len(runs) > 1 and runs[0][1] == runs[-1][1]:
        runs[0][0] = runs[-1][0] + runs[0][0][1:]
        runs.pop()
    return [(run, outer) for run, outer in runs]


def draw_design(grid, layers, scale, outline, rim, detail_width_factor=1.0, seam_share=0.7):
    """Paints a design: rim, then each part with its seams, details, and the outline last.

    The outline around the whole piece is drawn over everything so it stays
    unbroken where parts meet; seams between parts are drawn with their part,
    so a later part covers them.
    """
    parts = [layer[1] for layer in layers if layer[0] == "part"]
    if rim > 0.0:
        for polygon in parts:
            fill_polygon(grid, polygon, RIM, scale)
            stroke(grid, polygon, outline + 2.0 * rim, RIM, scale, True)
    outer_runs = []
    for layer in layers:
        if layer[0] == "part":
            polygon = layer[1]
            fill_polygon(grid, polygon, BODY, scale)
            others = [other for other in parts if other is not polygon]
            for run, outer in edge_runs(polygon, others):
                if outer:
                    outer_runs.append(run)
                else:
                    stroke(grid, run, outline * seam_share, SEAM, scale, False)
        elif layer[0] == "line":
            width = layer[2] * detail_width_factor
            if width > 0.0:
                stroke(grid, layer[1], width, DETAIL, scale, False)
        elif layer[0] == "dot":
            fill_polygon(grid, layer[1], DETAIL, scale)
    for run in outer_runs:
        stroke(grid, run, outline, OUTLINE, scale, False)


def resolve(grid, colours):
    """Averages the subpixels of each pixel into premultiplied (r, g, b, a) floats.

    colours maps a material to a function (x, y) -> (r, g, b, a), coordinates in
    pixels of the grid's own size.
    """
    s = SUPERSAMPLE
    area = float(s * s)
    size = grid.size
    blank = bytes(s * s)
    pixels = []
    for py in range(size):
        rows = grid.rows[py * s:(py + 1) * s]
        for px in range(size):
            a0 = px * s
            block = b"".join(r[a0:a0 + s] for r in rows)
            if block == blank:
                pixels.append((0.0, 0.0, 0.0, 0.0))
                continue
            r = g = b = a = 0.0
            for material in sorted(set(block)):
                if material == EMPTY:
                    continue
                share = block.count(material) / area
                cr, cg, cb, ca = colours[material](px + 0.5, py + 0.5)
                w = share * ca
                r += cr * w
                g += cg * w
                b += cb * w
                a += w
            pixels.append((r, g, b, a))
    return pixels


# --- Colours -----------------------------------------------------------------------

def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[k] + (c1[k] - c0[k]) * t for k in range(len(c0)))


def lit(x, y, size):
    """Light from the upper left across a turned body: 1 at the highlight, 0 at the edges."""
    u = (x / size * 128.0 - 54.0) / 40.0
    v = (y / size * 128.0 - 20.0) / 110.0
    return max(0.0, 1.0 - u * u) * (1.0 - 0.35 * v)


def piece_colours(side, size):
    if side == "white":
        light, shade = (0.99, 0.96, 0.89), (0.76, 0.70, 0.60)
        outline = (0.14, 0.11, 0.09, 1.0)
        detail = outline
        seam = (0.30, 0.26, 0.22, 1.0)
        rim = (0.0, 0.0, 0.0, 0.0)
    else:
        light, shade = (0.40, 0.37, 0.35), (0.12, 0.11, 0.11)
        outline = (0.04, 0.035, 0.03, 1.0)
        detail = (0.80, 0.76, 0.68, 1.0)
        seam = (0.70, 0.67, 0.61, 1.0)
        rim = (0.86, 0.83, 0.76, 0.92)

    def body(x, y):
        return mix(shade, light, lit(x, y, size)) + (1.0,)

    return {BODY: body, OUTLINE: lambda x, y: outline, SEAM: lambda x, y: seam, DETAIL: lambda x, y: detail,
            RIM: lambda x, y: rim}


OUTLINE_WIDTH = 3.2
RIM_WIDTH = 1.6


# The designs are drawn a little smaller about the middle of the foot and
# raised a little, so the tallest piece keeps clear of the top edge and the
# shadow below the foot fades out before the bottom edge.
PIECE_SHRINK = 0.95
FOOT = (64.0, 117.0)
PIECE_LIFT = -2.0


def render_piece(kind, side, size=PIECE_SIZE):
    grid = Grid(size)
    layers = [transform_layer(layer, PIECE_SHRINK, FOOT, (0.0, PIECE_LIFT)) for layer in DESIGNS[kind]()]
    draw_design(grid, layers, size / 128.0, OUTLINE_WIDTH, RIM_WIDTH if side == "black" else 0.0)
    return resolve(grid, piece_colours(side, size))


def transform_layer(layer, factor, centre, offset):
    """A layer scaled by factor about centre, then moved by offset (line widths kept)."""
    cx, cy = centre
    dx, dy = offset
    moved = [(cx + (x - cx) * factor + dx, cy + (y - cy) * factor + dy) for x, y in layer[1]]
    return (layer[0], moved) + tuple(layer[2:])


# --- Shadows -----------------------------------------------------------------------

SHADOW_OFFSET = (4, 3)
SHADOW_OPACITY = 0.42


def box_blur(values, size, radius):
    """One horizontal and one vertical running-mean pass (edges count as empty)."""
    width = 2 * radius + 1
    out = [0.0] * (size * size)
    for y in range(size):
        row = values[y * size:(y + 1) * size]
        total = sum(row[:radius])
        for x in range(size):
            if x + radius < size:
                total += row[x + radius]
            if x - radius - 1 >= 0:
                total -= row[x - radius - 1]
            out[y * size + x] = total / width
    result = [0.0] * (size * size)
    for x in range(size):
        total = sum(out[y * size + x] for y in range(radius))
        for y in range(size):
            if y + radius < size:
                total += out[(y + radius) * size + x]
            if y - radius - 1 >= 0:
                total -= out[(y - radius - 1) * size + x]
            result[y * size + x] = total / width
    return result


def render_shadow(piece_pixels, size=PIECE_SIZE):
    """The piece's outline moved down and right, softened: black with partial alpha."""
    ox, oy = SHADOW_OFFSET
    alpha = [0.0] * (size * size)
    for y in range(size):
        for x in range(size):
            sx, sy = x - ox, y - oy
            if 0 <= sx < size and 0 <= sy < size:
                alpha[y * size + x] = piece_pixels[sy * size + sx][3]
    for _ in range(3):
        alpha = box_blur(alpha, size, 2)
    return [(0.0, 0.0, 0.0, a * SHADOW_OPACITY) for a in alpha]


# --- The icon ------------------------------------------------------------------------

def corner_arc(cx, cy, r, start, steps=6):
    """A quarter circle from start (in turns) onward, as points."""
    return [(cx + r * dcos(TAU * (start + 0.25 * i / steps)), cy + r * dsin(TAU * (start + 0.25 * i / steps)))
            for i in range(steps + 1)]


def render_icon(size):
    """A white knight on a corner of a board: four squares in a rounded frame.

    At 16 pixels the squares would only be noise, so the knight stands on one
    dark square there, with thicker lines and without its inner details.
    """
    grid = Grid(size)
    scale = size / 128.0
    fill_polygon(grid, rounded_box(2, 2, 126, 126, 16), SQUARE_DARK, scale)
    if size > 16:
        fill_polygon(grid, [(64, 2), (64, 64), (2, 64)] + corner_arc(18, 18, 16, 0.5), SQUARE_LIGHT, scale)
        fill_polygon(grid, [(64, 126), (64, 64), (126, 64)] + corner_arc(110, 110, 16, 0.0), SQUARE_LIGHT, scale)
    outline = {16: 10.0, 32: 6.0}.get(size, 4.5)
    layers = [layer for layer in design_knight() if layer[0] == "part" or size > 16]
    layers = [transform_layer(layer, 1.0, FOOT, (0, -4)) for layer in layers]
    draw_design(grid, layers, scale, outline, 0.0, outline / OUTLINE_WIDTH)
    colours = piece_colours("white", size)
    colours[SQUARE_LIGHT] = lambda x, y: (0.93, 0.84, 0.66, 1.0)
    colours[SQUARE_DARK] = lambda x, y: (0.55, 0.36, 0.22, 1.0)
    return resolve(grid, colours)


# --- Files: BMP, ICO, WAV, PNG ------------------------------------------------------

def byte(value):
    return max(0, min(255, int(value * 255.0 + 0.5)))


def dib_rows(pixels, size, premultiplied):
    """BGRA rows from the bottom up."""
    out = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixels[y * size + x]
            if premultiplied:
                # Colour bytes never exceed the alpha byte, as blending expects.
                ab = byte(a)
                out += bytes((min(byte(b), ab), min(byte(g), ab), min(byte(r), ab), ab))
            elif a > 0.0:
                out += bytes((byte(b / a), byte(g / a), byte(r / a), byte(a)))
            else:
                out += b"\0\0\0\0"
    return out


def bmp_bytes(pixels, size):
    """A 32-bit BI_RGB bottom-up BMP with premultiplied alpha in the fourth byte."""
    data = dib_rows(pixels, size, True)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + bytes(data)


def ico_bytes(images):
    """An icon file of (size, pixels) images: 32-bit DIBs with straight alpha and AND masks."""
    blobs = []
    for size, pixels in images:
        colour = dib_rows(pixels, size, False)
        mask_row = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in range(size - 1, -1, -1):
            bits = bytearray(mask_row)
            for x in range(size):
                if byte(pixels[y * size + x][3]) == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
        blobs.append(info + bytes(colour) + bytes(mask))
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for (size, _), blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def fade_out(samples, rate, seconds=0.03):
    """Ends a sound at silence whatever its last partials are doing."""
    n = min(len(samples), int(seconds * rate))
    for i in range(n):
        samples[len(samples) - n + i] *= (n - 1 - i) / n
    return samples


def wav_write(file_path, samples, rate, peak):
    """16-bit mono PCM, the loudest sample scaled to peak (0..1 of full scale)."""
    loudest = max(abs(v) for v in samples) or 1.0
    gain = peak * 32767.0 / loudest
    data = bytearray()
    for v in samples:
        q = v * gain
        q = int(q + 0.5) if q >= 0 else -int(-q + 0.5)
        data += struct.pack("<h", max(-32767, min(32767, q)))
    with wave.open(file_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))


def png_bytes(width, height, rgb_rows):
    raw = b"".join(b"\0" + bytes(row) for row in rgb_rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- Sounds --------------------------------------------------------------------------

RATE = 22050
MUSIC_RATE = 11025


class Noise:
    """A small linear congruential generator: the same hiss on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7fffffff
        return self.state / 1073741824.0 - 1.0


def add_partial(buf, start, freq, amp, tau, rate, attack=0.0005, length=None, wrap=False):
    """A sine that rises over attack seconds and then dies away with time constant tau.

    The decaying sine comes from the two-term recurrence of a damped resonator,
    which needs only multiplications and additions per sample.
    """
    n = int(min(length if length is not None else 1e9, tau * 6.5) * rate)
    r = dexp(-1.0 / (tau * rate))
    w = TAU * freq / rate
    c = 2.0 * r * dcos(w)
    r2 = r * r
    before, current = 0.0, r * dsin(w)
    rise = max(1, int(attack * rate))
    size = len(buf)
    j = start
    value = 0.0
    for i in range(n):
        if j >= size:
            if not wrap:
                break
            j -= size
        if i < rise:
            buf[j] += amp * value * i / rise
        else:
            buf[j] += amp * value
        value, before, current = current, current, c * current - r2 * before
        j += 1


def add_noise_burst(buf, start, amp, tau, rate, seed, smooth=0.6):
    """Softened noise with a fast decay: the contact in a knock."""
    noise = Noise(seed)
    decay = dexp(-1.0 / (tau * rate))
    env = amp
    last = 0.0
    rise = max(1, int(0.0004 * rate))
    for i in range(int(tau * 6 * rate)):
        if start + i >= len(buf):
            break
        last = last * smooth + noise.next() * (1.0 - smooth)
        buf[start + i] += env * last * min(1.0, i / rise)
        env *= decay


def knock(buf, start, pitch, strength, seed):
    """A wooden knock: a few short resonances of a small block plus the contact."""
    for ratio, amp, tau in ((1.0, 1.0, 0.014), (1.73, 0.55, 0.009), (2.61, 0.35, 0.006),
                            (0.47, 0.45, 0.022), (0.16, 0.30, 0.030)):
        add_partial(buf, start, pitch * ratio, amp * strength, tau, RATE)
    add_noise_burst(buf, start, 0.9 * strength, 0.0025, RATE, seed)


def sound_move():
    buf = [0.0] * int(0.16 * RATE)
    knock(buf, 0, 1150.0, 1.0, 11)
    return buf


def sound_capture():
    buf = [0.0] * int(0.34 * RATE)
    knock(buf, 0, 900.0, 1.0, 23)
    knock(buf, int(0.055 * RATE), 1420.0, 0.65, 37)
    knock(buf, int(0.105 * RATE), 1380.0, 0.28, 41)
    knock(buf, int(0.140 * RATE), 1450.0, 0.12, 43)
    return buf


def bell(buf, start, freq, amp, tau, rate, wrap=False):
    """A soft bell: a fundamental with a few slightly stretched overtones."""
    for ratio, share, t in ((1.0, 1.0, 1.0), (2.0, 0.35, 0.55), (3.01, 0.16, 0.32), (4.2, 0.07, 0.2)):
        add_partial(buf, start, freq * ratio, amp * share, tau * t, rate, attack=0.004, wrap=wrap)


def sound_check():
    buf = [0.0] * int(0.75 * RATE)
    bell(buf, 0, 880.0, 1.0, 0.16, RATE)
    bell(buf, int(0.12 * RATE), 1318.5, 0.9, 0.20, RATE)
    return buf


def midi_freq(note):
    # 2 ** (1/12) by repeated multiplication from A4 keeps the arithmetic plain.
    semitone = 1.0594630943592953
    f = 440.0
    steps = note - 69
    for _ in range(abs(steps)):
        f = f * semitone if steps > 0 else f / semitone
    return f


def sound_end():
    buf = [0.0] * int(2.2 * RATE)
    for i, note in enumerate((67, 72, 76, 79, 84)):
        bell(buf, int(i * 0.11 * RATE), midi_freq(note), 0.8 - 0.08 * i, 0.55, RATE)
    return buf


def pad_note(buf, start, length, freq, amp, rate):
    """A slow-swelling voice of two slightly detuned sines; the tail wraps round the loop."""
    attack = int(0.9 * rate)
    release = int(1.2 * rate)
    total = length + release
    size = len(buf)
    for detune in (0.9985, 1.0015):
        w = TAU * freq * detune / rate
        cw, sw = dcos(w), dsin(w)
        co, si = 1.0, 0.0
        j = start % size
        for i in range(total):
            if i < attack:
                e = i / attack
                e = e * e * (3.0 - 2.0 * e)
            elif i < length:
                e = 1.0
            else:
                e = 1.0 - (i - length) / release
                e = e * e
            # The second harmonic is sin 2x = 2 sin x cos x.
            buf[j] += amp * e * si * (1.0 + 0.36 * co)
            co, si = co * cw - si * sw, si * cw + co * sw
            j += 1
            if j == size:
                j = 0


# Eight bars in D major, 90 beats a minute: chords as (bass, voicing) in MIDI notes.
MUSIC_BEAT = MUSIC_RATE * 60 // 90
MUSIC_CHORDS = [
    (50, (62, 66, 69, 73)),   # D major seventh
    (47, (62, 66, 69, 71)),   # B minor seventh
    (43, (62, 66, 67, 71)),   # G major seventh
    (45, (61, 64, 69, 71)),   # A with an added ninth
    (50, (62, 66, 69, 73)),
    (42, (61, 64, 66, 69)),   # F sharp minor seventh
    (43, (62, 66, 67, 71)),
    (45, (61, 64, 67, 69)),   # A seventh, leading back to D
]
MUSIC_ARPEGGIO = (0, 1, 2, 3, 2, 1, 2, 3)
MUSIC_MELODY = [(6, 78, 2), (8, 76, 1.5), (9.5, 74, 0.5), (10, 71, 2), (12, 73, 2), (14, 76, 2),
                (18, 81, 2), (20, 78, 1.5), (21.5, 76, 0.5), (22, 73, 2), (24, 74, 3), (27, 71, 1),
                (28, 73, 2), (30, 69, 2)]


def sound_music():
    beat = MUSIC_BEAT
    bar = 4 * beat
    buf = [0.0] * (len(MUSIC_CHORDS) * bar)
    for index, (bass, voicing) in enumerate(MUSIC_CHORDS):
        start = index * bar
        for note in voicing:
            pad_note(buf, start, bar, midi_freq(note), 0.05, MUSIC_RATE)
        add_partial(buf, start, midi_freq(bass), 0.28, 1.1, MUSIC_RATE, attack=0.02, length=3.6, wrap=True)
        add_partial(buf, start, midi_freq(bass + 12), 0.08, 0.6, MUSIC_RATE, attack=0.02, length=2.5, wrap=True)
        for step, tone in enumerate(MUSIC_ARPEGGIO):
            accent = 0.13 if step % 2 == 0 else 0.09
            add_partial(buf, start + step * beat // 2, midi_freq(voicing[tone] + 12), accent, 0.32, MUSIC_RATE,
                        attack=0.003, length=1.8, wrap=True)
    for at, note, length in MUSIC_MELODY:
        bell(buf, int(at * beat), midi_freq(note), 0.20, 0.45 + 0.25 * length, MUSIC_RATE, wrap=True)
    return buf


# --- Preview -------------------------------------------------------------------------

def downscale(pixels, size, target):
    """Area-average resampling of premultiplied pixels."""
    out = []
    ratio = size / target
    for ty in range(target):
        y0, y1 = ty * ratio, (ty + 1) * ratio
        for tx in range(target):
            x0, x1 = tx * ratio, (tx + 1) * ratio
            acc = [0.0, 0.0, 0.0, 0.0]
            weight = 0.0
            for y in range(int(y0), min(size, int(y1) + 1)):
                wy = min(y + 1, y1) - max(y, y0)
                if wy <= 0:
                    continue
                for x in range(int(x0), min(size, int(x1) + 1)):
                    wx = min(x + 1, x1) - max(x, x0)
                    if wx <= 0:
                        continue
                    p = pixels[y * size + x]
                    w = wx * wy
                    for k in range(4):
                        acc[k] += p[k] * w
                    weight += w
            out.append(tuple(v / weight for v in acc))
    return out


def write_preview(file_path, pieces, shadows, icons):
    """Every piece on both square colours at full size, then at 40 pixels, then the icons."""
    light, dark = (0.93, 0.85, 0.70), (0.56, 0.40, 0.28)
    cell = PIECE_SIZE
    small = 40
    cols = len(KINDS)
    width = cols * cell
    height = cell * 4 + small * 4 + 8 + 56
    canvas = [[(0.5, 0.5, 0.5)] * width for _ in range(height)]

    def square(x0, y0, n, colour):
        for y in range(y0, y0 + n):
            for x in range(x0, x0 + n):
                canvas[y][x] = colour

    def over(x0, y0, n, pixels):
        for y in range(n):
            for x in range(n):
                r, g, b, a = pixels[y * n + x]
                br, bg, bb = canvas[y0 + y][x0 + x]
                canvas[y0 + y][x0 + x] = (r + br * (1 - a), g + bg * (1 - a), b + bb * (1 - a))

    for row, (side, colour) in enumerate((("white", light), ("white", dark), ("black", light), ("black", dark))):
        for col, kind in enumerate(KINDS):
            square(col * cell, row * cell, cell, colour)
            over(col * cell, row * cell, cell, shadows[kind])
            over(col * cell, row * cell, cell, pieces[(side, kind)])
            sx, sy = col * small, 4 * cell + row * small
            square(sx, sy, small, colour)
            over(sx, sy, small, downscale(shadows[kind], cell, small))
            over(sx, sy, small, downscale(pieces[(side, kind)], cell, small))
    x = 0
    for size, pixels in icons:
        over(x + 4, height - 4 - size, size, pixels)
        x += size + 8
    rows = [bytes(byte(c) for p in line for c in p) for line in canvas]
    with open(file_path, "wb") as f:
        f.write(png_bytes(width, height, rows))


# --- Main ----------------------------------------------------------------------------

def main(argv):
    folder = os.path.dirname(os.path.abspath(__file__))
    preview = None
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--preview" and args:
            preview = args.pop(0)
        elif arg.startswith("-"):
            sys.stderr.write("usage: make_game_media.py [output folder] [--preview picture.png]\n")
            return 2
        else:
            folder = arg
    if not os.path.isdir(folder):
        sys.stderr.write("make_game_media.py: no such folder: %s\n" % folder)
        return 1

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    pieces = {}
    shadows = {}
    for kind in KINDS:
        for side in SIDES:
            pieces[(side, kind)] = render_piece(kind, side)
            write("%s_%s.bmp" % (side, kind), bmp_bytes(pieces[(side, kind)], PIECE_SIZE))
        # The black piece's rim makes its outline the wider of the two.
        shadows[kind] = render_shadow(pieces[("black", kind)])
        write("shadow_%s.bmp" % kind, bmp_bytes(shadows[kind], PIECE_SIZE))
    icons = [(size, render_icon(size)) for size in (16, 32, 48)]
    write("Velorin.ico", ico_bytes(icons))

    wav_write(os.path.join(folder, "move.wav"), fade_out(sound_move(), RATE), RATE, 0.70)
    wav_write(os.path.join(folder, "capture.wav"), fade_out(sound_capture(), RATE), RATE, 0.75)
    wav_write(os.path.join(folder, "check.wav"), fade_out(sound_check(), RATE), RATE, 0.55)
    wav_write(os.path.join(folder, "end.wav"), fade_out(sound_end(), RATE), RATE, 0.55)
    wav_write(os.path.join(folder, "music.wav"), sound_music(), MUSIC_RATE, 0.30)

    if preview:
        write_preview(preview, pieces, shadows, icons)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
