"""The microscope's honeycomb: 63 flat-topped cells, computed once from one table.

A scene drawing that names this module on its root (data-expand="hexgrid") gets, before
the tool reads it:
  * in <g id="honeycomb">: the outline of every cell, drawn into the plate;
  * in <g id="places">: a place "hexNN" (the cell picture's box) per cell;
  * in <g id="regions">: a region "hit_hexNN" per cell, the cell cut to the view's window
    (the part that the hood, the plates and the nozzles leave uncovered);
  * on <path id="hood_opening">: the hood with the window cut out of it. The window is
    the drawing's own: data-window="x y; x y; ..." on that path, a convex outline
    clockwise on the screen.
The game reads the places and regions from layout.json, so the pictures, the tap regions
and the drawing share this one table.
"""

import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"

CELL_W, CELL_H = 84.0, 74.0
COL_STEP, ROW_STEP = 62.85, 37.1
ORIGIN_X, ORIGIN_Y = 48.0, -20.0
# The columns of each row, top to bottom (a cell stands where row + column is even).
ROWS = [
    [3, 7],
    [2, 4, 6, 8],
    [1, 3, 5, 7, 9],
    [0, 2, 4, 6, 8, 10],
    [1, 3, 5, 7, 9],
    [0, 2, 4, 6, 8, 10],
    [1, 3, 5, 7, 9],
    [0, 2, 4, 6, 8, 10],
    [1, 3, 5, 7, 9],
    [0, 2, 4, 6, 8, 10],
    [1, 3, 5, 7, 9],
    [2, 4, 6, 8],
    [1, 3, 5, 7],
]


def cells():
    """(key, row, column, x, y) of every cell, in key order."""
    out = []
    n = 0
    for r, cols in enumerate(ROWS, start=1):
        for c in cols:
            assert (r + c) % 2 == 0
            n += 1
            out.append(("hex%02d" % n, r, c, ORIGIN_X + COL_STEP * c, ORIGIN_Y + ROW_STEP * (r - 1)))
    return out


def hexagon(x, y):
    q = CELL_W / 4
    return [(x, y + CELL_H / 2), (x + q, y), (x + 3 * q, y), (x + CELL_W, y + CELL_H / 2),
            (x + 3 * q, y + CELL_H), (x + q, y + CELL_H)]


def clip(poly, window):
    """The part of a convex polygon inside a convex window (both clockwise on the screen)."""
    out = list(poly)
    for i in range(len(window)):
        (ax, ay), (bx, by) = window[i], window[(i + 1) % len(window)]

        def side(p):
            return (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)

        def inside(p):
            return side(p) >= 0

        def cut(p, q):
            # where the segment p-q crosses the window's edge
            s = side(p) / (side(p) - side(q))
            return (p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]))

        src, out = out, []
        for j, p in enumerate(src):
            q = src[(j + 1) % len(src)]
            if inside(q):
                if not inside(p):
                    out.append(cut(p, q))
                out.append(q)
            elif inside(p):
                out.append(cut(p, q))
        if not out:
            break
    return out


def _pts(poly):
    return " ".join("%s,%s" % (round(x, 2), round(y, 2)) for x, y in poly)


def window_of(hood):
    """The corners of data-window="x y; x y; ..."."""
    return [tuple(float(v) for v in c.split()) for c in hood.get("data-window", "").split(";") if c.strip()]


def expand(root):
    by_id = {el.get("id"): el for el in root.iter() if el.get("id")}
    comb, places, regions = by_id.get("honeycomb"), by_id.get("places"), by_id.get("regions")
    hood = by_id.get("hood_opening")
    window = window_of(hood) if hood is not None else []
    if len(window) < 3:
        raise ValueError("hexgrid: the hood_opening path needs a data-window of three corners or more")
    for key, _, _, x, y in cells():
        hexa = hexagon(x, y)
        if comb is not None:
            ET.SubElement(comb, "{%s}polygon" % SVG_NS, {"points": _pts(hexa)})
        if places is not None:
            ET.SubElement(places, "{%s}rect" % SVG_NS, {"id": key, "x": str(round(x, 2)), "y": str(round(y, 2)),
                                                      "width": str(CELL_W), "height": str(CELL_H)})
        part = clip(hexa, window)
        if regions is not None and len(part) >= 3:
            ET.SubElement(regions, "{%s}polygon" % SVG_NS, {"id": "hit_" + key, "points": _pts(part)})
    # data-holes="x y w h; ...": further openings (the slots the nozzles hang in)
    holes = "".join(" M%s %s h%s v%s h-%s Z" % (x, y, w, h, w)
                    for x, y, w, h in (b.split() for b in hood.get("data-holes", "").split(";") if b.strip()))
    hood.set("d", "M0 0 H800 V480 H0 Z M" + " L".join("%s %s" % (round(x, 2), round(y, 2)) for x, y in window) + " Z" + holes)
    hood.set("fill-rule", "evenodd")
