"""Deep drums: the cave below the house. Big low drums over a D drone, a
choir far off, a bamboo flute drifting in the dark. Slow 4/4.
Drone 2 | drums enter 4 | full 6 | choir and timpani 4 | falling away 2,
round to the drone.
"""

import random

BPM = 72

# a slow drift over the drone: i, bVI, bVII, i and the dark Phrygian bII
CHORDS = ["Dm*2", "Dm", "Bb/D", "C/D", "Dm", "Bb", "C", "Dm", "Eb/D", "Dm",
          "Bb", "Gm", "A7sus4", "A7", "Dm", "Eb/D", "Dm*2"]

FLUTE = ("r:4 | A4:3 G4:0.5 F4:0.5 | E4:4 | D4:2 r:2 | "
         "F4:1.5 G4:0.5 A4:2 | C5:1 Bb4:1 A4:2 | G4:3 r:1 | A4:4 | r:4 | "
         "D5:2 C5:1 A4:1 | Bb4:3 r:1 | A4:1 G4:1 F4:1 E4:1 | D4:4")

# one bar of the ostinato: (beat, pitch, velocity)
TAIKO_MAIN = [(0, 38, 118), (1.5, 45, 74), (2, 38, 100), (3, 43, 84), (3.5, 45, 70), (3.75, 45, 60)]
TAIKO_SPARSE = [(0, 38, 110), (2.5, 43, 70)]
TOMS = [(1, 52, 64), (1.25, 50, 52), (2.75, 47, 58), (3.5, 52, 56)]


def score(c):
    s = c.Song(BPM, beats_per_bar=4)
    rng = random.Random(4242)
    taiko = s.part("taiko", "taiko", volume=120, pan=60, reverb=80)
    taiko2 = s.part("taiko_hi", "taiko", volume=96, pan=84, reverb=80)
    toms = s.part("toms", "melodic_tom", volume=84, pan=40, reverb=80)
    timp = s.part("timpani", "timpani", volume=100, pan=70, reverb=70)
    drone = s.part("drone", "contrabass", volume=100, pan=64, reverb=60)
    cellos = s.part("cellos", "slow_strings", volume=92, pan=56, reverb=80)
    choir = s.part("choir", "choir", volume=92, pan=64, reverb=95)
    flute = s.part("flute", "shakuhachi", volume=88, pan=44, reverb=100)
    air = s.part("air", "atmosphere", volume=66, pan=64, reverb=90)
    kit = s.part("kit", 0, volume=100, pan=64, reverb=70, drums=True)

    prog = c.Progression(s, CHORDS, 0, lo=50, hi=65, n=3)
    bars = int(prog.end / 4)

    # the drone never stops: D and A, bowed, re-bowed every bar
    for b in range(bars):
        drone.note(s.bar(b), 4.0, "D2", 70 + rng.randint(-4, 4))
        drone.note(s.bar(b), 4.0, "A2", 56 + rng.randint(-4, 4))
        air.note(s.bar(b), 4.05, "D3", 50)
    c.pad(cellos, prog, vel=54)
    cellos.expression(0, s.bar(2), 80, 110)
    cellos.expression(s.bar(bars - 2), s.bar(bars), 110, 80)

    for b in range(bars):
        t = s.bar(b)
        if b < 2 or b >= bars - 2:
            pattern = TAIKO_SPARSE if b in (1, bars - 2) else [(0, 38, 104)]
        else:
            pattern = TAIKO_MAIN
        for off, p, v in pattern:
            taiko.note(t + off, 1.5, p, v + rng.randint(-5, 5))
        if 6 <= b < bars - 2:
            for off, p, v in TOMS:
                toms.note(t + off, 0.5, p, v + rng.randint(-6, 6))
            taiko2.note(t + 1, 0.5, 50, 70 + rng.randint(-6, 6))
            taiko2.note(t + 3, 0.5, 50, 76 + rng.randint(-6, 6))
        if 4 <= b < bars - 2 and b % 2 == 1:
            kit.note(t + 3.5, 0.25, c.DRUM["low_floor_tom"], 70)
            kit.note(t + 3.75, 0.25, c.DRUM["low_floor_tom"], 84)
        if 10 <= b < 14:
            # a timpani roll swelling into the next downbeat
            for k in range(16):
                timp.note(t + 2 + k * 0.125, 0.2, "D2" if b % 2 == 0 else "A1", 40 + 4 * k)
            timp.note(t, 2.0, "D2", 104)

    # the choir comes out of the dark for the middle bars
    choir_prog = [item for item in prog if s.bar(8) <= item[0] < s.bar(16)]
    for beat, dur, sym, v in choir_prog:
        choir.chord(beat, dur * 1.02, [p + 12 if p < 57 else p for p in v], 58 + rng.randint(-3, 3))
    choir.expression(s.bar(8), s.bar(12), 40, 118)
    choir.expression(s.bar(12), s.bar(16), 118, 50)

    flute.melody(s.bar(2), FLUTE, vel=78, legato=1.0)

    s.length = s.bar(bars)
    return s
