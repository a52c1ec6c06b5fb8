"""Small DSP kit for the sound effects: noise, filters, envelopes, oscillators,
modal resonators and a few event generators. Everything works on mono float64
numpy arrays at SR samples per second.

Filters are applied in the frequency domain (one FFT per call, or one short FFT
per frame for time-varying filters), which keeps everything vectorised. Plain
calls pad the signal so nothing wraps around; the *_circ variants treat the
buffer as one period of a loop, which is how the seamless loops are made.
"""

import wave
import zlib

import numpy as np

SR = 44100
TAU = 2.0 * np.pi


# ---------------------------------------------------------------- basics

def rng_for(name):
    """A random generator seeded from a name: same sound on every run."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def ns(seconds):
    return int(round(seconds * SR))


def tvec(seconds_or_n):
    n = seconds_or_n if isinstance(seconds_or_n, (int, np.integer)) else ns(seconds_or_n)
    return np.arange(n) / SR


def zeros(seconds):
    return np.zeros(ns(seconds))


def add_at(buf, sig, at, gain=1.0, wrap=False):
    """Mixes sig into buf starting at time `at` (seconds). With wrap the part
    that runs past the end comes round to the start (loops)."""
    start = ns(at)
    # every placed sound dies away smoothly, even one cut short by its own length
    k = min(len(sig) // 4, ns(0.03))
    if k > 1:
        sig = sig.copy()
        sig[-k:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(k) / k)
    if wrap:
        n = len(buf)
        idx = (start + np.arange(len(sig))) % n
        np.add.at(buf, idx, sig * gain)
        return buf
    if start >= len(buf):
        return buf
    if start < 0:
        sig = sig[-start:]
        start = 0
    end = min(len(buf), start + len(sig))
    buf[start:end] += sig[: end - start] * gain
    return buf


def db(x):
    return 10.0 ** (x / 20.0)


# ---------------------------------------------------------------- envelopes

def perc(n, attack=0.002, decay=0.1, curve=1.0):
    """Raised-cosine attack then exponential decay (decay = time constant)."""
    t = tvec(n)
    a = np.clip(t / max(attack, 1e-6), 0.0, 1.0)
    a = 0.5 - 0.5 * np.cos(np.pi * a)
    d = np.exp(-np.maximum(t - attack, 0.0) / decay) ** curve
    return a * d


def adsr(n, a=0.01, d=0.05, s=0.7, r=0.1):
    """Attack-decay-sustain-release over n samples (release at the end)."""
    t = tvec(n)
    total = n / SR
    env = np.interp(t, [0, a, a + d, max(a + d, total - r), total],
                    [0, 1, s, s, 0])
    return env


def line(n, points):
    """Piecewise-linear curve through (time, value) points over n samples."""
    pts = np.asarray(points, dtype=float)
    return np.interp(tvec(n), pts[:, 0], pts[:, 1])


def smooth_curve(n, rng, rate_hz, lo=0.0, hi=1.0):
    """A slowly wandering random curve between lo and hi (cosine-interpolated
    random points rate_hz times a second)."""
    k = max(2, int(np.ceil(n / SR * rate_hz)) + 2)
    pts = rng.uniform(lo, hi, k)
    x = np.arange(n) / SR * rate_hz
    i = np.floor(x).astype(int)
    f = x - i
    w = 0.5 - 0.5 * np.cos(np.pi * f)
    return pts[i] * (1 - w) + pts[i + 1] * w


def fade(x, fin=0.003, fout=0.01):
    """Short raised-cosine fades at both edges so nothing clicks."""
    x = x.copy()
    a, b = ns(fin), ns(fout)
    if a > 0:
        x[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    if b > 0:
        x[-b:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(b) / b)
    return x


# ---------------------------------------------------------------- noise

def white(n, rng):
    return rng.standard_normal(n)


def colored(n, rng, slope_db_oct=-3.0, circular=False):
    """Noise with a spectral slope: -3 dB/oct pink, -6 brown."""
    x = white(n, rng)
    g = lambda f: np.where(f > 0, (np.maximum(f, 20.0) / 1000.0) ** (slope_db_oct / 6.0206), 0.0)
    y = shape(x, g, circular=True)
    return y / (np.std(y) + 1e-12)


# ---------------------------------------------------------------- static filters

def shape(x, gain_fn, circular=False):
    """Multiplies the spectrum by gain_fn(freqs). Zero phase."""
    n = len(x)
    pad = 0 if circular else min(ns(0.25), max(n, 1024))
    m = n + pad
    m = 1 << int(np.ceil(np.log2(max(m, 2)))) if not circular else m
    X = np.fft.rfft(x, m)
    f = np.fft.rfftfreq(m, 1.0 / SR)
    y = np.fft.irfft(X * gain_fn(f), m)
    return y[:n]


def _lp(f, fc, order):
    return 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def _hp(f, fc, order):
    ff = np.maximum(f, 1e-3)
    return 1.0 / np.sqrt(1.0 + (fc / ff) ** (2 * order))


def _bp(f, fc, q):
    ff = np.maximum(f, 1e-3)
    return 1.0 / np.sqrt(1.0 + (q * (ff / fc - fc / ff)) ** 2)


def lowpass(x, fc, order=2, circular=False):
    return shape(x, lambda f: _lp(f, fc, order), circular)


def highpass(x, fc, order=2, circular=False):
    return shape(x, lambda f: _hp(f, fc, order), circular)


def bandpass(x, fc, q=1.0, circular=False):
    return shape(x, lambda f: _bp(f, fc, q), circular)


def band(x, lo, hi, order=2, circular=False):
    return shape(x, lambda f: _hp(f, lo, order) * _lp(f, hi, order), circular)


def eq(x, peaks, base=1.0, lo=None, hi=None, circular=False):
    """Sum of resonant peaks [(fc, q, gain)] over a base level, with optional
    band limits."""
    def g(f):
        out = np.full_like(f, base)
        for fc, q, gain in peaks:
            out = out + gain * _bp(f, fc, q)
        if lo:
            out = out * _hp(f, lo, 2)
        if hi:
            out = out * _lp(f, hi, 2)
        return out
    return shape(x, g, circular)


# ---------------------------------------------------------------- time-varying filter

def tv_filter(x, gain_fn, frame=1024, circular=False):
    """Short-time filter: gain_fn(t[:, None], f[None, :]) gives the gain of each
    frame (t = frame centre in seconds) at each frequency. Windowed overlap-add
    with sqrt-Hann windows at half overlap. A circular buffer must be a whole
    number of half frames long (see loop_len)."""
    n = len(x)
    hop = frame // 2
    if circular:
        if n % hop:
            raise ValueError("loop of %d samples is not a multiple of %d" % (n, hop))
        nfr = n // hop
        xx = np.concatenate([x, x[:frame]])
    else:
        nfr = int(np.ceil((n + hop) / hop)) + 1
        xx = np.zeros(nfr * hop + frame)
        xx[hop:hop + n] = x
    win = np.sqrt(0.5 - 0.5 * np.cos(TAU * (np.arange(frame) + 0.5) / frame))
    idx = np.arange(frame)[None, :] + hop * np.arange(nfr)[:, None]
    F = np.fft.rfft(xx[idx] * win, axis=1)
    f = np.fft.rfftfreq(frame, 1.0 / SR)
    if circular:
        tc = np.mod(np.arange(nfr) * hop + hop, n) / SR
    else:
        tc = (np.arange(nfr) * hop) / SR
    G = gain_fn(tc[:, None], f[None, :])
    yf = np.fft.irfft(F * G, frame, axis=1) * win
    y = np.zeros(len(xx))
    np.add.at(y, idx, yf)
    if circular:
        out = y[:n].copy()
        out[:frame] += y[n:n + frame]
        return out
    return y[hop:hop + n]


def loop_len(seconds, frame=1024):
    """A loop length in samples near `seconds` that the short-time filter can
    wrap exactly."""
    hop = frame // 2
    return max(1, int(round(seconds * SR / hop))) * hop


def sweep_bandpass(x, fc_curve_fn, q=4.0, circular=False, frame=1024):
    """Band-pass whose centre follows fc_curve_fn(t)."""
    return tv_filter(x, lambda t, f: _bp(f, fc_curve_fn(t), q), frame=frame, circular=circular)


def sweep_lowpass(x, fc_curve_fn, order=2, circular=False, frame=1024):
    return tv_filter(x, lambda t, f: _lp(f, fc_curve_fn(t), order), frame=frame, circular=circular)


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n):
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return TAU * np.cumsum(f) / SR


def sine(freq, n, phase=0.0):
    return np.sin(phase_of(freq, n) + phase)


def square(freq, n, softness=8):
    """Band-limited-ish square: a soft clip of a sine."""
    return np.tanh(softness * sine(freq, n)) / np.tanh(softness)


def saw(freq, n, harmonics=12):
    ph = phase_of(freq, n)
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        out += np.sin(k * ph) / k
    return out * (2 / np.pi)


def fm(carrier, ratio, index, n, index_env=None):
    """Two-operator FM: modulator at carrier*ratio, index scaled by index_env."""
    ph_m = phase_of(np.asarray(carrier) * ratio, n)
    idx = index if index_env is None else index * index_env
    return np.sin(phase_of(carrier, n) + idx * np.sin(ph_m))


def tone(freq, seconds, partials=((1, 1.0),), decay=None, attack=0.005):
    """Additive tone: partials [(ratio, amp)] with an optional decay constant
    per tone (or per partial when a list)."""
    n = ns(seconds)
    out = np.zeros(n)
    for i, (r, a) in enumerate(partials):
        d = decay[i] if isinstance(decay, (list, tuple)) else decay
        env = perc(n, attack, d) if d else 1.0
        out += a * env * sine(freq * r, n)
    return out


# ---------------------------------------------------------------- resonators

def modes(freqs, t60s, amps, seconds, rng=None, detune=0.0):
    """Impulse response of a bank of damped sinusoids (modal synthesis)."""
    n = ns(seconds)
    t = tvec(n)
    out = np.zeros(n)
    for i, (f, t60, a) in enumerate(zip(freqs, t60s, amps)):
        if f >= SR / 2 * 0.95:
            continue
        ff = f * (1 + (rng.uniform(-detune, detune) if (rng is not None and detune) else 0.0))
        # every mode starts from rest (sine phase), so a strike has no step in it
        out += a * np.exp(-6.9078 * t / t60) * np.sin(TAU * ff * t)
    return out


def convolve(x, h):
    n = len(x) + len(h) - 1
    m = 1 << int(np.ceil(np.log2(max(n, 2))))
    y = np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(h, m), m)
    return y[:n]


def convolve_circ(x, h):
    """Convolution that wraps the tail round to the start (for loops)."""
    y = convolve(x, h)
    n = len(x)
    out = y[:n].copy()
    rest = y[n:]
    while len(rest):
        k = min(n, len(rest))
        out[:k] += rest[:k]
        rest = rest[k:]
    return out


def impulses(n, times, amps, width=0):
    """A train of impulses at the given times (seconds); with width a short
    Hann blip of that many samples instead of a single sample."""
    buf = np.zeros(n)
    times = np.asarray(times, dtype=float)
    amps = np.broadcast_to(np.asarray(amps, dtype=float), times.shape)
    idx = np.round(times * SR).astype(int) % max(n, 1)
    if width <= 1:
        np.add.at(buf, idx, amps)
        return buf
    blip = np.hanning(width + 2)[1:-1]
    for i, a in zip(idx, amps):
        j = (i + np.arange(width)) % n
        buf[j] += a * blip
    return buf


def fold(x, n):
    """Folds a longer render onto n samples: everything past the end is added
    back from the start, so the buffer plays as a seamless loop."""
    out = np.zeros(n)
    for k in range(0, len(x), n):
        seg = x[k:k + n]
        out[:len(seg)] += seg
    return out


# ---------------------------------------------------------------- building blocks

def bubble(f0, seconds=None, rise=0.6, amp=1.0):
    """One bubble: a sine whose pitch rises as it closes (Minnaert resonance)."""
    damp = 0.13 * f0 + 0.0072 * f0 ** 1.5
    if seconds is None:
        seconds = min(0.3, 6.0 / damp)
    n = ns(seconds)
    t = tvec(n)
    f = f0 * (1.0 + rise * damp * t)
    env = np.exp(-damp * t) * np.clip(t / 0.0008, 0, 1)
    return amp * env * np.sin(phase_of(f, n))


def click(seconds=0.03, rng=None, bright=4000.0, body=None):
    """A short mechanical click: a noise spark plus an optional body ring."""
    rng = rng or np.random.default_rng(1)
    n = ns(seconds)
    spark = white(n, rng) * perc(n, 0.0003, 0.0025)
    spark = highpass(spark, bright * 0.5, 2)
    out = spark
    if body:
        freqs, t60s, amps = body
        out = out + 0.3 * modes(freqs, t60s, amps, seconds, rng)
    return out


def knock(f0=180.0, seconds=0.25, rng=None, hardness=0.5, t60=0.12):
    """A knock on wood: damped low modes plus a hard contact noise."""
    rng = rng or np.random.default_rng(2)
    n = ns(seconds)
    ratios = [1.0, 1.58, 2.37, 3.1, 4.3]
    body = modes([f0 * r for r in ratios], [t60, t60 * 0.7, t60 * 0.5, t60 * 0.35, t60 * 0.25],
                 [1.0, 0.6, 0.35, 0.25, 0.15], seconds, rng)
    contact = lowpass(white(n, rng) * perc(n, 0.0005, 0.006), 1500 + 5000 * hardness)
    return body * perc(n, 0.001, t60 * 0.6) + 0.6 * contact


def thud(seconds=0.4, rng=None, f0=70.0):
    """A dull low thud: a soft body whose lowest mode sags in pitch as the blow
    lands, two higher modes of the same body dying sooner, and the muffled
    noise of the impact."""
    rng = rng or np.random.default_rng(3)
    n = ns(seconds)
    t = tvec(n)
    ph = phase_of(f0 * (1 + 0.8 * np.exp(-t / 0.012)), n)
    body = (np.sin(ph) * perc(n, 0.002, 0.04) + 0.8 * np.sin(1.63 * ph) * perc(n, 0.001, 0.03)
            + 0.6 * np.sin(2.47 * ph) * perc(n, 0.001, 0.02))
    nz = lowpass(white(n, rng) * perc(n, 0.001, 0.03), 6 * f0 + 300)
    return body + 0.9 * nz / (np.max(np.abs(nz)) + 1e-9)


def metal(seconds, rng, f0=400.0, n_modes=12, spread=3.5, t60=1.2, bright=0.5):
    """Inharmonic metal plate/bar impulse response."""
    ratios = np.sort(np.concatenate([[1.0], 1.0 + rng.uniform(0.2, spread, n_modes - 1)]))
    freqs = f0 * ratios
    t60s = t60 * (1.0 / ratios) ** 0.7
    amps = rng.uniform(0.4, 1.0, n_modes) * (1.0 / ratios) ** (1.0 - bright)
    return modes(freqs, t60s, amps, seconds, rng)


def friction(seconds, rng, rate_lo, rate_hi, wobble=3.0, jitter=0.15, circular=False,
             rate_curve=None, amp_curve=None):
    """Stick-slip excitation: impulses at a wandering rate (creaks, squeaks,
    scrapes). Returns the impulse train; convolve it with a body."""
    n = ns(seconds)
    if rate_curve is None:
        rate = smooth_curve(n, rng, wobble, rate_lo, rate_hi)
    else:
        rate = rate_curve
    rate = rate * (1 + jitter * smooth_curve(n, rng, 40.0, -1, 1))
    ph = np.cumsum(rate) / SR
    if circular:
        # whole number of slips per loop
        total = ph[-1]
        ph = ph * (np.round(total) / total if total > 1 else 1)
    k = np.floor(ph)
    hits = np.nonzero(np.diff(k) > 0)[0] + 1
    buf = np.zeros(n)
    a = rng.uniform(0.5, 1.0, len(hits))
    if amp_curve is not None:
        a = a * amp_curve[hits]
    buf[hits] = a
    return buf


# ---------------------------------------------------------------- output

def normalize(x, peak_db=-1.0):
    p = np.max(np.abs(x))
    if p <= 0:
        return x
    return x * (db(peak_db) / p)


def limit(x, ceiling_db=-1.5, window_s=0.002, circular=False):
    """Peak limiter: x times a gain that never lets a sample past the ceiling.
    The gain is the least needed within window_s either side of each sample,
    smoothed over no more than that span, so it bends in and out over a few
    milliseconds and still holds every peak. With circular the buffer is one
    period of a loop. Works on mono or n x channels."""
    x = np.asarray(x, dtype=np.float64)
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    ceiling = db(ceiling_db)
    need = np.minimum(1.0, ceiling / np.maximum(level, 1e-12))
    if np.all(need >= 1.0):
        return x
    w = max(1, ns(window_s))
    n = len(need)
    pad = 0 if circular else w
    g = np.concatenate([np.ones(pad), need, np.ones(pad)])
    reach = 0
    step = 1
    while reach < w:
        s = min(step, w - reach)
        # least value within reach + s either side
        g = np.minimum(g, np.minimum(np.roll(g, s), np.roll(g, -s)))
        reach += s
        step *= 2
    kern = np.hanning(2 * w + 1)
    kern /= kern.sum()
    m = len(g)
    if circular:
        sm = np.real(np.fft.ifft(np.fft.fft(g) * np.fft.fft(np.roll(np.pad(kern, (0, m - len(kern))), -w))))
    else:
        sm = np.convolve(g, kern, mode="same")
    sm = np.minimum(sm[pad:pad + n], 1.0)
    return x * (sm if x.ndim == 1 else sm[:, None])


def write_wav(path, x, sr=SR):
    """Writes mono (1-D) or stereo (n x 2) float audio as 16-bit PCM."""
    x = np.asarray(x)
    ch = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Reads 16-bit PCM into float (n,) or (n, ch) and the sample rate."""
    with wave.open(path, "rb") as w:
        ch, sw, sr, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if sw == 2:
        x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    elif sw == 4:
        x = np.frombuffer(raw, dtype="<i4").astype(np.float64) / 2147483648.0
    else:
        raise ValueError("unsupported sample width %d" % sw)
    if ch > 1:
        x = x.reshape(-1, ch)
    return x, sr
