"""Bitmap fonts and digit strips.

Six ordinary fonts of 260 cells and two banner fonts of 110 cells, ten cells a row: cell j
(from 1) lies in column (j - 1) mod 10 and row (j - 1) div 10.  Every glyph starts at its
cell's left edge and stays within its width column; the game advances the pen by the width
minus 2 (fonts 3 and 4: minus 1), so the glyph body is scaled horizontally to fill that.
The game draws a cell's top-left corner 4 pixels above the text's y, so each font keeps its
baseline on one row of the cell (BASELINE below), chosen so that labels sit where the
buttons, panels and HUD fields put them.

Digit strips: colornumbers.png (30 x 30 cells, 13 a row, one colour block a row: digits
0..9, two empty cells, the minus sign) and colornumbersbig.png (40 x 40 cells, 12 a row:
digits 0..9 and two empty cells).  The game places digits 12 (14) pixels apart with the
units cell's left edge at x - 18 + 6n (x - 18 + 7n) for n digits, so the glyphs are narrow
and centred on column 12 (11) of their cell: a number then centres on x.
"""
import os

import numpy as np
from PIL import Image, ImageDraw

import style as S

SOURCES = list(S.FONT_SOURCES)   # the installed font files

# The 260-cell order: (character code, medium, large, small width); None = empty cell.
ORDINARY = [
    (65, 14, 16, 11), (66, 14, 16, 11), (67, 13, 14, 11), (68, 16, 17, 13), (69, 13, 13, 9),  # 1-5
    (70, 13, 15, 11), (71, 17, 18, 14), (72, 14, 15, 11), (73, 6, 7, 6), (74, 11, 13, 10),  # 6-10
    (75, 13, 15, 11), (76, 10, 11, 9), (77, 16, 18, 14), (78, 13, 14, 11), (79, 14, 16, 12),  # 11-15
    (80, 14, 17, 12), (81, 15, 17, 13), (82, 14, 15, 12), (83, 15, 16, 12), (84, 13, 14, 11),  # 16-20
    (85, 14, 16, 12), (86, 14, 16, 11), (87, 16, 20, 14), (88, 14, 16, 10), (89, 13, 14, 10),  # 21-25
    (90, 13, 14, 11), (196, 13, 16, 11), (214, 14, 16, 12), (220, 14, 15, 12), (97, 13, 15, 11),  # 26-30
    (98, 13, 15, 11), (99, 13, 15, 11), (100, 14, 15, 11), (101, 12, 13, 10), (102, 12, 12, 10),  # 31-35
    (103, 15, 16, 13), (104, 13, 15, 11), (105, 7, 7, 6), (106, 8, 8, 6), (107, 12, 13, 11),  # 36-40
    (108, 10, 12, 9), (109, 17, 19, 13), (110, 13, 15, 12), (111, 14, 16, 12), (112, 13, 14, 11),  # 41-45
    (113, 15, 18, 13), (114, 13, 14, 11), (115, 14, 15, 12), (116, 13, 14, 11), (117, 14, 16, 12),  # 46-50
    (118, 15, 17, 11), (119, 18, 20, 14), (120, 13, 15, 11), (121, 14, 15, 12), (122, 14, 16, 12),  # 51-55
    (228, 14, 15, 11), (246, 14, 16, 12), (252, 15, 16, 12), (48, 12, 13, 11), (49, 9, 9, 9),  # 56-60
    (50, 11, 13, 10), (51, 11, 13, 10), (52, 11, 13, 10), (53, 11, 12, 9), (54, 12, 12, 10),  # 61-65
    (55, 11, 12, 9), (56, 12, 12, 10), (57, 12, 12, 10), (223, 14, 15, 12), (33, 9, 9, 8),  # 66-70
    (34, 8, 10, 6), (167, 11, 13, 9), (37, 12, 13, 10), (38, 16, 17, 13), (47, 11, 12, 9),  # 71-75
    (40, 6, 6, 6), (41, 6, 6, 6), (61, 10, 11, 8), (63, 14, 15, 12), (44, 7, 7, 6),  # 76-80
    (46, 7, 7, 6), (45, 10, 12, 10), (35, 12, 12, 8), (43, 11, 11, 10), (59, 9, 9, 9),  # 81-85
    (58, 7, 9, 7), (95, 14, 15, 11), (39, 6, 6, 6), (42, 7, 7, 6), (126, 9, 11, 8),  # 86-90
    (60, 10, 11, 8), (62, 9, 11, 8), (124, 5, 5, 5), None, (8364, 14, 15, 11),  # 91-95
    (123, 8, 9, 7), (91, 11, 12, 10), (93, 8, 10, 7), (125, 8, 9, 7), (92, 11, 12, 9),  # 96-100
    (36, 12, 15, 10), (170, 9, 10, 8), (186, 9, 10, 8), (180, 10, 10, 8), (193, 14, 15, 11),  # 101-105
    (225, 13, 15, 11), (201, 12, 13, 10), (233, 12, 13, 10), (205, 6, 8, 6), (237, 6, 8, 6),  # 106-110
    (211, 14, 17, 12), (243, 15, 17, 12), (218, 14, 15, 12), (250, 14, 15, 12), (221, 13, 14, 10),  # 111-115
    (253, 14, 15, 12), (352, 15, 16, 12), (353, 14, 14, 12), (184, 9, 9, 7), (199, 13, 14, 12),  # 116-120
    (231, 14, 16, 11), (168, 9, 12, 9), (203, 13, 13, 10), (235, 12, 13, 10), (207, 8, 8, 7),  # 121-125
    (239, 8, 8, 7), (376, 13, 13, 10), (255, 13, 16, 12), (192, 14, 15, 11), (224, 13, 14, 11),  # 126-130
    (200, 12, 14, 10), (232, 12, 14, 12), (204, 6, 8, 6), (236, 6, 8, 6), (210, 15, 17, 13),  # 131-135
    (242, 14, 15, 12), (217, 14, 15, 12), (249, 15, 16, 12), (198, 17, 19, 14), (230, 17, 19, 14),  # 136-140
    (338, 20, 23, 16), (339, 20, 24, 17), (175, 11, 11, 10), None, None,  # 141-145
    (305, 6, 8, 5), (197, 14, 15, 11), (229, 14, 16, 11), (216, 14, 15, 12), (248, 12, 16, 12),  # 146-150
    (195, 13, 16, 11), (227, 13, 16, 11), (209, 14, 15, 12), (241, 14, 16, 12), (213, 14, 16, 12),  # 151-155
    (245, 14, 15, 12), (194, 14, 15, 11), (226, 13, 15, 11), (202, 12, 13, 10), (234, 12, 13, 10),  # 156-160
    (206, 6, 9, 6), (238, 6, 9, 6), (212, 14, 15, 11), (244, 14, 15, 12), (219, 14, 15, 12),  # 161-165
    (251, 13, 15, 11), (182, 13, 14, 11), (161, 9, 9, 7), (191, 14, 15, 12), None,  # 166-170
    (171, 14, 15, 11), (187, 16, 18, 13), (8216, 8, 9, 7), (8217, 8, 9, 7), (8218, 8, 9, 7),  # 171-175
    (8220, 12, 13, 10), (8221, 12, 14, 10), (8222, 12, 13, 8), (8226, 10, 10, 8), (8249, 8, 9, 7),  # 176-180
    (8250, 11, 12, 9), (164, 13, 13, 12), (162, 11, 13, 10), (8364, 14, 15, 12), (163, 13, 13, 12),  # 181-185
    (165, 12, 12, 11), (36, 12, 14, 10), (222, 13, 14, 11), (254, 13, 14, 11), (208, 14, 15, 11),  # 186-190
    (240, 16, 19, 13), (383, 13, 11, 8), (1040, 12, 12, 12), (1072, 11, 11, 11), (1041, 12, 12, 12),  # 191-195
    (1073, 11, 11, 11), (1042, 12, 12, 12), (1074, 12, 12, 12), (1043, 10, 10, 10), (1075, 10, 10, 10),  # 196-200
    (1044, 14, 14, 14), (1076, 12, 12, 12), (1045, 10, 10, 10), (1077, 11, 11, 11), (1046, 16, 16, 16),  # 201-205
    (1078, 15, 15, 15), (1047, 11, 11, 11), (1079, 10, 10, 10), (1048, 12, 12, 12), (1080, 11, 11, 11),  # 206-210
    (1049, 12, 12, 12), (1081, 11, 11, 11), (1050, 12, 12, 12), (1082, 11, 11, 11), (1051, 12, 12, 12),  # 211-215
    (1083, 11, 11, 11), (1052, 15, 15, 15), (1084, 15, 15, 15), (1053, 12, 12, 12), (1085, 12, 12, 12),  # 216-220
    (1054, 12, 12, 12), (1086, 11, 11, 11), (1055, 12, 12, 12), (1087, 11, 11, 11), (1056, 11, 11, 11),  # 221-225
    (1088, 11, 11, 11), (1057, 11, 11, 11), (1089, 9, 9, 9), (1058, 10, 10, 10), (1090, 15, 15, 15),  # 226-230
    (1059, 13, 13, 13), (1091, 12, 12, 12), (1060, 16, 16, 16), (1092, 16, 16, 16), (1061, 13, 13, 13),  # 231-235
    (1093, 11, 11, 11), (1062, 13, 13, 13), (1094, 12, 12, 12), (1063, 12, 12, 12), (1095, 11, 11, 11),  # 236-240
    (1064, 17, 17, 17), (1096, 16, 16, 16), (1065, 18, 18, 18), (1097, 17, 17, 17), (1066, 14, 14, 14),  # 241-245
    (1098, 13, 13, 13), (1067, 16, 16, 16), (1099, 15, 15, 15), (1068, 12, 12, 12), (1100, 12, 12, 12),  # 246-250
    (1069, 11, 11, 11), (1101, 9, 9, 9), (1070, 17, 17, 17), (1102, 16, 16, 16), (1071, 12, 12, 12),  # 251-255
    (1103, 10, 10, 10), (64, 16, 18, 14), None, None, (32, 6, 7, 5),  # 256-260
]

# The 110-cell banner order: (character code, width of banner font 1); None = empty cell.
EFFECT = [
    (65, 58), (66, 65), (67, 56), (68, 65), (69, 56), (70, 56), (71, 61), (72, 62), (73, 35), (74, 39),  # 1-10
    (75, 62), (76, 52), (77, 82), (78, 65), (79, 65), (80, 61), (81, 72), (82, 65), (83, 54), (84, 63),  # 11-20
    (85, 69), (86, 69), (87, 86), (88, 77), (89, 72), (90, 56), (196, 58), (214, 65), (220, 69), (48, 65),  # 21-30
    (49, 41), (50, 62), (51, 62), (52, 62), (53, 62), (54, 62), (55, 62), (56, 62), (57, 62), (223, 65),  # 31-40
    (33, 35), (34, 55), (37, 90), (38, 70), (47, 55), (40, 45), (41, 45), (61, 87), (63, 57), (44, 32),  # 41-50
    (46, 32), (45, 47), (43, 88), (58, 32), (42, 55), (32, 55), (170, 55), (186, 55), (180, 60), (193, 60),  # 51-60
    (201, 53), (205, 35), (211, 65), (218, 69), (221, 72), (352, 54), (199, 56), (168, 64), (203, 53), (207, 35),  # 61-70
    (376, 72), (192, 60), (200, 53), (204, 35), (210, 65), (217, 69), (198, 82), (338, 82), (175, 64), (305, 35),  # 71-80
    (197, 60), (216, 65), (195, 60), (209, 65), (213, 65), (194, 60), (202, 53), (206, 35), (212, 65), (219, 69),  # 81-90
    (161, 33), (191, 58), None, (171, 68), (187, 68), (8216, 34), (8217, 34), (8218, 35), (8220, 47), (8221, 57),  # 91-100
    (8222, 59), (8226, 76), (8249, 43), (8250, 43), (164, 92), (162, 62), (8364, 62), (222, 62), (208, 65), (383, 67),  # 101-110
]

# font id -> picture, cell size, width column (0 medium, 1 large, 2 small), advance rule
FONTS = {
    1: dict(path="data/texts/fbuttonsmall.png", cell=(26, 26), column=0, adv=-2),
    2: dict(path="data/texts/ftext.png", cell=(26, 26), column=0, adv=-2),
    3: dict(path="data/texts/fbuttonbig.png", cell=(28, 28), column=1, adv=-1),
    4: dict(path="data/texts/fhead.png", cell=(28, 28), column=1, adv=-1),
    6: dict(path="data/texts/ftext3.png", cell=(20, 19), column=2, adv=-2),
    7: dict(path="data/texts/ftext2.png", cell=(20, 19), column=2, adv=-2),
}
EFFECT_FONTS = {
    1: dict(path="data/texts/efftext3.png", cell=(92, 166), half=False),
    2: dict(path="data/texts/efftext2.png", cell=(46, 83), half=True),
}
NUMBERS = dict(path="data/texts/colornumbers.png", cell=(30, 30), per_row=13, blocks=9, minus=True,
               centre=(12, 16), height=17, pitch=12)
NUMBERS_BIG = dict(path="data/texts/colornumbersbig.png", cell=(40, 40), per_row=12, blocks=9, minus=False,
                   centre=(11, 19), height=23, pitch=14)

CELLS_PER_ROW = 10
EMPTY_ORDINARY = [j for j, e in enumerate(ORDINARY, 1) if e is None]
EMPTY_EFFECT = [j for j, e in enumerate(EFFECT, 1) if e is None]
SPACE_ORDINARY = 260
SPACE_EFFECT = 56

# Look of each font.  base: baseline row in the cell; cap: cap height in pixels; face:
# style.font kind; even: the text fonts use a face drawn for even advances, each letter
# scaled to fill its advance less `gap`, so narrow letters (i, l, 1) sit as close to their
# neighbours as wide ones and a word space reads as one; fill: (top, bottom); outline: INK outline in pixels (0 = none); halo:
# a faint dark edge for the plain fonts; shadow: offset of the shadow; gloss: light band.
LOOKS = {
    1: dict(face="display", base=20, cap=12.5, fill=((255, 255, 255), (200, 238, 255)), outline=1.0,
            halo=0.0, shadow=(1, 1), shadow_opacity=0.55, gloss=0.0, gap=1.0, stretch=1.4),
    2: dict(fitted=True, lead=1, edge=0.05, face="even_bold", even=True, base=20, cap=11.5, fill=(S.TEXT_LIGHT, (238, 230, 210)), outline=0.0,
            halo=0.8, shadow=(1, 1), shadow_opacity=0.75, gloss=0.0, gap=1.0, stretch=1.55),
    3: dict(face="display", base=21.5, cap=14.5, fill=((255, 255, 255), (200, 238, 255)), outline=1.2,
            halo=0.0, shadow=(1, 1), shadow_opacity=0.55, gloss=0.0, gap=1.2, stretch=1.4),
    4: dict(face="display", base=21.5, cap=14.5, fill=(S.GOLD_LIGHT, S.GOLD), outline=1.2,
            halo=0.0, shadow=(1, 1), shadow_opacity=0.6, gloss=0.0, gap=1.2, stretch=1.4),
    6: dict(fitted=True, lead=1, edge=0.05, face="even_bold", even=True, base=14, cap=9.6, fill=(S.TEXT_AQUA, (196, 236, 250)), outline=0.0,
            halo=0.7, shadow=(1, 1), shadow_opacity=0.75, gloss=0.0, gap=1.0, stretch=1.55),
    7: dict(fitted=True, lead=1, edge=0.05, face="even", even=True, base=14, cap=9.8, fill=(S.TEXT_LIGHT, (240, 234, 218)), outline=0.0,
            halo=0.7, shadow=(1, 1), shadow_opacity=0.75, gloss=0.0, gap=1.0, stretch=1.7),
}
EFFECT_LOOK = dict(face="display", base=150, cap=62.0, outline=4.5, gap=2.0)

SS = 4
MAX_STRETCH = 1.35
EVEN_SCALE = (0.45, 2.4)      # how far a glyph of an even-advance face may be squeezed or widened
MARK_SCALE = (0.45, 1.2)      # punctuation keeps its dots and strokes: it is centred, hardly widened
WIDE_MARKS = "-_=~+\u00af"     # bars that may be drawn out like letters


def glyph_width(font_id, entry):
    return entry[1 + FONTS[font_id]["column"]]


def advance(font_id, entry):
    return glyph_width(font_id, entry) + FONTS[font_id]["adv"]


def _render_char(ch, face, px, ss, base_row, cell_h, pad):
    """Mask (cell_h * ss high) of one character with its baseline on base_row."""
    f = S.font(S.face_for(face, ch), px * ss)
    l, t, r, b = f.getbbox(ch, anchor="ls")
    w = max(r - l, 1) + 2 * pad
    img = Image.new("L", (w, cell_h * ss), 0)
    ImageDraw.Draw(img).text((pad - l, base_row * ss), ch, font=f, fill=255, anchor="ls")
    return np.asarray(img, np.float32) / 255.0


def fit_glyph(mask, ss, body_w, left, cell_w, max_stretch=MAX_STRETCH, even=False):
    """Scales the ink of mask horizontally to body_w pixels (at most max_stretch wider than it
    is, centred when narrower) and places it `left` pixels from the cell's left edge.  even:
    the ink is scaled to fill body_w whatever its own width (a face drawn for even advances),
    between EVEN_SCALE times its width.
    Returns a (cell_h*ss, cell_w*ss) mask."""
    H = mask.shape[0]
    out = np.zeros((H, cell_w * ss), np.float32)
    cols = np.nonzero(mask.max(axis=0) > 1.0 / 255)[0]
    if len(cols) == 0 or body_w <= 0:
        return out
    x0, x1 = cols[0], cols[-1] + 1
    ink = mask[:, x0:x1]
    natural = (x1 - x0) / ss
    if even:
        sx = min(max(body_w / natural, EVEN_SCALE[0]), EVEN_SCALE[1])
    else:
        sx = min(body_w / natural, max_stretch)
    new_w = max(1, int(round(natural * sx * ss)))
    if new_w != ink.shape[1]:
        ink = S.resize_mask(ink, new_w, H, Image.BICUBIC)
    off = left * ss + max(0, (body_w * ss - new_w) / 2)
    xo = int(round(off))
    w = min(new_w, out.shape[1] - xo)
    out[:, xo:xo + w] = ink[:, :w]
    return out


def px_for_cap(face, cap):
    f = S.font(face, 400)
    return cap * 400.0 / -f.getbbox("H", anchor="ls")[1]


def style_cell(m, ss, look, cell_w, cell_h, fill_top, fill_bottom, ink_top, ink_bottom):
    """Finished RGBA cell from a supersampled body mask."""
    H, W = m.shape
    layer = S.new(W, H)
    if look.get("outline", 0) > 0:
        edge = S.dilate(m, look["outline"] * ss)
    elif look.get("halo", 0) > 0:
        edge = S.dilate(m, look["halo"] * ss)
    else:
        edge = m
    dx, dy = look["shadow"]
    sh = S.shift(edge, int(dx * ss), int(dy * ss))
    S.over(layer, S.fill(S.blur_mask(sh, ss * 0.5), S.SHADOW, look["shadow_opacity"]))
    if look.get("outline", 0) > 0:
        S.over(layer, S.fill(edge, S.INK))
    elif look.get("halo", 0) > 0:
        S.over(layer, S.fill(edge, S.SHADOW, 0.45))
    cols = S.vgradient((H, W), ink_top * ss, ink_bottom * ss, [(0, fill_top), (1, fill_bottom)])
    S.over(layer, S.fill(m, cols))
    return S.resize(layer, cell_w, cell_h, Image.BOX)


def column_heights(mask, ss):
    """Ink height (in pixels) of each supersampled column of a mask."""
    return mask.sum(axis=0) / ss


def edge_threshold(font_id, look, px, ch):
    """The column height below which a glyph's edge reads as blank: a quarter of the median
    height of the inked columns of the small letters (a reader sees a column that thin as
    part of the gap, not of the letter)."""
    hs = []
    for c in "abcdefghijklmnopqrstuvwxyz":
        m = _render_char(c, look["face"], px, SS, look["base"], ch, int(px * SS))
        q = column_heights(m, SS)
        hs.extend(q[q > 0.05].tolist())
    return float(np.median(hs)) * look.get("edge", 0.25)


def effective_edges(q, t):
    """First and last+1 supersampled column whose ink height reaches t (None: no such column)."""
    cols = np.nonzero(q >= t)[0]
    if len(cols) == 0:
        return None
    return int(cols[0]), int(cols[-1]) + 1


def set_glyph(mask, ss, adv, cell_w, t, gap, scale_range, lead):
    """Places the ink of a text glyph for its advance as a type designer spaces a pixel font:
    the part of the letter a reader sees (columns at least t high) is scaled to fill the
    advance less `gap` and starts `lead` pixels into the cell, on a whole pixel, so that two
    letters of a word stand `gap` apart; thin spurs outside it (the ends of c, r, t, the
    flags of f and j) reach into the gap as round letters do.  A letter that may not be
    widened that far (i, l, 1, I) is centred in its advance.  Returns a (H, cell_w*ss) mask."""
    H = mask.shape[0]
    out = np.zeros((H, cell_w * ss), np.float32)
    q = column_heights(mask, ss)
    cols = np.nonzero(mask.max(axis=0) > 1.0 / 255)[0]
    if len(cols) == 0:
        return out
    x0, x1 = int(cols[0]), int(cols[-1]) + 1
    ink = mask[:, x0:x1]
    e = effective_edges(q[x0:x1], t) or (0, x1 - x0)
    eff = (e[1] - e[0]) / ss
    target = adv - gap
    sx = min(max(target / max(eff, 0.25), scale_range[0]), scale_range[1])
    new_w = max(1, int(round(ink.shape[1] * sx)))
    if new_w != ink.shape[1]:
        ink = S.resize_mask(ink, new_w, H, Image.BICUBIC)
    e = effective_edges(column_heights(ink, ss), t) or (0, new_w)
    eff = (e[1] - e[0]) / ss
    if eff >= target - 0.5:
        left = lead
    else:
        left = int(round(lead + (target - eff) / 2.0))
    xo = int(round(left * ss)) - e[0]
    a, b = max(0, xo), min(out.shape[1], xo + new_w)
    if b > a:
        out[:, a:b] = ink[:, a - xo:b - xo]
    return out


def ordinary_font(font_id):
    spec, look = FONTS[font_id], LOOKS[font_id]
    cw, ch = spec["cell"]
    px = px_for_cap(look["face"], look["cap"])
    pad = int(px * SS)
    left = look["outline"] if look["outline"] > 0 else 0.0
    sheet = S.new(cw * CELLS_PER_ROW, ch * (len(ORDINARY) // CELLS_PER_ROW))
    ink_top = look["base"] - look["cap"]
    ink_bottom = look["base"]
    fitted = look.get("fitted", False)
    t = edge_threshold(font_id, look, px, ch) if fitted else 0.0
    for j, e in enumerate(ORDINARY, 1):
        if e is None or e[0] == 32:
            continue
        w = glyph_width(font_id, e)
        m = _render_char(chr(e[0]), look["face"], px, SS, look["base"], ch, pad)
        if fitted:
            c = chr(e[0])
            scale = EVEN_SCALE if c.isalnum() or c in WIDE_MARKS else MARK_SCALE
            m = set_glyph(m, SS, advance(font_id, e), cw, t, look["gap"], scale, look["lead"])
        else:
            body_w = advance(font_id, e) - look["gap"] - (look["outline"] if font_id in (3, 4) else 0)
            m = fit_glyph(m, SS, body_w, left, cw, look["stretch"], look.get("even", False))
        cell = style_cell(m, SS, look, cw, ch, look["fill"][0], look["fill"][1], ink_top, ink_bottom)
        cell[:, w:, :] = 0          # nothing beyond the glyph's width column
        S.over(sheet, cell, ((j - 1) % CELLS_PER_ROW) * cw, ((j - 1) // CELLS_PER_ROW) * ch)
    return sheet


def effect_cells(cells):
    """Banner glyphs of the given cells, drawn once at high resolution and scaled to both cell
    sizes: returns {font: [(cell, RGBA array), ...]}."""
    look = EFFECT_LOOK
    cw, ch = EFFECT_FONTS[1]["cell"]
    ss = 2                       # font 1 is drawn at 2x, font 2 (half size) then gets 4x
    px = px_for_cap(look["face"], look["cap"])
    pad = int(px * ss)
    ol = look["outline"]
    out = {1: [], 2: []}
    top, base = look["base"] - look["cap"], look["base"]
    for j in cells:
        e = EFFECT[j - 1]
        if e is None or e[0] == 32:
            continue
        w = e[1]
        body_w = w - 2 * ol - 4
        m = _render_char(chr(e[0]), look["face"], px, ss, base, ch, pad)
        m = fit_glyph(m, ss, body_w, ol, cw, 1.2)
        big = banner_glyph(m, ss, ol, top, base)
        for fid in (1, 2):
            k = 1 if fid == 1 else 2
            cell = S.resize(big, cw // k, ch // k, Image.BOX)
            limit = w if fid == 1 else int(w * 0.5)
            cell[:, limit:, :] = 0
            out[fid].append((j, cell))
    return out


def banner_glyph(m, ss, ol, top, base):
    """Glossy banner capital at ss x: thick ink outline, a soft shadow, white-to-aqua body,
    a gloss band over the upper half and a light inner edge (top left)."""
    H, W = m.shape
    layer = S.new(W, H)
    edge = S.dilate(m, ol * ss)
    S.over(layer, S.fill(S.blur_mask(S.shift(edge, int(2 * ss), int(3 * ss)), 1.5 * ss), S.SHADOW, 0.5))
    S.over(layer, S.fill(edge, S.INK))
    rim = S.dilate(m, 1.2 * ss)
    S.over(layer, S.fill(rim, (58, 132, 178)))
    cols = S.vgradient((H, W), top * ss, base * ss, [(0, (255, 255, 255)), (0.5, (226, 248, 255)),
                                                     (0.52, (182, 230, 248)), (1, (120, 196, 232))])
    S.over(layer, S.fill(m, cols))
    inner = np.clip(m - S.shift(m, int(2.5 * ss), int(3 * ss)), 0, 1)
    S.add_light(layer, S.fill(inner, (255, 255, 255)), amount=0.9)
    low = np.clip(m - S.shift(m, -int(2 * ss), -int(3 * ss)), 0, 1)
    S.over(layer, S.fill(low, (70, 140, 190), 0.5))
    return layer


def digit_strip(spec):
    cw, ch = spec["cell"]
    per = spec["per_row"]
    frames = 13 if spec["minus"] else 12
    ss = 4
    face = "display"
    px = px_for_cap(face, spec["height"] * 0.98)
    sheet = S.new(cw * per, ch * spec["blocks"])
    cx, cy = spec["centre"]
    base = cy + spec["height"] / 2.0
    glyphs = {}
    for d in [str(i) for i in range(10)] + (["-"] if spec["minus"] else []):
        m = _render_char(d, face, px, ss, base, ch, int(px * ss))
        cols = np.nonzero(m.max(axis=0) > 1.0 / 255)[0]
        x0, x1 = cols[0], cols[-1] + 1
        ink = m[:, x0:x1]
        nat = (x1 - x0) / ss
        target = spec["pitch"] - 2.0 if d != "-" else spec["pitch"] - 3.0
        if d == "1":
            target = min(nat, target)      # a narrow 1 is not widened
        new_w = max(1, int(round(min(target, nat * 1.1) * ss)))
        ink = S.resize_mask(ink, new_w, m.shape[0], Image.BICUBIC)
        full = np.zeros((ch * ss, cw * ss), np.float32)
        xo = int(round(cx * ss - new_w / 2))
        full[:, xo:xo + new_w] = ink
        glyphs[d] = full
    for c in range(1, spec["blocks"] + 1):
        light, mid, dark = S.NUMBER_COLOURS[c]
        outline = tuple(int(v * 0.45) for v in dark)
        for f in range(frames):
            if f < 10:
                g = glyphs[str(f)]
            elif f == 12:
                g = glyphs["-"]
            else:
                continue
            H, W = g.shape
            layer = S.new(W, H)
            edge = S.dilate(g, 1.4 * ss)
            S.over(layer, S.fill(S.blur_mask(S.shift(edge, ss, ss), ss * 0.6), S.SHADOW, 0.5))
            S.over(layer, S.fill(edge, outline))
            t0 = (cy - spec["height"] / 2.0) * ss
            cols = S.vgradient((H, W), t0, t0 + spec["height"] * ss, [(0, light), (0.55, mid), (1, mid)])
            S.over(layer, S.fill(g, cols))
            inner = np.clip(g - S.shift(g, int(1.2 * ss), int(1.5 * ss)), 0, 1)
            S.add_light(layer, S.fill(inner, (255, 255, 255)), amount=0.6)
            cell = S.resize(layer, cw, ch, Image.BOX)
            k = (c - 1) * frames + f
            S.over(sheet, cell, (k % per) * cw, (k // per) * ch)
    return sheet


def _task(t):
    kind, arg = t
    if kind == "font":
        return t, ordinary_font(arg)
    if kind == "effect":
        return t, effect_cells(arg)
    return t, digit_strip(NUMBERS if arg == 1 else NUMBERS_BIG)


def generate(ctx):
    # the pictures are independent: draw them in parallel processes (same result, less time)
    tasks = [("font", f) for f in FONTS] + [("numbers", 1), ("numbers", 2)]
    tasks += [("effect", list(range(k, len(EFFECT) + 1, 4))) for k in range(1, 5)]
    try:
        from concurrent.futures import ProcessPoolExecutor
        with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as ex:
            results = list(ex.map(_task, tasks))
    except (ImportError, OSError):
        results = [_task(t) for t in tasks]
    cw, ch = EFFECT_FONTS[1]["cell"]
    rows = len(EFFECT) // CELLS_PER_ROW
    eff = {1: S.new(cw * CELLS_PER_ROW, ch * rows), 2: S.new(cw // 2 * CELLS_PER_ROW, ch // 2 * rows)}
    for (kind, arg), res in results:
        if kind == "font":
            ctx.save_png(FONTS[arg]["path"], S.to_image(res))
        elif kind == "numbers":
            ctx.save_png((NUMBERS if arg == 1 else NUMBERS_BIG)["path"], S.to_image(res))
        else:
            for fid, cells in res.items():
                k = 1 if fid == 1 else 2
                for j, cell in cells:
                    S.over(eff[fid], cell, ((j - 1) % CELLS_PER_ROW) * (cw // k), ((j - 1) // CELLS_PER_ROW) * (ch // k))
    for fid in EFFECT_FONTS:
        ctx.save_png(EFFECT_FONTS[fid]["path"], S.to_image(eff[fid]))
