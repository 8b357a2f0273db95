"""Judges our course text files with Python's base64 and zlib.

Usage: course_text_peer_test.py TOOL [EMULATOR...]
TOOL is course_text_tool; on the Windows leg it runs through the emulator
(Wine), which takes the plain Unix paths used here through its Z: drive.

Each sample course is written by the tool; its body is decoded and inflated
here and must give the tool's serial bytes. The same bytes, compressed here at
several levels and wrapped the way a mail program would, must read back."""
import base64
import os
import subprocess
import sys
import tempfile
import zlib

tool = sys.argv[1:2]
emulator = sys.argv[2:]
failures = []
checks = 0

HEAD = [b" ", b" ", b"Begin Zandrel ", b"Version 3 "]
TAIL = [b"End Zandrel ", b" "]


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)


def run(*args):
    done = subprocess.run(emulator + tool + list(args), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=120)
    return done.returncode == 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


def decode_body(text, name):
    """The serial bytes a written text carries, by Python's decoders."""
    check(text.endswith(b"\r\n"), "%s: no line end at the end" % name)
    lines = text.split(b"\r\n")[:-1]
    check(lines[:4] == HEAD, "%s: head lines %r" % (name, lines[:4]))
    check(lines[4].startswith(b"For a free viewer, go to "), "%s: viewer line %r" % (name, lines[4]))
    check(lines[-2:] == TAIL, "%s: tail lines %r" % (name, lines[-2:]))
    body = lines[5:-2]
    check(all(len(line) == 64 for line in body[:-1]), "%s: a body line is not 64 long" % name)
    check(body[-1].endswith(b" ") and 4 <= len(body[-1]) - 1 <= 64,
          "%s: last body line %r" % (name, body[-1]))
    packed = base64.b64decode(b"".join(body).replace(b" ", b""), validate=True)
    length = int.from_bytes(packed[:3], "big")
    serial = zlib.decompress(packed[3:])
    check(length == len(serial), "%s: stated length %d, inflated %d" % (name, length, len(serial)))
    check(packed[3] == 0x78 and packed[4] == 0xDA, "%s: not zlib level 9" % name)
    return serial


def mailed(serial, level):
    """A text built here: compressed at the level, quoted and wrapped."""
    packed = len(serial).to_bytes(3, "big") + zlib.compress(serial, level)
    encoded = base64.b64encode(packed)
    lines = [b"Begin Zandrel", b"Version 3", b"For a free viewer, go to www.example.org/viewer"]
    lines += [encoded[i:i + 30] + b"*" for i in range(0, len(encoded), 30)]
    lines[-1] = lines[-1][:-1]
    lines += [b"End Zandrel"]
    return b"".join(b"> " + line + b"\n" for line in lines)


def main():
    if not tool:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="course_text_peer_") as work:
        text_path = os.path.join(work, "course.vuv")
        serial_path = os.path.join(work, "course.bin")
        back_path = os.path.join(work, "back.bin")
        for count in (0, 1, 2, 3, 10, 100, 1000):
            name = "%d shapes" % count
            if not run("write", str(count), text_path, serial_path):
                check(False, "%s: the tool could not write" % name)
                continue
            serial = read(serial_path)
            try:
                check(decode_body(read(text_path), name) == serial, "%s: body differs" % name)
            except (ValueError, zlib.error, IndexError) as error:
                check(False, "%s: %s" % (name, error))
            for level in (0, 1, 6, 9):
                with open(text_path, "wb") as f:
                    f.write(mailed(serial, level))
                ok = run("read", text_path, back_path)
                check(ok and read(back_path) == serial, "%s: mailed copy at level %d" % (name, level))
    if failures:
        print("course text peer: %d of %d checks failed" % (len(failures), checks))
        for f in failures:
            print("  " + f)
        return 1
    print("course text peer: %d checks agree with Python's zlib %s and base64"
          % (checks, zlib.ZLIB_RUNTIME_VERSION))
    return 0


if __name__ == "__main__":
    sys.exit(main())
