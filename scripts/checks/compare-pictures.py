#!/usr/bin/env python3
"""Compares two PNG pictures of a window, pixel by pixel:

    compare-pictures.py EXPECTED FOUND [LEVELS]

Exits 0 when they are the same size and no colour channel of any pixel is
more than LEVELS apart (default 1, of 255), printing how many pixels differ
and where; 1 otherwise. For pictures drawn by another build of the same
Qt, where the raster engine may round an antialiased pixel the other way.
Reads 8-bit grey, RGB and RGBA pictures without interlacing, as Qt writes
them; needs only Python's standard library.
"""
import struct
import sys
import zlib


def load(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG picture')
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
            if depth != 8 or colour not in (0, 2, 6) or interlace:
                sys.exit(f'{path}: {depth}-bit pictures of colour type {colour} are not read here')
        elif kind == b'IDAT':
            idat += chunk
    size = {0: 1, 2: 3, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            a = row[x - size] if x >= size else 0
            b = previous[x]
            c = previous[x - size] if x >= size else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, size, rows


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    levels = int(sys.argv[3]) if len(sys.argv) == 4 else 1
    w1, h1, s1, expected = load(sys.argv[1])
    w2, h2, s2, found = load(sys.argv[2])
    if (w1, h1, s1) != (w2, h2, s2):
        print(f'{w2}x{h2} with {s2} channels, not {w1}x{h1} with {s1}')
        return 1
    differing, worst, box = 0, 0, None
    for y in range(h1):
        if expected[y] == found[y]:
            continue
        for x in range(w1):
            one = expected[y][x * s1:(x + 1) * s1]
            other = found[y][x * s1:(x + 1) * s1]
            if one != other:
                differing += 1
                worst = max(worst, max(abs(p - q) for p, q in zip(one, other)))
                box = (x, y, x, y) if box is None else \
                    (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if not differing:
        print('the same pixels')
        return 0
    where = f'{differing} of {w1 * h1} pixels differ, by up to {worst} of 255, ' \
            f'between ({box[0]},{box[1]}) and ({box[2]},{box[3]})'
    print(where)
    return 0 if worst <= levels else 1


sys.exit(main())
