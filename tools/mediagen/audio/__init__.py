"""Builds the game's sound: the 61 effects under <out>/audio/SoundFX and the
seven music pieces under <out>/audio/music, all as MP3.

build(out_dir, cache) is the entry point used by mediagen; `python3 -m
tools.mediagen.audio --out DIR` runs it on its own. Outputs whose sources have
not changed are skipped.
"""

import hashlib
import json
import multiprocessing as mp
import os
import shutil
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
MUSIC_SRC = os.path.join(REPO, "art", "audio", "music")

# Encoder settings are part of every output's fingerprint.
LAME_SFX = ["-b", "128", "-m", "m", "--resample", "44.1"]
LAME_MUSIC = ["-V", "4", "-m", "j", "--resample", "44.1"]
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


# ---------------------------------------------------------------- jobs

def _sfx_inputs():
    return [os.path.join(HERE, "dsp.py"), os.path.join(HERE, "sfx.py"), os.path.join(HERE, "loudness.py"),
            os.path.join(HERE, "sfx_build.py"), os.path.join(HERE, "encode.py"),
            "lame " + " ".join(LAME_SFX)]


def _music_inputs():
    from . import music
    return [os.path.join(HERE, "midi.py"), os.path.join(HERE, "compose.py"),
            os.path.join(HERE, "music.py"), os.path.join(HERE, "encode.py"),
            os.path.join(HERE, "dsp.py"), os.path.join(HERE, "loudness.py"), *music.score_inputs(),
            "lame " + " ".join(LAME_MUSIC), "fluidsynth -g 0.6 -r 44100 " + SOUNDFONT]


def jobs(out_dir):
    """Every output with the inputs it is made from:
    (kind, key, output path, input files)."""
    from . import music, sfx
    out = []
    for piece in music.PIECES:
        path = os.path.join(out_dir, "audio", "music", piece.file)
        out.append(("music", piece.pid, path, _music_inputs()))
    for eid, rel, *_ in sfx.EFFECTS:
        path = os.path.join(out_dir, "audio", "SoundFX", rel)
        out.append(("sfx", eid, path, _sfx_inputs()))
    return out


def _run_job(job):
    kind, key, path, _inputs = job
    t0 = time.time()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "sfx":
        from .sfx_build import render_effect
        render_effect(key, path)
    else:
        from .music import render_piece
        render_piece(key, path)
    return key, path, time.time() - t0


# ---------------------------------------------------------------- up-to-date check

def _fingerprint(inputs):
    h = hashlib.sha256()
    for p in inputs:
        h.update(p.encode())
        if os.path.isfile(p):
            with open(p, "rb") as f:
                h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()


class _Stamps:
    """Fallback rebuild check: a fingerprint of each output's inputs, kept in
    <out>/audio/.stamps.json."""

    def __init__(self, out_dir):
        self.path = os.path.join(out_dir, "audio", ".stamps.json")
        try:
            with open(self.path, encoding="utf-8") as f:
                self.data = json.load(f)
        except (OSError, ValueError):
            self.data = {}
        self.pending = {}

    def needs(self, output, inputs):
        fp = _fingerprint(inputs)
        self.pending[output] = fp
        return not (os.path.exists(output) and self.data.get(output) == fp)

    def done(self, output):
        self.data[output] = self.pending.get(output)

    def save(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.data, f, indent=1, sort_keys=True)
        os.replace(tmp, self.path)


def _check_tools():
    missing = [t for t in ("lame", "fluidsynth") if shutil.which(t) is None]
    if not os.path.exists(SOUNDFONT):
        missing.append(SOUNDFONT)
    if missing:
        raise RuntimeError("audio build needs " + ", ".join(missing) + " (run tools/bootstrap.sh)")


def build(out_dir, cache=None, processes=None, only=None, verbose=False):
    """Writes every stale effect and music file below out_dir. `cache` is the
    media tool's rebuild cache (needs(output, inputs) / done(output)); without
    one a stamp file beside the outputs does the same job. Returns the list of
    files written."""
    _check_tools()
    all_jobs = jobs(out_dir)
    if only:
        all_jobs = [j for j in all_jobs if j[1] in only]
    stamps = None
    if cache is None or not hasattr(cache, "needs"):
        stamps = cache = _Stamps(out_dir)
    stale = [j for j in all_jobs if cache.needs(j[2], j[3])]
    written = []
    if stale:
        # longest first: the music pieces, then the effects
        n = processes or min(len(stale), os.cpu_count() or 4)
        t0 = time.time()
        ctx = mp.get_context("fork")
        with ctx.Pool(n) as pool:
            for key, path, secs in pool.imap_unordered(_run_job, stale):
                cache.done(path)
                written.append(path)
                if verbose:
                    print("audio: %-18s %5.1fs  %s" % (key, secs, os.path.relpath(path, out_dir)),
                          flush=True)
        print("audio: %d of %d files made in %.1fs" % (len(stale), len(all_jobs), time.time() - t0),
              flush=True)
    else:
        print("audio: %d files up to date" % len(all_jobs), flush=True)
    if stamps is not None:
        stamps.save()
    return written
