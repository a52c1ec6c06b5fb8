"""The four embedded fonts of the game.

Each text style of the game names a font family; the game registers the
families from <out>/fonts/fonts.json (family name -> file name) and loads the
files beside it. Three faces are free fonts that Debian ships, each copied
together with its package's copyright file; the calculator's seven-segment face
is drawn by the media tool itself (sevenseg.py).

Runnable on its own:  /usr/bin/python3 tools/mediagen/fonts.py --out DIR
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

# family name used by the game -> (Debian package, font file, file name in the media folder)
FONTS = {
    # the read-out bar and the hint dialogue: an old typewriter
    "Underwood Champion": (
        "fonts-gnutypewriter",
        "/usr/share/fonts/truetype/gnutypewriter/GNUTypewriter.ttf",
        "UnderwoodChampion.ttf",
    ),
    # the lab computer's login: a terminal's narrow letters, so that the prompt, the
    # slots and the result line stand in their boxes at their sizes
    "Windows Command Prompt": (
        "fonts-3270",
        "/usr/share/fonts/truetype/3270/3270Condensed-Regular.ttf",
        "WindowsCommandPrompt.ttf",
    ),
    # the star chart and the hatch panel: dotted print of a till roll
    "Fake Receipt": (
        "fonts-dotgothic16",
        "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf",
        "FakeReceipt.ttf",
    ),
    # the calculator keypad's screens: tall, narrow seven-segment digits, drawn here
    "digital display tfb": (None, None, "DigitalDisplayTfb.ttf"),
}

DRAWN_LICENCE = ("The seven-segment face of Marrowcrest's calculator is drawn by the game's\n"
                 "media tool (tools/mediagen/sevenseg.py) and is part of the game.\n")


def _source(family, conf_dir):
    """The face file of a family: the packaged file, or the drawn face written to conf_dir."""
    _, src, name = FONTS[family]
    if src is not None:
        return src
    import sevenseg

    os.makedirs(conf_dir, exist_ok=True)
    path = os.path.join(conf_dir, name)
    sevenseg.write(path)
    return path


def _copy_if_changed(src, dst):
    """Copies src to dst unless dst already holds the same bytes."""
    if os.path.exists(dst) and os.path.getsize(dst) == os.path.getsize(src):
        with open(src, "rb") as a, open(dst, "rb") as b:
            if a.read() == b.read():
                return False
    tmp = dst + ".tmp"
    shutil.copyfile(src, tmp)
    os.replace(tmp, dst)
    return True


def _write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def _face_family(path):
    """The family name a font file declares (its first one), as fontconfig reads it."""
    out = subprocess.run(["fc-query", "-f", "%{family[0]}", path],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    return out.stdout.decode("utf-8").strip()


def fontconfig_text(conf_dir):
    """A fontconfig configuration that answers each of the game's family names with
    the face the game loads for it, on top of the system's own configuration (the
    drawn face is written into conf_dir, which the configuration adds to its folders).

    The SVG renderer finds fonts through fontconfig, so the drawings show the
    same faces as the game's text.
    """
    lines = ['<?xml version="1.0"?>', '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">', "<fontconfig>",
             "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>",
             "  <dir>%s</dir>" % escape(os.path.abspath(conf_dir))]
    for family in sorted(FONTS):
        src = _source(family, conf_dir)
        if not os.path.exists(src):
            print("fonts: %s missing, drawings naming %s show a fallback face" % (src, family),
                  file=sys.stderr)
            continue
        lines += [
            '  <match target="pattern">',
            '    <test name="family"><string>%s</string></test>' % escape(family),
            '    <edit name="family" mode="prepend" binding="strong"><string>%s</string></edit>'
            % escape(_face_family(src)),
            "  </match>",
        ]
    lines.append("</fontconfig>")
    return "\n".join(lines) + "\n"


def use_in_renderer(conf_dir):
    """Writes the configuration into conf_dir and points fontconfig at it.

    Call before the first text is rendered (fontconfig reads its configuration once).
    """
    os.makedirs(conf_dir, exist_ok=True)
    path = os.path.join(conf_dir, "fonts.conf")
    _write_if_changed(path, fontconfig_text(conf_dir))
    os.environ["FONTCONFIG_FILE"] = path
    return path


def build(out_dir):
    """Fills <out_dir>/fonts with the four faces, their licences and fonts.json.

    Returns the list of files written (files already up to date are left alone).
    """
    fonts_dir = os.path.join(out_dir, "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    missing = [src for (_, src, _) in FONTS.values() if src and not os.path.exists(src)]
    if missing:
        raise FileNotFoundError(
            "font files missing (run tools/bootstrap.sh): " + ", ".join(missing))

    written = []
    mapping = {}
    for family, (package, src, name) in FONTS.items():
        dst = os.path.join(fonts_dir, name)
        licence_dst = os.path.join(fonts_dir, os.path.splitext(name)[0] + ".copyright.txt")
        if src is None:
            import sevenseg

            if sevenseg.write(dst):
                written.append(dst)
            if _write_if_changed(licence_dst, DRAWN_LICENCE):
                written.append(licence_dst)
        else:
            if _copy_if_changed(src, dst):
                written.append(dst)
            licence = os.path.join("/usr/share/doc", package, "copyright")
            if os.path.exists(licence) and _copy_if_changed(licence, licence_dst):
                written.append(licence_dst)
        mapping[family] = name

    index = os.path.join(fonts_dir, "fonts.json")
    if _write_if_changed(index, json.dumps(mapping, indent=2, sort_keys=True) + "\n"):
        written.append(index)
    return written


def main(argv=None):
    ap = argparse.ArgumentParser(description="Copy the game's fonts into the media folder.")
    ap.add_argument("--out", required=True, help="media folder")
    args = ap.parse_args(argv)
    for path in build(args.out):
        print("fonts:", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
