#!/usr/bin/env python3
"""Paints the page's icons (three glossy bubbles on the sky) as PNG files, with no image library."""
import math, struct, sys, zlib

def png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

BUBBLES = [(0.5, 0.36, 0.22, (235, 72, 96)), (0.30, 0.68, 0.22, (64, 150, 240)), (0.70, 0.68, 0.22, (252, 196, 52))]

def paint(size):
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            r, g, b = 40 + 60 * v, 110 + 70 * v, 200 + 30 * v  # sky, lighter towards the bottom
            for cx, cy, rad, (cr, cg, cb) in BUBBLES:
                d = math.hypot(u - cx, v - cy)
                cover = max(0.0, min(1.0, (rad - d) * size + 0.5))
                if cover <= 0:
                    continue
                shade = 0.75 + 0.25 * (1 - d / rad)
                hx, hy = cx - rad * 0.35, cy - rad * 0.4
                shine = max(0.0, 1 - math.hypot(u - hx, v - hy) / (rad * 0.35)) ** 2
                br = min(255, cr * shade + 255 * shine)
                bg = min(255, cg * shade + 255 * shine)
                bb = min(255, cb * shade + 255 * shine)
                r, g, b = r + (br - r) * cover, g + (bg - g) * cover, b + (bb - b) * cover
            i = (y * size + x) * 4
            px[i:i + 4] = bytes((int(r), int(g), int(b), 255))
    return px

for size in (192, 512):
    png(f"{sys.argv[1] if len(sys.argv) > 1 else '.'}/icon-{size}.png", size, paint(size))
