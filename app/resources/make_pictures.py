#!/usr/bin/env python3
"""Makes the program's pictures and the resource script that names them.

The toolbar and palette buttons are text pictures (one character per pixel,
keys below) in toolbar.txt and palette.txt; the icon and the About pictures
are drawn here from simple shapes. Everything is written byte by byte, so
the same sources always give the same files.

usage: make_pictures.py OUTPUT_FOLDER [--sheet]
  writes OUTPUT_FOLDER/zandrel.rc and the pictures it names beside it;
  --sheet also writes buttons.ppm, every button side by side at 8 times
  the size, for a look.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 colours of the classic palette first, so that the light grey the
# toolbar turns into the button face is among the first 16 entries; then a
# few of our own.
BUTTON_COLOURS = [
    ('k', (0x00, 0x00, 0x00)), ('m', (0x80, 0x00, 0x00)), ('g', (0x00, 0x80, 0x00)),
    ('o', (0x80, 0x80, 0x00)), ('n', (0x00, 0x00, 0x80)), ('p', (0x80, 0x00, 0x80)),
    ('t', (0x00, 0x80, 0x80)), ('.', (0xC0, 0xC0, 0xC0)), ('d', (0x80, 0x80, 0x80)),
    ('r', (0xFF, 0x00, 0x00)), ('l', (0x00, 0xFF, 0x00)), ('y', (0xFF, 0xFF, 0x00)),
    ('b', (0x00, 0x00, 0xFF)), ('M', (0xFF, 0x00, 0xFF)), ('c', (0x00, 0xFF, 0xFF)),
    ('w', (0xFF, 0xFF, 0xFF)),
    ('B', (0x8B, 0x4A, 0x1C)),  # wood
    ('e', (0xDE, 0xB0, 0x70)),  # light wood, skin
    ('O', (0xFF, 0x90, 0x00)),  # orange
    ('G', (0x00, 0x55, 0x00)),  # dark green
    ('s', (0x60, 0x60, 0x60)),  # shadow grey
    ('a', (0xE8, 0xE8, 0xE8)),  # pale grey
    ('u', (0x60, 0xA0, 0xFF)),  # light blue
    ('h', (0xA0, 0xD8, 0xFF)),  # pale blue
]
BUTTON_WIDTH = 16
BUTTON_HEIGHT = 15

ICON_ID = 102
ABOUT_TOP_ID, ABOUT_TOP_SIZE = 183, (486, 281)
ABOUT_BAND_ID, ABOUT_BAND_SIZE = 184, (486, 35)
BAND_BLUE = (0, 101, 202)


def fail(message):
    sys.stderr.write('make_pictures.py: %s\n' % message)
    sys.exit(1)


# --- Files ------------------------------------------------------------------

def bmp_bytes(width, height, rows, palette):
    """A BMP file of 8 bits per pixel: rows of palette indexes, top row first."""
    stride = (width + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(row) + bytes(stride - width)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(pixels), 2835, 2835,
                         len(palette), len(palette))
    offset = 14 + len(header) + len(table)
    return struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset) + header + table + pixels


def indexed(picture):
    """Palette and index rows of an RGB picture (rows of (r, g, b))."""
    palette, index_of, rows = [], {}, []
    for row in picture:
        out = []
        for colour in row:
            if colour not in index_of:
                index_of[colour] = len(palette)
                palette.append(colour)
            out.append(index_of[colour])
        rows.append(out)
    if len(palette) > 256:
        fail('a picture has %d colours, more than 256' % len(palette))
    return palette, rows


def ico_bytes(images):
    """An icon file of 32-bit pictures, each rows of (r, g, b, a), top row first."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for picture in images:
        size = len(picture)
        xor = bytearray()
        for row in reversed(picture):
            for r, g, b, a in row:
                xor += bytes((b, g, r, a))
        mask_stride = (size + 31) // 32 * 4
        mask = bytearray()
        for row in reversed(picture):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blob = header + xor + mask
        entries.append(struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack('<HHH', 0, 1, len(images)) + b''.join(entries) + b''.join(blobs)


def ppm_bytes(picture):
    height, width = len(picture), len(picture[0])
    return b'P6\n%d %d\n255\n' % (width, height) + b''.join(bytes(c) for row in picture for c in row)


# --- Text pictures ----------------------------------------------------------

def read_text_pictures(name):
    """The pictures of one file: a list of (id, what, rows of colour keys)."""
    keys = dict(BUTTON_COLOURS)
    pictures, current = [], None
    path = os.path.join(HERE, name)
    with open(path, encoding='utf-8') as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip('\n')
            where = '%s:%d' % (name, number)
            if not line or line.startswith('#'):
                continue
            if line.startswith('='):
                fields = line[1:].split(None, 1)
                current = (int(fields[0]), fields[1] if len(fields) > 1 else '', [])
                pictures.append(current)
                continue
            if current is None:
                fail('%s: picture row before any "= id" line' % where)
            if len(line) != BUTTON_WIDTH:
                fail('%s: row of %d characters, not %d' % (where, len(line), BUTTON_WIDTH))
            unknown = set(line) - set(keys)
            if unknown:
                fail('%s: unknown colour keys %s' % (where, ''.join(sorted(unknown))))
            current[2].append(line)
    for picture_id, what, rows in pictures:
        if len(rows) != BUTTON_HEIGHT:
            fail('%s: picture %d has %d rows, not %d' % (name, picture_id, len(rows), BUTTON_HEIGHT))
    return pictures


def button_bmp(rows):
    order = {key: index for index, (key, _) in enumerate(BUTTON_COLOURS)}
    palette = [colour for _, colour in BUTTON_COLOURS]
    return bmp_bytes(BUTTON_WIDTH, BUTTON_HEIGHT, [[order[c] for c in row] for row in rows], palette)


# --- Drawn pictures ---------------------------------------------------------

class Canvas:
    """Shapes painted one over the other, sampled at each pixel's centre or,
    with samples > 1, averaged over a grid inside the pixel."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.layers = []  # (colour, test(x, y) -> bool)
        self.background = background

    def add(self, colour, test, box):
        # box: (x0, y0, x1, y1) outside which the shape covers nothing.
        self.layers.append((colour, test, box))

    def rect(self, colour, x0, y0, x1, y1):
        self.add(colour, lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))

    def circle(self, colour, cx, cy, r, inner=0.0):
        self.add(colour, lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 < r * r,
                 (cx - r, cy - r, cx + r, cy + r))

    def ellipse(self, colour, cx, cy, rx, ry):
        self.add(colour, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1,
                 (cx - rx, cy - ry, cx + rx, cy + ry))

    def line(self, colour, x0, y0, x1, y1, width):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2.0

        def test(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx - x, y0 + t * dy - y
            return px * px + py * py <= half * half
        self.add(colour, test, (min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half))

    def polygon(self, colour, points):
        def test(x, y):
            inside = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    inside = not inside
            return inside
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.add(colour, test, (min(xs), min(ys), max(xs), max(ys)))

    def rounded_rect(self, colour, x0, y0, x1, y1, r):
        def test(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.add(colour, test, (x0, y0, x1, y1))

    def colour_at(self, x, y):
        for colour, test, (x0, y0, x1, y1) in reversed(self.layers):
            if x0 <= x <= x1 and y0 <= y <= y1 and test(x, y):
                return colour
        return self.background

    def render(self):
        return [[self.colour_at(x + 0.5, y + 0.5) for x in range(self.width)] for y in range(self.height)]

    def render_rgba(self, samples):
        out = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                total, count = [0, 0, 0], 0
                for sy in range(samples):
                    for sx in range(samples):
                        c = self.colour_at(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                        if c is not None:
                            count += 1
                            for i in range(3):
                                total[i] += c[i]
                if count == 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple((t + count // 2) // count for t in total) +
                               ((255 * count + samples * samples // 2) // (samples * samples),))
            out.append(row)
        return out


def draw_icon(size):
    """A tile of grass with a jump on it: a red and white bar between two
    posts. Every edge lies on whole pixels at 16 x 16 too."""
    s = size / 32.0
    c = Canvas(size, size)
    c.rounded_rect((0x1E, 0x8C, 0x2A), 0, 0, 32 * s, 32 * s, 6 * s)
    c.rounded_rect((0x2F, 0xA8, 0x3A), 0, 0, 32 * s, 18 * s, 6 * s)
    c.rect((0x2F, 0xA8, 0x3A), 0, 10 * s, 32 * s, 18 * s)
    # The ground line and the jump's two posts.
    c.rect((0x15, 0x6A, 0x1F), 0, 24 * s, 32 * s, 26 * s)
    for left in (4, 24):
        c.rect((0x10, 0x30, 0x90), left * s, 6 * s, (left + 4) * s, 26 * s)
        c.rect((0xFF, 0xFF, 0xFF), left * s, 6 * s, (left + 4) * s, 8 * s)
    # The bar: white with red bands.
    c.rect((0xFF, 0xFF, 0xFF), 8 * s, 12 * s, 24 * s, 16 * s)
    for left in (10, 18):
        c.rect((0xE0, 0x10, 0x10), left * s, 12 * s, (left + 4) * s, 16 * s)
    return c.render_rgba(4)


# Capital letters and digits of five by seven cells for the title.
GLYPHS = {
    'Z': ['#####', '....#', '...#.', '..#..', '.#...', '#....', '#####'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'D': ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    '3': ['####.', '....#', '....#', '.###.', '....#', '....#', '####.'],
    ' ': ['.....'] * 7,
}


def add_title(c, text, left, top, cell, colour, shadow):
    for dx, dy, col in ((cell // 3, cell // 3, shadow), (0, 0, colour)):
        x = left
        for ch in text:
            for gy, row in enumerate(GLYPHS[ch]):
                for gx, mark in enumerate(row):
                    if mark == '#':
                        c.rect(col, x + gx * cell + dx, top + gy * cell + dy,
                               x + (gx + 1) * cell + dx, top + (gy + 1) * cell + dy)
            x += 6 * cell


def draw_about_top():
    """Sky, a striped agility field with a jump, weave poles, an A-frame and a
    tunnel, and the program's name."""
    width, height = ABOUT_TOP_SIZE
    c = Canvas(width, height, (0x9C, 0xD2, 0xF5))
    horizon = 165
    # Sky: bands that lighten towards the horizon.
    for band in range(12):
        shade = band * 6
        c.rect((0x58 + shade, 0xA8 + shade // 2, 0xEC + min(shade // 4, 19)), 0, band * horizon / 12.0,
               width, (band + 1) * horizon / 12.0)
    # Grass mown in stripes that widen towards the viewer.
    y, stripe = horizon, 6
    dark = False
    while y < height:
        c.rect((0x2E, 0x8B, 0x35) if dark else (0x3A, 0xA3, 0x41), 0, y, width, y + stripe)
        y += stripe
        stripe += 3
        dark = not dark
    # Far tree line.
    for x in range(-10, width + 20, 22):
        c.circle((0x1F, 0x6B, 0x2A), x, horizon - 2, 16)
    c.rect((0x1F, 0x6B, 0x2A), 0, horizon - 6, width, horizon)

    # A-frame: two ramps with yellow contact zones.
    c.polygon((0x1D, 0x4E, 0xC8), [(40, 240), (95, 172), (150, 240), (141, 240), (95, 184), (49, 240)])
    c.polygon((0xFF, 0xD4, 0x00), [(40, 240), (58, 218), (66, 224), (49, 240)])
    c.polygon((0xFF, 0xD4, 0x00), [(150, 240), (132, 218), (124, 224), (141, 240)])
    # Jump: posts and a striped bar.
    for post in (190, 262):
        c.rect((0xF0, 0xF0, 0xF0), post, 180, post + 7, 246)
        c.rect((0x1D, 0x4E, 0xC8), post, 180, post + 7, 186)
    c.rect((0xFF, 0xFF, 0xFF), 197, 208, 262, 214)
    for left in range(201, 262, 14):
        c.rect((0xE0, 0x18, 0x18), left, 208, left + 7, 214)
    # Weave poles in a row.
    for i in range(8):
        x = 292 + i * 12
        c.rect((0xF5, 0xF5, 0xF5), x, 196, x + 4, 246)
        for k in range(4):
            if (k + i) % 2 == 0:
                c.rect((0xE0, 0x18, 0x18), x, 196 + k * 12, x + 4, 202 + k * 12)
    c.rect((0x50, 0x50, 0x50), 290, 244, 382, 248)
    # Tunnel: a red arch on the grass, ribbed, open towards the viewer's left.
    cx, ground, rx, ry = 440, 244, 40, 36

    def in_body(x, y):
        return y < ground and ((x - cx) / rx) ** 2 + ((y - ground) / ry) ** 2 < 1
    box = (cx - rx, ground - ry, cx + rx, ground)
    c.add((0xD8, 0x20, 0x20), in_body, box)
    c.add((0xA0, 0x10, 0x10), lambda x, y: in_body(x, y) and int(x) % 9 < 2, box)
    c.add((0x30, 0x08, 0x08), lambda x, y: y < ground and ((x - 412) / 9.0) ** 2 + ((y - ground) / 26.0) ** 2 < 1,
          (403, ground - 26, 421, ground))

    add_title(c, 'ZANDREL 3', 26, 30, 8, (0xFF, 0xFF, 0xFF), (0x1A, 0x3A, 0x80))
    # A thin rule the band below continues from.
    c.rect((0xFF, 0xFF, 0xFF), 0, height - 3, width, height - 2)
    c.rect(BAND_BLUE, 0, height - 2, width, height)
    return c.render()


def draw_about_band():
    """The band the version and credits are written on in white: the blue of
    the fill below it, darkening slightly towards the top edge."""
    width, height = ABOUT_BAND_SIZE
    c = Canvas(width, height, BAND_BLUE)
    for row in range(4):
        c.rect((0, 80 + row * 5, 170 + row * 8), 0, row, width, row + 1)
    return c.render()


# --- Output -----------------------------------------------------------------

def write(path, data):
    # Unchanged files keep their time, so nothing is compiled again for them.
    try:
        with open(path, 'rb') as old:
            if old.read() == data:
                return
    except OSError:
        pass
    with open(path, 'wb') as out:
        out.write(data)


def main(argv):
    if len(argv) < 2:
        fail('usage: make_pictures.py OUTPUT_FOLDER [--sheet]')
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    lines = ['// Made by make_pictures.py; do not edit.']

    write(os.path.join(out, 'app.ico'), ico_bytes([draw_icon(size) for size in (16, 32, 48)]))
    lines.append('%d ICON "app.ico"' % ICON_ID)
    for picture_id, picture in ((ABOUT_TOP_ID, draw_about_top()), (ABOUT_BAND_ID, draw_about_band())):
        palette, rows = indexed(picture)
        name = 'about_%d.bmp' % picture_id
        write(os.path.join(out, name), bmp_bytes(len(rows[0]), len(rows), rows, palette))
        lines.append('%d BITMAP "%s"' % (picture_id, name))

    seen = set()
    buttons = []
    for source in ('toolbar.txt', 'palette.txt'):
        for picture_id, what, rows in read_text_pictures(source):
            if picture_id in seen:
                fail('%s: picture %d given twice' % (source, picture_id))
            seen.add(picture_id)
            name = 'button_%d.bmp' % picture_id
            write(os.path.join(out, name), button_bmp(rows))
            lines.append('%d BITMAP "%s"  // %s' % (picture_id, name, what))
            buttons.append(rows)
    write(os.path.join(out, 'zandrel.rc'), ('\n'.join(lines) + '\n').encode('ascii'))

    if '--sheet' in argv:
        colours = dict(BUTTON_COLOURS)
        scale, gap, per_row = 8, 8, 10
        cols = min(per_row, len(buttons))
        sheet_rows = (len(buttons) + per_row - 1) // per_row
        w = cols * (BUTTON_WIDTH * scale + gap) + gap
        h = sheet_rows * (BUTTON_HEIGHT * scale + gap) + gap
        sheet = [[(0x40, 0x40, 0x40)] * w for _ in range(h)]
        for n, rows in enumerate(buttons):
            ox = gap + (n % per_row) * (BUTTON_WIDTH * scale + gap)
            oy = gap + (n // per_row) * (BUTTON_HEIGHT * scale + gap)
            for y, row in enumerate(rows):
                for x, key in enumerate(row):
                    for yy in range(scale):
                        line = sheet[oy + y * scale + yy]
                        line[ox + x * scale:ox + (x + 1) * scale] = [colours[key]] * scale
        write(os.path.join(out, 'buttons.ppm'), ppm_bytes(sheet))


if __name__ == '__main__':
    main(sys.argv)
