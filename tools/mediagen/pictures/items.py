"""The 47 inventory items: one drawing each, in a 100 x 100 box.

Each drawing is rendered twice: as the icon of the inventory bar and, large,
as the item's close-up on velvet in a framed case.
"""

import math

from style import doc, pts, polar, star_points, text

ICON = 64
CLOSEUP = 480


# ---------------------------------------------------------------- parts

def key(metal, dark, bow="ring", bits=2, length=1.0, slim=False, tilt=-35, jewel=None):
    """A key lying diagonally: bow at the upper left, bit at the lower right."""
    shaft_w = 5 if slim else 8
    L = 58 * length
    parts = ['<g transform="translate(50 50) rotate(%g) translate(%g 0)">' % (tilt, -L / 2 + 6)]
    # shaft
    parts.append('<rect x="0" y="%g" width="%g" height="%g" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>'
                 % (-shaft_w / 2, L, shaft_w, metal, dark))
    # bit
    bx = L - 16
    for i in range(bits):
        parts.append('<rect x="%g" y="%g" width="6" height="%g" fill="%s" stroke="%s" stroke-width="1.2"/>'
                     % (bx + i * 8, shaft_w / 2 - 1, 9 + (i % 2) * 5, metal, dark))
    # bow
    if bow == "ring":
        parts.append('<circle cx="-10" cy="0" r="15" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     '<circle cx="-10" cy="0" r="7" fill="#000" fill-opacity="0" stroke="%s" stroke-width="1.5"/>'
                     % (metal, dark, dark))
        parts.append('<circle cx="-10" cy="0" r="7" fill="none"/>')
    elif bow == "trefoil":
        for a in (0, 120, 240):
            x, y = polar(-12, 0, 8, a + 180)
            parts.append('<circle cx="%g" cy="%g" r="8" fill="%s" stroke="%s" stroke-width="1.3"/>' % (x, y, metal, dark))
        parts.append('<circle cx="-12" cy="0" r="4" fill="%s"/>' % dark)
    elif bow == "oval":
        parts.append('<ellipse cx="-9" cy="0" rx="11" ry="8" fill="%s" stroke="%s" stroke-width="1.3"/>'
                     '<ellipse cx="-9" cy="0" rx="5" ry="3" fill="%s"/>' % (metal, dark, dark))
    elif bow == "square":
        parts.append('<rect x="-26" y="-13" width="24" height="26" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>'
                     '<rect x="-20" y="-6" width="12" height="12" rx="2" fill="%s"/>' % (metal, dark, dark))
    if jewel:
        parts.append('<circle cx="-10" cy="0" r="4" fill="%s" stroke="#fff" stroke-width="0.8"/>' % jewel)
    parts.append("</g>")
    # punch out the ring's hole with a dark fill so it reads at icon size
    return "".join(parts)


def coin(symbol, rim="url(#gBrass)", face="url(#gGold)"):
    return ('<circle cx="50" cy="50" r="40" fill="%s" stroke="#5a4010" stroke-width="2"/>'
            '<circle cx="50" cy="50" r="33" fill="%s" stroke="#7a5a18" stroke-width="1.5"/>'
            '<circle cx="50" cy="50" r="36.5" fill="none" stroke="#fff3b0" stroke-width="0.8" stroke-dasharray="2 2" opacity="0.7"/>'
            '<g fill="#6a4a10" stroke="#6a4a10" stroke-linecap="round" stroke-linejoin="round">%s</g>'
            '<ellipse cx="38" cy="34" rx="12" ry="6" fill="#fff" opacity="0.25" transform="rotate(-30 38 34)"/>'
            % (rim, face, symbol))


def lab_tube(indicator, fill=None):
    """Glass and metal cylinder with caps and a coloured indicator band."""
    body = ['<g filter="url(#fShadow)">']
    body.append('<rect x="36" y="16" width="28" height="68" rx="4" fill="url(#gGlass)" stroke="#bfd8e4" stroke-width="1"/>')
    if fill:
        body.append('<rect x="38" y="36" width="24" height="46" rx="3" fill="%s"/>' % fill)
    body.append('<rect x="32" y="8" width="36" height="12" rx="3" fill="url(#gSteel)" stroke="#30363e" stroke-width="1.2"/>')
    body.append('<rect x="32" y="80" width="36" height="12" rx="3" fill="url(#gSteel)" stroke="#30363e" stroke-width="1.2"/>')
    body.append('<rect x="44" y="3" width="12" height="6" rx="2" fill="url(#gSteel)" stroke="#30363e"/>')
    body.append('<rect x="32" y="24" width="36" height="6" fill="%s" stroke="#222" stroke-width="0.8"/>' % indicator)
    body.append('<rect x="40" y="20" width="4" height="60" fill="#fff" opacity="0.35"/>')
    body.append("</g>")
    return "".join(body)


def test_tube(fill=None, froth=None):
    b = ['<g filter="url(#fShadow)" transform="rotate(18 50 50)">']
    if fill:
        b.append('<path d="M41 40 L59 40 L59 80 A9 9 0 0 1 41 80 Z" fill="%s"/>' % fill)
        if froth:
            b.append('<ellipse cx="50" cy="40" rx="9" ry="2.5" fill="%s"/>' % froth)
    b.append('<path d="M40 12 L60 12 L60 80 A10 10 0 0 1 40 80 Z" fill="url(#gGlass)" stroke="#d6eef8" stroke-width="1.4"/>')
    b.append('<rect x="37" y="9" width="26" height="5" rx="2" fill="#d6eef8" opacity="0.8"/>')
    b.append('<rect x="43" y="16" width="3" height="60" fill="#fff" opacity="0.45"/>')
    b.append("</g>")
    return "".join(b)


def pipette(fill=None):
    b = ['<g filter="url(#fShadow)" transform="rotate(-40 50 50)">']
    b.append('<path d="M47 30 L53 30 L52 86 L50 94 L48 86 Z" fill="url(#gGlass)" stroke="#d6eef8" stroke-width="1.2"/>')
    if fill:
        b.append('<path d="M48 52 L52 52 L51.6 86 L50 92 L48.4 86 Z" fill="%s"/>' % fill)
    b.append('<path d="M43 10 Q50 2 57 10 L56 32 L44 32 Z" fill="#8a2a6a" stroke="#3a0a28" stroke-width="1.2"/>')
    b.append('<ellipse cx="47" cy="14" rx="2.5" ry="5" fill="#fff" opacity="0.35"/>')
    b.append("</g>")
    return "".join(b)


def battery(label, stripe):
    return ('<g filter="url(#fShadow)" transform="rotate(-12 50 50)">'
            '<rect x="30" y="22" width="40" height="66" rx="4" fill="url(#gBlack)" stroke="#0a0a0c" stroke-width="1.5"/>'
            '<rect x="30" y="40" width="40" height="30" fill="%s"/>'
            '<rect x="30" y="66" width="40" height="4" fill="%s" opacity="0.7"/>'
            '%s'
            '<rect x="34" y="12" width="12" height="11" rx="1.5" fill="url(#gSilver)" stroke="#444"/>'
            '<polygon points="56,12 66,12 68,17 66,22 56,22 54,17" fill="url(#gSilver)" stroke="#444"/>'
            '<rect x="33" y="24" width="4" height="60" fill="#fff" opacity="0.15"/>'
            '</g>' % (stripe, "#fff", text(50, 60, label, 13, "#fff", family="DejaVu Sans")))


def pot(filled=False):
    b = ['<g filter="url(#fShadow)">']
    b.append('<path d="M14 40 L86 40 L80 82 Q50 92 20 82 Z" fill="url(#gSteel)" stroke="#2e343a" stroke-width="1.5"/>')
    b.append('<ellipse cx="50" cy="40" rx="37" ry="9" fill="%s" stroke="#2e343a" stroke-width="1.5"/>'
             % ("url(#gWater)" if filled else "#2a2f36"))
    if filled:
        b.append('<ellipse cx="44" cy="38" rx="16" ry="3" fill="#e0f6ff" opacity="0.6"/>')
    b.append('<path d="M12 46 Q2 46 4 54 Q6 58 14 56" fill="none" stroke="#2e343a" stroke-width="4"/>')
    b.append('<path d="M88 46 Q98 46 96 54 Q94 58 86 56" fill="none" stroke="#2e343a" stroke-width="4"/>')
    b.append('<path d="M22 50 L24 78" stroke="#fff" stroke-width="3" opacity="0.3"/>')
    b.append("</g>")
    return "".join(b)


# ---------------------------------------------------------------- the drawings

def d_front_door_key():
    return '<g filter="url(#fShadow)">' + key("url(#gRust)", "#3a1a08", "ring", bits=3, length=1.15) + \
        '<circle cx="33" cy="40" r="2" fill="#6a3010"/><circle cx="58" cy="52" r="1.5" fill="#5a2a0a"/></g>'


def d_rope():
    b = ['<g filter="url(#fShadow)">']
    for i, r in enumerate((34, 27, 20, 13)):
        b.append('<ellipse cx="50" cy="54" rx="%g" ry="%g" fill="none" stroke="url(#gRope)" stroke-width="8"/>' % (r, r * 0.72))
        b.append('<ellipse cx="50" cy="54" rx="%g" ry="%g" fill="none" stroke="#6a4a1c" stroke-width="1" stroke-dasharray="3 3"/>' % (r, r * 0.72))
    b.append('<path d="M82 56 Q92 76 78 90" fill="none" stroke="url(#gRope)" stroke-width="8" stroke-linecap="round"/>')
    b.append("</g>")
    return "".join(b)


def d_dragonfly():
    wing = '<ellipse cx="%g" cy="%g" rx="22" ry="7" fill="#7fd0c8" fill-opacity="0.55" stroke="#d8b64a" stroke-width="1.2" transform="rotate(%g %g %g)"/>'
    b = ['<g filter="url(#fShadow)">']
    b.append(wing % (30, 36, -15, 30, 36) + wing % (70, 36, 15, 70, 36) + wing % (32, 50, 12, 32, 50) + wing % (68, 50, -12, 68, 50))
    b.append('<rect x="47" y="30" width="6" height="58" rx="3" fill="url(#gGold)" stroke="#6a4a10"/>')
    b.append('<circle cx="50" cy="26" r="7" fill="url(#gGold)" stroke="#6a4a10"/>')
    b.append('<circle cx="47" cy="24" r="2.2" fill="#2a8a7a"/><circle cx="53" cy="24" r="2.2" fill="#2a8a7a"/>')
    for y in range(44, 86, 7):
        b.append('<line x1="47" y1="%d" x2="53" y2="%d" stroke="#6a4a10" stroke-width="1"/>' % (y, y))
    b.append("</g>")
    return "".join(b)


def d_mask():
    return ('<g filter="url(#fShadow)">'
            '<path d="M22 30 Q4 20 6 4 Q18 20 30 24 Z" fill="#e8dcc0" stroke="#5a4a30"/>'
            '<path d="M78 30 Q96 20 94 4 Q82 20 70 24 Z" fill="#e8dcc0" stroke="#5a4a30"/>'
            '<path d="M20 26 Q50 10 80 26 Q86 60 66 84 Q50 96 34 84 Q14 60 20 26 Z" fill="url(#gWoodH)" stroke="#2a1608" stroke-width="2"/>'
            '<path d="M30 42 L44 46 L40 52 L28 48 Z" fill="#120a04"/><path d="M70 42 L56 46 L60 52 L72 48 Z" fill="#120a04"/>'
            '<path d="M44 60 Q50 56 56 60 L54 70 L46 70 Z" fill="#4a2c16"/>'
            '<ellipse cx="50" cy="80" rx="10" ry="4" fill="#120a04"/>'
            '<path d="M26 32 Q50 22 74 32" fill="none" stroke="#c23a2a" stroke-width="3"/>'
            '<path d="M30 62 L36 70 M70 62 L64 70" stroke="#e8dcc0" stroke-width="2.5"/>'
            '</g>')


def d_moms_key():
    return '<g filter="url(#fShadow)">' + key("url(#gBrass)", "#4a3410", "oval", bits=2, length=1.25, slim=True, tilt=-45) + '</g>'


def d_silver_key():
    return '<g filter="url(#fShadow)">' + key("url(#gSilver)", "#4a525c", "trefoil", bits=2, length=0.8, tilt=-30) + '</g>'


def d_clock_hand():
    return ('<g filter="url(#fShadow)" transform="rotate(-40 50 50)">'
            '<path d="M50 92 L46 60 Q40 52 50 40 Q60 52 54 60 Z" fill="url(#gIron)" stroke="#0a0a0c" stroke-width="1.2"/>'
            '<path d="M50 40 L44 24 L50 8 L56 24 Z" fill="url(#gIron)" stroke="#0a0a0c" stroke-width="1.2"/>'
            '<circle cx="50" cy="50" r="4" fill="#d8b64a"/><circle cx="50" cy="88" r="6" fill="url(#gIron)" stroke="#0a0a0c"/>'
            '<circle cx="50" cy="88" r="2" fill="#d8b64a"/>'
            '</g>')


def d_gold_key():
    return '<g filter="url(#fShadow)">' + key("url(#gGold)", "#6a4a08", "trefoil", bits=3, length=1.1, tilt=-35, jewel="#c0203a") + '</g>'


def d_ladder():
    b = ['<g filter="url(#fShadow)" transform="rotate(8 50 50)">']
    b.append('<rect x="28" y="4" width="6" height="92" rx="2" fill="url(#gWoodH)" stroke="#2a1608"/>')
    b.append('<rect x="66" y="4" width="6" height="92" rx="2" fill="url(#gWoodH)" stroke="#2a1608"/>')
    for i in range(8):
        y = 12 + i * 11
        b.append('<rect x="33" y="%g" width="34" height="4" fill="url(#gWood)" stroke="#2a1608" stroke-width="0.8"/>' % y)
    b.append("</g>")
    return "".join(b)


def d_battery_one():
    return battery("9V", "#2a5fb0")


def d_battery_two():
    return battery("9V", "#c0581c")


def d_orange_bottle():
    return ('<g filter="url(#fShadow)">'
            '<path d="M42 8 L58 8 L58 30 Q76 38 76 56 L76 88 Q76 94 70 94 L30 94 Q24 94 24 88 L24 56 Q24 38 42 30 Z" fill="url(#gBottle)" stroke="#0e200c" stroke-width="1.5"/>'
            '<path d="M27 60 L73 60 L73 88 Q73 91 70 91 L30 91 Q27 91 27 88 Z" fill="url(#gOrange)" opacity="0.9"/>'
            '<rect x="40" y="4" width="20" height="8" rx="2" fill="#7a4e2a" stroke="#2a1608"/>'
            '<rect x="30" y="64" width="40" height="18" fill="url(#gPaper)" stroke="#6a5a3a" stroke-width="0.8"/>'
            '<path d="M36 72 L64 72 M40 77 L60 77" stroke="#6a3a1a" stroke-width="1.5"/>'
            '<rect x="31" y="40" width="5" height="46" fill="#fff" opacity="0.25"/>'
            '</g>')


def d_pot():
    return pot(False)


def d_matches():
    b = ['<g filter="url(#fShadow)" transform="rotate(-10 50 50)">']
    b.append('<rect x="14" y="30" width="72" height="44" rx="2" fill="#d8c090" stroke="#4a3418" stroke-width="1.5"/>')
    b.append('<rect x="14" y="30" width="72" height="44" rx="2" fill="none"/>')
    b.append('<rect x="14" y="36" width="72" height="32" fill="#b32a1e"/>')
    b.append('<polygon points="%s" fill="#ffd27a"/>' % pts(star_points(50, 52, 12, 5, 8)))
    b.append('<rect x="14" y="30" width="72" height="4" fill="#5a3a1a"/><rect x="14" y="70" width="72" height="4" fill="#5a3a1a"/>')
    for i in range(3):
        x = 24 + i * 7
        b.append('<rect x="%g" y="12" width="3" height="22" fill="#e8d4a0"/><ellipse cx="%g" cy="11" rx="3" ry="4" fill="#8a1a10"/>' % (x, x + 1.5))
    b.append("</g>")
    return "".join(b)


def d_amino_acids():
    return ('<g filter="url(#fShadow)">'
            '<polygon points="20,30 62,22 82,34 82,82 40,92 20,80" fill="#e8e2d0" stroke="#4a4438" stroke-width="1.5"/>'
            '<polygon points="20,30 62,22 82,34 40,42" fill="#f8f4e8" stroke="#4a4438" stroke-width="1"/>'
            '<polygon points="40,42 82,34 82,82 40,92" fill="#cfc8b2"/>'
            '<polygon points="22,46 39,50 39,70 22,66" fill="#3a7a5a"/>'
            '<g transform="matrix(1 0.1 0 1 0 0)">' + text(30, 58, "AMINO", 5.5, "#1e3a2a", family="DejaVu Sans") + text(30, 64, "ACIDS", 5.5, "#1e3a2a", family="DejaVu Sans") + '</g>'
            '<g transform="matrix(1 -0.19 0 1 0 0)"><circle cx="60" cy="70" r="8" fill="none" stroke="#3a7a5a" stroke-width="2"/>'
            '<circle cx="60" cy="70" r="2" fill="#3a7a5a"/><line x1="60" y1="62" x2="60" y2="56" stroke="#3a7a5a" stroke-width="2"/></g>'
            '</g>')


def d_bucket():
    return ('<g filter="url(#fShadow)">'
            '<path d="M20 34 L80 34 L72 90 L28 90 Z" fill="url(#gIron)" stroke="#0e0e10" stroke-width="1.5"/>'
            '<ellipse cx="50" cy="34" rx="30" ry="7" fill="#1a1a1e" stroke="#55555c" stroke-width="2"/>'
            '<path d="M22 46 L78 46 M24 72 L76 72" stroke="#6a6a72" stroke-width="3"/>'
            '<path d="M20 36 Q50 -6 80 36" fill="none" stroke="#8a8a92" stroke-width="2.5"/>'
            '<circle cx="38" cy="60" r="3" fill="#8a4a1a" opacity="0.7"/><circle cx="62" cy="80" r="4" fill="#8a4a1a" opacity="0.6"/>'
            '</g>')


def d_hairpin():
    return ('<g filter="url(#fShadow)" transform="rotate(-30 50 50)">'
            '<path d="M40 92 L40 20 Q50 4 60 20 L60 50 Q56 56 60 62 L60 92" fill="none" stroke="#2a2a30" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M40 92 L40 20 Q50 4 60 20" fill="none" stroke="#8a8a96" stroke-width="1.2"/>'
            '<circle cx="50" cy="12" r="6" fill="#c23a7a" stroke="#4a0a2a"/><circle cx="48" cy="10" r="2" fill="#fff" opacity="0.6"/>'
            '</g>')


def d_little_house():
    b = ['<g filter="url(#fShadow)">']
    b.append('<rect x="22" y="44" width="56" height="44" fill="url(#gStone)" stroke="#3a3630" stroke-width="1.5"/>')
    for row in range(4):
        y = 48 + row * 10
        for col in range(4):
            x = 22 + col * 14 + (7 if row % 2 else 0)
            b.append('<rect x="%g" y="%g" width="13" height="9" fill="none" stroke="#5a554c" stroke-width="0.7"/>' % (min(x, 65), y))
    b.append('<polygon points="16,46 50,16 84,46" fill="#5a3a4a" stroke="#2a1a22" stroke-width="1.5"/>')
    b.append('<rect x="62" y="18" width="8" height="16" fill="url(#gStone)" stroke="#3a3630"/>')
    b.append('<rect x="44" y="66" width="12" height="22" fill="#4a2c16"/>')
    b.append('<rect x="28" y="54" width="10" height="10" fill="#ffd27a" stroke="#3a3630"/><rect x="62" y="54" width="10" height="10" fill="#ffd27a" stroke="#3a3630"/>')
    b.append("</g>")
    return "".join(b)


def d_wires():
    cols = ["#d8302a", "#2a7ad8", "#e8c02a", "#2aa84a", "#e87a2a"]
    b = ['<g filter="url(#fShadow)" fill="none" stroke-linecap="round">']
    for i, c in enumerate(cols):
        y0 = 24 + i * 11
        b.append('<path d="M14 %g C 36 %g, 60 %g, 86 %g" stroke="%s" stroke-width="4"/>' % (y0, y0 - 22 + i * 6, y0 + 26 - i * 5, y0 + 8, c))
        b.append('<rect x="8" y="%g" width="8" height="5" fill="#222" stroke="none"/><rect x="84" y="%g" width="8" height="5" fill="#222" stroke="none"/>' % (y0 - 2.5, y0 + 5.5))
        b.append('<line x1="4" y1="%g" x2="8" y2="%g" stroke="#ccc" stroke-width="1.5"/>' % (y0, y0))
    b.append("</g>")
    return "".join(b)


def d_heat_sink():
    b = ['<g filter="url(#fShadow)">']
    b.append('<rect x="16" y="66" width="68" height="14" fill="url(#gSilver)" stroke="#3a424c" stroke-width="1.2"/>')
    for i in range(9):
        x = 18 + i * 7.6
        b.append('<rect x="%g" y="22" width="4" height="46" fill="url(#gSilver)" stroke="#4a525c" stroke-width="0.8"/>' % x)
    b.append('<rect x="30" y="80" width="40" height="8" fill="#2a6a3a" stroke="#0a2a14"/>')
    b.append('<rect x="34" y="88" width="3" height="6" fill="#d8b64a"/><rect x="48" y="88" width="3" height="6" fill="#d8b64a"/><rect x="62" y="88" width="3" height="6" fill="#d8b64a"/>')
    b.append("</g>")
    return "".join(b)


def d_screwdriver():
    return ('<g filter="url(#fShadow)" transform="rotate(-45 50 50)">'
            '<rect x="46.5" y="46" width="7" height="46" fill="url(#gSteel)" stroke="#2a3038"/>'
            '<rect x="45" y="90" width="10" height="5" fill="url(#gSteel)" stroke="#2a3038"/>'
            '<path d="M40 8 Q50 2 60 8 L62 46 Q50 52 38 46 Z" fill="#c8301e" stroke="#4a0a04" stroke-width="1.5"/>'
            '<path d="M44 10 L44 44 M50 8 L50 46 M56 10 L56 44" stroke="#8a1a0a" stroke-width="1.5"/>'
            '<ellipse cx="43" cy="20" rx="2" ry="9" fill="#fff" opacity="0.3"/>'
            '</g>')


def d_oil_spritzer():
    return ('<g filter="url(#fShadow)">'
            '<path d="M22 56 Q22 40 44 38 Q66 40 66 56 L66 86 Q44 94 22 86 Z" fill="url(#gCopper)" stroke="#3a1a08" stroke-width="1.5"/>'
            '<ellipse cx="44" cy="40" rx="12" ry="4" fill="#8a4a1a" stroke="#3a1a08"/>'
            '<path d="M52 40 L88 10 L92 14 L58 46 Z" fill="url(#gBrass)" stroke="#4a3410" stroke-width="1.2"/>'
            '<path d="M66 60 Q84 60 80 80 Q76 86 66 82" fill="none" stroke="#3a1a08" stroke-width="4"/>'
            '<circle cx="92" cy="11" r="2" fill="#2a1a08"/>'
            '<path d="M28 52 L28 84" stroke="#fff" stroke-width="3" opacity="0.25"/>'
            '</g>')


def d_gem():
    outline = [(30, 30), (70, 30), (88, 46), (50, 90), (12, 46)]
    return ('<g filter="url(#fShadow)">'
            '<polygon points="%s" fill="url(#gGem)" stroke="#3a0430" stroke-width="1.5"/>'
            '<polygon points="30,30 70,30 60,46 40,46" fill="#ffb8e8" opacity="0.8"/>'
            '<polygon points="12,46 40,46 50,90" fill="#8a1070" opacity="0.7"/>'
            '<polygon points="88,46 60,46 50,90" fill="#d04aa8" opacity="0.6"/>'
            '<polyline points="12,46 88,46" fill="none" stroke="#ffd8f0" stroke-width="1"/>'
            '<polygon points="%s" fill="#fff" opacity="0.9"/>'
            '</g>' % (pts(outline), pts(star_points(36, 36, 5, 1.5, 4))))


def d_crowbar():
    return ('<g filter="url(#fShadow)" transform="rotate(-40 50 50)">'
            '<path d="M47 92 L47 22 Q47 8 60 8 Q70 8 72 16 L66 18 Q62 14 58 16 Q54 18 54 24 L54 92 Z" fill="#b3261e" stroke="#3a0a08" stroke-width="1.5"/>'
            '<path d="M47 92 L44 98 L50 96 L56 98 L54 92 Z" fill="url(#gIron)" stroke="#1a1a1a"/>'
            '<path d="M49 30 L49 88" stroke="#ff8a7a" stroke-width="1.5" opacity="0.6"/>'
            '</g>')


def _sym_ring():
    return ('<circle cx="50" cy="52" r="13" fill="none" stroke-width="5"/>'
            '<polygon points="44,38 50,28 56,38" stroke-width="1"/>')


def _sym_sword():
    return ('<polygon points="48,20 52,20 53,66 47,66" stroke-width="1"/>'
            '<rect x="38" y="64" width="24" height="5" rx="2" stroke-width="1"/>'
            '<rect x="47.5" y="69" width="5" height="10" stroke-width="1"/><circle cx="50" cy="82" r="3" stroke-width="1"/>')


def _sym_skull():
    return ('<path d="M34 50 Q34 28 50 28 Q66 28 66 50 Q66 58 60 60 L60 70 L40 70 L40 60 Q34 58 34 50 Z" stroke-width="1"/>'
            '<circle cx="43" cy="49" r="5" fill="#e8c868" stroke="none"/><circle cx="57" cy="49" r="5" fill="#e8c868" stroke="none"/>'
            '<path d="M44 64 L44 70 M50 64 L50 70 M56 64 L56 70" stroke="#e8c868" stroke-width="1.5"/>')


def _sym_fetus():
    return ('<circle cx="50" cy="50" r="20" fill="none" stroke-width="2"/>'
            '<path d="M54 36 Q64 40 62 52 Q60 64 48 64 Q38 62 40 52 Q42 46 48 48 Q52 50 50 54" fill="none" stroke-width="4"/>'
            '<circle cx="55" cy="38" r="6" stroke-width="1"/>')


def _sym_sun():
    rays = "".join('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke-width="3"/>' % (polar(50, 58, 16, a) + polar(50, 58, 24, a))
                   for a in range(-170, 0, 25))
    return rays + '<path d="M36 58 A14 14 0 0 1 64 58 Z" stroke-width="1"/><line x1="26" y1="60" x2="74" y2="60" stroke-width="3"/>' \
        '<line x1="32" y1="67" x2="68" y2="67" stroke-width="2"/>'


def _sym_diploma():
    return ('<polygon points="50,26 74,36 50,46 26,36" stroke-width="1"/>'
            '<path d="M36 40 L36 48 Q50 54 64 48 L64 40" stroke-width="1"/>'
            '<line x1="70" y1="38" x2="70" y2="50" stroke-width="1.5"/>'
            '<rect x="32" y="58" width="36" height="10" rx="5" stroke-width="1"/>'
            '<line x1="50" y1="56" x2="50" y2="72" stroke="#e8c868" stroke-width="2"/>')


def _sym_horse():
    return ('<path d="M26 72 Q50 84 74 72" fill="none" stroke-width="4"/>'
            '<path d="M36 70 L38 56 L60 56 L62 70 M38 56 Q36 46 40 44 L58 46 Q62 36 56 30 Q64 30 66 40 Q68 48 62 56" stroke-width="2"/>'
            '<path d="M40 44 L58 46 L60 56 L38 56 Z" stroke-width="1"/>')


def _sym_cane():
    return ('<path d="M54 80 L54 36 Q54 24 44 24 Q34 24 34 34" fill="none" stroke-width="6"/>'
            '<circle cx="54" cy="81" r="3" stroke-width="1"/>')


def d_coin(sym):
    return lambda: '<g filter="url(#fShadow)">' + coin(sym()) + '</g>'


def d_togu_root():
    return ('<g filter="url(#fShadow)" fill="none" stroke-linecap="round">'
            '<path d="M50 10 Q44 30 52 46 Q60 62 48 78 Q42 86 46 94" stroke="#6a4a2a" stroke-width="10"/>'
            '<path d="M50 10 Q44 30 52 46 Q60 62 48 78 Q42 86 46 94" stroke="#9a7448" stroke-width="4"/>'
            '<path d="M52 44 Q70 40 82 50" stroke="#6a4a2a" stroke-width="5"/><path d="M50 60 Q30 58 18 70" stroke="#6a4a2a" stroke-width="5"/>'
            '<path d="M82 50 Q90 52 92 60 M18 70 Q12 76 14 84 M48 78 Q60 84 64 92" stroke="#6a4a2a" stroke-width="2.5"/>'
            '<circle cx="51" cy="30" r="4" fill="#9a3a7a" stroke="none"/><circle cx="55" cy="54" r="3" fill="#9a3a7a" stroke="none"/>'
            '<path d="M48 12 Q56 2 62 8 Q56 10 52 16" fill="#5a8a3a" stroke="#2a4a1a" stroke-width="1"/>'
            '</g>')


def d_statuette():
    return ('<g filter="url(#fShadow)">'
            '<path d="M44 40 Q20 30 8 10 Q24 18 36 16 Q30 26 46 34 Z" fill="url(#gGold)" stroke="#6a4a08"/>'
            '<path d="M56 40 Q80 30 92 10 Q76 18 64 16 Q70 26 54 34 Z" fill="url(#gGold)" stroke="#6a4a08"/>'
            '<path d="M14 14 L30 26 M22 12 L38 26 M86 14 L70 26 M78 12 L62 26" stroke="#8a6212" stroke-width="1"/>'
            '<circle cx="50" cy="22" r="7" fill="url(#gGold)" stroke="#6a4a08"/>'
            '<path d="M44 30 Q50 28 56 30 L60 78 L40 78 Z" fill="url(#gGold)" stroke="#6a4a08"/>'
            '<path d="M46 40 L44 76 M54 40 L56 76" stroke="#8a6212" stroke-width="1"/>'
            '<rect x="34" y="78" width="32" height="8" rx="1" fill="url(#gBrass)" stroke="#4a3410"/>'
            '<rect x="30" y="86" width="40" height="8" rx="1" fill="url(#gBrass)" stroke="#4a3410"/>'
            '</g>')


def d_lab_key():
    return '<g filter="url(#fShadow)">' + key("url(#gSteel)", "#1e262e", "square", bits=3, length=1.1, tilt=-40) + '</g>'


def d_calculator():
    b = ['<g filter="url(#fShadow)" transform="rotate(-8 50 50)">']
    b.append('<rect x="24" y="8" width="52" height="84" rx="5" fill="url(#gPlastic)" stroke="#0a0a0e" stroke-width="1.5"/>')
    b.append('<rect x="30" y="14" width="40" height="16" rx="2" fill="#9ab89a" stroke="#1a2a1a"/>')
    b.append(text(67, 27, "0.", 11, "#1a2a1a", anchor="end", family="DejaVu Sans Mono"))
    for r in range(5):
        for c in range(4):
            col = "#c8602a" if c == 3 else "#d8d8dc"
            b.append('<rect x="%g" y="%g" width="8" height="8" rx="1.5" fill="%s" stroke="#111" stroke-width="0.6"/>' % (30 + c * 10.5, 36 + r * 11, col))
    b.append("</g>")
    return "".join(b)


def d_empty_test_tube():
    return test_tube()


def d_red_test_tube():
    return test_tube("url(#gRed)", "#ffb0a0")


def d_green_test_tube():
    return test_tube("url(#gOoze)", "#c8ff9a")


def d_power_tube():
    return ('<circle cx="50" cy="50" r="40" fill="url(#gGreenGlow)" opacity="0.7"/>'
            + lab_tube("#2aff5a", fill="url(#gGreenGlow)")
            + '<path d="M44 40 L54 52 L46 56 L56 72" fill="none" stroke="#f0fff0" stroke-width="2"/>')


def d_pot_filled():
    return pot(True)


def d_pipette_empty():
    return pipette()


def d_pipette_filled():
    return pipette("url(#gPurple)")


# (item, icon texture, close-up picture, drawing)
ITEMS = [
    ("item_FrontDoorKey", "element_FrontDoorKey_v002a001", "detail_FrontDoorKey_v003a002", d_front_door_key),
    ("item_Rope", "element_inven_rope_v001a001", "detail_Rope_v001a002", d_rope),
    ("item_DragonFly", "element_inven_dragonfly_v001a001", "detail_DragonFly_v001a002", d_dragonfly),
    ("item_Mask", "element_Mask_Item_v001a002", "detail_Mask_v001a002", d_mask),
    ("item_MomsKey", "element_inven_momsKey_v001a001", "detail_momsKey_v001a002", d_moms_key),
    ("item_SilverKey", "element_silver_key_iven_v001a001", "detail_SilverKey_v001a002", d_silver_key),
    ("item_ClockHand", "element_ClockHourHand_inven_v001a001", "detail_ClockHand_v001a002", d_clock_hand),
    ("item_CoinRing", "element_Coin_Ring_inven_v001a001", "detail_coin_ring_v001a002", d_coin(_sym_ring)),
    ("item_GoldKey", "element_GoldKey_inven_v001a001", "detail_goldkey_v001a002", d_gold_key),
    ("item_Ladder", "element_ladder_inven_v001a001", "detail_ladder_v001a002", d_ladder),
    ("item_BatteryOne", "element_inven_battery_one_v001a001", "detail_batteryOne_v001a002", d_battery_one),
    ("item_BatteryTwo", "element_inven_battery_two_v001a001", "detail_batteryTwo_v001a002", d_battery_two),
    ("item_OrangeBottle", "element_GreenBottle_v002a001", "detail_greenBottle_v001a002", d_orange_bottle),
    ("item_Pot", "element_pot_inven_v001a001", "detail_pot_v001a002", d_pot),
    ("item_Matches", "element_matches_inventory_v001a001", "detail_matches_v001a002", d_matches),
    ("item_AminoAcids", "element_AminoAcids_inven_v001a001", "detail_AminoAcids_v001a002", d_amino_acids),
    ("item_Bucket", "element_Bucket_inven_v001a001", "detail_bucket_v001a002", d_bucket),
    ("item_HairPin", "element_HairPin_inven_v001a001", "detail_Hairpin_v001a002", d_hairpin),
    ("item_LittleHouse", "element_LittleHouse_inven_v001a001", "detail_LittleHouse_v001a002", d_little_house),
    ("item_Wires", "element_wires_inven_v001a001", "detail_Wires_v001a002", d_wires),
    ("item_HeatSink", "element_HeatSink_inven_v001a001", "detail_HeatSink_v001a002", d_heat_sink),
    ("item_ScrewDriver", "element_screwdriver_inven_v001a001", "detail_screwdriver_v001a002", d_screwdriver),
    ("item_OilSpritzer", "element_OilSpritzer_inven_v001a001", "detail_oil_spritzer_v001a002", d_oil_spritzer),
    ("item_Gem", "gem_inven_v001a001", "detail_gem_v001a002", d_gem),
    ("item_CrowBar", "element_Crowbar_inventory_v001a001", "detail_crowbar_v001a002", d_crowbar),
    ("item_CoinSword", "element_Coin_Sword_inven_v001a001", "detail_coin_sword_v001a002", d_coin(_sym_sword)),
    ("item_CoinSkull", "element_Coin_Skull_inven_v001a001", "detail_coin_skull_v001a002", d_coin(_sym_skull)),
    ("item_CoinFetus", "element_Coin_Fetus_inven_v001a001", "detail_coin_fetus_v001a002", d_coin(_sym_fetus)),
    ("item_CoinSun", "element_Coin_Sun_inven_v001a001", "detail_coin_sun_v001a002", d_coin(_sym_sun)),
    ("item_ToguRoot", "element_ToguRoot_inven_v001a001", "detail_ToguRoot_v001a002", d_togu_root),
    ("item_CoinDiploma", "element_Coin_Diploma_inven_v001a001", "detail_coin_diploma_v001a002", d_coin(_sym_diploma)),
    ("item_CoinHorse", "element_Coin_Horse_inven_v001a001", "detail_coin_horse_v001a002", d_coin(_sym_horse)),
    ("item_CoinCane", "element_Coin_Cane_inven_v001a001", "detail_coin_cain_v001a002", d_coin(_sym_cane)),
    ("item_Statuette", "element_statuette_inven_v001a001", "detail_Statuette_v001a002", d_statuette),
    ("item_LabKey", "element_LabKey_inven_v001a001", "detail_labKey_v001a002", d_lab_key),
    ("item_TubeGreen", "element_tube_green_inven_v001a001", "detail_TubeGreenEmpty_v001a002", lambda: lab_tube("#2ac84a")),
    ("item_TubeRed", "element_tube_red_inven_v001a001", "detail_TubeRedEmpty_v001a002", lambda: lab_tube("#d8302a")),
    ("item_Pipette", "element_pipette_iven_v001a001", "detail_PipetteEmpty_v001a002", d_pipette_empty),
    ("item_EmptyTestTube", "element_Empty_TestTube_v001a001", "detail_empty_testtube_v001a002", d_empty_test_tube),
    ("item_PipetteFilled", "element_pipette_filled_iven_v001a001", "detail_PipetteFilled_v001a002", d_pipette_filled),
    ("item_RedTestTube", "element_RedTestTube_inventory_v001a001", "detail_red_testtube_v001a001", d_red_test_tube),
    ("item_TubeRedFilled", "element_tube_red_filled_inven_v001a001", "detail_TubeRedFilled_v001a002", lambda: lab_tube("#d8302a", "url(#gRed)")),
    ("item_PotFilled", "element_pot_filled_inven_v001a001", "detail_potFilled_v001a002", d_pot_filled),
    ("item_GreenTestTube", "element_GreenTestTube_inventory_v001a001", "detail_green_testtube_v001a001", d_green_test_tube),
    ("item_TubeGreenFilled", "element_tube_green_filled_inven_v001a001", "detail_TubeGreenFilled_v001a002", lambda: lab_tube("#2ac84a", "url(#gOoze)")),
    ("item_PowerTube", "element_PowerTube_Filled_inven_v001a001", "detail_powerTube_v001a002", d_power_tube),
    ("item_Calculator", "element_calculator_inventory_v001a001", "detail_calculator_v001a002", d_calculator),
]


def icon_svg(draw):
    return doc(ICON, ICON, draw(), vb="0 0 100 100")


def closeup_svg(draw):
    # The item on dark velvet in a wooden case frame with a brass inlay, lit from the upper
    # left like the rest of the house.
    s = CLOSEUP
    defs = ('<radialGradient id="cuVelvet" cx="0.42" cy="0.38" r="0.7">'
            '<stop offset="0" stop-color="#4a3870"/><stop offset="0.55" stop-color="#2a1f44"/>'
            '<stop offset="1" stop-color="#120c1e"/></radialGradient>'
            '<linearGradient id="cuBevel" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff3b0" stop-opacity="0.45"/>'
            '<stop offset="0.5" stop-color="#fff3b0" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.5"/></linearGradient>')
    studs = "".join('<circle cx="%d" cy="%d" r="6" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="1.2"/>'
                    '<circle cx="%d" cy="%d" r="2" fill="#fff3b0" opacity="0.7"/>' % (x, y, x - 2, y - 2)
                    for x, y in ((22, 22), (458, 22), (22, 458), (458, 458)))
    # grain along each side of the frame
    grain = "".join('<path d="M%d %d H%d M%d %d H%d M%d %d V%d M%d %d V%d" stroke="#3a2010" stroke-width="0.9" opacity="0.45"/>'
                    % (30 + o, 9 + k, 450 - o, 30 + o, 471 - k, 450 - o, 9 + k, 30 + o, 450 - o, 471 - k, 30 + o, 450 - o)
                    for k, o in ((5, 6), (11, 14), (18, 4), (23, 20)))
    body = ('<rect x="3" y="3" width="474" height="474" rx="22" fill="url(#gWoodH)" stroke="#2a1608" stroke-width="4"/>'
            '<rect x="3" y="3" width="474" height="474" rx="22" fill="url(#cuBevel)"/>'
            + grain
            + '<path d="M8 8 L34 34 M472 8 L446 34 M8 472 L34 446 M472 472 L446 446" stroke="#2a1608" stroke-width="1.5" opacity="0.8"/>'
            '<rect x="34" y="34" width="412" height="412" rx="10" fill="#1a0e06" stroke="#2a1608" stroke-width="3"/>'
            '<rect x="38" y="38" width="404" height="404" rx="8" fill="url(#cuVelvet)"/>'
            '<rect x="38" y="38" width="404" height="404" rx="8" fill="none" stroke="#000" stroke-width="6" opacity="0.35" filter="url(#fBlur1)"/>'
            '<rect x="28" y="28" width="424" height="424" rx="13" fill="none" stroke="url(#gBrass)" stroke-width="2.5"/>'
            + studs
            + '<ellipse cx="220" cy="200" rx="150" ry="130" fill="#b890d8" opacity="0.10" filter="url(#fBlur14)"/>'
            + '<ellipse cx="240" cy="412" rx="140" ry="16" fill="#000" opacity="0.45" filter="url(#fBlur6)"/>'
            + '<g transform="translate(70 60) scale(3.4)">%s</g>' % draw())
    return doc(s, s, body, defs=defs)
