"""HUD pictures: inventory bar and its atlases, armed-item box, read-out bar,
menu, go-back and hint buttons, hint dialogue, and the item close-ups."""

from style import dialogue, doc, panel, engraved, LAMP, BRASS

from . import Atlas, File, Pic
from .items import ITEMS, ICON, CLOSEUP, icon_svg, closeup_svg

HUD = "graphics/HUD/"


def toggle(open_):
    # a leather satchel tab standing on the lower left corner
    chevron = "M20 22 L32 12 L44 22" if not open_ else "M20 12 L32 22 L44 12"
    body = ('<g filter="url(#fShadow)">'
            '<path d="M4 30 Q4 6 32 4 Q60 6 60 30 L60 101 L4 101 Z" fill="url(#gWood)" stroke="#2a1608" stroke-width="2.5"/>'
            '<path d="M10 34 Q10 14 32 12 Q54 14 54 34 L54 101 L10 101 Z" fill="none" stroke="%s" stroke-width="1.5" opacity="0.8"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
            '<g transform="translate(12 40)">'
            '<path d="M4 14 Q4 6 12 6 L28 6 Q36 6 36 14 L36 36 L4 36 Z" fill="#6a3a1e" stroke="#2a1208" stroke-width="1.5"/>'
            '<path d="M4 14 L36 14 L36 22 Q20 28 4 22 Z" fill="#8a5030" stroke="#2a1208" stroke-width="1.2"/>'
            '<path d="M14 6 Q14 0 20 0 Q26 0 26 6" fill="none" stroke="#2a1208" stroke-width="2"/>'
            '<rect x="17" y="20" width="6" height="7" rx="1" fill="url(#gBrass)" stroke="#4a3410"/></g>'
            '</g>' % (BRASS, chevron, LAMP if open_ else "#f3dc8c"))
    return doc(64, 101, body)


def bar_bg():
    w, h = 557, 89
    wells = "".join('<rect x="%d" y="16" width="66" height="66" rx="8" fill="#1a1226" fill-opacity="0.75" stroke="#0c0812" stroke-width="1.5"/>'
                    '<rect x="%d" y="17" width="64" height="64" rx="7" fill="none" stroke="%s" stroke-width="0.8" opacity="0.5"/>'
                    % (69 + 70 * i, 70 + 70 * i, BRASS) for i in range(6))
    body = ('<rect x="2" y="4" width="553" height="85" rx="14" fill="url(#gWood)" stroke="#2a1608" stroke-width="3"/>'
            '<rect x="8" y="9" width="541" height="78" rx="10" fill="none" stroke="%s" stroke-width="1.5" opacity="0.7"/>'
            '<rect x="2" y="4" width="553" height="6" rx="3" fill="#fff" opacity="0.12"/>%s' % (BRASS, wells))
    return doc(w, h, body)


def arrow(left):
    p = "M28 8 L8 35 L28 62 Z" if left else "M7 8 L27 35 L7 62 Z"
    body = ('<g filter="url(#fShadow)"><path d="%s" fill="url(#gBrass)" stroke="#4a3410" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#fff3b0" stroke-width="1" opacity="0.6" transform="translate(%d 0) scale(0.85 0.85) translate(3 6)"/></g>'
            % (p, p, 2 if left else 1))
    return doc(35, 70, body)


def highlight():
    body = ('<rect x="2" y="2" width="60" height="60" rx="8" fill="url(#gGlow)" opacity="0.85"/>'
            '<rect x="2" y="2" width="60" height="60" rx="8" fill="none" stroke="%s" stroke-width="3"/>' % LAMP)
    return doc(ICON, ICON, body)


def armed_box():
    w, h = 94, 130
    body = (panel(3, 3, 88, 124, r=12)
            + '<rect x="18" y="44" width="66" height="76" rx="8" fill="#1a1226" fill-opacity="0.8" stroke="#0c0812"/>'
            + '<path d="M22 26 L72 26" stroke="%s" stroke-width="2" opacity="0.6"/>' % BRASS
            + '<circle cx="47" cy="26" r="7" fill="url(#gGlow)"/>'
            + '<circle cx="47" cy="26" r="3.5" fill="%s"/>' % LAMP)
    return doc(w, h, body)


def read_out_bar():
    # A whole frame: the strip slides down to y 0, so its top edge shows too.  The text
    # (16, 16, three lines of the 24-point typewriter face, 26 apart) stays inside the inlay.
    w, h = 688, 112
    body = (dialogue(2, 2, 684, 108, 14, lines=((2.5, 2, 1.0), (6.5, 1, 0.4)), shadow=False, opacity=0.95)
            + "".join('<circle cx="%d" cy="%d" r="2.6" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="0.6"/>' % (x, y)
                      for x, y in ((672, 18), (672, 94))))
    return doc(w, h, body)


def menu_button():
    body = ('<g filter="url(#fShadow)"><circle cx="50" cy="50" r="44" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2.5"/>'
            '<circle cx="50" cy="50" r="36" fill="#2a1f44" stroke="#6e501c" stroke-width="2"/>'
            '<path d="M30 52 L50 32 L70 52 L64 52 L64 68 L36 68 L36 52 Z" fill="%s" stroke="#3a2410" stroke-width="1.5"/>'
            '<rect x="46" y="56" width="8" height="12" fill="#2a1f44"/>'
            '<rect x="40" y="48" width="6" height="5" fill="#2a1f44"/><rect x="54" y="48" width="6" height="5" fill="#2a1f44"/>'
            '<ellipse cx="36" cy="30" rx="10" ry="5" fill="#fff" opacity="0.3" transform="rotate(-35 36 30)"/></g>' % LAMP)
    return doc(100, 100, body)


def go_back():
    body = ('<g filter="url(#fShadow)"><rect x="8" y="6" width="92" height="76" rx="20" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2.5"/>'
            '<rect x="14" y="12" width="80" height="64" rx="15" fill="#2a1f44" stroke="#6e501c" stroke-width="1.5"/>'
            '<path d="M34 44 L50 26 L50 36 Q76 36 78 58 Q68 48 50 50 L50 60 Z" fill="%s" stroke="#3a2410" stroke-width="1.5" stroke-linejoin="round"/></g>' % LAMP)
    return doc(106, 90, body)


def hint_button():
    body = ('<g filter="url(#fShadow)"><rect x="4" y="4" width="52" height="78" rx="24" fill="url(#gBrass)" stroke="#3a2a0c" stroke-width="2"/>'
            '<rect x="10" y="10" width="40" height="66" rx="18" fill="#2a1f44"/>'
            '<ellipse cx="30" cy="42" rx="16" ry="26" fill="url(#gGlow)" opacity="0.5"/>'
            + engraved(30, 58, "?", 40, LAMP) + '</g>')
    return doc(60, 88, body)


def hint_bg():
    # shown at y 40: the hint's text lies in 60..190 of it, the solution's in 70..260 and the
    # "See Solution?" button's word about 226..253, so the rule under the button runs below
    # them all
    w, h = 800, 320
    body = (dialogue(40, 10, 720, 300, 26, studs=30)
            + '<path d="M260 268 L540 268" stroke="%s" stroke-width="1.5" opacity="0.6"/>' % BRASS
            + '<path d="M400 264 L404 268 L400 272 L396 268 Z" fill="url(#gBrass)"/>')
    return doc(w, h, body)


def item_icons():
    return [Pic(icon, ICON, ICON, icon_svg(draw)) for _, icon, _, draw in ITEMS]


def item_closeups():
    return [Pic(detail, CLOSEUP, CLOSEUP, closeup_svg(draw)) for _, _, detail, draw in ITEMS]


def outputs():
    icons = item_icons()
    sheet1 = [Pic("invenToggleClosed_v003a001", 64, 101, toggle(False)),
              Pic("invenToggleOpen_v003a001", 64, 101, toggle(True)),
              Pic("inventory_v06", 557, 89, bar_bg()),
              Pic("arrow_left_v001a002", 35, 70, arrow(True)),
              Pic("arrow_right_v001a002", 35, 70, arrow(False)),
              Pic("element_ArmedHighlight_v001a001", ICON, ICON, highlight())] + icons[:23]
    sheet2 = icons[23:]
    out = [Atlas(HUD + "Inventory/Inventory_SpriteSheet_01.png", sheet1),
           Atlas(HUD + "Inventory/Inventory_SpriteSheet_02.png", sheet2),
           File(HUD + "Inventory/armedItem_bg_v002a001.png", Pic("armedItem_bg_v002a001", 94, 130, armed_box())),
           File(HUD + "ReadOut/readOutBar_v003a001.png", Pic("readOutBar_v003a001", 688, 112, read_out_bar())),
           File(HUD + "Menu/element_hud_menu_v003a001.png", Pic("element_hud_menu_v003a001", 100, 100, menu_button())),
           File(HUD + "GoBack/element_hud_goBack_v003a001.png", Pic("element_hud_goBack_v003a001", 106, 90, go_back())),
           File(HUD + "Hint/questionMake_v001a001.png", Pic("questionMake_v001a001", 60, 88, hint_button())),
           File(HUD + "Hint/hint_bg_03a002.png", Pic("hint_bg_03a002", 800, 320, hint_bg()))]
    details = item_closeups()
    for i in range(5):
        out.append(Atlas(HUD + "InventoryDetails/InvenDetails_SpriteSheet_v%03d.png" % (i + 1), details[i * 10:(i + 1) * 10]))
    return out
