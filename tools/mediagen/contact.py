"""Contact sheets for review: every picture of a media folder, shrunk into a
grid with its name under it.  <out>/contact/<folder with _ for />.png.
Not loaded by the game."""

import math
import os

import cairo

import raster

CELL_W, CELL_H, THUMB_H = 200, 150, 120
PAD = 8


def sheet_path(folder):
    return os.path.join("contact", folder.replace("/", "_").replace(os.sep, "_") + ".png")


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.22, 0.2, 0.26)
    ctx.paint()
    ctx.set_source_rgb(0.28, 0.26, 0.32)
    s = 8
    for j in range(int(h // s) + 1):
        for i in range(int(w // s) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * s, y + j * s, s, s)
    ctx.fill()
    ctx.restore()


def label(ctx, x, y, w, s, size=10):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    while len(s) > 4 and ctx.text_extents(s).width > w:
        s = s[:-2]
    ext = ctx.text_extents(s)
    ctx.move_to(x + (w - ext.width) / 2 - ext.x_bearing, y)
    ctx.show_text(s)


def sheet(path, title, entries):
    """entries: [(name, svg, w, h)]."""
    cols = max(1, min(10, int(math.ceil(math.sqrt(len(entries) * 1.3)))))
    rows = int(math.ceil(len(entries) / cols))
    W = cols * CELL_W + 2 * PAD
    H = rows * CELL_H + 2 * PAD + 30
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.1, 0.09, 0.13)
    ctx.paint()
    ctx.set_source_rgb(1, 0.85, 0.5)
    label(ctx, 0, 22, W, "%s  (%d)" % (title, len(entries)), 16)
    memo = {}
    for i, (name, svg, w, h) in enumerate(entries):
        cx = PAD + (i % cols) * CELL_W
        cy = PAD + 30 + (i // cols) * CELL_H
        scale = min((CELL_W - 10) / w, THUMB_H / h, 1.0)
        tw, th = max(1, int(round(w * scale))), max(1, int(round(h * scale)))
        key = (svg, tw, th)
        if key not in memo:
            memo[key] = raster.array_to_surface(raster.render_svg(svg, tw, th))
        x = cx + (CELL_W - tw) / 2
        y = cy + (THUMB_H - th) / 2
        _checker(ctx, x, y, tw, th)
        ctx.set_source_surface(memo[key], x, y)
        ctx.paint()
        ctx.set_source_rgb(0.9, 0.88, 0.95)
        label(ctx, cx + 2, cy + THUMB_H + 14, CELL_W - 4, "%s %dx%d" % (name, w, h), 9)
    surf.flush()
    raster.write_png(path, raster.surface_to_array(surf))
