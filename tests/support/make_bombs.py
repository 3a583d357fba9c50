#!/usr/bin/env python3
"""Writes pictures whose headers claim far more than their bytes ("decompression bombs") and the
largest pictures the loader takes, all small files, into the folder given:

  png_1bit_30000.png             1-bit grey PNG of 30000 x 30000 pixels (about 110 KB)
  png_1bit_30000_interlaced.png  the same, interlaced
  rle8_40000.bmp                 run-length 8-bit bitmap of 40000 x 40000 pixels (1 MB)
  bmp24_4096_claim.bmp           24-bit bitmap header claiming 4096 x 4096 over a few bytes
  png_1bit_4096.png              the largest 1-bit PNG taken: 4096 x 4096
  png_rgb_4096_interlaced.png    the largest interlaced RGB PNG taken: 4096 x 4096
  rle8_4096.bmp                  the largest run-length bitmap taken, from 16 KB of runs
  bmp1_4096.bmp                  the largest 1-bit bitmap taken (2 MB)
  png_huge_idat.png              a 4096 x 4096 PNG header, then an IDAT chunk claiming 2 GB in a
                                 1 GB sparse file of zeros

With --seeds, only cut-down forms small enough for a fuzz corpus are written (the headers and the
first rows of data), under the same names.
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, interlaced, row_bytes, rows_given):
    """A PNG file of zero rows: `rows_given` filtered rows of `row_bytes` bytes compressed (the
    rest of the data left out when fewer than the picture needs)."""
    squeeze = zlib.compressobj(9)
    idat = b""
    row = b"\0" * (1 + row_bytes)
    block = row * 256
    left = rows_given
    while left > 0:
        n = min(left, 256)
        idat += squeeze.compress(block[: n * len(row)])
        left -= n
    idat += squeeze.flush()
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) +
            chunk(b"IEND", b""))


def interlaced_rows(width, height, bits_per_pixel):
    """Rows of zeros of every Adam7 pass, as (row bytes, count) pairs."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    out = []
    for x0, y0, dx, dy in passes:
        cols = (width - x0 + dx - 1) // dx if width > x0 else 0
        rows = (height - y0 + dy - 1) // dy if height > y0 else 0
        if cols and rows:
            out.append(((cols * bits_per_pixel + 7) // 8, rows))
    return out


def png_interlaced(width, height, depth, colour_type, bits_per_pixel, seeds):
    squeeze = zlib.compressobj(9)
    idat = b""
    for row_bytes, rows in interlaced_rows(width, height, bits_per_pixel):
        row = b"\0" * (1 + row_bytes)
        if seeds:
            rows = min(rows, 4)
        for start in range(0, rows, 256):
            idat += squeeze.compress(row * min(256, rows - start))
    idat += squeeze.flush()
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) +
            chunk(b"IEND", b""))


def bmp(width, height, bits, compression, palette_entries, data, image_size=None):
    palette = b"".join(bytes((v, v, v, 0))
                       for v in range(0, 256, 256 // palette_entries)) if palette_entries else b""
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                       len(data) if image_size is None else image_size, 2835, 2835,
                       palette_entries, 0)
    return header + info + palette + data


def rle8_lines(height, size):
    """Run-length data of `height` empty lines and the end code, padded with zeros to `size`."""
    data = b"\0\0" * height + b"\0\1"
    return data + b"\0" * max(0, size - len(data))


def main():
    args = sys.argv[1:]
    seeds = "--seeds" in args
    args = [a for a in args if a != "--seeds"]
    if len(args) != 1:
        sys.exit("usage: make_bombs.py [--seeds] FOLDER")
    folder = args[0]
    os.makedirs(folder, exist_ok=True)

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    side = 30000
    write("png_1bit_30000.png", png(side, side, 1, 0, False, (side + 7) // 8, 64 if seeds else side))
    write("png_1bit_30000_interlaced.png", png_interlaced(side, side, 1, 0, 1, seeds))
    big = 40000
    write("rle8_40000.bmp", bmp(big, big, 8, 1, 256, rle8_lines(64 if seeds else big, 0),
                                image_size=2 * big + 2))
    write("bmp24_4096_claim.bmp", bmp(4096, 4096, 24, 0, 0, b"\0" * 12, image_size=0))
    write("png_1bit_4096.png", png(4096, 4096, 1, 0, False, 512, 64 if seeds else 4096))
    write("png_rgb_4096_interlaced.png", png_interlaced(4096, 4096, 8, 2, 24, seeds))
    # 16 M pixels at most 1024 a byte: 16 KB of runs (the lines' end codes, then padding).
    write("rle8_4096.bmp", bmp(4096, 4096, 8, 1, 256, rle8_lines(4096, 16384)))
    if not seeds:
        write("bmp1_4096.bmp", bmp(4096, 4096, 1, 0, 2, b"\0" * (512 * 4096)))
        head = png(4096, 4096, 8, 2, False, 0, 0)
        start = head[:33] + struct.pack(">I", 0x7FFFFFFF) + b"IDAT"
        path = os.path.join(folder, "png_huge_idat.png")
        with open(path, "wb") as f:
            f.write(start)
            f.truncate(1 << 30)


if __name__ == "__main__":
    main()
