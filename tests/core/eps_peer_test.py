"""Judges our Encapsulated PostScript with Ghostscript.

Usage: eps_peer_test.py TOOL [EMULATOR...]
TOOL is eps_tool; on the Windows leg it runs through the emulator (Wine).
The tool draws a fixed scene; Ghostscript renders it at 72 dots per inch,
one pixel per 10 course units, and sampled pixels must show what was drawn."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

tool = sys.argv[1:2]
emulator = sys.argv[2:]
work = tempfile.mkdtemp(prefix="eps_peer_")
failures = []
checks = 0

UNITS_PER_PIXEL = 10
WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
RED, BLUE, YELLOW = (255, 0, 0), (0, 0, 255), (255, 255, 0)


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
    return ok


def draw(kind):
    """Runs the tool; returns the EPS text and the tool's report lines."""
    out = os.path.join(work, kind + ".eps")
    done = subprocess.run(emulator + tool + [kind, out], capture_output=True, text=True)
    if not check(done.returncode == 0, "eps_tool %s failed: %s" % (kind, done.stderr)):
        return None, {}
    report = {}
    for line in done.stdout.splitlines():
        words = line.split()
        if words:
            report[words[0]] = [int(w) for w in words[1:]]
    with open(out, "rb") as f:
        return f.read().decode("latin-1"), report


class Picture:
    def __init__(self, data, units_per_pixel):
        self.units_per_pixel = units_per_pixel
        self.width, self.height, self.pixels = read_ppm(data)

    def at(self, x, y):
        """The colour at a course point (the area starts at 0, 0)."""
        px, py = int(x) // self.units_per_pixel, int(y) // self.units_per_pixel
        i = 3 * (py * self.width + px)
        return tuple(self.pixels[i:i + 3])


def render(name, eps, dpi=72):
    """Ghostscript's rendering at 720 / dpi course units per pixel."""
    path = os.path.join(work, name + ".eps")
    with open(path, "w", encoding="latin-1", newline="") as f:
        f.write(eps)
    done = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q",
                           "-sDEVICE=ppmraw", "-r%d" % dpi, "-sOutputFile=-", path],
                          capture_output=True)
    messages = done.stderr.decode("latin-1")
    check(done.returncode == 0, "%s: gs exit status %d" % (name, done.returncode))
    check("Error" not in messages, "%s: gs reported %s" % (name, messages.strip()))
    if done.returncode != 0:
        return None
    return Picture(done.stdout, 720 // dpi)


def dsc_line(eps, key):
    for line in eps.split("\r\n"):
        if line.startswith(key):
            return line
    return None


def check_rectangle(picture):
    # Inside the grey fill, away from the 40-unit outline around (100,100)-(900,700).
    for x, y in ((500, 400), (200, 200), (800, 600)):
        check(picture.at(x, y) == GREY, "grey fill at %d,%d: %s" % (x, y, picture.at(x, y)))
    for x, y in ((100, 400), (900, 400), (500, 100), (500, 700), (95, 95)):
        check(picture.at(x, y) == BLACK, "outline at %d,%d: %s" % (x, y, picture.at(x, y)))
    for x, y in ((50, 400), (950, 400), (500, 50), (500, 750)):
        check(picture.at(x, y) == WHITE, "outside the outline at %d,%d: %s" % (x, y, picture.at(x, y)))


def check_hatch(picture):
    # The pattern's cell is 240 units with diagonals 20 wide, anchored at the
    # bottom-left corner of the area (course y 2000), and tiles the fill
    # (1200,120)-(2880,920). Points clearly on a diagonal are red, points
    # clearly between them white.
    cell, half = 240, 10
    red = white = 0
    for y in range(140, 900, 7):
        for x in range(1220, 2860, 7):
            u, v = x % cell, (2000 - y) % cell
            off = min(abs(u - v), cell - abs(u - v), abs(u + v - cell), cell - abs(u + v - cell))
            distance = off / math.sqrt(2)
            colour = picture.at(x, y)
            if distance < half - 8:
                red += 1
                check(colour == RED, "hatch diagonal at %d,%d: %s" % (x, y, colour))
            elif distance > half + 12:
                white += 1
                check(colour == WHITE, "between the hatch lines at %d,%d: %s" % (x, y, colour))
    check(red > 100 and white > 1000, "hatch samples: %d red, %d white" % (red, white))
    check(picture.at(1150, 500) == WHITE and picture.at(2930, 500) == WHITE,
          "hatch stays inside its outline")


def check_dashes(picture):
    # Along the dashed curve the pixels are blue or white only, roughly half
    # of each, in runs about as long as the 180-unit dash unit.
    p = [(200, 1900), (900, 1100), (1700, 2300), (2800, 1300)]
    points = []
    for i in range(2001):
        weights = bernstein(i / 2000)
        points.append(tuple(sum(q[axis] * w for q, w in zip(p, weights)) for axis in (0, 1)))
    samples = [picture.at(x, y) for x, y in points]
    others = [s for s in samples if s not in (BLUE, WHITE)]
    check(not others, "dashed curve has other colours: %s" % others[:5])
    blue = samples.count(BLUE) / len(samples)
    check(0.35 < blue < 0.65, "dashed curve is %.0f%% blue" % (100 * blue))
    runs = 1 + sum(1 for a, b in zip(samples, samples[1:]) if a != b)
    length = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    check(abs(runs - length / 180) <= 2, "dashed curve of length %d has %d runs" % (length, runs))


def bernstein(t):
    s = 1 - t
    return (s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t)


def ink_counter(picture):
    def ink(x0, x1, y0, y1):
        return sum(1 for y in range(y0, y1, UNITS_PER_PIXEL) for x in range(x0, x1, UNITS_PER_PIXEL)
                   if picture.at(x, y) == BLACK)
    return ink


def check_text_line(picture, name, line):
    """The opaque box is the metrics' line box, and the ink spans from the
    first character's cell to the last one's. Returns the ink counter."""
    left, top, right, bottom, baseline = line[:5]
    cells = line[5:]
    ink = ink_counter(picture)
    for x, y in ((left + 5, top + 5), (right - 15, top + 5), (right - 15, bottom - 15)):
        check(picture.at(x, y) == YELLOW, "%s: box corner at %d,%d: %s" % (name, x, y, picture.at(x, y)))
    for x, y in ((left - 15, top + 100), (right + 15, top + 100), (left + 100, top - 15),
                 (left + 100, bottom + 15)):
        check(picture.at(x, y) == WHITE, "%s: outside the box at %d,%d: %s" % (name, x, y, picture.at(x, y)))
    colours = {picture.at(x, y) for y in range(top + 5, bottom - 10, 10) for x in range(left + 5, right - 10, 10)}
    check(colours <= {YELLOW, BLACK}, "%s: box colours %s" % (name, colours))
    columns = [x for x in range(left - 50, right + 50, UNITS_PER_PIXEL) if ink(x, x + 1, top, bottom) > 0]
    check(columns and cells[0] <= columns[0] < cells[1],
          "%s: ink starts at %s, first cell %s" % (name, columns[:1], cells[:2]))
    check(columns and cells[-2] <= columns[-1] < cells[-1],
          "%s: ink ends at %s, last cell %s" % (name, columns[-1:], cells[-2:]))
    # The first character stands on the baseline.
    rows = [y for y in range(top, bottom, UNITS_PER_PIXEL) if ink(cells[0], cells[1], y, y + 1) > 0]
    check(rows and abs(rows[-1] - baseline) <= 15, "%s: first character ends at y %s, baseline %d"
          % (name, rows[-1:], baseline))
    return ink


# The scene's texts as glyph names: the ideograph is written as a blank.
TEXTS = {"text": ["Z", "eacute", "Euro", "parenleft", "one", "parenright"],
         "stretched": ["H", "space", "H"]}


def reference_texts(report):
    """Ghostscript draws the scene's texts from glyph names, which need no
    encoding, spaced evenly to the metrics' width as ashow would: what our
    escapes, re-encoding, baseline and stretch must reproduce."""
    lines = ["%!PS-Adobe-3.0 EPSF-3.0", "%%BoundingBox: 0 0 300 200", "72 720 div dup scale",
             "/ArialMT findfont 200 scalefont setfont"]
    for name, glyphs in TEXTS.items():
        left, top, right, bottom = report[name][:4]
        # PostScript's y runs up from the area's bottom at course y 2000.
        baseline = (2000 - bottom) + (bottom - top) * 434 / 2288
        shows = " ".join("/%s glyphshow" % g for g in glyphs)
        lines += ["gsave nulldevice 0 0 moveto %s currentpoint pop grestore" % shows,
                  "%d exch sub %d div /extra exch def" % (right - left, len(glyphs) - 1),
                  "%d %f moveto" % (left, baseline),
                  " extra 0 rmoveto ".join("/%s glyphshow" % g for g in glyphs)]
    return "\r\n".join(lines + ["showpage", ""])


def check_texts(picture, fine, reference, report):
    em = 200
    line = report["text"]
    baseline, cells = line[4], line[5:]
    ink = check_text_line(picture, "text", line)
    # Every character puts ink into the middle of its own cell.
    names = ["Z", "e acute", "euro", "(", "1", ")"]
    for name, x0, x1 in zip(names, cells, cells[1:]):
        quarter = (x1 - x0) // 4
        check(ink(x0 + quarter, x1 - quarter, baseline - int(0.7 * em), baseline) > 2, "no ink for %s" % name)
    # The ideograph became a blank a quarter em wide, but the metrics gave it
    # a whole em: only the stretch brings the last H into its cell.
    line = report["stretched"]
    ink = check_text_line(picture, "stretched", line)
    cells = line[5:]
    check(ink(cells[1] + 20, cells[2] - 20, line[1], line[3]) == 0, "ink where the ideograph's blank is")

    # Glyph for glyph, our texts are the reference's, at twice the resolution.
    step = fine.units_per_pixel
    for name in TEXTS:
        left, top, right, bottom = report[name][:4]
        inked = differ = 0
        for y in range(top - 20, bottom + 20, step):
            for x in range(left - 20, right + 20, step):
                ours, theirs = fine.at(x, y) == BLACK, reference.at(x, y) == BLACK
                inked += theirs
                differ += ours != theirs
        check(inked > 500 and differ <= inked // 50,
              "%s: %d of %d ink pixels differ from the glyph names' rendering" % (name, differ, inked))


def check_star(picture):
    # Filled even-odd, as on the screen: the inner pentagon stays white.
    green = (0, 192, 0)
    check(picture.at(2450, 1200) == WHITE, "pentagram centre: %s" % (picture.at(2450, 1200),))
    for x, y in ((2450, 1060), (2320, 1160), (2580, 1160)):
        check(picture.at(x, y) == green, "pentagram point at %d,%d: %s" % (x, y, picture.at(x, y)))
    check(picture.at(2450, 970) == BLACK, "pentagram outline: %s" % (picture.at(2450, 970),))


def main():
    eps, report = draw("scene")
    if eps is not None:
        check(dsc_line(eps, "%%BoundingBox:") == "%%BoundingBox: 0 0 300 200",
              "scene bounding box: %s" % dsc_line(eps, "%%BoundingBox:"))
        check(dsc_line(eps, "%%DocumentProcessColors: C") == "%%DocumentProcessColors: Cyan Magenta Yellow Black",
              "scene process colours")
        picture = render("scene", eps)
        if picture is not None:
            check((picture.width, picture.height) == (300, 200),
                  "rendering is %dx%d" % (picture.width, picture.height))
            check_rectangle(picture)
            check_hatch(picture)
            check_dashes(picture)
            check_star(picture)
            fine = render("scene", eps, 144)
            reference = render("reference", reference_texts(report), 144)
            if fine is not None and reference is not None:
                check_texts(picture, fine, reference, report)

    eps, _ = draw("grey")
    if eps is not None:
        check(eps.endswith("%%DocumentProcessColors: Black\r\n%%EOF\r\n"), "grey drawing's trailer")
        picture = render("grey", eps)
        if picture is not None:
            check(picture.at(350, 350) == BLACK and picture.at(950, 350) == (96, 96, 96),
                  "grey fills")

    for failure in failures[:40]:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
