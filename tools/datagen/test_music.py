#!/usr/bin/python3
"""Checks of the music as music: lengths, how the tracks differ, the win track's shape.

    /usr/bin/python3 tools/datagen/test_music.py OUTDIR

Decodes the generated tracks and measures:
- the length of each loop (the title and the adventure tracks at least 2 minutes,
  the two match-3 tracks at least 2.5 minutes, so a level does not hear its track come round);
- that no loop repeats itself inside: the correlation of a track with itself moved by any
  shift between 1 s and its length less 1 s stays low (a track made of one short loop
  written out several times correlates near 1 at the short loop's length);
- the pitch content (12-bin chroma over the whole track) of the two match-3 tracks, which
  correlates at most 0.85, so the two are heard as different pieces (and their tonics differ);
- the win track: at least 20 s, a fanfare at its start (the loudest second lies in its first
  quarter), then a calm tail (from 30 % on at least 4 dB and from half way on at least 8 dB
  under the fanfare, up to the last 2 s, which may lead back into the fanfare at the loop);
- every loop seam: wrapped round the loop point, the signal steps there no more sharply than at
  the sharpest of a thousand points spread over the track (a click, a cut tail or a restart
  from silence is a big one-sample step that stands out of the music around it).
Prints a table and exits with status 1 when anything fails.
"""
import os
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import synth as S  # noqa: E402
import test_sounds as T  # noqa: E402  (its decoder)

SR = 44100
MIN_SECONDS = {"title.ogg": 120.0, "match3-1.ogg": 150.0, "match3-2.ogg": 150.0,
               "adventure1.ogg": 120.0, "adventure2.ogg": 120.0}
LOOPS = ["title.ogg", "match3-1.ogg", "match3-2.ogg", "adventure1.ogg", "adventure2.ogg", "story-intro.ogg",
         "win.wav"]
MAX_CHROMA_CORR = 0.85
MAX_SELF_CORR = 0.6

failures = []


def fail(msg):
    failures.append(msg)


def decode(path, tmpdir):
    """-> float array (n, channels), at the game's rate."""
    x, rate = T.decode(path, tmpdir)
    if rate != SR:
        raise ValueError("samples at %d Hz" % rate)
    return x


def chroma(x, size=8192, hop=4096):
    """Mean 12-bin chroma (pitch class 0 = C) of a mono signal: spectral magnitude from 55 Hz to 4 kHz,
    each bin given to its nearest semitone, every frame normalised so loud passages do not rule."""
    n = (len(x) - size) // hop
    if n <= 0:
        return np.zeros(12)
    idx = np.arange(size)[None, :] + hop * np.arange(n)[:, None]
    win = np.hanning(size)
    out = np.zeros(12)
    f = np.fft.rfftfreq(size, 1.0 / SR)
    use = (f >= 55.0) & (f <= 4000.0)
    pc = (np.round(12.0 * np.log2(f[use] / 440.0)).astype(int) + 9) % 12
    for s in range(0, n, 256):  # in blocks, to keep the memory small
        spec = np.abs(np.fft.rfft(x[idx[s:s + 256]] * win, axis=1))
        frame = np.zeros((spec.shape[0], 12))
        for k in range(12):
            frame[:, k] = spec[:, use][:, pc == k].sum(axis=1)
        tot = frame.sum(axis=1, keepdims=True)
        out += (frame / np.maximum(tot, 1e-20)).sum(axis=0)
    return out / n


def self_correlation(x):
    """The largest normalised circular autocorrelation of the loop over shifts from 1 s to its length less 1 s
    (computed on the signal below 2 kHz at 11 kHz, where notes repeated with small timing changes still line up)."""
    m = S.lowpass(x, 2000.0, 4)[::4]
    m = m - m.mean()
    sr = SR / 4
    spec = np.fft.rfft(m)
    ac = np.fft.irfft(np.abs(spec) ** 2, len(m))
    ac /= ac[0] + 1e-20
    lo, hi = int(sr), len(m) - int(sr)
    k = lo + int(np.argmax(ac[lo:hi]))
    return float(ac[k]), k / sr


def step_score(y, at):
    """How sharply the signal steps between samples at - 1 and at (wrapping round the loop): the largest
    second difference there, over the RMS second difference of the 3 ms before or after (whichever is
    larger), times its size against the RMS level of the 20 ms around (the worst channel). A one-sample
    step that is big and stands out of its surroundings scores high; a note that starts there, or the
    codec's faint noise, scores low."""
    worst = 0.0
    w, big = S.ns(0.003), S.ns(0.02)
    n = len(y)
    idx = (at + np.arange(-big, big)) % n
    for c in range(y.shape[1]):
        x = y[idx, c]
        d2 = np.diff(x, 2)
        mid = big - 1
        step = np.max(np.abs(d2[mid - 1:mid + 1]))
        local = max(np.sqrt(np.mean(d2[mid - w:mid - 2] ** 2)), np.sqrt(np.mean(d2[mid + 2:mid + w] ** 2)))
        level = np.sqrt(np.mean(x ** 2))
        worst = max(worst, float(step / (local + 1e-20) * step / (level + 1e-20)))
    return worst


def seam_step(y, points=1000):
    """The loop point's step score, and the largest score at evenly spaced points of the track: the
    sharpest attacks the music itself has."""
    inner = [step_score(y, int(i)) for i in np.linspace(0, len(y), points + 2)[1:-1]]
    return step_score(y, 0), max(inner)


def windows_db(x, win=1.0, hop=0.25):
    return np.array([S.to_db(v) for v in S.window_rms(x, win, hop)])


def check_win(name, y):
    m = y.mean(axis=1)
    dur = len(m) / SR
    lv = windows_db(m)
    t = np.arange(len(lv)) * 0.25
    top = int(np.argmax(lv))
    fan = lv.max()
    tail_start = lv[(t >= dur * 0.3) & (t < dur * 0.45)]
    # the last bar may lead back into the fanfare: the rest of the second half stays calm
    calm = lv[(t >= dur / 2) & (t < dur - 2.0)]
    print("%s: %.1f s long, loudest second at %.1f s (%.1f dB); from 30 to 45 %% at most %.1f dB, "
          "from half way to 2 s before the end at most %.1f dB" %
          (name, dur, t[top], fan, tail_start.max() if len(tail_start) else -240.0,
           calm.max() if len(calm) else -240.0))
    if dur < 20.0:
        fail("%s: %.1f s leaves no room for a calm tail after the fanfare" % (name, dur))
        return
    if t[top] > dur * 0.25:
        fail("%s: the loudest second is at %.1f s of %.1f s, not in the fanfare at the start" % (name, t[top], dur))
    if fan - calm.max() < 8.0:
        fail("%s: the tail reaches %.1f dB, only %.1f dB below the fanfare" % (name, calm.max(), fan - calm.max()))
    if len(tail_start) and tail_start.max() > fan - 4.0:
        fail("%s: the tail's start at %.1f dB is hardly calmer than the fanfare (%.1f dB)" %
             (name, tail_start.max(), fan))


def main():
    if len(sys.argv) != 2:
        print("usage: test_music.py OUTDIR", file=sys.stderr)
        return 2
    out = sys.argv[1]
    tracks = {}
    with tempfile.TemporaryDirectory() as td:
        for name in LOOPS:
            path = os.path.join(out, "data", "music", name)
            if not os.path.isfile(path):
                fail("%s: missing" % name)
                continue
            try:
                tracks[name] = decode(path, td)
            except Exception as e:  # noqa: BLE001 - a track that does not decode fails
                fail("%s: does not decode (%s)" % (name, e))

    chromas = {}
    print("%-16s %8s %10s %8s %10s %10s %6s" % ("track", "seconds", "self corr", "at s", "seam step", "sharpest", "tonic"))
    names = "C C# D D# E F F# G G# A A# B".split()
    for name, y in tracks.items():
        m = y.mean(axis=1)
        dur = len(m) / SR
        sc, lag = self_correlation(m)
        spike, sharpest = seam_step(y)
        ch = chroma(m)
        chromas[name] = ch
        print("%-16s %8.1f %10.3f %8.1f %10.2f %10.2f %6s" % (name, dur, sc, lag, spike, sharpest,
                                                          names[int(np.argmax(ch))]))
        need = MIN_SECONDS.get(name)
        if need and dur < need:
            fail("%s: the loop lasts %.1f s, at least %.0f s wanted" % (name, dur, need))
        if need and sc > MAX_SELF_CORR:
            fail("%s: the track repeats itself after %.1f s (correlation %.2f)" % (name, lag, sc))
        if spike > sharpest:
            fail("%s: the loop point steps more sharply (%.2f) than anything in the track (%.2f): a click" %
                 (name, spike, sharpest))
        if name == "win.wav":
            check_win(name, y)

    a, b = "match3-1.ogg", "match3-2.ogg"
    if a in chromas and b in chromas:
        for x in (a, b):
            print("%s chroma: %s" % (x, " ".join("%s %.3f" % (names[k], v) for k, v in enumerate(chromas[x]))))
        r = float(np.corrcoef(chromas[a], chromas[b])[0, 1])
        print("chroma correlation %s / %s: %.3f" % (a, b, r))
        if r > MAX_CHROMA_CORR:
            fail("the two match-3 tracks share their pitch content (chroma correlation %.2f > %.2f)" %
                 (r, MAX_CHROMA_CORR))
    others = sorted(chromas)
    for i, x in enumerate(others):
        for z in others[i + 1:]:
            print("  chroma %-15s %-15s %.3f" % (x, z, float(np.corrcoef(chromas[x], chromas[z])[0, 1])))

    if failures:
        for f in failures:
            print("FAIL: " + f)
        return 1
    print("all music checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
