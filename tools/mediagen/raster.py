"""SVG rasterising (librsvg in-process) and the picture file writers.

A rendered picture is a numpy array of shape (h, w, 4), dtype uint8, holding
cairo's native pixels: premultiplied B, G, R, A (little-endian ARGB32).
The writers turn that into the file formats of the media folder:

  write_png(path, px)   PNG, straight alpha (cairo does the conversion)
  write_ktx(path, px)   KTX 1.1, uncompressed GL_RGBA / GL_UNSIGNED_BYTE,
                        straight RGBA rows from top to bottom, one mip level
  write_jpg(path, px)   JPEG (ImageMagick), opaque: composited over black
"""

import os
import struct
import subprocess
import tempfile

import numpy as np

import gi

gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg  # noqa: E402
import cairo  # noqa: E402

from common import ensure_dir_for, write_bytes_atomic  # noqa: E402
import fonts  # noqa: E402

_fonts_ready = False


def use_game_fonts(conf_dir):
    """Lets the drawings' text name the game's font families (see fonts.py).

    Call before the first picture is rendered; render_svg does it itself otherwise.
    """
    global _fonts_ready
    fonts.use_in_renderer(conf_dir)
    _fonts_ready = True


def render_svg(svg_text, width, height, view=None):
    """Renders SVG text into a width x height picture.

    The document is fitted to the picture (its viewBox scaled to the size).
    `view` = (x, y, w, h) renders only that part of the document's user space.
    """
    if not _fonts_ready:
        use_game_fonts(tempfile.mkdtemp(prefix="mediagen-fonts-"))
    data = svg_text.encode("utf-8") if isinstance(svg_text, str) else svg_text
    handle = Rsvg.Handle.new_from_data(data)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    if view is None:
        rect = Rsvg.Rectangle()
        rect.x, rect.y, rect.width, rect.height = 0, 0, width, height
        handle.render_document(ctx, rect)
    else:
        vx, vy, vw, vh = view
        ok, dw, dh = handle.get_intrinsic_size_in_pixels()
        if not ok:
            raise ValueError("SVG without a size")
        ctx.scale(width / vw, height / vh)
        ctx.translate(-vx, -vy)
        rect = Rsvg.Rectangle()
        rect.x, rect.y, rect.width, rect.height = 0, 0, dw, dh
        handle.render_document(ctx, rect)
    surf.flush()
    return surface_to_array(surf)


def surface_to_array(surf):
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)
    return buf[:, : w * 4].reshape(h, w, 4).copy()


def array_to_surface(px):
    h, w = px.shape[:2]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)
    buf[:, : w * 4] = px.reshape(h, w * 4)
    surf.mark_dirty()
    return surf


def straight_rgba(px):
    """Premultiplied BGRA -> straight RGBA (uint8)."""
    b = px[..., 0].astype(np.uint32)
    g = px[..., 1].astype(np.uint32)
    r = px[..., 2].astype(np.uint32)
    a = px[..., 3].astype(np.uint32)
    out = np.zeros(px.shape, dtype=np.uint8)
    nz = a > 0
    half = a // 2
    for i, c in enumerate((r, g, b)):
        v = np.zeros_like(c)
        v[nz] = np.minimum(255, (c[nz] * 255 + half[nz]) // a[nz])
        out[..., i] = v
    out[..., 3] = a
    return out


def opaque_rgb(px):
    """Premultiplied BGRA over black -> RGB (uint8)."""
    return np.ascontiguousarray(px[..., [2, 1, 0]])


def alpha_bounds(px, threshold=0):
    """(x, y, w, h) of the pixels whose alpha is above threshold, or None."""
    a = px[..., 3] > threshold
    rows = np.where(a.any(axis=1))[0]
    cols = np.where(a.any(axis=0))[0]
    if rows.size == 0:
        return None
    return int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1)


def write_png(path, px):
    ensure_dir_for(path)
    surf = array_to_surface(px)
    tmp = path + ".part"
    surf.write_to_png(tmp)
    with open(tmp, "rb") as f:
        data = f.read()
    os.unlink(tmp)
    write_bytes_atomic(path, data)


KTX_IDENTIFIER = bytes([0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A])
GL_UNSIGNED_BYTE = 0x1401
GL_RGBA = 0x1908
GL_RGBA8 = 0x8058


def ktx_bytes(px):
    h, w = px.shape[:2]
    rgba = straight_rgba(px)
    header = KTX_IDENTIFIER + struct.pack(
        "<13I",
        0x04030201,  # endianness
        GL_UNSIGNED_BYTE,  # glType
        1,  # glTypeSize
        GL_RGBA,  # glFormat
        GL_RGBA8,  # glInternalFormat
        GL_RGBA,  # glBaseInternalFormat
        w,
        h,
        0,  # pixelDepth
        0,  # numberOfArrayElements
        1,  # numberOfFaces
        1,  # numberOfMipmapLevels
        0,  # bytesOfKeyValueData
    )
    image = rgba.tobytes()  # rows of w*4 bytes are already 4-byte aligned
    return header + struct.pack("<I", len(image)) + image


def write_ktx(path, px):
    write_bytes_atomic(path, ktx_bytes(px))


# ImageMagick (Debian package imagemagick)
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def write_jpg(path, px, quality=90):
    h, w = px.shape[:2]
    rgb = opaque_rgb(px)
    proc = subprocess.run(
        [CONVERT, "-size", "%dx%d" % (w, h), "-depth", "8", "rgb:-", "-strip",
         "-sampling-factor", "4:2:0", "-quality", str(quality), "jpg:-"],
        input=rgb.tobytes(), stdout=subprocess.PIPE, check=True)
    write_bytes_atomic(path, proc.stdout)


def write_picture(path, px):
    """Writes by the file name's extension (.png, .ktx, .jpg)."""
    if path.endswith(".png"):
        write_png(path, px)
    elif path.endswith(".ktx"):
        write_ktx(path, px)
    elif path.endswith(".jpg"):
        write_jpg(path, px)
    else:
        raise ValueError("unknown picture format: " + path)
