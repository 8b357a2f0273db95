"""Compares the window device surface with the PostScript surface.

Usage: dc_vs_eps_peer_test.py TOOL [EMULATOR...]
TOOL is dc_vs_eps_tool or course_dc_vs_eps_tool, run through the emulator
(Wine). It draws one scene through GDI into a bitmap and through our EPS
writer, and prints the resolution at which the EPS matches the bitmap
("dpi N"), the least ink the scene has ("ink N"), and its hatched rectangle
and text boxes in pixels; Ghostscript renders the EPS at that resolution.

Tolerances, each way (ours against theirs and back):
- Shapes: a pixel differs when no pixel of the other picture within one
  pixel (a 3 x 3 neighbourhood) has its colour to within 40 per channel; at
  most 1 % of the inked (non-white) pixels outside the texts may differ.
  Measured: 0.2 % and 0.5 %; the screen moved by two pixels gives 2.2 %.
- Texts: the opaque boxes agree to one pixel, and at most 5 % of the dark
  glyph pixels may lack any ink within one pixel in the other picture.
  Wine smooths Liberation Sans while Ghostscript draws its own Arial
  stand-in stretched to the same advances; measured up to 3.5 %, a shift by
  two pixels gives 6 % to 13 %.
- The hatched rectangle is judged by its pattern, since each output draws
  its own hatch lines: red-on-white diagonal crosses repeating every 8
  pixels with a similar share of red."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

tool = sys.argv[1:2]
emulator = sys.argv[2:]
work = tempfile.mkdtemp(prefix="dc_vs_eps_")
failures = []
checks = 0

COLOUR_TOLERANCE = 40
SHAPE_TOLERANCE = 0.01
TEXT_TOLERANCE = 0.05
WHITE, RED = (255, 255, 255), (255, 0, 0)


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
    return ok


class Picture:
    def __init__(self, data):
        self.width, self.height, raw = read_ppm(data)
        self.pixels = [tuple(raw[i:i + 3]) for i in range(0, 3 * self.width * self.height, 3)]

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def shifted(self, dx):
        """The picture moved right by dx pixels, white coming in."""
        moved = Picture.__new__(Picture)
        moved.width, moved.height = self.width, self.height
        moved.pixels = []
        for y in range(self.height):
            row = self.pixels[y * self.width:(y + 1) * self.width]
            moved.pixels += [WHITE] * dx + row[:self.width - dx]
        return moved


def close(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) <= COLOUR_TOLERANCE


def inside(x, y, box):
    return box[0] <= x < box[2] and box[1] <= y < box[3]


def differing_ink(ours, theirs, skips):
    """Inked pixels of ours outside the skipped boxes, and how many of them
    have no close colour among the 3 x 3 neighbours in theirs."""
    ink = differ = 0
    w, h = ours.width, ours.height
    for y in range(h):
        for x in range(w):
            colour = ours.pixels[y * w + x]
            if colour == WHITE or any(inside(x, y, skip) for skip in skips):
                continue
            ink += 1
            if theirs.pixels[y * w + x] == colour:
                continue
            if not any(close(colour, theirs.pixels[v * w + u])
                       for v in range(max(0, y - 1), min(h, y + 2))
                       for u in range(max(0, x - 1), min(w, x + 2))):
                differ += 1
    return ink, differ


def differing_glyphs(ours, theirs, box):
    """Dark pixels of ours in box, and how many of them have no ink (a
    blend at least a fifth of the way to black) within one pixel in theirs."""
    dark = differ = 0
    for y in range(box[1], box[3]):
        for x in range(box[0], box[2]):
            if max(ours.at(x, y)) >= 100:
                continue
            dark += 1
            if not any(max(theirs.at(u, v)) < 200
                       for v in range(y - 1, y + 2) for u in range(x - 1, x + 2)):
                differ += 1
    return dark, differ


def opaque_box(picture, box):
    """The bounding box of the yellow-to-black pixels around a text box."""
    xs, ys = [], []
    for y in range(max(0, box[1] - 4), min(picture.height, box[3] + 4)):
        for x in range(max(0, box[0] - 4), min(picture.width, box[2] + 4)):
            r, g, b = picture.at(x, y)
            if r == g and b < 40 and (r, g, b) != WHITE:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def hatch_pattern(picture, box, name):
    """Checks the hatch inside box; returns its share of red."""
    left, top, right, bottom = box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8
    colours = [picture.at(x, y) for y in range(top, bottom) for x in range(left, right)]
    others = {c for c in colours if c not in (RED, WHITE)}
    check(not others, "%s hatch has other colours: %s" % (name, sorted(others)[:5]))
    repeats = sum(picture.at(x, y) == picture.at(x + 8, y + 8) == picture.at(x + 8, y)
                  for y in range(top, bottom - 8) for x in range(left, right - 8))
    total = (bottom - 8 - top) * (right - 8 - left)
    check(repeats >= 0.98 * total,
          "%s hatch repeats every 8 pixels at %d of %d" % (name, repeats, total))
    # Both diagonals: red pixels continue down-right and down-left.
    red = [(x, y) for y in range(top, bottom - 1) for x in range(left + 1, right - 1)
           if picture.at(x, y) == RED]
    down_right = sum(picture.at(x + 1, y + 1) == RED for x, y in red)
    down_left = sum(picture.at(x - 1, y + 1) == RED for x, y in red)
    check(down_right > 0.4 * len(red) and down_left > 0.4 * len(red),
          "%s hatch is not a diagonal cross: %d red, %d and %d continue"
          % (name, len(red), down_right, down_left))
    return colours.count(RED) / len(colours)


def main():
    ppm = os.path.join(work, "dc.ppm")
    eps = os.path.join(work, "scene.eps")
    done = subprocess.run(emulator + tool + [ppm, eps], capture_output=True, text=True)
    if not check(done.returncode == 0, "dc_vs_eps_tool failed: %s" % done.stderr):
        return finish()
    boxes = {"hatch": [], "text": [], "ink": [], "dpi": []}
    for line in done.stdout.splitlines():
        words = line.split()
        if words and words[0] in boxes:
            boxes[words[0]].append(tuple(int(w) for w in words[1:5]))
    if not check(len(boxes["hatch"]) <= 1 and len(boxes["ink"]) == 1 and len(boxes["dpi"]) == 1,
                 "the tool reported no resolution or least ink: %s" % done.stdout):
        return finish()
    hatch = boxes["hatch"][0] if boxes["hatch"] else None
    texts = boxes["text"]
    least_ink = boxes["ink"][0][0]
    dpi = boxes["dpi"][0][0]

    rendered = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q",
                               "-sDEVICE=ppmraw", "-r%d" % dpi, "-sOutputFile=-", eps],
                              capture_output=True)
    if not check(rendered.returncode == 0, "gs failed: %s" % rendered.stderr.decode("latin-1")):
        return finish()
    with open(ppm, "rb") as f:
        screen = Picture(f.read())
    paper = Picture(rendered.stdout)
    if not check((screen.width, screen.height) == (paper.width, paper.height),
                 "sizes differ: %dx%d and %dx%d"
                 % (screen.width, screen.height, paper.width, paper.height)):
        return finish()

    # The hatch's outline is compared with the shapes; its inside by pattern.
    skips = [(hatch[0] + 2, hatch[1] + 2, hatch[2] - 2, hatch[3] - 2)] if hatch else []
    skips += [(t[0] - 2, t[1] - 2, t[2] + 2, t[3] + 2) for t in texts]
    for name, ours, theirs in (("screen", screen, paper), ("paper", paper, screen)):
        ink, differ = differing_ink(ours, theirs, skips)
        check(ink > least_ink, "%s has only %d inked pixels" % (name, ink))
        check(differ <= SHAPE_TOLERANCE * ink, "%s: %d of %d inked pixels differ (%.2f %%)"
              % (name, differ, ink, 100.0 * differ / max(ink, 1)))
        for box in texts:
            dark, differ = differing_glyphs(ours, theirs, box)
            check(dark > 1000, "%s: only %d dark pixels in the text at %s" % (name, dark, box))
            check(differ <= TEXT_TOLERANCE * dark,
                  "%s: %d of %d glyph pixels at %s differ (%.2f %%)"
                  % (name, differ, dark, box, 100.0 * differ / max(dark, 1)))
    for box in texts:
        ours, theirs = opaque_box(screen, box), opaque_box(paper, box)
        check(ours and theirs and all(abs(a - b) <= 1 for a, b in zip(ours, theirs))
              and all(abs(a - b) <= 1 for a, b in zip(ours, box)),
              "opaque text box %s: screen %s, paper %s" % (box, ours, theirs))

    if hatch:
        check_hatches(screen, paper, hatch)

    # The judge itself: the screen two pixels off must fail both tolerances.
    moved = screen.shifted(2)
    ink, differ = differing_ink(moved, paper, skips)
    check(differ > SHAPE_TOLERANCE * ink,
          "shapes shifted by two pixels pass: %d of %d differ" % (differ, ink))
    for box in texts:
        dark, differ = differing_glyphs(moved, paper, box)
        check(differ > TEXT_TOLERANCE * dark,
              "a text shifted by two pixels passes: %d of %d" % (differ, dark))
    return finish()


def check_hatches(screen, paper, hatch):
    screen_red = hatch_pattern(screen, hatch, "screen")
    paper_red = hatch_pattern(paper, hatch, "paper")
    check(0.15 <= screen_red <= 0.45 and 0.15 <= paper_red <= 0.45
          and abs(screen_red - paper_red) <= 0.15,
          "hatch red shares %.2f and %.2f" % (screen_red, paper_red))


def finish():
    for failure in failures[:40]:
        print("FAIL:", failure)
    print("%d checks, %d failures" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
