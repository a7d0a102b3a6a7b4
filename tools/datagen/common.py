"""Output helpers shared by every generator module."""
import io
import os
import shutil
import struct
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image


class Context:
    """Where a module writes. Paths are relative to the output folder, with '/'."""

    def __init__(self, out):
        self.out = out
        self.outputs = set()

    def path(self, rel):
        p = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def write_bytes(self, rel, data):
        p = self.path(rel)
        old = None
        if os.path.exists(p):
            with open(p, "rb") as fh:
                old = fh.read()
        if old != data:
            tmp = p + ".tmp"
            with open(tmp, "wb") as fh:
                fh.write(data)
            os.replace(tmp, p)
        self.outputs.add(rel)

    def save_png(self, rel, img):
        """img: a PIL image (RGBA, RGB, L or P). Written without timestamps, so it is deterministic."""
        buf = io.BytesIO()
        img.save(buf, format="PNG", optimize=False, compress_level=6)
        self.write_bytes(rel, buf.getvalue())

    def save_jpeg(self, rel, img, quality=90):
        img = img.convert("RGB")
        # keep every pixel off exact black: the loader makes pure black transparent
        a = np.asarray(img).astype(np.int16)
        black = (a.sum(axis=2) == 0)
        if black.any():
            a[black] = (1, 2, 4)
        img = Image.fromarray(a.astype(np.uint8), "RGB")
        buf = io.BytesIO()
        img.save(buf, format="JPEG", quality=quality, optimize=True)
        self.write_bytes(rel, buf.getvalue())

    def save_wav(self, rel, samples, rate=44100):
        """samples: float array in -1..1, shape (n,) mono or (n, 2) stereo."""
        self.write_bytes(rel, wav_bytes(samples, rate))

    def save_ogg(self, rel, samples, rate=44100, quality=4):
        """Encodes with Debian's oggenc (vorbis-tools); deterministic with a fixed serial."""
        self.write_bytes(rel, ogg_bytes(samples, rate, quality))


def ogg_bytes(samples, rate=44100, quality=4):
    """Ogg Vorbis bytes of the samples, through Debian's oggenc with a fixed serial (deterministic)."""
    wavdata = wav_bytes(samples, rate)
    with tempfile.TemporaryDirectory() as td:
        src = os.path.join(td, "in.wav")
        dst = os.path.join(td, "out.ogg")
        with open(src, "wb") as fh:
            fh.write(wavdata)
        oggenc = shutil.which("oggenc") or "/usr/bin/oggenc"
        subprocess.run([oggenc, "-Q", "-q", str(quality), "--serial", "12345",
                        "-o", dst, src], check=True)
        with open(dst, "rb") as fh:
            return fh.read()


def wav_bytes(samples, rate=44100):
    s = np.asarray(samples, dtype=np.float64)
    if s.ndim == 1:
        s = s[:, None]
    s = np.clip(s, -1.0, 1.0)
    pcm = (s * 32767.0).round().astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(pcm.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def ico_bytes(img):
    """A one-entry ICO whose payload is a PNG (entry 0)."""
    img = img.convert("RGBA")
    buf = io.BytesIO()
    img.save(buf, format="PNG")
    png = buf.getvalue()
    w, h = img.size
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def parallel_map(fn, items, workers=4):
    """fn over items in worker processes (order kept); one after another when no pool can start."""
    import os
    from concurrent.futures import ProcessPoolExecutor
    items = list(items)
    try:
        with ProcessPoolExecutor(max_workers=max(1, min(workers, os.cpu_count() or 1))) as ex:
            return list(ex.map(fn, items))
    except (OSError, RuntimeError, ImportError):
        return [fn(i) for i in items]
