"""Small synthesis kit for the game's sound effects and music (numpy only).

Everything works on float64 arrays at 44100 Hz; mono signals are 1-D, stereo
signals have shape (n, 2). Randomness always comes from a numpy Generator that
the caller seeds, so every sound is the same on every run.
"""
import zlib

import numpy as np

SR = 44100
TWO_PI = 2.0 * np.pi


# ---------------------------------------------------------------- basics

def seed_of(name):
    """A fixed seed derived from a name."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def rng(seed):
    if isinstance(seed, str):
        seed = seed_of(seed)
    return np.random.default_rng(seed)


def ns(seconds):
    """Seconds to a sample count."""
    return max(0, int(round(seconds * SR)))


def times(n):
    return np.arange(n) / SR


def midi_hz(m):
    return 440.0 * 2.0 ** ((np.asarray(m, dtype=float) - 69.0) / 12.0)


def db(x):
    return 10.0 ** (x / 20.0)


def to_db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def as_track(v, n):
    """A scalar or an array as a per-sample array of length n."""
    a = np.asarray(v, dtype=float)
    if a.ndim == 0:
        return np.full(n, float(a))
    if len(a) != n:
        return np.interp(np.linspace(0, len(a) - 1, n), np.arange(len(a)), a)
    return a


def glide(f0, f1, n, curve="exp"):
    """A frequency track from f0 to f1 over n samples (exponential or linear)."""
    u = np.linspace(0.0, 1.0, n) if n > 1 else np.zeros(n)
    if curve == "exp":
        return f0 * (f1 / f0) ** u
    return f0 + (f1 - f0) * u


def phase_of(freq, n, phase0=0.0):
    """Running phase (radians) of a frequency track; starts at phase0."""
    f = as_track(freq, n)
    ph = np.empty(n)
    if n:
        ph[0] = 0.0
        np.cumsum(f[:-1], out=ph[1:])
    return phase0 + TWO_PI * ph / SR


def fft_size(n):
    """The smallest 2^a 3^b 5^c at or above n (fast transform lengths)."""
    n = max(int(n), 2)
    best = 1 << int(np.ceil(np.log2(n)))
    p5 = 1
    while p5 < best:
        p35 = p5
        while p35 < best:
            p = p35
            while p < n:
                p *= 2
            best = min(best, p)
            p35 *= 3
        p5 *= 5
    return best


# ---------------------------------------------------------------- oscillators

def sine(freq, n, phase0=0.0):
    return np.sin(phase_of(freq, n, phase0))


def partials(freq, n, parts, phase0=0.0):
    """Additive tone: parts is a list of (ratio, amplitude, decay seconds or None).

    Partials above 0.45 x SR are left out sample by sample (so glides stay clean).
    """
    f = as_track(freq, n)
    ph = phase_of(f, n, phase0)
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, decay in parts:
        fr = ratio * f
        if fr.min() >= 0.45 * SR:
            continue
        p = amp * np.sin(ratio * ph)
        if decay:
            p *= np.exp(-t / decay)
        if fr.max() >= 0.4 * SR:
            p *= np.clip((0.45 * SR - fr) / (0.05 * SR), 0.0, 1.0)
        out += p
    return out


def harmonic_table(amps, size=2048):
    """One period of a waveform whose harmonic k (1-based) has amplitude amps[k-1]."""
    spec = np.zeros(size // 2 + 1, dtype=complex)
    k = min(len(amps), size // 2 - 1)
    # sine phase for every harmonic
    spec[1:k + 1] = -1j * np.asarray(amps[:k]) * (size / 2)
    return np.fft.irfft(spec, size)


def table_osc(table, freq, n, phase0=0.0):
    """Plays a one-period table at a frequency track (linear interpolation)."""
    size = len(table)
    f = as_track(freq, n)
    ph = (phase0 + np.concatenate([[0.0], np.cumsum(f[:-1])]) / SR) % 1.0 if n else np.zeros(0)
    pos = ph * size
    i0 = pos.astype(np.int64) % size
    frac = pos - np.floor(pos)
    ext = np.concatenate([table, table[:1]])
    return ext[i0] * (1.0 - frac) + ext[i0 + 1] * frac


def saw_amps(f0, cutoff=None, slope=1.0):
    """Harmonic amplitudes of a band-limited saw at f0, optionally rolled off by a lowpass."""
    kmax = max(1, int(0.45 * SR / f0))
    k = np.arange(1, kmax + 1)
    a = 1.0 / k ** slope
    if cutoff:
        a = a / np.sqrt(1.0 + (k * f0 / cutoff) ** 4)
    return a


def square_amps(f0, cutoff=None):
    kmax = max(1, int(0.45 * SR / f0))
    k = np.arange(1, kmax + 1)
    a = np.where(k % 2 == 1, 1.0 / k, 0.0)
    if cutoff:
        a = a / np.sqrt(1.0 + (k * f0 / cutoff) ** 4)
    return a


def voice(f0, n, formants, breath=0.0, seed=None):
    """A voiced sound: harmonics of f0 (a track) shaped by formants.

    formants: list of (centre Hz, bandwidth Hz, gain); centre and gain may be tracks.
    """
    f = as_track(f0, n)
    ph = phase_of(f, n)
    kmax = int(0.45 * SR / max(f.min(), 30.0))
    kmax = min(kmax, 80)
    fm = [(as_track(c, n), float(bw), as_track(g, n)) for c, bw, g in formants]
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        fk = k * f
        amp = np.zeros(n)
        for c, bw, g in fm:
            amp += g / (1.0 + ((fk - c) / bw) ** 2)
        amp *= (fk < 0.45 * SR)
        amp /= k ** 0.5
        out += amp * np.sin(k * ph)
    if breath > 0.0:
        r = rng(seed if seed is not None else 1)
        nz = r.standard_normal(n)
        c0 = fm[0][0].mean() if fm else 1000.0
        out += breath * bandpass(nz, c0 * 0.7, c0 * 3.0) * 0.3
    return out


def fm_tone(fc, n, ratio, index, index_decay=None, amp_decay=None, phase0=0.0):
    """Two-operator FM: sin(carrier + I(t) sin(modulator)). fc may be a track."""
    f = as_track(fc, n)
    t = times(n)
    ph = phase_of(f, n, phase0)
    idx = index * (np.exp(-t / index_decay) if index_decay else 1.0)
    out = np.sin(ph + idx * np.sin(ratio * ph))
    if amp_decay:
        out *= np.exp(-t / amp_decay)
    return out


def noise(n, seed):
    r = seed if isinstance(seed, np.random.Generator) else rng(seed)
    return r.standard_normal(n)


def ks_pluck(freq, dur, seed, bright=0.6, t60=1.5, pick=0.0):
    """Karplus-Strong string: a plucked shape circulating in a damped delay line.

    The loop runs with a whole-sample period and is then resampled to the exact pitch.
    bright 0..1 sets how much noise the initial shape carries; t60 is the decay time of the
    fundamental; pick (0..1) is the plucking point along the string.
    """
    r = seed if isinstance(seed, np.random.Generator) else rng(seed)
    n_out = ns(dur)
    period = max(2, int(SR / freq - 0.5))
    f_gen = SR / (period + 0.5)
    n_gen = int(n_out * freq / f_gen) + period + 4
    # the string starts as a triangle (plucked at one point: strong low harmonics) plus a little noise
    at = max(1, min(period - 1, int(period * (pick if pick > 0.0 else 0.3))))
    tri = np.concatenate([np.linspace(0.0, 1.0, at, endpoint=False), np.linspace(1.0, 0.0, period - at)])
    tri -= tri.mean()
    nz = r.uniform(-1.0, 1.0, period)
    for _ in range(int(round((1.0 - bright) * 6))):
        nz = 0.5 * (nz + np.roll(nz, 1))
    nz -= nz.mean()
    burst = tri / (np.max(np.abs(tri)) + 1e-12) + (0.2 + 0.8 * bright) * nz / (np.max(np.abs(nz)) + 1e-12)
    g = 10.0 ** (-3.0 / (t60 * f_gen))
    blocks = n_gen // period + 2
    y = np.zeros(blocks * period)
    y[:period] = burst
    for b in range(1, blocks):
        s = b * period
        prev = y[s - period:s]
        prev1 = y[s - period - 1:s - 1] if b > 1 else np.concatenate([[0.0], prev[:-1]])
        y[s:s + period] = g * 0.5 * (prev + prev1)
    pos = np.arange(n_out) * (freq / f_gen)
    out = np.interp(pos, np.arange(len(y)), y)
    return out / (np.max(np.abs(out)) + 1e-9)


# ---------------------------------------------------------------- instruments

def blip(f0, f1, dur, decay, attack=0.002, harm=0.0):
    n = ns(dur)
    f = glide(f0, f1, n)
    parts = [(1, 1.0, None)]
    if harm:
        parts += [(2, harm, None), (3, harm * 0.4, None)]
    return partials(f, n, parts) * env_exp(n, attack, decay)


def bell(f, dur, decay=0.7, bright=1.0, attack=0.002):
    """A glassy bell: slightly stretched partials, the upper ones die sooner."""
    n = ns(dur)
    parts = [(1.0, 1.0, decay), (2.0, 0.40 * bright, decay * 0.55), (3.01, 0.22 * bright, decay * 0.35),
             (4.17, 0.18 * bright, decay * 0.25), (5.43, 0.10 * bright, decay * 0.18),
             (6.79, 0.06 * bright, decay * 0.12)]
    return partials(f, n, parts) * env_exp(n, attack, 1e9)


def fmbell(f, dur, ratio=3.5, index=2.0, idecay=0.12, decay=0.6, attack=0.002):
    n = ns(dur)
    return fm_tone(f, n, ratio, index, idecay, decay) * env_exp(n, attack, 1e9)


def mallet(f, dur, decay=0.25):
    """A soft marimba-like bar: fundamental, a quick 4th partial and a tiny knock."""
    n = ns(dur)
    x = partials(f, n, [(1, 1.0, decay), (3.93, 0.35, decay * 0.18), (9.2, 0.08, decay * 0.05)])
    return x * env_exp(n, 0.0015, 1e9)


def tink(f, dur, decay=0.12):
    """A small glass or metal tick: inharmonic partials with fast decay."""
    n = ns(dur)
    parts = [(1.0, 1.0, decay), (2.32, 0.6, decay * 0.7), (4.25, 0.4, decay * 0.5),
             (6.63, 0.25, decay * 0.35), (9.38, 0.12, decay * 0.25)]
    return partials(f, n, parts) * env_exp(n, 0.0008, 1e9)


def thump(f0, f1, dur, decay, attack=0.002):
    n = ns(dur)
    return sine(glide(f0, f1, n), n) * env_exp(n, attack, decay)


def noise_hit(dur, lo, hi, decay, r, attack=0.001):
    n = ns(dur)
    return bandpass(noise(n, r), lo, hi) * env_exp(n, attack, decay)


# ---------------------------------------------------------------- envelopes

def env_exp(n, attack=0.003, decay=0.2, hold=0.0):
    """Short linear attack, optional hold, then exponential decay (time constant)."""
    t = times(n)
    e = np.exp(-np.maximum(t - attack - hold, 0.0) / decay)
    if attack > 0:
        e *= np.clip(t / attack, 0.0, 1.0)
    return e


def env_adsr(n, a, d, s, r, gate=None):
    """Attack, decay to the sustain level s, and a release of r seconds from gate seconds
    (default: the release ends with the signal)."""
    t = times(n)
    if gate is None:
        gate = max(n / SR - r, a)

    def held(tt):
        return np.where(tt < a, tt / max(a, 1e-6), s + (1.0 - s) * np.exp(-(tt - a) / max(d, 1e-6)))
    lvl = float(held(np.array([gate]))[0])
    rel = lvl * np.clip(1.0 - (t - gate) / max(r, 1e-6), 0.0, 1.0) ** 2
    return np.where(t < gate, held(t), rel)


def env_swell(n, peak=0.5, sharp=2.0):
    """A rise-and-fall hump that peaks at the fraction peak of the length."""
    u = np.linspace(0.0, 1.0, n)
    up = np.clip(u / peak, 0.0, 1.0)
    down = np.clip((1.0 - u) / (1.0 - peak), 0.0, 1.0)
    return np.where(u < peak, up, down) ** sharp


def fade(x, fin=0.002, fout=0.01):
    """Raised-cosine fades at both ends; the first and last samples become 0."""
    x = np.array(x, dtype=float, copy=True)
    n = len(x)
    a = min(ns(fin), n // 2)
    b = min(ns(fout), n // 2)
    if a > 0:
        w = 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
        x[:a] *= w if x.ndim == 1 else w[:, None]
    if b > 0:
        w = 0.5 - 0.5 * np.cos(np.pi * np.arange(b, 0, -1) / b)
        w[-1] = 0.0
        x[-b:] *= w if x.ndim == 1 else w[:, None]
    if n:
        x[0] = 0.0
    return x


# ---------------------------------------------------------------- filters

def _freq_filter(x, resp, pad=True):
    """Zero-phase filtering by a magnitude response resp(freqs)."""
    x = np.asarray(x, dtype=float)
    n = len(x)
    size = fft_size(n + (ns(0.1) if pad else 0))
    f = np.fft.rfftfreq(size, 1.0 / SR)
    h = resp(f)
    if x.ndim == 1:
        return np.fft.irfft(np.fft.rfft(x, size) * h, size)[:n]
    return np.fft.irfft(np.fft.rfft(x, size, axis=0) * h[:, None], size, axis=0)[:n]


def lp_resp(f, fc, order=2):
    return 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def hp_resp(f, fc, order=2):
    with np.errstate(divide="ignore"):
        r = 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order))
    return r


def bp_resp(f, fc, q):
    fs = np.maximum(f, 1e-3)
    return 1.0 / np.sqrt(1.0 + q * q * (fs / fc - fc / fs) ** 2)


def lowpass(x, fc, order=2):
    return _freq_filter(x, lambda f: lp_resp(f, fc, order))


def highpass(x, fc, order=2):
    return _freq_filter(x, lambda f: hp_resp(f, fc, order))


def bandpass(x, lo, hi, order=2):
    return _freq_filter(x, lambda f: lp_resp(f, hi, order) * hp_resp(f, lo, order))


def tv_filter(x, resp, frame=1024, hop=256):
    """Time-varying filter by short-time spectra: resp(freqs[1, bins], t[frames, 1]) -> gains.

    Overlap-add with Hann windows at 75 % overlap; t is the frame centre in seconds.
    """
    x = np.asarray(x, dtype=float)
    n = len(x)
    xp = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    nfr = 1 + (len(xp) - frame) // hop
    starts = hop * np.arange(nfr)
    idx = starts[:, None] + np.arange(frame)[None, :]
    win = 0.5 - 0.5 * np.cos(TWO_PI * np.arange(frame) / frame)
    spec = np.fft.rfft(xp[idx] * win, axis=1)
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)[None, :]
    tc = ((starts + frame / 2 - frame) / SR)[:, None]
    gains = resp(freqs, tc)
    frames = np.fft.irfft(spec * gains, frame, axis=1) * win
    out = np.zeros(len(xp) + frame)
    q = frame // hop
    for j in range(q):
        sel = frames[j::q]
        if len(sel) == 0:
            continue
        seg = sel.reshape(-1)
        s0 = starts[j]
        out[s0:s0 + len(seg)] += seg[:len(out) - s0]
    norm = np.sum(win ** 2) / hop
    return out[frame:frame + n] / norm


def sweep_bandpass(x, f0, f1, q, curve="exp"):
    """Band-pass whose centre moves from f0 to f1 over the signal."""
    dur = max(len(x) / SR, 1e-3)

    def resp(f, t):
        u = np.clip(t / dur, 0.0, 1.0)
        fc = f0 * (f1 / f0) ** u if curve == "exp" else f0 + (f1 - f0) * u
        return bp_resp(f, fc, q)
    return tv_filter(x, resp)


def sweep_lowpass(x, f0, f1, order=2):
    dur = max(len(x) / SR, 1e-3)

    def resp(f, t):
        u = np.clip(t / dur, 0.0, 1.0)
        fc = f0 * (f1 / f0) ** u
        return lp_resp(f, fc, order)
    return tv_filter(x, resp)


def remove_dc(x):
    return highpass(x, 20.0, 2)


# ---------------------------------------------------------------- reverb

def make_ir(seconds, t60, seed, stereo=False, predelay=0.012, damp=0.45, bright=6000.0):
    """Decaying-noise impulse response: low band keeps t60, the top decays damp x faster."""
    r = rng(seed)
    n = ns(seconds)
    t = times(n)
    chans = []
    for _ in range(2 if stereo else 1):
        w = r.standard_normal(n)
        lo = lowpass(w, 1500.0, 2)
        hi = w - lo
        k = 6.91 / t60
        ir = lo * np.exp(-k * t) + 0.7 * lowpass(hi, bright, 1) * np.exp(-k / damp * t)
        d = ns(predelay)
        ir = np.concatenate([np.zeros(d), ir])[:n]
        ir[d:d + ns(0.004)] *= np.linspace(0, 1, len(ir[d:d + ns(0.004)]))
        ir = fade(ir, 0.0, 0.05)
        ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
        chans.append(ir)
    return chans[0] if not stereo else np.stack(chans, axis=1)


def convolve(x, ir):
    """Linear convolution (output length len(x) + len(ir) - 1); mono x with mono or stereo ir."""
    n = len(x) + len(ir) - 1
    size = fft_size(n)
    X = np.fft.rfft(x, size, axis=0)
    if ir.ndim == 1:
        H = np.fft.rfft(ir, size)
        if x.ndim == 2:
            H = H[:, None]
        return np.fft.irfft(X * H, size, axis=0)[:n]
    H = np.fft.rfft(ir, size, axis=0)
    if x.ndim == 1:
        X = X[:, None]
    return np.fft.irfft(X * H, size, axis=0)[:n]


def convolve_circular(x, ir):
    """Circular convolution over the length of x: a loop's reverb tail wraps onto its start.

    Overlap-add in blocks a few times the response's length (each block's tail lands past the
    block, and past the end of the loop on its start), so a long loop needs no transform of its
    whole length. x and ir are mono or stereo.
    """
    x = np.asarray(x, dtype=float)
    ir = np.asarray(ir, dtype=float)
    n, m = len(x), len(ir)
    size = fft_size(4 * m)
    block = size - m + 1
    if n <= 2 * block:
        y = convolve(x, ir)
        out = y[:n].copy()
        for s in range(n, len(y), n):
            seg = y[s:s + n]
            out[:len(seg)] += seg
        return out
    xs = x if x.ndim == 2 else x[:, None]
    H = np.fft.rfft(ir if ir.ndim == 2 else ir[:, None], size, axis=0)
    out = np.zeros((n, max(xs.shape[1], H.shape[1])))
    for s in range(0, n, block):
        seg = xs[s:s + block]
        y = np.fft.irfft(np.fft.rfft(seg, size, axis=0) * H, size, axis=0)[:len(seg) + m - 1]
        end = s + len(y)
        out[s:min(end, n)] += y[:n - s]
        if end > n:
            out[:end - n] += y[n - s:]
    return out if (x.ndim == 2 or ir.ndim == 2) else out[:, 0]


def filter_circular(x, resp, pad_seconds=1.0):
    """A zero-phase filter applied to a loop as if it repeated forever (its response dies out
    within pad_seconds). A long loop is convolved in blocks with the response's kernel."""
    n = len(x)
    p = min(ns(pad_seconds), n)
    if n > 8 * p:
        size = fft_size(2 * p)
        h = np.roll(np.fft.irfft(resp(np.fft.rfftfreq(size, 1.0 / SR)), size), size // 2)
        return np.roll(convolve_circular(x, h), -(size // 2), axis=0)
    ext = np.concatenate([x[n - p:], x, x[:p]], axis=0)
    return _freq_filter(ext, resp)[p:p + n]


def add_reverb(x, ir, wet):
    """Dry plus wet; the output is longer by the response."""
    y = convolve(x, ir) * wet
    y[:len(x)] += x if y.ndim == x.ndim else x[:, None]
    return y


# ---------------------------------------------------------------- mixing

class Mix:
    """A growing mono buffer: add signals at times in seconds."""

    def __init__(self, seconds=0.0):
        self.buf = np.zeros(ns(seconds))

    def add(self, at, sig, gain=1.0):
        s = ns(at)
        e = s + len(sig)
        if e > len(self.buf):
            self.buf = np.concatenate([self.buf, np.zeros(e - len(self.buf))])
        self.buf[s:e] += gain * np.asarray(sig)
        return self

    def out(self):
        return self.buf


def layer(*parts):
    """Sums (gain, signal) pairs of different lengths, aligned at their starts."""
    n = max(len(x) for _, x in parts)
    out = np.zeros(n)
    for g, x in parts:
        out[:len(x)] += g * np.asarray(x)
    return out


def pan_gains(pan):
    """Equal-power pan, -1 left .. 1 right."""
    a = (np.clip(pan, -1.0, 1.0) + 1.0) * np.pi / 4.0
    return np.cos(a), np.sin(a)


class Loop:
    """A stereo loop buffer of a fixed length; whatever runs past the end wraps to the start."""

    def __init__(self, n):
        self.n = n
        self.buf = np.zeros((n, 2))

    def add(self, start, sig, gain=1.0, pan=0.0):
        sig = np.asarray(sig, dtype=float)
        if sig.ndim == 1:
            gl, gr = pan_gains(pan)
            sig = np.stack([sig * gl, sig * gr], axis=1)
        sig = sig * gain
        pos = int(start) % self.n
        off = 0
        while off < len(sig):
            take = min(self.n - pos, len(sig) - off)
            self.buf[pos:pos + take] += sig[off:off + take]
            off += take
            pos = 0


# ---------------------------------------------------------------- loudness

def window_rms(x, win=0.05, hop=0.01):
    """RMS of sliding windows (mono or the channel sum of stereo)."""
    m = x if x.ndim == 1 else x.mean(axis=1)
    w = max(1, ns(win))
    h = max(1, ns(hop))
    if len(m) < w:
        return np.array([np.sqrt(np.mean(m ** 2))]) if len(m) else np.array([0.0])
    c = np.concatenate([[0.0], np.cumsum(m * m)])
    starts = np.arange(0, len(m) - w + 1, h)
    return np.sqrt((c[starts + w] - c[starts]) / w)


def weighting_resp(f):
    """A rough loudness weighting: less weight below 150 Hz and above 8 kHz."""
    return hp_resp(f, 150.0, 1) * (0.5 + 0.5 * lp_resp(f, 8000.0, 1))


def weighted(x):
    """x through the loudness weighting."""
    return _freq_filter(x, weighting_resp)


def loudness(x):
    """Momentary loudness in dBFS: the loudest 100 ms window of the weighted signal."""
    return to_db(np.max(window_rms(weighted(x), 0.1, 0.01)))


def peak(x):
    return float(np.max(np.abs(x))) if len(x) else 0.0


def running_min(a, k):
    """Minimum of a over the centred window of k samples (k odd), edges padded with +inf."""
    k = max(1, int(k) | 1)
    h = k // 2
    n = len(a)
    m = -(-(n + 2 * h) // k) * k
    p = np.full(m + k, np.inf)
    p[h:h + n] = a
    blocks = p.reshape(-1, k)
    pre = np.minimum.accumulate(blocks, axis=1).ravel()
    suf = np.minimum.accumulate(blocks[:, ::-1], axis=1)[:, ::-1].ravel()
    i = np.arange(n)
    return np.minimum(suf[i], pre[i + k - 1])


def moving_average(a, k):
    k = max(1, int(k))
    c = np.concatenate([[0.0], np.cumsum(np.concatenate([np.full(k // 2, a[0]), a, np.full(k, a[-1])]))])
    i = np.arange(len(a))
    return (c[i + k] - c[i]) / k


def limit(x, ceiling, attack=0.004):
    """A look-ahead peak limiter: no sample ends above ceiling, the gain moves smoothly."""
    mag = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    g = np.minimum(1.0, ceiling / np.maximum(mag, 1e-12))
    w = max(3, ns(attack))
    g = moving_average(running_min(g, 2 * w + 1), w)
    return x * (g if x.ndim == 1 else g[:, None])


def normalise(x, target_db, peak_db=-2.0, measure=None, max_limit_db=0.0):
    """Scales to the target loudness (momentary, or measure(x) in dB) with peaks at most peak_db.

    Up to max_limit_db of peak reduction is taken by the limiter before the gain gives way.
    """
    meas = measure or loudness
    ceiling = db(peak_db)
    g = db(target_db - meas(x))
    y = x * g
    if max_limit_db > 0.0 and peak(y) > ceiling:
        over = min(peak(y) / ceiling, db(max_limit_db))
        y = limit(y, peak(y) / over)
        y = y * db(target_db - meas(y))
    p = peak(y)
    if p > ceiling:
        y = y * (ceiling / p)
    return y
