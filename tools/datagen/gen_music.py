"""The music tracks: data/music/*.ogg and data/music/win.wav (stereo, 44100 Hz).

Each track is a whole number of bars written into a loop buffer: a note that
rings past the end of the loop continues at its start, and the reverb is a
circular convolution over the loop, so the last sample runs straight on into
the first. Melodies and chords are written out below; small timing and
velocity variations come from a fixed seed per track.
"""
import concurrent.futures
import concurrent.futures.process
import os

import numpy as np

import synth as S
from synth import ns, SR

SOURCES = ["synth.py"]

MUSIC_LEVEL = -26.0   # long-term loudness of every track (the effects sit a few dB above)
PEAK_DB = -2.0

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'F#5' -> 78, 'Bb3' -> 58."""
    letter = name[0].upper()
    i = 1
    acc = 0
    while i < len(name) and name[i] in "#b":
        acc += 1 if name[i] == "#" else -1
        i += 1
    octave = int(name[i:])
    return 12 * (octave + 1) + NOTE_BASE[letter] + acc


def melody(text, beats=4):
    """'E5:1 r:0.5 G5:0.5 | ...' -> ([(beat, beats, midi)], length); every bar between '|' must be full."""
    out = []
    beat = 0.0
    for bar_no, bar in enumerate(text.split("|")):
        start = beat
        for tok in bar.split():
            name, dur = tok.split(":")
            d = float(dur)
            if name != "r":
                out.append((beat, d, midi(name)))
            beat += d
        if abs(beat - start - beats) > 1e-9:
            raise ValueError("bar %d of a melody holds %g beats" % (bar_no + 1, beat - start))
    return out, beat


CHORD_KINDS = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
               "maj7": [0, 4, 7, 11], "sus": [0, 5, 7], "add9": [0, 4, 7, 14], "madd9": [0, 3, 7, 14]}


def chord(name):
    """'F#m' -> (root pitch class, intervals)."""
    root = NOTE_BASE[name[0]]
    rest = name[1:]
    while rest[:1] in ("#", "b") and rest:
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, CHORD_KINDS[rest]


class Song:
    """A loop of bars at a tempo; places notes by beat."""

    def __init__(self, name, bpm, bars, beats=4):
        self.name = name
        self.bpm = bpm
        self.beats = beats
        self.bars = bars
        self.spb = 60.0 / bpm
        self.n = int(round(bars * beats * self.spb * SR))
        self.loop = S.Loop(self.n)
        self.r = S.rng("music/" + name)

    def at(self, beat, jitter=0.0):
        j = self.r.uniform(-jitter, jitter) if jitter else 0.0
        return int(round((beat * self.spb + j) * SR))

    def sec(self, beats):
        return beats * self.spb

    def put(self, beat, sig, gain=1.0, pan=0.0, jitter=0.004):
        self.loop.add(self.at(beat, jitter), sig, gain, pan)

    def vel(self, spread=0.15):
        return float(1.0 + self.r.uniform(-spread, spread))


# ---------------------------------------------------------------- instruments

def inst_pad(f, dur, bright=1000.0, attack=0.7, release=1.2, phase=0.0):
    """Two detuned band-limited saws, rounded off, slow swell; rings release seconds past dur."""
    n = ns(dur + release)
    tb = S.harmonic_table(S.saw_amps(f, bright))
    x = S.table_osc(tb, f * 1.0035, n, phase) + S.table_osc(tb, f * 0.9965, n, phase + 0.37)
    return x * S.env_adsr(n, attack, 1.0, 0.8, release, gate=dur)


def inst_pluck(f, dur, r, bright=0.6, t60=1.2):
    n = ns(dur)
    return S.ks_pluck(f, dur, r, bright, t60) * S.fade(np.ones(n), 0.0, 0.05)


def inst_keys(f, dur, vel=1.0):
    """A soft electric-piano-like bell (FM 1:1 with a decaying index)."""
    ring = dur + 0.6
    n = ns(ring)
    x = S.fm_tone(f, n, 1.0, 1.1 * vel, 0.25, 0.9) + 0.25 * S.fm_tone(f * 2, n, 1.0, 0.5, 0.1, 0.4)
    return x * S.env_adsr(n, 0.004, 0.5, 0.7, 0.35, gate=dur + 0.25)


def inst_bell(f, dur):
    return S.bell(f, dur + 1.0, 0.9, 0.5)


def inst_mallet(f, dur):
    return S.mallet(f, max(dur, 0.4) + 0.3, 0.3)


def inst_flute(f, dur, r):
    """A breathy sine with delayed vibrato."""
    n = ns(dur + 0.25)
    t = S.times(n)
    vib = 1.0 + 0.006 * np.sin(S.TWO_PI * 5.2 * t) * np.clip((t - 0.25) / 0.4, 0.0, 1.0)
    x = S.partials(f * vib, n, [(1, 1.0, None), (2, 0.12, None), (3, 0.05, None)])
    x += 0.06 * S.bandpass(S.noise(n, r), f, f * 4)
    return x * S.env_adsr(n, 0.08, 0.3, 0.85, 0.25, gate=dur)


def inst_brass(f, dur):
    """A bright, soft brass voice: the filter opens at the attack and settles."""
    n = ns(dur + 0.15)
    bright = S.harmonic_table(S.saw_amps(f, 3000.0))
    dark = S.harmonic_table(S.saw_amps(f, 1100.0))
    t = S.times(n)
    vib = 1.0 + 0.004 * np.sin(S.TWO_PI * 5.5 * t) * np.clip((t - 0.2) / 0.3, 0.0, 1.0)
    mixk = np.exp(-t / 0.12)
    x = mixk * S.table_osc(bright, f * vib, n) + (1 - mixk) * S.table_osc(dark, f * vib, n)
    return x * S.env_adsr(n, 0.02, 0.2, 0.75, 0.12, gate=dur)


def inst_bass(f, dur, r):
    n = ns(dur + 0.1)
    x = S.partials(f, n, [(1, 1.0, None), (2, 0.25, 0.3), (3, 0.08, 0.15)])
    x = 0.8 * x + 0.4 * S.ks_pluck(f, dur + 0.1, r, 0.3, 1.5)
    return x * S.env_adsr(n, 0.006, 0.35, 0.6, 0.1, gate=dur)


def drum_kick(r):
    return S.layer((1.0, S.thump(95, 42, 0.35, 0.12, 0.002)), (0.15, S.noise_hit(0.03, 800, 4000, 0.004, r)))


def drum_shaker(r, length=0.035):
    return S.noise_hit(0.12, 5000, 12000, length, r, 0.004)


def drum_rim(r):
    return S.layer((0.7, S.noise_hit(0.08, 1500, 4500, 0.012, r)), (0.4, S.thump(1050, 950, 0.06, 0.012)))


def drum_hand(r, f=200.0):
    return S.layer((1.0, S.thump(f, f * 0.8, 0.4, 0.12, 0.002)), (0.25, S.noise_hit(0.05, 500, 3000, 0.01, r)))


def drum_snare(r):
    return S.layer((0.8, S.noise_hit(0.25, 1200, 7000, 0.07, r)), (0.4, S.thump(200, 170, 0.15, 0.05)))


def water_swell(r, dur):
    n = ns(dur)
    return S.lowpass(S.noise(n, r), 500, 2) * S.env_swell(n, 0.5, 1.5)


# ---------------------------------------------------------------- parts

def pad_part(song, chords, gain=0.3, bright=1000.0, low=48):
    """One chord per bar held for the bar; voiced root, fifth, tenth (and the extra tones)."""
    for b, name in enumerate(chords):
        root, iv = chord(name)
        base = low + (root - low) % 12
        notes = [base, base + 7, base + 12 + iv[1]] + [base + 12 + i for i in iv[3:]]
        for k, m in enumerate(notes):
            sig = inst_pad(S.midi_hz(m), song.sec(song.beats), bright, phase=0.13 * k)
            song.put(b * song.beats, sig, gain / len(notes) ** 0.5, pan=(-0.5, 0.5, -0.2, 0.2)[k % 4], jitter=0)


def bass_part(song, chords, pattern, gain=0.5, low=36):
    """pattern: [(beat in bar, beats, interval above the root)]."""
    for b, name in enumerate(chords):
        root, iv = chord(name)
        base = low + (root - low) % 12
        for beat, dur, step in pattern:
            f = S.midi_hz(base + step)
            song.put(b * song.beats + beat, inst_bass(f, song.sec(dur), song.r), gain * song.vel(0.1), 0.0)


def arp_part(song, chords, pattern, gain=0.3, low=60, step=0.5, bright=0.55, t60=1.0, inst="pluck"):
    """Broken chords: pattern lists chord-tone indices (0 root, 1 third, 2 fifth, 3 octave, 4 tenth)."""
    for b, name in enumerate(chords):
        root, iv = chord(name)
        base = low + (root - low) % 12
        tones = [base, base + iv[1], base + iv[2], base + 12, base + 12 + iv[1], base + 12 + iv[2]]
        for i, idx in enumerate(pattern):
            if idx is None:
                continue
            f = S.midi_hz(tones[idx])
            beat = b * song.beats + i * step
            if inst == "pluck":
                sig = inst_pluck(f, song.sec(step) + 0.6, song.r, bright, t60)
            elif inst == "mallet":
                sig = inst_mallet(f, song.sec(step))
            else:
                sig = inst_bell(f, song.sec(step))
            song.put(beat, sig, gain * song.vel(0.15), pan=0.35 if i % 2 else -0.35)


def melody_part(song, text, inst, gain=0.6, pan=0.05, start=0.0, transpose=0):
    notes, length = melody(text, song.beats)
    if abs(length - song.bars * song.beats) > 1e-9:
        raise ValueError("%s: the melody is %g beats long, the loop %d" % (song.name, length, song.bars * song.beats))
    for beat, dur, m in notes:
        f = S.midi_hz(m + transpose)
        d = song.sec(dur)
        if inst == "keys":
            sig = inst_keys(f, d, song.vel(0.1))
        elif inst == "bell":
            sig = inst_bell(f, d)
        elif inst == "mallet":
            sig = inst_mallet(f, d)
        elif inst == "pluck":
            sig = inst_pluck(f, d + 1.2, song.r, 0.7, 2.5)
        elif inst == "flute":
            sig = inst_flute(f, d, song.r)
        elif inst == "brass":
            sig = inst_brass(f, d)
        else:
            raise ValueError(inst)
        song.put(start + beat, sig, gain * song.vel(0.08), pan)
    return length


def drum_part(song, pattern, fn, gain, pan=0.0, bars=None, every=1, jitter=0.003):
    """pattern: beats within the bar where fn(r) plays, with per-hit accents [(beat, accent)]."""
    for b in range(bars if bars is not None else song.bars):
        if b % every:
            continue
        for beat, acc in pattern:
            song.put(b * song.beats + beat, fn(song.r), gain * acc * song.vel(0.12), pan, jitter)


# ---------------------------------------------------------------- mastering

def circular_highpass(x, fc):
    return S.filter_circular(x, lambda f: S.hp_resp(f, fc, 2))


def longterm_loudness(x):
    w = S.weighted(x)
    m = w.mean(axis=1) if w.ndim == 2 else w
    return S.to_db(np.sqrt(np.mean(m ** 2)))


def master(song, wet=0.3, t60=2.2):
    dry = song.loop.buf
    ir = S.make_ir(min(t60 * 1.3, 3.5), t60, S.seed_of("ir/" + song.name), stereo=True, predelay=0.02,
                   damp=0.4, bright=5000.0)
    y = dry + wet * S.convolve_circular(dry, ir)
    y = circular_highpass(y, 28.0)
    g = S.db(MUSIC_LEVEL - longterm_loudness(y))
    y *= g
    p = S.peak(y)
    if p > S.db(PEAK_DB):
        y *= S.db(PEAK_DB) / p
    return y


# ---------------------------------------------------------------- the tracks

def track_title():
    s = Song("title", 84, 16)
    ch = ["D", "Bm", "G", "A", "D", "F#m", "G", "A", "G", "A", "F#m", "Bm", "G", "A", "D", "A"]
    mel = ("F#5:1.5 E5:0.5 D5:1 A4:1 | B4:1.5 D5:0.5 F#5:2 | E5:1 D5:1 B4:1 D5:1 | E5:3 r:1 | "
           "F#5:1.5 A5:0.5 B5:1 A5:1 | F#5:1.5 E5:0.5 A5:1 F#5:1 | E5:1.5 D5:0.5 B4:1 D5:1 | E5:2 A4:1 r:1 | "
           "B5:1.5 A5:0.5 F#5:1 E5:1 | E5:1.5 F#5:0.5 A5:2 | A5:1 F#5:1 E5:1 F#5:1 | F#5:1.5 E5:0.5 D5:2 | "
           "B4:1 D5:1 E5:1 G5:1 | A5:1.5 F#5:0.5 E5:2 | D5:1.5 E5:0.5 F#5:1 A5:1 | E5:3 r:1")
    pad_part(s, ch, 0.15, 1000.0)
    bass_part(s, ch, [(0, 1.5, 0), (2, 1.0, 7), (3, 0.75, 12)], 0.45)
    arp_part(s, ch, [0, 2, 3, 4, 3, 2, 3, 2], 0.3, 62, 0.5, 0.55, 2.5)
    melody_part(s, mel, "keys", 0.55)
    melody_part(s, mel, "bell", 0.08, pan=0.3, transpose=12)
    drum_part(s, [(0.5, 0.7), (1.5, 1.0), (2.5, 0.7), (3.5, 1.0)], drum_shaker, 0.22, 0.35)
    drum_part(s, [(2.0, 1.0)], lambda r: drum_hand(r, 190), 0.3, -0.25)
    return master(s, 0.32, 2.4)


def track_match3_1():
    s = Song("match3-1", 104, 16)
    ch = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"]
    mel = ("E5:.5 G5:.5 A5:.5 G5:.5 E5:1 D5:.5 C5:.5 | D5:.5 E5:.5 C5:1 A4:1 r:1 | "
           "C5:.5 D5:.5 E5:.5 G5:.5 A5:1 G5:1 | E5:.5 D5:.5 D5:.5 E5:.5 D5:2 | "
           "E5:.5 G5:.5 A5:.5 G5:.5 E5:1 G5:.5 A5:.5 | C6:1 A5:.5 G5:.5 E5:2 | "
           "D5:.5 E5:.5 G5:.5 A5:.5 G5:1 E5:1 | D5:1.5 E5:.5 D5:1 r:1 | "
           "A5:.5 A5:.5 G5:.5 A5:.5 C6:1 A5:1 | G5:.5 G5:.5 E5:.5 G5:.5 D6:2 | "
           "E5:.5 G5:.5 E5:.5 D5:.5 E5:1 G5:1 | A5:1.5 G5:.5 E5:2 | "
           "C5:.5 D5:.5 E5:.5 G5:.5 A5:1 C6:1 | D6:.5 C6:.5 A5:.5 G5:.5 D5:2 | "
           "E5:.5 D5:.5 C5:1 G4:.5 A4:.5 C5:1 | D5:2 r:2")
    pad_part(s, ch, 0.1, 1200.0)
    bass_part(s, ch, [(0, 0.5, 0), (0.75, 0.25, 0), (1.5, 0.5, 12), (2, 0.5, 7), (3, 0.5, 0), (3.5, 0.5, 12)], 0.42)
    arp_part(s, ch, [None, 3, 2, 4, None, 3, 2, 5], 0.4, 60, 0.5, 0.7, 1.5)
    melody_part(s, mel, "mallet", 0.55)
    melody_part(s, mel, "keys", 0.16, pan=-0.2)
    drum_part(s, [(0, 1.0), (2, 0.8)], drum_kick, 0.35)
    drum_part(s, [(1, 1.0), (3, 1.0)], drum_rim, 0.3, -0.3)
    drum_part(s, [(i * 0.25, (1.0, 0.4, 0.7, 0.4)[i % 4]) for i in range(16)], drum_shaker, 0.18, 0.35)
    return master(s, 0.22, 1.8)


def track_match3_2():
    s = Song("match3-2", 96, 16)
    ch = ["Am", "D", "Am", "D", "C", "G", "Am", "Em", "C", "D", "Am", "G", "C", "D", "Em", "D"]
    mel = ("A4:.75 C5:.25 D5:.5 E5:.5 r:.5 G5:.5 E5:1 | F#5:.75 E5:.25 D5:.5 E5:.5 r:.5 A4:.5 B4:1 | "
           "C5:.75 D5:.25 E5:.5 G5:.5 r:.5 A5:.5 G5:1 | F#5:.5 E5:.5 D5:.5 B4:.5 A4:2 | "
           "G4:.75 C5:.25 E5:.5 G5:.5 r:.5 E5:.5 G5:1 | D5:.75 B4:.25 D5:.5 G5:.5 r:.5 F#5:.5 D5:1 | "
           "E5:.75 D5:.25 C5:.5 D5:.5 E5:1 A5:1 | G5:.5 E5:.5 B4:.5 D5:.5 E5:2 | "
           "E5:.75 G5:.25 C6:.5 B5:.5 r:.5 G5:.5 E5:1 | F#5:.75 A5:.25 D6:.5 C6:.5 r:.5 A5:.5 F#5:1 | "
           "E5:.5 G5:.5 A5:.5 C6:.5 B5:1 A5:1 | G5:.5 D5:.5 B4:.5 D5:.5 G5:2 | "
           "E5:.75 G5:.25 C6:.5 B5:.5 r:.5 G5:.5 E5:1 | F#5:.75 A5:.25 B5:.5 A5:.5 r:.5 F#5:.5 D5:1 | "
           "E5:.5 G5:.5 B5:.5 G5:.5 E5:1 D5:1 | A4:1.5 B4:.5 D5:2")
    pad_part(s, ch, 0.1, 1000.0)
    bass_part(s, ch, [(0, 0.75, 0), (0.75, 0.75, 0), (1.5, 0.5, 7), (2.5, 0.5, 12), (3, 1.0, 7)], 0.35)
    arp_part(s, ch, [0, None, 2, 3, None, 2, 4, None], 0.12, 57, 0.5, 0.45, 0.8, inst="bell")
    melody_part(s, mel, "pluck", 0.9)
    melody_part(s, mel, "keys", 0.12, pan=0.25, transpose=-12)
    drum_part(s, [(0, 1.0), (1.5, 0.6), (2.5, 0.8)], lambda r: drum_hand(r, 150), 0.28, -0.2)
    drum_part(s, [(1, 1.0), (3, 0.8), (3.75, 0.5)], lambda r: drum_hand(r, 260), 0.16, 0.3)
    drum_part(s, [(i * 0.5 + (0.17 if i % 2 else 0.0), 1.0 if i % 2 else 0.6) for i in range(8)], drum_shaker, 0.2, 0.4)
    return master(s, 0.25, 2.0)


def track_adventure1():
    s = Song("adventure1", 70, 12)
    ch = ["Dm", "Dm", "Bb", "C", "Dm", "Gm", "Bb", "A", "Dm", "F", "Gm", "A"]
    mel = ("r:2 A4:1 D5:1 | C5:2 A4:2 | F5:1.5 G5:.5 F5:1 D5:1 | E5:3 r:1 | "
           "r:2 D5:1 F5:1 | G5:2 A5:1 G5:1 | F5:2 D5:2 | C#5:3 r:1 | "
           "r:1 A5:1 G5:1 F5:1 | A5:2 C6:2 | Bb5:1.5 A5:.5 G5:2 | A5:3 r:1")
    pad_part(s, ch, 0.14, 800.0, low=45)
    bass_part(s, ch, [(0, 3.5, 0)], 0.35, low=33)
    arp_part(s, ch, [0, 2, 3, 2, 4, 2, 3, 2], 0.22, 57, 0.5, 0.4, 3.0)
    melody_part(s, mel, "bell", 0.4)
    melody_part(s, mel, "flute", 0.1, pan=-0.2, transpose=-12)
    drum_part(s, [(0, 1.0), (2.5, 0.5)], lambda r: drum_hand(r, 110), 0.4, 0.0)
    drum_part(s, [(1, 1.0), (3, 0.8)], lambda r: drum_shaker(r, 0.06), 0.12, 0.45)
    for b in range(0, s.bars, 2):
        s.put(b * s.beats + 1, water_swell(s.r, s.sec(6)), 0.5, pan=(-0.6 if b % 4 else 0.6), jitter=0)
    for b in range(2, s.bars, 4):  # a distant ping
        s.put(b * s.beats + 2.5, S.bell(S.midi_hz(93), 2.0, 0.5, 0.2), 0.05, pan=0.5, jitter=0)
    return master(s, 0.42, 3.0)


def track_adventure2():
    s = Song("adventure2", 64, 12)
    ch = ["Em", "F", "Em", "D", "C", "B", "Em", "F", "G", "F", "Em", "B"]
    mel = ("B4:2 E5:1 F5:1 | E5:2 C5:2 | B4:1 G4:1 A4:1 B4:1 | A4:3 r:1 | "
           "G4:1 C5:1 E5:1.5 D5:.5 | D#5:2 B4:2 | E5:1.5 F5:.5 G5:1 F5:1 | E5:2 C5:1 A4:1 | "
           "B4:1.5 D5:.5 G5:2 | A5:1.5 G5:.5 F5:2 | E5:1 D5:1 B4:1 G4:1 | B4:3 r:1")
    pad_part(s, ch, 0.14, 800.0, low=45)
    bass_part(s, ch, [(0, 1.5, 0), (1.5, 0.5, 0), (2, 2.0, 7)], 0.38, low=33)
    arp_part(s, ch, [0, 2, 3, 2] * 4, 0.25, 59, 0.25, 0.4, 2.0)
    melody_part(s, mel, "flute", 0.35)
    melody_part(s, mel, "bell", 0.08, pan=0.4, transpose=12)
    drum_part(s, [(0, 1.0), (0.75, 0.4), (2, 0.7)], lambda r: drum_hand(r, 95), 0.45)
    drum_part(s, [(3.5, 1.0)], lambda r: drum_hand(r, 240), 0.2, 0.35)
    for b in range(1, s.bars, 3):
        s.put(b * s.beats, water_swell(s.r, s.sec(8)), 0.55, pan=(-0.5 if b % 2 else 0.5), jitter=0)
    return master(s, 0.4, 2.8)


def track_story_intro():
    s = Song("story-intro", 76, 8)
    ch = ["G", "Em", "C", "D", "G", "Em", "Am", "D"]
    mel = ("D5:1 G5:1 A5:1 B5:1 | B5:1.5 A5:.5 G5:1 E5:1 | E5:1 G5:1 A5:1.5 G5:.5 | F#5:1 E5:1 D5:2 | "
           "D5:1 G5:1 A5:1 B5:1 | D6:1.5 B5:.5 G5:1 B5:1 | C6:1 B5:1 A5:1 E5:1 | F#5:1.5 E5:.5 D5:1 C5:.5 A4:.5")
    pad_part(s, ch, 0.14, 1000.0)
    bass_part(s, ch, [(0, 1.0, 0), (1, 1.0, 7), (2, 1.0, 12), (3, 1.0, 7)], 0.32)
    melody_part(s, mel, "bell", 0.42)
    melody_part(s, mel, "pluck", 0.5, pan=-0.15)
    arp_part(s, ch, [3, 4, 5, 4] * 2, 0.2, 60, 0.5, 0.5, 2.5, inst="pluck")
    drum_part(s, [(0, 1.0)], lambda r: drum_hand(r, 120), 0.3)
    return master(s, 0.35, 2.4)


def track_win():
    s = Song("win", 124, 4)
    ch = ["C", "F", "G", "C"]
    mel = ("C5:.5 E5:.5 G5:1 E5:.5 G5:.5 C6:1 | A5:.5 C6:.5 A5:.5 F5:.5 A5:1 C6:1 | "
           "B5:.5 D6:.5 B5:.5 G5:.5 D6:1 B5:1 | C6:1.5 G5:.5 E5:1 G5:1")
    for b, name in enumerate(ch):  # brass stabs
        root, iv = chord(name)
        base = 55 + (root - 55) % 12
        for beat, dur in [(0, 0.75), (1.5, 0.4), (2, 0.75), (3.5, 0.4)]:
            for k, m in enumerate([base, base + iv[1], base + iv[2]]):
                s.put(b * 4 + beat, inst_brass(S.midi_hz(m), s.sec(dur)), 0.12, pan=(-0.4, 0.0, 0.4)[k])
    melody_part(s, mel, "brass", 0.4)
    melody_part(s, mel, "bell", 0.12, pan=0.3, transpose=12)
    arp_part(s, ch, [0, 2, 3, 4, 5, 4, 3, 2] * 2, 0.08, 72, 0.25, inst="bell")
    bass_part(s, ch, [(0, 0.5, 0), (1, 0.5, 12), (2, 0.5, 7), (3, 0.5, 12)], 0.4)
    drum_part(s, [(0, 1.0), (2, 0.9)], drum_kick, 0.35)
    drum_part(s, [(1, 1.0), (3, 1.0)], drum_snare, 0.3, -0.15)
    drum_part(s, [(i * 0.5, 1.0 if i % 2 else 0.6) for i in range(8)], drum_shaker, 0.2, 0.35)
    n = ns(s.sec(4))
    s.put(0, S.highpass(S.noise(n, s.r), 6000) * S.env_exp(n, 0.01, 0.5), 0.06, jitter=0)
    return master(s, 0.25, 1.6)


TRACKS = [
    ("data/music/title.ogg", track_title),
    ("data/music/match3-1.ogg", track_match3_1),
    ("data/music/match3-2.ogg", track_match3_2),
    ("data/music/adventure1.ogg", track_adventure1),
    ("data/music/adventure2.ogg", track_adventure2),
    ("data/music/story-intro.ogg", track_story_intro),
    ("data/music/win.wav", track_win),
]


def _render(i):
    return TRACKS[i][1]()


def generate(ctx):
    # the tracks are independent: render them side by side, write them in order
    workers = max(1, min(4, (os.cpu_count() or 1), len(TRACKS)))
    rendered = None
    if workers > 1:
        try:
            with concurrent.futures.ProcessPoolExecutor(workers) as ex:
                rendered = list(ex.map(_render, range(len(TRACKS))))
        except (OSError, concurrent.futures.process.BrokenProcessPool):
            rendered = None  # no worker processes here: render one after another
    if rendered is None:
        rendered = [_render(i) for i in range(len(TRACKS))]
    for (path, _fn), y in zip(TRACKS, rendered):
        if path.endswith(".wav"):
            ctx.save_wav(path, y, SR)
        else:
            ctx.save_ogg(path, y, SR, quality=3)
