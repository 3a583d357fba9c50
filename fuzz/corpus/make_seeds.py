#!/usr/bin/env python3
# Writes the seed inputs of the two font fuzz targets (fuzz_font_picture, fuzz_font_path): small
# font pictures laid out as the loader expects (height marker in column 1, cells as runs of empty
# pixels closed by marked ones on each cell row's top line, ink below), with texts and
# parameters; and the decompression bombs of the picture loader (tests/support/make_bombs.py), cut
# down, for fuzz_bmp_loader and, as font pictures, fuzz_font_path. Run from this folder; the files
# it writes are committed.
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BOMBS = os.path.join(HERE, "..", "..", "tests", "support", "make_bombs.py")

MARK = (0, 255, 0)
INK = (255, 255, 255)


def font_picture(widths, h, rows_of_cells=1, ink=INK):
    """Top-down RGB rows of a font picture with the given cell widths on each cell row."""
    pitch = (h // 16 + 1) * 16
    width = sum(widths) + len(widths) + 1
    height = 1 + pitch * rows_of_cells
    px = [[(0, 0, 0)] * width for _ in range(height)]
    px[h + 1][1] = MARK  # cell height marker
    for r in range(rows_of_cells):
        top = 1 + r * pitch
        x = 0
        for i, w in enumerate(widths):
            for gy in range(1, h):  # ink below the blank top line: a bar of varying length
                for gx in range(0, max(1, (w * (gy + i)) % (w + 1))):
                    px[top + gy][x + gx] = ink
            x += w
            px[top][x] = MARK  # separator closing the cell
            x += 1
    return px


def bmp24(px):
    height, width = len(px), len(px[0])
    stride = (width * 3 + 3) & ~3
    data = b""
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def bmp8(px):
    height, width = len(px), len(px[0])
    colours = sorted(set(c for row in px for c in row))
    index = {c: i for i, c in enumerate(colours)}
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours) + b"\0" * (4 * (256 - len(colours)))
    stride = (width + 3) & ~3
    data = b""
    for row in reversed(px):
        line = bytes(index[c] for c in row)
        data += line + b"\0" * (stride - len(line))
    offset = 54 + 1024
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    return header + info + palette + data


def path_input(text, picture, x1=0, x2=60, y=4, spacing=0.0, cap_lines=2, flags=0, extra=b""):
    """Input of fuzz_font_path: the 128-byte header, the text, the picture file."""
    def coordinate(v):
        return bytes([0]) + struct.pack("<I", (v + 48) % 160)
    spacing_raw = int(round(spacing * 100)) + 1000
    head = bytes([flags, len(text)]) + coordinate(x1) + coordinate(x2) + coordinate(y)
    head += bytes([0]) + struct.pack("<I", spacing_raw)
    head += bytes([cap_lines])
    head += bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])  # colours
    head += bytes([4, 8, 4, 60, 40])  # clip rectangle when flags & 2
    head += bytes([0, 10]) + extra  # start time, then the handler's commands
    head = head + bytes(128 - len(head)) if len(head) < 128 else head[:128]
    return head + text + picture


def picture_input(width, text, pixels, cap_lines=2, alignment=1):
    """Input of fuzz_font_picture: width, text length, cap lines, alignment, text, pixels."""
    out = bytes([width - 1, len(text), cap_lines, alignment + 1]) + text
    for row in pixels:
        for (r, g, b) in row:
            out += b"\0\0" if (r, g, b) == (0, 0, 0) else bytes([0x80 | (r >> 1), g])
    return out


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


small = font_picture([3, 4, 2, 5, 4, 3], 6)
wide = font_picture([20, 30, 25], 9)
tall = font_picture([4, 6, 5, 3], 20, rows_of_cells=2)
text = b'!"# $%!" #$'
write("fuzz_font_path/small24_left.bin", path_input(text, bmp24(small)))
write("fuzz_font_path/small8_justified.bin",
      path_input(b'!! "" ## $$ %% !" #$ %!', bmp8(small), x1=2, x2=40, y=0, spacing=1.5, cap_lines=3))
write("fuzz_font_path/wide_offscreen.bin",
      path_input(b'!"!"!"!"', bmp24(wide), x1=-100, x2=140, y=10, spacing=-2.0, flags=2))
write("fuzz_font_path/tall_two_rows.bin",
      path_input(b'!"#$%&\'()* !"#', bmp8(tall), x1=5, x2=58, y=-3, cap_lines=1,
                 extra=bytes([3, 0, 0, 1, 1, 3, 0, 12, 200, 4, 9, 2, 1, 40, 1, 1, 0, 0, 0, 20, 16, 3])))
write("fuzz_font_path/no_markers.bin",
      path_input(b"abc", bmp24([[(0, 0, 0)] * 8 for _ in range(8)])))

pic = font_picture([3, 4, 2, 5], 5)
write("fuzz_font_picture/small.bin", picture_input(len(pic[0]), b'!"# $!', pic))
pic = font_picture([6, 2, 7], 11, rows_of_cells=2)
write("fuzz_font_picture/two_rows.bin", picture_input(len(pic[0]), b'!!" #"! ', pic, 3, 4))

# The bombs: huge claims in small files, and the largest pictures taken (cut short), each named
# bomb_*: the loader refuses most of them, by their headers.
import tempfile
with tempfile.TemporaryDirectory() as bomb_dir:
    subprocess.run([sys.executable, BOMBS, "--seeds", bomb_dir], check=True)
    for name in sorted(os.listdir(bomb_dir)):
        with open(os.path.join(bomb_dir, name), "rb") as f:
            bomb = f.read()
        write("fuzz_bmp_loader/bomb_" + name, bomb)
        if name in ("png_1bit_30000.png", "rle8_40000.bmp", "png_rgb_4096_interlaced.png"):
            write("fuzz_font_path/bomb_" + name.replace(".", "_") + ".bin", path_input(text, bomb))
