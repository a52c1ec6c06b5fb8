"""The calculator's seven-segment face, drawn here and written as a TrueType file.

The keypad's screens are 330 by 100 points and show up to eight characters at size 98, so
a cell is a little under 0.41 em wide while a digit stands about 0.8 em tall: the tall,
narrow digits of a pocket calculator, with strokes of one weight both ways and a slight
forward slant. Besides the digits the face has what the screens show: the point, the four
operators ("/", "x", "-", "+"), the letters of "Infinity", "NaN", "Clear", "For" and
"Entry" in their seven-segment forms (the rest of the alphabet too) and the space.

Runnable on its own:  /usr/bin/python3 tools/mediagen/sevenseg.py OUT.ttf
"""

import math
import struct
import sys

FAMILY = "Marrowcrest Seven Segment"
UPEM = 1000
ADVANCE = 400             # one cell
POINT_ADVANCE = 130       # the point takes a narrow cell of its own
LEFT, RIGHT = 25, 295     # the digit's sides within its cell, before the slant
HEIGHT = 800              # the digit's height above the baseline
THICK = 72                # stroke weight
GAP = 9                   # between two segments
SLANT = math.tan(math.radians(5))
ASCENT, DESCENT = 910, 110  # the line: 1.02 em, the digits in its middle

# segment letters per character: a top, b upper right, c lower right, d bottom,
# e lower left, f upper left, g middle
DIGITS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}
LETTERS = {
    "A": "abcefg", "B": "cdefg", "C": "adef", "D": "bcdeg", "E": "adefg", "F": "aefg",
    "G": "acdef", "H": "bcefg", "I": "ef", "J": "bcde", "K": "acefg", "L": "def",
    "M": "aceg", "N": "abcef", "O": "abcdef", "P": "abefg", "Q": "abcfg", "R": "eg",
    "S": "acdfg", "T": "defg", "U": "bcdef", "V": "cde", "W": "bdfg", "Y": "bcdfg",
    "Z": "abdeg",
    "a": "abcdeg", "b": "cdefg", "c": "deg", "d": "bcdeg", "e": "abdefg", "f": "aefg",
    "g": "abcdfg", "h": "cefg", "i": "e", "j": "cd", "k": "acefg", "l": "ef", "m": "aceg",
    "n": "ceg", "o": "cdeg", "p": "abefg", "q": "abcfg", "r": "eg", "s": "acdfg", "t": "defg",
    "u": "cde", "v": "cde", "w": "bdfg", "y": "bcdfg", "z": "abdeg",
}


def _slanted(points):
    return [(int(round(x + y * SLANT)), int(round(y))) for x, y in points]


def _bar_h(x0, x1, yc):
    """A horizontal segment with pointed ends, clockwise."""
    h = THICK / 2
    return [(x0, yc), (x0 + h, yc + h), (x1 - h, yc + h), (x1, yc), (x1 - h, yc - h),
            (x0 + h, yc - h)]


def _bar_v(xc, y0, y1):
    """A vertical segment with pointed ends, clockwise."""
    h = THICK / 2
    return [(xc, y0), (xc - h, y0 + h), (xc - h, y1 - h), (xc, y1), (xc + h, y1 - h),
            (xc + h, y0 + h)]


def _bar(x0, y0, x1, y1):
    """A straight bar of the stroke weight from one end to the other, clockwise."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * THICK / 2, dx / n * THICK / 2
    return [(x0 - ox, y0 - oy), (x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy)]


def _segments(which):
    h = THICK / 2
    xl, xr = LEFT + h, RIGHT - h
    yt, ym, yb = HEIGHT - h, HEIGHT / 2, h
    shapes = {
        "a": _bar_h(xl + GAP, xr - GAP, yt),
        "g": _bar_h(xl + GAP, xr - GAP, ym),
        "d": _bar_h(xl + GAP, xr - GAP, yb),
        "f": _bar_v(xl, ym + GAP, yt - GAP),
        "b": _bar_v(xr, ym + GAP, yt - GAP),
        "e": _bar_v(xl, yb + GAP, ym - GAP),
        "c": _bar_v(xr, yb + GAP, ym - GAP),
    }
    return [shapes[s] for s in "abcdefg" if s in which]


def _glyphs():
    """(character or None for the missing glyph, advance, contours) in glyph order."""
    mid_x, mid_y = (LEFT + RIGHT) / 2, HEIGHT / 2
    arm = (RIGHT - LEFT) / 2 - 10
    plus = [_bar(mid_x - arm, mid_y, mid_x + arm, mid_y), _bar(mid_x, mid_y - arm, mid_x, mid_y + arm)]
    # the times sign: the two diagonals of the plus sign's square
    reach = arm * 0.8
    times = [_bar(mid_x - reach, mid_y - reach, mid_x + reach, mid_y + reach),
             _bar(mid_x - reach, mid_y + reach, mid_x + reach, mid_y - reach)]
    slash = [_bar(LEFT + THICK / 2, THICK / 2, RIGHT - THICK / 2, HEIGHT - THICK / 2)]
    point = [[(30, 0), (30, THICK), (30 + THICK, THICK), (30 + THICK, 0)]]
    out = [(None, ADVANCE, []), (" ", ADVANCE, [])]
    for ch, segs in list(DIGITS.items()) + list(LETTERS.items()):
        out.append((ch, ADVANCE, _segments(segs)))
    out += [("-", ADVANCE, _segments("g")), ("+", ADVANCE, plus), ("x", ADVANCE, times),
            ("X", ADVANCE, times), ("/", ADVANCE, slash), (".", POINT_ADVANCE, point)]
    # clockwise in a y-up space is what TrueType fills; the bars above are drawn that way
    return [(ch, adv, [_slanted(c) for c in contours]) for ch, adv, contours in out]


def _checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def _glyph_bytes(contours):
    if not contours:
        return b"", (0, 0, 0, 0)
    pts = [p for c in contours for p in c]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    box = (min(xs), min(ys), max(xs), max(ys))
    data = struct.pack(">hhhhh", len(contours), *box)
    end = -1
    for c in contours:
        end += len(c)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([0x01] * len(pts))  # every point on the curve, coordinates as words
    for axis in (0, 1):
        last = 0
        for p in pts:
            data += struct.pack(">h", p[axis] - last)
            last = p[axis]
    data += b"\0" * (-len(data) % 4)
    return data, box


def _cmap(codes):
    """A format 4 table, one segment per character."""
    segs = sorted(codes.items()) + [(0xFFFF, 0)]
    n = len(segs)
    search = 2 ** int(math.log2(n)) * 2
    body = struct.pack(">HHHHHHH", 4, 0, 0, n * 2, search, int(math.log2(search // 2)),
                       n * 2 - search)
    body += b"".join(struct.pack(">H", c) for c, _ in segs) + struct.pack(">H", 0)
    body += b"".join(struct.pack(">H", c) for c, _ in segs)
    body += b"".join(struct.pack(">H", (g - c) & 0xFFFF if c != 0xFFFF else 1) for c, g in segs)
    body += b"".join(struct.pack(">H", 0) for _ in segs)
    body = body[:2] + struct.pack(">H", len(body)) + body[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + body


def _name():
    names = {1: FAMILY, 2: "Regular", 3: FAMILY + " Regular", 4: FAMILY + " Regular",
             5: "Version 1.0", 6: FAMILY.replace(" ", "") + "-Regular"}
    records, strings = b"", b""
    for nid, text in sorted(names.items()):
        raw = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(strings))
        strings += raw
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def font_bytes():
    """The whole TrueType file."""
    glyphs = _glyphs()
    glyf, loca, hmtx, boxes = b"", [], b"", []
    codes = {}
    for i, (ch, adv, contours) in enumerate(glyphs):
        data, box = _glyph_bytes(contours)
        loca.append(len(glyf))
        glyf += data
        boxes.append(box)
        hmtx += struct.pack(">Hh", adv, box[0])
        if ch is not None:
            codes[ord(ch)] = i
    loca.append(len(glyf))
    inked = [b for b, (_, _, c) in zip(boxes, glyphs) if c]
    x_min, y_min = min(b[0] for b in inked), min(b[1] for b in inked)
    x_max, y_max = max(b[2] for b in inked), max(b[3] for b in inked)
    points = max(sum(len(c) for c in g[2]) for g in glyphs)
    contours = max(len(g[2]) for g in glyphs)
    n = len(glyphs)
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                             UPEM, 0, 0, x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">Ihhh H hhh hhh hhhh h H".replace(" ", ""), 0x00010000, ASCENT,
                             -DESCENT, 0, ADVANCE, x_min, 0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, n),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, points, contours, 0, 0, 2, 0, 0,
                             0, 0, 0, 0, 0, 0),
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh", 4, ADVANCE, 400, 3, 0, 650, 600, 0, 75, 650,
                             600, 0, 350, THICK, HEIGHT // 2, 0)
        + bytes(10) + struct.pack(">IIII", 1, 0, 0, 0) + b"MCST"
        + struct.pack(">HHHhhhHHII", 0x40, 0x20, 0x7A, ASCENT, -DESCENT, 0, ASCENT, DESCENT,
                      1, 0)
        + struct.pack(">hhHHH", HEIGHT // 2, HEIGHT, 0, 0x20, 1),
        b"hmtx": hmtx,
        b"cmap": _cmap(codes),
        b"loca": b"".join(struct.pack(">I", o) for o in loca),
        b"glyf": glyf,
        b"name": _name(),
        b"post": struct.pack(">IihhIIIII", 0x00030000, -5 << 16, -100, THICK, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    search = 2 ** int(math.log2(len(tags)))
    head = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16, int(math.log2(search)),
                       len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, _checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = head + directory + body
    adjust = (0xB1B0AFBA - _checksum(whole)) & 0xFFFFFFFF
    at = offset + body.index(tables[b"head"]) + 8
    return whole[:at] + struct.pack(">I", adjust) + whole[at + 4:]


def write(path):
    """Writes the face to `path` unless it already holds it; True when written."""
    import os

    data = font_bytes()
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


if __name__ == "__main__":
    write(sys.argv[1])
