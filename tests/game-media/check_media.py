#!/usr/bin/env python3
"""Regenerates the game's media into a private folder and checks it.

    python3 check_media.py <resources folder>

Fails when a committed file differs from what the script writes now, when a
file is missing on either side, or when a picture or sound is not in the
format the game loads: 32-bit bottom-up BMPs with premultiplied alpha, an icon
of 16, 32 and 48 pixels, 16-bit mono PCM sounds, and music that loops without
a jump.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

PIECES = [side + "_" + kind + ".bmp" for side in ("white", "black")
          for kind in ("king", "queen", "rook", "bishop", "knight", "pawn")]
SHADOWS = ["shadow_" + kind + ".bmp" for kind in ("king", "queen", "rook", "bishop", "knight", "pawn")]
SOUNDS = {"move.wav": 22050, "capture.wav": 22050, "check.wav": 22050, "end.wav": 22050, "music.wav": 11025}
GENERATED = set(PIECES + SHADOWS + list(SOUNDS) + ["Velorin.ico"])
SOURCES = {"make_game_media.py", "MEDIA.md"}

failures = []


def fail(message):
    failures.append(message)


def check_bmp(name, data):
    if data[:2] != b"BM" or len(data) < 54:
        return fail(name + ": not a BMP")
    size, _, _, offset = struct.unpack_from("<IHHI", data, 2)
    header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if size != len(data) or offset != 54 or header != 40:
        return fail(name + ": wrong file size, data offset or header size")
    if (width, height, planes, bits, compression) != (128, 128, 1, 32, 0):
        return fail(name + ": expected 128 x 128 bottom-up, 32 bits, BI_RGB; got %r"
                    % ((width, height, planes, bits, compression),))
    pixels = data[54:]
    if len(pixels) != 128 * 128 * 4:
        return fail(name + ": wrong amount of pixel data")
    opaque = 0
    for i in range(0, len(pixels), 4):
        b, g, r, a = pixels[i:i + 4]
        if max(b, g, r) > a:
            return fail(name + ": colour above alpha at byte %d (not premultiplied)" % i)
        opaque += a == 255
    # Corners stay clear so neighbouring squares never show a piece's edge.
    for x, y in ((0, 0), (127, 0), (0, 127), (127, 127)):
        if pixels[(y * 128 + x) * 4 + 3] != 0:
            fail(name + ": corner pixel not transparent")
    if name in PIECES and not opaque:
        fail(name + ": no solid body")
    if name in SHADOWS and opaque:
        fail(name + ": a shadow must stay see-through")


def check_ico(name, data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        return fail(name + ": not an icon file")
    sizes = []
    for i in range(count):
        w, h, _, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        header, dib_w, dib_h, _, dib_bits = struct.unpack_from("<IiiHH", data, offset)
        mask_row = ((w + 31) // 32) * 4
        if (bits, dib_bits, header, dib_w, dib_h) != (32, 32, 40, w, 2 * h) or w != h:
            fail(name + ": image %d is not a 32-bit square DIB" % i)
        if length != 40 + w * h * 4 + mask_row * h or offset + length > len(data):
            fail(name + ": image %d has the wrong length" % i)
        sizes.append(w)
    if sorted(sizes) != [16, 32, 48]:
        fail(name + ": expected 16, 32 and 48 pixel images, got %r" % sizes)


def check_wav(name, file_path):
    try:
        with wave.open(file_path, "rb") as w:
            params = (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype())
            frames = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as error:
        return fail(name + ": " + str(error))
    if params != (1, 2, SOUNDS[name], "NONE"):
        return fail(name + ": expected 16-bit mono PCM at %d Hz, got %r" % (SOUNDS[name], params))
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    if not samples or max(abs(v) for v in samples) == 0:
        return fail(name + ": silent")
    if max(abs(v) for v in samples) >= 32767:
        fail(name + ": clipped")
    if name == "music.wav":
        # Played round and round, the step from the last sample to the first
        # must look like any other step of the music.
        largest_step = max(abs(b - a) for a, b in zip(samples, samples[1:]))
        if abs(samples[0] - samples[-1]) > largest_step:
            fail(name + ": audible jump where the loop restarts")
    elif abs(samples[-1]) > 64:
        fail(name + ": does not fade out (last sample %d)" % samples[-1])


def main(resources):
    committed = set(os.listdir(resources)) - SOURCES - {"__pycache__"}
    if committed != GENERATED:
        fail("committed files differ from the expected list: missing %s, unexpected %s"
             % (sorted(GENERATED - committed), sorted(committed - GENERATED)))
    folder = tempfile.mkdtemp(prefix="game-media-")
    try:
        run = subprocess.run([sys.executable, os.path.join(resources, "make_game_media.py"), folder],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail("script failed: " + run.stderr)
        written = set(os.listdir(folder))
        if written != GENERATED:
            fail("script wrote %s" % sorted(written))
        for name in sorted(GENERATED & written & committed):
            with open(os.path.join(folder, name), "rb") as f:
                fresh = f.read()
            with open(os.path.join(resources, name), "rb") as f:
                if f.read() != fresh:
                    fail(name + ": committed file differs from the script's output; run the script and commit")
            if name.endswith(".bmp"):
                check_bmp(name, fresh)
            elif name.endswith(".ico"):
                check_ico(name, fresh)
            else:
                check_wav(name, os.path.join(folder, name))
    finally:
        shutil.rmtree(folder)
    for message in failures:
        print("FAIL: " + message)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_media.py <resources folder>")
    sys.exit(main(sys.argv[1]))
