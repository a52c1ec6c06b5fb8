"""Main theme: a slow, melancholic waltz in D minor for the old house.

Form (bars of 3/4): intro 4 | A 16 (flute, celesta above) | B 16 (strings in
F major, cello answering) | A' 8 (tutti) | coda 4 over a D pedal, which runs
straight back into the intro. The bass of the second half of A walks the
chromatic lament D C# C B Bb A.
"""

import random

BPM = 100

INTRO = ["Dm", "Gm/D", "Dm", "A7"]
A1 = ["Dm", "Dm/C", "Bbmaj7", "A7", "Gm", "Dm/F", "Em7b5", "A7"]
A2 = ["Dm", "A7/C#", "Dm/C", "G/B", "Gm/Bb", "A7", "Dm", "Dm"]
B1 = ["F", "C/E", "Dm", "Am/C", "Bb", "F/A", "Gm7", "C7"]
B2 = ["F", "A7/E", "Dm", "Dm/C", "Bbmaj7", "Gm6/Bb", "Em7b5", "A7"]
A3 = ["Dm", "Dm/C", "Bbmaj7", "A7", "Gm", "Em7b5", "A7", "Dm"]
CODA = ["Dm", "Bb/D", "Gm/D", "Dm"]

MEL_A1 = ("D5:2 E5:1 | F5:2 A5:1 | F5:1.5 E5:0.5 D5:1 | E5:3 | "
          "D5:2 Bb4:1 | A4:2 F4:1 | G4:1 Bb4:1 D5:1 | C#5:2 A4:1")
MEL_A2 = ("D5:2 E5:1 | F5:1.5 E5:0.5 G5:1 | A5:2 F5:1 | G5:2 B4:1 | "
          "Bb4:2 D5:1 | C#5:1 E5:1 G5:1 | D5:3 | r:1 A4:1 C5:1")
MEL_B1 = ("A5:2 G5:1 | G5:2 E5:1 | F5:1.5 E5:0.5 D5:1 | E5:2 C5:1 | "
          "D5:1 F5:1 Bb5:1 | A5:2 C6:1 | Bb5:1.5 A5:0.5 G5:1 | G5:2 E5:1")
MEL_B2 = ("F5:2 A5:1 | C#6:2 A5:1 | D6:2 A5:1 | F5:1.5 E5:0.5 D5:1 | "
          "D5:2 F5:1 | E5:2 G5:1 | Bb5:1.5 A5:0.5 G5:1 | E5:2 C#5:1")
MEL_A3 = ("D5:2 E5:1 | F5:2 A5:1 | F5:1.5 E5:0.5 D5:1 | E5:3 | "
          "D5:2 Bb4:1 | G4:1 Bb4:1 D5:1 | E5:2 C#5:1 | D5:3")
MEL_CODA = "D6:2 E6:1 | F6:2 D6:1 | Bb5:2 A5:1 | D5:3"


def phrase_arc(start, length, lo, hi):
    """Velocity shaping: a phrase swells to its middle and relaxes."""
    def f(beat, v):
        x = (beat - start) / length
        return v * (lo + (hi - lo) * (1 - abs(2 * x - 1)))
    return f


def waltz(c, left, prog, vel=58, rng=None, bass_lo=36):
    """Piano waltz: the bass on one, the chord on two and three."""
    rng = rng or random.Random(1)
    for beat, dur, sym, v in prog:
        b = c.bass_note(sym, bass_lo, 50)
        bars = int(round(dur / 3))
        for k in range(max(1, bars)):
            t = beat + 3 * k
            left.note(t, 1.6, b, vel + 8 + rng.randint(-3, 3))
            left.chord(t + 1, 0.9, v[1:], vel - 10 + rng.randint(-3, 3))
            left.chord(t + 2, 0.9, v[1:], vel - 14 + rng.randint(-3, 3))


def harp_rise(c, harp, prog, vel=55):
    """Harp arpeggio rising through each bar in eighths."""
    for beat, dur, sym, v in prog:
        b = c.bass_note(sym, 38, 50)
        notes = [b, b + 7, v[0], v[1], v[2], v[3] if len(v) > 3 else v[0] + 12]
        for k, p in enumerate(notes):
            harp.note(beat + 0.5 * k, 2.5 - 0.4 * k, p, vel + (6 if k == 0 else 0) - k)


def score(c):
    s = c.Song(BPM, beats_per_bar=3)
    rng = random.Random(1313)

    piano = s.part("piano", "piano", volume=96, pan=58, reverb=60)
    harp = s.part("harp", "harp", volume=90, pan=80, reverb=70)
    flute = s.part("flute", "flute", volume=100, pan=54, reverb=70)
    celesta = s.part("celesta", "celesta", volume=78, pan=74, reverb=80)
    violins = s.part("violins", "strings", volume=98, pan=48, reverb=70)
    pad = s.part("pad", "slow_strings", volume=80, pan=64, reverb=80)
    cello = s.part("cello", "cello", volume=92, pan=84, reverb=60)
    basses = s.part("basses", "contrabass", volume=74, pan=70, reverb=50)

    bar = 0
    intro = c.Progression(s, INTRO, bar, lo=55, hi=74)
    harp_rise(c, harp, intro, vel=56)
    c.pad(pad, c.Progression(s, INTRO, bar, lo=50, hi=69), vel=40)
    celesta.melody(s.bar(2), "A5:1 D6:1 F6:1 | E6:2 C#6:1", vel=50)
    pad.expression(0, s.bar(4), 70, 100)
    bar += 4

    # A: the flute sings, the piano waltzes, the celesta shadows an octave up
    for chords, mel, fv in ((A1, MEL_A1, 76), (A2, MEL_A2, 80)):
        prog = c.Progression(s, chords, bar, lo=53, hi=72)
        waltz(c, piano, prog, vel=56, rng=rng)
        c.pad(pad, c.Progression(s, chords, bar, lo=50, hi=67), vel=34)
        start = s.bar(bar)
        flute.melody(start, mel, vel=fv, accent=phrase_arc(start, 24, 0.8, 1.1), legato=0.96)
        celesta.melody(start, mel, vel=34, transpose=12, legato=0.7)
        c.bass_line(basses, prog, vel=50, octave_lo=28, hi=43)
        bar += 8

    # B: the strings take the tune in F, the cello walks beneath
    for chords, mel in ((B1, MEL_B1), (B2, MEL_B2)):
        prog = c.Progression(s, chords, bar, lo=53, hi=72)
        waltz(c, piano, prog, vel=60, rng=rng)
        c.pad(pad, c.Progression(s, chords, bar, lo=50, hi=67), vel=44)
        start = s.bar(bar)
        violins.melody(start, mel, vel=84, accent=phrase_arc(start, 24, 0.82, 1.12), legato=1.0)
        for beat, dur, sym, v in prog:
            b = c.bass_note(sym, 40, 55)
            cello.note(beat, 2.0, b, 70 + rng.randint(-4, 4))
            cello.note(beat + 2, 1.0, v[0] - 12 if v[0] - 12 > b else b + 7, 60)
        c.bass_line(basses, prog, vel=56, octave_lo=28, hi=43)
        bar += 8
    violins.expression(s.bar(20), s.bar(28), 90, 120)
    violins.expression(s.bar(28), s.bar(36), 120, 95)

    # A': everyone, the violins an octave under the flute
    prog = c.Progression(s, A3, bar, lo=53, hi=72)
    waltz(c, piano, prog, vel=62, rng=rng)
    c.pad(pad, c.Progression(s, A3, bar, lo=50, hi=67), vel=46)
    start = s.bar(bar)
    flute.melody(start, MEL_A3, vel=84, accent=phrase_arc(start, 24, 0.85, 1.1), legato=0.96)
    violins.melody(start, MEL_A3, vel=62, transpose=-12)
    harp_rise(c, harp, c.Progression(s, A3, bar, lo=55, hi=74), vel=44)
    c.bass_line(basses, prog, vel=58, octave_lo=28, hi=43)
    bar += 8

    # coda over D: the celesta remembers the opening, the harp sinks home
    prog = c.Progression(s, CODA, bar, lo=55, hi=74)
    harp_rise(c, harp, prog, vel=50)
    c.pad(pad, c.Progression(s, CODA, bar, lo=50, hi=69), vel=40)
    celesta.melody(s.bar(bar), MEL_CODA, vel=54, legato=0.9)
    for k in range(4):
        basses.note(s.bar(bar + k), 3.0, "D2", 50)
    pad.expression(s.bar(bar), s.bar(bar + 4), 100, 70)
    bar += 4

    s.length = s.bar(bar)
    return s
