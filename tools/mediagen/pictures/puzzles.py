"""The four puzzles whose atlases are loaded at start-up: the wheel lock, the
four discs, the armillary sphere and the star chart.

Turning things are drawn frame by frame.  Where a clip has more frames than
there are distinct angles worth drawing, neighbouring frames share a drawing
(the atlas stores it once and names it for every frame); the wheel lock's
wheels have a drawing of their own for every frame.
"""

import math
import random

from style import doc, pts, polar, star_points, text, BRASS, LAMP

from . import Atlas, Pic

IG = "graphics/InGame/"

SYMBOL_COLOURS = {"red": "#d8402e", "yellow": "#f0c83a", "blue": "#3a7ad8"}


# ---------------------------------------------------------------- wheel lock

def _symbol(kind, colour, cx, cy, r):
    c = SYMBOL_COLOURS[colour]
    stroke = 'stroke="#1a1008" stroke-width="%g"' % (r * 0.12)
    if kind == "sun":
        rays = "".join('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
                       % (polar(cx, cy, r * 0.65, a) + polar(cx, cy, r, a) + (c, r * 0.16)) for a in range(0, 360, 45))
        return rays + '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" %s/>' % (cx, cy, r * 0.5, c, stroke)
    if kind == "star":
        return '<polygon points="%s" fill="%s" %s/>' % (pts(star_points(cx, cy, r, r * 0.42, 5)), c, stroke)
    # moon: a crescent opening to the right
    return ('<path d="M%.2f %.2f A%.2f %.2f 0 1 0 %.2f %.2f A%.2f %.2f 0 1 1 %.2f %.2f Z" fill="%s" %s/>'
            % (cx + r * 0.3, cy - r * 0.92, r, r, cx + r * 0.3, cy + r * 0.92, r * 0.78, r * 0.78, cx + r * 0.3, cy - r * 0.92, c, stroke))


# the symbols at the top of each wheel, stop by stop (the highlight sheet of the scene
# lights the same ones): a wheel turned forward by one stop brings the next one up
LARGE_SYMBOLS = [("sun", "red"), ("star", "yellow"), ("sun", "blue"), ("star", "red"), ("moon", "yellow"),
                 ("star", "blue"), ("moon", "red"), ("sun", "yellow"), ("moon", "blue")]
MID_SYMBOLS = [("moon", "blue"), ("sun", "red"), ("star", "yellow"), ("sun", "blue"), ("star", "red"),
               ("moon", "yellow"), ("star", "blue"), ("moon", "red"), ("sun", "yellow")]
SMALL_SYMBOLS = [("star", "yellow"), ("moon", "blue"), ("sun", "red")]

# frame geometry: (frame w, h, centre in the frame, outer radius, inner radius, radius of
# the symbols' circle, symbol size); the symbol at the top sits under the scene's highlight
LARGE = (480, 480, (240, 240), 236, 172, 211, 17)
MID = (350, 380, (177, 186), 170, 124, 157, 13)
SMALL = (250, 280, (126, 135), 124, 0, 108, 12)


# The wheels' frames are cut to the wheel itself and drawn at about half size, so that
# every frame is its own drawing (one angle per frame: the wheels turn smoothly) while the
# three atlases hold no more than when neighbouring frames shared drawings at full size.
# Each cut: (the wheel's box in the frame, pixels per side); the scene stretches a frame
# to its wheel's box on the stage.
LARGE_CUT = ((2, 2, 476, 476), 240)
MID_CUT = ((5, 14, 344, 344), 166)
SMALL_CUT = ((1, 10, 250, 250), 120)


def wheel_svg(geom, symbols, angle, cut=None):
    w, h, (cx, cy), ro, ri, band, sym_r = geom
    n = len(symbols)
    step = 360.0 / n
    g = ['<g transform="rotate(%.3f %g %g)">' % (angle % 360.0, cx, cy)]
    if ri:  # a ring: the wheel inside it shows through the hole
        g.append('<path d="M%g %g a%g %g 0 1 0 %g 0 a%g %g 0 1 0 %g 0 Z M%g %g a%g %g 0 1 0 %g 0 a%g %g 0 1 0 %g 0 Z" '
                 'fill="url(#stone)" fill-rule="evenodd" stroke="#1a1612" stroke-width="3"/>'
                 % (cx - ro, cy, ro, ro, 2 * ro, ro, ro, -2 * ro, cx - ri, cy, ri, ri, 2 * ri, ri, ri, -2 * ri))
    else:
        g.append('<circle cx="%g" cy="%g" r="%g" fill="url(#stone)" stroke="#1a1612" stroke-width="3"/>' % (cx, cy, ro))
    g.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#3a342c" stroke-width="2"/>' % (cx, cy, ro - 8))
    if ri:
        g.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#3a342c" stroke-width="2"/>' % (cx, cy, ri + 6))
    for k, (kind, colour) in enumerate(symbols):
        a = -90 - k * step
        # dividers between the symbols
        x1, y1 = polar(cx, cy, ri + 6 if ri else ro * 0.3, a + step / 2)
        x2, y2 = polar(cx, cy, ro - 8, a + step / 2)
        g.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="#2a241e" stroke-width="3"/>' % (x1, y1, x2, y2))
        sx, sy = polar(cx, cy, band, a)
        g.append('<g transform="rotate(%.3f %.2f %.2f)">' % (a + 90, sx, sy))
        g.append('<circle cx="%.2f" cy="%.2f" r="%g" fill="#2a241e" opacity="0.55"/>' % (sx, sy, sym_r * 1.3))
        g.append(_symbol(kind, colour, sx, sy, sym_r))
        g.append("</g>")
    if not ri:
        g.append('<circle cx="%g" cy="%g" r="18" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2"/>' % (cx, cy))
    g.append("</g>")
    # light from the upper left stays put while the wheel turns
    if ri:
        g.append('<path d="M%g %g a%g %g 0 1 0 %g 0 a%g %g 0 1 0 %g 0 Z M%g %g a%g %g 0 1 0 %g 0 a%g %g 0 1 0 %g 0 Z" '
                 'fill="url(#sheen)" fill-rule="evenodd"/>'
                 % (cx - ro, cy, ro, ro, 2 * ro, ro, ro, -2 * ro, cx - ri, cy, ri, ri, 2 * ri, ri, ri, -2 * ri))
    else:
        g.append('<circle cx="%g" cy="%g" r="%g" fill="url(#sheen)"/>' % (cx, cy, ro))
    defs = ('<radialGradient id="stone" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#7a7266"/>'
            '<stop offset="0.8" stop-color="#5e574c"/><stop offset="1" stop-color="#3e3830"/></radialGradient>'
            '<radialGradient id="sheen" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#fff" stop-opacity="0.16"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.22"/></radialGradient>')
    if cut:
        (bx, by, bw, bh), side = cut
        return doc(side, side, "".join(g), vb="%g %g %g %g" % (bx, by, bw, bh), defs=defs)
    return doc(w, h, "".join(g), defs=defs)


def stop_angle(frame, stop_gap_first, gap, deg_per_stop):
    """Angle of a frame: 11 frames to the first stop, then `gap` frames per stop."""
    if frame <= stop_gap_first:
        return frame * deg_per_stop / stop_gap_first
    return deg_per_stop + (frame - stop_gap_first) * deg_per_stop / gap


def wheel_frames(prefix, count, geom, symbols, cut):
    deg = 360.0 / len(symbols)
    side = cut[1]
    return [Pic("%s%04d" % (prefix, f), side, side, wheel_svg(geom, symbols, stop_angle(f, 11, 12, deg) % 360.0, cut))
            for f in range(count)]


def wheel_lock():
    # stops of the large and middle wheels: 0, 11, 23, ... 95; 107 frames close the circle
    large = wheel_frames("large_wheel_anima_", 107, LARGE, LARGE_SYMBOLS, LARGE_CUT)
    mid = wheel_frames("mid_wheel_anima_", 107, MID, MID_SYMBOLS, MID_CUT)
    # the small wheel's stops: 0, 11, 23; 35 frames close its circle
    small = wheel_frames("small_wheel_anima_", 35, SMALL, SMALL_SYMBOLS, SMALL_CUT)
    d = IG + "WheelLock/"
    return [Atlas(d + "LargeWheelPart_01_Sprite.ktx", large[:54]),
            Atlas(d + "LargeWheelPart_02_Sprite.ktx", large[54:]),
            Atlas(d + "MidWheelPart_01_Sprite.ktx", mid + small)]


# ---------------------------------------------------------------- four discs

NODE = (420, 185)
# prefix, frames, centre on the stage, radius, window (first, last), face colour
DISCS = [("disc_01_", 72, (353, 293), 98, (65, 70), "gBrass"),
         ("disc_02_", 12, (596, 202), 89, (1, 4), "gCopper"),
         ("disc_03_", 48, (245, 105), 104, (42, 46), "gSteel"),
         ("disc_04_", 28, (446, 60), 99, (23, 26), "gIron")]


def disc_svg(index, frame):
    prefix, count, (sx, sy), r, (w0, w1), face = DISCS[index]
    size = 2 * r + 4
    c = size / 2.0
    step = 360.0 / count
    # the marker points at the centre node when the disc stands in the middle of its window
    target = math.degrees(math.atan2(NODE[1] - sy, NODE[0] - sx))
    marker = target + (w0 + w1) / 2.0 * step
    rot = -frame * step
    rnd = random.Random(100 + index)
    g = ['<g transform="rotate(%.3f %g %g)">' % (rot % 360.0, c, c)]
    g.append('<circle cx="%g" cy="%g" r="%g" fill="url(#%s)" stroke="#140e08" stroke-width="3"/>' % (c, c, r, face))
    g.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#140e08" stroke-width="1.5" opacity="0.7"/>' % (c, c, r - 10))
    g.append('<circle cx="%g" cy="%g" r="%g" fill="#1a1428" opacity="0.55"/>' % (c, c, r * 0.62))
    for i in range(count):  # graduation
        x1, y1 = polar(c, c, r - 10, i * step)
        x2, y2 = polar(c, c, r - (16 if i % 4 == 0 else 13), i * step)
        g.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="#140e08" stroke-width="1.2"/>' % (x1, y1, x2, y2))
    for i in range(9):  # a little constellation engraved on each disc
        x, y = polar(c, c, rnd.uniform(8, r * 0.55), rnd.uniform(0, 360))
        g.append('<circle cx="%.2f" cy="%.2f" r="%.1f" fill="#e8e0c8" opacity="0.8"/>' % (x, y, rnd.uniform(1.2, 2.6)))
    for i in range(3):
        x, y = polar(c, c, r * 0.42, marker + 120 * i + 60)
        g.append('<circle cx="%.2f" cy="%.2f" r="6" fill="#140e08" opacity="0.6"/>' % (x, y))
    # the marker: a lit notch on the rim
    tip = polar(c, c, r - 2, marker)
    left = polar(c, c, r - 24, marker - 7)
    right = polar(c, c, r - 24, marker + 7)
    g.append('<polygon points="%s" fill="%s" stroke="#3a2410" stroke-width="1.5"/>' % (pts([tip, left, right]), LAMP))
    g.append('<circle cx="%g" cy="%g" r="12" fill="url(#gBrass)" stroke="#140e08" stroke-width="2"/>' % (c, c))
    g.append("</g>")
    g.append('<circle cx="%g" cy="%g" r="%g" fill="url(#sheen)"/>' % (c, c, r))
    defs = ('<radialGradient id="sheen" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#fff" stop-opacity="0.2"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.25"/></radialGradient>')
    return size, doc(size, size, "".join(g), defs=defs)


def four_disc():
    frames = []
    for i, (prefix, count, *_rest) in enumerate(DISCS):
        lst = []
        for f in range(count):
            size, svg = disc_svg(i, f)
            lst.append(Pic("%s%04d" % (prefix, f), size, size, svg))
        frames.append(lst)
    d = IG + "FourDisc/"
    return [Atlas(d + "FourDisc_SpriteSheet_01.ktx", frames[0] + frames[1]),
            Atlas(d + "FourDisc_SpriteSheet_02.ktx", frames[2] + frames[3])]


# ---------------------------------------------------------------- armillary sphere

SPHERE = 200
# the five poses: turn about the upright axis, tilt towards the viewer (degrees)
POSES = {"A": (0.0, 10.0), "B": (70.0, 25.0), "C": (140.0, -15.0), "D": (215.0, 30.0), "E": (290.0, 0.0)}
SEGMENTS = ["AB", "AC", "AD", "AE", "BC", "BD", "BE", "CD", "CE", "DE"]


def _ring(normal_tilt, yaw_off, radius, yaw, tilt):
    """Points (x, y, z) of a circle in the sphere's frame, turned by the pose."""
    out = []
    for i in range(97):
        t = 2 * math.pi * i / 96
        x, y, z = math.cos(t), 0.0, math.sin(t)  # a horizontal circle
        # tilt the circle about the x axis, then spin it about the upright axis
        a = math.radians(normal_tilt)
        y, z = y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)
        b = math.radians(yaw_off)
        x, z = x * math.cos(b) + z * math.sin(b), -x * math.sin(b) + z * math.cos(b)
        # the pose
        b = math.radians(yaw)
        x, z = x * math.cos(b) + z * math.sin(b), -x * math.sin(b) + z * math.cos(b)
        a = math.radians(tilt)
        y, z = y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)
        out.append((x * radius, y * radius, z * radius))
    return out


def sphere_svg(yaw, tilt):
    c = SPHERE / 2.0
    R = 86
    rings = [  # (tilt of the circle, turn, radius factor, colour, width)
        (0, 0, 1.0, "#e8c060", 5),  # equator
        (23.5, 0, 1.0, "#d8604a", 5),  # ecliptic
        (90, 0, 1.0, "#c9a24a", 4),  # colures
        (90, 90, 1.0, "#c9a24a", 4),
        (0, 0, 0.92, "#a08a4a", 2),
    ]
    back, front = [], []
    for nt, yo, f, col, wd in rings:
        p = _ring(nt, yo, R * f, yaw, tilt)
        if nt == 0 and f < 1:  # the tropics, above and below the equator
            continue
        for i in range(len(p) - 1):
            (x1, y1, z1), (x2, y2, z2) = p[i], p[i + 1]
            seg = '<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%g" stroke-linecap="round"%s/>'
            if (z1 + z2) < 0:
                back.append(seg % (c + x1, c - y1, c + x2, c - y2, col, wd * 0.8, ' opacity="0.45"'))
            else:
                front.append(seg % (c + x1, c - y1, c + x2, c - y2, col, wd, ""))
    # the zodiac band's little studs on the ecliptic
    p = _ring(23.5, 0, R, yaw, tilt)
    for i in range(0, 96, 8):
        x, y, z = p[i]
        (front if z >= 0 else back).append('<circle cx="%.2f" cy="%.2f" r="%.1f" fill="#ffe6a0"%s/>'
                                           % (c + x, c - y, 3.2 if z >= 0 else 2.2, "" if z >= 0 else ' opacity="0.4"'))
    # the axis through the poles
    top = _ring(90, 0, R, yaw, tilt)[24]
    axis = '<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="#6e501c" stroke-width="3"/>' % (c + top[0] * 1.1, c - top[1] * 1.1, c - top[0] * 1.1, c + top[1] * 1.1)
    globe = ('<circle cx="%g" cy="%g" r="22" fill="url(#globe)" stroke="#0e2a30" stroke-width="1.5"/>'
             '<path d="M%g %g q6 -8 14 -2 q4 8 -4 12 q-8 2 -10 -10 Z" fill="#4a7a3a" opacity="0.8" transform="rotate(%.2f %g %g)"/>'
             % (c, c, c - 10, c - 6, -yaw, c, c))
    fixed = ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="url(#gBrass)" stroke-width="7"/>'
             '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#3a2a0c" stroke-width="1"/>' % (c, c, R + 8, c, c, R + 12))
    defs = ('<radialGradient id="globe" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#7fd0c8"/>'
            '<stop offset="1" stop-color="#1f4f58"/></radialGradient>')
    return doc(SPHERE, SPHERE, "".join(back) + axis + globe + "".join(front) + fixed, defs=defs)


def sphere_frames():
    pics = []
    for s, seg in enumerate(SEGMENTS):
        a, b = POSES[seg[0]], POSES[seg[1]]
        for i in range(15):
            t = i / 14.0
            if i == 0:
                pose = a
            elif i == 14:
                pose = b
            else:
                e = t * t * (3 - 2 * t)
                pose = (a[0] + (b[0] - a[0]) * e, a[1] + (b[1] - a[1]) * e)
            pics.append(Pic("amSp_%04d" % (s * 15 + i), SPHERE, SPHERE, sphere_svg(round(pose[0], 2), round(pose[1], 2))))
    return pics


LIGHT_COLOURS = {"red": "#ff4a3a", "green": "#4aff5a", "blue": "#4a8aff", "yellow": "#ffd83a"}


def light(colour):
    c = LIGHT_COLOURS[colour]
    body = ('<circle cx="16" cy="16" r="15" fill="%s" opacity="0.35" filter="url(#fBlur1)"/>'
            '<circle cx="16" cy="16" r="10" fill="%s" stroke="#1a1008" stroke-width="1.5"/>'
            '<circle cx="13" cy="13" r="3.5" fill="#fff" opacity="0.7"/>' % (c, c))
    return doc(32, 32, body)


def button(colour):
    c = LIGHT_COLOURS.get(colour, "#f4f0e8")
    body = ('<rect x="4" y="10" width="56" height="30" rx="8" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2"/>'
            '<ellipse cx="32" cy="20" rx="22" ry="12" fill="%s" stroke="#1a1008" stroke-width="1.5"/>'
            '<ellipse cx="26" cy="15" rx="8" ry="3.5" fill="#fff" opacity="0.55"/>' % c)
    return doc(64, 44, body)


def statuette_on_device():
    # the whole figure, wings included, with its base on the picture's lower edge, so it
    # stands in the device's socket
    from .items import d_statuette
    return doc(80, 100, d_statuette(), vb="6 -16 88 110")


def shelf_open():
    body = ('<rect x="6" y="40" width="128" height="104" rx="6" fill="url(#gWood)" stroke="#2a1608" stroke-width="3"/>'
            '<rect x="16" y="52" width="108" height="76" fill="#140a06"/>'
            '<rect x="16" y="108" width="108" height="20" fill="url(#gWoodH)"/>'
            '<path d="M6 40 L70 4 L134 40 Z" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2"/>'
            '<ellipse cx="70" cy="80" rx="46" ry="24" fill="url(#gGlow)" opacity="0.4"/>')
    return doc(140, 150, body)


def lab_key_small():
    # lying nearly flat on the shelf, bow and bit inside the picture
    from .items import key
    return doc(80, 50, '<g transform="translate(0 -25)"><g filter="url(#fShadow)">%s</g></g>'
               % key("url(#gSteel)", "#1e262e", "square", bits=3, length=1.1, tilt=-6), vb="0 0 100 50")


def arm_sphere():
    frames = sphere_frames()
    parts = []
    for n in range(1, 10):
        for colour in ("red", "green", "blue", "yellow"):
            parts.append(Pic("pos%02d_%s" % (n, colour), 32, 32, light(colour)))
    for n, colour in ((1, "red"), (2, "green"), (3, "blue"), (4, "yellow")):
        parts.append(Pic("btn%d_%s_v001" % (n, colour), 64, 44, button(colour)))
        parts.append(Pic("btn%d_white_v001" % n, 64, 44, button("white")))
    parts += [Pic("element_Statuette_v001a002", 80, 100, statuette_on_device()),
              Pic("element_shelf_open_v001a002", 140, 150, shelf_open()),
              Pic("element_LabKey_v001a002", 80, 50, lab_key_small())]
    d = IG + "ArmSphere/"
    return [Atlas(d + "ArmSphere_Sprite01.ktx", frames[:90]),
            Atlas(d + "ArmSphere_Sprite02.png", frames[90:] + parts)]


# ---------------------------------------------------------------- star chart

CONSTELLATIONS = ["Capricornus", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                  "Libre", "Scorpius", "Sagittarius"]
GLYPHS = {"Capricornus": "\u2651", "Aquarius": "\u2652", "Pisces": "\u2653", "Aries": "\u2648", "Taurus": "\u2649",
          "Gemini": "\u264a", "Cancer": "\u264b", "Leo": "\u264c", "Virgo": "\u264d", "Libre": "\u264e",
          "Scorpius": "\u264f", "Sagittarius": "\u2650"}
CONSTEL = 472
STAR_COLOURS = {"yellow": "#ffe07a", "blue": "#7ab0ff", "white": "#ffffff", "red": "#ff7a5a", "green": "#8aff8a"}


def figure_points(name):
    """The named stars of a constellation in the chart's drawing, in the constellation
    picture's own points (the chart shows the picture 3 points right and 1 down)."""
    import os
    import xml.etree.ElementTree as ET
    from common import ART

    tree = ET.parse(os.path.join(ART, "scenes", "StarWheel", "StarWheel.svg"))
    for g in tree.getroot().iter():
        if g.get("id") == "stars_" + name:
            return [(float(r.get("x")) + float(r.get("width")) / 2 - 3, float(r.get("y")) + float(r.get("height")) / 2 - 1)
                    for r in g if r.get("width") == "80"]
    return []


def constellation(i, name):
    rnd = random.Random(4000 + i)
    s = CONSTEL
    c = s / 2.0
    hue = ["#2a1e4e", "#1e2e4e", "#1e3e48", "#3a1e4a"][i % 4]
    defs = ('<radialGradient id="deep" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="#05040c"/></radialGradient>' % hue)
    b = ['<rect width="%d" height="%d" fill="url(#deep)"/>' % (s, s)]
    for _ in range(3):
        b.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.25" filter="url(#fBlur14)" transform="rotate(%.0f %.0f %.0f)"/>'
                 % (rnd.uniform(80, 390), rnd.uniform(80, 390), rnd.uniform(60, 160), rnd.uniform(20, 60),
                    rnd.choice(["#7a4ab0", "#3a8ab0", "#b04a7a"]), rnd.uniform(0, 180), c, c))
    for _ in range(160):
        b.append('<circle cx="%.1f" cy="%.1f" r="%.2f" fill="#fff" opacity="%.2f"/>'
                 % (rnd.uniform(0, s), rnd.uniform(0, s), rnd.uniform(0.3, 1.1), rnd.uniform(0.2, 0.7)))
    # the sign of the constellation, faint, as an old chart would draw it
    b.append(text(c, c + 95, GLYPHS[name], 280, "#8a7ab8", weight="normal", family="DejaVu Sans", extra='opacity="0.18"'))
    b.append('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#6fb3b0" stroke-width="1" opacity="0.25" stroke-dasharray="4 6"/>' % (c, c, c - 20))
    # the figure of the constellation, joining its named stars as an old chart would
    fig = figure_points(name)
    if len(fig) > 1:
        b.append('<polyline points="%s" fill="none" stroke="#9ad0ff" stroke-width="1.6" opacity="0.45" stroke-linejoin="round"/>' % pts(fig))
    return doc(s, s, "".join(b), defs=defs)


def star_texture(colour):
    col = STAR_COLOURS[colour]
    # anchored at (40, 36)
    body = ('<circle cx="40" cy="36" r="26" fill="%s" opacity="0.25" filter="url(#fBlur6)"/>'
            '<polygon points="%s" fill="%s" opacity="0.85"/>'
            '<circle cx="40" cy="36" r="6" fill="#fff"/>' % (col, pts(star_points(40, 36, 22, 3.5, 4)), col))
    return doc(80, 72, body)


def star_wheel():
    pics = [Pic(n, CONSTEL, CONSTEL, constellation(i, n)) for i, n in enumerate(CONSTELLATIONS)]
    pics += [Pic("%s_star_001a001" % c, 80, 72, star_texture(c)) for c in ("yellow", "blue", "white", "red", "green")]
    return [Atlas(IG + "StarWheel/StarWheel_SpriteSheet_01.ktx", pics)]


def outputs():
    return wheel_lock() + four_disc() + arm_sphere() + star_wheel()
