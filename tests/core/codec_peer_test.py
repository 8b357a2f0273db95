"""Judges our compressed container and Base64 with Python's zlib and base64.

Usage: codec_peer_test.py TOOL [EMULATOR...]
TOOL is codec_tool; on the Windows leg it runs through the emulator (Wine),
which takes the plain Unix paths used here through its Z: drive."""
import base64
import os
import random
import subprocess
import sys
import tempfile
import zlib

tool = sys.argv[1:2]
emulator = sys.argv[2:]
work = ""
failures = []
checks = 0


def path(name):
    return os.path.join(work, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


def run(*args):
    """Runs the tool; returns its output file's bytes, or None when it failed."""
    out = path("out")
    if os.path.exists(out):
        os.remove(out)
    done = subprocess.run(emulator + tool + [args[0], args[1], out] + list(args[2:]),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        return None
    with open(out, "rb") as f:
        return f.read()


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)


def sources(rng):
    """Random and compressible inputs from 0 B to 1 MB."""
    for size in (0, 1, 2, 3, 64, 1000, 65535, 65536, 65537, 250000, 1 << 20):
        yield "random %d" % size, rng.randbytes(size)
        words = [b"shape", b"tunnel", b"\x1e\x1f", b"jump", b"\x00\x01", bytes([rng.randrange(256)])]
        text = b" ".join(rng.choice(words) for _ in range(size // 3 + 1))[:size]
        yield "text %d" % size, text


def length3(data):
    return len(data).to_bytes(3, "big")


def check_containers(rng):
    for name, data in sources(rng):
        src = write("src", data)
        for best in (True, False):
            what = "%s, %s" % (name, "best" if best else "default")
            container = run("compress", src, *(["--best"] if best else []))
            if container is None:
                check(False, "compress failed: " + what)
                continue
            check(container[:3] == length3(data), "length field: " + what)
            try:
                check(zlib.decompress(container[3:]) == data, "zlib.decompress differs: " + what)
            except zlib.error as e:
                check(False, "zlib.decompress refused (%s): %s" % (e, what))
        theirs = write("theirs", length3(data) + zlib.compress(data, 9))
        check(run("uncompress", theirs) == data, "UncompressString of zlib.compress: " + name)
    data = rng.randbytes(5000)
    wrong = write("wrong", (len(data) + 1).to_bytes(3, "big") + zlib.compress(data, 9))
    check(run("uncompress", wrong) is None, "a container claiming one byte more was accepted")


def check_dictionaries(rng):
    base = b"".join(b"shape %d at %d;" % (rng.randrange(100), rng.randrange(9999)) for _ in range(3000))
    for dictionary in (base, b"q", b"qr"):
        data = base[:20000] + b" moved " + base[20000:]
        what = "%d-byte dictionary" % len(dictionary)
        src = write("src", data)
        dict_file = write("dict", dictionary)
        ours = run("compress", src, "--dict", dict_file)
        if ours is None:
            check(False, "compress failed: " + what)
        else:
            check(ours[:3] == length3(data), "length field: " + what)
            inflater = zlib.decompressobj(zdict=dictionary)
            check(inflater.decompress(ours[3:]) + inflater.flush() == data, "zdict decompress differs: " + what)
            try:
                zlib.decompress(ours[3:])
                refused = False
            except zlib.error:
                refused = True
            check(refused, "stream decompressed without its dictionary: " + what)
        deflater = zlib.compressobj(zdict=dictionary)
        theirs = write("theirs", length3(data) + deflater.compress(data) + deflater.flush())
        check(run("uncompress", theirs, "--dict", dict_file) == data, "UncompressString with zdict: " + what)
        check(run("uncompress", theirs) is None, "zdict stream accepted without dictionary: " + what)


def check_base64(rng):
    for size in (0, 1, 2, 3, 47, 48, 49, 50, 1000, 100000, 1 << 20):
        data = rng.randbytes(size)
        src = write("src", data)
        expected = base64.b64encode(data)
        lined = run("b64encode", src, "64")
        if lined is None:
            check(False, "b64encode failed: %d" % size)
        else:
            check(lined.replace(b"\r\n", b"") == expected, "Base64 differs: %d bytes" % size)
            check(all(len(line) <= 64 for line in lined.split(b"\r\n")), "line over 64: %d bytes" % size)
        check(run("b64encode", src, "0") == expected, "unbroken Base64 differs: %d bytes" % size)
        # Python's own line breaks (LF every 76) are skipped like ours.
        check(run("b64decode", write("text", base64.encodebytes(data))) == data,
              "Base64Decode of encodebytes: %d bytes" % size)


def main():
    if not tool:
        print(__doc__)
        return 2
    global work
    rng = random.Random(1102)
    with tempfile.TemporaryDirectory(prefix="codec_peer_") as work:
        check_containers(rng)
        check_dictionaries(rng)
        check_base64(rng)
    if failures:
        print("codec peer: %d of %d checks failed" % (len(failures), checks))
        for f in failures:
            print("  " + f)
        return 1
    print("codec peer: %d checks agree with Python's zlib %s and base64" % (checks, zlib.ZLIB_RUNTIME_VERSION))
    return 0


if __name__ == "__main__":
    sys.exit(main())
