#!/usr/bin/env python3
"""Makes data/DrawLogo.BMP, the picture of the logo and quick-pick screen.

Usage: make_logo.py [OUTPUT]          writes the picture (data/DrawLogo.BMP)
       make_logo.py --check FILE      exit status 1 when FILE is not what it makes

A 320x200 bitmap, 8 bits per pixel, 256 colours, rows bottom first: the
program's name over six lottery balls that rise in an arc from the lower
left, a faint chart of counts on the right, and the band of the key line at
the bottom. The program draws on it with these palette entries, which the
picture keeps for them:

  0    the key line's text (black)
  133  the quick-pick numbers (dark ink)
  149  the band of the key line, pixel rows 192-199
  255  the faces of the balls: the numbers go on them, and a new set blanks
       them with filled boxes of 255, so each face is flat 255 wherever a
       box can reach (254, the numbers' unused back colour, is the same)

The small text comes from the PC's 8x8 font (src/pc/cp437_fonts.cpp). Only
arithmetic and square roots are used, so the bytes are the same on every
machine.
"""
import math
import os
import re
import struct
import sys

W, H = 320, 200
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

INK, BAND, FACE, FACE_BACK, KEY_TEXT = 133, 149, 255, 254, 0
FIXED = {
    KEY_TEXT: (0, 0, 0),
    INK: (4, 5, 16),
    BAND: (59, 50, 26),
    FACE_BACK: (63, 62, 59),
    FACE: (63, 62, 59),
}

# Where the program draws each number (x, y of its first, blank cell), from
# the quick-pick table; the blanking box is (x+5, y-1) to (x+19, y+7).
NUMBER_PLACES = [(13, 155), (49, 136), (77, 119), (108, 104), (139, 93), (169, 85)]
BALL_RADIUS = 15.0
FACE_RADIUS = 9.0
# The parts of the palette, each with its own colours: the background, the
# name, and one for each ball.
BACKGROUND, LETTERS, BALL = 0, 1, 2
LETTER_COLOURS, BALL_SHADES = 32, 20
BALL_COLOURS = [
    (226, 44, 52),   # red
    (246, 136, 26),  # orange
    (238, 204, 38),  # yellow
    (48, 178, 82),   # green
    (40, 132, 232),  # blue
    (156, 72, 214),  # violet
]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def coverage(radius, distance):
    """How much of a pixel lies inside an edge at `radius`, the pixel's
    centre `distance` from it: a one-pixel ramp."""
    return clamp(radius - distance + 0.5)


def power(x, n):
    r = 1.0
    for _ in range(n):
        r *= x
    return r


class Canvas:
    def __init__(self):
        self.rgb = [(0.0, 0.0, 0.0)] * (W * H)
        self.fixed = [None] * (W * H)  # palette entries set outright
        # Which part of the palette a pixel takes its colour from: the part
        # that covers at least half of it last.
        self.part = [BACKGROUND] * (W * H)

    def blend(self, x, y, colour, alpha, part=None):
        if alpha <= 0.0 or not (0 <= x < W and 0 <= y < H):
            return
        i = y * W + x
        if alpha >= 1.0:
            self.rgb[i] = colour
        else:
            self.rgb[i] = mix(self.rgb[i], colour, alpha)
        self.fixed[i] = None
        if part is not None and alpha >= 0.5:
            self.part[i] = part

    def add(self, x, y, colour, amount):
        if amount <= 0.0 or not (0 <= x < W and 0 <= y < H):
            return
        i = y * W + x
        r, g, b = self.rgb[i]
        self.rgb[i] = (min(255.0, r + colour[0] * amount), min(255.0, g + colour[1] * amount),
                       min(255.0, b + colour[2] * amount))


class Lcg:
    """A small fixed-seed generator for the stars and the chart's counts."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 2147483648.0


# ---------------------------------------------------------------- the scene

def background(c):
    top, bottom = (6, 8, 34), (44, 16, 74)
    for y in range(H):
        t = y / (H - 1)
        row = mix(top, bottom, t * t * (3 - 2 * t))
        for x in range(W):
            # A soft light behind the balls.
            dx, dy = (x - 104) / 150.0, (y - 122) / 105.0
            d = dx * dx + dy * dy
            glow = power(1.0 - d, 2) if d < 1.0 else 0.0
            c.rgb[y * W + x] = (row[0] + 46 * glow, row[1] + 30 * glow, row[2] + 84 * glow)
    rnd = Lcg(1992)
    for _ in range(90):
        x, y = int(rnd.next() * W), int(rnd.next() * 150)
        bright = 0.35 + 0.65 * power(rnd.next(), 3)
        c.add(x, y, (200, 210, 255), bright)
        if bright > 0.8:  # the brightest get a small cross
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.add(x + dx, y + dy, (200, 210, 255), bright * 0.35)


def bell(t):
    return power(max(0.0, 1.0 - t * t), 3)


def chart(c):
    """Counts as bars under a bell curve: what the program shows."""
    base, left, bars, width, gap = 184, 203, 12, 7, 2
    rnd = Lcg(50)
    for i in range(bars):
        t = (i + 0.5) / bars * 2 - 1
        height = int(12 + 70 * bell(t * 0.9) + 12 * rnd.next())
        x0 = left + i * (width + gap)
        for y in range(base - height, base):
            top = y - (base - height)
            for x in range(x0, x0 + width):
                edge = top == 0 or x in (x0, x0 + width - 1)
                c.blend(x, y, (96, 210, 255), 0.50 if edge else 0.20 + 0.10 * (1 - (y - (base - height)) / height))
    for x in range(left - 4, left + bars * (width + gap) + 3):
        c.blend(x, base, (140, 220, 255), 0.55)
    # The bell curve over the bars, about 1.6 pixels wide.
    span = bars * (width + gap) - gap
    for x in range(left - 6, left + span + 6):
        for sub in range(4):
            fx = x + (sub + 0.5) / 4
            t = (fx - left) / span * 2 - 1
            fy = base - 2 - 84 * bell(t * 0.92)
            for y in range(int(fy) - 2, int(fy) + 3):
                d = abs(y + 0.5 - fy)
                c.blend(x, y, (255, 236, 150), 0.25 * coverage(0.8, d))


def ball_centres():
    # The middle of each blanking box, in pixel coordinates.
    return [(x + 12.5, y + 3.5) for x, y in NUMBER_PLACES]


def trail(c):
    """A curve of light through the balls, fitted to their centres."""
    pts = ball_centres()
    # Least squares for y = a x^2 + b x + k.
    s = [sum(power(px, n) for px, _ in pts) for n in range(5)]
    t = [sum(py * power(px, n) for px, py in pts) for n in range(3)]
    m = [[s[4], s[3], s[2], t[2]], [s[3], s[2], s[1], t[1]], [s[2], s[1], s[0], t[0]]]
    for i in range(3):
        for j in range(i + 1, 3):
            f = m[j][i] / m[i][i]
            m[j] = [m[j][k] - f * m[i][k] for k in range(4)]
    k = m[2][3] / m[2][2]
    b = (m[1][3] - m[1][2] * k) / m[1][1]
    a = (m[0][3] - m[0][2] * k - m[0][1] * b) / m[0][0]
    for x in range(0, 250):
        fx = x + 0.5
        fy = a * fx * fx + b * fx + k
        slope = 2 * a * fx + b
        stretch = math.sqrt(1 + slope * slope)
        fade = clamp(fx / 40.0) * clamp((250 - fx) / 70.0)
        for y in range(int(fy) - 12, int(fy) + 13):
            d = abs(y + 0.5 - fy) / stretch
            halo = power(1 - d / 11.0, 2) if d < 11.0 else 0.0
            c.add(x, y, (120, 100, 190), 0.55 * halo * fade)
            c.add(x, y, (255, 240, 200), 0.75 * coverage(0.6, d) * fade)


def balls(c):
    lx, ly, lz = -0.45, -0.60, 0.66
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / n, ly / n, lz / n
    hx, hy, hz = lx, ly, lz + 1.0
    n = math.sqrt(hx * hx + hy * hy + hz * hz)
    hx, hy, hz = hx / n, hy / n, hz / n
    for number, ((cx, cy), base) in enumerate(zip(ball_centres(), BALL_COLOURS)):
        # A soft shadow below and to the right.
        for y in range(int(cy - 4), int(cy + 26)):
            for x in range(int(cx - 14), int(cx + 24)):
                dx, dy = (x + 0.5 - cx - 4) / 16.0, (y + 0.5 - cy - 8) / 14.0
                d = dx * dx + dy * dy
                if d < 1.0:
                    c.blend(x, y, (4, 2, 14), 0.45 * power(1 - d, 2))
        dark = (base[0] * 0.45, base[1] * 0.45, base[2] * 0.45)
        r = int(BALL_RADIUS) + 2
        for y in range(int(cy) - r, int(cy) + r + 1):
            for x in range(int(cx) - r, int(cx) + r + 1):
                px, py = x + 0.5 - cx, y + 0.5 - cy
                d = math.sqrt(px * px + py * py)
                edge = coverage(BALL_RADIUS, d)
                if edge <= 0:
                    continue
                nx, ny = px / BALL_RADIUS, py / BALL_RADIUS
                nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
                diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
                shade = 0.28 + 0.82 * diffuse
                colour = (min(255.0, base[0] * shade), min(255.0, base[1] * shade), min(255.0, base[2] * shade))
                # Light from the room below, on the far side.
                rim = clamp((nx * 0.5 + ny * 0.8) * 1.4 - 0.6) * (1 - nz)
                colour = mix(colour, (150, 130, 255), 0.35 * rim)
                shine = power(max(0.0, nx * hx + ny * hy + nz * hz), 24)
                colour = mix(colour, (255, 255, 255), clamp(shine * 1.2))
                # The face: a darker ring, then the flat face itself.
                ring = coverage(FACE_RADIUS + 1.1, d)
                if ring > 0:
                    colour = mix(colour, dark, ring)
                face = coverage(FACE_RADIUS, d)
                if face > 0:
                    colour = mix(colour, pal_rgb(FIXED[FACE]), face)
                c.blend(x, y, colour, edge, BALL + number)
                if face >= 1.0:
                    c.fixed[y * W + x] = FACE


# ---------------------------------------------------------------- the name

class Stroke:
    """A letter's line: a straight segment or an arc, both with round ends."""

    def __init__(self, kind, *args):
        self.kind, self.args = kind, args

    def distance(self, x, y):
        if self.kind == "line":
            (ax, ay), (bx, by) = self.args
            vx, vy = bx - ax, by - ay
            t = clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy))
            dx, dy = x - ax - vx * t, y - ay - vy * t
            return math.sqrt(dx * dx + dy * dy)
        # An elliptic arc over some quadrants: (cx, cy), (rx, ry), quadrants
        # as "tl tr bl br"; distances are taken on the circle it is squeezed
        # from, close enough for strokes this thick.
        (cx, cy), (rx, ry), quadrants = self.args
        sx = ry / rx
        px, py = (x - cx) * sx, y - cy
        quadrant = ("t" if py < 0 else "b") + ("l" if px < 0 else "r")
        if quadrant in quadrants:
            return abs(math.sqrt(px * px + py * py) - ry)
        best = None
        for q in quadrants.split():
            # The ends of each included quadrant.
            for ex, ey in ((-ry if q[1] == "l" else ry, 0.0), (0.0, -ry if q[0] == "t" else ry)):
                d = math.sqrt((px - ex) * (px - ex) + (py - ey) * (py - ey))
                best = d if best is None or d < best else best
        return best


def letter(ch, h):
    """The strokes of one capital, its centre lines in a box h high, and
    the width of that box."""
    L = lambda a, b: Stroke("line", a, b)
    A = lambda c, r, q: Stroke("arc", c, r, q)
    m = h / 2
    if ch == "D":
        w = 0.78 * h
        return [L((0, 0), (0, h)), L((0, 0), (w - m, 0)), L((0, h), (w - m, h)),
                A((w - m, m), (m, m), "tr br")], w
    if ch == "R":
        w = 0.70 * h
        bowl = 0.52 * h
        r = bowl / 2
        return [L((0, 0), (0, h)), L((0, 0), (w - r, 0)), L((0, bowl), (w - r, bowl)),
                A((w - r, r), (r, r), "tr br"), L((w * 0.45, bowl), (w, h))], w
    if ch == "A":
        w = 0.86 * h
        return [L((w / 2, 0), (0, h)), L((w / 2, 0), (w, h)), L((w * 0.2, h * 0.64), (w * 0.8, h * 0.64))], w
    if ch == "W":
        w = 1.18 * h
        return [L((0, 0), (w * 0.24, h)), L((w * 0.24, h), (w / 2, h * 0.32)),
                L((w / 2, h * 0.32), (w * 0.76, h)), L((w * 0.76, h), (w, 0))], w
    if ch == "S":
        w = 0.66 * h
        r = h / 4
        rx = w / 2
        return [A((rx, r), (rx, r), "tl tr bl"), A((rx, 3 * r), (rx, r), "tr br bl")], w
    if ch == "T":
        w = 0.74 * h
        return [L((0, 0), (w, 0)), L((w / 2, 0), (w / 2, h))], w
    raise ValueError(ch)


def title(c, text, top, h, stroke, gap):
    outline = 1.7
    glyphs, x = [], 0.0
    for ch in text:
        strokes, w = letter(ch, h)
        glyphs.append((x, strokes, w))
        x += w + stroke + gap
    width = x - gap - stroke
    left = (W - width) / 2
    half = stroke / 2

    def distance(px, py):
        best = 99.0
        for gx, strokes, w in glyphs:
            lx = px - left - gx
            if lx < -half - 4 or lx > w + half + 4:
                continue
            for s in strokes:
                d = s.distance(lx, py - top)
                if d < best:
                    best = d
        return best

    y0, y1 = int(top - half - 4), int(top + h + half + 7)
    x0, x1 = int(left - half - 4), int(left + width + half + 7)
    field = {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            field[x, y] = distance(x + 0.5, y + 0.5)
    pale, gold, deep, amber = (255, 250, 214), (252, 206, 74), (198, 92, 14), (255, 178, 40)
    for y in range(y0, y1):
        for x in range(x0, x1):
            # A drop shadow, then the dark outline, then the fill: pale to
            # gold above the middle, deep orange to amber below it.
            sd = field.get((x - 3, y - 3), 99.0)
            c.blend(x, y, (2, 0, 10), 0.6 * coverage(half + outline + 0.6, sd))
            d = field[x, y]
            c.blend(x, y, (34, 14, 6), coverage(half + outline, d), LETTERS)
            inside = coverage(half, d)
            if inside > 0:
                t = (y + 0.5 - (top - half)) / (h + stroke)
                if t < 0.5:
                    fill = mix(pale, gold, t / 0.5)
                else:
                    fill = mix(deep, amber, (t - 0.5) / 0.5)
                # A thin highlight along the top edge of every stroke.
                if field.get((x, y - 1), 99.0) > half and t < 0.5:
                    fill = mix(fill, (255, 255, 255), 0.6)
                c.blend(x, y, fill, inside, LETTERS)


def font8():
    path = os.path.join(ROOT, "src", "pc", "cp437_fonts.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    block = text[text.index("kFont8[") : text.index("};", text.index("kFont8["))]
    rows = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", block)]
    return [rows[i * 8 : i * 8 + 8] for i in range(256)]


def small_text(c, font, text, y, colour, shadow):
    x0 = (W - 8 * len(text)) // 2
    for i, ch in enumerate(text):
        for r, bits in enumerate(font[ord(ch)]):
            for k in range(8):
                if bits & (0x80 >> k):
                    c.blend(x0 + i * 8 + k + 1, y + r + 1, shadow, 0.8)
    for i, ch in enumerate(text):
        for r, bits in enumerate(font[ord(ch)]):
            for k in range(8):
                if bits & (0x80 >> k):
                    c.blend(x0 + i * 8 + k, y + r, colour, 1.0, LETTERS)


def key_band(c):
    for x in range(W):
        c.blend(x, 191, (120, 78, 24), 1.0)
        for y in range(192, 200):
            c.fixed[y * W + x] = BAND


# ---------------------------------------------------------------- the palette

def pal_rgb(six):
    return tuple((v << 2) | (v >> 4) for v in six)


def six_bit(rgb):
    return tuple(int(clamp(v / 255.0) * 63 + 0.5) for v in rgb)


def median_cut(counts, boxes):
    """Splits the colours (6-bit triples with their counts) into at most
    `boxes` groups; returns the groups."""
    groups = [sorted(counts)]
    while len(groups) < boxes:
        best, best_score = None, 0
        for i, g in enumerate(groups):
            if len(g) < 2:
                continue
            spans = [max(c[a] for c in g) - min(c[a] for c in g) for a in range(3)]
            weight = sum(counts[c] for c in g)
            score = max(spans) * math.sqrt(weight)
            if score > best_score:
                best, best_score = i, score
        if best is None:
            break
        g = groups.pop(best)
        spans = [max(c[a] for c in g) - min(c[a] for c in g) for a in range(3)]
        axis = spans.index(max(spans))
        g.sort(key=lambda c: (c[axis], c))
        total, run, cut = sum(counts[c] for c in g), 0, 1
        for j, col in enumerate(g[:-1]):
            run += counts[col]
            if run * 2 >= total:
                cut = j + 1
                break
        groups += [g[:cut], g[cut:]]
    return groups


def quantise(c):
    """Each part of the picture gets its own share of the free palette
    entries, cut from its own colours; the background takes what is left."""
    free = [i for i in range(256) if i not in FIXED]
    counts = {}
    for i in range(W * H):
        if c.fixed[i] is None:
            part = counts.setdefault(c.part[i], {})
            col = six_bit(c.rgb[i])
            part[col] = part.get(col, 0) + 1
    budget = {p: min(len(cols), LETTER_COLOURS if p == LETTERS else BALL_SHADES)
              for p, cols in counts.items() if p != BACKGROUND}
    budget[BACKGROUND] = len(free) - sum(budget.values())
    palette = [(0, 0, 0)] * 256
    index_of = {}
    slots = iter(free)
    for p in sorted(counts):
        groups = median_cut(counts[p], budget[p])
        colours = []
        for g in groups:
            n = sum(counts[p][col] for col in g)
            colours.append(tuple(int(sum(col[a] * counts[p][col] for col in g) / n + 0.5) for a in range(3)))
        order = sorted(range(len(groups)), key=lambda j: (colours[j][0] * 3 + colours[j][1] * 6 + colours[j][2], colours[j]))
        for j in order:
            slot = next(slots)
            palette[slot] = colours[j]
            for col in groups[j]:
                index_of[p, col] = slot
    for entry, six in FIXED.items():
        palette[entry] = six
    pixels = bytearray(W * H)
    for i in range(W * H):
        pixels[i] = c.fixed[i] if c.fixed[i] is not None else index_of[c.part[i], six_bit(c.rgb[i])]
    return palette, pixels


def bitmap(palette, pixels):
    offset = 14 + 40 + 1024
    size = offset + W * H
    out = bytearray()
    out += b"BM" + struct.pack("<IHHI", size, 0, 0, offset)
    out += struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, W * H, 2835, 2835, 256, 0)
    for six in palette:
        r, g, b = pal_rgb(six)
        out += bytes((b, g, r, 0))
    for y in range(H - 1, -1, -1):
        out += pixels[y * W : (y + 1) * W]
    return bytes(out)


def make():
    c = Canvas()
    background(c)
    chart(c)
    trail(c)
    balls(c)
    title(c, "DRAWSTAT", top=10, h=30, stroke=7.0, gap=5.0)
    small_text(c, font8(), "LOTTO NUMBER STATISTICS", 56, (190, 214, 255), (10, 4, 30))
    key_band(c)
    return bitmap(*quantise(c))


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            same = f.read() == make()
        if not same:
            print("%s differs from what tools/make_logo.py makes" % argv[2], file=sys.stderr)
        return 0 if same else 1
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[1] if len(argv) == 2 else os.path.join(ROOT, "data", "DrawLogo.BMP")
    with open(path, "wb") as f:
        f.write(make())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
