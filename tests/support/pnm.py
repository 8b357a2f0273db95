"""Reads the binary portable pixmaps (P6) that Ghostscript and netpbm write."""


def read_ppm(data):
    """Returns (width, height, pixel bytes): three bytes a pixel, rows top down."""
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
    assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit P6 pixmap"
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]
