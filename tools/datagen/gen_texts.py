"""The three text tables: data/texts/menutexts.txt, gametexts.txt, storytexts.txt.

Sources live in texts/<table>/<NN>.txt, one file per section: every line is one
item (item 1 first; a blank line is an empty item). An optional first line
"@ words" gives the marker line's own text (item 0). Sections are laid out in
number order, each marker line followed by its items on consecutive lines.
Every table carries all 27 markers "---001---" .. "---027---".

Lines: a 13-character label column, then the text from column 14; Latin-1,
CR LF. Only characters that the bitmap fonts can draw are accepted.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ["texts"]

TABLES = [("menu", "data/texts/menutexts.txt", 300),
          ("game", "data/texts/gametexts.txt", 300),
          ("story", "data/texts/storytexts.txt", 1000)]

# Characters with a glyph in the ordinary fonts (codes below 256).
GLYPHS = set(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
    "ÄÖÜäöüß!\"§%&/()=?,.-#+;:_'*~<>|{[]}\\$ªº´ÁáÉéÍíÓóÚúÝý¸Çç¨ËëÏïÿÀàÈèÌìÒòÙùÆæ¯"
    "ÅåØøÃãÑñÕõÂâÊêÎîÔôÛû¶¡¿«»¤¢£¥ÞþÐð@")


def check_text(table, sec, idx, text):
    for ch in text:
        if ch not in GLYPHS:
            raise ValueError("texts/%s/%02d.txt item %d: character %r has no glyph" % (table, sec, idx, ch))


def read_section(table, sec):
    p = os.path.join(HERE, "texts", table, "%02d.txt" % sec)
    if not os.path.exists(p):
        return "", []
    with open(p, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    title = ""
    if lines and lines[0].startswith("@ "):
        title = lines.pop(0)[2:].strip()
    items = [l.rstrip("\r") for l in lines]
    for i, t in enumerate(items, 1):
        check_text(table, sec, i, t.strip())
    return title, items


def build_table(table, limit):
    out = []
    for sec in range(1, 28):
        title, items = read_section(table, sec)
        marker = "---%03d---" % sec
        out.append(marker.ljust(13) + title)
        for i, t in enumerate(items, 1):
            label = ("%03d-%03d" % (sec, i)).ljust(13)
            out.append(label + t if t.strip() else label.rstrip())
    if len(out) > limit:
        raise ValueError("texts/%s: %d lines, the game reads only %d" % (table, len(out), limit))
    return out


def generate(ctx):
    for table, rel, limit in TABLES:
        lines = build_table(table, limit)
        data = b"".join(l.encode("latin-1") + b"\r\n" for l in lines)
        ctx.write_bytes(rel, data)
