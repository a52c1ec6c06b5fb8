"""The Thing: the launch and the credits. Low strings pulse in C minor while
the horns state the tune; the strings lift it through A flat and E flat;
the full orchestra and choir climb to C major; the celesta closes with the
house's own waltz motif, now in the major, and the last chord rings out.
Intro 4 | horns 8 | strings 8 | climax 8 | farewell 6 (3/4 time at the end
is avoided: the motif is stretched into 4/4).
"""

import random

BPM = 84

INTRO = ["Cm", "Cm", "Ab/C", "G7sus4+G7"]
HORNS = ["Cm", "Ab", "Fm", "G", "Cm", "Bb", "Ab", "G7"]
STRINGS = ["Ab", "Eb/G", "Fm7", "Bb7", "Eb", "Cm", "Ab", "G7sus4+G7"]
CLIMAX = ["C", "G/B", "Am", "F", "C/G", "Ab", "Bb", "C"]
FAREWELL = ["C", "Fmaj7", "Am7", "Fm6", "C*2"]

MEL_HORNS = ("G4:2 C5:1 D5:1 | Eb5:3 C5:1 | F5:2 Eb5:1 D5:1 | D5:4 | "
             "G4:2 C5:1 D5:1 | Eb5:2 F5:1 G5:1 | Ab5:1.5 G5:0.5 F5:1 Eb5:1 | D5:4")
MEL_STRINGS = ("C6:3 Bb5:1 | Bb5:2 G5:2 | Ab5:2 C6:1 Ab5:1 | F5:4 | "
               "G5:2 Bb5:1 Eb6:1 | Eb6:2 D6:1 C6:1 | C6:2 Eb6:1 C6:1 | B5:4")
MEL_CLIMAX = ("C6:2 E6:1 G6:1 | G6:3 F6:1 | E6:2 C6:1 A5:1 | A5:3 C6:1 | "
              "C6:2 D6:1 E6:1 | Eb6:2 C6:1 Ab5:1 | D6:2 Bb5:1 D6:1 | C6:4")
MEL_FAREWELL = "C5:2 D5:1 E5:1 | G5:2 E5:2 | E5:1.5 D5:0.5 C5:2 | D5:4 | C5:8"


def score(c):
    s = c.Song(BPM, beats_per_bar=4)
    rng = random.Random(2013)
    horns = s.part("horns", "french_horn", volume=104, pan=50, reverb=80)
    trombones = s.part("trombones", "trombone", volume=84, pan=70, reverb=70)
    violins = s.part("violins", "strings", volume=104, pan=44, reverb=80)
    violas = s.part("violas", "slow_strings", volume=88, pan=70, reverb=80)
    celli = s.part("celli", "cello", volume=100, pan=80, reverb=70)
    basses = s.part("basses", "contrabass", volume=96, pan=64, reverb=60)
    timp = s.part("timpani", "timpani", volume=104, pan=60, reverb=70)
    choir = s.part("choir", "choir", volume=96, pan=64, reverb=100)
    harp = s.part("harp", "harp", volume=86, pan=30, reverb=80)
    celesta = s.part("celesta", "celesta", volume=92, pan=70, reverb=90)
    kit = s.part("kit", 0, volume=96, pan=64, reverb=80, drums=True)

    def pulse(prog, vel):
        """The low strings' heartbeat: eighths on the bass note."""
        for beat, dur, sym, v in prog:
            b = c.bass_note(sym, 36, 48)
            for k in range(int(dur / 0.5)):
                celli.note(beat + 0.5 * k, 0.45, b, vel + (12 if k % 4 == 0 else 0) + rng.randint(-4, 4))
            basses.note(beat, dur, b - 12, vel)

    bar = 0
    prog = c.Progression(s, INTRO, bar, lo=55, hi=70, n=3)
    pulse(prog, 58)
    c.pad(violas, prog, vel=48)
    violas.expression(0, s.bar(4), 50, 110)
    for b in range(4):
        timp.note(s.bar(b), 1.0, "C2", 70 + 8 * b)
    for k in range(16):
        timp.note(s.bar(3, 2) + 0.125 * k, 0.2, "G1", 50 + 4 * k)
    bar += 4

    prog = c.Progression(s, HORNS, bar, lo=55, hi=70, n=3)
    pulse(prog, 62)
    c.pad(violas, prog, vel=54)
    horns.melody(s.bar(bar), MEL_HORNS, vel=88, legato=1.0)
    c.bass_line(trombones, prog, vel=60, octave_lo=43, hi=55)
    for b in range(8):
        timp.note(s.bar(bar + b), 1.0, "C2" if b % 4 != 3 else "G1", 80)
    bar += 8

    prog = c.Progression(s, STRINGS, bar, lo=55, hi=72, n=4)
    pulse(prog, 66)
    violins.melody(s.bar(bar), MEL_STRINGS, vel=92, legato=1.0)
    c.pad(horns, c.Progression(s, STRINGS, bar, lo=53, hi=67, n=3), vel=54)
    c.pad(violas, prog, vel=56)
    for beat, dur, sym, v in prog:
        for k, p in enumerate([v[0] - 12, v[0], v[1], v[2], v[3], v[2] + 12, v[3] + 12, v[1] + 12]):
            harp.note(beat + 0.5 * k, 1.5, p, 54 + rng.randint(-4, 4))
    violins.expression(s.bar(bar), s.bar(bar + 4), 90, 120)
    kit.note(s.bar(bar + 7, 2), 2.0, c.DRUM["crash"], 40)
    bar += 8

    # climax: C major, everyone, the choir on the harmony
    prog = c.Progression(s, CLIMAX, bar, lo=55, hi=72, n=4)
    pulse(prog, 72)
    violins.melody(s.bar(bar), MEL_CLIMAX, vel=100, legato=1.0)
    horns.melody(s.bar(bar), MEL_CLIMAX, vel=84, transpose=-12, legato=1.0)
    for beat, dur, sym, v in prog:
        choir.chord(beat, dur * 1.02, v, 66 + rng.randint(-3, 3))
    c.bass_line(trombones, prog, vel=74, octave_lo=43, hi=55)
    c.pad(violas, prog, vel=60)
    kit.note(s.bar(bar), 4.0, c.DRUM["crash"], 70)
    for b in range(8):
        timp.note(s.bar(bar + b), 1.0, c.bass_note(CLIMAX[b], 40, 52) - 12 if c.bass_note(CLIMAX[b], 40, 52) - 12 >= 40 else c.bass_note(CLIMAX[b], 40, 52), 92)
        timp.note(s.bar(bar + b, 2.5), 0.5, "G1", 64)
    choir.expression(s.bar(bar), s.bar(bar + 8), 90, 120)
    violins.expression(s.bar(bar + 4), s.bar(bar + 8), 120, 100)
    bar += 8

    # farewell: the waltz motif of the house, in the major, and the last chord
    prog = c.Progression(s, FAREWELL, bar, lo=55, hi=72, n=4)
    c.pad(violas, prog, vel=48)
    violas.expression(s.bar(bar), s.bar(bar + 6), 100, 60)
    celesta.melody(s.bar(bar), MEL_FAREWELL, vel=70, legato=1.1)
    harp.melody(s.bar(bar), MEL_FAREWELL, vel=50, transpose=-12, legato=1.2)
    for beat, dur, sym, v in prog:
        basses.note(beat, dur, c.bass_note(sym, 36, 48) - 12, 56)
        harp.chord(beat, dur, [c.bass_note(sym, 36, 48)] + v[:3], 46, strum=0.12)
    timp.note(s.bar(bar + 4), 4.0, "C2", 50)
    kit.note(s.bar(bar + 4), 6.0, c.DRUM["ride_bell"], 30)
    bar += 6

    s.length = s.bar(bar)
    return s
