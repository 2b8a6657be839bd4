#!/usr/bin/env python3
"""Puts two screenshots of the game side by side in one picture, each shrunk by a whole factor,
so that two builds' looks of the same view can be compared at a glance.

    side_by_side.py LEFT.png RIGHT.png OUT.png [--shrink N]

Reads and writes plain 8-bit RGB/RGBA PNGs (what the game's screenshots and the frame benchmark's
shots are) with the standard library alone.
"""
import argparse
import struct
import sys
import zlib

GAP = 8  # pixels of dark frame between and around the two pictures
GAP_COLOUR = (24, 26, 30)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(line)
        previous = line
    return width, height, channels, rows


def unfilter(kind, line, previous, bpp):
    if kind == 1:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b, c = previous[i], previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def shrunk_rgb(picture, factor):
    """The picture as RGB rows, each factor x factor block of pixels averaged into one."""
    width, height, channels, rows = picture
    out_w, out_h = width // factor, height // factor
    out, area = [], factor * factor
    for oy in range(out_h):
        line = bytearray(out_w * 3)
        block = rows[oy * factor:(oy + 1) * factor]
        for ox in range(out_w):
            for c in range(3):
                total = 0
                for row in block:
                    base = ox * factor * channels + c
                    total += sum(row[base + k * channels] for k in range(factor))
                line[ox * 3 + c] = total // area
        out.append(line)
    return out_w, out_h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("left")
    parser.add_argument("right")
    parser.add_argument("out")
    parser.add_argument("--shrink", type=int, default=2)
    args = parser.parse_args()
    try:
        left = shrunk_rgb(read_png(args.left), max(1, args.shrink))
        right = shrunk_rgb(read_png(args.right), max(1, args.shrink))
    except (OSError, ValueError, zlib.error) as error:
        sys.exit(f"side_by_side: {error}")
    height = max(left[1], right[1]) + 2 * GAP
    width = left[0] + right[0] + 3 * GAP
    gap = bytes(GAP_COLOUR)
    rows = []
    for y in range(height):
        row = bytearray(gap * width)
        for x0, (w, h, picture) in ((GAP, left), (2 * GAP + left[0], right)):
            if GAP <= y < GAP + h:
                row[x0 * 3:(x0 + w) * 3] = picture[y - GAP]
        rows.append(row)
    write_png(args.out, width, height, rows)


if __name__ == "__main__":
    main()
