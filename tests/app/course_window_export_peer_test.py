"""Judges the course window's exports with outside readers.

Usage: course_window_export_peer_test.py TOOL [EMULATOR...]
TOOL is the course window's file test program; its export test, run through
the emulator (Wine), keeps the GIF, BMP, EPS and equipment list it wrote
through the Save As dialog in a folder of ours. GIF and BMP must decode with
netpbm and with ImageMagick, at 16 course units per pixel, to the same
pixels; the EPS must render with Ghostscript to a picture of its bounding
box at 1536 course units per inch; the list must be UTF-16LE with its
byte-order mark, as iconv reads it."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

tool = sys.argv[1:2]
emulator = sys.argv[2:]
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
    return ok


def decode(command):
    done = subprocess.run(command, shell=True, capture_output=True)
    if done.returncode != 0:
        return None, done.stderr.decode(errors="replace")[:300]
    notes = [line for line in done.stderr.decode(errors="replace").splitlines()
             if not line.startswith(("bmptopnm: Windows", "bmptopnm: WRITING"))]
    try:
        return read_ppm(done.stdout), " / ".join(notes)
    except (ValueError, IndexError) as e:
        return None, str(e)


def round_div(a, b):
    return (a + b // 2) // b


def check_picture(work, kind, width, height):
    path = os.path.join(work, "course." + ("GIF" if kind == "gif" else kind))
    netpbm = "giftopnm" if kind == "gif" else "bmptopnm"
    pictures = []
    for reader, command in ((netpbm, "%s %s | ppmtoppm" % (netpbm, path)),
                            ("convert", "convert %s -depth 8 ppm:-" % path)):
        picture, notes = decode(command)
        what = "%s by %s" % (kind, reader)
        if not check(picture is not None, "%s failed: %s" % (what, notes)):
            continue
        if reader != "convert":
            check(not notes, "%s warned: %s" % (what, notes))
        w, h, pixels = picture
        check((w, h) == (width, height), "%s size %dx%d, expected %dx%d" % (what, w, h, width, height))
        colours = {pixels[i:i + 3] for i in range(0, len(pixels), 3)}
        check(len(colours) > 2, "%s has only %d colours" % (what, len(colours)))
        pictures.append(picture)
    if len(pictures) == 2:
        check(pictures[0] == pictures[1], "%s: netpbm and ImageMagick disagree" % kind)
    return pictures[0] if pictures else None


def check_eps(work, width, height):
    path = os.path.join(work, "course.eps")
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    box = re.search(r"^%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+)", text, re.M)
    if not check(box is not None, "eps: no bounding box"):
        return
    x1, y1, x2, y2 = map(int, box.groups())
    # 1536 course units make an inch of 72 points.
    check(abs((x2 - x1) - width * 72 / 1536) <= 2, "eps: box width %d for %d units" % (x2 - x1, width))
    check(abs((y2 - y1) - height * 72 / 1536) <= 2, "eps: box height %d for %d units" % (y2 - y1, height))
    done = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q", "-sDEVICE=ppmraw",
                           "-r72", "-sOutputFile=-", path], capture_output=True)
    messages = done.stderr.decode(errors="replace")
    check(done.returncode == 0, "eps: gs exit status %d" % done.returncode)
    check("Error" not in messages, "eps: gs reported %s" % messages.strip()[:300])
    try:
        w, h, pixels = read_ppm(done.stdout)
    except (ValueError, IndexError) as e:
        check(False, "eps: gs gave no picture (%s)" % e)
        return
    check((w, h) == (x2 - x1, y2 - y1), "eps: rendered %dx%d, box %dx%d" % (w, h, x2 - x1, y2 - y1))
    dark = sum(1 for i in range(0, len(pixels), 3) if pixels[i] < 128 and pixels[i + 1] < 128)
    check(dark > w * h // 200, "eps: almost nothing drawn (%d dark pixels)" % dark)
    # Ghostscript's own EPS check reads the DSC comments.
    done = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q", "-sDEVICE=bbox", path],
                          capture_output=True)
    found = re.search(r"%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+)", done.stderr.decode(errors="replace"))
    if check(found is not None, "eps: gs bbox found nothing"):
        bx1, by1, bx2, by2 = map(int, found.groups())
        check(x1 - 1 <= bx1 and y1 - 1 <= by1 and bx2 <= x2 + 1 and by2 <= y2 + 1,
              "eps: ink %s outside the box %s" % (found.groups(), box.groups()))


def check_list(work):
    path = os.path.join(work, "course.txt")
    with open(path, "rb") as f:
        data = f.read()
    check(data[:2] == b"\xff\xfe", "txt: no byte-order mark")
    done = subprocess.run(["iconv", "-f", "UTF-16", "-t", "UTF-8", path], capture_output=True)
    check(done.returncode == 0, "txt: iconv failed: %s" % done.stderr.decode(errors="replace")[:200])
    check(done.stdout.decode("utf-8", "replace") == data[2:].decode("utf-16-le"), "txt: iconv reads other text")
    check(len(done.stdout.strip().splitlines()) >= 2, "txt: the list is nearly empty")


def main():
    if not tool:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="export_peer_") as work:
        env = dict(os.environ)
        # Wine sees the Unix folder through its Z: drive.
        env["ZANDREL_EXPORT_KEEP"] = ("Z:" + work.replace("/", "\\")) if emulator else work
        done = subprocess.run(emulator + tool + ["--gtest_filter=Files.ExportsWrite*"], env=env,
                              capture_output=True, text=True, errors="replace")
        if not check(done.returncode == 0, "the export test failed:\n" + done.stdout[-2000:]):
            pass
        names = sorted(os.listdir(work))
        check(names == ["course.GIF", "course.bmp", "course.eps", "course.txt", "extent.txt"],
              "kept files %s" % names)
        if "extent.txt" in names:
            with open(os.path.join(work, "extent.txt")) as f:
                width, height = map(int, f.read().split())
            pixels = (round_div(width * 100, 1600), round_div(height * 100, 1600))
            gif = check_picture(work, "gif", *pixels) if "course.GIF" in names else None
            bmp = check_picture(work, "bmp", *pixels) if "course.bmp" in names else None
            if gif and bmp:
                check(gif == bmp, "the GIF and the BMP show different pictures")
            if "course.eps" in names:
                check_eps(work, width, height)
        if "course.txt" in names:
            check_list(work)
    if failures:
        print("export peer: %d of %d checks failed" % (len(failures), checks))
        for f in failures:
            print("  " + f)
        return 1
    print("export peer: %d checks agree with netpbm, ImageMagick, Ghostscript and iconv" % checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
