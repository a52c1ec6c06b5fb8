"""Midnight chorus: something hums in the house at night. A wordless choir
moves in slow chords that slip by thirds (E minor, C, A flat, B), glassy
arpeggios turn above, a synth voice sings the line. 4/4, very slow.
Glass 2 | choir 8 | voice 8 | glass and choir 4 | settle 2, round.
"""

import random

BPM = 64

CHORDS = ["Em", "Em/D", "Cmaj7", "Ab/C", "Em", "G/D", "Fmaj7", "B7sus4+B7",
          "Em", "Em/D", "Cmaj7", "Ab", "Am7", "Fmaj7", "B7sus4", "B7",
          "Em", "Cmaj7", "Ab", "B7sus4+B7", "Em*2"]

VOICE = ("B4:4 | A4:2 G4:2 | G4:3 E4:1 | Eb4:4 | "
         "E4:2 F#4:2 | G4:3 B4:1 | A4:4 | F#4:2 D#4:2 | "
         "E4:4")
VOICE2 = ("E5:3 D5:1 | B4:4 | C5:2 D5:2 | Eb5:4 | E5:2 C5:2 | "
          "A4:3 G4:1 | F#4:4 | D#4:4")


def score(c):
    s = c.Song(BPM, beats_per_bar=4)
    rng = random.Random(60606)
    choir = s.part("choir", "choir", volume=100, pan=60, reverb=110, chorus=40)
    oohs = s.part("oohs", "voice_oohs", volume=84, pan=70, reverb=110, chorus=30)
    lead = s.part("lead", "synth_voice", volume=96, pan=52, reverb=110, chorus=60)
    glass = s.part("glass", "crystal", volume=70, pan=82, reverb=110)
    celesta = s.part("celesta", "celesta", volume=70, pan=40, reverb=100)
    halo = s.part("halo", "halo_pad", volume=70, pan=64, reverb=100)
    bass = s.part("bass", "contrabass", volume=80, pan=64, reverb=60)

    prog = c.Progression(s, CHORDS, 0, lo=52, hi=71, n=4)
    bars = int(round(prog.end / 4))
    c.pad(halo, prog, vel=46)
    c.bass_line(bass, prog, vel=60, octave_lo=28, hi=43)

    for beat, dur, sym, v in prog:
        bar = int(beat // 4)
        if 2 <= bar < bars - 2:
            choir.chord(beat, dur * 1.02, v, 56 + rng.randint(-3, 3))
        if 10 <= bar < 18:
            oohs.chord(beat, dur * 1.02, [p + 12 for p in v[1:]], 40)
        # glass arpeggios: upward in eighths, the top of the voicing an octave up
        if bar < 2 or bar >= 16:
            fig = [v[0] + 12, v[1] + 12, v[2] + 12, v[3] + 12, v[2] + 24, v[3] + 12, v[1] + 12, v[2] + 12]
            for k in range(int(dur / 0.5)):
                glass.note(beat + 0.5 * k, 1.5, fig[k % 8], 48 + (10 if k % 4 == 0 else 0) + rng.randint(-4, 4))
        elif bar % 2 == 0:
            for k, p in enumerate([v[0] + 12, v[2] + 12, v[3] + 12, v[1] + 24]):
                celesta.note(beat + 1 + 0.5 * k, 2.0, p, 44 + rng.randint(-4, 4))
    choir.expression(s.bar(2), s.bar(4), 60, 110)
    choir.expression(s.bar(bars - 4), s.bar(bars - 2), 110, 70)

    lead.melody(s.bar(2), VOICE, vel=70, legato=1.0)
    lead.melody(s.bar(11), VOICE2, vel=76, legato=1.0)
    lead.expression(s.bar(2), s.bar(6), 70, 115)
    lead.expression(s.bar(6), s.bar(11), 115, 95)
    lead.expression(s.bar(11), s.bar(15), 95, 120)
    lead.expression(s.bar(15), s.bar(19), 120, 80)

    s.length = s.bar(bars)
    return s
