"""Judges a whole course drawn as Encapsulated PostScript with Ghostscript.

Usage: course_eps_peer_test.py TOOL [EMULATOR...]
The tool draws a 14400 x 12000 course with 600-unit borders, a 10 ft grid,
the UKC score-sheet footer and two red boxes; Ghostscript renders it at 72
dots per inch, one pixel per 10 course units, and sampled pixels must show
what was drawn."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

WHITE, BLACK, RED = (255, 255, 255), (0, 0, 0), (255, 0, 0)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def main():
    work = tempfile.mkdtemp(prefix="course_eps_")
    path = os.path.join(work, "course.eps")
    done = subprocess.run(sys.argv[2:] + sys.argv[1:2] + [path], capture_output=True, text=True)
    if done.returncode != 0:
        print("FAIL: tool:", done.stderr)
        return 1
    left, top, right, bottom = [int(w) for w in done.stdout.split()[1:5]]
    gs = subprocess.run(["gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-q",
                         "-sDEVICE=ppmraw", "-r72", "-sOutputFile=-", path], capture_output=True)
    messages = gs.stderr.decode("latin-1")
    check(gs.returncode == 0 and "Error" not in messages, "gs: %d %s" % (gs.returncode, messages))
    if gs.returncode != 0:
        return report()
    width, height, pixels = read_ppm(gs.stdout)
    check((width, height) == ((right - left + 9) // 10, (bottom - top + 9) // 10),
          "rendering is %dx%d" % (width, height))

    def at(x, y):
        px, py = (x - left) // 10, (y - top) // 10
        i = 3 * (py * width + px)
        return tuple(pixels[i:i + 3])

    def any_black(x, y, reach=10):
        return any(at(x + dx, y + dy) == BLACK for dx in range(-reach, reach + 1, 10)
                   for dy in range(-reach, reach + 1, 10))

    # Background, away from every line.
    for x, y in ((-300, 6500), (1800, 1800), (13800, 11400)):
        check(at(x, y) == WHITE, "white at %d,%d: %s" % (x, y, at(x, y)))
    # The course outline and the border outline (pen 20).
    for x, y in ((0, 6500), (14400, 6500), (6500, 0), (-600, 6500), (15000, 6500), (6500, -600)):
        check(any_black(x, y), "outline at %d,%d" % (x, y))
    # Grid lines every 1200 units, none within 390 of the edges.
    for x in (1200, 6000, 13200):
        check(any_black(x, 6500), "grid line at x %d" % x)
    for y in (1200, 10800):
        check(any_black(6500, y), "grid line at y %d" % y)
    check(not any_black(300, 6500, 0), "no grid line near the left edge")
    # The red boxes, above the grid.
    for x, y in ((3000, 3100), (9000, 7700)):
        check(at(x, y) == RED, "red box at %d,%d: %s" % (x, y, at(x, y)))
    # The footer under the bottom border: its frame, and ink in its cells.
    frame_bottom = bottom - 10
    check(any_black(6500, frame_bottom), "footer frame's bottom at y %d" % frame_bottom)
    check(any_black(6500, 12600), "footer frame's top")
    ink = sum(1 for y in range(12620, frame_bottom - 20, 10) for x in range(-580, 14980, 10)
              if at(x, y) == BLACK)
    check(ink > 2000, "footer has %d ink pixels" % ink)
    return report()


def report():
    for failure in failures[:40]:
        print("FAIL:", failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
