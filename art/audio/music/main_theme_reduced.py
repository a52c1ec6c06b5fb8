"""The main theme, reduced: the house at rest. Piano alone with a faint string
bed, the tune only hinted at, one chord a bar instead of the waltz, a little
slower. Intro 4 | A 16 | B 8 | coda 4, round to the start.
"""

import random

import main_theme as mt

BPM = 90


def sparse_piano(c, piano, prog, rng, vel=46):
    """The bass on one, the chord rolled softly on two, held."""
    for beat, dur, sym, v in prog:
        b = c.bass_note(sym, 36, 50)
        piano.note(beat, 2.9, b, vel + 6 + rng.randint(-3, 3))
        piano.chord(beat + 1, 1.9, v[1:], vel - 8 + rng.randint(-3, 3), strum=0.06)


def score(c):
    s = c.Song(BPM, beats_per_bar=3)
    rng = random.Random(2718)
    piano = s.part("piano", "piano", volume=92, pan=60, reverb=80)
    hi = s.part("piano_hi", "piano", volume=80, pan=68, reverb=90)
    pad = s.part("pad", "slow_strings", volume=62, pan=64, reverb=90)
    celesta = s.part("celesta", "celesta", volume=60, pan=76, reverb=95)

    bar = 0
    prog = c.Progression(s, mt.INTRO, bar, lo=55, hi=74)
    sparse_piano(c, piano, prog, rng, vel=40)
    c.pad(pad, c.Progression(s, mt.INTRO, bar, lo=50, hi=67), vel=30)
    bar += 4

    # A: the first phrase of the tune, then only its answer, half spoken
    for chords, mel, keep in ((mt.A1, mt.MEL_A1, 8), (mt.A2, mt.MEL_A2, 4)):
        prog = c.Progression(s, chords, bar, lo=55, hi=74)
        sparse_piano(c, piano, prog, rng)
        c.pad(pad, c.Progression(s, chords, bar, lo=50, hi=67), vel=30)
        events, _ = c.parse_melody(mel)
        start = s.bar(bar)
        for off, d, p, v in events:
            if p is None:
                continue
            in_bar = off // 3
            if in_bar < keep or (in_bar >= 4 and off % 3 == 0):
                hi.note(start + off, d * 1.2, p, 50 + rng.randint(-4, 4))
        bar += 8

    # B, once: the celesta far away carries the F major tune
    prog = c.Progression(s, mt.B1, bar, lo=55, hi=74)
    sparse_piano(c, piano, prog, rng, vel=44)
    c.pad(pad, c.Progression(s, mt.B1, bar, lo=50, hi=67), vel=34)
    celesta.melody(s.bar(bar), mt.MEL_B1, vel=46, transpose=-12, legato=0.9)
    pad.expression(s.bar(bar), s.bar(bar + 4), 100, 118)
    pad.expression(s.bar(bar + 4), s.bar(bar + 8), 118, 100)
    bar += 8

    prog = c.Progression(s, mt.CODA, bar, lo=55, hi=74)
    sparse_piano(c, piano, prog, rng, vel=40)
    c.pad(pad, c.Progression(s, mt.CODA, bar, lo=50, hi=67), vel=30)
    hi.melody(s.bar(bar), mt.MEL_CODA, vel=40, transpose=-12, legato=1.1)
    bar += 4

    s.length = s.bar(bar)
    return s
