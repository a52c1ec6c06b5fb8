"""Kids' bells: a music-box lullaby in A major for the child who lived here,
with a celesta and a glockenspiel. Sweet on the surface; the middle turns to
the minor subdominant and a flat sixth, as toys do in an empty house.
A 8 (music box) | A' 8 (celesta, glockenspiel answers) | B 8, round to A.
"""

import random

BPM = 84

A = ["A", "A", "D", "E", "F#m", "D", "E7", "A"]
B = ["Dm", "A/C#", "Dm", "E7", "F", "E7", "Dm", "E7+A"]

MEL_A = ("E5:2 C#5:1 | E5:2 C#5:1 | F#5:1 E5:1 D5:1 | C#5:2 B4:1 | "
         "A4:1 C#5:1 F#5:1 | F#5:1.5 E5:0.5 D5:1 | B4:1 D5:1 G#4:1 | A4:3")
MEL_A2 = ("E5:2 C#5:1 | E5:2 A5:1 | A5:1 F#5:1 D5:1 | E5:2 B4:1 | "
          "C#5:1 F#5:1 A5:1 | A5:1.5 F#5:0.5 D5:1 | D5:1 B4:1 G#4:1 | A4:3")
MEL_B = ("F5:2 D5:1 | E5:2 C#5:1 | F5:1 A5:1 F5:1 | E5:1 D5:1 B4:1 | "
         "C5:1 F5:1 A5:1 | G#5:1.5 F#5:0.5 E5:1 | F5:2 D5:1 | B4:1 D5:1 C#5:1")
GLOCK = "r:1 E6:1 A6:1 | r:3 | r:1 F#6:1 A6:1 | r:1 G#6:1 B6:1 | r:1 F#6:1 C#7:1 | r:3 | r:1 E6:1 D6:1 | C#6:3"


def broken(c, part, prog, vel, rng, lo_off=0):
    """Music-box accompaniment: root, fifth, tenth in eighths."""
    for beat, dur, sym, v in prog:
        b = c.bass_note(sym, 45, 57) + lo_off
        figure = [b, v[0], v[1], v[2], v[1], v[0]]
        n = int(round(dur / 0.5))
        for k in range(n):
            part.note(beat + 0.5 * k, 1.2, figure[k % 6], vel + (8 if k == 0 else 0) + rng.randint(-3, 3))


def score(c):
    s = c.Song(BPM, beats_per_bar=3)
    rng = random.Random(777)
    box = s.part("music_box", "music_box", volume=104, pan=56, reverb=70)
    box_acc = s.part("music_box_low", "music_box", volume=84, pan=70, reverb=70)
    celesta = s.part("celesta", "celesta", volume=96, pan=50, reverb=75)
    glock = s.part("glockenspiel", "glockenspiel", volume=70, pan=86, reverb=85)
    harp = s.part("harp", "harp", volume=72, pan=40, reverb=70)
    pad = s.part("pad", "halo_pad", volume=46, pan=64, reverb=90)

    bar = 0
    prog = c.Progression(s, A, bar, lo=57, hi=72, n=3)
    box.melody(s.bar(bar), MEL_A, vel=86, legato=1.3)
    broken(c, box_acc, prog, 50, rng)
    bar += 8

    prog = c.Progression(s, A, bar, lo=57, hi=72, n=3)
    celesta.melody(s.bar(bar), MEL_A2, vel=80, legato=1.1)
    box.melody(s.bar(bar), MEL_A2, vel=44, transpose=12, legato=1.2)
    glock.melody(s.bar(bar), GLOCK, vel=58)
    broken(c, box_acc, prog, 46, rng)
    c.bass_line(harp, prog, vel=58, octave_lo=40, hi=52)
    bar += 8

    prog = c.Progression(s, B, bar, lo=57, hi=72, n=3)
    box.melody(s.bar(bar), MEL_B, vel=82, legato=1.3)
    celesta.melody(s.bar(bar), MEL_B, vel=40, transpose=-12, legato=1.0)
    broken(c, box_acc, prog, 46, rng)
    c.pad(pad, c.Progression(s, B, bar, lo=52, hi=67, n=3), vel=44)
    c.bass_line(harp, prog, vel=54, octave_lo=40, hi=52)
    pad.expression(s.bar(bar), s.bar(bar + 8), 60, 110)
    bar += 8

    s.length = s.bar(bar)
    return s
