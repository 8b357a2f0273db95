"""Prints courses to Wine's PostScript driver and judges the job with
Ghostscript.

Usage: print_peer_test.py TOOL [EMULATOR...]
TOOL is print_tool, run through the emulator (Wine). For 1 to 4 courses to a
sheet, and several copies, the PostScript must hold one page per copy, and
each page, rendered at the printer's 300 dots per inch, must show each course
in the cell the tool reports: the course's outline fills the cell across
one side and is centred along the other, to within two pixels; nothing is drawn outside the cells; an empty cell
stays blank."""
import glob
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

tool = sys.argv[1:2]
emulator = sys.argv[2:]
work = tempfile.mkdtemp(prefix="print_peer_")
failures = []
TOLERANCE = 2


def check(ok, what):
    if not ok:
        failures.append(what)


def read_page(path):
    """(width, height, darkness): one byte a pixel, 1 where the pixel is dark."""
    with open(path, "rb") as f:
        width, height, rgb = read_ppm(f.read())
    dark = bytes(1 if rgb[i] + rgb[i + 1] + rgb[i + 2] < 384 else 0 for i in range(0, 3 * width * height, 3))
    return width, height, dark


def ink_box(picture, left, top, right, bottom):
    """Bounding box of the dark pixels inside the rectangle, or None."""
    width, height, pixels = picture
    xs, ys = [], []
    for y in range(max(top, 0), min(bottom, height)):
        row = pixels[y * width:(y + 1) * width]
        inked = [x for x in range(max(left, 0), min(right, width)) if row[x]]
        if inked:
            xs += (inked[0], inked[-1])
            ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def run(count, copies, empty=-1):
    name = "%d_%d_%d" % (count, copies, empty)
    ps = os.path.join(work, name + ".ps")
    target = "Z:" + ps.replace("/", "\\") if emulator else ps
    done = subprocess.run(emulator + tool + [target, str(count), str(copies), str(empty)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        failures.append("%s: print_tool failed: %s" % (name, done.stderr.strip()))
        return
    cells = [tuple(int(v) for v in line.split()) for line in done.stdout.split("\n") if line.strip()]
    check(len(cells) == count, "%s: %d cells reported" % (name, len(cells)))
    # Wine's spooler may still be writing the job when the tool has ended;
    # the job is whole once its trailer is there.
    text = b""
    for _ in range(200):
        if os.path.exists(ps):
            with open(ps, "rb") as f:
                text = f.read()
            if b"%%EOF" in text:
                break
        time.sleep(0.05)
    if not check(b"%%EOF" in text, "%s: the spooled job never ended" % name):
        return
    check(text.count(b"\n%%Page: ") == copies, "%s: %d pages in the PostScript" % (name, text.count(b"\n%%Page: ")))
    rendered = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-r300", "-sDEVICE=ppmraw",
                               "-sOutputFile=" + os.path.join(work, name + "_%d.ppm"), ps],
                              capture_output=True, text=True)
    check(rendered.returncode == 0, "%s: Ghostscript failed: %s" % (name, rendered.stderr.strip()))
    pages = sorted(glob.glob(os.path.join(work, name + "_*.ppm")))
    check(len(pages) == copies, "%s: Ghostscript rendered %d pages" % (name, len(pages)))
    for page_path in pages:
        picture = read_page(page_path)
        width, height, _ = picture
        check((width, height) == (2550, 3300), "%s: page of %dx%d" % (name, width, height))
        inside = bytearray(width * height)
        for k, (left, top, right, bottom) in enumerate(cells):
            where = "%s cell %d" % (name, k)
            for y in range(max(top - TOLERANCE, 0), min(bottom + TOLERANCE, height)):
                for x in range(max(left - TOLERANCE, 0), min(right + TOLERANCE, width)):
                    inside[y * width + x] = 1
            box = ink_box(picture, left - TOLERANCE, top - TOLERANCE, right + TOLERANCE, bottom + TOLERANCE)
            if k == empty:
                check(box is None, "%s: an empty cell holds ink at %s" % (where, box))
                continue
            if box is None:
                failures.append("%s: no ink" % where)
                continue
            spans_width = abs(box[0] - left) <= TOLERANCE and abs(box[2] - right) <= TOLERANCE
            spans_height = abs(box[1] - top) <= TOLERANCE and abs(box[3] - bottom) <= TOLERANCE
            centred_v = abs((box[1] + box[3]) - (top + bottom)) <= 2 * TOLERANCE
            centred_h = abs((box[0] + box[2]) - (left + right)) <= 2 * TOLERANCE
            check((spans_width and centred_v) or (spans_height and centred_h),
                  "%s: outline %s does not fill cell %s" % (where, box, (left, top, right, bottom)))
        _, _, pixels = picture
        stray = sum(1 for i in range(width * height) if pixels[i] and not inside[i])
        check(stray == 0, "%s: %d dark pixels outside the cells" % (os.path.basename(page_path), stray))


for count in (1, 2, 3, 4):
    run(count, 1)
run(2, 3)
run(3, 1, empty=1)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
