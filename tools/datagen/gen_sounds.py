"""The sound effects: data/sound/<name>.ogg (72 slots) and data/sound/story/<name>.ogg (14).

Every effect is synthesised from a recipe below (mono, 44100 Hz). Each recipe
belongs to a loudness kind; all effects of one kind are scaled to the same
momentary loudness (the kinds lie within 2 dB of each other, and a hit heavy in
bass is held down by its plain, unweighted loudness too), peaks stay below
-2 dBFS before encoding. Each sound is made DC-free, trimmed after its tail and
faded at both ends.
"""
import numpy as np

import synth as S
from synth import ns, SR

SOURCES = ["synth.py"]

# momentary loudness (dBFS) per kind: close together, so no effect stands far out of the others
KIND_LEVEL = {
    "ui": -20.0,
    "chime": -19.0,
    "bubble": -19.5,
    "splash": -19.0,
    "impact": -18.0,
    "voice": -18.5,
    "sonar": -19.0,
}
# the loudest 100 ms of the plain signal may lie this much above the kind's level: the weighting
# of S.loudness hears little below 150 Hz, so a rumbling hit would otherwise be raised until its
# bass booms out over every other sound on headphones
BASS_ALLOWANCE_DB = 1.5
PEAK_DB = -2.0
# silence before every effect: the encoder's noise around a sharp attack stays clear of the first sample
LEAD = 0.004
# peak reduction allowed to the limiter per kind (sharp transients of hits)
LIMIT_DB = {"impact": 6.0, "chime": 3.0, "ui": 3.0}

RECIPES = []   # (path, kind, function)
KIND = {}      # path -> kind


def sfx(name, kind, story=False):
    path = ("data/sound/story/%s.ogg" if story else "data/sound/%s.ogg") % name

    def deco(fn):
        RECIPES.append((path, kind, fn))
        KIND[path] = kind
        return fn
    return deco


# ---------------------------------------------------------------- building blocks

PENTA = [0, 2, 4, 7, 9]      # major pentatonic steps
MAJOR = [0, 2, 4, 5, 7, 9, 11]


blip = S.blip
bell = S.bell
fmbell = S.fmbell
mallet = S.mallet
tink = S.tink
thump = S.thump
noise_hit = S.noise_hit


def penta_midi(base, idx):
    """Pentatonic scale degree idx above the midi note base."""
    o, d = divmod(idx, 5)
    return base + 12 * o + PENTA[d]


def metal(f, dur, decay=0.6, ratios=(1.0, 2.756, 5.404, 8.933), amps=(1.0, 0.7, 0.45, 0.25)):
    """A struck bar or plate: given partial ratios, the higher ones shorter."""
    n = ns(dur)
    parts = [(r, a, decay / (1.0 + 0.6 * i)) for i, (r, a) in enumerate(zip(ratios, amps))]
    return S.partials(f, n, parts) * S.env_exp(n, 0.001, 1e9)


def bubble(f0, rise, dur, decay, r=None, noisy=0.05):
    """One bubble: a sine chirp rising by the factor rise, fast attack, exponential decay."""
    n = ns(dur)
    t = S.times(n)
    f = f0 * (1.0 + (rise - 1.0) * (1.0 - np.exp(-t / (dur * 0.5))) / (1.0 - np.exp(-2.0)))
    x = S.sine(f, n) * S.env_exp(n, 0.0015, decay)
    if noisy and r is not None:
        x += noisy * S.bandpass(S.noise(n, r), f0, f0 * 3) * S.env_exp(n, 0.001, decay * 0.4)
    return x


def whoosh(dur, f0, f1, q, r, peak=0.5, sharp=1.5):
    n = ns(dur)
    x = S.sweep_bandpass(S.noise(n, r), f0, f1, q)
    return x * S.env_swell(n, peak, sharp)


def splash(dur, r, hi=5000.0, lo=350.0, decay=0.18):
    """Band-passed noise whose cutoff falls, with a hard start."""
    n = ns(dur)
    x = S.sweep_lowpass(S.highpass(S.noise(n, r), 150.0), hi, lo, 2)
    return x * S.env_exp(n, 0.003, decay)


def crackle(dur, r, rate, lo=1500.0, hi=7000.0, decay=None):
    """Sparse tiny clicks (random impulses through a band-pass)."""
    n = ns(dur)
    imp = np.zeros(n)
    count = max(1, int(rate * dur))
    pos = r.integers(0, n, count)
    imp[pos] = r.uniform(-1.0, 1.0, count)
    x = S.bandpass(imp, lo, hi)
    if decay:
        x *= S.env_exp(n, 0.002, decay)
    return x


def boom(dur, r, f0=110.0, f1=38.0, decay=0.35, body=0.6, cut0=3500.0, cut1=180.0):
    """An underwater explosion: a low sine with a pitch drop plus noise with a falling cutoff."""
    n = ns(dur)
    low = thump(f0, f1, dur, decay * 0.8, 0.003)
    nz = S.sweep_lowpass(S.noise(n, r), cut0, cut1, 2) * S.env_exp(n, 0.003, decay)
    return body * low + nz * 1.2


VOWELS = {
    "a": [(850, 110, 1.0), (1250, 130, 0.5), (2700, 200, 0.18)],
    "o": [(520, 90, 1.0), (900, 110, 0.5), (2500, 200, 0.1)],
    "u": [(380, 80, 1.0), (780, 100, 0.3), (2400, 200, 0.06)],
    "i": [(320, 80, 0.9), (2500, 180, 0.3), (3200, 250, 0.12)],
    "e": [(560, 90, 1.0), (1900, 150, 0.45), (2700, 200, 0.2)],
}


def vowel_path(seq, n):
    """Formant tracks moving through a sequence of (vowel, time fraction) points."""
    fr = [p for _, p in seq]
    out = []
    for j in range(3):
        cs = [VOWELS[v][j][0] for v, _ in seq]
        gs = [VOWELS[v][j][2] for v, _ in seq]
        u = np.linspace(0, 1, n)
        out.append((np.interp(u, fr, cs), VOWELS[seq[0][0]][j][1], np.interp(u, fr, gs)))
    return out


def creature(f0_points, vowels, dur, vib=(6.0, 0.02), rough=0.0, rough_hz=30.0, breath=0.05, r=None,
             scale=1.0, attack=0.01, release=0.08):
    """A cartoon creature voice: f0_points [(fraction, Hz)], vowels [(vowel, fraction)]."""
    n = ns(dur)
    u = np.linspace(0, 1, n)
    f0 = np.exp(np.interp(u, [p for p, _ in f0_points], np.log([h for _, h in f0_points])))
    t = S.times(n)
    f0 = f0 * (1.0 + vib[1] * np.sin(S.TWO_PI * vib[0] * t))
    fm = [(c * scale, bw * scale, g) for c, bw, g in vowel_path(vowels, n)]
    x = S.voice(f0, n, fm, breath=breath, seed=int(r.integers(1 << 30)) if r is not None else 1)
    if rough:
        x *= 1.0 - rough * (0.5 + 0.5 * np.sin(S.TWO_PI * rough_hz * t))
    x = S.lowpass(x, 4500.0, 1)  # soft and round, never shrill
    return x * S.env_adsr(n, attack, 0.2, 0.85, release)


_IRS = {}


def room(x, wet=0.2, t60=0.7, seconds=1.0):
    """A little underwater room around an effect."""
    key = (t60, seconds)
    if key not in _IRS:
        _IRS[key] = S.make_ir(seconds, t60, 777 + int(t60 * 100), stereo=False, bright=4500.0)
    return S.add_reverb(x, _IRS[key], wet)


def arp(notes, step, fn, gains=None):
    """Notes (Hz) one after another every step seconds, each made by fn(f)."""
    m = S.Mix()
    for i, f in enumerate(notes):
        m.add(i * step, fn(f), 1.0 if gains is None else gains[i])
    return m.out()


hz = S.midi_hz


# ---------------------------------------------------------------- interface

@sfx("click", "ui")
def _click(r):
    m = S.Mix()
    m.add(0, noise_hit(0.04, 1800, 7000, 0.004, r), 0.8)
    m.add(0, mallet(1100, 0.08, 0.018), 0.6)
    return m.out()


@sfx("mo", "ui")
def _mo(r):
    m = S.Mix()
    m.add(0, blip(2100, 2300, 0.05, 0.008), 0.6)
    m.add(0, noise_hit(0.02, 3000, 9000, 0.002, r), 0.3)
    return m.out()


@sfx("gamebutt1", "ui")
def _gamebutt1(r):
    m = S.Mix()
    m.add(0, mallet(620, 0.2, 0.05), 1.0)
    m.add(0.005, bubble(700, 1.6, 0.06, 0.02, r), 0.4)
    m.add(0, noise_hit(0.03, 1000, 4000, 0.003, r), 0.3)
    return m.out()


@sfx("mark1", "ui")
def _mark1(r):
    return blip(760, 640, 0.09, 0.025, harm=0.15)


@sfx("mark2", "ui")
def _mark2(r):
    return blip(980, 1080, 0.09, 0.025, harm=0.15)


@sfx("pointsadd", "ui")
def _pointsadd(r):
    m = S.Mix()
    m.add(0, mallet(hz(88), 0.16, 0.045), 1.0)
    m.add(0, tink(hz(100), 0.08, 0.02), 0.2)
    return m.out()


@sfx("winpoints", "ui")
def _winpoints(r):
    m = S.Mix()
    m.add(0, blip(hz(83), hz(83), 0.06, 0.03, harm=0.3), 0.8)
    m.add(0.045, blip(hz(88), hz(88), 0.1, 0.04, harm=0.3), 1.0)
    return m.out()


@sfx("turnup", "ui")
def _turnup(r):
    m = S.Mix()
    m.add(0, whoosh(0.28, 500, 2600, 2.5, r, 0.55), 0.9)
    n = ns(0.25)
    m.add(0.02, S.sine(S.glide(420, 840, n), n) * S.env_swell(n, 0.4, 1.5), 0.25)
    return m.out()


@sfx("turndown", "ui")
def _turndown(r):
    m = S.Mix()
    m.add(0, whoosh(0.28, 2400, 450, 2.5, r, 0.45), 0.9)
    n = ns(0.25)
    m.add(0.02, S.sine(S.glide(800, 400, n), n) * S.env_swell(n, 0.4, 1.5), 0.25)
    return m.out()


@sfx("changemode", "ui")
def _changemode(r):
    m = S.Mix()
    m.add(0, noise_hit(0.03, 1500, 6000, 0.003, r), 0.6)
    m.add(0, mallet(880, 0.12, 0.03), 0.6)
    m.add(0.07, noise_hit(0.03, 1500, 6000, 0.003, r), 0.6)
    m.add(0.07, mallet(1320, 0.15, 0.04), 0.6)
    n = ns(0.18)
    m.add(0.05, S.sine(S.glide(500, 1000, n), n) * S.env_swell(n, 0.3, 2), 0.25)
    return m.out()


@sfx("select", "ui")
def _select(r):
    return room(arp([hz(76), hz(80)], 0.09, lambda f: bell(f, 0.5, 0.22, 0.6)), 0.15)


@sfx("levelselection", "ui")
def _levelselection(r):
    return room(arp([hz(74), hz(79), hz(86)], 0.08, lambda f: bell(f, 0.6, 0.25, 0.7), [0.8, 0.9, 1.0]), 0.2)


@sfx("app", "ui")
def _app(r):
    return room(arp([hz(88), hz(95)], 0.1, lambda f: mallet(f, 0.3, 0.09)), 0.15)


@sfx("puno", "ui")
def _puno(r):
    def tone(f):
        n = ns(0.14)
        tb = S.harmonic_table(S.square_amps(f, 1200))
        return S.table_osc(tb, f, n) * S.env_exp(n, 0.003, 0.05)
    return arp([hz(57), hz(52)], 0.11, tone)


@sfx("failure", "ui")
def _failure(r):
    def tone(f, dur):
        n = ns(dur)
        tb = S.harmonic_table(S.square_amps(f, 900))
        return S.table_osc(tb, S.glide(f, f * 0.97, n), n) * S.env_exp(n, 0.004, dur * 0.35)
    m = S.Mix()
    m.add(0, tone(hz(64), 0.2), 0.8)
    m.add(0.15, tone(hz(59), 0.4), 1.0)
    return room(m.out(), 0.12)


@sfx("hofail", "ui")
def _hofail(r):
    n = ns(0.3)
    x = S.partials(S.glide(330, 210, n), n, [(1, 1.0, None), (2, 0.2, None)]) * S.env_exp(n, 0.004, 0.07)
    return room(x, 0.1)


# ---------------------------------------------------------------- bubbles

def bubble_cloud(r, count, span, f_lo, f_hi, dur=(0.04, 0.08)):
    m = S.Mix()
    ts = np.sort(r.uniform(0, span, count))
    ts[0] = 0.0
    for i, t0 in enumerate(ts):
        f0 = float(np.exp(r.uniform(np.log(f_lo), np.log(f_hi))))
        d = float(r.uniform(*dur))
        g = float(r.uniform(0.55, 1.0))
        m.add(t0, bubble(f0, float(r.uniform(1.6, 2.3)), d, d * 0.35, r), g)
    return m.out()


@sfx("blubber", "bubble")
def _blubber(r):
    return room(bubble_cloud(r, 7, 0.35, 450, 1100), 0.15)


@sfx("blubber2", "bubble")
def _blubber2(r):
    return room(bubble_cloud(r, 5, 0.22, 800, 1800, (0.03, 0.06)), 0.15)


# ---------------------------------------------------------------- chimes and rewards

@sfx("match", "chime")
def _match(r):
    m = S.Mix()
    m.add(0, S.ks_pluck(hz(76), 0.45, r, 0.7, 0.5) * S.env_exp(ns(0.45), 0.001, 0.2), 0.8)
    m.add(0, bubble(600, 2.0, 0.06, 0.02, r), 0.5)
    return m.out()


@sfx("hint", "chime")
def _hint(r):
    m = S.Mix()
    m.add(0, bell(hz(81), 0.9, 0.35, 0.5), 0.8)
    m.add(0.16, bell(hz(88), 1.0, 0.4, 0.5), 1.0)
    return room(m.out(), 0.25)


@sfx("hohint", "chime")
def _hohint(r):
    notes = [penta_midi(79, i) for i in range(10)]
    x = arp([hz(k) for k in notes], 0.05, lambda f: bell(f, 0.5, 0.18, 0.4),
            list(np.linspace(0.5, 1.0, 10)))
    n = len(x)
    x = x + 0.15 * S.highpass(S.noise(n, r), 5000) * S.env_swell(n, 0.5, 2)
    return room(x, 0.35, 1.0, 1.2)


@sfx("pearladd", "chime")
def _pearladd(r):
    m = S.Mix()
    m.add(0, bell(hz(91), 0.7, 0.3, 0.9), 1.0)
    m.add(0.04, tink(hz(98), 0.3, 0.08), 0.25)
    return room(m.out(), 0.2)


@sfx("puadd", "chime")
def _puadd(r):
    return room(arp([hz(79), hz(83), hz(86)], 0.07, lambda f: fmbell(f, 0.35, 2.0, 1.2, 0.06, 0.12),
                    [0.7, 0.85, 1.0]), 0.2)


@sfx("selectPU", "chime")
def _selectPU(r):
    m = S.Mix()
    m.add(0, fmbell(hz(88), 0.25, 2.0, 1.5, 0.05, 0.08), 0.8)
    m.add(0.06, fmbell(hz(95), 0.35, 2.0, 1.5, 0.05, 0.12), 1.0)
    n = ns(0.3)
    m.add(0.02, S.highpass(S.noise(n, r), 6000) * S.env_swell(n, 0.3, 2), 0.08)
    return room(m.out(), 0.15)


@sfx("pucollect", "chime")
def _pucollect(r):
    notes = [penta_midi(76, i) for i in range(5)]
    return room(arp([hz(k) for k in notes], 0.055, lambda f: fmbell(f, 0.35, 2.0, 1.0, 0.05, 0.1),
                    list(np.linspace(0.6, 1.0, 5))), 0.25)


@sfx("pucollect2", "chime")
def _pucollect2(r):
    m = S.Mix()
    n = ns(0.25)
    m.add(0, S.sine(S.glide(hz(84), hz(96), n), n) * S.env_exp(n, 0.002, 0.1), 0.5)
    m.add(0.08, bell(hz(96), 0.6, 0.22, 0.8), 0.8)
    return room(m.out(), 0.2)


@sfx("puready", "chime")
def _puready(r):
    m = S.Mix()
    for i, k in enumerate([79, 83, 86, 91]):
        m.add(0.03 * i, bell(hz(k), 1.2, 0.5, 0.6), 0.6)
    n = ns(0.8)
    m.add(0, S.highpass(S.noise(n, r), 7000) * S.env_exp(n, 0.01, 0.2), 0.06)
    return room(m.out(), 0.3)


@sfx("takepu", "chime")
def _takepu(r):
    m = S.Mix()
    n = ns(0.16)
    m.add(0, S.partials(S.glide(400, 1300, n), n, [(1, 1, None), (2, 0.2, None)]) * S.env_exp(n, 0.003, 0.06), 0.7)
    m.add(0.1, bell(hz(88), 0.4, 0.15, 0.5), 0.6)
    return m.out()


def starchime(root):
    m = S.Mix()
    m.add(0, bell(hz(root), 1.3, 0.55, 0.8), 1.0)
    m.add(0.015, bell(hz(root + 7), 1.2, 0.45, 0.6), 0.55)
    m.add(0.03, bell(hz(root + 12), 1.0, 0.35, 0.5), 0.35)
    return room(m.out(), 0.3)


@sfx("winstar1", "chime")
def _winstar1(r):
    return starchime(76)


@sfx("winstar2", "chime")
def _winstar2(r):
    return starchime(79)


@sfx("winstar3", "chime")
def _winstar3(r):
    return starchime(84)


@sfx("winstrike", "chime")
def _winstrike(r):
    m = S.Mix()
    notes = [penta_midi(72, i) for i in range(11)]
    m.add(0, arp([hz(k) for k in notes], 0.035, lambda f: bell(f, 0.4, 0.15, 0.4),
                 list(np.linspace(0.3, 0.7, 11))))
    for i, k in enumerate([72, 76, 79, 84, 88]):
        m.add(0.4 + 0.01 * i, bell(hz(k), 1.8, 0.7, 0.7), 0.5)
    n = ns(1.6)
    m.add(0.35, S.highpass(S.noise(n, r), 6000) * S.env_exp(n, 0.02, 0.35), 0.08)
    return room(m.out(), 0.3, 1.0, 1.2)


@sfx("trophywin", "chime")
def _trophywin(r):
    m = S.Mix()
    for i, k in enumerate([67, 72, 76, 79]):
        m.add(0.11 * i, fmbell(hz(k), 0.5, 1.0, 1.2, 0.1, 0.2), 0.7)
    for i, k in enumerate([72, 76, 79, 84]):
        m.add(0.45 + 0.012 * i, bell(hz(k), 1.6, 0.6, 0.7), 0.5)
    return room(m.out(), 0.3, 1.0, 1.2)


@sfx("hofinished", "chime")
def _hofinished(r):
    m = S.Mix()
    for i, k in enumerate([74, 76, 79, 81, 86]):
        m.add(0.075 * i, mallet(hz(k), 0.4, 0.15), 0.8)
    for i, k in enumerate([79, 83, 86, 91]):
        m.add(0.4 + 0.01 * i, bell(hz(k), 1.3, 0.55, 0.6), 0.45)
    return room(m.out(), 0.3)


@sfx("newmission", "chime")
def _newmission(r):
    m = S.Mix()
    for i, (k, d) in enumerate([(67, 0.0), (72, 0.16), (79, 0.32)]):
        m.add(d, fmbell(hz(k), 1.1, 1.0, 1.5, 0.15, 0.45), 0.8)
        m.add(d, bell(hz(k + 12), 0.8, 0.3, 0.4), 0.2)
    return room(m.out(), 0.3)


@sfx("logogem", "chime")
def _logogem(r):
    m = S.Mix()
    m.add(0, tink(hz(100), 0.5, 0.15), 0.5)
    m.add(0.02, bell(hz(96), 0.8, 0.3, 1.0), 0.6)
    m.add(0.06, bell(hz(103), 0.7, 0.25, 1.0), 0.35)
    n = ns(0.5)
    m.add(0, S.highpass(S.noise(n, r), 8000) * S.env_exp(n, 0.005, 0.1), 0.05)
    return room(m.out(), 0.3)


@sfx("logoappear", "chime")
def _logoappear(r):
    dur = 2.0
    n = ns(dur)
    m = S.Mix()
    env = S.env_adsr(n, 0.6, 0.5, 0.7, 0.9)
    for k, p in [(60, 0), (67, 0), (72, 0), (76, 0)]:
        f = hz(k)
        tb = S.harmonic_table(S.saw_amps(f, 900.0))
        m.add(0, (S.table_osc(tb, f * 1.003, n) + S.table_osc(tb, f * 0.997, n, 0.3)) * env, 0.25)
    m.add(0.5, bell(hz(84), 1.4, 0.5, 0.5), 0.25)
    m.add(0.62, bell(hz(91), 1.2, 0.45, 0.5), 0.18)
    m.add(0, S.highpass(S.noise(n, r), 5000) * S.env_swell(n, 0.45, 2), 0.03)
    return room(m.out(), 0.35, 1.0, 1.0)


@sfx("loading", "chime")
def _loading(r):
    m = S.Mix()
    m.add(0, whoosh(1.0, 250, 1800, 1.8, r, 0.6, 1.5), 0.6)
    m.add(0.2, bubble_cloud(r, 6, 0.6, 500, 1300), 0.5)
    n = ns(1.0)
    m.add(0, S.sine(S.glide(hz(60), hz(67), n), n) * S.env_swell(n, 0.6, 1.5), 0.2)
    return room(m.out(), 0.2)


@sfx("freefish", "chime")
def _freefish(r):
    m = S.Mix()
    n = ns(0.22)
    m.add(0, S.sine(S.glide(320, 950, n), n) * S.env_exp(n, 0.004, 0.09), 0.8)
    m.add(0.12, bell(hz(86), 0.6, 0.25, 0.6), 0.6)
    m.add(0.18, bell(hz(93), 0.5, 0.2, 0.6), 0.35)
    return room(m.out(), 0.2)


@sfx("holaydown", "chime")
def _holaydown(r):
    m = S.Mix()
    m.add(0, thump(190, 120, 0.2, 0.05), 0.8)
    m.add(0, noise_hit(0.08, 300, 2000, 0.015, r), 0.4)
    m.add(0.05, bell(hz(84), 0.6, 0.25, 0.6), 0.5)
    return room(m.out(), 0.2)


def combo(step):
    """The combo motif: three notes up the pentatonic scale, starting one step higher each level."""
    base = 72
    notes = [penta_midi(base, step + d) for d in (0, 2, 4)]

    def note(f):
        n = ns(0.45)
        x = 0.6 * S.ks_pluck(f, 0.45, int(f), 0.75, 0.6) * S.env_exp(n, 0.001, 0.25)
        return x + 0.5 * fmbell(f, 0.45, 1.0, 1.0, 0.08, 0.2)
    m = S.Mix()
    m.add(0, arp([hz(k) for k in notes], 0.065, note, [0.8, 0.9, 1.0]))
    if step >= 5:
        m.add(0.13, bell(hz(notes[-1] + 12), 0.6, 0.25, 0.6), 0.3)
    return room(m.out(), 0.2)


for _i, _name in enumerate(["m3", "m4", "m5", "m6", "m7", "m8"]):
    sfx(_name, "chime")(lambda r, s=_i: combo(s))


# ---------------------------------------------------------------- hits, breaks and explosions

@sfx("chain", "impact")
def _chain(r):
    m = S.Mix()
    m.add(0, metal(1850, 0.35, 0.12, (1.0, 1.52, 2.67, 3.9), (1.0, 0.6, 0.45, 0.3)), 0.8)
    m.add(0, noise_hit(0.03, 2500, 9000, 0.003, r), 0.5)
    m.add(0.09, metal(2230, 0.35, 0.1, (1.0, 1.52, 2.67, 3.9), (1.0, 0.6, 0.45, 0.3)), 0.6)
    m.add(0.09, noise_hit(0.03, 2500, 9000, 0.003, r), 0.35)
    m.add(0.16, tink(3100, 0.2, 0.05), 0.3)
    return room(m.out(), 0.15)


@sfx("glass", "impact")
def _glass(r):
    m = S.Mix()
    m.add(0, noise_hit(0.1, 3000, 12000, 0.012, r), 0.6)
    for i in range(6):
        t0 = 0.015 * i + float(r.uniform(0, 0.02))
        m.add(t0, tink(float(r.uniform(2400, 5200)), 0.3, float(r.uniform(0.04, 0.09))), float(r.uniform(0.25, 0.6)))
    return room(m.out(), 0.15)


@sfx("stone2", "impact")
def _stone2(r):
    m = S.Mix()
    m.add(0, thump(160, 90, 0.2, 0.04), 0.7)
    m.add(0, noise_hit(0.12, 250, 2500, 0.025, r), 1.0)
    for i in range(6):
        m.add(0.01 + 0.025 * i + float(r.uniform(0, 0.02)),
              noise_hit(0.05, float(r.uniform(600, 1500)), 5000, 0.008, r), float(r.uniform(0.2, 0.5)))
    return room(m.out(), 0.12)


@sfx("wasteout", "impact")
def _wasteout(r):
    m = S.Mix()
    m.add(0, metal(310, 0.5, 0.18, (1.0, 1.59, 2.14, 2.65, 3.4), (1.0, 0.7, 0.5, 0.35, 0.2)), 0.8)
    m.add(0, noise_hit(0.08, 300, 3000, 0.02, r), 0.6)
    for i in range(5):
        m.add(0.06 + 0.04 * i + float(r.uniform(0, 0.02)),
              metal(float(r.uniform(700, 1400)), 0.15, 0.03, (1.0, 1.7, 2.9), (1.0, 0.5, 0.3)), float(r.uniform(0.15, 0.35)))
    return room(m.out(), 0.15)


@sfx("explosion", "impact")
def _explosion(r):
    m = S.Mix()
    m.add(0, boom(1.1, r, 105, 38, 0.3), 1.0)
    m.add(0.18, bubble_cloud(r, 6, 0.5, 250, 700, (0.05, 0.1)), 0.25)
    return room(m.out(), 0.2)


@sfx("bomb", "impact")
def _bomb(r):
    m = S.Mix()
    m.add(0, boom(1.3, r, 90, 32, 0.38, 0.8, 4000, 150), 1.0)
    m.add(0.0, noise_hit(0.05, 800, 6000, 0.01, r), 0.5)
    m.add(0.25, bubble_cloud(r, 9, 0.7, 220, 650, (0.06, 0.12)), 0.25)
    return room(m.out(), 0.2)


@sfx("smallbomb", "impact")
def _smallbomb(r):
    m = S.Mix()
    m.add(0, boom(0.55, r, 150, 60, 0.12, 0.6, 4500, 300), 1.0)
    m.add(0.08, bubble_cloud(r, 3, 0.2, 400, 900), 0.2)
    return room(m.out(), 0.15)


@sfx("puhit", "impact")
def _puhit(r):
    m = S.Mix()
    m.add(0, thump(220, 70, 0.3, 0.07), 0.8)
    m.add(0, noise_hit(0.15, 600, 6000, 0.03, r), 0.7)
    n = ns(0.2)
    m.add(0, S.partials(S.glide(1600, 300, n), n, [(1, 1, None), (3, 0.3, None)]) * S.env_exp(n, 0.001, 0.06), 0.35)
    return room(m.out(), 0.15)


@sfx("pu1start", "impact")
def _pu1start(r):
    n = ns(0.32)
    f = S.glide(2400, 280, n)
    x = S.fm_tone(f, n, 0.5, 3.0, 0.2) * S.env_exp(n, 0.002, 0.09)
    x += 0.3 * S.highpass(S.noise(n, r), 2500) * S.env_exp(n, 0.001, 0.04)
    return room(x, 0.12)


@sfx("pu2start", "impact")
def _pu2start(r):
    def zip_(f):
        n = ns(0.12)
        return S.partials(S.glide(f, f * 2.8, n), n, [(1, 1, None), (2, 0.3, None), (3, 0.15, None)]) * S.env_exp(n, 0.002, 0.04)
    return room(arp([500, 560, 630, 710, 800], 0.075, zip_, [0.7, 0.75, 0.8, 0.9, 1.0]), 0.15)


@sfx("ninja1", "impact")
def _ninja1(r):
    m = S.Mix()
    m.add(0, whoosh(0.22, 900, 5000, 3.0, r, 0.7, 1.2), 1.0)
    m.add(0.16, metal(2650, 0.55, 0.22, (1.0, 2.03, 3.11, 4.27), (1.0, 0.5, 0.3, 0.2)), 0.35)
    return room(m.out(), 0.2)


# ---------------------------------------------------------------- liquids

@sfx("oilout", "splash")
def _oilout(r):
    m = S.Mix()
    m.add(0, splash(0.6, r, 3500, 250, 0.16), 1.0)
    m.add(0.05, bubble(160, 1.8, 0.16, 0.06, r, 0.1), 0.6)
    m.add(0.14, bubble(220, 1.9, 0.12, 0.04, r, 0.1), 0.4)
    return room(m.out(), 0.15)


@sfx("oilappear", "splash")
def _oilappear(r):
    m = S.Mix()
    m.add(0, bubble(120, 2.2, 0.28, 0.09, r, 0.2), 1.0)
    m.add(0.0, splash(0.25, r, 1800, 200, 0.05), 0.5)
    m.add(0.12, bubble(170, 2.0, 0.16, 0.05, r, 0.2), 0.5)
    return room(m.out(), 0.15)


@sfx("lavaappear", "splash")
def _lavaappear(r):
    m = S.Mix()
    n = ns(0.8)
    m.add(0, S.lowpass(S.noise(n, r), 220, 2) * S.env_adsr(n, 0.05, 0.3, 0.5, 0.4), 1.6)
    m.add(0.03, S.highpass(S.noise(ns(0.6), r), 3500) * S.env_exp(ns(0.6), 0.01, 0.15), 0.25)
    m.add(0.05, crackle(0.6, r, 60, decay=0.25), 0.8)
    m.add(0.0, bubble(90, 2.0, 0.3, 0.1, r, 0.1), 0.5)
    return room(m.out(), 0.15)


@sfx("lavaout", "splash")
def _lavaout(r):
    """Water on hot lava: a splash, then steam that hisses down and a few cooling crackles."""
    m = S.Mix()
    m.add(0, splash(0.35, r, 6500, 500, 0.08), 1.0)
    n = ns(0.8)
    hiss = S.sweep_lowpass(S.highpass(S.noise(n, r), 700.0), 9000, 1200, 2) * S.env_exp(n, 0.01, 0.25)
    m.add(0.01, hiss, 0.6)
    m.add(0.05, crackle(0.7, r, 50, 1000, 5000, 0.25), 0.7)
    return room(m.out(), 0.12)


@sfx("octopus_whoosh", "splash")
def _octopus_whoosh(r):
    m = S.Mix()
    n = ns(1.4)

    def resp(f, t):
        u = np.clip(t / 1.4, 0, 1)
        fc = 300 * np.exp(np.log(8) * np.sin(np.pi * u) ** 1.2)
        return S.bp_resp(f, fc, 1.8)
    x = S.tv_filter(S.noise(n, r), resp) * S.env_swell(n, 0.4, 1.2)
    m.add(0, x, 1.0)
    m.add(0.3, bubble_cloud(r, 8, 0.8, 180, 500, (0.07, 0.12)), 0.3)
    return room(m.out(), 0.2)


@sfx("octopus_swapall", "splash")
def _octopus_swapall(r):
    n = ns(1.5)
    t = S.times(n)
    f = 180 * 2 ** (1.8 * t / 1.5) * (1 + 0.06 * np.sin(S.TWO_PI * 5 * t))
    x = S.fm_tone(f, n, 1.5, 2.5 * (0.5 + 0.5 * np.sin(S.TWO_PI * 1.3 * t))) * S.env_swell(n, 0.55, 1.5)
    w = whoosh(1.5, 300, 3000, 1.5, r, 0.6, 1.2)
    m = S.Mix()
    m.add(0, x, 0.35)
    m.add(0, w, 1.0)
    m.add(0.9, bell(hz(84), 0.6, 0.3, 0.5), 0.15)
    return room(m.out(), 0.25)


# ---------------------------------------------------------------- creatures

@sfx("horse1", "voice")
def _horse1(r):
    pts = [(0.0, 520), (0.12, 880), (0.3, 820), (0.55, 700), (0.8, 560), (1.0, 430)]
    x = creature(pts, [("i", 0.0), ("e", 0.4), ("a", 1.0)], 0.85, vib=(13.0, 0.06), r=r, scale=1.3)
    m = S.Mix()
    m.add(0, x, 1.0)
    m.add(0.7, bubble(700, 1.8, 0.07, 0.025, r), 0.25)
    m.add(0.78, bubble(950, 1.8, 0.06, 0.02, r), 0.2)
    return room(m.out(), 0.15)


SCREAMS = [
    # (f0 contour, vowels, duration, vibrato)
    ([(0, 700), (0.3, 1250), (1, 1050)], [("i", 0), ("i", 0.6), ("e", 1)], 0.32, (9.0, 0.02)),
    ([(0, 600), (0.25, 1100), (0.6, 1000), (1, 620)], [("e", 0), ("a", 0.5), ("a", 1)], 0.5, (7.0, 0.025)),
    ([(0, 1000), (0.4, 900), (1, 520)], [("u", 0), ("o", 0.5), ("u", 1)], 0.55, (10.0, 0.05)),
    ([(0, 800), (0.45, 1150), (0.5, 900), (0.55, 950), (1, 1300)], [("i", 0), ("e", 0.45), ("i", 1)], 0.42, (8.0, 0.02)),
    ([(0, 1200), (0.2, 1300), (1, 480)], [("a", 0), ("a", 0.6), ("o", 1)], 0.6, (6.0, 0.03)),
]


def _scream(k):
    def fn(r):
        pts, vows, dur, vib = SCREAMS[k]
        x = creature(pts, vows, dur, vib=vib, r=r, scale=1.35, attack=0.012, release=0.1, breath=0.08)
        if k == 3:  # two syllables: a short gap in the middle
            n = len(x)
            u = np.linspace(0, 1, n)
            x *= 1.0 - 0.9 * np.exp(-((u - 0.48) / 0.04) ** 2)
        return room(x, 0.15)
    return fn


for _k in range(5):
    sfx("scream%d" % (_k + 1), "voice")(_scream(_k))


@sfx("zombiegrowl1", "voice")
def _zombiegrowl1(r):
    pts = [(0, 150), (0.3, 135), (0.7, 120), (1, 105)]
    x = creature(pts, [("u", 0), ("o", 0.4), ("u", 1)], 0.75, vib=(4.0, 0.03), rough=0.35, rough_hz=28.0,
                 breath=0.1, r=r, scale=1.15, attack=0.03, release=0.15)
    return room(x, 0.15)


@sfx("zombiegrowl2", "voice")
def _zombiegrowl2(r):
    pts = [(0, 130), (0.25, 160), (0.45, 125), (0.6, 140), (0.8, 165), (1, 115)]
    x = creature(pts, [("o", 0), ("a", 0.25), ("o", 0.45), ("u", 0.6), ("a", 0.8), ("o", 1)], 0.85,
                 vib=(5.0, 0.03), rough=0.3, rough_hz=32.0, breath=0.1, r=r, scale=1.15, attack=0.03, release=0.15)
    n = len(x)
    u = np.linspace(0, 1, n)
    x *= 1.0 - 0.7 * np.exp(-((u - 0.5) / 0.05) ** 2)
    return room(x, 0.15)


# ---------------------------------------------------------------- sonar

@sfx("sonar", "sonar")
def _sonar(r):
    f = 1180.0
    m = S.Mix()
    for i, (d, g) in enumerate([(0.0, 1.0), (0.42, 0.35), (0.84, 0.12)]):
        n = ns(1.0)
        x = S.partials(f, n, [(1, 1.0, None), (2, 0.04, None)]) * S.env_exp(n, 0.004, 0.22)
        m.add(d, x, g)
    return room(m.out(), 0.35, 1.0, 1.2)


# ---------------------------------------------------------------- story sounds

@sfx("stone", "impact", story=True)
def _st_stone(r):
    m = S.Mix()
    m.add(0, thump(130, 75, 0.3, 0.06), 1.0)
    m.add(0, noise_hit(0.2, 200, 1800, 0.04, r), 0.9)
    for i in range(5):
        m.add(0.05 + 0.04 * i + float(r.uniform(0, 0.03)),
              noise_hit(0.05, 800, 4000, 0.006, r), float(r.uniform(0.1, 0.3)))
    return room(m.out(), 0.15)


@sfx("dynamite1", "splash", story=True)
def _st_dynamite1(r):
    n = ns(1.8)
    m = S.Mix()
    env = S.env_adsr(n, 0.03, 0.3, 0.8, 0.3)
    hiss = S.bandpass(S.noise(n, r), 2500, 8000) * env
    hiss *= 0.7 + 0.3 * S.lowpass(np.abs(S.noise(n, r)), 20, 1)
    m.add(0, hiss, 0.5)
    m.add(0, crackle(1.8, r, 140, 1500, 8000) * env, 1.4)
    return room(m.out(), 0.12)


@sfx("largeexplosion", "impact", story=True)
def _st_largeexplosion(r):
    m = S.Mix()
    m.add(0, boom(2.4, r, 75, 26, 0.7, 1.0, 3000, 90), 1.0)
    n = ns(2.4)
    m.add(0.05, S.lowpass(S.noise(n, r), 140, 2) * S.env_exp(n, 0.05, 0.8), 0.9)
    m.add(0.1, crackle(1.5, r, 30, 400, 3000, 0.5), 0.8)
    m.add(0.4, bubble_cloud(r, 12, 1.4, 150, 500, (0.08, 0.15)), 0.18)
    return room(m.out(), 0.25, 1.0, 1.2)


@sfx("rockdebris", "impact", story=True)
def _st_rockdebris(r):
    m = S.Mix()
    ts = np.sort(r.exponential(0.5, 28))
    ts = ts[ts < 1.8]
    for t0 in ts:
        g = float(np.exp(-t0 / 0.9) * r.uniform(0.4, 1.0))
        lo = float(r.uniform(250, 900))
        m.add(t0, noise_hit(0.09, lo, lo * 4, float(r.uniform(0.008, 0.025)), r), g)
        m.add(t0, thump(float(r.uniform(120, 260)), 80, 0.08, 0.02), g * 0.5)
    return room(m.out(), 0.15)


@sfx("iron", "impact", story=True)
def _st_iron(r):
    m = S.Mix()
    m.add(0, metal(520, 1.4, 0.6), 1.0)
    m.add(0, noise_hit(0.03, 1500, 8000, 0.004, r), 0.5)
    return room(m.out(), 0.2)


@sfx("iron2", "impact", story=True)
def _st_iron2(r):
    m = S.Mix()
    m.add(0, metal(300, 1.2, 0.45, (1.0, 2.756, 5.404, 8.933), (1.0, 0.8, 0.5, 0.3)), 0.9)
    m.add(0, thump(140, 80, 0.25, 0.05), 0.6)
    n = ns(0.7)
    scrape = S.sweep_bandpass(S.noise(n, r), 1800, 900, 6.0) * S.env_swell(n, 0.3, 1.0)
    m.add(0.15, scrape, 0.5)
    return room(m.out(), 0.2)


@sfx("rockroll", "impact", story=True)
def _st_rockroll(r):
    dur = 2.6
    n = ns(dur)
    t = S.times(n)
    rumble = S.lowpass(S.noise(n, r), 260, 2)
    bumps = np.zeros(n)
    for t0 in np.cumsum(r.uniform(0.12, 0.3, 20)):
        if t0 < dur - 0.2:
            k = ns(t0)
            seg = thump(float(r.uniform(80, 140)), 55, 0.2, 0.05)
            bumps[k:k + len(seg)] += seg[:n - k] * r.uniform(0.5, 1.0)
    grit = S.bandpass(S.noise(n, r), 500, 2500) * (0.5 + 0.5 * np.abs(np.sin(S.TWO_PI * 2.2 * t)))
    x = (rumble * 1.5 + bumps * 0.8 + grit * 0.15) * S.env_adsr(n, 0.15, 0.5, 0.8, 0.8)
    return room(x, 0.15)


@sfx("broom1", "splash", story=True)
def _st_broom1(r):
    return whoosh(0.25, 700, 3200, 1.6, r, 0.35, 1.5)


@sfx("broom2", "splash", story=True)
def _st_broom2(r):
    return whoosh(0.3, 3000, 800, 1.6, r, 0.4, 1.5)


def wheel_clunk(r, f):
    m = S.Mix()
    m.add(0, thump(f, f * 0.6, 0.25, 0.05), 0.9)
    m.add(0, metal(f * 3.1, 0.4, 0.12, (1.0, 1.7, 2.6), (1.0, 0.5, 0.3)), 0.35)
    m.add(0, noise_hit(0.08, 400, 3000, 0.012, r), 0.5)
    return m.out()


@sfx("wheel1", "impact", story=True)
def _st_wheel1(r):
    m = S.Mix()
    m.add(0, wheel_clunk(r, 170))
    m.add(0.08, bubble(600, 1.8, 0.07, 0.02, r), 0.2)
    return room(m.out(), 0.15)


@sfx("wheel2", "impact", story=True)
def _st_wheel2(r):
    m = S.Mix()
    m.add(0, wheel_clunk(r, 145))
    m.add(0.08, bubble(520, 1.8, 0.07, 0.02, r), 0.2)
    return room(m.out(), 0.15)


@sfx("wheel3", "impact", story=True)
def _st_wheel3(r):
    m = S.Mix()
    m.add(0, wheel_clunk(r, 120))
    m.add(0.12, metal(900, 0.3, 0.06, (1.0, 2.1, 3.3), (1.0, 0.5, 0.3)), 0.5)
    m.add(0.12, noise_hit(0.03, 2000, 8000, 0.003, r), 0.5)
    return room(m.out(), 0.15)


@sfx("wheel4", "impact", story=True)
def _st_wheel4(r):
    dur = 2.0
    m = S.Mix()
    t0 = 0.0
    k = 0
    while t0 < dur - 0.1:
        g = 0.5 + 0.5 * min(1.0, t0 / 0.5)
        m.add(t0, noise_hit(0.03, 1500, 6000, 0.004, r), 0.6 * g)
        m.add(t0, metal(1300 + 60 * (k % 2), 0.08, 0.015, (1.0, 2.3), (1.0, 0.4)), 0.3 * g)
        t0 += 0.16 - 0.08 * min(1.0, t0 / 1.2)
        k += 1
    n = ns(dur)
    t = S.times(n)
    creak = S.partials(260 + 30 * np.sin(S.TWO_PI * 0.9 * t), n, [(1, 1, None), (2, 0.6, None), (3, 0.4, None), (5, 0.2, None)])
    creak *= (0.5 + 0.5 * np.sin(S.TWO_PI * 3.0 * t) ** 2) * S.env_adsr(n, 0.2, 0.5, 0.7, 0.5)
    m.add(0, creak, 0.08)
    m.add(0, S.lowpass(S.noise(n, r), 200) * S.env_adsr(n, 0.2, 0.5, 0.7, 0.5), 0.5)
    return room(m.out(), 0.15)


@sfx("bucket", "impact", story=True)
def _st_bucket(r):
    m = S.Mix()
    m.add(0, metal(380, 0.8, 0.25, (1.0, 1.59, 2.14, 2.30, 2.65, 2.92), (1.0, 0.7, 0.6, 0.5, 0.4, 0.3)), 0.9)
    m.add(0, noise_hit(0.05, 600, 5000, 0.008, r), 0.5)
    m.add(0.22, metal(410, 0.5, 0.12, (1.0, 1.59, 2.14, 2.65), (1.0, 0.6, 0.4, 0.3)), 0.35)
    m.add(0.3, bubble_cloud(r, 4, 0.3, 400, 900), 0.2)
    return room(m.out(), 0.15)


# ---------------------------------------------------------------- output

def plain_loudness(x):
    """The loudest 100 ms window of the unweighted signal (dBFS)."""
    return S.to_db(np.max(S.window_rms(x, 0.1, 0.01)))


def effect_loudness(x):
    """What an effect is scaled by: its weighted momentary loudness, or its plain loudness less the
    bass allowance when that is higher."""
    return max(S.loudness(x), plain_loudness(x) - BASS_ALLOWANCE_DB)


def finish(x, kind):
    """DC-free, trimmed after the tail, faded at both ends, scaled to the kind's loudness, a short lead-in."""
    x = S.remove_dc(np.asarray(x, dtype=float))
    a = np.abs(x)
    thr = a.max() * S.db(-62.0)
    last = int(np.nonzero(a > thr)[0][-1]) if a.max() > 0 else len(x) - 1
    x = x[:min(len(x), last + ns(0.02))]
    x = S.fade(x, 0.002, min(0.03, 0.2 * len(x) / SR))
    x = S.normalise(x, KIND_LEVEL[kind], PEAK_DB, measure=effect_loudness, max_limit_db=LIMIT_DB.get(kind, 0.0))
    x = S.fade(x, 0.002, min(0.03, 0.2 * len(x) / SR))
    return np.concatenate([np.zeros(ns(LEAD)), x])


def render(path):
    """The finished samples of one effect (for tests and tuning)."""
    for p, kind, fn in RECIPES:
        if p == path:
            return finish(fn(S.rng(p)), kind)
    raise KeyError(path)


def generate(ctx):
    for path, kind, fn in RECIPES:
        x = finish(fn(S.rng(path)), kind)
        ctx.save_ogg(path, x, SR, quality=4)
