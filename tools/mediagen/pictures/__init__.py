"""The pictures of the shell, the main menu, the HUD, the items and the four
preloaded puzzles, described as data: files and atlases of SVG drawings.

A picture is Pic(name, w, h, svg): its texture name (the file or region name
without extension), its size in pixels and the SVG text that draws it.
An output is either
  File(path, pic)           one picture file (.png, .jpg or .ktx)
  Atlas(path, pics)         an atlas picture (.png or .ktx) with its .xml
paths relative to the media folder.
"""

from collections import namedtuple

Pic = namedtuple("Pic", "name w h svg")
File = namedtuple("File", "path pic")
Atlas = namedtuple("Atlas", "path pics")


def outputs():
    from . import hud, menu, puzzles

    return hud.outputs() + menu.outputs() + puzzles.outputs()
