// Gravity and the three play modes: path (1), group (2) and swap (3).
#include "game/playmodes.h"

#include <algorithm>
#include <cstdlib>

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/sound.h"
#include "game/board.h"
#include "game/hazards.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/particles.h"
#include "menus/menu.h"
#include "game/powerbar.h"
#include "game/players.h"
#include "game/points.h"

// Item slots of the current selection, held from entry 1 to pathlen; entry 0 is not used for a
// selection. All three play modes and findmatches fill this one list, so a selection looks alike
// to its reader however it was made: path, pathlen, and pathreleased at 1 once it is complete.
int path[201];
// pathlast and pathcolour belong to the drawn path of mode 1, with 0 meaning no item and no colour
// yet. The input functions put pathreleased back to 0 on entry, so a finished selection has to be
// read before the next input call.
int pathlen, pathlast, pathcolour, pathreleased, clickeditem;
// swapa and swapb are item slots, 0 for none. The born values are copies of itemborn taken at the
// pick, so that a slot reused by a newer item can be told from the item picked. swapphase is 1 on
// the way out and 2 on the way back.
int swapa, swapb, swapaborn, swapbborn, swapprogress, swapphase;
int swapdxa, swapdya, swapdxb, swapdyb, swapscalea, swapscaleb;

// ---------------------------------------------------------------- gravity
int moveitems() {
    int p = boardplayer();
    // 1: items and cells unlinked
    for (int k = 0; k <= BOARDSLOTS; k++) {
        // The links are rebuilt from nothing on each call. Code that reads itemcell or cellitem
        // afterwards gets 0 for an item between cells or an empty cell, not a link left from an
        // earlier position.
        cellitem[k] = 0;
        itemcell[k] = 0;
    }
    // Until frame 51 nothing falls, but the linking, stray removal and refill below still run.
    if (gameframe >= 51) {
        // 2: everything but stones and chained items may fall
        for (int i = 1; i <= ITEMSLOTS; i++)
            if (isplayingitem(i) && itemtype[i] != ITEM_STONE && !itemchained[i]) itemfalling[i] = 1;
        // 3: only item i moves during its steps, so what can block it is gathered once, from
        // the items of its column (items move only up and down)
        static int colitems[22][151];
        static int colcount[22];
        static int otheritems[151];
        int othercount = 0;
        for (int c = 0; c <= 21; c++) colcount[c] = 0;
        for (int j = 1; j <= ITEMSLOTS; j++) {
            if (itemtype[j] <= 0) continue;
            int x = itemx[j];
            // Both multiples of the pitch and the range are tested because the quotient is the
            // array index: 1008 gives the last column, 21. Items at other x values go to the
            // shared list, where the x comparison below sorts them out.
            if (x >= 0 && x <= 1008 && x % CELLPITCH == 0) colitems[x / CELLPITCH][colcount[x / CELLPITCH]++] = j;
            else otheritems[othercount++] = j;
        }
        int below[ITEMSLOTS];
        for (int i = 1; i <= ITEMSLOTS; i++) {
            int t = itemtype[i];
            if (t < 1 || t >= ITEM_FLOOR || t == ITEM_STONE || itemchained[i]) continue;
            int n = 0;
            int x = itemx[i];
            bool gridcol = x >= 0 && x <= 1008 && x % CELLPITCH == 0;
            const int *list = gridcol ? colitems[x / CELLPITCH] : otheritems;
            int count = gridcol ? colcount[x / CELLPITCH] : othercount;
            for (int k = 0; k < count; k++) {
                int j = list[k];
                // An item moves at most 10 pixels per call, so a blocker must start within one
                // pitch plus 10, which is the 58. The type is tested again because a fish handled
                // earlier in this loop may have left its slot empty.
                if (j != i && itemtype[j] > 0 && itemx[j] == x && itemy[j] > itemy[i] && itemy[j] <= itemy[i] + 58)
                    below[n++] = j;
            }
            // Support is looked for before each one-pixel move, so an item stops exactly one pitch
            // above what holds it. From y 100 with support at 150 it moves to 101 and 102, then
            // finds 150 within 102 + 48 and stops. With no support in ten steps it stays marked as
            // falling.
            for (int step = 1; step <= 10; step++) {
                int y = itemy[i], found = 0;
                // An item at the same y does not hold this one, since the blocker must be strictly
                // lower. Positions are read live, so items with lower slots have already made
                // their move for this call.
                for (int k = 0; k < n && !found; k++)
                    if (itemy[below[k]] > y && itemy[below[k]] <= y + CELLPITCH) found = below[k];
                if (found) {
                    // Landing on a floor item ends a fish instead of resting it: the slot is
                    // emptied and the points and the profile counter are added here, once, as the
                    // type is 0 from then on.
                    if (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST && itemtype[found] == ITEM_FLOOR) {
                        // a trapped fish that reaches the bottom of its column swims free
                        int sx = itemx[i] + boardx;
                        addparticle((float)sx, (float)y, 2088 + t, 0, 0);
                        addparticle((float)sx, (float)y, 309, 0, 0);
                        addpoints(100, sx, y, 7, 0, 0);
                        boardsound(SND_POINTSADD, sx);
                        itemtype[i] = 0;
                        playerfishfreed[p] = addsat(playerfishfreed[p], 1);
                    } else {
                        itemfalling[i] = 0;
                        // The value -1 is left by a move, so the squash starts at 12 on the
                        // landing and is not restarted in later calls while the item lies still.
                        if (itemsquash[i] == -1) itemsquash[i] = 12;
                    }
                    break;
                }
                itemy[i]++;
                itemsquash[i] = -1;
            }
        }
    }
    // 4: items linked to the cells they lie on
    for (int i = 1; i <= ITEMSLOTS; i++) {
        if (!isplayingitem(i)) continue;
        // Two items on one cell would both get itemcell, while cellitem keeps the higher slot. An
        // occupied cell has its refill count put back to 0, so the wait starts when it becomes
        // empty.
        int c = findcell(itemx[i], itemy[i]);
        if (c) {
            itemcell[i] = c;
            cellitem[c] = i;
            cellrefill[c] = 0;
        }
    }
    // 5: strays, items stuck between cells, are removed
    for (int i = 1; i <= ITEMSLOTS; i++)
        if (isplayingitem(i) && itemfalling[i] == 0 && itemcell[i] == 0 && itemage[i] > 49) itemtype[i] = 0;
    // 6: refill: a top cell left empty for a while gets a new item above it
    for (int c = 1; c <= BOARDSLOTS; c++)
        if (cellon[c] && celltop[c]) cellrefill[c]++;
    for (int c = 1; c <= BOARDSLOTS; c++) {
        // The count of an occupied top cell goes 0 to 1 in each call. Once empty it reaches 6 in
        // the fifth call, and the new item is added then.
        if (!cellon[c] || !celltop[c] || cellrefill[c] <= 5 || cellitem[c] != 0) continue;
        // From -10 the count needs 16 more calls to pass 5 again. The new item starts two pitches
        // up, 96 pixels, and covers that in about ten calls, so a second item is not added while
        // the first is on its way.
        cellrefill[c] = -10;
        additem(cellx[c], celly[c] - 2 * CELLPITCH, randomcolour(), 0, 0);
    }
    return 0;
}

// ---------------------------------------------------------------- picking
int itemunderpointer(int i) {
    int ix = itemx[i] + boardx, iy = itemy[i];
    if (cellmaskimage && collimage) {
        // the overlap applies the drawing scale and rotation: picking uses the plain pictures
        float sx = GetDrawScaleX(), sy = GetDrawScaleY(), rot = GetDrawRotation();
        SetDrawScale(1, 1);
        SetDrawRotation(0);
        bool hit = ImagesOverlap(cellmaskimage, (float)ix, (float)iy, 0, collimage, (float)mousex, (float)mousey, 0);
        SetDrawScale(sx, sy);
        SetDrawRotation(rot);
        return hit ? 1 : 0;
    }
    // without the pictures the pick area is the item's cell square
    return (std::abs(mousex - ix) < 24 && std::abs(mousey - iy) < 24) ? 1 : 0;
}

// Picking is open when no win count, power-up, popup or shock ring is active and the first 150
// frames are over. The modes use it to stop new picks; falling and line finding do not ask it.
int inputgate() {
    return wincounter == 0 && powerupactive == 0 && popupopen == 0 && shockring == 0 && gameframe > 150;
}

// Direction from item a to item b: 1 right, 2 left, 3 down, 4 up, 5 right-down, 6 right-up,
// 7 left-up, 8 left-down; 0 when they are not neighbours.
static int direction8(int a, int b) {
    // Both differences must be exactly 0 or one pitch, so an item still falling past a cell is no
    // neighbour. y grows downwards, which makes a positive dy mean down.
    int dx = itemx[b] - itemx[a], dy = itemy[b] - itemy[a];
    if (dx == CELLPITCH && dy == 0) return 1;
    if (dx == -CELLPITCH && dy == 0) return 2;
    if (dx == 0 && dy == CELLPITCH) return 3;
    if (dx == 0 && dy == -CELLPITCH) return 4;
    if (dx == CELLPITCH && dy == CELLPITCH) return 5;
    if (dx == CELLPITCH && dy == -CELLPITCH) return 6;
    if (dx == -CELLPITCH && dy == -CELLPITCH) return 7;
    if (dx == -CELLPITCH && dy == CELLPITCH) return 8;
    return 0;
}

// Appends an item and sets its flags, but leaves pathlast, pathcolour and pathreleased to the
// caller. At 200 entries the last one is overwritten rather than the array overrun. The item
// should be linked to a cell, otherwise the flag lands on cell 0.
static void selectitem(int i) {
    pathlen++;
    if (pathlen > 200) pathlen = 200;
    path[pathlen] = i;
    cellinpath[itemcell[i]] = 1;
    itemselected[i] = 1;
}

// A bomb is a complete selection by itself. The length is set to 3, the least that input_group
// accepts as a selection, although only entry 3 is written; the list is therefore not filled
// without gaps, and readers must allow for zero entries.
static void selectbombalone(int i) {
    pathlen = 3;
    path[3] = i;
    cellinpath[itemcell[i]] = 1;
    itemselected[i] = 1;
    pathreleased = 1;
}

// ---------------------------------------------------------------- mode 1: path
int input_path() {
    pathreleased = 0;
    if (inputgate()) {
        for (int i = 1; i <= ITEMSLOTS; i++) {
            int t = itemtype[i];
            if (!((t >= COLOUR_FIRST && t <= COLOUR_LAST) || t == ITEM_BOMB)) continue;
            if (!itemunderpointer(i)) continue;
            int c = itemcell[i];
            // The hover mark is set before the button is tested, so it also shows while the
            // pointer merely passes over.
            cellhover[c] = 9;
            if (!mousedown1) continue;
            // A bomb goes off alone only as the first item. Once a path has begun, it falls
            // through to the code below and joins the path like a fitting colour.
            if (t == ITEM_BOMB && pathlen == 0) {
                selectbombalone(i);
                continue;
            }
            idleframes = 0;
            int d = pathlast ? direction8(pathlast, i) : 0;
            // The first item needs no neighbour; later ones must touch the last item in one of
            // eight directions, diagonals included.
            if (cellinpath[c] == 0 && (pathlast == 0 || d != 0)) {
                if (pathcolour == 0 || t == pathcolour || t == ITEM_BOMB) {
                    // The first coloured item fixes the colour, and a bomb leaves it alone, so
                    // after red, bomb the next item must still be red or a bomb.
                    if (pathcolour == 0 && t != ITEM_BOMB) pathcolour = t;
                    // The arrow is stored on the cell being left and points to the new item, so
                    // the last cell of a path has none.
                    if (pathlast) cellarrow[itemcell[pathlast]] = d;
                    pathlen++;
                    if (pathlen > 200) pathlen = 200;
                    pathlast = i;
                    path[pathlen] = i;
                    cellinpath[c] = 1;
                    itemselected[i] = 1;
                    boardsound(SND_MARK2, itemx[i]);
                }
            } else if (cellinpath[c] > 0 && i != pathlast) {
                boardsound(SND_MARK1, itemx[i]);
                int k = 0;
                for (int m = 1; m <= pathlen; m++)
                    if (path[m] == i) k = m;
                if (k > 0) {
                    // With A B C D E selected and the pointer back on B, k is 2: C, D and E lose
                    // their marks and B becomes the last item. B equals pathlast in the next
                    // frame, so neither the cut nor its sound repeats. The first item always
                    // remains, which keeps pathcolour valid.
                    for (int m = k + 1; m <= pathlen; m++) {
                        int j = path[m];
                        itemselected[j] = 0;
                        cellarrow[itemcell[j]] = 0;
                        cellinpath[itemcell[j]] = 0;
                        path[m] = 0;
                    }
                    pathlast = path[k];
                    pathlen = k;
                    cellarrow[itemcell[pathlast]] = 0;
                }
            }
        }
    }
    // This stands outside the gate, so letting go of the button ends a path even when picking
    // closed in the meantime. It is also set with an empty path, so pathreleased alone does not
    // mean that something is selected.
    if (!mousedown1) pathreleased = 1;
    return 0;
}

// ---------------------------------------------------------------- mode 2: group
static int orthogonal(int a, int b) {
    int dx = itemx[b] - itemx[a], dy = itemy[b] - itemy[a];
    return ((dx == CELLPITCH || dx == -CELLPITCH) && dy == 0) || ((dy == CELLPITCH || dy == -CELLPITCH) && dx == 0);
}

int input_group() {
    // A pick left over from swap mode is dropped, since this mode has no use for it.
    if (swapa > 0) swapa = swapb = 0;
    pathreleased = 0;
    if (!inputgate() || swapprogress != 0) return 0;
    for (int i = 1; i <= ITEMSLOTS; i++) {
        int t = itemtype[i];
        if (!((t >= COLOUR_FIRST && t <= COLOUR_LAST) || t == ITEM_BOMB)) continue;
        if (!itemunderpointer(i)) continue;
        cellhover[itemcell[i]] = 9;
        // Acts on the first frame of a press, so holding the button does not select group after
        // group.
        if (!(mousedown1 == 1 && mousedown1frames == 1)) continue;
        idleframes = 0;
        if (t == ITEM_BOMB) {
            pathlen = 3;
            path[3] = i;
            cellinpath[itemcell[i]] = 1;
            itemselected[i] = 1;
        } else {
            selectitem(i);
            clickeditem = i;
            // The group spreads from the clicked item to touching items of the same type. An added
            // item with a higher slot is expanded in the same pass, one with a lower slot in the
            // next. Clicking 30 in a row 30, 20, 10 takes two passes; clicking 10 in the row 10,
            // 20, 30 takes one. Seven passes are the limit.
            for (int pass = 1; pass <= 7; pass++)
                for (int a = 1; a <= ITEMSLOTS; a++) {
                    if (!itemselected[a] || itemtype[a] == 0) continue;
                    for (int b = 1; b <= ITEMSLOTS; b++)
                        if (!itemselected[b] && itemtype[b] == itemtype[a] && orthogonal(a, b)) selectitem(b);
                }
        }
        // A group of one or two is undone completely, flags first, because the flags are found
        // through the path entries that are then cleared.
        if (pathlen < 3) {
            for (int k = 1; k <= BOARDSLOTS; k++) {
                if (path[k] > 0) {
                    cellinpath[itemcell[path[k]]] = 0;
                    itemselected[path[k]] = 0;
                }
                path[k] = 0;
            }
            pathlast = pathlen = pathcolour = 0;
            pathreleased = 0;
        } else {
            pathreleased = 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- mode 3: swap
static void clearswap() {
    swapa = swapb = swapprogress = swapphase = 0;
    swapdxa = swapdya = swapdxb = swapdyb = 0;
    swapscalea = swapscaleb = 0;
}

// Must run before swapa or swapb is used as an index. A picked item can vanish between frames and
// its slot be given to a new one; the type shows the first case, the different birth value the
// second. One stale item drops the whole swap, with its offsets. Returns 1 when it did.
int dropstaleswap() {
    bool stale = false;
    if (swapa > 0 && (swapa > BOARDSLOTS || itemtype[swapa] == 0 || itemborn[swapa] != swapaborn)) stale = true;
    if (swapb > 0 && (swapb > BOARDSLOTS || itemtype[swapb] == 0 || itemborn[swapb] != swapbborn)) stale = true;
    if (!stale) return 0;
    clearswap();
    return 1;
}

int input_swap() {
    pathreleased = 0;
    dropstaleswap();
    if (!inputgate() || swapprogress != 0) return 0;
    for (int i = 1; i <= ITEMSLOTS; i++) {
        int t = itemtype[i];
        if (!((t >= COLOUR_FIRST && t <= COLOUR_LAST) || t == ITEM_BOMB || (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST)))
            continue;
        // Chained items cannot be swapped, though the path and group modes do not test for chains.
        if (itemchained[i]) continue;
        if (!itemunderpointer(i)) continue;
        cellhover[itemcell[i]] = 9;
        if (!mousedown1) continue;
        idleframes = 0;
        if (t == ITEM_BOMB) {
            selectbombalone(i);
            swapa = 0;
            swapscalea = 0;
            continue;
        }
        if (swapa == 0) {
            swapa = i;
            swapaborn = itemborn[i];
            swapscalea = 0;
            continue;
        }
        if (swapprogress != 0) continue;   // the swap started earlier in this loop
        int dx = itemx[i] - itemx[swapa], dy = itemy[i] - itemy[swapa];
        int d = 0;
        if (dx == CELLPITCH && dy == 0) d = 1;
        else if (dx == -CELLPITCH && dy == 0) d = 2;
        else if (dx == 0 && dy == CELLPITCH) d = 3;
        else if (dx == 0 && dy == -CELLPITCH) d = 4;
        // The item is the pick itself or no straight neighbour. A fresh press drops the pick,
        // while a button held from before keeps it, so the pointer can be dragged from the first
        // item to its neighbour.
        if (d == 0) {
            if (mousedown1frames == 1) {
                swapa = 0;
                swapscalea = 0;
            }
            continue;
        }
        swapb = i;
        swapbborn = itemborn[i];
        swapscaleb = 0;
        // Progress and offsets start together at 6 and grow by 6 per frame, so progress 48 is the
        // moment when each item is drawn on the other's place.
        swapprogress = 6;
        swapphase = 1;
        boardsound(SND_TURNUP, itemx[swapa]);
        // The axis not used must be 0, because awayfromzero leaves a zero offset alone and so
        // moves the items along one line.
        swapdxa = swapdya = swapdxb = swapdyb = 0;
        if (d == 1) { swapdxa = 6; swapdxb = -6; }
        if (d == 2) { swapdxa = -6; swapdxb = 6; }
        if (d == 3) { swapdya = 6; swapdyb = -6; }
        if (d == 4) { swapdya = -6; swapdyb = 6; }
    }
    return 0;
}

static int awayfromzero(int v, int by) { return v > 0 ? v + by : (v < 0 ? v - by : 0); }
static int towardzero(int v, int by) {
    if (v > 0) return v - by > 0 ? v - by : 0;
    if (v < 0) return v + by < 0 ? v + by : 0;
    return 0;
}

// Runs one frame of the swap. Outwards the offsets follow the progress up to 48, where findmatches
// must be called to decide the outcome, as it tests for exactly that value. On the way back they
// shrink: progress 54 has 42, and 96 has 0, where the swap ends.
int animateswap() {
    dropstaleswap();
    if (swapprogress <= 0) return 0;
    if (swapa == 0 || swapb == 0) {   // a moving swap that lost an item cannot end: it is dropped
        clearswap();
        return 0;
    }
    swapprogress += 6;
    if (swapphase == 1) {
        swapdxa = awayfromzero(swapdxa, 6);
        swapdya = awayfromzero(swapdya, 6);
        swapdxb = awayfromzero(swapdxb, 6);
        swapdyb = awayfromzero(swapdyb, 6);
    } else {
        swapdxa = towardzero(swapdxa, 6);
        swapdya = towardzero(swapdya, 6);
        swapdxb = towardzero(swapdxb, 6);
        swapdyb = towardzero(swapdyb, 6);
        if (swapprogress >= 96) {
            swapprogress = swapphase = 0;
            swapa = swapb = 0;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- lines
// Lookup of the copied resting items by position: the highest slot of a type at a point.
struct MatchCopy {
    int type[151], x[151], y[151], falling[151];
    // Up to four slots are kept per point; a fifth sets crowded, and lookups then search the whole
    // list so that no item is missed.
    int at[21][17][4];     // resting items at grid points (column, row)
    int n[21][17];
    int offgrid[151];      // resting items elsewhere
    int offcount;
    bool crowded;          // more than four at one point: search the list
    static bool grid(int px, int py, int &c, int &r) {
        // Rows start at y -20, so x 96, y 76 gives column 2, row 2. The range is tested first, as
        // a negative multiple of the pitch would pass the remainder test and give a negative
        // index.
        if (px < 0 || px > 960 || px % CELLPITCH || py < -20 || py > 748 || (py + 20) % CELLPITCH) return false;
        c = px / CELLPITCH;
        r = (py + 20) / CELLPITCH;
        return true;
    }
    void index() {
        for (int c = 0; c < 21; c++)
            for (int r = 0; r < 17; r++) n[c][r] = 0;
        offcount = 0;
        crowded = false;
        for (int i = 1; i <= ITEMSLOTS; i++) {
            if (type[i] == 0 || falling[i] != 0) continue;
            int c, r;
            if (!grid(x[i], y[i], c, r)) offgrid[offcount++] = i;
            else if (n[c][r] < 4) at[c][r][n[c][r]++] = i;
            else crowded = true;
        }
    }
    // Returns the highest fitting slot, or 0 for none, and the three ways of searching agree in
    // this. The type is compared here, not in the index.
    int restingat(int px, int py, int t) const {
        int found = 0;
        int c, r;
        if (crowded) {
            for (int i = 1; i <= ITEMSLOTS; i++)
                if (type[i] == t && falling[i] == 0 && x[i] == px && y[i] == py) found = i;
        } else if (grid(px, py, c, r)) {
            for (int k = 0; k < n[c][r]; k++)
                if (type[at[c][r][k]] == t && at[c][r][k] > found) found = at[c][r][k];
        } else {
            for (int k = 0; k < offcount; k++) {
                int i = offgrid[k];
                if (type[i] == t && x[i] == px && y[i] == py && i > found) found = i;
            }
        }
        return found;
    }
};

// Finds lines of three or more resting items of one type, both those made by a swap and those that
// form when items have fallen, and turns them into a finished selection.
int findmatches() {
    dropstaleswap();
    static MatchCopy m;
    // The trial exchange is made on a copy, so a swap that forms no line leaves the live items
    // untouched.
    for (int i = 1; i <= ITEMSLOTS; i++) {
        m.type[i] = itemtype[i];
        m.x[i] = itemx[i];
        m.y[i] = itemy[i];
        m.falling[i] = itemfalling[i];
    }
    bool atexchange = swapprogress == 48 && swapa >= 1 && swapa <= ITEMSLOTS && swapb >= 1 && swapb <= ITEMSLOTS;
    // Only the types trade places; each slot keeps its position, birth value and other fields.
    if (atexchange) std::swap(m.type[swapa], m.type[swapb]);
    m.index();
    bool marked[151] = {false};
    bool any = false;
    for (int dir = 0; dir < 2; dir++) {
        int dx = dir == 0 ? 0 : CELLPITCH, dy = dir == 0 ? CELLPITCH : 0;
        for (int i = 1; i <= ITEMSLOTS; i++) {
            int t = m.type[i];
            if (t < 1 || t >= ITEM_FLOOR || t == ITEM_STONE || m.falling[i] != 0) continue;
            // Each item is tested as the middle of three. Longer lines follow from overlapping
            // threes: in a line of five, the second, third and fourth items are middles and
            // together mark all five.
            int a = m.restingat(m.x[i] + dx, m.y[i] + dy, t);
            int b = m.restingat(m.x[i] - dx, m.y[i] - dy, t);
            if (a && b) {
                marked[i] = marked[a] = marked[b] = true;
                any = true;
            }
        }
    }
    if (any) {
        // the lines replace any selection the input made in this frame
        for (int k = 1; k <= BOARDSLOTS; k++) path[k] = 0;
        pathlen = 0;
        clickeditem = 0;
        for (int i = 1; i <= ITEMSLOTS; i++) {
            // Marks are gathered first, so an item where two lines cross is selected once.
            if (!marked[i]) continue;
            selectitem(i);
            // If both swapped items lie in lines, the higher slot becomes clickeditem.
            if (i == swapa || i == swapb) clickeditem = i;
        }
        pathreleased = 1;
        if (atexchange) {
            // The exchange becomes real here. The swap must be cleared with it, or the offsets
            // would draw the items away from their new places.
            std::swap(itemtype[swapa], itemtype[swapb]);
            clearswap();
        }
    } else if (atexchange) {
        // No line was found, so animateswap now brings the items back from offset 48 to 0.
        swapphase = 2;
        boardsound(SND_PUNO, itemx[swapa]);
        boardsound(SND_TURNDOWN, itemx[swapa]);
    }
    return 0;
}

// ---------------------------------------------------------------- drawing the swap
static void drawswapitem(int i, int &zoom, int dx, int dy) {
    // The zoom grows by one per drawn frame up to 10, a scale of 1.2, while an item is picked or
    // moving out, and shrinks on the way back.
    if (swapphase < 2) {
        if (zoom < 10) zoom++;
    } else if (zoom > 0) {
        zoom--;
    }
    int t = itemtype[i];
    if (t < 1 || t > 20) return;
    // Changes the picture alone; the item keeps its type for matching.
    if (t == 4 && gamelevel >= 1 && gamelevel <= 2) t = 11;
    float alpha = GetAlpha();
    float s = 1 + 0.02f * zoom;
    SetDrawScale(s, s);
    float x = (float)(itemx[i] + dx + boardx), y = (float)(itemy[i] + dy);
    drawimg(itemimages[t], x, y);
    SetBlend(BLEND_LIGHT);
    // The second, light picture makes a pulse: its strength runs between 0.2 and 0.6 of the
    // current alpha and repeats every 36 frames.
    SetAlpha(alpha * (0.4f + 0.2f * SinDeg((float)(framecount * 10))));
    drawimg(itemimages[t], x, y);
    SetBlend(BLEND_ALPHA);
    SetAlpha(alpha);
}

int drawswapitems() {
    if (swapa >= 1 && swapa <= BOARDSLOTS && itemtype[swapa] < 100) drawswapitem(swapa, swapscalea, swapdxa, swapdya);
    if (swapb >= 1 && swapb <= BOARDSLOTS && itemtype[swapb] < 100) drawswapitem(swapb, swapscaleb, swapdxb, swapdyb);
    // drawswapitem leaves its scale set, so it is put back here once for both items.
    SetDrawScale(1, 1);
    return 0;
}
