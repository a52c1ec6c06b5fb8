#!/usr/bin/python3
"""Marrowcrest media tool: writes the whole media folder from the sources in art/.

    /usr/bin/python3 tools/mediagen/mediagen.py --out build/media [--jobs N] [--force]

--out is the media folder itself (graphics/, audio/, fonts/ and contact/ go
into it).  Only what changed is made again (see common.py for the cache).
See tools/mediagen/README.md for how scenes, pictures and atlases are added.
"""

import argparse
import importlib
import inspect
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import ART, Cache, write_text_atomic  # noqa: E402
import atlas  # noqa: E402
import raster  # noqa: E402
import pictures  # noqa: E402
from pictures import Atlas, File  # noqa: E402

# the code that turns drawings into files; a change of it remakes every picture
RENDER_CODE = [os.path.join(HERE, n) for n in ("raster.py", "atlas.py", "mediagen.py", "fonts.py")]
CONTACT_CODE = RENDER_CODE + [os.path.join(HERE, "contact.py")]
SCENE_CODE = RENDER_CODE + [os.path.join(HERE, "scenes.py"), os.path.join(HERE, "contact.py"), os.path.join(HERE, "style.py"),
                            os.path.join(HERE, "clues.py"), os.path.join(HERE, "hexgrid.py"), os.path.join(HERE, "pictures", "items.py"), os.path.join(HERE, "..", "..", "src", "game", "Clues.h")]


def xml_path(path):
    return os.path.splitext(path)[0] + ".xml"


def output_files(o):
    return [o.path, xml_path(o.path)] if isinstance(o, Atlas) else [o.path]


def output_inputs(o, code):
    items = [code, type(o).__name__, o.path]
    pics = o.pics if isinstance(o, Atlas) else [o.pic]
    for p in pics:
        items += [p.name, "%dx%d" % (p.w, p.h), p.svg]
    return items


def render_pics(pics):
    memo = {}
    out = []
    for p in pics:
        key = (p.svg, p.w, p.h)
        if key not in memo:
            memo[key] = raster.render_svg(p.svg, p.w, p.h)
        out.append((p.name, memo[key]))
    return out


def make_output(args):
    out_dir, o = args
    t = time.time()
    if isinstance(o, File):
        px = raster.render_svg(o.pic.svg, o.pic.w, o.pic.h)
        raster.write_picture(os.path.join(out_dir, o.path), px)
    else:
        sheet, table = atlas.compose(render_pics(o.pics))
        raster.write_picture(os.path.join(out_dir, o.path), sheet)
        write_text_atomic(os.path.join(out_dir, xml_path(o.path)),
                          atlas.atlas_xml(os.path.basename(o.path), table))
    return o.path, time.time() - t


def make_contact(args):
    out_dir, rel, folder, entries = args
    import contact

    contact.sheet(os.path.join(out_dir, rel), folder, entries)
    return folder, 0.0


def make_scene(args):
    out_dir, scene = args
    import scenes

    scenes.build_scene(os.path.join(ART, "scenes", scene), out_dir)
    return scene, 0.0


def cost(o):
    pics = o.pics if isinstance(o, Atlas) else [o.pic]
    return sum(p.w * p.h for p in {(p.svg, p.w, p.h): p for p in pics}.values())


def contact_entries(outs):
    """folder -> [(label, svg, w, h)], in output order."""
    folders = {}
    for o in outs:
        folder = os.path.dirname(o.path)
        pics = o.pics if isinstance(o, Atlas) else [o.pic]
        lst = folders.setdefault(folder, [])
        for p in pics:
            lst.append((p.name, p.svg, p.w, p.h))
    return folders


def scene_names():
    root = os.path.join(ART, "scenes")
    if not os.path.isdir(root):
        return []
    return sorted(d for d in os.listdir(root) if os.path.isfile(os.path.join(root, d, d + ".svg")))


def run_plugin(name, out_dir, cache):
    """Calls build() of tools/mediagen/<name> when that part of the tool exists."""
    path_pkg = os.path.join(HERE, name, "__init__.py")
    path_mod = os.path.join(HERE, name + ".py")
    if not (os.path.isfile(path_pkg) or os.path.isfile(path_mod)):
        return False
    mod = importlib.import_module(name)
    if len(inspect.signature(mod.build).parameters) >= 2:
        mod.build(out_dir, cache)
    else:
        mod.build(out_dir)
    return True


def write_manifest(path):
    """Every picture file and every atlas region of the shell, menu, HUD, items and
    preloaded puzzles: {"files": {path: size or null}, "atlases": {path: [regions]}}."""
    import json

    files, atlases = {}, {}
    for o in pictures.outputs():
        if isinstance(o, Atlas):
            files[o.path] = None
            files[xml_path(o.path)] = None
            atlases[o.path] = [p.name for p in o.pics]
        else:
            files[o.path] = [o.pic.w, o.pic.h]
    data = {"files": files, "atlases": atlases}
    write_text_atomic(path, json.dumps(data, indent=1) + "\n")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    ap.add_argument("--out", required=True, help="the media folder to write")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--force", action="store_true", help="ignore the cache and make everything")
    ap.add_argument("--pictures-only", action="store_true", help="skip audio and fonts")
    ap.add_argument("--write-manifest", metavar="JSON",
                    help="write the list of picture files and atlas regions (manifest_core.json) and stop")
    a = ap.parse_args(argv)
    if a.write_manifest:
        write_manifest(a.write_manifest)
        return 0

    out_dir = os.path.abspath(a.out)
    os.makedirs(out_dir, exist_ok=True)
    cache = Cache(out_dir, force=a.force)
    raster.use_game_fonts(os.path.join(out_dir, ".fontconfig"))
    started = time.time()

    render_code = Cache.code_hash(*RENDER_CODE)
    contact_code = Cache.code_hash(*CONTACT_CODE)
    scene_code = Cache.code_hash(*SCENE_CODE)

    outs = pictures.outputs()
    seen = set()
    for o in outs:
        for f in output_files(o):
            if f in seen:
                raise SystemExit("two outputs write " + f)
            seen.add(f)

    jobs, recorded = [], []
    for o in outs:
        inputs = output_inputs(o, render_code)
        stale = [cache.needs(os.path.join(out_dir, f), inputs) for f in output_files(o)]
        if any(stale):
            jobs.append((make_output, (out_dir, o), cost(o)))
            recorded.append(output_files(o))
        else:
            for f in output_files(o):
                cache.done(os.path.join(out_dir, f))

    import contact
    import scenes

    scene_files = {scene: scenes.scene_outputs(scene) for scene in scene_names()}
    taken = set()
    for scene, files in scene_files.items():
        for f in files:
            if f in seen or f in taken:
                raise SystemExit("scene %s writes %s, which another output writes too" % (scene, f))
            taken.add(f)

    for folder, entries in contact_entries(outs).items():
        rel = contact.sheet_path(folder)
        if rel in taken:  # a scene of the same folder has the plain name
            rel = rel[: -len(".png")] + "_atlases.png"
        path = os.path.join(out_dir, rel)
        inputs = [contact_code, folder] + [x for e in entries for x in (e[0], e[1], "%dx%d" % (e[2], e[3]))]
        if cache.needs(path, inputs):
            jobs.append((make_contact, (out_dir, rel, folder, entries), 2e5))
            recorded.append([rel])
        else:
            cache.done(path)

    for scene, files in scene_files.items():
        inputs = [scene_code, os.path.join(ART, "scenes", scene)]
        stale = [cache.needs(os.path.join(out_dir, f), inputs) for f in files]
        if any(stale):
            jobs.append((make_scene, (out_dir, scene), 1e6))
            recorded.append(files)
        else:
            for f in files:
                cache.done(os.path.join(out_dir, f))

    jobs.sort(key=lambda j: -j[2])
    if jobs:
        n = max(1, min(a.jobs, len(jobs)))
        if n == 1:
            for fn, arg, _ in jobs:
                fn(arg)
        else:
            with multiprocessing.get_context("fork").Pool(n) as pool:
                pending = [pool.apply_async(fn, (arg,)) for fn, arg, _ in jobs]
                for p in pending:
                    p.get()
        for files in recorded:
            for f in files:
                cache.done(os.path.join(out_dir, f))
    cache.save()
    made = sum(1 for j in jobs if j[0] is make_output)
    print("mediagen: pictures: %d of %d files and atlases made, %d contact sheets, %d scenes (%.1f s)"
          % (made, len(outs), sum(1 for j in jobs if j[0] is make_contact),
             sum(1 for j in jobs if j[0] is make_scene), time.time() - started))

    if not a.pictures_only:
        if run_plugin("fonts", out_dir, cache):
            cache.save()
        t = time.time()
        if run_plugin("audio", out_dir, cache):
            cache.save()
            print("mediagen: audio (%.1f s)" % (time.time() - t))
    return 0


if __name__ == "__main__":
    sys.exit(main())
