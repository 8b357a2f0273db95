"""Judges whole courses read from kept course files and drawn as
Encapsulated PostScript, by Ghostscript's rendering of them.

Usage: course_picture_peer_test.py [--update | --make-fixtures] TOOL [EMULATOR...]
TOOL is course_picture_tool (through Wine on the Windows leg). The kept
files are in pictures/ beside this script:
- jumps.vuv: a UKC course with borders, grid and edge numbers, the score
  sheet footer and one of each jump kind numbered 1 to 10;
- akc.vuv, fci.vuv: one of each obstacle kind with the AKC and the FCI sizes;
- NAME.png: the reviewed reference picture, 48 dots per inch (15 course
  units a pixel);
- NAME_equipment.txt: the expected equipment list, UTF-8.
The renderings and equipment lists go to course_pictures/ beside the tool;
their paths are printed. --update rewrites the reference pictures and lists
from the kept courses (review them before committing), --make-fixtures also
rebuilds the kept courses with the program's own writer.

Tolerance of the comparison with a reference picture, each way: a pixel
differs when no pixel within one pixel of it (a 3 x 3 neighbourhood) in the
other picture has its colour to within 40 per channel. The whole picture and
the bounds of every shape on their own may each have at most 2 % of their
inked (non-white) pixels differ, plus 2 pixels. The same Ghostscript gives
0; the neighbourhood absorbs the one-pixel rounding in which scan converters
differ on thin lines and glyph edges, and judging each shape's bounds on its
own keeps a missing, resized or moved obstacle from hiding in the ink of the
grid. The judge checks itself: the picture moved by two pixels fails."""
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "pictures")
COURSES = ("jumps", "akc", "fci")
DPI = 48
UNITS_PER_PIXEL = 720 // DPI
COLOUR_TOLERANCE = 40
INK_TOLERANCE = 0.02
SLACK_PIXELS = 2
WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (192, 192, 192)
RED = (255, 0, 0)
BLUE, GREEN, PALE_GREEN = (0, 0, 255), (0, 128, 0), (192, 224, 192)

mode = sys.argv[1] if sys.argv[1:2] in (["--update"], ["--make-fixtures"]) else None
args = sys.argv[2:] if mode else sys.argv[1:]
tool, emulator = args[:1], args[1:]
output = os.path.join(os.path.dirname(os.path.abspath(tool[0])), "course_pictures")
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
    return ok


class Picture:
    def __init__(self, width, height, rows):
        self.width, self.height = width, height
        self.pixels = [tuple(rows[i:i + 3]) for i in range(0, 3 * width * height, 3)]

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def shifted(self, dx):
        """The picture moved right by dx pixels, white coming in."""
        moved = Picture.__new__(Picture)
        moved.width, moved.height, moved.pixels = self.width, self.height, []
        for y in range(self.height):
            row = self.pixels[y * self.width:(y + 1) * self.width]
            moved.pixels += [WHITE] * dx + row[:self.width - dx]
        return moved


def read_png(data):
    """8-bit RGB, not interlaced: what Ghostscript's png16m device writes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 2, 0):
                raise ValueError("not an 8-bit RGB PNG")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, bpp = zlib.decompress(idat), 3 * width, 3
    rows, previous = bytearray(), bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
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
        rows += line
        previous = line
    return Picture(width, height, bytes(rows))


def run_tool(*words):
    done = subprocess.run(emulator + tool + list(words), capture_output=True, text=True)
    check(done.returncode == 0, "course_picture_tool %s failed: %s" % (" ".join(words), done.stderr))
    return done


def render(eps, device, out):
    done = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q",
                           "-sDEVICE=" + device, "-r%d" % DPI, "-sOutputFile=" + out, eps],
                          capture_output=True)
    messages = done.stderr.decode("latin-1")
    check(done.returncode == 0 and "Error" not in messages,
          "%s: gs exit status %d: %s" % (eps, done.returncode, messages.strip()))
    return done


def close(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) <= COLOUR_TOLERANCE


def differing_ink(ours, theirs, box):
    """Inked pixels of ours in box (pixel l, t, r, b) and how many of them
    have no close colour within one pixel in theirs."""
    ink = differ = 0
    w, h = ours.width, ours.height
    for y in range(max(0, box[1]), min(h, box[3])):
        for x in range(max(0, box[0]), min(w, box[2])):
            colour = ours.pixels[y * w + x]
            if colour == WHITE:
                continue
            ink += 1
            if theirs.pixels[y * w + x] == colour:
                continue
            if not any(close(colour, theirs.pixels[v * w + u])
                       for v in range(max(0, y - 1), min(h, y + 2))
                       for u in range(max(0, x - 1), min(w, x + 2))):
                differ += 1
    return ink, differ


def passes(ink, differ):
    return differ <= INK_TOLERANCE * ink + SLACK_PIXELS


class Course:
    """The tool's report on one course and its rendering."""

    def __init__(self, name, lines, picture):
        self.name, self.picture = name, picture
        self.shapes = []
        for line in lines:
            words = line.split()
            if words[:1] == ["extent"]:
                self.left, self.top, self.right, self.bottom = [int(w) for w in words[1:5]]
            elif words[:1] == ["shape"]:
                self.shapes.append([int(w) for w in words[1:]])

    def pixel(self, x, y):
        return (x - self.left) // UNITS_PER_PIXEL, (y - self.top) // UNITS_PER_PIXEL

    def box(self, left, top, right, bottom):
        """Pixels of a course rectangle, one more on every side."""
        l, t = self.pixel(left, top)
        r, b = self.pixel(right, bottom)
        return l - 1, t - 1, r + 2, b + 2

    def near(self, x, y, colour, reach=1):
        """Whether the colour is within reach pixels of the course point."""
        px, py = self.pixel(x, y)
        return any(self.picture.at(px + dx, py + dy) == colour
                   for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    def ink(self, left, top, right, bottom):
        l, t, r, b = self.box(left, top, right, bottom)
        return sum(self.picture.at(x, y) != WHITE for y in range(t + 1, b - 1) for x in range(l + 1, r - 1))

    def shape(self, type_id):
        found = [s for s in self.shapes if s[0] == type_id]
        check(len(found) == 1, "%s: %d shapes of type %d" % (self.name, len(found), type_id))
        return found[0] if found else None


def compare(course, reference):
    picture = course.picture
    if not check((picture.width, picture.height) == (reference.width, reference.height),
                 "%s: %dx%d against the reference's %dx%d" % (course.name, picture.width,
                                                             picture.height, reference.width,
                                                             reference.height)):
        return
    regions = [("the whole picture", (0, 0, picture.width, picture.height))]
    regions += [("type %d at %d,%d" % tuple(s[:3]), course.box(*s[4:8])) for s in course.shapes]
    for which, ours, theirs in (("ours", picture, reference), ("reference", reference, picture)):
        for name, box in regions:
            ink, differ = differing_ink(ours, theirs, box)
            check(ink > 0, "%s: no ink in %s of %s" % (course.name, name, which))
            check(passes(ink, differ), "%s: %s of %s: %d of %d inked pixels differ"
                  % (course.name, name, which, differ, ink))
    ink, differ = differing_ink(picture.shifted(2), reference, regions[0][1])
    check(not passes(ink, differ), "%s: moved by two pixels passes: %d of %d differ"
          % (course.name, differ, ink))


def rotate(shape, lx, ly):
    """A shape's local point on the course (its angle turns +x towards +y)."""
    x, y, degrees = shape[1:4]
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return round(x + c * lx - s * ly), round(y + s * lx + c * ly)


# Colours of the jumps course at points of the jumps (type, local x, y):
# bars, wings, fills and arrows as the jump kinds draw them.
JUMP_SAMPLES = [
    (200, -180, 0, BLACK), (200, 390, 0, GREY), (200, 390, -45, BLACK),
    (260, 0, 0, BLACK), (260, -390, 0, GREY),
    (150, 0, -60, BLACK), (150, 0, 60, BLACK), (150, 0, 0, WHITE), (150, 390, 0, GREY),
    (20, 0, 0, BLACK), (20, 0, 120, BLACK), (20, 0, 60, WHITE), (20, 660, 0, BLACK),
    (160, 0, -120, BLACK), (160, 0, 120, BLACK), (160, 0, 60, WHITE),
    (330, 0, 0, RED), (330, 0, 240, RED), (330, 510, 0, RED),
    (210, 0, 0, BLUE), (170, 0, 0, PALE_GREEN), (170, 0, 110, GREEN),
    (40, 0, 0, GREY), (230, 0, 30, RED),
]


def check_jumps(course):
    """The known places of the jumps course: background, outlines, grid,
    footer, jumps and numbers."""
    for x, y in ((-300, 6500), (600, 1800), (13800, 11600), (6600, 5500)):
        check(course.near(x, y, WHITE, 0) and not course.near(x, y, BLACK),
              "jumps: white at %d,%d" % (x, y))
    for x, y in ((0, 5500), (14400, 5500), (-600, 5500), (15000, 5500), (5500, 0), (5500, -600),
                 (5500, 12000), (5500, 12600)):
        check(course.near(x, y, BLACK), "jumps: outline at %d,%d" % (x, y))
    for x in range(1200, 14400, 1200):
        check(course.near(x, 5500, BLACK), "jumps: grid line at x %d" % x)
    for y in range(1200, 12000, 1200):
        check(course.near(7000, y, BLACK), "jumps: grid line at y %d" % y)
    # Edge numbers of the grid lines in the strips along the edges.
    check(course.ink(880, 80, 1120, 320) > 10, "jumps: no edge number \"10\" at the top")
    check(course.ink(80, 1280, 400, 1520) > 10, "jumps: no edge number \"10\" at the left")
    check(course.ink(-580, -580, -30, 11980) == 0, "jumps: ink in the left border")
    # The footer: its frame under the bottom border and text in its cells.
    check(course.near(5500, course.bottom - 10, BLACK), "jumps: footer frame's bottom")
    check(course.ink(-590, 12620, 14990, course.bottom - 30) > 1500, "jumps: footer text")
    for type_id, lx, ly, colour in JUMP_SAMPLES:
        shape = course.shape(type_id)
        if shape:
            x, y = rotate(shape, lx, ly)
            check(course.near(x, y, colour), "jumps: type %d at %d,%d (%d,%d) is not %s"
                  % (type_id, lx, ly, x, y, colour))
    numbers = [s for s in course.shapes if s[0] == 190]
    check(len(numbers) == 10, "jumps: %d numbers" % len(numbers))
    for number in numbers:
        x, y = number[1:3]
        check(course.ink(x - 400, y - 150, x + 400, y + 150) > 100, "jumps: number at %d,%d" % (x, y))


def judge(name):
    fixture = os.path.join(PICTURES, name + ".vuv")
    eps = os.path.join(output, name + ".eps")
    png = os.path.join(output, name + ".png")
    listing = os.path.join(output, name + "_equipment.txt")
    reference_png = os.path.join(PICTURES, name + ".png")
    reference_list = os.path.join(PICTURES, name + "_equipment.txt")
    if mode == "--make-fixtures":
        run_tool("make", name, fixture)
    done = run_tool("draw", fixture, eps, listing)
    if done.returncode != 0:
        return
    render(eps, "png16m", png)
    rendered = render(eps, "ppmraw", "-")
    if rendered.returncode != 0:
        return
    print("%s: %s %s" % (name, png, listing))
    course = Course(name, done.stdout.splitlines(), Picture(*read_ppm(rendered.stdout)))
    with open(listing, "rb") as f:
        equipment = f.read().decode("utf-16-le")
    if mode:
        shutil.copyfile(png, reference_png)
        with open(reference_list, "w", encoding="utf-8", newline="") as f:
            f.write(equipment)
    if name == "jumps":
        check_jumps(course)
    with open(reference_png, "rb") as f:
        compare(course, read_png(f.read()))
    with open(reference_list, encoding="utf-8", newline="") as f:
        expected = f.read()
    check(equipment == expected, "%s: the equipment list differs:\n%s" % (name, equipment))


def main():
    os.makedirs(output, exist_ok=True)
    for name in COURSES:
        judge(name)
    for failure in failures[:40]:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
