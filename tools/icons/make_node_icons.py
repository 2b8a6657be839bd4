#!/usr/bin/env python3
"""Draws the seven repair-node glyphs of the order cards (and the settings gear): flat white shapes on a clear ground,
one PNG each, tinted by the widget that shows them.

    python3 tools/icons/make_node_icons.py content/icons

Only the standard library. Each glyph is a test "is this point inside" on a 64-unit square,
sampled 4x4 per pixel so the edges come out smooth; the file names are the card's node names.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64
SAMPLES = 4


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_in, r_out):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def stroke(points, half_width):
    """A thick polyline: points within half_width of any of its segments."""
    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half_width * half_width:
                return True
        return False
    return inside


def around(cx, cy, radius, count, make, phase=0.0):
    """`count` copies of a shape made at points evenly spaced on a circle."""
    return [make(cx + radius * math.cos(phase + 2 * math.pi * i / count),
                 cy + radius * math.sin(phase + 2 * math.pi * i / count)) for i in range(count)]


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def radial_slots(count, half_width):
    """Spokes of clear space from the centre outwards, `count` of them."""
    def inside(x, y):
        angle = math.atan2(y - 32, x - 32)
        nearest = round(angle * count / (2 * math.pi)) * 2 * math.pi / count
        return abs(math.hypot(x - 32, y - 32) * math.sin(angle - nearest)) <= half_width
    return inside


def gear(x, y):
    angle = math.atan2(y - 32, x - 32)
    r = math.hypot(x - 32, y - 32)
    tooth = math.cos(angle * 8) > 0.2  # eight teeth
    return 9 <= r <= (28 if tooth else 22)


GLYPHS = {
    # An engine block: the block, three cylinder heads above, mounts on the sides, the sump below.
    "Engine": minus(union(box(12, 24, 52, 48), box(15, 13, 23, 24), box(28, 13, 36, 24), box(41, 13, 49, 24),
                          box(5, 30, 12, 40), box(52, 30, 59, 40), box(20, 48, 44, 55)),
                    circle(22, 36, 4), circle(32, 36, 4), circle(42, 36, 4)),
    "Gearbox": gear,
    # The settings button's gear: the same cog.
    "Settings": gear,
    # A drilled brake disc with its caliper gripping the rim at the right.
    "Brakes": union(minus(ring(30, 32, 7, 25), *around(30, 32, 16, 6, lambda cx, cy: circle(cx, cy, 3.2))),
                    minus(box(46, 18, 58, 46), ring(30, 32, 0, 27))),
    # A coil spring between its two seats.
    "Suspension": union(box(14, 5, 50, 10), box(14, 54, 50, 59),
                        stroke([(18, 12), (46, 19), (18, 26), (46, 33), (18, 40), (46, 47), (18, 52)], 3.2)),
    # A clutch plate: the lining in segments, the damper-spring windows round the hub.
    "Clutch": union(minus(ring(32, 32, 20, 29), radial_slots(8, 2.2)),
                    minus(circle(32, 32, 16), circle(32, 32, 5),
                          *around(32, 32, 11, 4, lambda cx, cy: box(cx - 3, cy - 3, cx + 3, cy + 3), math.pi / 4))),
    # A wheel: the tyre, the rim with five lug holes and the hub.
    "Wheels": union(ring(32, 32, 21, 29),
                    minus(circle(32, 32, 16), circle(32, 32, 4),
                          *around(32, 32, 10, 5, lambda cx, cy: circle(cx, cy, 2.4), -math.pi / 2))),
    # An exhaust: the pipe, the silencer in its middle and the wider tail at the end.
    "Exhaust": union(stroke([(4, 42), (14, 42), (20, 34), (56, 34)], 3.5), ellipse(34, 34, 14, 10),
                     box(52, 28, 60, 40)),
}


def coverage(inside):
    """Rows of 0..255 alpha, top row first."""
    step = 1 / SAMPLES
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            hits = sum(inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                       for sy in range(SAMPLES) for sx in range(SAMPLES))
            row.append(round(255 * hits / (SAMPLES * SAMPLES)))
        rows.append(row)
    return rows


def rgba_png(size, rgba_rows):
    """A square 8-bit RGBA PNG from rows of bytes (r, g, b, a per pixel), top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def white_png(alpha_rows):
    return rgba_png(SIZE, [b"".join(bytes((255, 255, 255, a)) for a in row) for row in alpha_rows])


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/icons")
    out.mkdir(parents=True, exist_ok=True)
    for name, inside in GLYPHS.items():
        (out / f"{name}.png").write_bytes(white_png(coverage(inside)))


if __name__ == "__main__":
    main()
