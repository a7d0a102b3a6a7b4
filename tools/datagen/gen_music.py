"""The music tracks: data/music/*.ogg and data/music/win.wav (stereo, 44100 Hz).

Each track is a whole number of bars written into a loop buffer: a note that
rings past the end of the loop continues at its start, and the reverb is a
circular convolution over the loop, so the last sample runs straight on into
the first. A track is a row of sections (intro, themes, a break, variations,
an outro that leads back into the intro); each section places its parts at its
own first bar. Melodies and chords are written out below; small timing and
velocity variations come from a fixed seed per track.

The tracks and what tells them apart:

| track | key | tempo | length | lead voices | rhythm |
|---|---|---|---|---|---|
| title | D major | 84 | 44 bars | electric piano, bells | shaker, hand drum |
| match3-1 | B flat major | 112 | 72 bars | marimba, steel pan | kick, rim, sixteenth shaker |
| match3-2 | F sharp dorian | 88, swung | 56 bars | flute, vibraphone, plucked string | hand drums, brushes, walking bass |
| adventure1 | D minor | 70 | 36 bars | bells, flute | low hand drum, water swells |
| adventure2 | E phrygian | 64 | 36 bars | flute, bells | slow hand drums, water swells |
| story-intro | G major | 76 | 8 bars | bells, plucks | hand drum |
| win | C major | 124 | 15 bars | brass fanfare, then flute | drums in the fanfare only |

The win track is played looped from its start: three bars of fanfare, then a
calm tail that ends on the dominant and leads back into the fanfare.
"""
import concurrent.futures
import concurrent.futures.process
import functools
import math
import os

import numpy as np

import common
import synth as S
from synth import ns, SR

SOURCES = ["synth.py"]

MUSIC_LEVEL = -26.0   # long-term loudness of every track (the effects sit a few dB above)
PEAK_DB = -2.0
OGG_QUALITY = 3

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


def chord(name, tr=0):
    """'F#m' -> (root pitch class, intervals); tr transposes by semitones."""
    root = NOTE_BASE[name[0]]
    rest = name[1:]
    while rest[:1] in ("#", "b") and rest:
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return (root + tr) % 12, CHORD_KINDS[rest]


def chords_of(text):
    """'Bb F Gm Eb' -> ['Bb', 'F', 'Gm', 'Eb']."""
    return text.split()


FADE_OUT = 0.03


def end_fade(sig):
    """Every note's last FADE_OUT seconds fade to silence (raised cosine), so a tone cut while it still rings
    ends without a click."""
    sig = np.asarray(sig, dtype=float)
    k = min(ns(FADE_OUT), len(sig) // 2)
    if k < 2:
        return sig
    out = sig.copy()
    w = 0.5 + 0.5 * np.cos(np.pi * np.arange(1, k + 1) / k)
    out[-k:] *= w if out.ndim == 1 else w[:, None]
    return out


class Song:
    """A loop of bars at a tempo; places notes by beat (swing delays the off-beat eighths)."""

    def __init__(self, name, bpm, bars, beats=4, swing=0.0):
        self.name = name
        self.bpm = bpm
        self.beats = beats
        self.bars = bars
        self.swing = swing
        self.spb = 60.0 / bpm
        self.n = int(round(bars * beats * self.spb * SR))
        self.loop = S.Loop(self.n)
        self.r = S.rng("music/" + name)

    def swung(self, beat):
        if not self.swing:
            return beat
        whole = math.floor(beat)
        u = beat - whole
        s = self.swing
        u = u * (0.5 + s) / 0.5 if u < 0.5 else 0.5 + s + (u - 0.5) * (0.5 - s) / 0.5
        return whole + u

    def at(self, beat, jitter=0.0):
        j = self.r.uniform(-jitter, jitter) if jitter else 0.0
        return int(round((self.swung(beat) * self.spb + j) * SR))

    def sec(self, beats):
        return beats * self.spb

    def bar(self, b):
        return b * self.beats

    def put(self, beat, sig, gain=1.0, pan=0.0, jitter=0.004):
        self.loop.add(self.at(beat, jitter), end_fade(sig), gain, pan)

    def vel(self, spread=0.15):
        return float(1.0 + self.r.uniform(-spread, spread))


# ---------------------------------------------------------------- instruments
# Tones that take no noise are the same every time they are asked for: they are cached by pitch and length.

cached = functools.lru_cache(maxsize=4096)


@cached
def inst_pad(f, dur, bright=1000.0, attack=0.7, release=1.2, phase=0.0):
    """Two detuned band-limited saws, rounded off, slow swell; rings release seconds past dur."""
    n = ns(dur + release)
    tb = S.harmonic_table(S.saw_amps(f, bright))
    x = S.table_osc(tb, f * 1.0035, n, phase) + S.table_osc(tb, f * 0.9965, n, phase + 0.37)
    return x * S.env_adsr(n, attack, 1.0, 0.8, release, gate=dur)


def inst_pluck(f, dur, r, bright=0.6, t60=1.2):
    n = ns(dur)
    return S.ks_pluck(f, dur, r, bright, t60) * S.fade(np.ones(n), 0.0015, 0.05)


@cached
def inst_keys(f, dur, vel=1.0):
    """A soft electric-piano-like bell (FM 1:1 with a decaying index)."""
    ring = dur + 0.6
    n = ns(ring)
    x = S.fm_tone(f, n, 1.0, 1.1 * vel, 0.25, 0.9) + 0.25 * S.fm_tone(f * 2, n, 1.0, 0.5, 0.1, 0.4)
    return x * S.env_adsr(n, 0.004, 0.5, 0.7, 0.35, gate=dur + 0.25)


@cached
def inst_bell(f, dur):
    return S.bell(f, dur + 1.0, 0.9, 0.5)


@cached
def inst_mallet(f, dur):
    return S.mallet(f, max(dur, 0.4) + 0.3, 0.3)


@cached
def inst_steel(f, dur):
    """A steel-pan-like tone: strong octave and twelfth, a little pitch drop at the strike."""
    n = ns(max(dur, 0.3) + 0.5)
    t = S.times(n)
    fr = f * (1.0 + 0.012 * np.exp(-t / 0.015))
    x = S.partials(fr, n, [(1, 1.0, 0.55), (2, 0.55, 0.35), (3, 0.22, 0.2), (4, 0.08, 0.1)])
    return x * S.env_exp(n, 0.002, 1e9)


@cached
def inst_vibes(f, dur):
    """A vibraphone-like bar: a pure tone with a soft tremolo and a short bright strike."""
    n = ns(max(dur, 0.5) + 1.0)
    t = S.times(n)
    x = S.partials(f, n, [(1, 1.0, 1.1), (4.0, 0.18, 0.25), (10.0, 0.04, 0.04)])
    trem = 1.0 - 0.25 * (0.5 - 0.5 * np.cos(S.TWO_PI * 5.0 * t))
    return x * trem * S.env_adsr(n, 0.002, 1.5, 0.5, 0.6, gate=max(dur, 0.5) + 0.4)


def inst_flute(f, dur, r):
    """A breathy sine with delayed vibrato."""
    n = ns(dur + 0.25)
    t = S.times(n)
    vib = 1.0 + 0.006 * np.sin(S.TWO_PI * 5.2 * t) * np.clip((t - 0.25) / 0.4, 0.0, 1.0)
    x = S.partials(f * vib, n, [(1, 1.0, None), (2, 0.12, None), (3, 0.05, None)])
    x += 0.06 * S.bandpass(S.noise(n, r), f, f * 4)
    return x * S.env_adsr(n, 0.08, 0.3, 0.85, 0.25, gate=dur)


@cached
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


@cached
def inst_upright(f, dur):
    """A round plucked double bass: a fast thump of the fundamental and a soft second partial."""
    n = ns(dur + 0.15)
    x = S.partials(f, n, [(1, 1.0, 0.9), (2, 0.35, 0.35), (3, 0.1, 0.12)])
    return x * S.env_adsr(n, 0.01, 0.6, 0.5, 0.12, gate=dur)


def play(song, inst, f, d):
    """One note of a named instrument (d in seconds)."""
    if inst == "keys":
        return inst_keys(f, d, round(song.vel(0.1), 1))
    if inst == "bell":
        return inst_bell(f, d)
    if inst == "mallet":
        return inst_mallet(f, d)
    if inst == "steel":
        return inst_steel(f, d)
    if inst == "vibes":
        return inst_vibes(f, d)
    if inst == "pluck":
        return inst_pluck(f, d + 1.2, song.r, 0.7, 2.5)
    if inst == "flute":
        return inst_flute(f, d, song.r)
    if inst == "brass":
        return inst_brass(f, d)
    raise ValueError(inst)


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


def drum_brush(r):
    """A brushed snare: a soft swish of noise rather than a crack."""
    n = ns(0.22)
    return S.bandpass(S.noise(n, r), 1500, 8000) * S.env_adsr(n, 0.012, 0.05, 0.3, 0.12)


def drum_clap(r):
    x = np.zeros(ns(0.2))
    for k, d in enumerate((0.0, 0.011, 0.023)):
        s = S.noise_hit(0.2 - d, 900, 5000, 0.012 if k < 2 else 0.06, r)
        x[ns(d):ns(d) + len(s)] += s[:len(x) - ns(d)] * (0.6 if k < 2 else 1.0)
    return x


def water_swell(r, dur):
    n = ns(dur)
    return S.lowpass(S.noise(n, r), 500, 2) * S.env_swell(n, 0.5, 1.5)


# ---------------------------------------------------------------- parts
# Every part takes the section's first bar (bar0) and its chords, one per bar.

def pad_part(song, chords, gain=0.3, bright=1000.0, low=48, bar0=0, tr=0):
    """One chord per bar held for the bar; voiced root, fifth, tenth (and the extra tones)."""
    for b, name in enumerate(chords):
        root, iv = chord(name, tr)
        base = low + (root - low) % 12
        notes = [base, base + 7, base + 12 + iv[1]] + [base + 12 + i for i in iv[3:]]
        for k, m in enumerate(notes):
            sig = inst_pad(float(S.midi_hz(m)), song.sec(song.beats), bright, phase=0.13 * k)
            song.put(song.bar(bar0 + b), sig, gain / len(notes) ** 0.5, pan=(-0.5, 0.5, -0.2, 0.2)[k % 4], jitter=0)


def bass_part(song, chords, pattern, gain=0.5, low=36, bar0=0, tr=0, inst="bass"):
    """pattern: [(beat in bar, beats, interval above the root)]."""
    for b, name in enumerate(chords):
        root, iv = chord(name, tr)
        base = low + (root - low) % 12
        for beat, dur, step in pattern:
            f = float(S.midi_hz(base + step))
            sig = inst_bass(f, song.sec(dur), song.r) if inst == "bass" else inst_upright(f, song.sec(dur))
            song.put(song.bar(bar0 + b) + beat, sig, gain * song.vel(0.1), 0.0)


def walk_part(song, chords, gain=0.5, low=33, bar0=0, next_chord=None):
    """A walking bass: root, third or fifth, fifth or octave, and a half step into the next bar's root."""
    for b, name in enumerate(chords):
        root, iv = chord(name)
        base = low + (root - low) % 12
        nxt = chords[b + 1] if b + 1 < len(chords) else (next_chord or chords[0])
        nroot = chord(nxt)[0]
        nbase = low + (nroot - low) % 12
        lead = nbase - 1 if (b % 2 == 0) else nbase + 1
        steps = [base, base + (iv[1] if b % 2 else iv[2]), base + (12 if b % 2 else iv[2] + 2), lead]
        for k, m in enumerate(steps):
            song.put(song.bar(bar0 + b) + k, inst_upright(float(S.midi_hz(m)), song.sec(0.95)),
                     gain * (1.0 if k == 0 else 0.8) * song.vel(0.1), 0.0)


def arp_part(song, chords, pattern, gain=0.3, low=60, step=0.5, bright=0.55, t60=1.0, inst="pluck", bar0=0, tr=0):
    """Broken chords: pattern lists chord-tone indices (0 root, 1 third, 2 fifth, 3 octave, 4 tenth, 5 twelfth)."""
    for b, name in enumerate(chords):
        root, iv = chord(name, tr)
        base = low + (root - low) % 12
        tones = [base, base + iv[1], base + iv[2], base + 12, base + 12 + iv[1], base + 12 + iv[2]]
        for i, idx in enumerate(pattern):
            if idx is None:
                continue
            f = float(S.midi_hz(tones[idx]))
            beat = song.bar(bar0 + b) + i * step
            if inst == "pluck":
                sig = inst_pluck(f, song.sec(step) + 0.6, song.r, bright, t60)
            elif inst == "mallet":
                sig = inst_mallet(f, song.sec(step))
            elif inst == "steel":
                sig = inst_steel(f, song.sec(step))
            elif inst == "vibes":
                sig = inst_vibes(f, song.sec(step))
            else:
                sig = inst_bell(f, song.sec(step))
            song.put(beat, sig, gain * song.vel(0.15), pan=0.35 if i % 2 else -0.35)


def comp_part(song, chords, hits, inst, gain=0.2, low=57, bar0=0):
    """Chord stabs: hits are (beat in bar, beats); each stab plays third, fifth, seventh (or octave) and ninth."""
    for b, name in enumerate(chords):
        root, iv = chord(name)
        base = low + (root - low) % 12
        top = iv[3] if len(iv) > 3 else 12
        notes = [base + iv[1], base + iv[2], base + top, base + 14]
        for beat, dur in hits:
            for k, m in enumerate(notes):
                sig = play(song, inst, float(S.midi_hz(m)), song.sec(dur))
                song.put(song.bar(bar0 + b) + beat, sig, gain / 2.0 * song.vel(0.1), pan=(-0.3, 0.1, -0.1, 0.3)[k])


def melody_part(song, text, inst, gain=0.6, pan=0.05, bar0=0, transpose=0, bars=None):
    """A written melody from bar0 on; it must hold whole bars (and, given bars, exactly that many)."""
    notes, length = melody(text, song.beats)
    if bars is not None and abs(length - bars * song.beats) > 1e-9:
        raise ValueError("%s: the melody is %g beats long, the section %d bars" % (song.name, length, bars))
    if song.bar(bar0) + length > song.bars * song.beats + 1e-9:
        raise ValueError("%s: a melody runs past the end of the loop" % song.name)
    for beat, dur, m in notes:
        sig = play(song, inst, float(S.midi_hz(m + transpose)), song.sec(dur))
        song.put(song.bar(bar0) + beat, sig, gain * song.vel(0.08), pan)
    return length


def drum_part(song, pattern, fn, gain, pan=0.0, bar0=0, bars=None, every=1, jitter=0.003):
    """pattern: beats within the bar where fn(r) plays, with per-hit accents [(beat, accent)]."""
    for b in range(bars if bars is not None else song.bars):
        if b % every:
            continue
        for beat, acc in pattern:
            song.put(song.bar(bar0 + b) + beat, fn(song.r), gain * acc * song.vel(0.12), pan, jitter)


def fill(song, bar, fn, gain, start=2.0, step=0.25, pan=0.0):
    """A rising roll over the end of a bar that leads into the next section."""
    k = int(round((song.beats - start) / step))
    for i in range(k):
        song.put(song.bar(bar) + start + i * step, fn(song.r), gain * (0.45 + 0.55 * (i + 1) / k), pan, 0.002)


def sixteenths(accents):
    return [(i * 0.25, accents[i % len(accents)]) for i in range(16)]


# ---------------------------------------------------------------- mastering

def circular_highpass(x, fc):
    return S.filter_circular(x, lambda f: S.hp_resp(f, fc, 2))


def longterm_loudness(x):
    """The RMS level (dB) of the weighted channel mean, the samples taken as a loop."""
    w = S.filter_circular(x, S.weighting_resp, 0.25)
    m = w.mean(axis=1) if w.ndim == 2 else w
    return S.to_db(np.sqrt(np.mean(m ** 2)))


def master(song, wet=0.3, t60=2.2, measure=None):
    """Reverb wrapped round the loop, a rumble filter, the long-term loudness (of the samples in the
    slice measure, or of the whole track) at MUSIC_LEVEL and the peaks at most PEAK_DB."""
    dry = song.loop.buf
    ir = S.make_ir(min(t60 * 1.3, 3.5), t60, S.seed_of("ir/" + song.name), stereo=True, predelay=0.02,
                   damp=0.4, bright=5000.0)
    y = dry + wet * S.convolve_circular(dry, ir)
    y = circular_highpass(y, 28.0)
    g = S.db(MUSIC_LEVEL - longterm_loudness(y if measure is None else y[measure]))
    y *= g
    p = S.peak(y)
    if p > S.db(PEAK_DB):
        y *= S.db(PEAK_DB) / p
    return y


# ---------------------------------------------------------------- the tracks

def track_title():
    """D major, 84 bpm: intro, the theme (16 bars), a second theme, a bell break, the theme's first half."""
    s = Song("title", 84, 44)
    intro = chords_of("D Bm G A")
    ch_a = chords_of("D Bm G A D F#m G A G A F#m Bm G A D A")
    ch_b = chords_of("Em A F#m Bm G A Bm A")
    ch_c = chords_of("G D Em A G D Em A")
    mel_a = ("F#5:1.5 E5:0.5 D5:1 A4:1 | B4:1.5 D5:0.5 F#5:2 | E5:1 D5:1 B4:1 D5:1 | E5:3 r:1 | "
             "F#5:1.5 A5:0.5 B5:1 A5:1 | F#5:1.5 E5:0.5 A5:1 F#5:1 | E5:1.5 D5:0.5 B4:1 D5:1 | E5:2 A4:1 r:1 | "
             "B5:1.5 A5:0.5 F#5:1 E5:1 | E5:1.5 F#5:0.5 A5:2 | A5:1 F#5:1 E5:1 F#5:1 | F#5:1.5 E5:0.5 D5:2 | "
             "B4:1 D5:1 E5:1 G5:1 | A5:1.5 F#5:0.5 E5:2 | D5:1.5 E5:0.5 F#5:1 A5:1 | E5:3 r:1")
    mel_b = ("G5:1.5 F#5:.5 E5:1 B4:1 | C#5:1 E5:1 A5:2 | A5:1.5 G5:.5 F#5:1 C#5:1 | D5:3 r:1 | "
             "B4:1 D5:1 G5:1.5 A5:.5 | B5:1 A5:1 E5:2 | F#5:1 D5:1 B4:1 D5:1 | E5:3 r:1")
    mel_c = ("D6:2 B5:2 | A5:3 r:1 | G5:2 E5:1 G5:1 | A5:3 r:1 | "
             "B5:2 D6:1 B5:1 | A5:2 F#5:2 | E5:2 G5:1 B5:1 | A5:3 r:1")
    mel_a_half = mel_a.split("|")[:8]
    mel_a_half = "|".join(mel_a_half)
    shaker = [(0.5, 0.7), (1.5, 1.0), (2.5, 0.7), (3.5, 1.0)]
    bass = [(0, 1.5, 0), (2, 1.0, 7), (3, 0.75, 12)]
    arp = [0, 2, 3, 4, 3, 2, 3, 2]

    # intro: pad and broken chords, the hand drum comes in
    pad_part(s, intro, 0.15, 900.0)
    arp_part(s, intro, arp, 0.3, 62, 0.5, 0.55, 2.5, bar0=0)
    bass_part(s, intro[2:], [(0, 3.5, 0)], 0.35, bar0=2)
    drum_part(s, [(2.0, 1.0)], lambda r: drum_hand(r, 190), 0.25, -0.25, bar0=2, bars=2)
    # theme A
    b0 = 4
    pad_part(s, ch_a, 0.15, 1000.0, bar0=b0)
    bass_part(s, ch_a, bass, 0.45, bar0=b0)
    arp_part(s, ch_a, arp, 0.3, 62, 0.5, 0.55, 2.5, bar0=b0)
    melody_part(s, mel_a, "keys", 0.55, bar0=b0, bars=16)
    melody_part(s, mel_a, "bell", 0.08, pan=0.3, bar0=b0, transpose=12)
    drum_part(s, shaker, drum_shaker, 0.22, 0.35, bar0=b0, bars=16)
    drum_part(s, [(2.0, 1.0)], lambda r: drum_hand(r, 190), 0.3, -0.25, bar0=b0, bars=16)
    # theme B: the bells lead, the piano answers an octave down, busier drums
    b0 = 20
    pad_part(s, ch_b, 0.15, 1200.0, bar0=b0)
    bass_part(s, ch_b, [(0, 1.0, 0), (1.5, 0.5, 7), (2, 1.0, 12), (3, 0.75, 7)], 0.45, bar0=b0)
    arp_part(s, ch_b, [3, 2, 4, 2, 5, 2, 4, 2], 0.22, 62, 0.5, 0.6, 2.0, bar0=b0)
    melody_part(s, mel_b, "bell", 0.38, bar0=b0, bars=8)
    melody_part(s, mel_b, "keys", 0.28, pan=-0.2, bar0=b0, transpose=-12)
    drum_part(s, sixteenths([1.0, 0.4, 0.7, 0.4]), drum_shaker, 0.16, 0.35, bar0=b0, bars=8)
    drum_part(s, [(0.0, 1.0), (2.0, 0.8), (2.5, 0.5)], lambda r: drum_hand(r, 150), 0.3, -0.2, bar0=b0, bars=8)
    fill(s, b0 + 7, lambda r: drum_hand(r, 230), 0.18, 3.0, 0.25, 0.2)
    # break: long bell notes over a bright pad, no bass drum
    b0 = 28
    pad_part(s, ch_c, 0.18, 1600.0, bar0=b0)
    bass_part(s, ch_c, [(0, 3.5, 0)], 0.35, bar0=b0)
    arp_part(s, ch_c, [0, None, 2, None, 3, None, 4, None], 0.25, 62, 0.5, 0.45, 3.0, bar0=b0)
    melody_part(s, mel_c, "bell", 0.42, bar0=b0, bars=8)
    melody_part(s, mel_c, "pluck", 0.25, pan=-0.25, bar0=b0, transpose=-12)
    drum_part(s, [(1.5, 0.8), (3.5, 1.0)], drum_shaker, 0.15, 0.35, bar0=b0, bars=8)
    # the theme's first half once more, on plucks and piano, and back to the intro
    b0 = 36
    pad_part(s, ch_a[:8], 0.15, 1000.0, bar0=b0)
    bass_part(s, ch_a[:8], bass, 0.45, bar0=b0)
    arp_part(s, ch_a[:8], [0, 2, 3, 4, 5, 4, 3, 2], 0.22, 62, 0.5, 0.55, 2.5, inst="mallet", bar0=b0)
    melody_part(s, mel_a_half, "pluck", 0.55, bar0=b0, bars=8)
    melody_part(s, mel_a_half, "keys", 0.3, pan=0.2, bar0=b0)
    drum_part(s, shaker, drum_shaker, 0.22, 0.35, bar0=b0, bars=8)
    drum_part(s, [(2.0, 1.0)], lambda r: drum_hand(r, 190), 0.3, -0.25, bar0=b0, bars=6)
    return master(s, 0.32, 2.4)


def track_match3_1():
    """B flat major, 112 bpm, bright and bouncy: marimba and steel pan over kick, rim and shaker."""
    s = Song("match3-1", 112, 72)
    intro = chords_of("Bb Gm Eb F")
    ch_a = chords_of("Bb F Gm Eb Bb F Eb F")
    ch_b = chords_of("Eb F Dm Gm Eb F Cm F")
    ch_c = chords_of("Gm Eb Bb F Gm Eb Cm F")
    ch_d = chords_of("Cm F Bb Gm Cm F Eb F")
    outro = chords_of("Eb F Gm F")
    mel_a = ("D5:.5 F5:.5 Bb5:1 A5:.5 F5:.5 D5:1 | C5:.5 F5:.5 A5:1 G5:.5 F5:.5 C5:1 | "
             "Bb4:.5 D5:.5 G5:1 F5:.5 D5:.5 Bb4:.5 D5:.5 | Eb5:1.5 F5:.5 G5:1 r:1 | "
             "D5:.5 F5:.5 Bb5:1 C6:.5 Bb5:.5 A5:.5 F5:.5 | A5:.5 C6:.5 D6:1 C6:.5 A5:.5 F5:1 | "
             "G5:.5 Bb5:.5 Eb6:1 D6:.5 Bb5:.5 G5:.5 Eb5:.5 | F5:1.5 Eb5:.5 D5:.5 C5:.5 r:1")
    mel_b = ("G5:.75 G5:.25 Bb5:.5 G5:.5 F5:1 Eb5:1 | F5:.75 F5:.25 A5:.5 F5:.5 C5:2 | "
             "D5:.5 F5:.5 A5:.5 D6:1 C6:.5 A5:1 | Bb5:1.5 A5:.5 G5:1 D5:1 | "
             "Eb5:.5 G5:.5 Bb5:.5 Eb6:.5 D6:.5 Bb5:.5 G5:1 | A5:.5 C6:.5 A5:.5 F5:.5 C6:2 | "
             "C6:.5 Bb5:.5 G5:.5 Eb5:.5 G5:.5 Bb5:.5 C6:1 | A5:2 F5:1 r:1")
    mel_c = ("D6:2 Bb5:2 | G5:3 r:1 | F5:2 D5:1 F5:1 | C6:3 r:1 | "
             "Bb5:2 G5:1 Bb5:1 | Eb6:2 C6:1 Bb5:1 | C6:2 G5:2 | A5:2 C6:2")
    mel_d = ("Eb5:1 G5:1 C6:1.5 Bb5:.5 | A5:1 F5:1 C5:2 | D5:1 F5:1 Bb5:1.5 C6:.5 | D6:1 Bb5:1 G5:2 | "
             "G5:.5 F5:.5 Eb5:.5 D5:.5 C5:1 Eb5:1 | F5:.5 G5:.5 A5:.5 Bb5:.5 C6:2 | "
             "Bb5:.5 C6:.5 Bb5:.5 G5:.5 Eb5:1 G5:1 | F5:1 A5:1 C6:1 r:1")
    mel_o = "r:2 F5:.5 G5:.5 Bb5:1 | C6:2 A5:1 F5:1 | G5:1.5 F5:.5 D5:2 | C5:1 D5:1 Eb5:1 F5:1"
    bass = [(0, 0.5, 0), (0.75, 0.25, 0), (1.5, 0.5, 12), (2, 0.5, 7), (3, 0.5, 0), (3.5, 0.5, 12)]
    kick = [(0, 1.0), (2, 0.8)]
    rim = [(1, 1.0), (3, 1.0)]
    shake16 = sixteenths([1.0, 0.4, 0.7, 0.4])
    arp = [None, 3, 2, 4, None, 3, 2, 5]

    def groove(b0, chords, bars, tr=0, kick_on=True, arp_inst="pluck"):
        pad_part(s, chords, 0.1, 1200.0, bar0=b0, tr=tr)
        bass_part(s, chords, bass, 0.42, bar0=b0, tr=tr)
        arp_part(s, chords, arp, 0.32, 60, 0.5, 0.7, 1.5, inst=arp_inst, bar0=b0, tr=tr)
        if kick_on:
            drum_part(s, kick, drum_kick, 0.35, bar0=b0, bars=bars)
        drum_part(s, rim, drum_rim, 0.3, -0.3, bar0=b0, bars=bars)
        drum_part(s, shake16, drum_shaker, 0.18, 0.35, bar0=b0, bars=bars)

    # intro: marimba broken chords, shaker; bass and kick from bar 3
    pad_part(s, intro, 0.1, 1000.0)
    arp_part(s, intro, [0, 2, 3, 4, 3, 2, 3, 4], 0.3, 60, 0.5, inst="mallet")
    bass_part(s, intro[2:], bass, 0.4, bar0=2)
    drum_part(s, shake16, drum_shaker, 0.16, 0.35, bars=4)
    drum_part(s, kick, drum_kick, 0.3, bar0=2, bars=2)
    fill(s, 3, drum_rim, 0.28, 3.0, 0.25, -0.3)
    # A: marimba theme
    groove(4, ch_a, 8)
    melody_part(s, mel_a, "mallet", 0.55, bar0=4, bars=8)
    melody_part(s, mel_a, "keys", 0.14, pan=-0.2, bar0=4)
    # A again: the steel pan takes it, claps on the back beat
    groove(12, ch_a, 8, arp_inst="mallet")
    melody_part(s, mel_a, "steel", 0.42, pan=0.1, bar0=12, bars=8)
    melody_part(s, mel_a, "mallet", 0.16, pan=-0.3, bar0=12, transpose=-12)
    drum_part(s, rim, drum_clap, 0.22, 0.1, bar0=12, bars=8)
    # B: the second theme on steel pan and piano
    groove(20, ch_b, 8)
    melody_part(s, mel_b, "steel", 0.45, bar0=20, bars=8)
    melody_part(s, mel_b, "keys", 0.2, pan=-0.25, bar0=20, transpose=-12)
    fill(s, 27, drum_rim, 0.3, 2.0, 0.25, -0.2)
    # A with a bell an octave up
    groove(28, ch_a, 8)
    melody_part(s, mel_a, "mallet", 0.55, bar0=28, bars=8)
    melody_part(s, mel_a, "bell", 0.1, pan=0.3, bar0=28, transpose=12)
    # C: break, no kick, bells over a bright pad and slow plucks
    pad_part(s, ch_c, 0.16, 1800.0, bar0=36)
    bass_part(s, ch_c, [(0, 1.5, 0), (2, 1.5, 7)], 0.32, bar0=36)
    arp_part(s, ch_c, [0, None, 2, None, 3, None, 4, 3], 0.3, 60, 0.5, 0.5, 2.0, bar0=36)
    melody_part(s, mel_c, "bell", 0.42, bar0=36, bars=8)
    melody_part(s, mel_c, "steel", 0.12, pan=-0.3, bar0=36, transpose=-12)
    drum_part(s, [(1, 1.0), (3, 1.0)], drum_shaker, 0.16, 0.35, bar0=36, bars=8)
    drum_part(s, [(3.5, 1.0)], drum_rim, 0.2, -0.3, bar0=36, bars=8, every=2)
    fill(s, 43, drum_rim, 0.3, 2.0, 0.25, -0.2)
    # D: bridge, piano leads over a half-time kick
    groove(44, ch_d, 8, kick_on=False, arp_inst="steel")
    drum_part(s, [(0, 1.0), (2.5, 0.6)], drum_kick, 0.33, bar0=44, bars=8)
    melody_part(s, mel_d, "keys", 0.5, bar0=44, bars=8)
    melody_part(s, mel_d, "mallet", 0.2, pan=0.25, bar0=44, transpose=12)
    # B on marimba
    groove(52, ch_b, 8, arp_inst="mallet")
    melody_part(s, mel_b, "mallet", 0.55, bar0=52, bars=8)
    melody_part(s, mel_b, "steel", 0.2, pan=0.25, bar0=52)
    fill(s, 59, drum_rim, 0.3, 2.0, 0.25, -0.2)
    # A a whole tone up, everything playing
    groove(60, ch_a, 8, tr=2)
    melody_part(s, mel_a, "mallet", 0.5, bar0=60, bars=8, transpose=2)
    melody_part(s, mel_a, "steel", 0.25, pan=0.25, bar0=60, transpose=2)
    drum_part(s, rim, drum_clap, 0.2, 0.1, bar0=60, bars=8)
    # outro, back in B flat, leading into the intro
    pad_part(s, outro, 0.12, 1100.0, bar0=68)
    bass_part(s, outro, [(0, 1.5, 0), (2, 1.0, 7), (3, 0.5, 12)], 0.38, bar0=68)
    arp_part(s, outro, arp, 0.3, 60, 0.5, 0.7, 1.5, bar0=68)
    melody_part(s, mel_o, "mallet", 0.5, bar0=68, bars=4)
    drum_part(s, kick, drum_kick, 0.3, bar0=68, bars=3)
    drum_part(s, shake16, drum_shaker, 0.16, 0.35, bar0=68, bars=4)
    return master(s, 0.22, 1.8)


def track_match3_2():
    """F sharp dorian, 88 bpm with swung eighths: flute, vibraphone and plucked string over a walking bass."""
    s = Song("match3-2", 88, 56, swing=0.09)
    intro = chords_of("F#m7 B7 F#m7 B7")
    ch_a = chords_of("F#m7 B7 F#m7 B7 Amaj7 G#m7 C#m7 B7")
    ch_b = chords_of("Emaj7 C#m7 F#m7 B7 Amaj7 G#m7 F#m7 B7")
    ch_c = chords_of("F#m7 F#m7 B7 B7 Amaj7 Amaj7 G#m7 Bsus")
    mel_a = ("C#5:1.5 E5:.5 F#5:1 A5:1 | G#5:.5 F#5:.5 D#5:1 B4:2 | A4:.5 B4:.5 C#5:.5 E5:.5 F#5:1 E5:.5 C#5:.5 | "
             "D#5:3 r:1 | E5:1.5 G#5:.5 A5:1 C#6:1 | B5:1.5 A5:.5 G#5:1 D#5:1 | "
             "E5:.5 F#5:.5 G#5:.5 E5:.5 C#5:1 B4:1 | A4:2 B4:1 r:1")
    mel_b = ("B5:.5 G#5:.5 E5:.5 D#5:.5 E5:1 G#5:1 | G#5:1.5 E5:.5 C#5:2 | A5:.5 G#5:.5 F#5:.5 E5:.5 F#5:1 C#6:1 | "
             "B5:2 A5:1 F#5:1 | C#6:.5 B5:.5 A5:.5 G#5:.5 A5:1 E5:1 | D#5:1 F#5:1 B5:1.5 A5:.5 | "
             "G#5:1 F#5:1 E5:1 C#5:1 | F#5:2 D#5:1 r:1")
    mel_c = ("F#5:1 A5:1 C#6:2 | B5:1 A5:1 E5:2 | D#5:1 F#5:1 A5:2 | G#5:3 r:1 | "
             "E5:1 G#5:1 C#6:2 | B5:2 G#5:2 | F#5:1 D#5:1 B4:2 | C#5:3 r:1")
    mel_o = "r:1 C#5:1 E5:1 F#5:1 | A5:2 G#5:1 D#5:1 | F#5:3 r:1 | r:2 E5:1 D#5:1"
    comp = [(0.0, 0.4), (1.5, 0.4), (3.0, 0.9)]
    hands = [(0, 1.0), (1.5, 0.6), (2.5, 0.8), (3.5, 0.5)]
    high_hands = [(1, 1.0), (3, 0.8), (3.75, 0.5)]
    swish = [(1, 1.0), (3, 1.0)]
    shaker = [(i * 0.5, 1.0 if i % 2 else 0.5) for i in range(8)]

    def groove(b0, chords, bars, next_chord, drums=True):
        pad_part(s, chords, 0.07, 800.0, low=45, bar0=b0)
        comp_part(s, chords, comp, "vibes", 0.16, 57, bar0=b0)
        walk_part(s, chords, 0.55, 30, bar0=b0, next_chord=next_chord)
        if drums:
            drum_part(s, hands, lambda r: drum_hand(r, 150), 0.28, -0.2, bar0=b0, bars=bars)
            drum_part(s, high_hands, lambda r: drum_hand(r, 260), 0.15, 0.3, bar0=b0, bars=bars)
        drum_part(s, swish, drum_brush, 0.16, 0.15, bar0=b0, bars=bars)
        drum_part(s, shaker, drum_shaker, 0.14, 0.4, bar0=b0, bars=bars)

    # intro: vibraphone, walking bass and hand drums, the shaker comes in at bar 3
    pad_part(s, intro, 0.07, 800.0, low=45)
    comp_part(s, intro, comp, "vibes", 0.18, 57)
    walk_part(s, intro, 0.5, 30, next_chord=ch_a[0])
    drum_part(s, hands, lambda r: drum_hand(r, 150), 0.25, -0.2, bars=4)
    drum_part(s, swish, drum_brush, 0.12, 0.15, bars=4)
    drum_part(s, shaker, drum_shaker, 0.12, 0.4, bar0=2, bars=2)
    # A: flute
    groove(4, ch_a, 8, ch_b[0])
    melody_part(s, mel_a, "flute", 0.42, bar0=4, bars=8)
    # B: plucked string leads, flute holds long notes under it
    groove(12, ch_b, 8, ch_a[0])
    melody_part(s, mel_b, "pluck", 0.7, bar0=12, bars=8)
    for b, name in enumerate(ch_b):
        root, iv = chord(name)
        m = 64 + (root + iv[1] - 64) % 12
        s.put(s.bar(12 + b), inst_flute(float(S.midi_hz(m)), s.sec(3.5), s.r), 0.12, pan=-0.3)
    # A: flute with the plucked string an octave down
    groove(20, ch_a, 8, ch_c[0])
    melody_part(s, mel_a, "flute", 0.4, bar0=20, bars=8)
    melody_part(s, mel_a, "pluck", 0.35, pan=-0.25, bar0=20, transpose=-12)
    drum_part(s, sixteenths([0.0, 0.5, 0.0, 0.8]), lambda r: drum_hand(r, 330), 0.08, 0.45, bar0=20, bars=8)
    # C: break, vibraphone melody, the bass holds, no hand drums
    pad_part(s, ch_c, 0.09, 1000.0, low=45, bar0=28)
    bass_part(s, ch_c, [(0, 2.5, 0), (3, 1.0, 7)], 0.5, low=30, bar0=28, inst="upright")
    melody_part(s, mel_c, "vibes", 0.42, bar0=28, bars=8)
    arp_part(s, ch_c, [0, None, 2, None, 3, None, 2, None], 0.22, 57, 0.5, 0.5, 1.5, bar0=28)
    drum_part(s, swish, drum_brush, 0.14, 0.15, bar0=28, bars=8)
    drum_part(s, [(3.5, 1.0)], drum_rim, 0.12, -0.3, bar0=28, bars=8)
    # B: flute leads, plucked broken chords
    groove(36, ch_b, 8, ch_a[0])
    melody_part(s, mel_b, "flute", 0.42, bar0=36, bars=8)
    arp_part(s, ch_b, [0, 2, 3, 2, 4, 2, 3, 2], 0.2, 57, 0.5, 0.5, 1.2, bar0=36)
    # A: plucked string leads, vibraphone an octave up
    groove(44, ch_a, 8, intro[0])
    melody_part(s, mel_a, "pluck", 0.65, bar0=44, bars=8)
    melody_part(s, mel_a, "vibes", 0.14, pan=0.3, bar0=44, transpose=12)
    # outro, leading into the intro
    pad_part(s, intro, 0.08, 800.0, low=45, bar0=52)
    comp_part(s, intro, comp, "vibes", 0.16, 57, bar0=52)
    walk_part(s, intro, 0.5, 30, bar0=52, next_chord=intro[0])
    melody_part(s, mel_o, "flute", 0.38, bar0=52, bars=4)
    drum_part(s, hands, lambda r: drum_hand(r, 150), 0.25, -0.2, bar0=52, bars=4)
    drum_part(s, swish, drum_brush, 0.14, 0.15, bar0=52, bars=4)
    return master(s, 0.28, 2.2)


def track_adventure1():
    """D minor, 70 bpm, mysterious: the theme, a second theme, the theme again in other colours."""
    s = Song("adventure1", 70, 36)
    ch_a = chords_of("Dm Dm Bb C Dm Gm Bb A Dm F Gm A")
    ch_b = chords_of("Gm Gm Dm Dm Bb C F A Gm Bb C A")
    mel_a = ("r:2 A4:1 D5:1 | C5:2 A4:2 | F5:1.5 G5:.5 F5:1 D5:1 | E5:3 r:1 | "
             "r:2 D5:1 F5:1 | G5:2 A5:1 G5:1 | F5:2 D5:2 | C#5:3 r:1 | "
             "r:1 A5:1 G5:1 F5:1 | A5:2 C6:2 | Bb5:1.5 A5:.5 G5:2 | A5:3 r:1")
    mel_b = ("r:1 D5:1 G5:1 Bb5:1 | A5:2 G5:2 | F5:1.5 E5:.5 D5:2 | A4:3 r:1 | "
             "r:1 F5:1 Bb5:1 D6:1 | C6:2 G5:2 | A5:1.5 G5:.5 F5:1 C5:1 | C#5:3 r:1 | "
             "r:1 G5:1 A5:1 Bb5:1 | D6:2 C6:1 Bb5:1 | A5:1.5 G5:.5 E5:2 | E5:3 r:1")
    arp = [0, 2, 3, 2, 4, 2, 3, 2]

    def bed(b0, chords, bright=800.0, arp_gain=0.22):
        pad_part(s, chords, 0.14, bright, low=45, bar0=b0)
        bass_part(s, chords, [(0, 3.5, 0)], 0.35, low=33, bar0=b0)
        arp_part(s, chords, arp, arp_gain, 57, 0.5, 0.4, 3.0, bar0=b0)

    # A: bells with a low flute
    bed(0, ch_a)
    melody_part(s, mel_a, "bell", 0.4, bar0=0, bars=12)
    melody_part(s, mel_a, "flute", 0.1, pan=-0.2, bar0=0, transpose=-12)
    drum_part(s, [(0, 1.0), (2.5, 0.5)], lambda r: drum_hand(r, 110), 0.4, 0.0, bar0=0, bars=12)
    drum_part(s, [(1, 1.0), (3, 0.8)], lambda r: drum_shaker(r, 0.06), 0.12, 0.45, bar0=0, bars=12)
    # B: the flute leads, the drum only on the downbeat, mallets softly doubling the chords
    bed(12, ch_b, 1000.0, 0.16)
    arp_part(s, ch_b, [3, None, 4, None, 5, None, 4, None], 0.12, 57, 0.5, inst="mallet", bar0=12)
    melody_part(s, mel_b, "flute", 0.36, bar0=12, bars=12)
    melody_part(s, mel_b, "bell", 0.07, pan=0.35, bar0=12, transpose=12)
    drum_part(s, [(0, 1.0)], lambda r: drum_hand(r, 100), 0.38, 0.0, bar0=12, bars=12)
    drum_part(s, [(1.5, 0.8), (3.5, 1.0)], lambda r: drum_shaker(r, 0.06), 0.1, -0.45, bar0=12, bars=12)
    # A again: plucked string leads, bells high and thin
    bed(24, ch_a, 700.0, 0.18)
    melody_part(s, mel_a, "pluck", 0.5, bar0=24, bars=12)
    melody_part(s, mel_a, "bell", 0.1, pan=0.3, bar0=24, transpose=12)
    drum_part(s, [(0, 1.0), (2.5, 0.5), (3.5, 0.3)], lambda r: drum_hand(r, 110), 0.38, 0.0, bar0=24, bars=12)
    drum_part(s, [(1, 1.0), (3, 0.8)], lambda r: drum_shaker(r, 0.06), 0.12, 0.45, bar0=24, bars=12)
    for b in range(0, s.bars, 2):
        s.put(s.bar(b) + 1, water_swell(s.r, s.sec(6)), 0.5, pan=(-0.6 if b % 4 else 0.6), jitter=0)
    for b in range(2, s.bars, 4):  # a distant ping
        s.put(s.bar(b) + 2.5, S.bell(float(S.midi_hz(93 + (5 if b % 8 == 6 else 0))), 2.0, 0.5, 0.2), 0.05,
              pan=0.5 if b % 8 else -0.5, jitter=0)
    return master(s, 0.42, 3.0)


def track_adventure2():
    """E phrygian, 64 bpm, dark and slow: the theme, a second theme in A minor colours, the theme again."""
    s = Song("adventure2", 64, 36)
    ch_a = chords_of("Em F Em D C B Em F G F Em B")
    ch_b = chords_of("Am Am F F Em Em C B Am F G B")
    mel_a = ("B4:2 E5:1 F5:1 | E5:2 C5:2 | B4:1 G4:1 A4:1 B4:1 | A4:3 r:1 | "
             "G4:1 C5:1 E5:1.5 D5:.5 | D#5:2 B4:2 | E5:1.5 F5:.5 G5:1 F5:1 | E5:2 C5:1 A4:1 | "
             "B4:1.5 D5:.5 G5:2 | A5:1.5 G5:.5 F5:2 | E5:1 D5:1 B4:1 G4:1 | B4:3 r:1")
    mel_b = ("E5:2 A5:1 B5:1 | C6:2 B5:1 A5:1 | A5:1.5 G5:.5 F5:2 | C5:3 r:1 | "
             "B4:1 E5:1 G5:1.5 F5:.5 | E5:3 r:1 | G5:1 E5:1 C5:1 E5:1 | D#5:3 r:1 | "
             "C5:1 E5:1 A5:1.5 G5:.5 | F5:2 A5:1 C6:1 | B5:1.5 A5:.5 G5:1 D5:1 | F#5:3 r:1")

    def bed(b0, chords, arp_gain=0.25, bright=800.0):
        pad_part(s, chords, 0.14, bright, low=45, bar0=b0)
        bass_part(s, chords, [(0, 1.5, 0), (1.5, 0.5, 0), (2, 2.0, 7)], 0.38, low=33, bar0=b0)
        arp_part(s, chords, [0, 2, 3, 2] * 4, arp_gain, 59, 0.25, 0.4, 2.0, bar0=b0)

    # A: flute with a faint bell above
    bed(0, ch_a)
    melody_part(s, mel_a, "flute", 0.35, bar0=0, bars=12)
    melody_part(s, mel_a, "bell", 0.08, pan=0.4, bar0=0, transpose=12)
    drum_part(s, [(0, 1.0), (0.75, 0.4), (2, 0.7)], lambda r: drum_hand(r, 95), 0.45, bar0=0, bars=12)
    drum_part(s, [(3.5, 1.0)], lambda r: drum_hand(r, 240), 0.2, 0.35, bar0=0, bars=12)
    # B: bells lead over slow vibraphone chords, a quieter drum
    pad_part(s, ch_b, 0.14, 1000.0, low=45, bar0=12)
    bass_part(s, ch_b, [(0, 3.0, 0), (3, 1.0, 7)], 0.36, low=33, bar0=12)
    comp_part(s, ch_b, [(0, 1.5), (2.5, 1.5)], "vibes", 0.12, 55, bar0=12)
    melody_part(s, mel_b, "bell", 0.4, bar0=12, bars=12)
    melody_part(s, mel_b, "flute", 0.12, pan=-0.3, bar0=12, transpose=-12)
    drum_part(s, [(0, 1.0), (2, 0.5)], lambda r: drum_hand(r, 90), 0.38, bar0=12, bars=12)
    # A again: plucked string leads, the flute an octave up and quiet
    bed(24, ch_a, 0.2, 700.0)
    melody_part(s, mel_a, "pluck", 0.5, bar0=24, bars=12)
    melody_part(s, mel_a, "flute", 0.1, pan=0.3, bar0=24, transpose=12)
    drum_part(s, [(0, 1.0), (0.75, 0.4), (2, 0.7), (2.75, 0.3)], lambda r: drum_hand(r, 95), 0.42, bar0=24, bars=12)
    drum_part(s, [(3.5, 1.0)], lambda r: drum_hand(r, 240), 0.2, 0.35, bar0=24, bars=12)
    for b in range(1, s.bars, 3):
        s.put(s.bar(b), water_swell(s.r, s.sec(8)), 0.55, pan=(-0.5 if b % 2 else 0.5), jitter=0)
    return master(s, 0.4, 2.8)


def track_story_intro():
    s = Song("story-intro", 76, 8)
    ch = chords_of("G Em C D G Em Am D")
    mel = ("D5:1 G5:1 A5:1 B5:1 | B5:1.5 A5:.5 G5:1 E5:1 | E5:1 G5:1 A5:1.5 G5:.5 | F#5:1 E5:1 D5:2 | "
           "D5:1 G5:1 A5:1 B5:1 | D6:1.5 B5:.5 G5:1 B5:1 | C6:1 B5:1 A5:1 E5:1 | F#5:1.5 E5:.5 D5:1 C5:.5 A4:.5")
    pad_part(s, ch, 0.14, 1000.0)
    bass_part(s, ch, [(0, 1.0, 0), (1, 1.0, 7), (2, 1.0, 12), (3, 1.0, 7)], 0.32)
    melody_part(s, mel, "bell", 0.42, bars=8)
    melody_part(s, mel, "pluck", 0.5, pan=-0.15)
    arp_part(s, ch, [3, 4, 5, 4] * 2, 0.2, 60, 0.5, 0.5, 2.5, inst="pluck")
    drum_part(s, [(0, 1.0)], lambda r: drum_hand(r, 120), 0.3)
    return master(s, 0.35, 2.4)


WIN_FANFARE_BARS = 3


def track_win():
    """Three bars of brass fanfare, a final chord, then a calm tail (flute, bells, pad) that ends on the
    dominant and leads back into the fanfare when the track loops."""
    s = Song("win", 124, 15)
    fan = chords_of("C F G")
    tail = chords_of("C C Am Am F F G G C C F G")
    mel = ("C5:.5 E5:.5 G5:1 E5:.5 G5:.5 C6:1 | A5:.5 C6:.5 A5:.5 F5:.5 A5:1 C6:1 | "
           "B5:.5 D6:.5 B5:.5 G5:.5 D6:1 B5:1")
    tail_mel = ("E5:2 G5:2 | C6:4 | A5:2 E5:2 | C5:4 | F5:2 A5:2 | C6:3 r:1 | B5:2 G5:2 | D5:4 | "
                "E5:2 G5:1 C6:1 | G5:2 E5:2 | A5:2 F5:2 | G5:2 r:2")
    f = WIN_FANFARE_BARS
    for b, name in enumerate(fan):  # brass stabs
        root, iv = chord(name)
        base = 55 + (root - 55) % 12
        for beat, dur in [(0, 0.75), (1.5, 0.4), (2, 0.75), (3.5, 0.4)]:
            for k, m in enumerate([base, base + iv[1], base + iv[2]]):
                s.put(b * 4 + beat, inst_brass(float(S.midi_hz(m)), s.sec(dur)), 0.12, pan=(-0.4, 0.0, 0.4)[k])
    for k, m in enumerate([60, 64, 67, 72]):  # the fanfare's last chord, on the tail's first beat
        s.put(s.bar(f), inst_brass(float(S.midi_hz(m)), s.sec(2.5)), 0.13, pan=(-0.4, -0.1, 0.1, 0.4)[k])
    melody_part(s, mel, "brass", 0.4, bars=f)
    melody_part(s, mel, "bell", 0.12, pan=0.3, transpose=12)
    arp_part(s, fan, [0, 2, 3, 4, 5, 4, 3, 2] * 2, 0.08, 72, 0.25, inst="bell")
    bass_part(s, fan, [(0, 0.5, 0), (1, 0.5, 12), (2, 0.5, 7), (3, 0.5, 12)], 0.4)
    drum_part(s, [(0, 1.0), (2, 0.9)], drum_kick, 0.35, bars=f)
    drum_part(s, [(1, 1.0), (3, 1.0)], drum_snare, 0.3, -0.15, bars=f)
    drum_part(s, [(i * 0.5, 1.0 if i % 2 else 0.6) for i in range(8)], drum_shaker, 0.2, 0.35, bars=f)
    fill(s, f - 1, drum_snare, 0.3, 3.0, 0.25, -0.15)
    s.put(s.bar(f), drum_kick(s.r), 0.35, jitter=0)
    n = ns(s.sec(8))
    s.put(s.bar(f), S.highpass(S.noise(n, s.r), 6000) * S.env_exp(n, 0.01, 0.7), 0.07, jitter=0)
    # the tail: soft and slow, no drums
    pad_part(s, tail, 0.055, 700.0, bar0=f)
    bass_part(s, tail, [(0, 3.5, 0)], 0.1, bar0=f)
    arp_part(s, tail, [0, None, 2, None, 3, None, 4, None], 0.05, 60, 0.5, inst="bell", bar0=f)
    melody_part(s, tail_mel, "flute", 0.1, bar0=f, bars=len(tail))
    # its last bar leads back into the fanfare: a snare roll swells, the brass picks up on the dominant
    last = s.bars - 1
    k = 16
    for i in range(k):
        s.put(s.bar(last) + i * 0.25, drum_snare(s.r), 0.03 + 0.3 * ((i + 1) / k) ** 2, -0.15, 0.002)
    for beat, m in [(2.0, 55), (2.5, 59), (3.0, 62), (3.5, 67)]:
        s.put(s.bar(last) + beat, inst_brass(float(S.midi_hz(m)), s.sec(0.45)), 0.25 + 0.1 * (beat - 2.0), 0.1)
    # the fanfare is measured for the level, so it sounds as loud as a track
    return master(s, 0.3, 2.0, measure=slice(0, ns(s.sec(4 * f))))


TRACKS = [
    ("data/music/title.ogg", track_title),
    ("data/music/match3-1.ogg", track_match3_1),
    ("data/music/match3-2.ogg", track_match3_2),
    ("data/music/adventure1.ogg", track_adventure1),
    ("data/music/adventure2.ogg", track_adventure2),
    ("data/music/story-intro.ogg", track_story_intro),
    ("data/music/win.wav", track_win),
]


def encode(path, y):
    """The file's bytes: a WAV as it is, an Ogg Vorbis through oggenc with a fixed serial."""
    if path.endswith(".wav"):
        return common.wav_bytes(y, SR)
    return common.ogg_bytes(y, SR, OGG_QUALITY)


def render(path):
    """The samples of one track (for tests and tuning)."""
    for p, fn in TRACKS:
        if p == path:
            return fn()
    raise KeyError(path)


def _make(i):
    path, fn = TRACKS[i]
    return encode(path, fn())


# the longest tracks first, so the workers finish together
ORDER = [1, 2, 0, 4, 3, 6, 5]


def generate(ctx):
    # the tracks are independent: render and encode them side by side, write them in order
    workers = max(1, min(4, (os.cpu_count() or 1), len(TRACKS)))
    made = None
    if workers > 1:
        try:
            with concurrent.futures.ProcessPoolExecutor(workers) as ex:
                made = dict(zip(ORDER, ex.map(_make, ORDER)))
        except (OSError, concurrent.futures.process.BrokenProcessPool):
            made = None  # no worker processes here: one after another
    if made is None:
        made = {i: _make(i) for i in range(len(TRACKS))}
    for i, (path, _fn) in enumerate(TRACKS):
        ctx.write_bytes(path, made[i])
