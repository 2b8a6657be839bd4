#!/usr/bin/env python3
"""Draws the driving pictures: the speedometer and rev-counter faces, the needle, the on-screen
steering wheel and pedals.

    python3 tools/icons/make_dashboard.py content/driving [picture names to redraw]

Only the standard library, with the shapes of the node glyphs. Each picture is drawn on a
128-unit square and sampled 3x3 per pixel. A dial's scale runs clockwise from the lower left
(-45 degrees from the left) as the dashboard turns its needle; the numbers are the dashboard's
own labels, drawn over the face by the game. The needle points left: the game turns it.
"""
import math
import sys
from pathlib import Path

from make_node_icons import box, circle, minus, ring, rgba_png, stroke, union

SIZE = 256
SAMPLES = 3
UNIT = 128


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def direction(angle):
    """The screen direction (y down) of a needle turned `angle` degrees clockwise from the left."""
    a = math.radians(angle)
    return -math.cos(a), -math.sin(a)


def tick(angle, r_in, r_out, half):
    dx, dy = direction(angle)
    return stroke([(64 + dx * r_in, 64 + dy * r_in), (64 + dx * r_out, 64 + dy * r_out)], half)


def arc(a0, a1, r_in, r_out):
    def inside(x, y):
        d = math.hypot(x - 64, y - 64)
        if d < r_in or d > r_out:
            return False
        # The angle clockwise from the left of the point.
        a = math.degrees(math.atan2(-(y - 64), -(x - 64)))
        while a < -90:
            a += 360
        return a0 <= a <= a1
    return inside


def dial(values, major_every, sweep_end, red_from=None):
    """A dial face: rim, dark face, ticks over -45..sweep_end degrees for values[0]..values[-1]."""
    lo, hi = values[0], values[-1]
    def angle(v):
        return -45 + (sweep_end + 45) * (v - lo) / (hi - lo)
    layers = [(circle(64, 64, 63), "#3A4654"), (circle(64, 64, 60), "#141A21"), (ring(64, 64, 57, 58.5), "#2A3440")]
    if red_from is not None:
        layers.append((arc(angle(red_from), angle(hi), 49, 55), "#FF4D4F"))
    minor = [tick(angle(v), 50, 55, 0.7) for v in values if v % major_every]
    major = [tick(angle(v), 45, 55, 1.4) for v in values if v % major_every == 0]
    layers.append((union(*minor), "#A9B4C2"))
    layers.append((union(*major), "#F2F4F7"))
    layers.append((circle(64, 64, 7), "#2A3440"))
    return layers


NEEDLE = [
    (stroke([(64, 64), (14, 64)], 2.6), "#1E2630"),
    (stroke([(66, 64), (16, 64)], 1.6), "#FF8A1F"),
    (circle(64, 64, 6), "#FF8A1F"),
    (circle(64, 64, 3), "#1E2630"),
]

WHEEL = [
    (ring(64, 64, 44, 58), "#1E2630"),
    (ring(64, 64, 46, 56), "#3A4654"),
    (union(stroke([(20, 64), (108, 64)], 6), stroke([(64, 64), (64, 108)], 6)), "#3A4654"),
    (circle(64, 64, 14), "#2A3440"),
    (box(60, 6, 68, 14), "#FF8A1F"),
]


def pedal(fill):
    return [
        (box(22, 4, 106, 124), "#1E2630"),
        (box(26, 8, 102, 120), fill),
        (union(*[box(32, y, 96, y + 6) for y in range(18, 92, 14)]), "#1E2630"),
    ]


PICTURES = {
    "speedometer.png": dial(list(range(0, 181, 10)), 20, 225),
    "tachometer.png": dial(list(range(0, 6001, 500)), 1000, 140, red_from=5000),
    "needle.png": NEEDLE,
    "steering_wheel.png": WHEEL,
    "pedal.png": pedal("#5C6B7A"),
    "pedal_pressed.png": pedal("#FF8A1F"),
}


def render(layers):
    rows = []
    scale = UNIT / SIZE
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    colour = None
                    for shape, hex_text in layers:
                        if shape(x, y):
                            colour = hex_colour(hex_text)
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SAMPLES * SAMPLES
            if a:
                row += bytes((int(r / a), int(g / a), int(b / a), int(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(row)
    return rows


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/driving")
    out.mkdir(parents=True, exist_ok=True)
    only = set(sys.argv[2:])
    for name, layers in PICTURES.items():
        if only and name not in only:
            continue
        (out / name).write_bytes(rgba_png(SIZE, render(layers)))
        print(out / name)


if __name__ == "__main__":
    main()
