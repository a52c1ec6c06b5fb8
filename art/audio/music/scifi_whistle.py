"""Sci-fi whistle: the upper floor, where someone listened to the stars.
A whistled tune with slides between its notes, like an old theremin record,
over vibraphone, pizzicato bass and a shimmering pad, in A minor with the
whole-tone colour of a flat-six chord with a raised eleventh.
A 8 | B 8 | A 8 (vibraphone leads, whistle answers), round.
"""

import random

BPM = 80

A = ["Am", "Am/G", "Fmaj7", "E7", "Am", "Bb", "Dm/F", "E7"]
B = ["Fmaj7", "Em7", "Dm7", "Am", "Bb", "Gm/Bb", "E7sus4", "E7"]
A2 = ["Am", "Am/G", "Fmaj7", "E7", "Am", "Bb", "E7", "Am"]

MEL_A = ("E5:3 C5:1 | A4:2 B4:1 C5:1 | A5:4 | G#5:3 r:1 | "
         "E5:3 A5:1 | D5:2 F5:2 | A5:1.5 G5:0.5 F5:2 | E5:4")
MEL_B = ("C6:2 A5:2 | B5:1.5 G5:0.5 E5:2 | F5:2 A5:2 | E5:4 | "
         "D5:2 F5:1 Bb5:1 | D6:3 Bb5:1 | A5:2 G#5:1 E5:1 | B5:4")
MEL_A2 = ("E5:3 C5:1 | A4:2 B4:1 C5:1 | A5:4 | G#5:3 r:1 | "
          "E5:3 A5:1 | D5:2 F5:2 | G#5:2 B4:2 | A4:4")


def score(c):
    s = c.Song(BPM, beats_per_bar=4)
    rng = random.Random(1950)
    whistle = s.part("whistle", "whistle", volume=96, pan=54, reverb=90)
    vib = s.part("vibraphone", "vibraphone", volume=92, pan=74, reverb=80)
    pizz = s.part("pizzicato", "pizzicato", volume=96, pan=48, reverb=60)
    pad = s.part("pad", "sweep_pad", volume=62, pan=64, reverb=100)
    strings = s.part("strings", "synth_strings", volume=60, pan=64, reverb=90)
    fx = s.part("fx", "sci_fi", volume=56, pan=80, reverb=100)
    brush = s.part("brush", 0, volume=70, pan=64, reverb=60, drums=True)

    def section(chords, bar, mel, lead_vib=False):
        prog = c.Progression(s, chords, bar, lo=55, hi=72, n=4)
        c.pad(pad, prog, vel=42)
        c.bass_line(pizz, prog, vel=80, octave_lo=33, hi=48,
                    rhythm=[(0.0, 0.9), (1.5, 0.5), (2.0, 0.9)])
        for beat, dur, sym, v in prog:
            # vibraphone: off-beat chords, softly
            for off in (1.0, 3.0):
                if off < dur:
                    vib.chord(beat + off, 0.9, v[1:], 46 + rng.randint(-4, 4))
            brush.note(beat + 1, 0.25, c.DRUM["pedal_hat"], 34)
            brush.note(beat + 3, 0.25, c.DRUM["pedal_hat"], 40)
            brush.note(beat + 3.5, 0.25, c.DRUM["pedal_hat"], 24)
        start = s.bar(bar)
        if lead_vib:
            vib.melody(start, mel, vel=74, legato=1.2)
            # the whistle hums along on the long notes, lightly
            events, _ = c.parse_melody(mel)
            for off, d, p, v in events:
                if p is not None and d >= 3:
                    whistle.note(start + off + 1, d - 1, p, 60)
        else:
            events, _ = c.parse_melody(mel)
            prev = None
            for off, d, p, v in events:
                if p is None:
                    prev = None
                    continue
                whistle.note(start + off, d * 0.98, p, 78 + rng.randint(-4, 4))
                # a slide up into a note from below when it leaps
                if prev is not None and abs(p - prev) >= 3:
                    b0 = start + off
                    whistle.bends.append((b0, -4096))
                    for k in range(1, 7):
                        whistle.bends.append((b0 + 0.04 * k, -4096 + 4096 * k / 6))
                prev = p
        return prog

    section(A, 0, MEL_A)
    section(B, 8, MEL_B)
    strings_prog = c.Progression(s, B, 8, lo=60, hi=79, n=3)
    c.pad(strings, strings_prog, vel=50)
    strings.expression(s.bar(8), s.bar(12), 60, 115)
    strings.expression(s.bar(12), s.bar(16), 115, 60)
    section(A2, 16, MEL_A2, lead_vib=True)
    # an eerie sweep at the turn of each section
    for b in (7, 15, 23):
        fx.note(s.bar(b, 2), 2.0, "E5", 50)

    s.length = s.bar(24)
    return s
