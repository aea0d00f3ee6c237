#!/usr/bin/env python3
"""Writes the home-screen icons: a green tile with a cream coin. Usage: make_icons.py OUT_DIR"""
import struct
import sys
import zlib


def png(size):
    rows = []
    centre = (size - 1) / 2
    radius = size * 0.30
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if d < radius * 0.72:
                row += bytes((0xE9, 0xB8, 0x3C, 255))
            elif d < radius:
                row += bytes((0xF4, 0xF1, 0xDE, 255))
            else:
                row += bytes((0x2F, 0x7D, 0x46, 255))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


for size in (192, 512):
    with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
        out.write(png(size))
