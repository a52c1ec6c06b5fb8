"""The look of the game in one place: palette, shared gradients and filters,
and small helpers that build SVG text.

The house at dusk: muted purples, teal sky, warm lamp yellows, aged wood and
brass.  Every drawing may use the gradients and filters of DEFS by id.
"""

import math

# palette
NIGHT = "#17122a"
DUSK_PURPLE = "#3b2d5c"
DUSK_VIOLET = "#5a4580"
TEAL = "#2f6f78"
TEAL_LIGHT = "#6fb3b0"
LAMP = "#ffd27a"
LAMP_DEEP = "#f0a23c"
WOOD = "#7a4e2a"
WOOD_DARK = "#4a2c16"
BRASS = "#c9a24a"
PARCHMENT = "#e9dcb8"
INK = "#2a1d14"


def _lin(id_, stops, x2="0", y2="1", x1="0", y1="0"):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                for o, c, a in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def _rad(id_, stops, cx="0.5", cy="0.5", r="0.5", fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                for o, c, a in stops)
    f = (' fx="%s" fy="%s"' % (fx, fy)) if fx is not None else ""
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (id_, cx, cy, r, f, s)


def metal(id_, light, mid, dark, diagonal=True):
    x2, y2 = ("1", "1") if diagonal else ("0", "1")
    return _lin(id_, [("0", light, None), ("0.45", mid, None), ("1", dark, None)], x2=x2, y2=y2)


DEFS = "".join([
    metal("gGold", "#fff0a0", "#e2b43c", "#8a6212"),
    metal("gBrass", "#f1d68a", "#c09640", "#6e501c"),
    metal("gSilver", "#ffffff", "#c9d0d8", "#6f7884"),
    metal("gSteel", "#d2dae2", "#8a96a2", "#3f4852"),
    metal("gRust", "#d28a52", "#9a4f25", "#4e2410"),
    metal("gCopper", "#f4b088", "#c0683c", "#6a2e14"),
    metal("gIron", "#7c7a80", "#4a484e", "#1f1e22"),
    metal("gWood", "#c08a52", "#8b5a2b", "#4a2c16", diagonal=False),
    metal("gWoodH", "#c08a52", "#8b5a2b", "#4a2c16"),
    _lin("gGlass", [("0", "#e8f6ff", 0.55), ("0.35", "#bfe0ee", 0.25), ("0.7", "#9cc7da", 0.18), ("1", "#e8f6ff", 0.5)], x2="1", y2="0"),
    _lin("gRope", [("0", "#e0c48a", None), ("1", "#8c6a34", None)]),
    _lin("gPaper", [("0", "#f4ead0", None), ("1", "#cdb98c", None)]),
    _lin("gRed", [("0", "#ff7a6a", None), ("1", "#8a1010", None)]),
    _lin("gGreen", [("0", "#b8ff7a", None), ("1", "#2e7a10", None)]),
    _lin("gOoze", [("0", "#8cff5a", None), ("1", "#1d5a08", None)]),
    _lin("gPurple", [("0", "#d79aff", None), ("1", "#4e1a7a", None)]),
    _lin("gOrange", [("0", "#ffc06a", None), ("1", "#b3520c", None)]),
    _lin("gWater", [("0", "#9ad8f0", None), ("1", "#2a6a8c", None)]),
    _lin("gBottle", [("0", "#6a9a5a", None), ("1", "#1e3a1c", None)], x2="1", y2="0"),
    _lin("gStone", [("0", "#c7c0b4", None), ("1", "#6e675e", None)]),
    _lin("gBlack", [("0", "#55515e", None), ("1", "#141218", None)]),
    _lin("gTeal", [("0", "#7fd0c8", None), ("1", "#1f4f58", None)]),
    _lin("gPlastic", [("0", "#5b5f6a", None), ("1", "#23252c", None)]),
    _lin("gGem", [("0", "#ff9ad8", None), ("0.5", "#b0208a", None), ("1", "#4a0840", None)], x2="1", y2="1"),
    _lin("gBoard", [("0", "#2c2350", None), ("0.5", "#1d1636", None), ("1", "#130e24", None)]),
    _lin("gSheen", [("0", "#6fb3b0", 0.09), ("1", "#6fb3b0", 0)]),
    _rad("gGlow", [("0", "#fff7c0", 1), ("0.4", LAMP, 0.75), ("1", LAMP_DEEP, 0)]),
    _rad("gGreenGlow", [("0", "#e8ffd0", 1), ("0.4", "#7aff6a", 0.7), ("1", "#2aff40", 0)]),
    _rad("gVignette", [("0", "#3a2f52", None), ("0.6", "#1d1730", None), ("1", "#07060c", None)], cy="0.45", r="0.75"),
    # (in sRGB: a shadowed group of dark gradients would show bands if it went through
    # 8-bit linear light)
    '<filter id="fShadow" x="-30%" y="-30%" width="160%" height="160%" color-interpolation-filters="sRGB">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="2.2"/><feOffset dx="1.5" dy="2.5" result="b"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
    '<filter id="fSoft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>',
    '<filter id="fBlur1" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1"/></filter>',
    '<filter id="fBlur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>',
    '<filter id="fBlur14" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="14"/></filter>',
])


def doc(w, h, body, vb=None, defs=""):
    """A whole SVG document of w x h pixels; vb is the viewBox (default 0 0 w h)."""
    vb = vb or "0 0 %s %s" % (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="%s"><defs>%s%s</defs>%s</svg>' % (w, h, vb, DEFS, defs, body))


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill="#fff", anchor="middle", weight="bold", family="DejaVu Serif", extra=""):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s" %s>%s</text>' % (x, y, family, size, weight, fill, anchor, extra, esc(s)))


def fit(label, width, size, k=0.7):
    """The largest size up to `size` at which bold serif lettering fits `width`."""
    return min(size, width / (max(1, len(label)) * k))


def engraved(x, y, s, size, fill=LAMP, anchor="middle", family="DejaVu Serif", weight="bold"):
    """Lettering with a dark drop and a soft glow, for buttons and titles."""
    return (text(x + size * 0.05, y + size * 0.07, s, size, "#120c1c", anchor, weight, family, 'opacity="0.85"')
            + text(x, y, s, size, fill, anchor, weight, family, 'stroke="#3a2410" stroke-width="%g" paint-order="stroke"' % (size * 0.06)))


def pts(points):
    return " ".join("%.2f,%.2f" % p for p in points)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, r1, r2, n, rot=-90):
    out = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        out.append(polar(cx, cy, r, rot + i * 180.0 / n))
    return out


def panel(x, y, w, h, r=14, fill="url(#gWood)", stroke="#2a1608", inner=BRASS):
    """A framed wooden board with a brass inlay line and a soft shadow."""
    return ('<g filter="url(#fShadow)"><rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="3"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/></g>'
            % (x, y, w, h, r, fill, stroke, x + 6, y + 6, w - 12, h - 12, max(1, r - 5), inner))


def dialogue(x, y, w, h, r, lines=((10, 2.5, 1.0), (18, 1.0, 0.5)), studs=None, shadow=True, opacity=0.96):
    """A dark framed board for dialogues and bars: a board lit from the top, its dark edge,
    brass lines at the given (inset, width, opacity) and brass studs `studs` in from the
    corners, with a soft shadow."""
    g = ['<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#gBoard)" fill-opacity="%g" stroke="#0b0816" stroke-width="3"/>'
         % (x, y, w, h, r, opacity),
         '<path d="M%g %g H%g" stroke="#fff3b0" stroke-width="1" opacity="0.3"/>' % (x + r, y + 2.5, x + w - r),
         '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#gSheen)"/>'
         % (x + 4, y + 4, w - 8, min(60, h / 2), max(1, r - 4))]
    for inset, width, op in lines:
        g.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="url(#gBrass)" stroke-width="%g" opacity="%g"/>'
                 % (x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(1, r - inset * 0.6), width, op))
    if studs is not None:
        for cx, cy in ((x + studs, y + studs), (x + w - studs, y + studs), (x + studs, y + h - studs), (x + w - studs, y + h - studs)):
            g.append('<circle cx="%g" cy="%g" r="5" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="1"/>'
                     '<circle cx="%g" cy="%g" r="1.6" fill="#fff3b0" opacity="0.7"/>' % (cx, cy, cx - 1.5, cy - 1.5))
    body = "".join(g)
    return '<g filter="url(#fShadow)">%s</g>' % body if shadow else body
