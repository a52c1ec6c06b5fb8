"""Loudness and tone figures of a sound, the measures the effects and music
are levelled by.

loudness(x) is the integrated loudness in LUFS of ITU-R BS.1770: K-weighting
(a high shelf for the head and a high-pass), mean square over 400 ms blocks
every 100 ms, an absolute gate at -70 LUFS and a relative gate 10 LU below the
ungated level. A sound shorter than one block is measured as one block, the
rest of it silence, so a click counts as the short sound it is. Stereo (n x 2)
sums the channels' mean squares.

peak_share(x) is the share of a sound's energy that lies within a narrow band
around the strongest spectral peak of each moment (frames of 186 ms): a bare
sine tone, held or gliding, gives nearly 1; a sound with several partials, a
body or noise far less.
"""

import numpy as np

from .dsp import SR

BLOCK_S = 0.4
STEP_S = 0.1
ABS_GATE = -70.0
REL_GATE = -10.0
PEAK_BAND_OCT = 1.0 / 6.0
FRAME = 8192


def k_weighting(fs=SR):
    """The two K-weighting stages as (b, a) biquad coefficients at rate fs:
    the analogue prototypes of the standard's 48 kHz filters, mapped to fs by
    the bilinear transform (at 48 kHz they give the standard's figures)."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / fs)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = (np.array([vh + vb * k / q + k * k, 2.0 * (k * k - vh), vh - vb * k / q + k * k]) / a0,
             np.array([1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]))
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / fs)
    a0 = 1.0 + k / q + k * k
    high_pass = (np.array([1.0, -2.0, 1.0]),
                 np.array([1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]))
    return [shelf, high_pass]


_IMPULSE = {}
IMPULSE_LEN = 1 << 14   # 0.37 s: the filters' ring has long died away by then
CHUNK = 1 << 16


def k_impulse(fs=SR):
    """The K-weighting's impulse response: the biquads' frequency response,
    sampled finely enough that its ring has died away long before it could
    wrap round, turned back into time."""
    if fs not in _IMPULSE:
        m = 4 * IMPULSE_LEN
        w = np.exp(-2j * np.pi * np.fft.rfftfreq(m))
        h = np.ones_like(w)
        for b, a in k_weighting(fs):
            h *= (b[0] + b[1] * w + b[2] * w * w) / (a[0] + a[1] * w + a[2] * w * w)
        _IMPULSE[fs] = np.fft.irfft(h, m)[:IMPULSE_LEN]
    return _IMPULSE[fs]


def k_weight(x, fs=SR):
    """K-weighted copy of x (1-D): its impulse response convolved in chunks
    through the FFT (overlap-add)."""
    h = k_impulse(fs)
    n = len(x)
    m = 1 << int(np.ceil(np.log2(CHUNK + len(h))))
    hf = np.fft.rfft(h, m)
    count = max(1, -(-n // CHUNK))
    xs = np.zeros(count * CHUNK)
    xs[:n] = x
    ys = np.fft.irfft(np.fft.rfft(xs.reshape(count, CHUNK), m, axis=1) * hf, m, axis=1)
    out = np.zeros(count * CHUNK + m)
    for i in range(count):
        out[i * CHUNK:i * CHUNK + m] += ys[i]
    return out[:n]


def _block_powers(z, fs):
    block, step = int(round(BLOCK_S * fs)), int(round(STEP_S * fs))
    if len(z) < block:
        z = np.concatenate([z, np.zeros(block - len(z))])
    c = np.concatenate([[0.0], np.cumsum(z * z)])
    starts = np.arange(0, len(z) - block + 1, step)
    return (c[starts + block] - c[starts]) / block


def loudness(x, fs=SR):
    """Integrated loudness in LUFS (mono 1-D or n x 2); -inf for silence."""
    x = np.asarray(x, dtype=np.float64)
    chans = [x] if x.ndim == 1 else [x[:, i] for i in range(x.shape[1])]
    p = sum(_block_powers(k_weight(c, fs), fs) for c in chans)
    lk = -0.691 + 10.0 * np.log10(np.maximum(p, 1e-20))
    keep = lk > ABS_GATE
    if not np.any(keep):
        return float("-inf")
    rel = -0.691 + 10.0 * np.log10(np.mean(p[keep])) + REL_GATE
    keep &= lk > rel
    return float(-0.691 + 10.0 * np.log10(np.mean(p[keep])))


def peak_share(x, fs=SR, frame=FRAME):
    """Energy-weighted mean over Hann frames (half overlap) of the share of a
    frame's energy that lies around its strongest spectral peak: within a sixth
    of an octave of it, and never less than three bins either side."""
    x = np.asarray(x, dtype=np.float64)
    if x.ndim > 1:
        x = x.mean(axis=1)
    if len(x) < frame:
        x = np.concatenate([x, np.zeros(frame - len(x))])
    hop = frame // 2
    starts = np.arange(0, len(x) - frame + 1, hop)
    frames = x[starts[:, None] + np.arange(frame)[None, :]] * np.hanning(frame)
    spec = np.abs(np.fft.rfft(frames, axis=1)) ** 2
    spec[:, : int(np.ceil(20.0 * frame / fs))] = 0.0
    energy = spec.sum(axis=1)
    if energy.sum() <= 0:
        return 0.0
    half = 2.0 ** (PEAK_BAND_OCT / 2)
    shares = np.zeros(len(starts))
    for i, row in enumerate(spec):
        if energy[i] <= 0:
            continue
        k = int(np.argmax(row))
        lo = min(int(np.floor(k / half)), k - 3)
        hi = max(int(np.ceil(k * half)), k + 3)
        shares[i] = row[max(lo, 0):hi + 1].sum() / energy[i]
    return float(np.sum(shares * energy) / energy.sum())
