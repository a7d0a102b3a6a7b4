#!/usr/bin/python3
"""Compares two output folders of the generator byte for byte.

    compare.py FOLDER_A FOLDER_B

Compared: every file under data/ of either folder and every output that either folder's stamps
(.datagen/*.json) list beside data/ (icon32.ico, icons/, level_sheet.png). Each file that differs
or lies in one folder only is named; the exit status is 1 when there is any. Two generations of
the same sources must be byte-identical, so a difference means that a generator depends on
something besides its sources and seeds, or that a folder holds a file an older generation left.
"""
import json
import os
import sys


def files(out):
    found = set()
    data = os.path.join(out, "data")
    for root, _dirs, names in os.walk(data):
        for n in names:
            found.add(os.path.relpath(os.path.join(root, n), out))
    stamps = os.path.join(out, ".datagen")
    if os.path.isdir(stamps):
        for n in sorted(os.listdir(stamps)):
            if not n.endswith(".json"):
                continue
            try:
                with open(os.path.join(stamps, n)) as fh:
                    found.update(json.load(fh).get("outputs", []))
            except (OSError, ValueError):
                found.add(os.path.join(".datagen", n))   # an unreadable stamp is a difference too
    return found


def same(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            x = fa.read(1 << 20)
            y = fb.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    a, b = sys.argv[1], sys.argv[2]
    fa, fb = files(a), files(b)
    if not any(f.startswith("data" + os.sep) for f in fa | fb):
        print("compare: no data folder in %s or %s" % (a, b), file=sys.stderr)
        return 1
    bad = []
    for rel in sorted(fa | fb):
        pa, pb = os.path.join(a, rel), os.path.join(b, rel)
        ina, inb = os.path.isfile(pa), os.path.isfile(pb)
        if ina and inb:
            if not same(pa, pb):
                bad.append("differs: " + rel)
        elif ina or inb:
            bad.append("only in %s: %s" % (a if ina else b, rel))
        else:
            bad.append("in neither (listed by a stamp): " + rel)
    for line in bad:
        print("compare: " + line)
    if bad:
        print("compare: %d of %d generated files are not the same in %s and %s" % (len(bad), len(fa | fb), a, b))
        return 1
    print("compare: %d generated files byte-identical in %s and %s" % (len(fa), a, b))
    return 0


if __name__ == "__main__":
    sys.exit(main())
