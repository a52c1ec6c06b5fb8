"""The game's 61 sound effects, each synthesised from a small recipe.

EFFECTS lists every effect: its id, its file below audio/SoundFX/, the play
count the game starts it with and its loudness category (TARGET_LUFS: every
effect of a category is levelled to that integrated loudness, so neighbours
sound equally loud; the interface sits a little below the world). A recipe is a function of a seeded random
generator that returns mono samples at dsp.SR. Recipes marked loop=True are
played back to back by the game (999 or 10 times) and return exactly one
period of a seamless loop; all the others are one-shots and get short edge
fades.
"""

import numpy as np

from . import dsp
from .dsp import (SR, add_at, band, bandpass, colored, convolve, convolve_circ, fold, friction,
                  highpass, impulses, knock, line, loop_len, lowpass, metal, modes, ns, perc,
                  phase_of, sine, smooth_curve, thud, tvec, white)

# id, file below audio/SoundFX/, play count, loudness category
EFFECTS = [
    ("InvenOpen", "Inven/InvenOpen_v001a001.mp3", 1, "interface"),
    ("Gong", "Gong/gong_v001a001.mp3", 1, "room"),
    ("Phone", "antique-wall-phone.mp3", 1, "device"),
    ("Machine", "Machine/Machine_v001a002.mp3", 1, "device"),
    ("WaterPour", "Water/WaterPour_v001a002.mp3", 1, "room"),
    ("WaterBoil", "Water/WaterBoil_v001a002.mp3", 1, "room"),
    ("PowmThree", "Powm/powmThree_v001a001.mp3", 1, "interface"),
    ("PowmTwo", "Powm/powmTwo_v001a001.mp3", 1, "interface"),
    ("WaterDroplet", "Water/waterdrop_001a001.mp3", 1, "handling"),
    ("Error", "Computer/Error_v001a001.mp3", 1, "device"),
    ("Bubbles", "Water/Bubbles_v001a002.mp3", 1, "room"),
    ("BootUp", "Computer/BootUpOne_v002a002.mp3", 1, "device"),
    ("CreakyDoorThree", "Door/CreakyCabinet_v001a002.mp3", 1, "handling"),
    ("GearsThree", "Gears/Coin_v001a001.mp3", 1, "handling"),
    ("GearsOne", "Gears/Gears_v001a002.mp3", 1, "device"),
    ("GearsTwo", "Gears/Gears_v002a001.mp3", 10, "device"),
    ("ChestOpen", "Door/ChestOpen_v001a001.mp3", 1, "handling"),
    ("Unlock", "Lock/Unlock_v001a001.mp3", 1, "handling"),
    ("LockPick", "Lock/LockPick_v001a001.mp3", 999, "handling"),
    ("LockedDoorTwo", "Door/LockedDoor_Two_v001a001.mp3", 1, "room"),
    ("EnergyPulse", "Ohm/energyPulseOne_v001a002.mp3", 1, "device"),
    ("PowerUp", "Machine/PowerUpOne_v001a001.mp3", 1, "device"),
    ("MetalBoxClose", "Box/Metal_Box_Close_v001a001.mp3", 1, "handling"),
    ("MetalBoxOpen", "Box/Metal_Box_Open_v001a001.mp3", 1, "handling"),
    ("AirRelease", "Air/AirRelease_v001a001.mp3", 1, "device"),
    ("MetalSteps", "Steps/MetalSteps_v001a002.mp3", 1, "room"),
    ("ComputerBeepsTwo", "Computer/ComputerBeeps_V003a002.mp3", 1, "device"),
    ("Click", "Click/Click_v001a001.mp3", 1, "interface"),
    ("HeavyStoneDrag", "Drag/StoneDragHeavy_v001a001.mp3", 1, "room"),
    ("Ohm", "Ohm/Ohm_v001a002.mp3", 1, "device"),
    ("StoneDrag", "Drag/StoneDrag_v001a001.mp3", 1, "room"),
    ("ComputerBeeps", "Computer/ComputerBeeps_V001a002.mp3", 1, "device"),
    ("MailBox", "MailBox/MailboxDoor_One_v001a001.mp3", 1, "handling"),
    ("Ladder", "Ladder/Ladder_v001a001.mp3", 1, "room"),
    ("LadderOpen", "Ladder/LadderOpen_v001a001.mp3", 1, "room"),
    ("SplashTwo", "Water/SplashTwo_v001a001.mp3", 1, "room"),
    ("Splash", "Water/Splash_v001a001.mp3", 1, "room"),
    ("SplashOut", "Water/SplashOut_v001a001.mp3", 1, "room"),
    ("DrawerOpen", "Drawer/Drawer_One_Open_v001a002.mp3", 1, "handling"),
    ("DrawerClose", "Drawer/Drawer_One_Close_v001a002.mp3", 1, "handling"),
    ("FridgeOpen", "Fridge/FridgeOpen_v001a002.mp3", 1, "room"),
    ("FridgeClose", "Fridge/FridgeClose_v001a001.mp3", 1, "room"),
    ("WaterFlow", "Water/WaterFlow_v001a002.mp3", 1, "room"),
    ("ClockChime", "ClockChime/ClockChimeLow_v001a001.mp3", 1, "room"),
    ("WindUp", "WindUp/windUp_One_v001a001.mp3", 999, "handling"),
    ("ClickTiny", "Click/ClickTiny_v001a006.mp3", 1, "interface"),
    ("Bung", "Bung/Bung_v001a001.mp3", 1, "handling"),
    ("Thump", "Thumps/ThumpOne_v001a001.mp3", 1, "room"),
    ("ItemPlace", "Item/ItemPlace_v002a001.mp3", 1, "interface"),
    ("FireBall", "Fire/FireBall_v001a001.mp3", 1, "room"),
    ("Match", "Fire/Match_v001a001.mp3", 1, "handling"),
    ("Steps", "Steps/Step_One_v001a002.mp3", 1, "room"),
    ("SuccessLow", "Success/SuccessLow_v001a001.mp3", 1, "interface"),
    ("CreakyDoorTwo", "CreakyDoor/CreakyDoorTwo_v001a001.mp3", 1, "room"),
    ("CreakyDoor", "CreakyDoor/CreakyDoorOne_v001a001.mp3", 1, "room"),
    ("LockedDoor", "Door/LockedDoor_One_v001a002.mp3", 1, "room"),
    ("Powm", "Powm/powm_v011a002.mp3", 1, "interface"),
    ("PageTurn", "PageTurn_One_v001a002.mp3", 1, "handling"),
    ("BoxOpen", "Box/Box_Open_v001a001.mp3", 1, "handling"),
    ("BoxClose", "Box/Box_Close_v001a001.mp3", 1, "handling"),
    ("ItemPickUp", "Item/ItemPickUp_One_v001a001.mp3", 1, "interface"),
]

TARGET_LUFS = {"interface": -23.0, "handling": -22.0, "device": -21.0, "room": -21.0}
CATEGORY = {eid: cat for eid, _rel, _count, cat in EFFECTS}

RECIPES = {}
LOOPS = set()


def recipe(eid, loop=False):
    def reg(fn):
        RECIPES[eid] = fn
        if loop:
            LOOPS.add(eid)
        return fn
    return reg


# ================================================================ shared pieces

def mix(seconds, parts, wrap=False):
    """Lays (time, signal, gain) parts into a buffer of the given length."""
    buf = np.zeros(ns(seconds)) if not isinstance(seconds, (int, np.integer)) else np.zeros(seconds)
    for at, sig, gain in parts:
        add_at(buf, sig, at, gain, wrap=wrap)
    return buf


def unit(x):
    p = np.max(np.abs(x))
    return x / p if p > 0 else x


def room(x, rng, t60=0.35, wet=0.18, tone=3500.0):
    """A little room around a dry sound: a decaying noise tail."""
    n = ns(t60 * 1.2)
    ir = white(n, rng) * np.exp(-6.9 * tvec(n) / t60)
    ir = lowpass(ir, tone)
    ir[: ns(0.008)] *= np.linspace(0, 1, ns(0.008))
    wet_sig = convolve(x, ir)[: len(x)]
    wet_sig *= np.max(np.abs(x)) / (np.max(np.abs(wet_sig)) + 1e-12)
    return x + wet * wet_sig


def room_circ(x, rng, t60=0.3, wet=0.15, tone=3500.0):
    n = ns(t60 * 1.2)
    ir = white(n, rng) * np.exp(-6.9 * tvec(n) / t60)
    ir = lowpass(ir, tone)
    wet_sig = convolve_circ(x, ir)
    wet_sig *= np.max(np.abs(x)) / (np.max(np.abs(wet_sig)) + 1e-12)
    return x + wet * wet_sig


def wood_body(rng, f0=220.0, seconds=0.25, t60=0.06, count=7, spread=9.0):
    """Impulse response of a wooden panel: a handful of short low modes."""
    ratios = np.sort(np.concatenate([[1.0], rng.uniform(1.3, spread, count - 1)]))
    return modes(f0 * ratios, t60 * ratios ** -0.4, rng.uniform(0.4, 1.0, count) * ratios ** -0.3,
                 seconds, rng)


def creak(seconds, rng, rate_lo, rate_hi, f0=250.0, t60=0.05, wobble=2.5, swell=None,
          spread=10.0, squeal=0.0):
    """A creaking hinge or board: stick-slip pulses through a wooden body.
    squeal adds a narrow high mode that sings along with the pulses."""
    n = ns(seconds)
    amp = swell if swell is not None else line(n, [(0, 0.2), (0.15 * seconds, 1), (0.8 * seconds, 0.9), (seconds, 0.0)])
    pulses = friction(seconds, rng, rate_lo, rate_hi, wobble=wobble, amp_curve=amp)
    body = wood_body(rng, f0, 0.3, t60, spread=spread)
    out = convolve(pulses, body)[:n]
    if squeal:
        ring = modes([f0 * 5.3, f0 * 7.9], [0.09, 0.06], [1.0, 0.5], 0.3, rng)
        out += squeal * unit(convolve(pulses, ring)[:n]) * np.max(np.abs(out))
    # each slip tears a little at the wood's fibres: a scratch that lives and
    # dies with the pulse, never a steady hiss under the creak
    m = ns(0.006)
    scratch = band(white(m, rng), 1500, 6000) * perc(m, 0.0003, 0.0015)
    grit = convolve(pulses, scratch)[:n]
    return out + grit * np.max(np.abs(out)) / (np.max(np.abs(grit)) + 1e-9) * 0.15


def pop(seconds, f_start, f_end, glide=0.06, decay=0.07, harm=((1, 1.0), (2, 0.18)),
        breath=0.15, rng=None, attack=0.004):
    """The soft pitched pop of a UI button: a sine falling in pitch."""
    n = ns(seconds)
    t = tvec(n)
    f = f_end + (f_start - f_end) * np.exp(-t / glide)
    ph = phase_of(f, n)
    out = np.zeros(n)
    for r, a in harm:
        out += a * np.sin(r * ph)
    out *= perc(n, attack, decay)
    if breath and rng is not None:
        puff = lowpass(white(n, rng) * perc(n, 0.002, 0.02), 1800)
        out += breath * unit(puff)
    return out


def speaker_tone(freq, n, duty=0.3, top=11000.0):
    """A pulse wave played through a small built-in speaker: every harmonic up
    to `top`, thin in the bass, with the cone's resonance around 2.4 kHz."""
    ph = phase_of(freq, n)
    x = np.zeros(n)
    for k in range(1, int(top // freq) + 1):
        x += np.sin(np.pi * k * duty) / k * np.sin(k * ph)
    return dsp.eq(x, [(2400.0, 1.4, 1.2)], lo=380.0, hi=7000.0)


def mains_hum(freq, n):
    """The buzz of a transformer or motor on the mains: every overtone of it,
    softening above 1.5 kHz, wavering very slightly. freq may be a curve."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)) * (1 + 0.002 * sine(3.0, n))
    return unit(lowpass(dsp.saw(f, n, int(6000 // np.max(f))), 1500))


def bell(freq, seconds, rng, ratios=(1.0, 2.0, 2.76, 3.0, 4.07, 5.4), t60=1.5, bright=0.5):
    amps = [1.0, 0.55, 0.4 * bright + 0.1, 0.3, 0.25 * bright, 0.15 * bright][: len(ratios)]
    t60s = [t60 / (r ** 0.6) for r in ratios]
    return modes([freq * r for r in ratios], t60s, amps, seconds, rng)


def fm_bell(freq, seconds, index=3.0, ratio=3.5, decay=0.5):
    n = ns(seconds)
    env = perc(n, 0.002, decay)
    return dsp.fm(freq, ratio, index, n, index_env=perc(n, 0.001, decay * 0.4)) * env


def steps_wood(times, seconds, rng, heavy=1.0):
    parts = []
    for i, at in enumerate(times):
        heel = thud(0.35, rng, f0=75 + rng.uniform(-8, 8)) * 0.9 * heavy
        board = knock(160 + rng.uniform(-20, 30), 0.3, rng, hardness=0.3, t60=0.09)
        toe = knock(220 + rng.uniform(-20, 30), 0.2, rng, hardness=0.2, t60=0.05)
        shuffle = band(white(ns(0.12), rng), 800, 5000) * perc(ns(0.12), 0.02, 0.03)
        g = rng.uniform(0.8, 1.0)
        parts += [(at, heel, g), (at + 0.004, board, 0.6 * g), (at + 0.07 + rng.uniform(0, 0.02), toe, 0.35 * g),
                  (at + 0.05, shuffle, 0.05 * g)]
    return room(mix(seconds, parts), rng, t60=0.4, wet=0.2)


def droplet(rng, f0=None):
    f0 = f0 or rng.uniform(900, 2000)
    return dsp.bubble(f0, rise=rng.uniform(0.8, 1.6))


def bubbles_field(seconds, rng, count, f_lo, f_hi, rise=(0.3, 0.9), circular=False, times=None):
    n = ns(seconds)
    buf = np.zeros(n)
    if times is None:
        times = np.sort(rng.uniform(0, seconds, count))
    for at in times:
        f0 = np.exp(rng.uniform(np.log(f_lo), np.log(f_hi)))
        b = dsp.bubble(f0, rise=rng.uniform(*rise))
        add_at(buf, b, at, rng.uniform(0.2, 1.0) * (f_lo / f0) ** 0.3, wrap=circular)
    return buf


def metal_hit(rng, f0, seconds=0.8, t60=0.6, n_modes=10, hard=1.0):
    ir = metal(seconds, rng, f0=f0, n_modes=n_modes, t60=t60)
    n = ns(seconds)
    contact = highpass(white(n, rng) * perc(n, 0.0003, 0.003), 2000) * hard
    return unit(ir) + 0.4 * contact


def scrape(seconds, rng, lo, hi, mod_rate=25.0):
    """Noise dragged over a surface: band noise with a rough amplitude."""
    n = ns(seconds)
    x = band(white(n, rng), lo, hi)
    rough = 0.5 + 0.5 * smooth_curve(n, rng, mod_rate, 0.0, 1.0)
    return unit(x * rough)


# ================================================================ interface

@recipe("Powm")
def powm(rng):
    x = pop(0.32, 540, 250, glide=0.05, decay=0.075, rng=rng, breath=0.12)
    return room(x, rng, t60=0.25, wet=0.12)


@recipe("PowmTwo")
def powm_two(rng):
    x = pop(0.34, 430, 190, glide=0.045, decay=0.085, harm=((1, 1.0), (2, 0.3), (3, 0.12)),
            rng=rng, breath=0.1)
    return room(x, rng, t60=0.25, wet=0.12)


@recipe("PowmThree")
def powm_three(rng):
    a = pop(0.36, 700, 330, glide=0.04, decay=0.07, rng=rng, breath=0.1)
    n = len(a)
    ring = sine(660, n) * perc(n, 0.01, 0.09) * 0.18 + sine(990, n) * perc(n, 0.01, 0.06) * 0.08
    return room(a + ring, rng, t60=0.25, wet=0.12)


@recipe("InvenOpen")
def inven_open(rng):
    n = ns(0.55)
    swish = dsp.sweep_bandpass(white(n, rng), lambda t: 700 + 3200 * np.clip(t / 0.3, 0, 1), q=1.6)
    swish = unit(swish) * line(n, [(0, 0), (0.12, 1), (0.3, 0.5), (0.55, 0)])
    snap = pop(0.3, 380, 220, glide=0.03, decay=0.06, rng=rng, breath=0.0)
    return mix(0.55, [(0, swish, 0.35), (0.2, snap, 0.8)])


@recipe("ItemPickUp")
def item_pickup(rng):
    notes = [1318.5, 1661.2, 1975.5, 2637.0]
    parts = []
    for i, f in enumerate(notes):
        parts.append((0.06 * i, fm_bell(f, 0.6, index=1.6, ratio=2.0, decay=0.18), 0.8 - 0.1 * i))
    n = ns(0.8)
    sparkle = highpass(white(n, rng), 6000) * line(n, [(0, 0), (0.05, 1), (0.4, 0.2), (0.8, 0)])
    parts.append((0, sparkle * (0.5 + 0.5 * smooth_curve(n, rng, 30)), 0.04))
    return room(mix(0.8, parts), rng, t60=0.5, wet=0.25)


@recipe("ItemPlace")
def item_place(rng):
    k = knock(230, 0.3, rng, hardness=0.4, t60=0.07)
    tap = knock(420, 0.15, rng, hardness=0.7, t60=0.03)
    rub = scrape(0.1, rng, 800, 4000) * perc(ns(0.1), 0.02, 0.03)
    return room(mix(0.38, [(0.0, rub, 0.05), (0.02, k, 0.9), (0.075, tap, 0.25)]), rng, t60=0.25, wet=0.15)


@recipe("SuccessLow")
def success_low(rng):
    # a warm vibraphone arpeggio settling on the tonic
    notes = [(0.0, 261.63), (0.11, 329.63), (0.22, 392.0), (0.36, 523.25)]
    parts = []
    for at, f in notes:
        n = ns(1.8 - at)
        trem = 1 + 0.12 * sine(5.5, n)
        v = (sine(f, n) + 0.25 * sine(4 * f, n) * perc(n, 0.002, 0.08) + 0.1 * sine(2 * f, n)) * perc(n, 0.003, 0.7) * trem
        parts.append((at, v, 0.8))
    pad = sine(130.81, ns(1.8)) * line(ns(1.8), [(0, 0), (0.3, 0.25), (1.8, 0)])
    parts.append((0, pad, 1.0))
    return room(mix(1.8, parts), rng, t60=0.8, wet=0.25)


@recipe("Error")
def error(rng):
    # the terminal's refusal: two buzzing tones a tritone apart from its
    # little speaker, the second lower and longer, each with a tick of static
    parts = []
    for at, f, d in [(0.0, 311.1, 0.16), (0.19, 233.1, 0.3)]:
        n = ns(d)
        v = speaker_tone(f, n, duty=0.3) + 0.7 * speaker_tone(f * 1.4142, n, duty=0.3)
        parts.append((at, unit(v) * dsp.adsr(n, 0.004, 0.03, 0.75, 0.04), 0.6))
        parts.append((at, dsp.click(0.02, rng, 3000), 0.15))
    return mix(0.55, parts)


@recipe("ComputerBeeps")
def computer_beeps(rng):
    parts = []
    at = 0.0
    seq = [1046.5, 1568.0, 1046.5, 1568.0, 2093.0, 1760.0, 2093.0, 2637.0]
    for f in seq:
        d = 0.055
        n = ns(d)
        parts.append((at, unit(speaker_tone(f, n, duty=0.15)) * dsp.adsr(n, 0.003, 0.01, 0.8, 0.01), 0.4))
        at += d + 0.05
    return mix(at + 0.1, parts)


@recipe("ComputerBeepsTwo")
def computer_beeps_two(rng):
    parts = []
    at = 0.0
    scale = [880.0, 987.8, 1174.7, 1318.5, 1568.0, 1760.0, 2349.3]
    for i in range(11):
        f = scale[rng.integers(len(scale))]
        d = [0.04, 0.07][rng.integers(2)]
        n = ns(d)
        v = unit(speaker_tone(f, n, duty=0.15)) * dsp.adsr(n, 0.002, 0.01, 0.9, 0.008)
        parts.append((at, v, 0.45))
        at += d + 0.03
    return mix(at + 0.1, parts)


@recipe("BootUp")
def boot_up(rng):
    dur = 2.8
    n = ns(dur)
    fan = dsp.sweep_bandpass(white(n, rng), lambda t: 250 + 900 * np.clip(t / 1.6, 0, 1) ** 1.5, q=2.0)
    fan = unit(fan) * line(n, [(0, 0), (1.2, 0.7), (2.2, 0.6), (2.8, 0)])
    hum_f = 60 + 60 * np.clip(tvec(n) / 1.0, 0, 1)
    hum = mains_hum(hum_f, n) * line(n, [(0, 0), (0.6, 0.5), (2.4, 0.4), (2.8, 0)])
    parts = [(0, fan, 0.25), (0, hum, 0.25)]
    for at in [0.25, 0.42, 0.5, 0.78, 0.86, 1.1, 1.25]:
        parts.append((at, dsp.click(0.03, rng, 3500), rng.uniform(0.15, 0.3)))
    chord_n = ns(1.2)
    # the ready chord from the machine's own little speaker
    chord = sum(a * unit(speaker_tone(f, chord_n, duty=0.4))
                for f, a in [(523.25, 1.0), (783.99, 0.7), (1318.5, 0.4), (261.63, 0.6)])
    chord *= dsp.adsr(chord_n, 0.03, 0.2, 0.6, 0.8)
    parts.append((1.5, chord, 0.3))
    return room(mix(dur, parts), rng, t60=0.4, wet=0.15)


# ================================================================ doors, drawers, boxes

@recipe("CreakyDoor")
def creaky_door(rng):
    dur = 2.6
    n = ns(dur)
    rate = smooth_curve(n, rng, 1.8, 30, 190) * line(n, [(0, 0.6), (1.0, 1.0), (2.0, 0.8), (2.6, 0.5)])
    sw = line(n, [(0, 0.0), (0.2, 0.8), (1.2, 1.0), (2.2, 0.7), (2.6, 0.0)])
    pulses = friction(dur, rng, 0, 0, rate_curve=rate, amp_curve=sw, jitter=0.2)
    body = wood_body(rng, 180.0, 0.3, 0.07, count=8, spread=11)
    x = convolve(pulses, body)[:n]
    x = unit(x) + 0.15 * unit(convolve(pulses, modes([1180, 1730], [0.08, 0.05], [1, 0.6], 0.25, rng))[:n])
    return room(x, rng, t60=0.6, wet=0.22)


@recipe("CreakyDoorTwo")
def creaky_door_two(rng):
    x = creak(1.8, rng, 45, 260, f0=210, t60=0.06, wobble=2.2, squeal=0.25)
    return room(x, rng, t60=0.5, wet=0.2)


@recipe("CreakyDoorThree")
def creaky_cabinet(rng):
    latch = dsp.click(0.05, rng, 3000, body=([1900, 3100], [0.04, 0.03], [1, 0.6]))
    c = creak(1.0, rng, 140, 420, f0=430, t60=0.04, wobble=3.5, squeal=0.35)
    return room(mix(1.15, [(0, latch, 0.3), (0.06, c, 1.0)]), rng, t60=0.3, wet=0.15)


@recipe("ChestOpen")
def chest_open(rng):
    # the hasp lifted, the heavy lid creaking up on dry hinges, falling back
    # against its stay, and the hasp swinging down to clink on the front
    latch = metal_hit(rng, 1400, 0.3, t60=0.2, n_modes=6)
    c = creak(1.0, rng, 25, 110, f0=140, t60=0.08, wobble=1.6)
    rest = knock(120, 0.4, rng, hardness=0.2, t60=0.15)
    parts = [(0, latch, 0.25), (0.12, c, 0.9), (1.18, rest, 0.6), (1.18, thud(0.3, rng, f0=85), 0.25)]
    for at, g in [(1.27, 1.0), (1.36, 0.5), (1.41, 0.25)]:
        parts.append((at, metal_hit(rng, 1250 + rng.uniform(-80, 80), 0.25, t60=0.15, n_modes=6), 0.16 * g))
    return room(mix(1.75, parts), rng, t60=0.45, wet=0.2)


@recipe("BoxOpen")
def box_open(rng):
    c = creak(0.32, rng, 180, 380, f0=380, t60=0.03, wobble=5)
    k = knock(300, 0.25, rng, hardness=0.4, t60=0.05)
    return room(mix(0.65, [(0, c, 0.5), (0.34, k, 0.8)]), rng, t60=0.25, wet=0.15)


@recipe("BoxClose")
def box_close(rng):
    k = knock(250, 0.3, rng, hardness=0.6, t60=0.06)
    k2 = knock(380, 0.15, rng, hardness=0.5, t60=0.03)
    return room(mix(0.45, [(0, k, 1.0), (0.035, k2, 0.3)]), rng, t60=0.25, wet=0.15)


@recipe("DrawerOpen")
def drawer_open(rng):
    dur = 0.8
    n = ns(0.55)
    env = line(n, [(0, 0), (0.06, 1), (0.4, 0.8), (0.55, 0.1)])
    pulses = friction(0.55, rng, 60, 140, wobble=6, amp_curve=env, jitter=0.35)
    body = wood_body(rng, 260, 0.2, 0.03, count=8)
    slide = unit(convolve(pulses, body)[:n]) + 0.4 * scrape(0.55, rng, 300, 2500) * env
    stop = knock(170, 0.25, rng, hardness=0.3, t60=0.08)
    rattle = knock(520, 0.1, rng, hardness=0.6, t60=0.02)
    return room(mix(dur, [(0, slide, 0.6), (0.53, stop, 0.8), (0.56, rattle, 0.2)]), rng, t60=0.3, wet=0.15)


@recipe("DrawerClose")
def drawer_close(rng):
    n = ns(0.3)
    env = line(n, [(0, 0), (0.04, 1), (0.28, 0.9), (0.3, 0.3)])
    pulses = friction(0.3, rng, 90, 180, wobble=8, amp_curve=env, jitter=0.35)
    slide = unit(convolve(pulses, wood_body(rng, 260, 0.2, 0.03))[:n]) + 0.4 * scrape(0.3, rng, 300, 2500) * env
    bump = knock(150, 0.3, rng, hardness=0.5, t60=0.1)
    thumpy = thud(0.25, rng, f0=90)
    return room(mix(0.7, [(0, slide, 0.5), (0.3, bump, 1.0), (0.3, thumpy, 0.5)]), rng, t60=0.3, wet=0.15)


@recipe("LockedDoor")
def locked_door(rng):
    parts = []
    for i, at in enumerate([0.0, 0.12, 0.24, 0.38]):
        g = [1.0, 0.8, 0.9, 0.55][i]
        parts.append((at, knock(115 + 10 * i, 0.3, rng, hardness=0.5, t60=0.09), g))
        parts.append((at + 0.005, metal_hit(rng, 1100, 0.2, t60=0.08, n_modes=6), 0.25 * g))
    return room(mix(0.8, parts), rng, t60=0.4, wet=0.2)


@recipe("LockedDoorTwo")
def locked_door_two(rng):
    parts = []
    for i, at in enumerate([0.0, 0.08, 0.17, 0.25, 0.36]):
        g = [0.9, 0.6, 1.0, 0.6, 0.7][i]
        parts.append((at, metal_hit(rng, 850 + 60 * (i % 2), 0.25, t60=0.12, n_modes=7), 0.45 * g))
        parts.append((at, knock(140, 0.25, rng, hardness=0.6, t60=0.06), 0.7 * g))
    return room(mix(0.75, parts), rng, t60=0.4, wet=0.2)


@recipe("MetalBoxOpen")
def metal_box_open(rng):
    latch = metal_hit(rng, 1800, 0.3, t60=0.15, n_modes=6)
    squeak = creak(0.45, rng, 380, 750, f0=700, t60=0.05, wobble=3, squeal=0.6)
    ring = metal_hit(rng, 480, 0.9, t60=0.6, n_modes=10, hard=0.3)
    return room(mix(1.0, [(0, latch, 0.4), (0.08, squeak, 0.45), (0.5, ring, 0.25)]), rng, t60=0.35, wet=0.15)


@recipe("MetalBoxClose")
def metal_box_close(rng):
    # a tin lid dropped shut: it lands, bounces a few times ever closer,
    # the box walls ring under it, the hasp falls against the front and clicks
    dur = 1.1
    lid = lambda: metal_hit(rng, 310 + rng.uniform(-15, 15), 0.7, t60=0.45, n_modes=16)
    walls = metal(0.6, rng, f0=205.0, n_modes=14, spread=5.0, t60=0.3, bright=0.5)
    parts = [(0, thud(0.3, rng, f0=95), 0.35), (0, unit(walls), 0.35)]
    for at, g in [(0.0, 1.0), (0.052, 0.45), (0.086, 0.28), (0.109, 0.16), (0.124, 0.09)]:
        parts.append((at, lid(), 0.55 * g))
    for at, g in [(0.16, 1.0), (0.205, 0.4)]:
        parts.append((at, metal_hit(rng, 1900 + rng.uniform(-100, 100), 0.25, t60=0.1, n_modes=6), 0.28 * g))
    return room(mix(dur, parts), rng, t60=0.35, wet=0.16)


@recipe("MailBox")
def mail_box(rng):
    squeak = creak(0.35, rng, 350, 650, f0=620, t60=0.04, wobble=4, squeal=0.5)
    clank = metal_hit(rng, 520, 0.6, t60=0.45, n_modes=10)
    return room(mix(0.95, [(0, squeak, 0.45), (0.38, clank, 0.8), (0.38, thud(0.2, rng, 120), 0.2)]),
                rng, t60=0.3, wet=0.2)


@recipe("FridgeOpen")
def fridge_open(rng):
    n = ns(0.12)
    seal = dsp.sweep_lowpass(white(n, rng), lambda t: 200 + 2500 * np.clip(t / 0.1, 0, 1), order=2)
    seal = unit(seal) * line(n, [(0, 0), (0.02, 1), (0.12, 0)])
    pops = thud(0.15, rng, f0=110)
    parts = [(0, seal, 0.5), (0.01, pops, 0.25)]
    for at, f in [(0.17, 3100), (0.21, 2650), (0.3, 3500)]:
        parts.append((at, metal_hit(rng, f, 0.3, t60=0.25, n_modes=5, hard=0.2), 0.12))
    # the light and the fan coming on: a buzz of the mains with its overtones
    # and the fan's breath, rising and settling
    hum_n = ns(0.8)
    fan = band(white(hum_n, rng), 250, 1800)
    swell = line(hum_n, [(0, 0), (0.4, 1), (0.8, 0)])
    parts.append((0.2, (mains_hum(100.0, hum_n) * 0.6 + unit(fan) * 0.4) * swell, 0.12))
    return room(mix(1.0, parts), rng, t60=0.3, wet=0.12)


@recipe("FridgeClose")
def fridge_close(rng):
    # the heavy door swung shut: the air it pushes, the rubber seal landing on
    # the cabinet with a soft whump and the magnet pulling it tight, the steel
    # panel ringing briefly, the bottles in the door rattling
    dur = 0.9
    n = ns(0.14)
    air = dsp.sweep_bandpass(white(n, rng), lambda t: 300 + 900 * np.clip(t / 0.14, 0, 1), q=1.2)
    air = unit(air) * line(n, [(0, 0), (0.12, 1), (0.14, 0)])
    hit = 0.13
    whump = thud(0.4, rng, f0=74)
    m = ns(0.08)
    seal = lowpass(white(m, rng) * perc(m, 0.003, 0.02), 1100)
    suck = band(white(m, rng), 1500, 5000) * perc(m, 0.001, 0.01)
    cabinet = metal(0.4, rng, f0=170.0, n_modes=14, spread=6.0, t60=0.16, bright=0.3)
    cabinet = convolve(seal[: ns(0.01)], cabinet)[: ns(0.4)]
    magnet = dsp.click(0.03, rng, 2500, body=([1400, 2300], [0.02, 0.015], [1.0, 0.5]))
    parts = [(0, air, 0.12), (hit, whump, 0.8), (hit, unit(seal), 0.45), (hit, unit(suck), 0.08),
             (hit, unit(cabinet), 0.3), (hit + 0.012, magnet, 0.2)]
    for i, at in enumerate([0.015, 0.04, 0.058, 0.085, 0.12]):
        f = rng.uniform(1700, 3300)
        parts.append((hit + at, metal_hit(rng, f, 0.25, t60=0.14, n_modes=6, hard=0.3), 0.14 * 0.8 ** i))
    return room(mix(dur, parts), rng, t60=0.3, wet=0.14)


@recipe("Unlock")
def unlock(rng):
    scr = scrape(0.18, rng, 2000, 8000, 60) * perc(ns(0.18), 0.03, 0.06)
    tick = metal_hit(rng, 2600, 0.2, t60=0.08, n_modes=6)
    clack = metal_hit(rng, 1200, 0.45, t60=0.25, n_modes=8)
    bolt = knock(260, 0.2, rng, hardness=0.6, t60=0.05)
    return room(mix(0.8, [(0, scr, 0.2), (0.24, tick, 0.35), (0.4, clack, 0.7), (0.4, bolt, 0.4)]),
                rng, t60=0.3, wet=0.15)


@recipe("Click")
def click_(rng):
    # a switch snapping over and back, its little plastic housing knocking along
    a = dsp.click(0.08, rng, 3500, body=([2300, 3500, 5200], [0.04, 0.03, 0.02], [1, 0.6, 0.3]))
    b = dsp.click(0.06, rng, 3000, body=([1800, 2900], [0.03, 0.025], [1, 0.5]))
    return mix(0.16, [(0.004, a, 0.6), (0.004, knock(850, 0.1, rng, hardness=0.8, t60=0.045), 1.0),
                      (0.032, b, 0.5), (0.032, knock(780, 0.08, rng, hardness=0.8, t60=0.035), 0.6)])


@recipe("ClickTiny")
def click_tiny(rng):
    # a small catch snapping in: the spark, the catch's ring and its seat
    # knocking twice as it settles
    a = dsp.click(0.1, rng, 3000, body=([2900, 4300, 6100], [0.05, 0.035, 0.02], [1, 0.6, 0.3]))
    seat = [(at, knock(1300 - 150 * i, 0.08, rng, hardness=0.9, t60=0.04), g)
            for i, (at, g) in enumerate([(0.004, 1.0), (0.022, 0.6)])]
    return mix(0.14, [(0.004, a, 0.6)] + seat)


# ================================================================ locks, gears, mechanisms

@recipe("LockPick", loop=True)
def lock_pick(rng):
    n = loop_len(1.5)
    secs = n / SR
    scr = band(white(n, rng), 2500, 9000, circular=True)
    rough = np.maximum(smooth_curve(n, rng, 9, -0.4, 1.0), 0) ** 1.5
    # make the roughness curve wrap: blend its end into its start
    k = ns(0.1)
    rough[-k:] = rough[-k:] * np.linspace(1, 0, k) + rough[:k] * np.linspace(0, 1, k)
    buf = unit(scr) * rough * 0.12
    times = np.sort(rng.uniform(0, secs, 14))
    for at in times:
        tick = metal_hit(rng, rng.uniform(2200, 4200), 0.12, t60=0.05, n_modes=5)
        add_at(buf, tick, at, rng.uniform(0.2, 0.6), wrap=True)
    return room_circ(buf, rng, t60=0.15, wet=0.1)


@recipe("WindUp", loop=True)
def wind_up(rng):
    # one twist of the key: five ratchet clicks over a tight spring, then a re-grip
    n = loop_len(0.8)
    buf = np.zeros(n)
    spring = band(white(n, rng), 400, 2500, circular=True)
    twist = np.zeros(n)
    t = tvec(n)
    twist = np.clip(np.sin(np.pi * np.clip(t / 0.42, 0, 1)), 0, 1) ** 0.7
    buf += unit(spring) * twist * 0.05
    for i, at in enumerate([0.02, 0.1, 0.18, 0.26, 0.34]):
        c = metal_hit(rng, 2400 + 150 * (i % 2), 0.12, t60=0.05, n_modes=6)
        add_at(buf, c, at, 0.6 + 0.1 * (i % 2), wrap=True)
        add_at(buf, knock(700, 0.05, rng, hardness=0.8, t60=0.015), at, 0.25, wrap=True)
    return room_circ(buf, rng, t60=0.12, wet=0.1)


@recipe("GearsTwo", loop=True)
def gears_two(rng):
    n = loop_len(1.2)
    secs = n / SR
    teeth = 12
    buf = np.zeros(n)
    rumble = lowpass(colored(n, rng, -6, circular=True), 300, circular=True)
    buf += unit(rumble) * 0.12
    whine = sine(teeth / secs * 8, n) * (0.6 + 0.4 * np.cos(2 * np.pi * teeth * tvec(n) / secs))
    buf += whine * 0.04
    for i in range(teeth):
        at = i * secs / teeth
        accent = 1.0 if i % 3 == 0 else 0.6
        c = metal_hit(rng, 900 + 120 * (i % 3), 0.2, t60=0.1, n_modes=7)
        add_at(buf, c, at, 0.45 * accent, wrap=True)
    return room_circ(buf, rng, t60=0.25, wet=0.15)


@recipe("GearsOne")
def gears_one(rng):
    dur = 1.7
    parts = []
    t = 0.0
    i = 0
    while t < 1.25:
        gap = 0.11 - 0.05 * np.sin(np.pi * t / 1.25)
        parts.append((t, metal_hit(rng, 950 + 90 * (i % 2), 0.2, t60=0.1, n_modes=7), 0.5 * (0.7 + 0.3 * (i % 2))))
        t += gap
        i += 1
    n = ns(1.3)
    grind = lowpass(colored(n, rng, -6), 400) * line(n, [(0, 0), (0.2, 1), (1.1, 1), (1.3, 0)])
    parts.append((0, unit(grind), 0.15))
    parts.append((1.3, metal_hit(rng, 400, 0.4, t60=0.3), 0.6))
    parts.append((1.3, thud(0.3, rng, 90), 0.5))
    return room(mix(dur, parts), rng, t60=0.35, wet=0.18)


@recipe("GearsThree")
def coin(rng):
    # a coin dropped into its slot: a bright ring, two bounces and a short roll
    parts = []
    for at, g in [(0.0, 1.0), (0.13, 0.55), (0.21, 0.3)]:
        parts.append((at, metal_hit(rng, 2150, 0.8, t60=0.6, n_modes=8), g))
    roll_n = ns(0.35)
    roll = friction(0.35, rng, 30, 60, amp_curve=line(roll_n, [(0, 1), (0.35, 0)]))
    roll = convolve(roll, metal(0.1, rng, 2400, 6, t60=0.04))[:roll_n]
    parts.append((0.27, unit(roll), 0.2))
    return room(mix(1.0, parts), rng, t60=0.3, wet=0.15)


@recipe("Machine")
def machine(rng):
    dur = 2.6
    n = ns(dur)
    speed = line(n, [(0, 0.3), (0.4, 1.0), (2.0, 1.0), (2.6, 0.4)])
    motor_f = 55 * speed
    motor = lowpass(dsp.saw(motor_f, n, 10), 900) * (0.7 + 0.3 * sine(6 * speed, n))
    whir = dsp.sweep_bandpass(white(n, rng), lambda t: 600 + 700 * np.interp(t, [0, 0.4, 2.0, 2.6], [0.3, 1, 1, 0.4]), q=3)
    env = line(n, [(0, 0), (0.25, 1), (2.2, 1), (2.6, 0)])
    buf = (unit(motor) * 0.5 + unit(whir) * 0.25) * env
    t = 0.1
    while t < 2.3:
        buf = add_at(buf, metal_hit(rng, 420, 0.3, t60=0.18, n_modes=8), t, 0.35)
        buf = add_at(buf, knock(140, 0.2, rng, hardness=0.5, t60=0.05), t + 0.17, 0.25)
        t += 0.36
    return room(buf, rng, t60=0.5, wet=0.2)


@recipe("PowerUp")
def power_up(rng):
    dur = 2.2
    n = ns(dur)
    t = tvec(n)
    f = 70 * (12.0 ** np.clip(t / 1.6, 0, 1))
    whine = dsp.saw(f, n, 8)
    whine = dsp.sweep_lowpass(whine, lambda tt: 400 + 3000 * np.clip(tt / 1.6, 0, 1), order=2)
    env = line(n, [(0, 0), (0.2, 0.5), (1.6, 1.0), (1.9, 0.8), (2.2, 0)])
    hum = mains_hum(120.0, n) * line(n, [(0, 0), (0.8, 0.6), (2.2, 0)])
    zap_n = ns(0.4)
    zap = band(white(zap_n, rng), 2000, 8000) * perc(zap_n, 0.002, 0.08)
    buf = unit(whine) * env * 0.5 + hum * 0.25
    return room(add_at(buf, zap, 1.6, 0.25), rng, t60=0.6, wet=0.2)


@recipe("EnergyPulse")
def energy_pulse(rng):
    dur = 1.3
    n = ns(dur)
    t = tvec(n)
    carrier = 110 + 440 * np.exp(-((t - 0.18) / 0.12) ** 2)
    idx_env = line(n, [(0, 0), (0.15, 1), (0.6, 0.3), (1.3, 0)])
    body = dsp.fm(carrier, 1.5, 4.0, n, index_env=idx_env)
    env = line(n, [(0, 0), (0.05, 1), (0.35, 0.6), (1.3, 0)])
    whoosh = dsp.sweep_bandpass(white(n, rng), lambda tt: 300 + 3000 * np.exp(-((tt - 0.2) / 0.15) ** 2), q=2)
    x = unit(body) * env * 0.6 + unit(whoosh) * env * 0.2
    echo = np.zeros_like(x)
    add_at(echo, x, 0.16, 0.35)
    add_at(echo, x, 0.32, 0.15)
    return x + echo


@recipe("Ohm")
def ohm(rng):
    dur = 2.6
    n = ns(dur)
    t = tvec(n)
    f = 50 * (1 + 0.003 * sine(0.7, n))
    buzz = sum(sine(f * k, n) / k ** 0.9 for k in range(1, 14))
    buzz = lowpass(buzz, 1800)
    swell = line(n, [(0, 0), (0.5, 0.7), (1.3, 1.0), (2.0, 0.8), (2.6, 0)])
    trem = 0.85 + 0.15 * sine(3.1, n)
    crackle_t = np.sort(rng.uniform(0.3, 2.2, 30))
    crackle = impulses(n, crackle_t, rng.uniform(0.3, 1.0, 30))
    crackle = highpass(convolve(crackle, np.hanning(12))[:n], 2500)
    return unit(buzz) * swell * trem * 0.7 + unit(crackle) * swell * 0.12


@recipe("AirRelease")
def air_release(rng):
    dur = 1.5
    n = ns(dur)
    hiss = highpass(white(n, rng), 1500)
    hiss = dsp.sweep_bandpass(hiss, lambda t: 5500 - 2500 * np.clip(t / 1.2, 0, 1), q=0.9)
    env = line(n, [(0, 0), (0.02, 1.0), (0.3, 0.8), (1.5, 0)]) ** 1.3
    pop_ = thud(0.2, rng, f0=140)
    return room(mix(dur, [(0, unit(hiss) * env, 0.6), (0, pop_, 0.3)]), rng, t60=0.4, wet=0.15)


# ================================================================ stone, wood, steps

@recipe("HeavyStoneDrag")
def heavy_stone_drag(rng):
    dur = 2.6
    n = ns(dur)
    move = line(n, [(0, 0), (0.15, 0.8), (0.7, 1.0), (0.9, 0.5), (1.1, 1.0), (2.1, 0.9), (2.6, 0)])
    rumble = lowpass(colored(n, rng, -6), 350)
    pulses = friction(dur, rng, 25, 70, wobble=3, amp_curve=move, jitter=0.4)
    stone = modes([85, 140, 230, 370, 610], [0.05, 0.04, 0.03, 0.03, 0.02], [1, 0.8, 0.6, 0.4, 0.3], 0.2, rng)
    grind = convolve(pulses, stone)[:n]
    grit = impulses(n, np.sort(rng.uniform(0, dur, 220)), rng.uniform(0.1, 1, 220))
    grit = highpass(convolve(grit, np.hanning(8))[:n], 2000) * move
    x = unit(rumble) * move * 0.45 + unit(grind) * 0.55 + unit(grit) * 0.08
    return room(x, rng, t60=0.8, wet=0.25, tone=2000)


@recipe("StoneDrag")
def stone_drag(rng):
    dur = 1.6
    n = ns(dur)
    move = line(n, [(0, 0), (0.1, 0.9), (1.2, 1.0), (1.6, 0)])
    rumble = lowpass(colored(n, rng, -6), 500)
    pulses = friction(dur, rng, 40, 110, wobble=4, amp_curve=move, jitter=0.4)
    stone = modes([140, 230, 380, 600, 900], [0.04, 0.03, 0.03, 0.02, 0.02], [1, 0.8, 0.6, 0.4, 0.3], 0.15, rng)
    grind = convolve(pulses, stone)[:n]
    grit = scrape(dur, rng, 1500, 6000, 50) * move
    x = unit(rumble) * move * 0.35 + unit(grind) * 0.5 + grit * 0.1
    return room(x, rng, t60=0.6, wet=0.22, tone=2500)


@recipe("Thump")
def thump(rng):
    # a fist on a wooden panel: the blow, the panel's own modes, the hollow
    # behind it answering and something loose on it rattling once
    dur = 0.6
    n = ns(dur)
    blow = thud(0.45, rng, f0=64)
    m = ns(0.012)
    knuckles = lowpass(white(m, rng) * perc(m, 0.0005, 0.003), 2500)
    panel = convolve(knuckles, wood_body(rng, 105.0, 0.4, 0.1, count=10, spread=8.0))[:n]
    hollow = modes([122.0, 131.0, 247.0], [0.22, 0.18, 0.1], [1.0, 0.7, 0.35], 0.5, rng)
    hollow *= np.clip(tvec(len(hollow)) / 0.01, 0, 1)
    rattle = mix(0.2, [(at, knock(560 + 80 * i, 0.06, rng, hardness=0.8, t60=0.015), g)
                       for i, (at, g) in enumerate([(0.0, 1.0), (0.028, 0.6), (0.047, 0.35)])])
    return room(mix(dur, [(0, blow, 0.8), (0, unit(panel), 0.75), (0.004, hollow, 0.3),
                          (0.035, rattle, 0.12)]), rng, t60=0.35, wet=0.18)


@recipe("Bung")
def bung(rng):
    # a big button pressed home and the hollow brass sphere on top answering:
    # the press, then a struck shell with inharmonic modes, a little lower once
    # the blow has landed, and the mechanism settling under it
    dur = 0.9
    n = ns(dur)
    t = tvec(n)
    press = dsp.click(0.05, rng, 2500, body=([950, 1650, 2700], [0.03, 0.02, 0.015], [1.0, 0.6, 0.4]))
    sag = 1 + 0.04 * np.exp(-t / 0.03)
    shell = np.zeros(n)
    for r, t60, a in [(1.0, 0.38, 0.75), (1.47, 0.4, 1.0), (2.09, 0.32, 0.8), (2.56, 0.26, 0.65),
                      (3.18, 0.2, 0.45), (3.91, 0.14, 0.3), (4.7, 0.1, 0.2)]:
        f = 168.0 * r * (1 + rng.uniform(-0.004, 0.004))
        shell += a * np.exp(-6.9 * t / t60) * np.sin(phase_of(f * sag, n))
    m = ns(0.02)
    mallet = lowpass(white(m, rng) * perc(m, 0.0005, 0.004), 3000)
    struck = convolve(mallet, unit(shell))[:n]
    settle = knock(140, 0.3, rng, hardness=0.3, t60=0.08)
    return room(mix(dur, [(0, press, 0.35), (0.025, unit(struck), 1.0), (0.03, settle, 0.3)]),
                rng, t60=0.5, wet=0.22)


@recipe("Steps")
def steps(rng):
    return steps_wood([0.0, 0.52, 1.02, 1.55], 2.1, rng)


@recipe("MetalSteps")
def metal_steps(rng):
    parts = []
    for i, at in enumerate([0.0, 0.48, 0.95, 1.45]):
        g = rng.uniform(0.8, 1.0)
        parts.append((at, thud(0.3, rng, f0=90), 0.6 * g))
        parts.append((at, metal_hit(rng, 230 + 20 * (i % 2), 0.6, t60=0.45, n_modes=12), 0.5 * g))
        parts.append((at + 0.06, metal_hit(rng, 600, 0.3, t60=0.15, n_modes=6), 0.2 * g))
    return room(mix(2.1, parts), rng, t60=0.7, wet=0.25)


@recipe("Ladder")
def ladder(rng):
    parts = []
    for i, at in enumerate([0.0, 0.42, 0.85]):
        parts.append((at, knock(170 + 15 * i, 0.3, rng, hardness=0.4, t60=0.1), 0.8))
        parts.append((at, thud(0.25, rng, f0=95), 0.4))
        parts.append((at + 0.05, creak(0.25, rng, 90, 220, f0=260, t60=0.04, wobble=5), 0.3))
    return room(mix(1.35, parts), rng, t60=0.45, wet=0.2)


@recipe("LadderOpen")
def ladder_open(rng):
    n = ns(0.6)
    slide = scrape(0.6, rng, 300, 3000, 20) * line(n, [(0, 0), (0.1, 1), (0.6, 0.6)])
    sp_n = ns(0.6)
    # the coil spring let go: its modes crowd together going up (a stiff coil
    # is far from harmonic) and the whole coil wobbles as it swings
    wob = 1 + 0.02 * sine(7, sp_n)
    spring = np.zeros(sp_n)
    for r, decay, a in [(1.0, 0.15, 1.0), (2.31, 0.1, 0.6), (3.44, 0.07, 0.45),
                        (4.42, 0.05, 0.3), (5.3, 0.04, 0.2)]:
        spring += a * np.sin(phase_of(310 * r * wob, sp_n)) * perc(sp_n, 0.002, decay)
    spring += 0.3 * unit(band(white(sp_n, rng), 2000, 7000)) * perc(sp_n, 0.001, 0.01)
    parts = [(0, slide, 0.35), (0.25, spring, 0.25),
             (0.7, knock(190, 0.3, rng, hardness=0.4, t60=0.08), 0.6),
             (0.92, knock(160, 0.3, rng, hardness=0.4, t60=0.08), 0.7),
             (1.12, thud(0.4, rng, f0=70), 0.9),
             (1.12, knock(130, 0.35, rng, hardness=0.3, t60=0.12), 0.6)]
    return room(mix(1.65, parts), rng, t60=0.5, wet=0.2)


@recipe("PageTurn")
def page_turn(rng):
    dur = 0.55
    n = ns(dur)
    flutter = np.maximum(smooth_curve(n, rng, 55, -0.3, 1.0), 0)
    rustle = band(white(n, rng), 1200, 9000) * flutter
    env = line(n, [(0, 0), (0.08, 0.5), (0.22, 1.0), (0.32, 0.5), (0.55, 0)])
    m = ns(0.2)
    flap = lowpass(white(m, rng), 1800) * perc(m, 0.01, 0.05)
    return room(mix(dur, [(0, unit(rustle) * env, 0.5), (0.24, unit(flap), 0.4)]), rng, t60=0.2, wet=0.1)


# ================================================================ water, fire, metal

@recipe("WaterDroplet")
def water_droplet(rng):
    d = dsp.bubble(1350, seconds=0.25, rise=1.4)
    n = ns(0.1)
    plip = sine(2600, n) * perc(n, 0.0005, 0.008)
    x = mix(0.7, [(0, plip, 0.25), (0.004, d, 1.0)])
    return room(x, rng, t60=0.8, wet=0.3, tone=5000)


@recipe("Bubbles")
def bubbles(rng):
    times = np.sort(np.concatenate([rng.uniform(0.0, 0.5, 7), rng.uniform(0.4, 1.3, 9)]))
    x = bubbles_field(1.6, rng, 0, 250, 1300, rise=(0.4, 1.1), times=times)
    n = len(x)
    gurgle = lowpass(colored(n, rng, -6), 500) * line(n, [(0, 0), (0.1, 1), (1.2, 0.5), (1.6, 0)])
    return room(unit(x) + 0.08 * gurgle, rng, t60=0.35, wet=0.18)


@recipe("WaterPour")
def water_pour(rng):
    dur = 2.6
    n = ns(dur)
    env = line(n, [(0, 0), (0.12, 1), (2.2, 1), (2.6, 0)])
    stream = dsp.sweep_bandpass(white(n, rng), lambda t: 500 + 1400 * np.clip(t / 2.4, 0, 1), q=1.2)
    buf = unit(stream) * env * 0.35
    times = np.sort(rng.uniform(0.05, 2.3, 360))
    for at in times:
        prog = at / 2.4
        f0 = np.exp(rng.uniform(np.log(300 + 500 * prog), np.log(900 + 1800 * prog)))
        add_at(buf, dsp.bubble(f0, rise=rng.uniform(0.2, 0.6)), at, rng.uniform(0.05, 0.3))
    return room(buf, rng, t60=0.35, wet=0.15)


@recipe("WaterBoil")
def water_boil(rng):
    dur = 3.0
    n = ns(dur)
    env = line(n, [(0, 0), (0.3, 1), (2.6, 1), (3.0, 0)])
    rumble = lowpass(colored(n, rng, -6), 300) * (0.6 + 0.4 * smooth_curve(n, rng, 6))
    buf = unit(rumble) * 0.3
    times = np.sort(rng.uniform(0.0, 2.9, 260))
    for at in times:
        f0 = np.exp(rng.uniform(np.log(150), np.log(800)))
        add_at(buf, dsp.bubble(f0, rise=rng.uniform(0.05, 0.3)), at, rng.uniform(0.1, 0.5))
    for at in rng.uniform(0.2, 2.7, 8):
        add_at(buf, dsp.bubble(rng.uniform(90, 140), rise=0.2), at, 0.8)
    return room(buf * env, rng, t60=0.35, wet=0.15)


@recipe("WaterFlow")
def water_flow(rng):
    dur = 2.6
    n = ns(dur)
    env = line(n, [(0, 0), (0.2, 1), (2.2, 1), (2.6, 0)])
    x = white(n, rng)
    c1 = lambda t: 700 + 300 * np.sin(2 * np.pi * 1.3 * t)
    c2 = lambda t: 1900 + 500 * np.sin(2 * np.pi * 0.7 * t + 1)
    body = (dsp.tv_filter(x, lambda t, f: 1.0 / np.sqrt(1 + (3 * (np.maximum(f, 1) / c1(t) - c1(t) / np.maximum(f, 1))) ** 2)
                          + 0.6 / np.sqrt(1 + (3 * (np.maximum(f, 1) / c2(t) - c2(t) / np.maximum(f, 1))) ** 2)))
    hiss = band(white(n, rng), 3000, 10000)
    buf = unit(body) * 0.45 + unit(hiss) * 0.06
    for at in np.sort(rng.uniform(0, dur, 300)):
        add_at(buf, dsp.bubble(np.exp(rng.uniform(np.log(600), np.log(2600))), rise=0.5), at, rng.uniform(0.03, 0.15))
    return room(buf * env, rng, t60=0.35, wet=0.15)


def splash_core(rng, dur, size=1.0):
    n = ns(dur)
    burst = band(white(n, rng), 400 / size, 7000) * perc(n, 0.004, 0.12 * size)
    body = lowpass(white(n, rng), 700 / size) * perc(n, 0.01, 0.18 * size)
    buf = unit(burst) * 0.6 + unit(body) * 0.4
    buf += 0.35 * unit(bubbles_field(dur, rng, int(30 * size), 250 / size, 1500, rise=(0.3, 1.0),
                                     times=np.sort(0.03 + rng.exponential(0.18 * size, int(30 * size)))))
    for at in np.sort(0.25 + rng.exponential(0.25, 8)):
        add_at(buf, droplet(rng), at, rng.uniform(0.08, 0.2))
    return room(buf, rng, t60=0.4, wet=0.2)


@recipe("Splash")
def splash(rng):
    return splash_core(rng, 1.3, 1.0)


@recipe("SplashTwo")
def splash_two(rng):
    return splash_core(rng, 1.5, 1.4)


@recipe("SplashOut")
def splash_out(rng):
    dur = 1.5
    n = ns(0.4)
    slosh = lowpass(white(n, rng), 1200) * line(n, [(0, 0), (0.12, 1), (0.4, 0)])
    parts = [(0, unit(slosh), 0.5),
             (0.02, bubbles_field(0.4, rng, 12, 300, 1200), 0.3)]
    at = 0.35
    gap = 0.07
    while at < 1.35:
        parts.append((at, droplet(rng, rng.uniform(1000, 2400)), rng.uniform(0.25, 0.45)))
        at += gap * rng.uniform(0.7, 1.3)
        gap *= 1.35
    return room(mix(dur, parts), rng, t60=0.4, wet=0.2)


@recipe("Match")
def match(rng):
    dur = 1.6
    n1 = ns(0.14)
    scratch = highpass(white(n1, rng), 1800) * (0.4 + 0.6 * smooth_curve(n1, rng, 120))
    scratch *= line(n1, [(0, 0), (0.02, 1), (0.12, 1), (0.14, 0)])
    n2 = ns(0.6)
    flare = band(white(n2, rng), 600, 6000) * perc(n2, 0.01, 0.12)
    whump = lowpass(white(n2, rng), 400) * perc(n2, 0.02, 0.1)
    n3 = ns(1.2)
    burn = band(white(n3, rng), 300, 2500) * line(n3, [(0, 0.3), (1.2, 0)]) * (0.7 + 0.3 * smooth_curve(n3, rng, 8))
    crack_t = 0.15 + np.sort(rng.uniform(0, 1.0, 12))
    crack = impulses(n3, crack_t - 0.15, rng.uniform(0.2, 1, 12))
    crack = highpass(convolve(crack, np.hanning(6))[:n3], 2500)
    return room(mix(dur, [(0, unit(scratch), 0.5), (0.1, unit(flare), 0.7), (0.1, unit(whump), 0.35),
                          (0.3, unit(burn), 0.12), (0.3, unit(crack), 0.15)]), rng, t60=0.25, wet=0.1)


@recipe("FireBall")
def fire_ball(rng):
    dur = 1.7
    n = ns(dur)
    x = white(n, rng)
    roar = dsp.sweep_lowpass(x, lambda t: 250 + 3200 * np.exp(-((t - 0.25) / 0.22) ** 2) + 500 * np.exp(-t / 0.8), order=2)
    env = line(n, [(0, 0), (0.08, 0.6), (0.25, 1), (0.7, 0.6), (1.7, 0)])
    rumble = lowpass(colored(n, rng, -6), 150) * env
    crack = impulses(n, np.sort(rng.uniform(0.2, 1.4, 25)), rng.uniform(0.2, 1, 25))
    crack = highpass(convolve(crack, np.hanning(6))[:n], 2500) * env
    return room(unit(roar) * env * 0.6 + unit(rumble) * 0.35 + unit(crack) * 0.12, rng, t60=0.5, wet=0.2)


@recipe("Gong")
def gong(rng):
    dur = 4.0
    f0 = 98.0
    ratios = [1.0, 1.005, 1.51, 1.99, 2.0, 2.41, 2.76, 3.05, 3.37, 4.1, 4.55, 5.2, 6.1, 7.3]
    t60s = [5.0, 4.6, 3.8, 3.2, 3.0, 2.6, 2.4, 2.0, 1.8, 1.4, 1.2, 1.0, 0.8, 0.6]
    amps = [1.0, 0.7, 0.6, 0.5, 0.45, 0.4, 0.35, 0.3, 0.28, 0.22, 0.2, 0.15, 0.1, 0.08]
    n = ns(dur)
    ir = modes([f0 * r for r in ratios], t60s, amps, dur, rng)
    # the shimmer blooms after the strike, as on a real gong
    bloom_n = n
    bloom = metal(dur, rng, f0=f0 * 4.0, n_modes=28, spread=12.0, t60=2.2, bright=0.6)
    bloom *= line(bloom_n, [(0, 0.1), (0.4, 1), (4.0, 1)])
    mallet = lowpass(white(ns(0.05), rng) * perc(ns(0.05), 0.002, 0.008), 2500)
    x = convolve(mallet, unit(ir) + 0.5 * unit(bloom))[:n]
    return room(unit(x), rng, t60=1.5, wet=0.2, tone=3000)


@recipe("ClockChime")
def clock_chime(rng):
    # a low chime rod of a longcase clock struck by its leather hammer: the
    # rod's bending modes (far from harmonic), each a close pair that beats
    # slowly, the hum of the lowest one, and the clock case ringing briefly
    dur = 4.0
    n = ns(dur)
    f1 = 118.0
    rod = []
    for r, t60, a in [(1.0, 4.0, 0.45), (2.756, 3.2, 1.0), (5.404, 2.4, 0.75), (8.933, 1.5, 0.45),
                      (13.34, 0.9, 0.25), (18.64, 0.55, 0.12)]:
        for split, share in [(1.0, 0.6), (1.0016, 0.4)]:
            rod.append((f1 * r * split, t60, a * share))
    ring = modes([f for f, _, _ in rod], [t for _, t, _ in rod], [a for _, _, a in rod], dur, rng)
    m = ns(0.03)
    hammer = lowpass(white(m, rng) * perc(m, 0.001, 0.006), 2000)
    struck = convolve(hammer, unit(ring))[:n]
    case = convolve(hammer, wood_body(rng, 190.0, 0.3, 0.08, count=8, spread=5.0))[: ns(0.3)]
    return room(mix(dur, [(0, unit(struck), 1.0), (0, unit(case), 0.25), (0, unit(hammer), 0.12)]),
                rng, t60=1.2, wet=0.22)


@recipe("Phone")
def phone(rng):
    # an old wall telephone: a hammer drumming between two bells, twice
    dur = 3.9
    n = ns(dur)
    bell_a = bell(1180.0, 1.2, rng, t60=1.0)
    bell_b = bell(1420.0, 1.2, rng, t60=1.0)
    hits_a = np.zeros(n)
    hits_b = np.zeros(n)
    for start in (0.0, 2.0):
        t = start
        k = 0
        while t < start + 1.4:
            target = hits_a if k % 2 == 0 else hits_b
            target[ns(t)] += rng.uniform(0.75, 1.0)
            t += 1 / 40.0
            k += 1
    x = convolve(hits_a, bell_a)[:n] + convolve(hits_b, bell_b)[:n]
    buzz = band(white(n, rng), 2000, 6000) * ((hits_a + hits_b) > 0)
    x = unit(x) + 0.05 * unit(lowpass(buzz, 6000))
    return room(x, rng, t60=0.5, wet=0.2)
