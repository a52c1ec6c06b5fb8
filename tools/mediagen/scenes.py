"""Scenes: one SVG per scene is the single source of its plate, its element
pictures and its tap regions.  See README.md for the conventions.

art/scenes/<Scene>/<Scene>.svg  (800 x 480 viewBox)
  <svg data-plate="plate_foyer_v001a001.jpg" data-folder="Foyer" ...>
    ... the drawing of the plate ...
    <g id="element_door_open" data-atlas="Foyer_SpriteSheet.png"> ... </g>
    <g id="element_key"> ... </g>                 (own file element_key.png)
    <g id="regions">
      <polygon id="hit_door" points="10,20 60,20 60,200 10,200"/>
      <rect id="hit_key" x="300" y="200" width="40" height="30"/>
    </g>
    <g id="places">                               (optional)
      <rect id="light_pos01" x="216" y="318" width="32" height="32"/>
    </g>
  </svg>

A place is where the scene shows a picture that is made elsewhere (the
preloaded puzzle atlases): it goes into layout.json's "pictures" with its box
and "place": true, and is drawn neither into the plate nor into a file.

A group with data-file or data-atlas is a picture whatever its id (the pages of
an overlay, such as "plate_newspaper_v001a004"); data-box="x y w h" cuts a
picture to that box instead of its drawn bounds (the frames of one clip, and
pictures the game places itself).  data-path on the <svg> names a media folder
of its own (data-path="graphics/IntroSequence/").

Writes under graphics/InGame/<folder>/: the plate (without the element groups
and the regions layer), every element picture cropped to its drawn bounds
(own files or packed into the atlases named), and layout.json:
  {"plate": "plate_....jpg",
   "pictures": {"element_x": {"x": .., "y": .., "w": .., "h": .., "file" or "atlas": ..}},
   "regions": {"hit_x": [[x, y], ...]},
   "drawn": {"hit_x": [[x, y, w, h], ...]},     (only with data-region parts)
   "seen": [[x, y, w, h], ...]}                  (only with data-seen parts)
and contact/graphics_InGame_<folder>.png for review.
"""

import copy
import json
import os
import re
import xml.etree.ElementTree as ET

import cairo
import numpy as np

import atlas
import clues
import raster
from common import write_text_atomic

SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
STAGE_W, STAGE_H = 800, 480


def _tag(el):
    return el.tag.split("}")[-1]


def _points(el):
    if _tag(el) == "polygon":
        nums = [float(v) for v in re.split(r"[\s,]+", el.get("points", "").strip()) if v]
        return [[nums[i], nums[i + 1]] for i in range(0, len(nums) - 1, 2)]
    if _tag(el) == "rect":
        x, y = float(el.get("x", 0)), float(el.get("y", 0))
        w, h = float(el.get("width")), float(el.get("height"))
        return [[x, y], [x + w, y], [x + w, y + h], [x, y + h]]
    raise ValueError("tap region %s must be a polygon or a rect" % el.get("id"))


class Scene:
    def __init__(self, folder):
        self.src_dir = folder
        self.name = os.path.basename(os.path.normpath(folder))
        self.svg_path = os.path.join(folder, self.name + ".svg")
        # {{ ... }} in the drawing: a clue worked out from the game's shared answers
        with open(self.svg_path, encoding="utf-8") as f:
            self.tree = ET.ElementTree(ET.fromstring(clues.substitute(f.read())))
        root = self.tree.getroot()
        # data-expand="hexgrid": shapes computed by a module of the tool from one table
        # (the microscope's cells), added to the drawing before it is read
        if root.get("data-expand"):
            import importlib

            importlib.import_module(root.get("data-expand")).expand(root)
        self.folder = root.get("data-folder", self.name)
        self.plate = root.get("data-plate", "plate_%s.jpg" % self.name)
        # data-path: a media folder of its own instead of graphics/InGame/<folder>/
        self.out_rel = root.get("data-path", "graphics/InGame/%s/" % self.folder)
        self.elements = []  # (id, file or None, atlas or None)
        self.boxes = {}  # id -> (x, y, w, h) for pictures cut to a fixed box (data-box)
        for el in root.iter():
            # a picture: an "element_" group, or any group that names its file or atlas
            # (pages of an overlay such as "plate_newspaper_...")
            if _tag(el) == "g" and ((el.get("id") or "").startswith("element_") or
                                    el.get("data-file") or el.get("data-atlas")):
                at = el.get("data-atlas")
                f = None if at else el.get("data-file", el.get("id") + ".png")
                self.elements.append((el.get("id"), f, at))
                if el.get("data-box"):
                    self.boxes[el.get("id")] = tuple(int(float(v)) for v in el.get("data-box").split())
        self.regions = {}
        layer = self._find("regions")
        if layer is not None:
            for el in layer.iter():
                if (el.get("id") or "").startswith("hit_"):
                    self.regions[el.get("id")] = _points(el)
        # data-region="hit_x [hit_y]" on any part of the drawing: the thing those regions
        # answer for; its drawn bounds go into layout.json's "drawn" (the kit checks that
        # the regions cover it and that the HUD leaves it clear)
        # data-seen on a part the player must see (a window, a dial): its bounds go into
        # layout.json's "seen", which the HUD must leave clear
        self.drawn = []  # (element id, region names; none for a part only seen)
        for el in root.iter():
            if el.get("data-region") or el.get("data-seen") is not None:
                if not el.get("id"):
                    el.set("id", "drawn_%d" % len(self.drawn))
                self.drawn.append((el.get("id"), (el.get("data-region") or "").split()))
        self.places = {}
        layer = self._find("places")
        if layer is not None:
            for el in layer.iter():
                if _tag(el) == "rect" and el.get("id"):
                    self.places[el.get("id")] = {"x": _num(float(el.get("x", 0))), "y": _num(float(el.get("y", 0))),
                                                 "w": _num(float(el.get("width"))), "h": _num(float(el.get("height"))),
                                                 "place": True}

    def _find(self, id_):
        for el in self.tree.getroot().iter():
            if el.get("id") == id_:
                return el
        return None

    def atlases(self):
        names = []
        for _, _, at in self.elements:
            if at and at not in names:
                names.append(at)
        return names

    def outputs(self):
        files = ([self.out_rel + self.plate] if self.plate else []) + [self.out_rel + "layout.json",
                 "contact/%s.png" % (self.out_rel.rstrip("/").replace("/", "_"))]
        files += [self.out_rel + f for _, f, _ in self.elements if f]
        for at in self.atlases():
            files += [self.out_rel + at, self.out_rel + os.path.splitext(at)[0] + ".xml"]
        return files

    def _text_keeping(self, keep_id=None):
        """SVG text of the plate (keep_id None) or of one element alone."""
        tree = copy.deepcopy(self.tree)
        root = tree.getroot()
        parents = {c: p for p in root.iter() for c in p}
        if keep_id is None:
            picture_ids = {id_ for id_, _, _ in self.elements}
            drop = [el for el in root.iter() if el.get("id") in ("regions", "places") or
                    (_tag(el) == "g" and el.get("id") in picture_ids)]
            for el in drop:
                if el in parents:
                    parents[el].remove(el)
        else:
            target = next(el for el in root.iter() if el.get("id") == keep_id)
            keep = set()
            n = target
            while n is not None:
                keep.add(n)
                n = parents.get(n)

            def prune(node):
                for child in list(node):
                    if child in keep:
                        if child is not target:
                            prune(child)
                    elif _tag(child) != "defs":
                        node.remove(child)

            prune(root)
        root.set("width", str(STAGE_W))
        root.set("height", str(STAGE_H))
        return ET.tostring(root, encoding="unicode")

    def build(self, out_dir):
        base = os.path.join(out_dir, self.out_rel)
        plate_px = raster.render_svg(self._text_keeping(None), STAGE_W, STAGE_H)
        if self.plate:  # data-plate="": every full picture of the scene is an element
            raster.write_picture(os.path.join(base, self.plate), plate_px)
        layout = {"plate": self.plate, "pictures": {}, "regions": self.regions}
        packs = {at: [] for at in self.atlases()}
        crops = []
        for id_, f, at in self.elements:
            px = raster.render_svg(self._text_keeping(id_), STAGE_W, STAGE_H)
            # frames of one clip share their box; so do pictures the game places itself
            b = self.boxes.get(id_) or raster.alpha_bounds(px) or (0, 0, 1, 1)
            x, y, w, h = b
            crop = np.ascontiguousarray(px[y:y + h, x:x + w])
            entry = {"x": x, "y": y, "w": w, "h": h}
            if at:
                packs[at].append((id_, crop))
                entry["atlas"] = at
            else:
                raster.write_picture(os.path.join(base, f), crop)
                entry["file"] = f
            layout["pictures"][id_] = entry
            crops.append((id_, crop, x, y))
        layout["pictures"].update(self.places)
        for id_, names in self.drawn:
            b = raster.alpha_bounds(raster.render_svg(self._text_keeping(id_), STAGE_W, STAGE_H))
            if b:
                for name in names:
                    layout.setdefault("drawn", {}).setdefault(name, []).append(list(b))
                if not names:
                    layout.setdefault("seen", []).append(list(b))
        for at, regions in packs.items():
            sheet, table = atlas.compose(regions)
            raster.write_picture(os.path.join(base, at), sheet)
            write_text_atomic(os.path.join(base, os.path.splitext(at)[0] + ".xml"), atlas.atlas_xml(at, table))
        write_text_atomic(os.path.join(base, "layout.json"), layout_json(layout))
        self.contact(os.path.join(out_dir, "contact", self.out_rel.rstrip("/").replace("/", "_") + ".png"), plate_px, crops)

    def contact(self, path, plate_px, crops):
        """The plate with every element's box and every tap region drawn and named."""
        import contact as cs

        W, H = STAGE_W * 2, STAGE_H + 40
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
        ctx = cairo.Context(surf)
        ctx.set_source_rgb(0.1, 0.09, 0.13)
        ctx.paint()
        ctx.set_source_rgb(1, 0.85, 0.5)
        cs.label(ctx, 0, 26, W, "%s: plate %s, %d pictures, %d regions" % (self.folder, self.plate, len(crops), len(self.regions)), 16)
        plate = raster.array_to_surface(plate_px)
        for ox in (0, STAGE_W):
            ctx.set_source_surface(plate, ox, 40)
            ctx.paint()
        # left: the plate with its elements in place and their boxes
        for id_, crop, x, y in crops:
            ctx.set_source_surface(raster.array_to_surface(crop), x, 40 + y)
            ctx.paint()
            ctx.set_source_rgba(1, 0.85, 0.3, 0.9)
            ctx.set_line_width(1.5)
            ctx.rectangle(x + 0.5, 40 + y + 0.5, crop.shape[1] - 1, crop.shape[0] - 1)
            ctx.stroke()
            cs.label(ctx, x, 40 + y + 12, max(crop.shape[1], 60), id_, 10)
        # right: the bare plate with the tap regions
        for name, points in self.regions.items():
            ctx.new_path()
            for i, (px_, py_) in enumerate(points):
                (ctx.move_to if i == 0 else ctx.line_to)(STAGE_W + px_, 40 + py_)
            ctx.close_path()
            ctx.set_source_rgba(0.3, 1, 0.9, 0.18)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.3, 1, 0.9, 0.95)
            ctx.set_line_width(2)
            ctx.stroke()
            cx = sum(p[0] for p in points) / len(points)
            cy = sum(p[1] for p in points) / len(points)
            ctx.set_source_rgb(1, 1, 1)
            cs.label(ctx, STAGE_W + cx - 80, 40 + cy, 160, name, 11)
        surf.flush()
        raster.write_png(path, raster.surface_to_array(surf))


def _num(v):
    return int(v) if float(v).is_integer() else round(v, 2)


def layout_json(layout):
    """layout.json with one line per picture and per region."""
    lines = ["{", ' "plate": %s,' % json.dumps(layout["plate"]), ' "pictures": {']
    pics = sorted(layout["pictures"].items())
    for i, (k, v) in enumerate(pics):
        lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v, sort_keys=True), "," if i < len(pics) - 1 else ""))
    lines.append(" },")
    lines.append(' "regions": {')
    regs = sorted(layout["regions"].items())
    for i, (k, v) in enumerate(regs):
        pts = [[_num(x), _num(y)] for x, y in v]
        lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(pts), "," if i < len(regs) - 1 else ""))
    lines.append(" }" + ("," if layout.get("drawn") or layout.get("seen") else ""))
    if layout.get("drawn"):
        lines.append(' "drawn": {')
        drawn = sorted(layout["drawn"].items())
        for i, (k, v) in enumerate(drawn):
            lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v), "," if i < len(drawn) - 1 else ""))
        lines.append(" }" + ("," if layout.get("seen") else ""))
    if layout.get("seen"):
        lines.append(' "seen": %s' % json.dumps(layout["seen"]))
    lines.append("}")
    return "\n".join(lines) + "\n"


def scene_outputs(scene):
    from common import ART

    return Scene(os.path.join(ART, "scenes", scene)).outputs()


def build_scene(folder, out_dir):
    Scene(folder).build(out_dir)
