"""Start-up plate and main menu: the tall house at dusk, the title page, the
menu buttons, the options page with its sliders and the reset dialogue, and
the panel of the studio's other game."""

import random

from style import (dialogue, doc, engraved, fit, panel, pts, star_points, text, BRASS, LAMP, LAMP_DEEP, PARCHMENT)

from . import Atlas, File, Pic

MM = "graphics/MainMenu/MainMenu/"
BACKDROP_H = 1900

TITLE = "title_marrowcrest_v001a001"
NOTICE = "element_notice_v001a001"

# Places on the backdrop that the title page's lettering keeps clear of.
MOON = (96, 266)
TOWER_TOP = 312
GABLE_Y = 526


# ---------------------------------------------------------------- the backdrop

def _window(x, y, w, h, lit, rnd, arch=False):
    glass = "url(#wLit)" if lit else "url(#wDark)"
    # an arched top: its frame, then its glass, the arc running over the top from right to left
    top = ('<path d="M%g %g L%g %g A%g %g 0 0 0 %g %g Z" fill="#1a1020" stroke="#0a0610" stroke-width="3"/>'
           '<path d="M%g %g L%g %g A%g %g 0 0 0 %g %g Z" fill="%s"/>'
           % (x - 4, y + w / 2, x + w + 4, y + w / 2, w / 2 + 4, w / 2 + 4, x - 4, y + w / 2,
              x, y + w / 2 + 1, x + w, y + w / 2 + 1, w / 2, w / 2, x, y + w / 2 + 1, glass)
           if arch else "")
    g = []
    if lit:
        g.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#gGlow)" opacity="0.55" filter="url(#fBlur6)"/>'
                 % (x + w / 2, y + h / 2, w * 1.3, h * 0.9))
    g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#1a1020" stroke="#0a0610" stroke-width="3"/>' % (x - 4, y - 4 + (w / 2 if arch else 0), w + 8, h + 8 - (w / 2 if arch else 0)))
    g.append(top)
    g.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y + (w / 2 if arch else 0), w, h - (w / 2 if arch else 0), glass))
    if lit and rnd.random() < 0.5:  # a figure of a curtain
        g.append('<path d="M%g %g Q%g %g %g %g L%g %g Z" fill="#b0602a" opacity="0.55"/>' % (x, y + 4, x + w * 0.35, y + h * 0.5, x + w * 0.15, y + h, x, y + h))
    g.append('<path d="M%g %g L%g %g M%g %g L%g %g" stroke="#1a1020" stroke-width="3"/>' % (x + w / 2, y, x + w / 2, y + h, x, y + h * 0.5, x + w, y + h * 0.5))
    g.append('<rect x="%g" y="%g" width="%g" height="8" fill="#4a3a5a" stroke="#140c1c"/>' % (x - 8, y + h + 3, w + 16))
    return "".join(g)


def backdrop():
    rnd = random.Random(1887)
    W, H = 800, BACKDROP_H
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#0e0b22"/><stop offset="0.16" stop-color="#2a2150"/>'
            '<stop offset="0.34" stop-color="#4b3a72"/><stop offset="0.5" stop-color="#2f6f78"/>'
            '<stop offset="0.62" stop-color="#c58a6a"/><stop offset="0.7" stop-color="#3b2d5c"/>'
            '<stop offset="1" stop-color="#120e1e"/></linearGradient>'
            '<linearGradient id="wall" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#3a2f4e"/>'
            '<stop offset="0.6" stop-color="#4e4062"/><stop offset="1" stop-color="#2a2138"/></linearGradient>'
            '<linearGradient id="wallSide" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#221a30"/>'
            '<stop offset="1" stop-color="#30263f"/></linearGradient>'
            '<linearGradient id="roof" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a2036"/><stop offset="1" stop-color="#151020"/></linearGradient>'
            '<linearGradient id="wLit" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe6a0"/><stop offset="1" stop-color="#e0902c"/></linearGradient>'
            '<linearGradient id="wDark" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#3c5a6e"/><stop offset="1" stop-color="#141a2a"/></linearGradient>'
            '<linearGradient id="fog" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a7aa8" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#8a7aa8" stop-opacity="0.35"/></linearGradient>'
            '<linearGradient id="band" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#0a0814" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#0a0814" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="dome" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b8c8d4"/>'
            '<stop offset="0.45" stop-color="#5a6a7a"/><stop offset="1" stop-color="#1e2632"/></linearGradient>'
            '<linearGradient id="scope" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#6a7888"/><stop offset="1" stop-color="#1a2230"/></linearGradient>'
            '<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e2a2a"/><stop offset="1" stop-color="#0a0e10"/></linearGradient>')
    b = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)]
    # stars and the moon
    for _ in range(140):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 700)
        b.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff" opacity="%.2f"/>' % (x, y, rnd.uniform(0.4, 1.5), rnd.uniform(0.3, 0.9)))
    # (the title page's lettering stands clear of the moon, the dome, the lit tower window
    # and the gable window: the prompt at the left, the notice along the foot)
    mx, my = MOON
    b.append('<circle cx="%d" cy="%d" r="70" fill="#fff6d8" opacity="0.25" filter="url(#fBlur14)"/>'
             '<circle cx="%d" cy="%d" r="44" fill="#f6ecc8"/><circle cx="%d" cy="%d" r="8" fill="#e0d4aa"/><circle cx="%d" cy="%d" r="5" fill="#e0d4aa"/>'
             % (mx, my, mx, my, mx - 14, my - 12, mx + 12, my + 14))
    # drifting clouds
    for i in range(7):
        y = 420 + i * 90 + rnd.uniform(-20, 20)
        x = rnd.uniform(-100, 700)
        b.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#6a5a8a" opacity="0.35" filter="url(#fBlur14)"/>' % (x, y, rnd.uniform(120, 240), rnd.uniform(14, 26)))
    # far hills and trees at the left, black against the sky
    b.append('<path d="M0 1500 Q120 1380 260 1450 Q340 1400 420 1460 L420 1900 L0 1900 Z" fill="#1a1a2c"/>')
    for i in range(9):
        x = 10 + i * 42 + rnd.uniform(-10, 10)
        top = 1180 + rnd.uniform(0, 180)
        b.append('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#10121c"/>' % (x, top, x - 34, 1620, x + 34, 1620))
        b.append('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#10121c"/>' % (x, top + 60, x - 44, 1660, x + 44, 1660))
    # a bare tree
    b.append('<path d="M120 1720 Q130 1500 110 1380 M118 1500 Q60 1440 30 1380 M122 1460 Q190 1400 220 1330 M112 1420 Q90 1340 96 1270"'
             ' fill="none" stroke="#0c0a12" stroke-width="9" stroke-linecap="round"/>')
    # the house: a tall body with a tower on its left shoulder
    hx, hw = 420, 330
    b.append('<rect x="%d" y="560" width="%d" height="1160" fill="url(#wall)"/>' % (hx, hw))
    for y in range(570, 1720, 14):  # clapboards
        b.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#1f1830" stroke-width="1.2" opacity="0.6"/>' % (hx, y, hx + hw, y))
    b.append('<rect x="%d" y="560" width="26" height="1160" fill="#1c1526" opacity="0.6"/>' % (hx + hw - 26))
    # main roof
    b.append('<polygon points="%s" fill="url(#roof)" stroke="#0a0810" stroke-width="3"/>' % pts([(hx - 30, 580), (hx + hw / 2, 300), (hx + hw + 30, 580)]))
    b.append('<polygon points="%s" fill="none" stroke="#4a3a5a" stroke-width="2"/>' % pts([(hx - 16, 572), (hx + hw / 2, 318), (hx + hw + 16, 572)]))
    for y in range(340, 580, 16):  # shingles
        f = (y - 300) / 280.0
        b.append('<line x1="%.0f" y1="%d" x2="%.0f" y2="%d" stroke="#0c0a14" stroke-width="1" opacity="0.7"/>'
                 % (hx + hw / 2 - f * (hw / 2 + 30), y, hx + hw / 2 + f * (hw / 2 + 30), y))
    # gable window of the attic, round and lit
    gx, gy = hx + hw / 2, GABLE_Y
    b.append('<circle cx="%d" cy="%d" r="44" fill="url(#gGlow)" opacity="0.6" filter="url(#fBlur6)"/>' % (gx, gy))
    b.append('<circle cx="%d" cy="%d" r="26" fill="url(#wLit)" stroke="#140c1c" stroke-width="5"/>' % (gx, gy))
    b.append('<path d="M%d %d L%d %d M%d %d L%d %d" stroke="#140c1c" stroke-width="3"/>' % (gx, gy - 26, gx, gy + 26, gx - 26, gy, gx + 26, gy))
    # the tower with the observatory dome, lit from the moon at the upper left
    tx, tw, top = 380, 120, TOWER_TOP
    b.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#wallSide)" stroke="#120c1a" stroke-width="2"/>' % (tx, top, tw, 1720 - top))
    for y in range(top + 10, 1720, 14):
        b.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#140f1e" stroke-width="1" opacity="0.6"/>' % (tx, y, tx + tw, y))
    r = tw / 2 + 10
    b.append('<path d="M%d %d A%d %d 0 0 1 %d %d Z" fill="url(#dome)" stroke="#1a2230" stroke-width="3"/>' % (tx - 10, top, r, r, tx + tw + 10, top))
    b.append('<path d="M%d %d A%d %d 0 0 1 %d %d" fill="none" stroke="#c8d8e4" stroke-width="2" opacity="0.6"/>' % (tx + 4, top - 2, tw / 2 - 4, tw / 2 - 4, tx + tw / 2 - 10, top - tw / 2 + 4))
    for k in (-1, 1):  # the ribs of the dome
        b.append('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="#26303e" stroke-width="1.5" opacity="0.7"/>'
                 % (tx + tw / 2 + k * 38, top, tx + tw / 2 + k * 34, top - 44, tx + tw / 2, top - r))
    b.append('<path d="M%d %d L%d %d L%d %d L%d %d Z" fill="#101620"/>' % (tx + tw / 2 - 8, top, tx + tw / 2 - 8, top - r + 2, tx + tw / 2 + 8, top - r + 2, tx + tw / 2 + 8, top))
    b.append('<rect x="%d" y="%d" width="16" height="60" fill="url(#scope)" stroke="#0a1018" transform="rotate(18 %d %d)"/>' % (tx + tw / 2 - 8, top - 60, tx + tw / 2, top))
    b.append('<rect x="%d" y="%d" width="%d" height="14" fill="#2a2036" stroke="#0a0810"/>' % (tx - 14, top - 8, tw + 28))
    # windows: the tower's tall slits and the house's rows
    for i, y in enumerate((TOWER_TOP + 22, 520, 760, 1000, 1240)):
        b.append(_window(tx + 40, y, 40, 100 if i == 0 else 110, lit=(i in (0, 2, 3)), rnd=rnd, arch=True))
    rows = [(660, (True, False)), (900, (True, True)), (1140, (False, True)), (1380, (True, False))]
    for y, lits in rows:
        for j, lit in enumerate(lits):
            b.append(_window(hx + 60 + j * 140, y, 70, 130, lit=lit, rnd=rnd))
    # porch with its lamp
    b.append('<rect x="%d" y="1560" width="%d" height="16" fill="#2a2036" stroke="#0a0810"/>' % (hx - 50, hw + 70))
    b.append('<polygon points="%s" fill="url(#roof)"/>' % pts([(hx - 60, 1566), (hx + hw + 30, 1566), (hx + hw + 10, 1530), (hx - 40, 1530)]))
    for x in (hx - 30, hx + 90, hx + 210, hx + hw):
        b.append('<rect x="%d" y="1576" width="12" height="140" fill="#3a2f4e" stroke="#0a0810"/>' % x)
    b.append('<rect x="%d" y="1600" width="90" height="120" fill="#2a160c" stroke="#0a0608" stroke-width="3"/>' % (hx + 120))
    b.append('<rect x="%d" y="1610" width="30" height="40" fill="url(#wLit)" opacity="0.8"/>' % (hx + 150))
    b.append('<circle cx="%d" cy="1600" r="40" fill="url(#gGlow)" filter="url(#fBlur6)"/>' % (hx + 100))
    b.append('<rect x="%d" y="1588" width="12" height="18" rx="3" fill="%s" stroke="#2a1a08"/>' % (hx + 94, LAMP))
    # steps, ground, fence and fog
    for i in range(4):
        b.append('<rect x="%d" y="%d" width="%d" height="12" fill="#3a3444" stroke="#141018"/>' % (hx + 110 - i * 8, 1720 + i * 12, 110 + i * 16))
    b.append('<path d="M0 1700 Q200 1680 400 1716 Q600 1740 800 1712 L800 1900 L0 1900 Z" fill="url(#ground)"/>')
    for x in range(-10, 820, 26):
        b.append('<path d="M%d 1880 L%d 1790 L%d 1776 L%d 1790 L%d 1880 Z" fill="#0c0c12" stroke="#24242e" stroke-width="1"/>' % (x, x, x + 5, x + 10, x + 10))
    b.append('<rect x="0" y="1800" width="800" height="8" fill="#0c0c12"/><rect x="0" y="1850" width="800" height="8" fill="#0c0c12"/>')
    b.append('<rect x="0" y="1500" width="800" height="400" fill="url(#fog)"/>')
    for i in range(6):
        b.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="26" fill="#9a8ab8" opacity="0.16" filter="url(#fBlur14)"/>'
                 % (rnd.uniform(0, 800), rnd.uniform(1660, 1880), rnd.uniform(160, 300)))
    # a soft dark band on the left half where the menu's boards stand
    b.append('<rect x="0" y="880" width="440" height="1020" fill="url(#band)"/>')
    return doc(W, H, "".join(b), defs=defs)


# ---------------------------------------------------------------- boards and lettering

def board(w, h, label, size=None, fill=LAMP):
    size = fit(label, w - 44, size or h * 0.42)
    body = panel(4, 4, w - 8, h - 10, r=min(18, h / 4)) + engraved(w / 2, h / 2 + size * 0.33, label, size, fill)
    for x in (16, w - 16):
        body += '<circle cx="%g" cy="%g" r="3.5" fill="url(#gBrass)" stroke="#3a2a0c"/>' % (x, h / 2 - 2)
    return doc(w, h, body)


def title():
    w, h = 800, 260
    body = ('<ellipse cx="400" cy="130" rx="360" ry="90" fill="#0a0614" opacity="0.45" filter="url(#fBlur14)"/>'
            '<path d="M120 176 Q400 150 680 176" fill="none" stroke="%s" stroke-width="2.5"/>'
            '<path d="M200 192 Q400 176 600 192" fill="none" stroke="%s" stroke-width="1.2" opacity="0.6"/>' % (BRASS, BRASS)
            + '<g filter="url(#fShadow)">' + engraved(400, 150, "MARROWCREST", 80, "url(#gGold)") + '</g>'
            + text(400, 226, "~ a house at the edge of the dusk ~", 22, "#d8c8f0", weight="normal", extra='font-style="italic" opacity="0.85"')
            + '<polygon points="%s" fill="%s"/>' % (pts(star_points(400, 40, 14, 5, 4)), LAMP))
    return doc(w, h, body)


def notice():
    return doc(800, 32, text(400, 22, "\u00a9 Oskavel. All rights reserved.   Best played with headphones.", 15, "#cfc2e8", weight="normal"))


def tap_to_start():
    body = ('<ellipse cx="160" cy="30" rx="150" ry="24" fill="url(#gGlow)" opacity="0.35" filter="url(#fBlur6)"/>'
            + engraved(160, 42, "Tap to Start", 34, LAMP))
    return doc(320, 60, body)


def studio_plate():
    w, h = 432, 230
    defs = ('<radialGradient id="owl" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#7a64a0"/>'
            '<stop offset="0.6" stop-color="#4a3a66"/><stop offset="1" stop-color="#241a36"/></radialGradient>'
            '<linearGradient id="plateBoard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e1830"/>'
            '<stop offset="1" stop-color="#0c0a14"/></linearGradient>')
    body = ('<rect x="2" y="2" width="428" height="226" rx="18" fill="url(#plateBoard)" stroke="#2a2240" stroke-width="2"/>'
            '<rect x="5" y="5" width="422" height="220" rx="15" fill="none" stroke="url(#gBrass)" stroke-width="1" opacity="0.45"/>'
            # an owl perched on a lamp: the studio's mark
            '<g transform="translate(216 82)">'
            '<circle r="62" fill="url(#gGlow)" opacity="0.35" filter="url(#fBlur6)"/>'
            '<path d="M-30 30 Q-34 -20 0 -34 Q34 -20 30 30 Q0 44 -30 30 Z" fill="url(#owl)" stroke="#1a1228" stroke-width="2"/>'
            '<path d="M-30 -22 L-22 -40 L-12 -28 M30 -22 L22 -40 L12 -28" fill="url(#owl)" stroke="#1a1228" stroke-width="2"/>'
            '<path d="M-14 10 Q0 4 14 10 Q10 26 0 30 Q-10 26 -14 10 Z" fill="#8a76b0" opacity="0.35"/>'
            '<path d="M-6 16 l3 3 l3 -3 M2 20 l3 3 l3 -3 M-10 22 l3 3 l3 -3" stroke="#2a1f44" stroke-width="1.2" fill="none" opacity="0.7"/>'
            '<circle cx="-12" cy="-10" r="10" fill="%s"/><circle cx="12" cy="-10" r="10" fill="%s"/>'
            '<circle cx="-12" cy="-10" r="4" fill="#1a1228"/><circle cx="12" cy="-10" r="4" fill="#1a1228"/>'
            '<circle cx="-13.5" cy="-11.5" r="1.4" fill="#fff"/><circle cx="10.5" cy="-11.5" r="1.4" fill="#fff"/>'
            '<path d="M-4 2 L0 10 L4 2 Z" fill="%s"/>'
            '<rect x="-44" y="30" width="88" height="8" rx="3" fill="url(#gBrass)"/></g>' % (LAMP, LAMP, LAMP_DEEP)
            + engraved(216, 166, "OSKAVEL", 34, PARCHMENT)
            # the groove the loading bar runs in (x 11..421, y 183..193)
            + '<rect x="9" y="181" width="414" height="14" rx="4" fill="#05040a" stroke="#3a3050" stroke-width="1.5"/>')
    return doc(w, h, body, defs=defs)


def play_badge():
    w, h = 280, 84
    body = ('<rect x="2" y="2" width="276" height="80" rx="14" fill="#0c0c10" stroke="#8a8a96" stroke-width="2"/>'
            '<polygon points="22,20 22,64 42,52 42,32" fill="#2ab0e0"/><polygon points="22,20 58,42 42,52 42,32" fill="#3ad07a"/>'
            '<polygon points="22,64 58,42 42,52" fill="#e84a3a"/><polygon points="42,32 58,42 42,52" fill="#f0c02a"/>'
            + text(76, 34, "AVAILABLE ON", 14, "#e8e8ee", anchor="start", weight="normal", family="DejaVu Sans")
            + text(76, 64, "Google Play", 28, "#ffffff", anchor="start", family="DejaVu Sans"))
    return doc(w, h, body)


def tarnquill_title():
    w, h = 600, 110
    body = '<g filter="url(#fShadow)">' + engraved(300, 80, "TARNQUILL", 78, "url(#gSilver)") + '</g>'
    return doc(w, h, body)


def tarnquill_icon():
    # a tower by a moonlit tarn, lit from the moon at the upper right
    s = 360
    defs = ('<linearGradient id="tqSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1f4f58"/>'
            '<stop offset="0.6" stop-color="#5aa8a4"/><stop offset="1" stop-color="#a8dcd0"/></linearGradient>'
            '<radialGradient id="tqMoon" cx="0.4" cy="0.4" r="0.6"><stop offset="0" stop-color="#fffbe8"/>'
            '<stop offset="1" stop-color="#e0d4a8"/></radialGradient>'
            '<linearGradient id="tqHill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e4a52"/>'
            '<stop offset="1" stop-color="#0a2228"/></linearGradient>'
            '<linearGradient id="tqWater" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a6a72"/>'
            '<stop offset="1" stop-color="#0c2a32"/></linearGradient>'
            '<linearGradient id="tqTower" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1e1828"/>'
            '<stop offset="0.6" stop-color="#3a2e4e"/><stop offset="1" stop-color="#5a4a72"/></linearGradient>'
            '<clipPath id="tqClip"><rect x="6" y="6" width="348" height="348" rx="64"/></clipPath>')
    body = ('<rect x="6" y="6" width="348" height="348" rx="64" fill="url(#tqSky)"/>'
            '<g clip-path="url(#tqClip)">'
            '<circle cx="250" cy="110" r="70" fill="#fff6d8" opacity="0.3" filter="url(#fBlur14)"/>'
            '<circle cx="250" cy="110" r="42" fill="url(#tqMoon)"/>'
            '<circle cx="236" cy="98" r="7" fill="#d8cc9e" opacity="0.7"/><circle cx="262" cy="126" r="5" fill="#d8cc9e" opacity="0.7"/>'
            '<path d="M0 250 Q120 190 200 240 Q280 200 360 230 L360 360 L0 360 Z" fill="url(#tqHill)"/>'
            '<rect x="0" y="282" width="360" height="78" fill="url(#tqWater)"/>'
            '<path d="M200 292 H300 M214 306 H286 M228 320 H272" stroke="#f6ecc8" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
            # the tower, its lit window, its cap, and its reflection in the water
            '<path d="M102 284 L112 176 L148 176 L158 284 Z" fill="url(#tqTower)" stroke="#120c1a" stroke-width="2"/>'
            '<path d="M104 178 L130 118 L156 178 Z" fill="#2a2036" stroke="#120c1a" stroke-width="2"/>'
            '<path d="M130 118 L156 178 L144 178 Z" fill="#4a3e60"/>'
            '<circle cx="130" cy="214" r="18" fill="url(#gGlow)" opacity="0.8"/>'
            '<rect x="122" y="202" width="16" height="24" rx="3" fill="%s" stroke="#120c1a" stroke-width="1.5"/>'
            '<path d="M106 286 L154 286 L146 340 L114 340 Z" fill="#1a1428" opacity="0.45"/>'
            '<rect x="124" y="296" width="12" height="14" fill="%s" opacity="0.35"/>'
            '<path d="M0 282 H360" stroke="#9ad8d0" stroke-width="1.5" opacity="0.5"/>'
            '</g>'
            '<rect x="6" y="6" width="348" height="348" rx="64" fill="none" stroke="#0a2228" stroke-width="4"/>'
            '<rect x="12" y="12" width="336" height="336" rx="58" fill="none" stroke="#e8fff8" stroke-width="1.5" opacity="0.35"/>' % (LAMP, LAMP))
    return doc(s, s, body, defs=defs)


def back_arrow():
    body = ('<g filter="url(#fShadow)"><rect x="6" y="8" width="98" height="74" rx="18" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2.5"/>'
            '<rect x="12" y="14" width="86" height="62" rx="14" fill="#2a1f44"/>'
            '<path d="M26 45 L52 22 L52 36 L84 36 L84 54 L52 54 L52 68 Z" fill="%s" stroke="#3a2410" stroke-width="1.5" stroke-linejoin="round"/></g>' % LAMP)
    return doc(110, 90, body)


def vol_track():
    w, h = 470, 100
    body = (panel(2, 8, 466, 86, r=20)
            + '<rect x="30" y="44" width="410" height="14" rx="7" fill="#0c0812" stroke="#3a2a0c" stroke-width="1.5"/>'
            + '<rect x="32" y="46" width="406" height="5" rx="2.5" fill="#6fb3b0" opacity="0.35"/>'
            + "".join('<line x1="%g" y1="64" x2="%g" y2="%d" stroke="%s" stroke-width="1.5"/>' % (38 + i * 40, 38 + i * 40, 74 if i % 5 == 0 else 70, BRASS)
                      for i in range(11)))
    return doc(w, h, body)


def vol_knob():
    body = ('<g filter="url(#fShadow)"><rect x="8" y="2" width="34" height="64" rx="10" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2"/>'
            '<rect x="14" y="8" width="22" height="52" rx="7" fill="none" stroke="#fff3b0" stroke-width="1" opacity="0.6"/>'
            '<line x1="25" y1="14" x2="25" y2="54" stroke="#4a3410" stroke-width="3"/></g>')
    return doc(50, 70, body)


def reset_bg():
    w, h = 800, 410
    body = (dialogue(90, 6, 620, 392, 28, lines=((12, 3, 1.0), (22, 1, 0.5)), studs=34)
            + '<circle cx="400" cy="52" r="18" fill="url(#gGlow)"/><circle cx="400" cy="52" r="7" fill="%s"/>' % LAMP)
    return doc(w, h, body)


def reset_dialog():
    w, h = 600, 260
    body = (engraved(300, 60, "Erase the saved game?", 36, PARCHMENT)
            + text(300, 104, "Every room and every item will be forgotten.", 20, "#cfc2e8", weight="normal")
            + '<g transform="translate(40 140)">' + panel(0, 0, 220, 100, r=18) + engraved(110, 66, "Yes", 40, LAMP) + '</g>'
            + '<g transform="translate(340 140)">' + panel(0, 0, 220, 100, r=18) + engraved(110, 66, "No", 44, LAMP) + '</g>')
    return doc(w, h, body)


def reset_confirm():
    w, h = 600, 200
    body = (engraved(300, 80, "The saved game is erased.", 36, PARCHMENT)
            + text(300, 140, "Tap anywhere to go on.", 22, "#cfc2e8", weight="normal"))
    return doc(w, h, body)


def hints_switch(on):
    w = 206 if on else 230
    h = 122
    lamp = ('<circle cx="%g" cy="61" r="22" fill="url(#gGlow)"/><circle cx="%g" cy="61" r="11" fill="%s" stroke="#3a2410"/>' % (w - 40, w - 40, LAMP)
            if on else '<circle cx="%g" cy="61" r="11" fill="#2a2036" stroke="#0a0810" stroke-width="2"/>' % (w - 40))
    body = panel(4, 6, w - 8, h - 12, r=20) + engraved((w - 50) / 2 + 6, 72, "Hints: On" if on else "Hints: Off", fit("Hints: Off", w - 84, 30), LAMP if on else "#b8a8d0") + lamp
    return doc(w, h, body)


def outputs():
    a1 = [Pic(TITLE, 800, 260, title()),
          Pic(NOTICE, 800, 32, notice()),
          Pic("TapToStart", 320, 60, tap_to_start()),
          Pic("Resume", 260, 96, board(260, 96, "Resume")),
          Pic("menu_element_start_v003a001", 320, 110, board(320, 110, "New Game")),
          Pic("Options", 240, 90, board(240, 90, "Options")),
          Pic("MoreGames", 260, 84, board(260, 84, "More Games", size=34))]
    a2 = [Pic("TarnquillTitle", 600, 110, tarnquill_title()),
          Pic("TarnquillIcon", 360, 360, tarnquill_icon()),
          Pic("AvailableOnGooglePlay", 280, 84, play_badge()),
          Pic("back_arrow", 110, 90, back_arrow())]
    a3 = [Pic("VolBG", 470, 100, vol_track()),
          Pic("MusicVol", 190, 64, board(190, 64, "Music", size=30)),
          Pic("SoundFXVol", 215, 64, board(215, 64, "Sound FX", size=30)),
          Pic("Reset", 240, 122, board(240, 122, "Reset Game", size=34)),
          Pic("HintsEnabled", 206, 122, hints_switch(True)),
          Pic("HintsDisabled", 230, 122, hints_switch(False)),
          Pic("mainMenu", 240, 80, board(240, 80, "Main Menu", size=32)),
          Pic("Reset_Dialog", 600, 260, reset_dialog()),
          Pic("Reset_confim", 600, 200, reset_confirm())]
    return [
        File("graphics/MainMenu/startup/plate_Oskavel_v003a001.png", Pic("plate_Oskavel_v003a001", 432, 230, studio_plate())),
        Atlas(MM + "MainMenu_spriteSheet_01.ktx", a1),
        Atlas(MM + "MainMenu_spriteSheet_02.ktx", a2),
        Atlas(MM + "MainMenu_spriteSheet_03.ktx", a3),
        File(MM + "plate_exterior_wide_v002a006.jpg", Pic("plate_exterior_wide_v002a006", 800, BACKDROP_H, backdrop())),
        File(MM + "Reset_bg.png", Pic("Reset_bg", 800, 410, reset_bg())),
        File(MM + "VolButton.png", Pic("VolButton", 50, 70, vol_knob())),
    ]
