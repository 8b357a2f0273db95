"""Judges our GIF and BMP writers with netpbm and ImageMagick.

Usage: image_peer_test.py TOOL [EMULATOR...]
TOOL is image_tool; on the Windows leg it runs through the emulator (Wine),
which takes the plain Unix paths used here through its Z: drive. Every file
must decode pixel-exact with giftopnm or bmptopnm and with ImageMagick's
convert, and carry the palette in order."""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pnm import read_ppm  # noqa: E402

tool = sys.argv[1:2]
emulator = sys.argv[2:]
work = ""
failures = []
checks = 0

# Source, the BMP compression we expect for it (0 rows, 1 RLE8, 2 RLE4).
BMP_CASES = [
    ("bands", 1), ("course", 1), ("one", 1), ("runs", 1), ("flat", 1),
    ("bands16", 2),
    # Noise is smaller as plain rows; two colours have no run-length form.
    ("noise256", 0), ("noise16", 0), ("noise2", 0), ("narrow", 0),
]
GIF_CASES = ["noise256", "noise16", "noise2", "flat", "bands", "bands16", "course", "one", "narrow", "runs"]


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
    return ok


def read_expected(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height, count = struct.unpack_from("<III", data)
    at = 12
    colors = [tuple(data[at + 3 * i:at + 3 * i + 3]) for i in range(count)]
    at += 3 * count
    indices = data[at:]
    assert len(indices) == width * height
    rgb = b"".join(bytes(colors[i]) for i in indices)
    return width, height, colors, rgb


def decoders(kind, path):
    netpbm = "giftopnm" if kind == "gif" else "bmptopnm"
    # ppmtoppm turns whatever netpbm chose (PBM, PGM) into a PPM.
    yield netpbm, "%s %s | ppmtoppm" % (netpbm, path)
    yield "convert", "convert %s -depth 8 ppm:-" % path


def check_pixels(kind, name, path, expected):
    width, height, _, rgb = expected
    for decoder, command in decoders(kind, path):
        what = "%s %s by %s" % (kind, name, decoder)
        done = subprocess.run(command, shell=True, capture_output=True)
        if not check(done.returncode == 0, "%s failed: %s" % (what, done.stderr.decode(errors="replace")[:300])):
            continue
        # netpbm warns on stderr about anything that breaks the format;
        # bmptopnm also names the kind of file it reads and writes.
        if decoder != "convert":
            notes = [line for line in done.stderr.decode(errors="replace").splitlines()
                     if not line.startswith(("bmptopnm: Windows", "bmptopnm: WRITING"))]
            check(not notes, "%s warned: %s" % (what, " / ".join(notes)[:300]))
        try:
            w, h, pixels = read_ppm(done.stdout)
        except (ValueError, IndexError) as e:
            check(False, "%s gave no PPM (%s)" % (what, e))
            continue
        check((w, h) == (width, height), "%s size %dx%d, expected %dx%d" % (what, w, h, width, height))
        if pixels != rgb:
            wrong = next((i for i in range(min(len(pixels), len(rgb)) // 3)
                          if pixels[3 * i:3 * i + 3] != rgb[3 * i:3 * i + 3]), None)
            check(False, "%s differs first at pixel %s" % (what, wrong))
        else:
            check(True, what)


def run_tool(kind, name):
    out = os.path.join(work, "%s.%s" % (name, kind))
    raw = os.path.join(work, "%s.%s.expected" % (name, kind))
    done = subprocess.run(emulator + tool + [kind, name, out, raw], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if not check(done.returncode == 0 and os.path.exists(out), "image_tool %s %s failed" % (kind, name)):
        return None, None
    with open(out, "rb") as f:
        data = f.read()
    return out, data


def check_gif(name):
    path, data = run_tool("gif", name)
    if path is None:
        return
    expected = read_expected(os.path.join(work, name + ".gif.expected"))
    colors = expected[2]
    bits = (data[10] & 7) + 1
    table = [tuple(data[13 + 3 * i:16 + 3 * i]) for i in range(1 << bits)]
    check(data[:6] == b"GIF87a", "gif %s: no GIF87a" % name)
    check(table[:len(colors)] == colors, "gif %s: colour table is not the palette" % name)
    check(all(c == (0, 0, 0) for c in table[len(colors):]), "gif %s: table padding is not black" % name)
    check_pixels("gif", name, path, expected)


def check_bmp(name, compression):
    path, data = run_tool("bmp", name)
    if path is None:
        return
    expected = read_expected(os.path.join(work, name + ".bmp.expected"))
    width, height, colors, _ = expected
    magic, file_size, reserved, offset = struct.unpack_from("<2sIII", data)
    (size, w, h, planes, bit_count, comp, size_image, xppm, yppm, used,
     important) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    check(magic == b"BM" and file_size == len(data) and reserved == 0, "bmp %s: file header" % name)
    check(offset == 14 + 40 + 4 * len(colors), "bmp %s: pixel offset %d" % (name, offset))
    check((size, w, planes, used, important) == (40, width, 1, len(colors), len(colors)), "bmp %s: header" % name)
    check(comp == compression, "bmp %s: compression %d, expected %d" % (name, comp, compression))
    check(h == (height if comp else -height), "bmp %s: height %d" % (name, h))
    check(size_image == (len(data) - offset if comp else 0), "bmp %s: biSizeImage %d" % (name, size_image))
    check(xppm == yppm == 7 * width, "bmp %s: resolution" % name)
    quads = [tuple(data[54 + 4 * i:58 + 4 * i]) for i in range(len(colors))]
    check(quads == [(b, g, r, 0) for (r, g, b) in colors], "bmp %s: RGBQUADs are not the palette" % name)
    check_pixels("bmp", name, path, expected)


def main():
    if not tool:
        print(__doc__)
        return 2
    global work
    with tempfile.TemporaryDirectory(prefix="image_peer_") as work:
        for name in GIF_CASES:
            check_gif(name)
        for name, compression in BMP_CASES:
            check_bmp(name, compression)
    if failures:
        print("image peer: %d of %d checks failed" % (len(failures), checks))
        for f in failures:
            print("  " + f)
        return 1
    print("image peer: %d checks agree with netpbm and ImageMagick" % checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
