"""Draws the home-screen icons (icon-192.png, icon-512.png) into the folder given: a green face
with dark eyes on the page's dark background, as plain PNG (no imaging library needed)."""
import struct
import sys
import zlib


def png(size):
    rows = []
    c = size / 2
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            dx, dy = (x - c) / size, (y - c) / size
            inside = dx * dx + dy * dy < 0.16
            eye = any((x / size - ex) ** 2 + (y / size - 0.42) ** 2 < 0.006 for ex in (0.38, 0.62))
            mouth = 0.6 < y / size < 0.66 and 0.36 < x / size < 0.64
            if inside and (eye or mouth):
                row += bytes((24, 28, 20))
            elif inside:
                row += bytes((112, 160, 72))
            else:
                row += bytes((16, 20, 16))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


for size in (192, 512):
    with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
        out.write(png(size))
