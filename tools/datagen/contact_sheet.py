#!/usr/bin/python3
"""Lays the generated PNGs of a folder on the game's water background, into one PNG.

    /usr/bin/python3 tools/datagen/contact_sheet.py FOLDER OUT.png [--width 1400] [--scale 1]
    /usr/bin/python3 tools/datagen/contact_sheet.py --mockup DATA_ROOT OUT.png
    /usr/bin/python3 tools/datagen/contact_sheet.py --backgrounds DATA_ROOT OUT.png

The first form shows every picture with its name and size.  The second draws a few screens
the way the game composes them (menu, HUD bars, popups, buttons with labels in the game's
bitmap fonts), from the generated data folder DATA_ROOT (the folder holding data/).  The third
lays the game backgrounds data/bg/bgN/bg.jpg in number order, six to a row at a sixth of their size,
each named with its number.
"""
import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import style as S  # noqa: E402


def sheet(folder, out, width=1400, scale=1.0):
    files = []
    for root, _dirs, names in os.walk(folder):
        for n in sorted(names):
            if n.lower().endswith(".png"):
                files.append(os.path.join(root, n))
    files.sort()
    pics = []
    for f in files:
        im = Image.open(f).convert("RGBA")
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
        if im.width > width - 20:
            k = (width - 20) / im.width
            im = im.resize((width - 20, max(1, int(im.height * k))), Image.LANCZOS)
        pics.append((os.path.relpath(f, folder), im))
    # shelf packing
    x, y, row_h = 10, 10, 0
    places = []
    for name, im in pics:
        w, h = im.width, im.height + 14
        if x + w > width - 10:
            x, y, row_h = 10, y + row_h + 10, 0
        places.append((name, im, x, y))
        x += max(w, 90) + 10
        row_h = max(row_h, h)
    height = y + row_h + 10
    bg = S.to_image(S.water_backdrop(width, height))
    d = ImageDraw.Draw(bg)
    f = S.font("body", 10)
    for name, im, x, y in places:
        bg.alpha_composite(im, (x, y))
        d.rectangle((x - 1, y - 1, x + im.width, y + im.height), outline=(255, 255, 255, 60))
        d.text((x, y + im.height + 1), "%s %dx%d" % (name, im.width, im.height), font=f, fill=(255, 255, 255, 255))
    bg.save(out)


# ------------------------------------------------------------------------------ mockups
class Fonts:
    """The game's text drawing with the generated fonts (cell top-left at (pen, y - 4))."""

    def __init__(self, root):
        sys.path.insert(0, HERE)
        import gen_fonts as G
        self.G = G
        self.pics = {}
        self.frames = {}
        for fid, spec in G.FONTS.items():
            self.pics[fid] = Image.open(os.path.join(root, spec["path"])).convert("RGBA")
            table = {}
            for j, e in enumerate(G.ORDINARY, 1):
                if e is None or e[0] >= 1500:
                    continue
                table[e[0]] = (j, G.advance(fid, e))
            self.frames[fid] = table
        for fid, spec in G.EFFECT_FONTS.items():
            self.pics[-fid] = Image.open(os.path.join(root, spec["path"])).convert("RGBA")
            table = {}
            for j, e in enumerate(G.EFFECT, 1):
                if e is None or e[0] >= 1500:
                    continue
                w = e[1] if fid == 1 else int(e[1] * 0.5)
                table[e[0]] = (j, w - 2)
            self.frames[-fid] = table

    def width(self, text, fid):
        return sum(self.frames[fid].get(ord(c), (0, 0))[1] for c in text)

    def draw(self, img, text, x, y, align, fid, alpha=1.0):
        w = self.width(text, fid)
        pen = 0
        cw, ch = self.G.FONTS[fid]["cell"]
        pic = self.pics[fid]
        for c in text:
            j, adv = self.frames[fid].get(ord(c), (0, 0))
            gx = x + pen if align == 1 else (x + pen - w if align == 2 else x + pen - w // 2)
            if 1 <= j <= 257:
                cell = pic.crop((((j - 1) % 10) * cw, ((j - 1) // 10) * ch, ((j - 1) % 10) * cw + cw,
                                 ((j - 1) // 10) * ch + ch))
                img.alpha_composite(cell, (int(gx), int(y - 4)))
            pen += adv

    def banner(self, img, fid, text, x, y, scale=1.0):
        """Settled banner (every letter fully grown, no bob)."""
        text = text.upper()
        efid = -fid
        w = int(self.width(text, efid) * scale)
        y = y - 40 * scale
        x = x + 30 * scale - (20 if fid == 2 else 0)
        pen = 0
        cw, ch = self.G.EFFECT_FONTS[fid]["cell"]
        hx, hy = (30, 80) if fid == 1 else (15, 40)
        pic = self.pics[efid]
        for c in text:
            j, adv = self.frames[efid].get(ord(c), (0, 0))
            gx = x + pen - w // 2
            if j:
                cell = pic.crop((((j - 1) % 10) * cw, ((j - 1) // 10) * ch, ((j - 1) % 10) * cw + cw,
                                 ((j - 1) // 10) * ch + ch))
                if scale != 1:
                    cell = cell.resize((int(cw * scale), int(ch * scale)), Image.LANCZOS)
                img.alpha_composite(cell, (int(gx - hx * scale), int(y - hy * scale)))
            pen += int(adv * scale)


def load(root, rel):
    p = os.path.join(root, rel)
    if not os.path.exists(p):
        return None
    return Image.open(p).convert("RGBA")


def put(img, pic, x, y, handle=None, mirror=False, scale=(1.0, 1.0)):
    if pic is None:
        return
    if scale != (1.0, 1.0):
        pic = pic.resize((max(1, int(pic.width * scale[0])), max(1, int(pic.height * scale[1]))), Image.LANCZOS)
        if handle is not None:
            handle = (handle[0] * scale[0], handle[1] * scale[1])
    if handle is None:
        handle = (pic.width / 2, pic.height / 2)
    hx, hy = handle
    if mirror:
        pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        hx = pic.width - hx
    img.alpha_composite(pic, (int(round(x - hx)), int(round(y - hy))))


def mockup(root, out):
    F = Fonts(root)
    ui = lambda n: load(root, "data/ui/" + n)  # noqa: E731
    W, H = 1024, 768
    shots = []

    # main menu
    img = S.to_image(S.water_backdrop(W, H))
    cx = W // 2
    put(img, ui("logo2.png"), cx, 250)
    put(img, ui("logo.png"), cx, 130)
    put(img, ui("logo3.png"), cx - 5, 270)
    F.draw(img, "Welcome back, Marina", cx, 668 - 13, 3, 1)
    for style, x, y, label, lo in (("buttonmain1.png", cx, 460, "Play", 60), ("buttonmain2.png", cx - 200, 560, "Trophies", 53),
                                   ("buttonmain3.png", cx + 200, 560, "Ranking", 53)):
        put(img, ui(style), x, y)
        F.draw(img, label, x - 2, y + lo, 3, 2)
    for x, label in ((144, "Options"), (cx, "Player"), (W - 144, "Quit")):
        put(img, ui("button2.png"), x, 720)
        F.draw(img, label, x - 2, 720 - 17, 3, 1)
    put(img, ui("cursor.png"), 560, 470, handle=(0, 0))
    shots.append(img)

    # game HUD at 1024 with a small popup and a banner
    img = S.to_image(S.water_backdrop(W, H, seed=3))
    put(img, ui("ui-up-1024.png"), cx, 79, handle=(512, 80))
    put(img, ui("ui-up-1024.png"), cx, 79, handle=(512, 80), mirror=True)
    put(img, ui("game-ui-down-1024-2.png"), cx, H - 77, handle=(512, 0))
    put(img, ui("game-ui-down-1024-2.png"), cx, H - 77, handle=(512, 0), mirror=True)
    for bx, label, value in ((-402, "Tiles", "12/40"), (-244, "Fishes", "3/8"), (243, "Time", "03:07"), (402, "Points", "12450")):
        put(img, ui("field1024.png"), cx + bx, 33)
        F.draw(img, label, cx + bx - 51 - 4, 20, 1, 6)
        F.draw(img, value, cx + bx + 51, 20, 2, 6)
    put(img, ui("textfield.png"), cx, 35)
    F.draw(img, "Level 12", cx, 8, 3, 4)
    put(img, ui("button7.png"), cx, 51)
    F.draw(img, "Menu", cx - 2, 51 - 5, 3, 6)
    for i, n in enumerate(("gtbutt1.png", "gtbutt2.png", "gtbutt3.png")):
        put(img, load(root, "data/texts/" + n), cx - 88 + 88 * i, H - 45, scale=(0.82, 0.82))
    F.draw(img, "Swap two neighbours to line up three of a kind.", cx, 725, 3, 6)
    F.banner(img, 1, "Level 12", cx, 250)
    F.banner(img, 2, "Great!", cx, 400)
    black = ui("black.png")
    for i in range(7):
        for j in range(4):
            put(img, black, 100 + 200 * i, 100 + 200 * j)
    y = 384
    put(img, ui("popupsmall.png"), cx, y)
    F.draw(img, "Quit the game?", cx, y - 119, 3, 4)
    F.draw(img, "Your progress is saved.", cx, y - 40, 3, 7)
    F.draw(img, "You can go on later from here.", cx, y - 20, 3, 7)
    put(img, ui("button3.png"), cx - 82, y + 120)
    F.draw(img, "Yes", cx - 84, y + 120 - 17, 3, 1)
    put(img, ui("button3.png"), cx + 82, y + 120)
    F.draw(img, "No", cx + 80, y + 120 - 17, 3, 1)
    shots.append(img)

    # options (medium popup) and the help panel
    img = S.to_image(S.water_backdrop(W, H, seed=5))
    y = 384
    put(img, ui("popupmedium.png"), cx, y, scale=(0.83, 0.82))
    F.draw(img, "Options", cx, y - 240, 3, 4)
    for dy, head in ((-160, "Music"), (-80, "Sound effects")):
        F.draw(img, head, cx, y + dy - 38, 3, 2)
        put(img, ui("optionstrack.png"), cx, y + dy)
        F.draw(img, "quiet", cx - 190, y + dy - 12, 3, 7)
        F.draw(img, "loud", cx + 190, y + dy - 12, 3, 7)
        put(img, ui("button5.png"), cx - 140 + 200, y + dy + 3)
    F.draw(img, "Display", cx, y - 50, 3, 2)
    for bx, by, label, on in ((-180, 10, "Wide screen", False), (-40, 10, "1024 x 768", True), (100, 10, "Window", False),
                              (100, 60, "Game pointer", True), (-180, 60, "Moving water", True)):
        put(img, ui("cb.png"), cx + bx, y + by)
        if on:
            put(img, ui("h.png"), cx + bx, y + by)
        F.draw(img, label, cx + bx + 25, y + by - 8, 1, 7)
    put(img, ui("button3.png"), cx - 90, y + 170)
    F.draw(img, "Credits", cx - 92, y + 170 - 17, 3, 1)
    put(img, ui("button3.png"), cx + 90, y + 170)
    F.draw(img, "Close", cx + 88, y + 170 - 17, 3, 1)
    shots.append(img)

    img = S.to_image(S.water_backdrop(W, H, seed=9))
    y = 384
    put(img, ui("popupbig.png"), cx, y)
    F.draw(img, "How to play", cx, y - 240, 3, 4)
    F.draw(img, "Swap two neighbouring items so that three or more of one kind line up.", cx, y - 190, 3, 7)
    put(img, ui("niner.png"), cx - 260, y - 40)
    put(img, ui("helparrow2.png"), cx, y - 40)
    put(img, ui("niner.png"), cx + 260, y - 40)
    for i, n in enumerate(("helptileexpl.png", "helpstoneexpl.png", "helplavaexpl.png", "helpchainexpl.png", "helpoilexpl.png")):
        put(img, ui(n), cx + 212 + 48 * (i % 3) - 48, y - 88 + 48 * (i // 3))
    F.draw(img, "Clear the dirt under the items to win.", cx, y + 110, 3, 7)
    for x, label in ((cx - 170, "Back"), (cx, "Close"), (cx + 170, "Next")):
        put(img, ui("button3.png"), x, y + 228)
        F.draw(img, label, x - 2, y + 228 - 17, 3, 1)
    put(img, ui("tooltip.png"), cx, 150)
    shots.append(img)

    # the game screen at 1366 without a popup, and the pause overlay
    W2 = 1366
    img = S.to_image(S.water_backdrop(W2, H, seed=4))
    cx = W2 // 2
    put(img, ui("ui-up-1366.png"), cx, 79, handle=(684, 80))
    put(img, ui("ui-up-1366.png"), cx, 79, handle=(684, 80), mirror=True)
    put(img, ui("game-ui-down-1366.png"), cx, H - 79, handle=(684, 0))
    put(img, ui("game-ui-down-1366.png"), cx, H - 79, handle=(684, 0), mirror=True)
    for bx, label, value in ((-533, "Tiles", "12/40"), (-287, "Fishes", "3/8"), (287, "Time", "03:07"), (533, "Points", "12450")):
        put(img, ui("field1366.png"), cx + bx, 33)
        F.draw(img, label, cx + bx - 82 - 4, 20, 1, 6)
        F.draw(img, value, cx + bx + 82, 20, 2, 6)
    put(img, ui("textfield.png"), cx, 35)
    F.draw(img, "Level 7", cx, 8, 3, 4)
    put(img, ui("button7.png"), cx, 51)
    F.draw(img, "Menu", cx - 2, 51 - 5, 3, 6)
    for i, n in enumerate(("gtbutt1.png", "gtbutt2.png", "gtbutt3.png")):
        put(img, load(root, "data/texts/" + n), cx - 110 + 110 * i, H - 55)
    F.banner(img, 1, "Level 7", cx, H // 2)
    for x, y, v, col in ((300, 300, "120", 1), (420, 330, "45", 4), (1000, 300, "-5", 9)):
        draw_number(img, root, int(v), x, y, col)
    shots.append(img)
    img = S.to_image(S.water_backdrop(W, H, seed=6))
    for i in range(7):
        for j in range(4):
            put(img, black, 100 + 200 * i, 100 + 200 * j)
    put(img, ui("popupsmall.png"), W // 2, H // 2, scale=(0.9, 0.9))
    F.draw(img, "Paused", W // 2, H // 2 - 90, 3, 4)
    F.draw(img, "Click to go on playing.", W // 2, H // 2, 3, 7)
    put(img, ui("cursor.png"), W // 2 + 40, H // 2 + 60, handle=(0, 0))
    shots.append(img)

    cols = 2
    cw = max(s.width for s in shots)
    sheet_img = Image.new("RGBA", (cw * cols, H * ((len(shots) + 1) // cols)))
    for i, s in enumerate(shots):
        sheet_img.alpha_composite(s, ((i % cols) * cw, (i // cols) * H))
    sheet_img.save(out)


def draw_number(img, root, value, x, y, colour):
    """The game's small digits: units cell at x - 18 + 6n, 12 pixels per digit."""
    strip = load(root, "data/texts/colornumbers.png")
    digits = str(abs(value))
    n = len(digits)
    cells = [int(d) + 13 * (colour - 1) for d in reversed(digits)]
    if value < 0:
        cells.append(12 + 13 * (colour - 1))
    for k, f in enumerate(cells):
        cell = strip.crop(((f % 13) * 30, (f // 13) * 30, (f % 13) * 30 + 30, (f // 13) * 30 + 30))
        img.alpha_composite(cell, (x - 18 + 6 * n - 12 * k, y - 17))


def backgrounds(root, out, per_row=6, k=6):
    folder = os.path.join(root, "data", "bg")
    nums = sorted(int(n[2:]) for n in os.listdir(folder) if n.startswith("bg") and n[2:].isdigit()
                  and os.path.exists(os.path.join(folder, n, "bg.jpg")))
    tw, th = 1366 // k, 768 // k
    rows = (len(nums) + per_row - 1) // per_row
    img = Image.new("RGB", (per_row * (tw + 8) + 8, rows * (th + 22) + 8), (8, 16, 28))
    d = ImageDraw.Draw(img)
    f = S.font("body", 13)
    for i, n in enumerate(nums):
        x, y = 8 + (i % per_row) * (tw + 8), 8 + (i // per_row) * (th + 22)
        im = Image.open(os.path.join(folder, "bg%d" % n, "bg.jpg")).convert("RGB").resize((tw, th), Image.LANCZOS)
        img.paste(im, (x, y))
        d.text((x, y + th + 3), "bg%d" % n, font=f, fill=(230, 236, 240))
    img.save(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("out")
    ap.add_argument("--width", type=int, default=1400)
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--mockup", action="store_true", help="compose sample screens from a data root")
    ap.add_argument("--backgrounds", action="store_true", help="the game backgrounds of a data root")
    a = ap.parse_args()
    if a.backgrounds:
        backgrounds(a.folder, a.out)
    elif a.mockup:
        mockup(a.folder, a.out)
    else:
        sheet(a.folder, a.out, a.width, a.scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
