"""Renders one sound effect from its recipe: DC removal, edge fades for
one-shots, levelling to its category's loudness under a peak ceiling, MP3
encoding."""

import numpy as np

from . import dsp, sfx
from .encode import encode_mp3
from .loudness import loudness

# below full scale, with room for the encoder's overshoot
CEILING_DB = -1.5


# the most the limiter may take off a peak: more would flatten the strike of a
# short sound, which then stays below its target instead
MAX_LIMIT_DB = 6.0


def level(x, target_lufs, circular=False):
    """x scaled to the target loudness, the few peaks that would pass the
    ceiling held by the limiter; the gain is refined until the limited sound
    measures the target or the limiter would work harder than MAX_LIMIT_DB."""
    most = CEILING_DB + MAX_LIMIT_DB - 20.0 * np.log10(np.max(np.abs(x)) + 1e-12)
    gain_db = min(target_lufs - loudness(x), most)
    y = x
    for _ in range(6):
        y = dsp.limit(x * dsp.db(gain_db), CEILING_DB, circular=circular)
        miss = target_lufs - loudness(y)
        if abs(miss) < 0.05 or (miss > 0 and gain_db >= most):
            break
        gain_db = min(gain_db + miss, most)
    return y


def render_samples(eid):
    rng = dsp.rng_for("sfx:" + eid)
    x = np.asarray(sfx.RECIPES[eid](rng), dtype=np.float64)
    loop = eid in sfx.LOOPS
    x = dsp.highpass(x, 25.0, 2, circular=loop)
    if not loop:
        x = dsp.fade(dsp.normalize(x), 0.002, 0.03)
    return level(x, sfx.TARGET_LUFS[sfx.CATEGORY[eid]], circular=loop)


def render_effect(eid, path):
    from . import LAME_SFX
    encode_mp3(render_samples(eid), path, LAME_SFX)
