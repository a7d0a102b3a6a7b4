#!/usr/bin/python3
"""Generates the game's data folder and icon32.ico into an output folder.

Every module gen_*.py in this folder has a function generate(ctx). A module is
run again only when its own source, the shared modules (common.py, style.py)
or the files it lists in SOURCES changed, or when one of its outputs is gone,
so an unchanged tree regenerates in well under a second.
"""
import argparse
import hashlib
import importlib
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import common  # noqa: E402

SHARED = ["common.py", "style.py", "main.py"]


def digest_files(paths):
    h = hashlib.sha256()
    for p in sorted(paths):
        h.update(p.encode())
        if os.path.isdir(p):
            for root, _dirs, files in sorted(os.walk(p)):
                for f in sorted(files):
                    fp = os.path.join(root, f)
                    h.update(fp.encode())
                    with open(fp, "rb") as fh:
                        h.update(fh.read())
        elif os.path.exists(p):
            with open(p, "rb") as fh:
                h.update(fh.read())
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, help="folder that receives data/ and icon32.ico")
    ap.add_argument("--only", default="", help="comma-separated module names to run")
    ap.add_argument("--force", action="store_true", help="ignore the stamps")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(os.path.join(out, "data"), exist_ok=True)
    stampdir = os.path.join(out, ".datagen")
    os.makedirs(stampdir, exist_ok=True)

    names = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("gen_") and f.endswith(".py"))
    if args.only:
        wanted = set(args.only.split(","))
        names = [n for n in names if n in wanted]
    failed = []
    for name in names:
        mod = importlib.import_module(name)
        sources = [os.path.join(HERE, name + ".py")] + [os.path.join(HERE, s) for s in SHARED]
        sources += [os.path.join(HERE, s) for s in getattr(mod, "SOURCES", [])]
        key = digest_files(sources)
        stamp = os.path.join(stampdir, name + ".json")
        if not args.force and os.path.exists(stamp):
            try:
                with open(stamp) as fh:
                    st = json.load(fh)
                if st.get("key") == key and all(os.path.exists(os.path.join(out, o)) for o in st.get("outputs", [])):
                    continue
            except (OSError, ValueError):
                pass
        t0 = time.time()
        ctx = common.Context(out)
        try:
            mod.generate(ctx)
        except Exception:
            import traceback
            traceback.print_exc()
            failed.append(name)
            continue
        with open(stamp, "w") as fh:
            json.dump({"key": key, "outputs": sorted(ctx.outputs)}, fh)
        print("datagen: %s (%d files, %.1fs)" % (name, len(ctx.outputs), time.time() - t0))
    if failed:
        print("datagen: FAILED: " + ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
