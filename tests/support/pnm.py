"""Reads the binary portable pixmaps (P6) that Ghostscript, netpbm and
ImageMagick write."""


def read_ppm(data):
    """Returns (width, height, pixel bytes): three bytes a pixel, rows top down.

    A 16-bit pixmap is brought to 8 bits by keeping each sample's high byte."""
    # P6, width, height, maxval, then the rows; "#" starts a comment up to the
    # line end.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6":
        raise ValueError("not a PPM: %r" % fields[0])
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    body = data[pos + 1:]
    if maxval > 255:
        body = body[0::2]
    return width, height, body[:3 * width * height]
