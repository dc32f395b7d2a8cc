#!/usr/bin/env python3
"""Makes the web page's icons (src/front/web/site/icon-*.png) from the
program's own picture: the logo screen as the built program draws it
(--png, with the fixed clock of the tests), a square of its lottery balls
enlarged by whole factors, every pixel a sharp square.

Usage: web_icons.py [DRAWSTAT [OUTPUT_FOLDER]]
       (defaults: build/drawstat, src/front/web/site)
       web_icons.py --check DRAWSTAT FOLDER
       exit status 1 when the icons in FOLDER are not the pictures it makes

Only the standard library: the program's PNG (8-bit RGB) is read and the
icons written with zlib.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The square of the logo (x, y, side) each icon enlarges, by its factor.
ICONS = [("icon-192.png", (96, 64, 96), 2), ("icon-512.png", (72, 64, 128), 4)]


def logo_png(drawstat):
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(ROOT, "data")
        for name in os.listdir(data):
            shutil.copy(os.path.join(data, name), folder)
        run = subprocess.run([drawstat, "--display=headless", "--clock=43200", "--keys=", "--png=logo.png"],
                             cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if run.returncode not in (0, 3):  # 3: the keys ran out, on the logo
            sys.exit(f"{drawstat} ended with status {run.returncode}")
        with open(os.path.join(folder, "logo.png"), "rb") as f:
            return f.read()


def read_png(data):
    """Width, height and rows of RGB bytes of an 8-bit RGB PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    at, idat, header = 8, b"", None
    while True:
        if at + 12 > len(data):
            sys.exit("a PNG cut short")
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if len(body) != size:
            sys.exit("a PNG cut short")
        if kind == b"IHDR" and size == 13:
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + size
    if not header or header[2:5] != (8, 2, 0) or header[6] != 0:
        sys.exit("not an 8-bit RGB PNG without interlace")
    width, height = header[:2]
    raw, stride, rows, previous = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    if len(raw) != height * (stride + 1):
        sys.exit("a PNG whose pixels are not its size")
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def write_png(path, side, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icons(drawstat):
    """Each icon's name, side and rows."""
    _, _, rows = read_png(logo_png(drawstat))
    for name, (x, y, side), factor in ICONS:
        big = []
        for row in (rows[y + j][x * 3:(x + side) * 3] for j in range(side)):
            wide = b"".join(row[i:i + 3] * factor for i in range(0, len(row), 3))
            big.extend([wide] * factor)
        yield name, side * factor, big


def main():
    check = sys.argv[1:2] == ["--check"]
    args = sys.argv[2:] if check else sys.argv[1:]
    drawstat = args[0] if args else os.path.join(ROOT, "build", "drawstat")
    out = args[1] if len(args) > 1 else os.path.join(ROOT, "src", "front", "web", "site")
    for name, side, rows in icons(drawstat):
        path = os.path.join(out, name)
        if not check:
            write_png(path, side, rows)
            continue
        with open(path, "rb") as f:
            if read_png(f.read()) != (side, side, rows):
                sys.exit(f"{path} is not the program's picture: run tools/web_icons.py")


if __name__ == "__main__":
    main()
