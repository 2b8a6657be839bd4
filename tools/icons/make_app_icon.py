#!/usr/bin/env python3
"""Draws the game's icon for the desktop: an orange wrench across a wheel on the dark panel
colour, one PNG for each size the desktop asks for.

    python3 tools/icons/make_app_icon.py app/desktop

Only the standard library. The icon is drawn on a 64-unit square like the node glyphs (their
shapes are shared), layer over layer, each sampled 4x4 per pixel at every size, so the edges
come out smooth and no size is a blown-up copy of another.
"""
import sys
from pathlib import Path

from make_node_icons import around, box, circle, minus, ring, rgba_png, stroke, union

SIZES = (64, 128, 256)
SAMPLES = 4


def rounded_box(x0, y0, x1, y1, r):
    corners = union(circle(x0 + r, y0 + r, r), circle(x1 - r, y0 + r, r), circle(x0 + r, y1 - r, r),
                    circle(x1 - r, y1 - r, r))
    return union(box(x0 + r, y0, x1 - r, y1), box(x0, y0 + r, x1, y1 - r), corners)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# Back to front: the panel with its border, the wheel, the wrench.
LAYERS = [
    (rounded_box(2, 2, 62, 62, 12), "#3A4654"),
    (rounded_box(4, 4, 60, 60, 10), "#1E2630"),
    # A wheel: the tyre, the rim with five lug holes and the hub.
    (union(ring(30, 34, 17, 23), minus(circle(30, 34, 12), circle(30, 34, 3.5),
                                       *around(30, 34, 7.5, 5, lambda cx, cy: circle(cx, cy, 1.8)))), "#F2F4F7"),
    # The wrench: a dark outline first so it stands clear of the wheel, then the tool itself: the
    # handle, the ring end at the lower left and the open jaw at the upper right.
    (union(stroke([(16, 48), (45, 19)], 7.5), circle(14, 50, 10.5), circle(47, 17, 12.5)), "#1E2630"),
    (minus(union(stroke([(16, 48), (45, 19)], 4.5), circle(14, 50, 7.5), circle(47, 17, 9.5)),
           circle(14, 50, 3.6), circle(53, 11, 6.5)), "#FF8A1F"),
]


def render(size):
    step = 64 / size / SAMPLES
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for inside, hex_text in LAYERS:
                hits = sum(inside((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step)
                           for sy in range(SAMPLES) for sx in range(SAMPLES))
                cover = hits / (SAMPLES * SAMPLES)
                if cover == 0:
                    continue
                rgb = hex_colour(hex_text)
                # "Over" compositing on premultiplied colour.
                colour = [c * (1 - cover) + v * cover for c, v in zip(colour, rgb)]
                alpha = alpha * (1 - cover) + cover
            out = [round(c / alpha) if alpha > 0 else 0 for c in colour]
            row.extend((*out, round(255 * alpha)))
        rows.append(row)
    return rgba_png(size, rows)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "app/desktop")
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        # The 64-pixel one is also the window's own icon, read from the content folder.
        target = Path("content/icons/wrenchly.png") if size == 64 else out / f"wrenchly-{size}.png"
        target.write_bytes(render(size))


if __name__ == "__main__":
    main()
