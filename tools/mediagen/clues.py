"""The game's shared answers (src/game/Clues.h), for drawings that show a clue.

The same tokens give a scene the inventory's own coin drawings (item_coin("horse"),
with style_defs in its <defs>), so a coin lying in a room matches its icon.

A scene's SVG may hold {{ expression }} anywhere in its text; the expression is worked
out over the constants of Clues.h (ints, texts and arrays of texts, by their C++ names)
and a few helpers, and its value written in its place.  So a clue drawn in a picture can
never disagree with the puzzle that checks it.
"""

import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CLUES_H = os.path.normpath(os.path.join(HERE, "..", "..", "src", "game", "Clues.h"))

_INT = re.compile(r"constexpr\s+int\s+(\w+)\s*=\s*(-?\d+)\s*;")
_TEXT = re.compile(r"constexpr\s+std::string_view\s+(\w+)\s*=\s*\"([^\"]*)\"\s*;")
_ARRAY = re.compile(r"constexpr\s+std::array<\s*std::string_view\s*,\s*\d+\s*>\s+(\w+)\s*=\s*\{([^}]*)\}\s*;", re.S)


def constants(path=CLUES_H):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = {}
    for name, value in _INT.findall(text):
        out[name] = int(value)
    for name, value in _TEXT.findall(text):
        out[name] = value
    for name, body in _ARRAY.findall(text):
        out[name] = re.findall(r"\"([^\"]*)\"", body)
    return out


# Colour words of the clues, as the drawings paint them.
COLOURS = {"yellow": "#f2c84a", "red": "#d8402c", "blue": "#3a74d0", "green": "#46a84e"}

def _style_defs():
    import style

    return style.DEFS


def item_coin(symbol):
    """A coin exactly as its inventory icon draws it, in the icon's 100 x 100 box; the
    drawing must hold style_defs in its <defs>."""
    from pictures import items

    return getattr(items, "d_coin")(getattr(items, "_sym_" + symbol))()


def ring_wedge(cx, cy, r0, r1, mid, half, n=6):
    """A tap region's points: the wedge between radii r0 and r1 about (cx, cy), centred on
    the direction `mid` (degrees, clockwise from the right) and `half` degrees either way."""
    pts = []
    for i in range(n + 1):
        a = math.radians(mid - half + 2 * half * i / n)
        pts.append((cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    for i in range(n, -1, -1):
        a = math.radians(mid - half + 2 * half * i / n)
        pts.append((cx + r0 * math.cos(a), cy + r0 * math.sin(a)))
    return " ".join("%.1f,%.1f" % p for p in pts)


def circle_points(cx, cy, r, n=24):
    return " ".join("%.1f,%.1f" % (cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
                    for i in range(n))


_TOKEN = re.compile(r"\{\{(.*?)\}\}", re.S)


def substitute(svg_text, path=CLUES_H):
    if "{{" not in svg_text:
        return svg_text
    names = dict(constants(path))
    names.update({"math": math, "round": round, "int": int, "str": str, "len": len, "range": range, "enumerate": enumerate,
                  "colour": lambda word: COLOURS[word], "style_defs": _style_defs(),
                  "item_coin": item_coin, "ring_wedge": ring_wedge, "circle_points": circle_points})

    def value(m):
        v = eval(m.group(1), dict(names, __builtins__={}))  # the repository's own drawings
        return str(v)

    return _TOKEN.sub(value, svg_text)
