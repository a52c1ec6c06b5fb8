"""Texture atlases: a deterministic shelf packer and the atlas description.

pack(sizes) places rectangles (w, h) on shelves with PADDING pixels between
them and around the border of the sheet, trying every sheet width (in steps
of 8) and keeping the smallest area; the result never exceeds MAX_SIDE.

Regions whose pixels are identical are stored once and described under each
of their names (a clip that rests on the same drawing for several frames).

The description is the engine's XML:
  <TextureAtlas imagePath="Name.ktx">
    <SubTexture name="region" x="0" y="0" width="10" height="10"/>
  </TextureAtlas>
"""

import hashlib
from xml.sax.saxutils import quoteattr

import numpy as np

PADDING = 2
MAX_SIDE = 2048


class PackError(Exception):
    pass


def _shelf(sizes, order, width):
    x = y = PADDING
    shelf_h = 0
    pos = [None] * len(sizes)
    for i in order:
        w, h = sizes[i]
        if x + w + PADDING > width:
            y += shelf_h + PADDING
            x = PADDING
            shelf_h = 0
        if x + w + PADDING > width:
            return None, None
        pos[i] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h + PADDING


def pack(sizes, max_side=MAX_SIDE):
    """Positions (x, y) for each size, and the sheet size (w, h)."""
    if not sizes:
        return [], (1, 1)
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    min_w = max(w for w, _ in sizes) + 2 * PADDING
    best = None
    for width in range(min_w, max_side + 1, 8):
        pos, height = _shelf(sizes, order, width)
        if pos is None or height > max_side:
            continue
        used_w = max(p[0] + sizes[i][0] for i, p in enumerate(pos)) + PADDING
        area = used_w * height
        if best is None or area < best[0]:
            best = (area, pos, (used_w, height))
    if best is None:
        total = sum(w * h for w, h in sizes)
        raise PackError("regions do not fit into %dx%d (%d pixels)" % (max_side, max_side, total))
    return best[1], best[2]


def compose(regions):
    """regions: list of (name, pixels).  Returns (sheet pixels, [(name, x, y, w, h)])."""
    unique = []  # pixels of each distinct drawing
    index = {}  # digest -> position in unique
    which = []
    for name, px in regions:
        digest = hashlib.sha256(px.tobytes() + repr(px.shape).encode()).digest()
        if digest not in index:
            index[digest] = len(unique)
            unique.append(px)
        which.append(index[digest])
    sizes = [(px.shape[1], px.shape[0]) for px in unique]
    pos, (sw, sh) = pack(sizes)
    sheet = np.zeros((sh, sw, 4), dtype=np.uint8)
    for (x, y), px in zip(pos, unique):
        h, w = px.shape[:2]
        sheet[y : y + h, x : x + w] = px
    table = []
    for (name, px), u in zip(regions, which):
        x, y = pos[u]
        table.append((name, x, y, px.shape[1], px.shape[0]))
    return sheet, table


def atlas_xml(image_name, table):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<TextureAtlas imagePath=%s>" % quoteattr(image_name)]
    for name, x, y, w, h in table:
        lines.append('  <SubTexture name=%s x="%d" y="%d" width="%d" height="%d"/>'
                     % (quoteattr(name), x, y, w, h))
    lines.append("</TextureAtlas>")
    return "\n".join(lines) + "\n"
