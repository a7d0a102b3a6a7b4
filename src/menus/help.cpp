// Help popup (POPUP_HELP): fifteen pages, each a title, a few paragraphs and pictures, most of them small
// 3 x 3 example boards. Opened from the game menu (all pages, Prev and Next) or at the start of a
// level that brings something new (one page; pages 1-2 and 7-8 lead to each other).
#include "menus/help.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "frame/button.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/board.h"
#include "game/fishswarm.h"
#include "game/particles.h"
#include "menus/menu.h"
#include "platform/platform.h"

// Draws one help page per frame from constant tables, in which titles, paragraphs and example
// boards are found by page number; pictures that do not fit the tables are drawn by code. showhelp
// draws the text first, then the boards, which makeboard expands into 40 values for drawhelpgrid,
// then the pictures over them and finally the buttons. helppage holds the current page, and
// helpfromgame decides through sethelplinks where the buttons may lead. Scale, rotation, colour
// and alpha are shared drawing state, so steps that change them set them back.
int helppage;
int helpfromgame;
// Indexed by page from 1, with entry 0 unused. In both link arrays -1 leaves the button out, 0
// draws it with state -1, and 1 allows state 2 if there is a page on that side.
int helpprevlink[16];
int helpnextlink[16];

namespace {

const int PAGES = 15;

// ---------------------------------------------------------------- example boards

// Link k (1..12) joins two neighbouring cells; its arrow sits at this offset from the centre.
struct Link {
    // Cells count from 1 to 9, row by row. The offset is the midpoint of the two cells: with a
    // pitch of 48, cells 1 and 2 lie at (-48, -48) and (0, -48), which gives (-24, -48).
    int a, b, dx, dy;
};
// Entry 0 is a filler that makes the index equal the link number. The order must stay, because
// drawhelpgrid also reads links 1 and 7 by their fixed position.
const Link links[13] = {{0, 0, 0, 0},     {1, 2, -24, -48}, {2, 3, 24, -48}, {1, 4, -48, -24}, {2, 5, 0, -24},
                        {3, 6, 48, -24},  {4, 5, -24, 0},   {5, 6, 24, 0},   {4, 7, -48, 24},  {5, 8, 0, 24},
                        {6, 9, 48, 24},   {7, 8, -24, 48},  {8, 9, 24, 48}};

// Takes cells 1 to 9 and gives the offset from the board's centre. Cell 6 has column 5 % 3 - 1 = 1
// and row 5 / 3 - 1 = 0, so it lies one pitch to the right in the middle row.
int gridcellx(int k) { return CELLPITCH * (((k - 1) % 3) - 1); }
int gridcelly(int k) { return CELLPITCH * (((k - 1) / 3) - 1); }

// A board as the page tables write it: items row by row, marked cells, "cell:tile",
// "a-b:code" for the links, the cursor cell.
struct BoardText {
    int page, dx, dy;
    // Entries are separated by spaces, and an empty string leaves its part at zero. Items go by
    // position, so an empty cell needs a written 0; the other three name their cells.
    const char *items, *marks, *tiles, *linkcodes;
    // 0 draws no cursor.
    int cursor;
};

// Tile codes 1 to 3 are dirt, lava and oil; 11 to 19 select gloimages[code - 10], so 1:16 puts
// gloimages[6] into cell 1.
const char *const GLOWS5 = "1:16 2:15 3:13 4:14 5:12 6:16 7:15 8:16 9:14";
// Shared by the boards of pages 12 and 13, so a change here shows on both.
const char *const BOARD12 = "3 4 3 1 3 2 4 2 1";
const char *const BOARD14 = "1 2 3 2 3 1 4 2 1";
const char *const TILES14 = "3:1 5:1 6:1 7:1 8:1";

// Boards of one page are numbered by their order in this table, and a page may have none, as pages
// 6 and 7 do.
const BoardText boards[] = {
    {1, -260, -30, "2 1 2 3 3 1 2 1 3", "6 9", "", "6-9:4", 9},
    {1, 0, -30, "1 2 3 1 3 2 1 1 1", "1 4 7 8 9", "", "1-4:3 4-7:3 7-8:1 8-9:1", 9},
    {1, 260, -30, "1 3 1 3 1 2 1 2 2", "6 8 9", "", "", 9},
    {2, -260, 60, "3 2 1 3 1 2 3 3 3", "", "2:1 5:1 8:1", "", 0},
    {2, 260, 60, "3 2 1 3 1 2 3 3 3", "1 4 7 8 9", "2:1 5:1 8:3", "1-4:3 4-7:3 7-8:1 8-9:1", 9},
    {3, -260, -100, "3 4 3 4 0 2 1 1 1", "7 8 9", "", "", 9},
    {3, 260, -100, "1 0 2 3 0 3 4 0 2", "", "", "", 0},
    {3, 260, 80, "3 2 1 4 1 2 3 4 3", "5", "4:1 5:12 6:1", "", 5},
    {4, 260, 80, "3 2 1 4 1 2 3 4 3", "", "1:13 5:13 9:13", "", 0},
    {5, 260, 80, "", "", GLOWS5, "", 0},
    {8, 260, 80, "", "", GLOWS5, "", 0},
    {9, -160, -80, "1 3 3 2 1 3 0 0 0", "2 3 6", "", "", 6},
    {9, 160, -80, "1 0 0 2 1 0 0 0 0", "2 3 6", "2:11 3:11 6:11", "", 6},
    {10, -160, -80, "1 2 3 1 7 2 1 0 1", "1 4 7", "", "1-4:3 4-7:3", 7},
    {10, 160, -80, "4 2 3 1 0 2 2 0 1", "", "5:17", "", 0},
    {11, -270, -100, "4 2 1 4 1 2 4 4 3", "1 4 7 8", "", "1-4:3 4-7:3 7-8:1", 8},
    {11, 270, -100, "3 2 1 3 1 2 1 10 2", "", "8:17", "", 0},
    {11, -270, 90, "3 2 1 3 1 2 1 10 2", "", "", "", 8},
    {11, 270, 90, "", "", "1:16 2:12 3:13 4:14 5:15 6:16 7:15 8:12 9:14", "", 0},
    {12, -260, -100, BOARD12, "", "5:2", "", 0},
    {12, 260, -100, BOARD12, "", "4:2 5:2 6:2", "", 0},
    {12, -260, 80, BOARD12, "1 3 5", "4:2 5:2 6:2", "1-2:2 5-6:2", 3},
    {12, 260, 80, "0 4 0 1 0 2 4 2 1", "", "4:2 6:2", "", 0},
    {13, -260, -100, BOARD12, "", "2:3", "", 0},
    {13, 260, -100, BOARD12, "", "2:3 5:3 8:3", "", 0},
    {13, -260, 80, BOARD12, "1 3 5", "2:3 5:3 8:3", "1-2:2 5-6:2", 3},
    {13, 260, 80, "0 4 0 1 0 2 4 2 1", "", "2:3 8:3", "", 0},
    {14, -260, 80, BOARD14, "", "", "", 0},
    {14, 260, 80, BOARD14, "", TILES14, "", 0},
    {15, -260, 80, BOARD14, "", "", "", 0},
    {15, 260, 80, BOARD14, "", TILES14, "", 0},
};

// The two cells may come in either order: 9 and 6 give link 10, just as 6 and 9 do. Cells that are
// not neighbours, such as 1 and 3, give 0.
int linkindex(int a, int b) {
    for (int k = 1; k <= 12; k++)
        if ((links[k].a == a && links[k].b == b) || (links[k].a == b && links[k].b == a)) return k;
    return 0;
}

// Fills the 40 values of an example board from its written form.
void makeboard(const BoardText &t, int *v) {
    // Slots 0-8 hold the items, 9-17 the marks, 18-26 the tiles, 27-38 the links and 39 the
    // cursor. Clearing comes first because showhelp reuses one array for board after board.
    for (int i = 0; i < 40; i++) v[i] = 0;
    std::istringstream items(t.items);
    for (int k = 1, c; k <= 9 && items >> c; k++) v[k - 1] = c;
    std::istringstream marks(t.marks);
    for (int c; marks >> c;)
        if (c >= 1 && c <= 9) v[9 + c - 1] = 1;
    std::istringstream tiles(t.tiles);
    for (std::string w; tiles >> w;) {
        int c = 0, code = 0;
        // The word 8:3 sets v[25] to 3. A word of another form, or with a cell outside 1 to 9, is
        // skipped without ending the loop.
        if (std::sscanf(w.c_str(), "%d:%d", &c, &code) == 2 && c >= 1 && c <= 9) v[18 + c - 1] = code;
    }
    std::istringstream ls(t.linkcodes);
    for (std::string w; ls >> w;) {
        int a = 0, b = 0, code = 0;
        if (std::sscanf(w.c_str(), "%d-%d:%d", &a, &b, &code) == 3) {
            int k = linkindex(a, b);
            // For 6-9:4 the link is 10, so v[36] becomes 4. A pair that is not in the link table
            // is dropped.
            if (k > 0) v[27 + k - 1] = code;
        }
    }
    v[39] = t.cursor;
}

// ---------------------------------------------------------------- paragraphs

enum { CENTRED = 3, LEFT = 1, SUBTITLE = 0 };
// item is an entry of text group 12, and dx, dy count from the page centre. A SUBTITLE goes
// through drawtext and ignores width; for the others, how is passed on to drawtextbox.
struct Paragraph {
    int page, item, dx, dy, width, how;
};
const Paragraph paragraphs[] = {
    {1, 5, 0, -190, 750, CENTRED},   {1, 6, -260, 80, 200, CENTRED}, {1, 7, 0, 80, 200, CENTRED},
    {1, 8, 260, 80, 200, CENTRED},   {2, 10, -300, -160, 500, LEFT}, {2, 11, 0, -50, 0, SUBTITLE},
    {2, 12, 0, 20, 350, CENTRED},    {2, 13, 0, 160, 600, CENTRED},  {3, 15, 0, -160, 350, CENTRED},
    {3, 16, 0, 0, 0, SUBTITLE},      {3, 17, 0, 45, 330, CENTRED},   {4, 21, 0, -120, 300, CENTRED},
    {4, 22, 0, 60, 300, CENTRED},    {5, 29, 0, -120, 300, CENTRED}, {5, 30, 0, 60, 300, CENTRED},
    {6, 32, 0, -120, 300, CENTRED},  {6, 33, 0, 60, 300, CENTRED},   {7, 34, 0, -200, 680, CENTRED},
    {7, 36, 0, -110, 300, CENTRED},  {7, 37, 0, 50, 300, CENTRED},   {8, 34, 0, -200, 680, CENTRED},
    {8, 39, 0, -110, 300, CENTRED},  {8, 40, 0, 60, 300, CENTRED},   {9, 19, 0, 80, 500, CENTRED},
    {10, 24, 0, 80, 300, CENTRED},   {11, 26, 0, -140, 300, CENTRED}, {11, 27, 0, 50, 300, CENTRED},
    {12, 42, 0, -140, 350, CENTRED}, {12, 43, 0, 60, 300, CENTRED},  {13, 45, 0, -140, 350, CENTRED},
    {13, 46, 0, 60, 300, CENTRED},   {14, 48, 0, -200, 500, CENTRED}, {14, 49, 0, -120, 330, CENTRED},
    {14, 50, 0, 40, 330, CENTRED},   {15, 52, 0, -200, 500, CENTRED}, {15, 53, 0, -120, 330, CENTRED},
    {15, 54, 0, 40, 330, CENTRED},
};
// Indexed by page, with a filler at 0. The numbers do not rise with the pages: page 9 uses text
// 18, which lies between those of pages 3 and 4.
const int titles[PAGES + 1] = {0, 4, 9, 14, 20, 28, 31, 35, 38, 18, 23, 25, 41, 44, 47, 51};

// ---------------------------------------------------------------- pictures

int cx, cy;   // the centre of the page in this frame

void pic(Image img, float x, float y) { drawimg(img, cx + x, cy + y); }
// A negative sx mirrors the picture. The scale goes back to 1, not to its earlier value, so a
// scale set by the caller does not survive this call.
void picscaled(Image img, float x, float y, float sx, float sy) {
    SetDrawScale(sx, sy);
    drawimg(img, cx + x, cy + y);
    SetDrawScale(1, 1);
}
// Codes come from the page tables, so the range is checked before they index the array; fish does
// the same for kinds.
Image item(int code) { return code >= 1 && code <= 20 ? itemimages[code] : nullptr; }
Image fish(int kind) { return kind >= 1 && kind <= 20 ? fishimages[kind][1] : nullptr; }
// Has no range check, so callers must pass indexes that exist.
Image face(int p, int part, int f) { return pufaceimages[p][part][f]; }

// The three spots where a power-up's item floats on pages 4 to 8.
void itemspots(int code, int y) {
    pic(item(code), -280, y);
    pic(item(code), -230, y + 40);
    pic(item(code), -190, y - 20);
}

// The top row of pages 4 to 6: power-up p's item at its three spots and its face, mirrored, at
// the right.
void poweruprow(int p) {
    // Power-up p belongs to page p + 2 and item 12 + p: page 4 passes 2 and shows item 14.
    itemspots(12 + p, -100);
    picscaled(face(p, 1, 1), 260, -100, -1, 1);
}

// Pages 14 and 15: two impatient order fish with their wishes, and tinted lost fish that soil
// the board.
void impatientpage(Image flare, float flarescale, int firstkind, int r, int g, int b) {
    struct Order {
        int x, kind, wish;
    };
    const Order orders[2] = {{-240, firstkind, 2}, {-320, 13, 3}};
    // Drawing order makes the layers: the flare lies behind the fish and the order bubble over it,
    // and the wish is covered by its own bubble.
    for (const Order &o : orders) {
        picscaled(flare, o.x, -110, flarescale, flarescale);
        pic(fish(o.kind), o.x, -110);
        pic(orderbubbleimages[1], o.x, -110);
        pic(item(o.wish), o.x, -45);
        pic(pofbubbleimage, o.x, -45);
    }
    // The tint applies to everything drawn until the colour is set again, so it is put back right
    // after the three fish.
    SetColor(r, g, b);
    pic(fish(1), 230, -100);
    pic(fish(2), 310, -130);
    pic(fish(13), 290, -70);
    SetColor(brightness, brightness, brightness);
}

// The pictures that stand on their own or over a board, drawn after the boards.
void drawpictures(int page) {
    // Tints are built from the current brightness instead of a fixed 255, so tinted fish darken
    // with the rest of the page during a fade.
    int t = brightness;
    switch (page) {
    case 2:
        picscaled(fish(14), 260, -150, -1, 1);
        pic(orderbubbleimages[1], 260, -150);
        picscaled(item(1), 260, -90, 0.8f, 0.8f);
        pic(pofbubbleimage, 260, -90);
        // Lies on cell 8 of the right board, whose centre is (260, 60): one pitch of 48 further
        // down gives 108.
        pic(helptileimage, 260, 108);
        break;
    case 3:
        pic(item(13), -260, -100);
        // The table leaves cells 2, 5 and 8 of this board empty. Their centres are at y -148, -100
        // and -52, and the three items are drawn 24 below them, as if caught while falling.
        pic(item(13), 260, -28);
        pic(item(4), 260, -76);
        pic(item(1), 260, -124);
        pic(face(1, 1, 1), -260, 90);
        pic(helptileimage, 260, 80);
        break;
    case 4:
        poweruprow(2);
        pic(face(2, 2, 4), -260, 80);
        picscaled(gloimages[3], -190, 80, 0.5f, 0.5f);
        picscaled(gloimages[3], -170, 100, 0.5f, 0.5f);
        picscaled(gloimages[3], -190, 120, 0.5f, 0.5f);
        pic(helptileimage, 212, 32);
        pic(helptileimage, 260, 80);
        pic(helptileimage, 308, 128);
        break;
    case 5:
        poweruprow(3);
        pic(face(3, 2, 6), -270, 80);
        // The trail grows from scale 0.53 at (-221, 77) to 0.95 at (-165, 35), with a second copy
        // 10 to the right, and ends close to the two glows drawn next.
        for (int i = 1; i <= 15; i++) {
            float s = 0.5f + 0.03f * i;
            picscaled(glbimages[2], -225 + 4 * i, 80 - 3 * i, s, s);
            picscaled(glbimages[2], -215 + 4 * i, 80 - 3 * i, s, s);
        }
        pic(gloimages[2], -161, 32);
        pic(gloimages[2], -151, 32);
        break;
    case 6:
        poweruprow(4);
        pic(face(4, 2, 6), -270, 80);
        // Rotation stays in force until it is set again, hence the 0 before the upright middle
        // stick and after the last one.
        SetDrawRotation(-45);
        pic(dynamiteimage, 230, 80);
        SetDrawRotation(0);
        pic(dynamiteimage, 280, 80);
        SetDrawRotation(45);
        pic(dynamiteimage, 330, 80);
        SetDrawRotation(0);
        break;
    case 7:
        itemspots(17, -90);
        pic(face(5, 1, 1), 260, -90);
        pic(pusignimages[1], 310, -60);
        pic(fish(7), -295, 80);
        pic(fish(15), -205, 80);
        picscaled(zombieflareimage, -205, 80, 0.42f, 0.42f);
        pic(orderbubbleimages[1], -295, 80);
        pic(orderbubbleimages[1], -205, 80);
        picscaled(item(1), -295, 145, 0.8f, 0.8f);
        picscaled(item(2), -205, 145, 0.8f, 0.8f);
        pic(pofbubbleimage, -295, 145);
        pic(pofbubbleimage, -205, 145);
        pic(fish(7), 205, 80);
        pic(fish(15), 295, 80);
        break;
    case 8:
        itemspots(18, -90);
        pic(face(6, 1, 1), 260, -90);
        pic(pusignimages[1], 310, -60);
        picscaled(face(6, 2, 1), -260, 80, -1, 1);
        break;
    case 9:
        // The chains cover the middle row of each board: the left board's centre is x -160, so its
        // cells lie at -208, -160 and -112. On the right board, cell 6 gets helpchainimage
        // instead.
        pic(chainimage, -208, -80);
        pic(chainimage, -160, -80);
        pic(chainimage, -112, -80);
        pic(helparrowimage, 0, -80);
        pic(chainimage, 112, -80);
        pic(chainimage, 160, -80);
        pic(helpchainimage, 208, -80);
        break;
    case 10:
        pic(helpstoneimage, 160, -80);
        pic(helparrowimage, 0, -80);
        pic(item(7), -280, 90);
        pic(item(7), -230, 130);
        pic(item(7), -190, 70);
        pic(wasteimages[1], 280, 90);
        pic(wasteimages[2], 230, 130);
        pic(wasteimages[3], 190, 70);
        break;
    case 12:
        // These calls bypass pic, so they add the page centre themselves.
        drawimgframe(fireimage, cx + 212, cy - 122, 3, 12);
        drawimgframe(fireimage, cx + 308, cy - 122, 7, 12);
        // Cells 1, 3 and 5 of the lower right board have neither item nor tile in the table; these
        // pictures fill them, with the lava over the glow in cell 5.
        pic(gloimages[1], 212, 32);
        pic(gloimages[1], 260, 80);
        pic(gloimages[1], 308, 32);
        pic(helplavaimage, 260, 80);
        break;
    case 13:
        pic(helpoilimage, 260, -100);
        pic(helpoilimage, 260, -52);
        pic(gloimages[1], 212, 32);
        pic(gloimages[8], 260, 80);
        pic(gloimages[1], 308, 32);
        pic(helpoilimage, 260, 80);
        break;
    case 14:
        impatientpage(zombieflareimage, 0.4f, 14, t, 0, 0);
        break;
    case 15:
        impatientpage(echoflareimage, 0.5f, 15, 0, t, t);
        break;
    default: break;
    }
}

// The lost fish over the right board of pages 14 and 15, drawn after the boards.
void drawafterboards(int page) {
    int t = brightness;
    // Other pages return before anything is drawn, with the colour untouched.
    if (page == 14) SetColor(t, 0, 0);
    else if (page == 15) SetColor(0, t, t);
    else return;
    pic(fish(page == 14 ? 13 : 14), 330, 10);
    SetColor(t, t, t);
}

}  // namespace

int helppagecount() { return PAGES; }

// n counts from 1 among the boards of this page. Past the last one the result is 0 and the outputs
// keep their old contents, so callers must test it before using them.
int helpboard(int page, int n, int *exampleboard, int &dx, int &dy) {
    int seen = 0;
    for (const BoardText &b : boards) {
        if (b.page != page) continue;
        if (++seen == n) {
            makeboard(b, exampleboard);
            dx = b.dx;
            dy = b.dy;
            return 1;
        }
    }
    return 0;
}

// Opened from the game menu, every page gets both links, and showhelp itself holds back at the
// first and last page. Otherwise a page stands alone, except for the pairs 1-2 and 7-8, which lead
// to each other.
int sethelplinks() {
    for (int p = 1; p <= PAGES; p++) {
        if (helpfromgame == 1) {
            helpprevlink[p] = 1;
            helpnextlink[p] = 1;
        } else {
            helpprevlink[p] = -1;
            helpnextlink[p] = -1;
        }
    }
    if (helpfromgame != 1) {
        helpprevlink[1] = 0, helpnextlink[1] = 1;
        helpprevlink[2] = 1, helpnextlink[2] = 0;
        helpprevlink[7] = 0, helpnextlink[7] = 1;
        helpprevlink[8] = 1, helpnextlink[8] = 0;
    }
    return 0;
}

// x and y are the board's centre and v holds the 40 values in makeboard's layout. Layers go from
// the bottom up: board, ground tiles, glows, items, marks, arrows, cursor.
int drawhelpgrid(int x, float y, const int *v) {
    const int *items = v, *marks = v + 9, *tiles = v + 18, *linkcode = v + 27;
    int cursor = v[39];
    // The caller's alpha is kept so that marks can be drawn at three quarters of it and the rest
    // at the full value; a fade set outside thus carries through.
    float a = GetAlpha();
    drawimg(ninerimage, x, y);
    for (int kind = 1; kind <= 3; kind++) {
        Image img = kind == 1 ? dirtimage : kind == 2 ? lavaimages[1] : oilimage;
        for (int k = 1; k <= 9; k++)
            if (tiles[k - 1] == kind) drawimg(img, x + gridcellx(k), y + gridcelly(k));
    }
    SetDrawScale(1, 1);
    for (int k = 1; k <= 9; k++) {
        int t = tiles[k - 1];
        // Both limits are exclusive, so the index into gloimages runs from 1 to 9.
        if (t > 10 && t < 20) drawimg(gloimages[t - 10], x + gridcellx(k), y + gridcelly(k));
    }
    SetDrawScale(1, 1);
    for (int k = 1; k <= 9; k++)
        if (items[k - 1] > 0) drawimg(item(items[k - 1]), x + gridcellx(k), y + gridcelly(k));
    SetAlpha(a * 0.75f);
    for (int k = 1; k <= 9; k++)
        if (marks[k - 1] == 1) drawimg(cellmarkimage, x + gridcellx(k), y + gridcelly(k));
    SetAlpha(a);
    for (int l = 1; l <= 12; l++) {
        int c = linkcode[l - 1];
        // Code 2 is left out on purpose: it marks a diagonal step, drawn below with its own images
        // and offsets.
        if (c == 1 || c == 3 || c == 4) drawimg(arrowimages[c], x + links[l].dx, y + links[l].dy);
    }
    // a path 1 -> 5 -> 3 runs diagonally: down-right out of cell 1, up-right into cell 3
    if (linkcode[0] == 2) drawimg(arrowimages[5], x - 24, y - 24);
    // The tables write the step from 5 to 3 as 5-6:2, which is link 7 in slot 6. The arrow sits
    // halfway between cells 5 and 3, not at the link's own offset.
    if (linkcode[6] == 2) drawimg(arrowimages[6], x + 24, y - 24);
    if (cursor >= 1 && cursor <= 9) drawimg(cursorimage, x + gridcellx(cursor), y + gridcelly(cursor));
    SetAlpha(a);
    SetDrawScale(1, 1);
    return 0;
}

int showhelp() {
    // Taken anew each frame, since doall recomputes the centre from the screen size and the
    // picture helpers read these two.
    cx = centerx;
    cy = centery;
    // a page set from outside the range shows the nearest real page
    if (helppage < 1) helppage = 1;
    if (helppage > PAGES) helppage = PAGES;
    drawimg(popupbigimage, cx, cy);
    SetDrawScale(1, 1);
    // The buttons further down may change helppage; the page drawn in this frame stays the same
    // and the new one appears with the next call.
    int page = helppage;
    drawtext(gametext(12, titles[page]), cx, cy - 240, 3, 4);
    for (const Paragraph &p : paragraphs) {
        if (p.page != page) continue;
        if (p.how == SUBTITLE) drawtext(gametext(12, p.item), cx + p.dx, cy + p.dy, 3, 4);
        else drawtextbox(gametext(12, p.item), cx + p.dx, cy + p.dy, p.width, 20, p.how, 7);
    }
    int v[40];
    int dx, dy;
    // Stops at the first number without a board, so a page with none draws nothing here.
    for (int n = 1; helpboard(page, n, v, dx, dy); n++) drawhelpgrid(cx + dx, cy + dy, v);
    drawpictures(page);
    drawafterboards(page);
    SetDrawScale(1, 1);
    SetDrawRotation(0);

    // Rebuilt each frame before the buttons read them, so a changed helpfromgame takes effect at
    // once.
    sethelplinks();
    if (helpprevlink[helppage] > -1) {
        // On page 1 the link may be 1, yet the button gets -1 because no page comes before it; the
        // next button does the same on page 15.
        int g = helpprevlink[helppage] == 1 && helppage > 1 ? 2 : -1;
        if (dobutton(cx - 170, cy + 228, 3, g, gametext(12, 1)) == 3) helppage--;
    }
    if (helpnextlink[helppage] > -1) {
        int g = helpnextlink[helppage] == 1 && helppage < PAGES ? 2 : -1;
        if (dobutton(cx + 170, cy + 228, 3, g, gametext(12, 3)) == 3) helppage++;
    }
    if (dobutton(cx, cy + 228, 3, 2, gametext(12, 2)) == 3 || keyesc == 1) {
        // Clearing the key keeps the same press from also being acted on by code that runs later
        // in this frame.
        keyesc = 0;
        popupstate = 2;
    }
    return 0;
}
