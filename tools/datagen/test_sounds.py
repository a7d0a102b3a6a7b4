#!/usr/bin/python3
"""Self-check of the generated sounds and music.

    /usr/bin/python3 tools/datagen/test_sounds.py OUTDIR

Decodes every expected file (oggdec for Ogg Vorbis, the wave module for WAV),
prints a table (duration, channels, peak, RMS, momentary loudness) and checks:
every file exists and decodes at 44100 Hz; effects are short, mono, faded at both
ends and free of DC; nothing clips (peaks below -1 dBFS); nothing is silent;
effects of one loudness kind are equally loud, every effect lies within 4 dB of the median
effect (the loudest 100 ms of each file, plain and weighted) and the music sits below them;
the music tracks loop without a jump at the seam. A few checks look at what the
sounds are meant to be: bubbles rise in pitch, the combo sounds climb, the stars
climb, the sonar is one clear tone, explosions are low and darken, splashes fall.
Exits with status 1 when anything fails.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import synth as S  # noqa: E402

EFFECTS = [
    "selectPU", "pearladd", "mark1", "mark2", "turnup", "turndown", "pointsadd", "puadd", "hint", "failure",
    "gamebutt1", "mo", "click", "bomb", "ninja1", "pucollect", "blubber", "blubber2", "match", "puready",
    "pucollect2", "chain", "holaydown", "explosion", "logoappear", "logogem", "pu2start", "puhit", "takepu",
    "hofinished", "levelselection", "oilout", "pu1start", "stone2", "freefish", "octopus_whoosh",
    "octopus_swapall", "newmission", "glass", "loading", "smallbomb", "horse1", "winpoints", "puno",
    "oilappear", "wasteout", "hohint", "lavaappear", "select", "lavaout", "winstar1", "winstar2", "winstar3",
    "changemode", "winstrike", "hofail", "zombiegrowl1", "zombiegrowl2", "m3", "m4", "m5", "m6", "m7", "m8",
    "trophywin", "sonar", "app", "scream1", "scream2", "scream3", "scream4", "scream5",
]
STORY = ["stone", "dynamite1", "largeexplosion", "rockdebris", "iron", "iron2", "rockroll", "broom1", "broom2",
         "wheel1", "wheel2", "wheel3", "wheel4", "bucket"]
MUSIC = ["title.ogg", "match3-1.ogg", "match3-2.ogg", "adventure1.ogg", "adventure2.ogg", "story-intro.ogg",
         "win.wav"]

PEAK_LIMIT = S.db(-1.0)
EFFECT_SPREAD_DB = 4.0   # no effect further than this from the median effect
SR = 44100

failures = []


def fail(msg):
    failures.append(msg)


def decode(path, tmpdir):
    """-> float array (n, channels), rate."""
    if path.endswith(".ogg"):
        oggdec = shutil.which("oggdec") or "/usr/bin/oggdec"
        dst = os.path.join(tmpdir, "dec.wav")
        subprocess.run([oggdec, "-Q", "-o", dst, path], check=True)
        path = dst
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = w.readframes(n)
    if width != 2:
        raise ValueError("sample width %d" % width)
    x = np.frombuffer(data, dtype="<i2").astype(np.float64) / 32768.0
    return x.reshape(-1, ch), rate


def rms_db(x):
    return S.to_db(np.sqrt(np.mean(x ** 2))) if len(x) else -240.0


def peak_freq(seg):
    """Dominant frequency of a segment (Hann window, zero padded, parabolic peak)."""
    n = len(seg)
    size = max(8192, 1 << int(np.ceil(np.log2(n * 4))))
    spec = np.abs(np.fft.rfft(seg * np.hanning(n), size))
    spec[:int(60 * size / SR)] = 0.0
    k = int(np.argmax(spec))
    if 0 < k < len(spec) - 1:
        a, b, c = np.log(spec[k - 1:k + 2] + 1e-12)
        k = k + 0.5 * (a - c) / (a - 2 * b + c + 1e-12)
    return k * SR / size


def centroid(seg):
    spec = np.abs(np.fft.rfft(seg * np.hanning(len(seg)))) ** 2
    f = np.fft.rfftfreq(len(seg), 1.0 / SR)
    return float(np.sum(f * spec) / (np.sum(spec) + 1e-20))


def frames(x, size, hop):
    idx = np.arange(0, max(1, len(x) - size), hop)
    return [(i, x[i:i + size]) for i in idx]


# ---------------------------------------------------------------- checks of intent

def check_rising_bubbles(name, x):
    """Within each bubble chirp the dominant frequency goes up."""
    size, hop = 512, 128
    fr = frames(x, size, hop)
    en = np.array([np.sqrt(np.mean(s ** 2)) for _, s in fr])
    thr = en.max() * S.db(-14)
    up = down = 0.0
    prev = None
    for (i, s), e in zip(fr, en):
        if e < thr:
            prev = None
            continue
        f = peak_freq(s)
        if prev is not None and abs(f / prev - 1.0) < 0.25:
            if f > prev:
                up += f - prev
            else:
                down += prev - f
        prev = f
    if not up > 2.0 * down:
        fail("%s: bubbles should rise in pitch (rise %.0f Hz, fall %.0f Hz)" % (name, up, down))


def first_note_freq(x, skip=0.003, length=0.05):
    s = x[S.ns(skip):S.ns(skip + length)]
    return peak_freq(s)


def check_climb(names, table, what):
    fs = [first_note_freq(table[n]) for n in names]
    if not all(b > a * 1.03 for a, b in zip(fs, fs[1:])):
        fail("%s should climb: %s" % (what, ", ".join("%s %.0f Hz" % (n, f) for n, f in zip(names, fs))))


def check_tone(name, x, share=0.6):
    """One clear tone: most of the energy sits within 3 % of the strongest frequency."""
    spec = np.abs(np.fft.rfft(x * np.hanning(len(x)))) ** 2
    f = np.fft.rfftfreq(len(x), 1.0 / SR)
    f0 = f[int(np.argmax(spec))]
    band = np.sum(spec[(f > f0 * 0.97) & (f < f0 * 1.03)]) / np.sum(spec)
    if band < share:
        fail("%s: expected one clear tone, only %.0f %% of the energy near %.0f Hz" % (name, band * 100, f0))


def around_peak(x):
    """The moment around the loudest sample, and the half second after it."""
    i = int(np.argmax(np.abs(x)))
    w = S.ns(0.12)
    return x[max(0, i - w // 4):i + w], x[i + w:i + 5 * w]


def check_low_and_darkening(name, x):
    a, b = around_peak(x)
    ca, cb = centroid(a), centroid(b) if len(b) > 256 else 0.0
    if ca > 1800.0:
        fail("%s: an explosion should be low (centroid %.0f Hz)" % (name, ca))
    if len(b) > 256 and not cb < ca:
        fail("%s: an explosion should darken (centroid %.0f -> %.0f Hz)" % (name, ca, cb))


def check_falling(name, x):
    a = x[S.ns(0.005):S.ns(0.08)]
    b = x[S.ns(0.15):S.ns(0.35)]
    ca, cb = centroid(a), centroid(b)
    if not cb < ca * 0.85:
        fail("%s: a splash should fall in brightness (centroid %.0f -> %.0f Hz)" % (name, ca, cb))


# ---------------------------------------------------------------- seam

def check_seam(name, y):
    """The last sample runs on into the first: no jump, no kink, no click, matching levels."""
    for c in range(y.shape[1]):
        x = y[:, c]
        d1 = np.abs(np.diff(x))
        d2 = np.abs(np.diff(x, 2))
        jump = abs(x[0] - x[-1])
        kink = abs((x[0] - x[-1]) - (x[-1] - x[-2]))
        ref1 = np.percentile(d1, 99.9)
        ref2 = np.percentile(d2, 99.9)
        # codec noise makes every step a little rougher, so allow twice the track's own rare steps;
        # a cut tail, a dry restart or a level change at the seam gives far more
        if jump > 2.0 * ref1:
            fail("%s ch%d: jump at the loop point %.4f (99.9th percentile of steps %.4f)" % (name, c, jump, ref1))
        if kink > 2.0 * ref2:
            fail("%s ch%d: kink at the loop point %.4f (99.9th percentile %.4f)" % (name, c, kink, ref2))
        # high-frequency energy across the seam compared with the rest of the track
        w = S.ns(0.005)
        wrapped = np.concatenate([x[-4 * w:], x[:4 * w]])
        hf = np.diff(wrapped, 2)
        seam_e = np.sqrt(np.mean(hf[3 * w:5 * w] ** 2))
        allhf = np.diff(x, 2)
        blocks = allhf[:len(allhf) // (2 * w) * (2 * w)].reshape(-1, 2 * w)
        ref_e = np.percentile(np.sqrt(np.mean(blocks ** 2, axis=1)), 99.5)
        if seam_e > 1.5 * ref_e:
            fail("%s ch%d: click energy at the seam %.5f above the track's 99.5th percentile %.5f" %
                 (name, c, seam_e, ref_e))
    end, start = rms_db(y[-SR:]), rms_db(y[:SR])
    if abs(end - start) > 6.0:
        fail("%s: level at the end %.1f dB and at the start %.1f dB do not match" % (name, end, start))


# ---------------------------------------------------------------- main

def main():
    if len(sys.argv) != 2:
        print("usage: test_sounds.py OUTDIR", file=sys.stderr)
        return 2
    out = sys.argv[1]
    try:
        import gen_sounds
        kinds = {os.path.basename(p)[:-4] if "/story/" not in p else "story/" + os.path.basename(p)[:-4]: k
                 for p, k in gen_sounds.KIND.items()}
    except ImportError:
        kinds = {}

    files = [("data/sound/%s.ogg" % n, n, "effect") for n in EFFECTS]
    files += [("data/sound/story/%s.ogg" % n, "story/" + n, "effect") for n in STORY]
    files += [("data/music/" + n, n, "music") for n in MUSIC]
    if len(EFFECTS) != 72 or len(set(EFFECTS)) != 72 or len(STORY) != 14 or len(MUSIC) != 7:
        fail("the expected file lists are not 72 + 14 + 7 distinct names")

    table = {}
    levels = {}
    plain = {}   # effects: the loudest 100 ms of the unweighted signal
    total = 0
    print("%-34s %7s %3s %8s %8s %8s %8s" % ("file", "seconds", "ch", "peak dB", "RMS dB", "loud dB", "KiB"))
    with tempfile.TemporaryDirectory() as td:
        for rel, key, what in files:
            path = os.path.join(out, rel)
            if not os.path.isfile(path):
                fail("%s: missing" % rel)
                continue
            size = os.path.getsize(path)
            total += size
            try:
                y, rate = decode(path, td)
            except Exception as e:  # noqa: BLE001 - any decoding failure is a test failure
                fail("%s: does not decode (%s)" % (rel, e))
                continue
            dur = len(y) / float(rate)
            pk = float(np.max(np.abs(y))) if len(y) else 0.0
            rms = rms_db(y)
            loud = S.loudness(y[:, 0] if y.shape[1] == 1 else y) if len(y) > S.ns(0.01) else -240.0
            levels[key] = loud
            print("%-34s %7.2f %3d %8.1f %8.1f %8.1f %8.1f" % (rel, dur, y.shape[1], S.to_db(pk), rms, loud,
                                                              size / 1024.0))
            if rate != SR:
                fail("%s: rate %d, expected %d" % (rel, rate, SR))
            if pk >= PEAK_LIMIT:
                fail("%s: peak %.2f dBFS is not below -1 dBFS" % (rel, S.to_db(pk)))
            if rms < -50.0 or pk < S.db(-30.0):
                fail("%s: (nearly) silent, RMS %.1f dBFS" % (rel, rms))
            if np.max(np.abs(np.mean(y, axis=0))) > 0.002:
                fail("%s: DC offset %.4f" % (rel, float(np.max(np.abs(np.mean(y, axis=0))))))
            if what == "effect":
                x = y[:, 0]
                table[key] = x
                plain[key] = S.to_db(np.max(S.window_rms(x, 0.1, 0.01)))
                if y.shape[1] != 1:
                    fail("%s: effects are mono (the game pans them), found %d channels" % (rel, y.shape[1]))
                if not 0.02 <= dur < 3.0:
                    fail("%s: an effect should be short, it lasts %.2f s" % (rel, dur))
                edge = S.ns(0.00025)
                lim = 0.1 * pk + 0.005
                if abs(x[0]) > 0.01 or abs(x[-1]) > 0.01 or np.max(np.abs(x[:edge])) > lim \
                        or np.max(np.abs(x[-edge:])) > lim:
                    fail("%s: not faded at both ends (%.4f / %.4f)" %
                         (rel, np.max(np.abs(x[:edge])), np.max(np.abs(x[-edge:]))))
            else:
                if y.shape[1] not in (1, 2):
                    fail("%s: %d channels" % (rel, y.shape[1]))
                if not 4.0 <= dur <= 240.0:
                    fail("%s: a loop of %.1f s" % (rel, dur))
                check_seam(rel, y)

    # even loudness within each kind of effect, music quieter than the effects
    by_kind = {}
    for key, k in kinds.items():
        if key in levels:
            by_kind.setdefault(k, []).append((levels[key], key))
    for k, vals in sorted(by_kind.items()):
        lo, hi = min(vals), max(vals)
        if hi[0] - lo[0] > 3.0:
            fail("kind %s: loudness spread %.1f dB (%s %.1f .. %s %.1f)" % (k, hi[0] - lo[0], lo[1], lo[0], hi[1], hi[0]))
    # no effect far above or below the others: the loudest 100 ms of each, plain and weighted
    weighted = {k: levels[k] for k in plain}
    for what, vals in (("plain", plain), ("weighted", weighted)):
        if not vals:
            continue
        med = float(np.median(list(vals.values())))
        lo = min(vals, key=vals.get)
        hi = max(vals, key=vals.get)
        print("effects, loudest 100 ms %s: median %.1f dBFS, %s %.1f (%+.1f) .. %s %.1f (%+.1f)" %
              (what, med, lo, vals[lo], vals[lo] - med, hi, vals[hi], vals[hi] - med))
        for k in sorted(vals):
            if abs(vals[k] - med) > EFFECT_SPREAD_DB:
                fail("%s: loudest 100 ms %s %.1f dBFS, %.1f dB from the median effect %.1f" %
                     (k, what, vals[k], vals[k] - med, med))
    eff = [levels[k] for k in levels if not k.endswith((".ogg", ".wav"))]
    mus = [levels[k] for k in MUSIC if k in levels]
    if eff and mus and not np.median(mus) < np.median(eff):
        fail("music (median %.1f dB) should be quieter than the effects (median %.1f dB)" %
             (np.median(mus), np.median(eff)))

    # what the sounds are meant to be
    if all(n in table for n in ("blubber", "blubber2")):
        check_rising_bubbles("blubber", table["blubber"])
        check_rising_bubbles("blubber2", table["blubber2"])
    combos = ["m3", "m4", "m5", "m6", "m7", "m8"]
    if all(n in table for n in combos):
        check_climb(combos, table, "the combo sounds m3..m8")
    stars = ["winstar1", "winstar2", "winstar3"]
    if all(n in table for n in stars):
        check_climb(stars, table, "the star sounds")
    if "sonar" in table:
        check_tone("sonar", table["sonar"])
    for n in ("explosion", "bomb", "smallbomb", "story/largeexplosion"):
        if n in table:
            check_low_and_darkening(n, table[n])
    for n in ("oilout", "lavaout"):
        if n in table:
            check_falling(n, table[n])
    for n in ("click", "mo", "mark1", "mark2"):
        if n in table and len(table[n]) > S.ns(0.25):
            fail("%s: a click should be very short (%.2f s)" % (n, len(table[n]) / SR))

    print("total size: %.1f KiB in %d files" % (total / 1024.0, len(levels)))
    if failures:
        for f in failures:
            print("FAIL: " + f)
        return 1
    print("all sound checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
