"""Renders the seven music pieces: score (art/audio/music/*.py) -> MIDI ->
fluidsynth with the General MIDI soundfont -> loop cut, level (one loudness
for all) -> MP3.

A looping piece is rendered three times back to back and the middle pass is
kept: its opening already carries the ringing tail of its own ending, so the
file plays round without a seam. A short crossfade at the very end hands the
last samples over to the true continuation.
"""

import importlib.util
import os
import subprocess
import sys
import tempfile
from dataclasses import dataclass

import numpy as np

from . import compose, dsp
from .encode import encode_mp3
from .loudness import loudness

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
SCORES = os.path.join(REPO, "art", "audio", "music")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


@dataclass(frozen=True)
class Piece:
    pid: str
    file: str
    score: str
    loop: bool


# every piece is levelled to this integrated loudness (stereo), so none stands
# out when the game changes from one to the next
MUSIC_LUFS = -18.0


PIECES = [
    Piece("MidnightChorus", "MidNightChorus_v001a002.mp3", "midnight_chorus.py", True),
    Piece("SciFiWhistle", "ScifWhistle_v001a002.mp3", "scifi_whistle.py", True),
    Piece("TheThing", "TheThing_v001a001.mp3", "the_thing.py", False),
    Piece("DeepDrums", "DeepDrums_v00a001.mp3", "deep_drums.py", True),
    Piece("MainThemeReduced", "Main_Theme_Reduced_One_v001a002.mp3", "main_theme_reduced.py", True),
    Piece("MainTheme", "Main_Theme_2013_08_18_003.mp3", "main_theme.py", True),
    Piece("KidsBells", "KidsBells_v001a001.mp3", "kids_bells.py", True),
]
BY_ID = {p.pid: p for p in PIECES}


def score_path(piece):
    return os.path.join(SCORES, piece.score)


def score_inputs():
    """Every score file (scores may share material with each other)."""
    return sorted(os.path.join(SCORES, f) for f in os.listdir(SCORES) if f.endswith(".py"))


def load_song(piece):
    """Imports the score module and returns its Song."""
    sys.path.insert(0, SCORES)
    try:
        spec = importlib.util.spec_from_file_location("score_" + piece.pid, score_path(piece))
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        return mod.score(compose)
    finally:
        sys.path.remove(SCORES)


def synth(mid_path, wav_path):
    subprocess.run(
        ["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", "44100", "-F", wav_path,
         "-o", "synth.cpu-cores=1", SOUNDFONT, mid_path],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def cut_loop(x, loop_n, xfade_s=0.04):
    """From a render of three passes, the middle one, with its last samples
    crossfaded into the start of the third pass."""
    seg = x[loop_n:2 * loop_n].copy()
    k = dsp.ns(xfade_s)
    nxt = x[2 * loop_n:2 * loop_n + k]
    head = seg[:k]
    w = (0.5 - 0.5 * np.cos(np.pi * np.arange(k) / k))[:, None]
    # the loop's first k samples: coming from the continuation (what really
    # follows the last sample) and turning into the middle pass
    seg[:k] = nxt * (1 - w) + head * w
    return seg


def trim_one_shot(x, floor_db=-50.0, lead_s=0.01, tail_fade_s=1.5):
    level = np.max(np.abs(x), axis=1)
    above = np.nonzero(level > dsp.db(floor_db))[0]
    if len(above) == 0:
        return x
    a = max(0, above[0] - dsp.ns(lead_s))
    b = min(len(x), above[-1] + dsp.ns(0.05))
    y = x[a:b].copy()
    k = min(len(y), dsp.ns(tail_fade_s))
    y[-k:] *= np.linspace(1, 0, k)[:, None] ** 2
    return y


def level(x, lufs=MUSIC_LUFS, peak_db=-1.0):
    g = dsp.db(lufs - loudness(x))
    peak = np.max(np.abs(x)) * g
    if peak > dsp.db(peak_db):
        # soft knee above -6 dBFS rather than turning the whole piece down
        y = x * g
        t = dsp.db(-6.0)
        over = np.abs(y) > t
        ceiling = dsp.db(peak_db)
        y[over] = np.sign(y[over]) * (t + (ceiling - t) * np.tanh((np.abs(y[over]) - t) / (ceiling - t)))
        return y
    return x * g


def render_samples(pid):
    piece = BY_ID[pid]
    song = load_song(piece)
    with tempfile.TemporaryDirectory(prefix="mc-mus-") as tmp:
        mid = os.path.join(tmp, "song.mid")
        wav = os.path.join(tmp, "song.wav")
        if piece.loop:
            # two passes and the first beat of a third, for the crossfade
            L = song.end_beat()
            secs = song.write_midi(mid, repeats=3, tail_beats=1.0, until_beat=2 * L + 0.5)
        else:
            secs = song.write_midi(mid, repeats=1, tail_beats=song.bpm / 60.0 * 6)
        synth(mid, wav)
        x, sr = dsp.read_wav(wav)
    if x.ndim == 1:
        x = np.stack([x, x], axis=1)
    if piece.loop:
        x = cut_loop(x, int(round(secs * sr)))
    else:
        x = trim_one_shot(x)
    x = x - np.mean(x, axis=0)
    return level(x)


def render_piece(pid, path):
    from . import LAME_MUSIC
    encode_mp3(render_samples(pid), path, LAME_MUSIC)
