"""A tiny Standard MIDI File writer (format 1)."""

import struct


def varlen(n):
    """MIDI variable-length quantity."""
    if n < 0:
        raise ValueError("negative delta time")
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    """Events as (tick, priority, bytes); lower priority first at equal ticks
    (note-offs before note-ons so repeated notes retrigger cleanly)."""

    def __init__(self, name=None):
        self.events = []
        if name:
            data = name.encode("ascii", "replace")
            self.meta(0, 0x03, data)

    def add(self, tick, data, priority=5):
        self.events.append((int(tick), priority, len(self.events), bytes(data)))

    def meta(self, tick, kind, data, priority=0):
        self.add(tick, bytes([0xFF, kind]) + varlen(len(data)) + data, priority)

    def tempo(self, tick, bpm):
        us = int(round(60_000_000 / bpm))
        self.meta(tick, 0x51, us.to_bytes(3, "big"))

    def time_signature(self, tick, num, den_pow2=2):
        self.meta(tick, 0x58, bytes([num, den_pow2, 24, 8]))

    def program(self, tick, ch, program, bank=0):
        self.add(tick, [0xB0 | ch, 0, bank], 1)
        self.add(tick, [0xC0 | ch, program & 0x7F], 2)

    def cc(self, tick, ch, ctrl, value):
        self.add(tick, [0xB0 | ch, ctrl & 0x7F, max(0, min(127, int(round(value))))], 3)

    def pitch_bend(self, tick, ch, value):
        v = max(0, min(16383, int(value) + 8192))
        self.add(tick, [0xE0 | ch, v & 0x7F, v >> 7], 3)

    def note_on(self, tick, ch, pitch, vel):
        self.add(tick, [0x90 | ch, pitch & 0x7F, max(1, min(127, int(vel)))], 6)

    def note_off(self, tick, ch, pitch):
        self.add(tick, [0x80 | ch, pitch & 0x7F, 0], 4)

    def encode(self, end_tick=None):
        evs = sorted(self.events)
        last = evs[-1][0] if evs else 0
        end = max(last, end_tick or 0)
        body = bytearray()
        now = 0
        for tick, _p, _i, data in evs:
            body += varlen(tick - now) + data
            now = tick
        body += varlen(end - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, tracks, tpq=480, end_tick=None):
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), tpq)
    for t in tracks:
        data += t.encode(end_tick)
    with open(path, "wb") as f:
        f.write(data)
    return data
