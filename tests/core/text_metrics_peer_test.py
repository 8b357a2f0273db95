"""Judges the built-in advance widths against Liberation Sans and Liberation
Sans Bold, read here by a small TrueType reader of our own (not the fontTools
the table generator uses), so a fault in either reader shows up.

Usage: text_metrics_peer_test.py TOOL [EMULATOR...]
TOOL is text_metrics_tool; on the Windows leg it runs through the emulator."""
import struct
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/truetype/liberation"
# Every unit the font maps here must measure exactly the font's advance.
CHECKED = range(0x0020, 0x0500)
# The rest of the plane is checked too: the table takes the font's advances
# wherever the font maps a character.
PLANE = range(0x0000, 0x10000)

tool = sys.argv[1:2]
emulator = sys.argv[2:]


def tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    found = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        found[tag.decode("ascii")] = data[offset:offset + length]
    return found


def cmap_format4(cmap):
    """The Unicode BMP mapping: unit -> glyph id (Windows, Unicode BMP)."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) == (3, 1) and struct.unpack_from(">H", cmap, offset)[0] == 4:
            break
    else:
        sys.exit("no Windows Unicode format 4 cmap")
    segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
    ends = offset + 14
    starts = ends + 2 * segments + 2
    deltas = starts + 2 * segments
    ranges = deltas + 2 * segments
    mapping = {}
    for s in range(segments):
        end = struct.unpack_from(">H", cmap, ends + 2 * s)[0]
        start = struct.unpack_from(">H", cmap, starts + 2 * s)[0]
        delta = struct.unpack_from(">h", cmap, deltas + 2 * s)[0]
        range_offset = struct.unpack_from(">H", cmap, ranges + 2 * s)[0]
        for unit in range(start, end + 1):
            if unit == 0xFFFF:
                continue
            if range_offset == 0:
                glyph = (unit + delta) & 0xFFFF
            else:
                at = ranges + 2 * s + range_offset + 2 * (unit - start)
                glyph = struct.unpack_from(">H", cmap, at)[0]
                if glyph:
                    glyph = (glyph + delta) & 0xFFFF
            if glyph:
                mapping[unit] = glyph
    return mapping


def advances(path):
    """unit -> advance width in font units, for every unit the font maps."""
    with open(path, "rb") as f:
        t = tables(f.read())
    if struct.unpack_from(">H", t["head"], 18)[0] != 2048:
        sys.exit(path + ": expected 2048 units per em")
    metrics = struct.unpack_from(">H", t["hhea"], 34)[0]
    hmtx = t["hmtx"]

    def advance(glyph):
        return struct.unpack_from(">H", hmtx, 4 * min(glyph, metrics - 1))[0]

    return {u: advance(g) for u, g in cmap_format4(t["cmap"]).items()}


def main():
    regular = advances(FONT_DIR + "/LiberationSans-Regular.ttf")
    bold = advances(FONT_DIR + "/LiberationSans-Bold.ttf")
    done = subprocess.run(emulator + tool + [str(PLANE[0]), str(PLANE[-1])],
                          stdout=subprocess.PIPE, check=False)
    if done.returncode != 0:
        sys.exit("text_metrics_tool failed")
    ours = {}
    for line in done.stdout.decode("ascii").split("\n"):
        if line.strip():
            unit, r, b = (int(v) for v in line.split())
            ours[unit] = (r, b)
    failures = []
    checks = 0
    for face, font, column in (("regular", regular, 0), ("bold", bold, 1)):
        covered = [u for u in CHECKED if u in font]
        if len(covered) < 500:
            failures.append("%s: the font maps only %d units in U+0020..U+04FF" % (face, len(covered)))
        for unit in PLANE:
            if unit not in font:
                continue
            checks += 1
            got = ours.get(unit, (None, None))[column]
            if got != font[unit]:
                failures.append("%s U+%04X: table %s, font %d" % (face, unit, got, font[unit]))
    for f in failures[:40]:
        print("FAIL", f)
    print("%d checks, %d failures" % (checks, len(failures)))
    sys.exit(1 if failures else 0)


main()
