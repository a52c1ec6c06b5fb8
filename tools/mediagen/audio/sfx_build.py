"""Renders one sound effect from its recipe: edge fades and DC removal for
one-shots, peak normalisation, MP3 encoding."""

import numpy as np

from . import dsp, sfx
from .encode import encode_mp3

PEAK_DB = -1.0


def render_samples(eid):
    rng = dsp.rng_for("sfx:" + eid)
    x = np.asarray(sfx.RECIPES[eid](rng), dtype=np.float64)
    if eid in sfx.LOOPS:
        x = dsp.highpass(x, 25.0, 2, circular=True)
        return dsp.normalize(x, PEAK_DB)
    x = dsp.highpass(x, 25.0, 2)
    x = dsp.normalize(x, PEAK_DB)
    return dsp.fade(x, 0.002, 0.03)


def render_effect(eid, path):
    from . import LAME_SFX
    encode_mp3(render_samples(eid), path, LAME_SFX)
