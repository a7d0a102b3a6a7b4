#!/usr/bin/python3
"""Checks the generated level files with the validator, and the validator with its own self-test.

argv[1]: the output folder of the generator (its data/levelz/ holds the files)."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) != 2:
        print("usage: test_levels.py OUTPUT_FOLDER")
        return 2
    folder = os.path.join(sys.argv[1], "data", "levelz")
    check = os.path.join(HERE, "levelcheck.py")
    rc = subprocess.call([sys.executable, check, "--selftest"])
    rc |= subprocess.call([sys.executable, check, folder])
    print("level files: " + ("ok" if rc == 0 else "FAILED"))
    return 1 if rc else 0


if __name__ == "__main__":
    sys.exit(main())
