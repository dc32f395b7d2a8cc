#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap reader's fuzz target,
fuzz/corpus/bitmap_reader/: tiny bitmaps, sound and hostile.

Usage: make_bitmap_seeds.py [FOLDER]

Each seed is the position (x, y as two little-endian 16-bit values) and then
the file.
"""
import os
import struct
import sys


def bitmap(width, height, bits=8, planes=1, compression=0, offset=1078, offset_field=None, size_delta=0):
    """A bitmap with its rows at `offset` (over the palette if it says so);
    the header may claim another offset or size than the true ones."""
    row_length = (abs(width) + 3) // 4 * 4
    rows = b""
    for i in range(abs(height)):  # bottom row first
        row = bytes((x + 3 * (abs(height) - 1 - i)) % 256 for x in range(abs(width)))
        rows += row + b"\xee" * (row_length - len(row))
    out = bytearray(54) + b"".join(bytes((i, 255 - i, i * 3 % 256, 0)) for i in range(256))
    out[0:2] = b"BM"
    out[10:14] = struct.pack("<i", offset if offset_field is None else offset_field)
    out[14:18] = struct.pack("<I", 40)
    out[18:30] = struct.pack("<iiHH", width, height, planes, bits)
    out[30:34] = struct.pack("<I", compression)
    out[offset:offset + len(rows)] = rows
    out[2:6] = struct.pack("<i", len(out) + size_delta)
    return bytes(out)


def at(x, y, data):
    return struct.pack("<hh", x, y) + data


def seeds():
    ok = bitmap(3, 2)
    return {
        "one_pixel": at(0, 0, bitmap(1, 1)),
        "padded_rows": at(5, 7, ok),
        "bottom_right": at(317, 198, ok),
        "above_and_left": at(-2, -1, ok),
        "not_fitting": at(318, 0, ok),
        "header_cut": at(0, 0, ok[:30]),
        "palette_cut": at(0, 0, bitmap(3, 2)[:600]),
        "rows_cut": at(0, 0, ok[:-3]),
        "top_down": at(0, 0, bitmap(3, -2)),
        "four_bits": at(0, 0, bitmap(3, 2, bits=4)),
        "size_off_by_one": at(0, 0, bitmap(3, 2, size_delta=1)),
        "offset_far": at(0, 0, bitmap(3, 2, offset_field=70000)),
        "offset_negative": at(0, 0, bitmap(3, 2, offset_field=-1078)),
        "offset_in_palette": at(0, 0, bitmap(8, 200, offset=70)),
    }


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "bitmap_reader")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
