"""A small composing kit: songs made of parts (one GM instrument each) with
notes placed in beats, melodies written as text, chord symbols with voicings
that move by the smallest steps, and export to a MIDI file.

Melody text: space-separated tokens `PITCH[:BEATS][!VEL]`, `r[:BEATS]` for a
rest, `|` as a bar line (ignored). A duration carries over to the following
tokens until changed. Pitches are scientific names: C4 = 60, `F#3`, `Bb5`.
"""

import itertools
import re

from . import midi

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI programs (0-based) used by the scores
GM = {
    "piano": 0, "bright_piano": 1, "epiano": 4, "harpsichord": 6, "celesta": 8,
    "glockenspiel": 9, "music_box": 10, "vibraphone": 11, "marimba": 12, "tubular_bells": 14,
    "dulcimer": 15, "organ": 19, "reed_organ": 20, "accordion": 21, "nylon_guitar": 24,
    "harp": 46, "timpani": 47, "strings": 48, "slow_strings": 49, "synth_strings": 50,
    "choir": 52, "voice_oohs": 53, "synth_voice": 54, "orchestra_hit": 55,
    "violin": 40, "viola": 41, "cello": 42, "contrabass": 43, "tremolo_strings": 44,
    "pizzicato": 45, "trumpet": 56, "trombone": 57, "tuba": 58, "french_horn": 60, "brass": 61,
    "oboe": 68, "english_horn": 69, "bassoon": 70, "clarinet": 71, "piccolo": 72,
    "flute": 73, "recorder": 74, "pan_flute": 75, "bottle": 76, "shakuhachi": 77,
    "whistle": 78, "ocarina": 79, "square_lead": 80, "saw_lead": 81, "calliope": 82,
    "new_age_pad": 88, "warm_pad": 89, "polysynth": 90, "choir_pad": 91, "bowed_pad": 92,
    "metallic_pad": 93, "halo_pad": 94, "sweep_pad": 95, "rain": 96, "soundtrack": 97,
    "crystal": 98, "atmosphere": 99, "brightness": 100, "goblins": 101, "echoes": 102,
    "sci_fi": 103, "sitar": 104, "kalimba": 108, "tinkle_bell": 112, "agogo": 113,
    "steel_drums": 114, "woodblock": 115, "taiko": 116, "melodic_tom": 117, "synth_drum": 118,
    "reverse_cymbal": 119, "seashore": 122, "bird": 123, "helicopter": 125, "applause": 126,
}

# General MIDI percussion keys (channel 10)
DRUM = {
    "kick": 35, "kick2": 36, "stick": 37, "snare": 38, "clap": 39, "snare2": 40,
    "low_floor_tom": 41, "hat": 42, "high_floor_tom": 43, "pedal_hat": 44, "low_tom": 45,
    "open_hat": 46, "low_mid_tom": 47, "hi_mid_tom": 48, "crash": 49, "high_tom": 50,
    "ride": 51, "china": 52, "ride_bell": 53, "tambourine": 54, "splash": 55, "cowbell": 56,
    "crash2": 57, "ride2": 59, "hi_bongo": 60, "low_bongo": 61, "mute_conga": 62,
    "open_conga": 63, "low_conga": 64, "high_timbale": 65, "low_timbale": 66, "shaker": 70,
    "whistle_s": 71, "claves": 75, "hi_wood": 76, "low_wood": 77, "triangle_mute": 80,
    "triangle": 81,
}


def pitch(name):
    """'C4' -> 60; integers pass through."""
    if isinstance(name, int):
        return name
    m = re.fullmatch(r"([A-Ga-g])([#b]*)(-?\d+)", name.strip())
    if not m:
        raise ValueError("bad pitch %r" % name)
    base = NOTE_BASE[m.group(1).upper()]
    acc = m.group(2).count("#") - m.group(2).count("b")
    return 12 * (int(m.group(3)) + 1) + base + acc


def pc(name):
    """Pitch class of a note name without octave: 'Bb' -> 10."""
    m = re.fullmatch(r"([A-Ga-g])([#b]*)", name)
    return (NOTE_BASE[m.group(1).upper()] + m.group(2).count("#") - m.group(2).count("b")) % 12


QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "dim": (0, 3, 6), "aug": (0, 4, 8),
    "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "m7b5": (0, 3, 6, 10),
    "dim7": (0, 3, 6, 9), "mmaj7": (0, 3, 7, 11), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "9": (0, 4, 7, 10, 14), "m9": (0, 3, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14), "7b9": (0, 4, 7, 10, 13), "5": (0, 7),
}


def chord_parts(symbol):
    """'Dm7/C' -> (root pc, intervals, bass pc)."""
    main, _, bass = symbol.partition("/")
    m = re.fullmatch(r"([A-G][#b]?)(.*)", main)
    if not m or m.group(2) not in QUALITIES:
        raise ValueError("bad chord %r" % symbol)
    root = pc(m.group(1))
    ivs = QUALITIES[m.group(2)]
    return root, ivs, (pc(bass) if bass else root)


def voice(symbol, prev=None, lo=52, hi=76, n=4):
    """Chooses n chord tones between lo and hi that move least from prev."""
    root, ivs, _ = chord_parts(symbol)
    pcs = sorted({(root + i) % 12 for i in ivs})
    essential = {(root + i) % 12 for i in ivs if i % 12 in (3, 4, 10, 11, 6, 9, 2, 5)} | {root}
    cands = [p for p in range(lo, hi + 1) if p % 12 in pcs]
    best, best_score = None, None
    if prev is None:
        prev = [int(lo + (hi - lo) * (k + 0.5) / n) for k in range(n)]
    prev = sorted(prev)
    for combo in itertools.combinations(cands, n):
        got = {p % 12 for p in combo}
        if not essential <= got and len(essential) <= n:
            continue
        gaps = [b - a for a, b in zip(combo, combo[1:])]
        if min(gaps) < 2 and not any(i > 12 for i in ivs):
            continue
        if combo[-1] - combo[0] > 19:
            continue
        move = sum(abs(a - b) for a, b in zip(combo, prev))
        dup = n - len(got)
        score = move + 3 * dup + 0.5 * sum(1 for g in gaps if g < 3)
        if best_score is None or score < best_score:
            best, best_score = list(combo), score
    if best is None:
        best = sorted(cands[:n])
    return best


def bass_note(symbol, lo=36, hi=52):
    _, _, b = chord_parts(symbol)
    p = lo + ((b - lo) % 12)
    return p if p <= hi else p - 12


def chord_pcs(symbol):
    root, ivs, _ = chord_parts(symbol)
    return [(root + i) % 12 for i in ivs]


def parse_melody(text, default_dur=1.0, default_vel=80):
    """Yields (offset beats, duration, pitch or None, velocity)."""
    t = 0.0
    dur = default_dur
    out = []
    for tok in text.split():
        if tok == "|":
            continue
        vel = default_vel
        if "!" in tok:
            tok, v = tok.split("!")
            vel = int(v)
        if ":" in tok:
            tok, d = tok.split(":")
            dur = float(eval(d, {"__builtins__": {}}))  # allows 1/3 and 2+1/2
        if tok in ("r", "R", "-"):
            out.append((t, dur, None, vel))
        else:
            out.append((t, dur, pitch(tok), vel))
        t += dur
    return out, t


class Part:
    def __init__(self, song, name, program, channel, volume, pan, reverb, chorus, bank=0):
        self.song = song
        self.name = name
        self.program = program
        self.channel = channel
        self.bank = bank
        self.notes_ = []   # (beat, dur, pitch, vel)
        self.ccs = [(0.0, 7, volume), (0.0, 10, pan), (0.0, 91, reverb), (0.0, 93, chorus),
                    (0.0, 11, 127)]
        self.bends = []    # (beat, value -8192..8191), two semitones full scale

    def note(self, beat, dur, p, vel=80):
        p = pitch(p)
        self.notes_.append((float(beat), float(dur), p, int(vel)))
        return self

    def chord(self, beat, dur, pitches, vel=70, strum=0.0):
        for i, p in enumerate(pitches):
            self.note(beat + i * strum, dur - i * strum, p, vel)
        return self

    def melody(self, beat, text, vel=80, transpose=0, legato=1.0, dur=1.0, accent=None):
        """Places a text melody from `beat`; returns the beat where it ends."""
        events, length = parse_melody(text, dur, vel)
        for off, d, p, v in events:
            if p is not None:
                if accent:
                    v = accent(beat + off, v)
                self.note(beat + off, d * legato, p + transpose, v)
        return beat + length

    def cc(self, beat, ctrl, value):
        self.ccs.append((float(beat), ctrl, value))

    def expression(self, beat0, beat1, v0, v1, steps=16):
        """A swell or fade of controller 11 between two beats."""
        for k in range(steps + 1):
            b = beat0 + (beat1 - beat0) * k / steps
            self.cc(b, 11, v0 + (v1 - v0) * k / steps)

    def transposed(self, semis):
        self.notes_ = [(b, d, p + semis, v) for b, d, p, v in self.notes_]
        return self


class Song:
    """Beats are quarter notes; bar length is beats_per_bar."""

    def __init__(self, bpm, beats_per_bar=4, tpq=480):
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.tpq = tpq
        self.parts = []
        self.length = None        # in beats; the piece (or one loop) ends here
        self.loop = False
        self._free = [c for c in range(16) if c != 9]

    def bar(self, n, beat=0.0):
        """Beat position of bar n (counted from 0) plus a beat offset."""
        return n * self.beats_per_bar + beat

    def part(self, name, program, volume=100, pan=64, reverb=50, chorus=0, drums=False):
        program = GM[program] if isinstance(program, str) else program
        ch = 9 if drums else self._free.pop(0)
        p = Part(self, name, program, ch, volume, pan, reverb, chorus, bank=128 if drums else 0)
        self.parts.append(p)
        return p

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def end_beat(self):
        if self.length is not None:
            return self.length
        return max((b + d for p in self.parts for b, d, _, _ in p.notes_), default=0.0)

    def write_midi(self, path, repeats=1, tail_beats=8.0, until_beat=None):
        """Writes the song, played `repeats` times back to back, with tail_beats
        of silence after it so the last notes ring out. Notes starting after
        until_beat are left out."""
        L = self.end_beat()
        until = until_beat if until_beat is not None else repeats * L
        tk = lambda beat: int(round(beat * self.tpq))
        conductor = midi.Track("conductor")
        conductor.tempo(0, self.bpm)
        conductor.time_signature(0, self.beats_per_bar, 2)
        tracks = [conductor]
        for p in self.parts:
            t = midi.Track(p.name)
            if p.channel != 9:
                t.program(0, p.channel, p.program, 0)
            else:
                t.program(0, p.channel, 0, 0)
            for r in range(repeats):
                off = r * L
                for beat, ctrl, val in p.ccs:
                    if r > 0 and beat == 0.0 and ctrl in (7, 10, 91, 93):
                        continue
                    t.cc(tk(off + beat), p.channel, ctrl, val)
                for beat, val in p.bends:
                    if beat < L and off + beat <= until:
                        t.pitch_bend(tk(off + beat), p.channel, val)
                for beat, dur, pt, vel in p.notes_:
                    if beat >= L or off + beat > until:
                        continue
                    on = tk(off + beat)
                    offt = max(on + 1, tk(off + beat + dur) - 1)
                    t.note_on(on, p.channel, pt, vel)
                    t.note_off(offt, p.channel, pt)
            tracks.append(t)
        midi.write(path, tracks, self.tpq, end_tick=tk(min(repeats * L, until) + tail_beats))
        return self.seconds(L)


# ---------------------------------------------------------------- accompaniment helpers

class Progression:
    """Chord symbols laid over bars, voiced one after another with the least
    movement between voicings."""

    def __init__(self, song, chords, start_bar=0, bar_len=None, lo=52, hi=76, n=4):
        self.song = song
        self.bar_len = bar_len or song.beats_per_bar
        self.items = []   # (beat, dur, symbol, voicing)
        prev = None
        beat = song.bar(start_bar)
        for sym in chords:
            # "C" fills a bar; "C*2" two bars; "C+G" splits the bar in two
            if "*" in sym:
                sym, k = sym.split("*")
                span = float(k) * self.bar_len
                subs = [sym]
            else:
                span = self.bar_len
                subs = sym.split("+")
            d = span / len(subs)
            for s in subs:
                v = voice(s, prev, lo, hi, n)
                self.items.append((beat, d, s, v))
                prev = v
                beat += d
        self.end = beat

    def __iter__(self):
        return iter(self.items)


def pad(part, prog, vel=50, legato=1.02):
    for beat, dur, _sym, v in prog:
        part.chord(beat, dur * legato, v, vel)


def bass_line(part, prog, vel=75, octave_lo=33, hi=50, rhythm=None):
    """Plays the chord's bass note; rhythm is a list of (offset, dur) in the
    chord's span (default: one long note)."""
    for beat, dur, sym, _v in prog:
        b = bass_note(sym, octave_lo, hi)
        for off, d in (rhythm or [(0.0, dur)]):
            if off < dur:
                part.note(beat + off, min(d, dur - off), b, vel)


def arpeggiate(part, prog, step=0.5, vel=60, pattern=(0, 1, 2, 3, 2, 1), octave=0, legato=1.5,
               accent=1.15, lengths=None):
    """Broken chords through the voicing, one note every `step` beats."""
    for beat, dur, _sym, v in prog:
        k = 0
        t = 0.0
        while t < dur - 1e-6:
            idx = pattern[k % len(pattern)]
            p = v[idx % len(v)] + 12 * (idx // len(v)) + 12 * octave
            vv = vel * (accent if k == 0 else 1.0)
            part.note(beat + t, step * legato, p, vv)
            t += step
            k += 1
