#!/usr/bin/env python3
"""Draws the customers' portraits: flat-shaded faces, one PNG each, deterministic.

    python3 tools/portraits/make_portraits.py content/portraits

Only the standard library: shapes are filled on a 3x supersampled grid and averaged down.
"""
import math
import random
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128
SS = 3  # supersampling factor
N = SIZE * SS

SKIN = [(241, 204, 170), (224, 172, 130), (198, 134, 96), (141, 85, 56), (250, 219, 190), (172, 112, 75)]
HAIR = [(40, 30, 25), (90, 55, 30), (160, 110, 60), (200, 170, 110), (120, 120, 125), (25, 25, 30)]
SHIRT = [(255, 138, 31), (60, 203, 127), (58, 70, 84), (80, 120, 200), (170, 60, 60), (120, 90, 160)]
BACK = [(42, 52, 64), (30, 38, 48), (52, 64, 78)]


class Canvas:
    def __init__(self, back):
        self.px = [[back] * N for _ in range(N)]

    def fill(self, inside, colour):
        for y in range(N):
            v = (y + 0.5) / SS
            row = self.px[y]
            for x in range(N):
                if inside((x + 0.5) / SS, v):
                    row[x] = colour

    def png(self):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)
            for x in range(SIZE):
                r = g = b = 0
                for dy in range(SS):
                    for dx in range(SS):
                        c = self.px[y * SS + dy][x * SS + dx]
                        r += c[0]
                        g += c[1]
                        b += c[2]
                k = SS * SS
                raw += bytes((r // k, g // k, b // k, 255))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c)


def face(seed):
    rnd = random.Random(seed)
    skin, hair, shirt = rnd.choice(SKIN), rnd.choice(HAIR), rnd.choice(SHIRT)
    c = Canvas(rnd.choice(BACK))
    cx, cy = 64, 58
    rx, ry = rnd.uniform(27, 33), rnd.uniform(33, 38)
    # Shoulders and neck.
    c.fill(ellipse(cx, 138, 54, 40), shirt)
    c.fill(rect(cx - 10, cy + ry - 12, cx + 10, cy + ry + 12), darker(skin, 0.9))
    c.fill(ellipse(cx, 108, 14, 8), darker(shirt, 0.8))
    # Hair behind the head, ears, head.
    long_hair = rnd.random() < 0.35
    if long_hair:
        c.fill(ellipse(cx, cy + 6, rx + 7, ry + 10), hair)
    c.fill(ellipse(cx - rx, cy + 2, 6, 9), darker(skin, 0.92))
    c.fill(ellipse(cx + rx, cy + 2, 6, 9), darker(skin, 0.92))
    c.fill(ellipse(cx, cy, rx, ry), skin)
    # Hair on top: a cap of hair cut off above the forehead, or a work cap.
    if rnd.random() < 0.25:
        cap = darker(shirt, 0.9)
        c.fill(lambda x, y: ellipse(cx, cy - 10, rx + 3, ry)(x, y) and y < cy - 16, cap)
        c.fill(ellipse(cx + 8, cy - 17, rx + 6, 5), darker(cap, 0.8))
    elif rnd.random() < 0.85:
        fringe = cy - ry * rnd.uniform(0.35, 0.55)
        c.fill(lambda x, y: ellipse(cx, cy - 4, rx + 2, ry + 2)(x, y) and y < fringe, hair)
    # Eyes, brows, nose, mouth.
    ey = cy - 2
    for side in (-1, 1):
        ex = cx + side * rx * 0.4
        c.fill(ellipse(ex, ey, 5.5, 3.8), (250, 250, 250))
        c.fill(ellipse(ex, ey, 2.6, 2.6), rnd.choice([(70, 50, 30), (60, 100, 150), (70, 110, 70)]))
        c.fill(ellipse(ex, ey, 1.1, 1.1), (15, 15, 15))
        tilt = rnd.uniform(-0.12, 0.12) * side
        c.fill(lambda x, y, ex=ex, tilt=tilt: abs(x - ex) < 7 and abs(y - (ey - 8 + (x - ex) * tilt)) < 1.6, darker(hair, 0.9))
    c.fill(lambda x, y: cy + 2 < y < cy + 13 and abs(x - cx) < 1.2 + (y - cy - 2) * 0.28, darker(skin, 0.85))
    my, mw = cy + 21, rnd.uniform(7, 11)
    smile = rnd.uniform(0.02, 0.09)
    c.fill(lambda x, y: abs(x - cx) < mw and abs(y - (my - smile * (mw * mw - (x - cx) ** 2) / mw)) < 1.7, (150, 60, 60))
    # A moustache or a beard on some.
    extra = rnd.random()
    if extra < 0.25:
        c.fill(lambda x, y: abs(x - cx) < 11 and my - 7 < y < my - 3 + abs(x - cx) * 0.15, darker(hair, 0.95))
    elif extra < 0.4:
        c.fill(lambda x, y: ellipse(cx, cy + 8, rx + 1, ry - 2)(x, y) and y > my - 4 and not ellipse(cx, my, mw + 2, 4)(x, y), hair)
    # Glasses on some.
    if rnd.random() < 0.3:
        for side in (-1, 1):
            ex = cx + side * rx * 0.4
            c.fill(lambda x, y, ex=ex: 6.5 <= math.hypot(x - ex, (y - ey) * 1.2) <= 8, (30, 30, 35))
        c.fill(rect(cx - 4, ey - 1, cx + 4, ey + 0.5), (30, 30, 35))
    return c.png()


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/portraits")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    out.mkdir(parents=True, exist_ok=True)
    for i in range(count):
        (out / f"owner_{i}.png").write_bytes(face(1000 + i * 7))
        print(out / f"owner_{i}.png")


if __name__ == "__main__":
    main()
