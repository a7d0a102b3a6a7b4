// Hazards (lava and oil), the move search with hints and the rescue bomb, and the shock ring.
#include "game/hazards.h"

#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/sound.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/particles.h"
#include "frame/images.h"
#include "game/powerbar.h"

// Runs the timed dangers and helpers of a match-3 board. spreadhazards ages lava and oil and lets
// them creep into neighbouring cells. checkmoves looks for three touching items and checkswapmoves
// for a swap that makes a line; both share the hint fields and idleframes, show a hint after a
// long wait, and turn an item into a rescue bomb when they find no move. Each adds 1 to idleframes
// per call, so running both in one frame would halve the waiting times. doshockwave recolours
// items as a ring grows from the screen centre.
int lavacells;
int idleframes;
int hinta, hintb, hintc, hintdir;
int rescuebombused;
int shockring;

// ---------------------------------------------------------------- lava and oil
static int lavaeligible(int c) {
    int it = cellitem[c];
    int t = (it >= 1 && it <= BOARDSLOTS) ? itemtype[it] : 0;
    if (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST) return 1;
    return celltile[c] == 0 && t != ITEM_STONE;
}

int spreadhazards() {
    if (popupopen != 0 || paused != -1 || gameframe <= 150 || wincounter != 0) return 0;
    int n = lavacells > 0 ? lavacells : 1;   // a spread needs lava, so the count is at least 1
    lavacells = 0;
    for (int c = 1; c <= BOARDSLOTS; c++) {
        if (!cellon[c]) continue;
        if (celltile[c] == 2) {
            lavacells++;
            celllavatimer[c]++;
            if (celllavatimer[c] < 40) {
                float vx = 0.02f * RandomInt(-100, 100);
                float vy = 0.02f * RandomInt(-180, 20);
                addparticle((float)(cellx[c] + boardx), (float)celly[c], 101, vx, vy);
            }
            if (celllavatimer[c] >= 100) {
                celllavatimer[c] = 40;
                for (int d = 1; d <= BOARDSLOTS; d++) {
                    if (d == c || !cellon[d]) continue;
                    int dx = cellx[d] - cellx[c], dy = celly[d] - celly[c];
                    bool orth = (dx == 0 && (dy == CELLPITCH || dy == -CELLPITCH)) ||
                                (dy == 0 && (dx == CELLPITCH || dx == -CELLPITCH));
                    if (!orth || !lavaeligible(d)) continue;
                    if (RandomInt(1, 7 * n) != 1) continue;
                    celllavatimer[d] = 1;
                    celltile[d] = 2;
                    boardsound(SND_LAVAAPPEAR, cellx[d]);
                    float vx = 0.02f * RandomInt(-100, 100);
                    float vy = 0.02f * RandomInt(-100, 100);
                    addparticle((float)(cellx[d] + boardx), (float)(celly[d] - 30), 968, vx, vy);
                }
            }
        } else if (celltile[c] == 3) {
            celloiltimer[c]++;
            if (celloiltimer[c] > 200 && RandomInt(1, 400) == 1) {
                int b = findcell(cellx[c], celly[c] + CELLPITCH);
                if (b && celloiltimer[b] < 1) {
                    celloiltimer[b] = 1;
                    celltile[b] = 3;
                    addoilsplash(cellx[b] + boardx, celly[b]);
                    boardsound(SND_OILAPPEAR, cellx[b]);
                }
            }
        }
    }
    return 0;
}

// ---------------------------------------------------------------- move search
int checkframe() {
    // The search compares many pairs of items, so it runs only at frames 1, 151, 301 and so on,
    // and only while nothing else is going on.
    return gameframe % 150 == 1 && wincounter == 0 && powerupactive == 0 && popupopen == 0 && paused == -1;
}

static int orthogonalitems(int a, int b) {
    int dx = itemx[b] - itemx[a], dy = itemy[b] - itemy[a];
    return ((dx == CELLPITCH || dx == -CELLPITCH) && dy == 0) || ((dy == CELLPITCH || dy == -CELLPITCH) && dx == 0);
}

// The rescue bomb waits for a bomb to explode; one that left the board without exploding
// (a chained bomb is broken with its chain) frees the rescue as well.
static int rescueallowed() {
    if (rescuebombused == 0) return 1;
    for (int i = 1; i <= ITEMSLOTS; i++)
        if (itemtype[i] == ITEM_BOMB) return 0;
    return 1;
}

static void giverescuebomb(bool skipchained) {
    for (int pick = 1; pick <= 199; pick++) {
        int i = RandomInt(1, 150);
        int t = itemtype[i];
        if (t < 1 || t >= ITEM_FLOOR || t == ITEM_STONE || t == ITEM_BOMB) continue;
        if (skipchained && itemchained[i]) continue;
        itemtype[i] = ITEM_BOMB;
        int sx = itemx[i] + boardx;
        // the group and path search pans it at the item's screen x, the swap search at its board x
        boardsound(SND_PUCOLLECT, skipchained ? sx : itemx[i]);
        rescuebombused = 1;
        for (int k = 1; k <= 50; k++) {
            float vx = (float)RandomInt(-7, 7);
            float vy = (float)RandomInt(-7, 7);
            addparticle((float)sx, (float)itemy[i], 109, vx, vy);
        }
        addparticle((float)sx, (float)itemy[i], 309, 0, 0);
        return;
    }
}

int checkmoves() {
    hinta = 0;
    bool check = checkframe();
    if (check) {
        for (int i = 1; i <= ITEMSLOTS; i++) {
            int t = itemtype[i];
            if (t < 1 || t >= ITEM_FLOOR || t == ITEM_STONE) continue;
            int f = 0;
            for (int k = 1; k <= ITEMSLOTS; k++) {
                if (k == i || itemtype[k] != t || !orthogonalitems(i, k)) continue;
                if (f == 0) {
                    f = k;
                } else {
                    hinta = i;
                    hintb = k;
                    hintc = f;
                }
            }
        }
    }
    idleframes++;
    if (check && hinta > 0 && idleframes > 400 && shockring == 0) {
        idleframes = 0;
        itemhint[hinta] = itemhint[hintb] = itemhint[hintc] = 1;
        for (int pass = 1; pass <= 7; pass++)
            for (int a = 1; a <= ITEMSLOTS; a++) {
                if (itemhint[a] <= 0 || itemtype[a] <= 0) continue;
                for (int b = 1; b <= ITEMSLOTS; b++)
                    if (itemtype[b] == itemtype[a] && orthogonalitems(a, b)) itemhint[b] = 1;
            }
        boardsound(SND_HINT, itemx[hinta]);
    }
    if (check && hinta == 0 && idleframes > 100 && rescueallowed()) giverescuebomb(true);
    return 0;
}

// The types the swap-mode hint tries to move. This set differs from the shockwave's
// (doshockwave) on purpose, both are the game's rules: the hint's search takes in trapped fish
// of kinds 5 and 6 (met from level 27 on) and leaves out kinds 1..4, while the shockwave gives
// what it passes a new colour, so it touches colour items only and never a fish (a recoloured
// fish would be lost to its order). Type 6 is no item type; both sets name it as the rules do.
static int swapsearchable(int t) {
    return !(t == ITEM_NONE || t == 6 || t == ITEM_STONE || t == ITEM_BOMB ||
             (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_FIRST + 3) || t == ITEM_FLOOR);
}

int checkswapmoves() {
    hinta = 0;
    bool check = checkframe();
    if (check) {
        static int ct[151], cx[151], cy[151];
        for (int d = 1; d <= 4 && hinta == 0; d++) {
            for (int i = 1; i <= ITEMSLOTS && hinta == 0; i++) {
                if (!swapsearchable(itemtype[i])) continue;
                for (int j = 1; j <= ITEMSLOTS; j++) {
                    ct[j] = itemtype[j];
                    cx[j] = itemx[j];
                    cy[j] = itemy[j];
                }
                // the neighbour k on side d of i
                int wx = cx[i], wy = cy[i];
                if (d == 1) wx -= CELLPITCH;
                if (d == 2) wx += CELLPITCH;
                if (d == 3) wy -= CELLPITCH;
                if (d == 4) wy += CELLPITCH;
                int k = 0;
                for (int j = 1; j <= ITEMSLOTS && !k; j++)
                    if (j != i && swapsearchable(ct[j]) && cx[j] == wx && cy[j] == wy) k = j;
                if (!k) continue;
                int tmp = ct[i];
                ct[i] = ct[k];
                ct[k] = tmp;
                int t = ct[i];
                auto has = [&](int px, int py) {
                    for (int j = 1; j <= ITEMSLOTS; j++)
                        if (j != i && ct[j] == t && cx[j] == px && cy[j] == py) return true;
                    return false;
                };
                int x = cx[i], y = cy[i];
                bool line = has(x, y + CELLPITCH) && (has(x, y - CELLPITCH) || has(x, y + 2 * CELLPITCH));
                if (!line) line = has(x + CELLPITCH, y) && (has(x - CELLPITCH, y) || has(x + 96, y));
                if (line) {
                    hinta = k;
                    hintb = i;
                    hintdir = d;
                }
            }
        }
    }
    idleframes++;
    if (check && hinta > 0 && idleframes > 400 && shockring == 0) {
        idleframes = 0;
        itemhint[hinta] = itemhint[hintb] = 1;
        if (itemcell[hinta] > 0) cellarrow[itemcell[hinta]] = hintdir;
        boardsound(SND_HINT, itemx[hinta]);
    }
    if (check && hinta == 0 && idleframes > 100 && rescueallowed()) giverescuebomb(false);
    return 0;
}

// ---------------------------------------------------------------- shock ring
// The ink ring itself: blobs of ink on the circle the shock ring has reached, thinning out as it
// grows, drawn over the board (the items it passes flash on their own).
int drawshockring() {
    if (shockring <= 0) return 0;
    float A = GetAlpha();
    float r = (float)shockring;
    float fade = 1 - r / 600.0f;
    if (fade <= 0) return 0;
    int n = SHOCKRINGBLOBS;
    SetDrawScale(0.8f, 0.8f);
    SetAlpha(A * 0.85f * fade);
    for (int k = 0; k < n; k++) {
        float a = 360.0f * k / n + (float)(framecount % 360);
        drawimg(glbimages[2], centerx + r * CosDeg(a), centery + r * SinDeg(a));
    }
    SetBlend(BLEND_LIGHT);
    SetAlpha(A * 0.5f * fade);
    for (int k = 0; k < n; k++) {
        float a = 360.0f * (k + 0.5f) / n + (float)(framecount % 360);
        drawimg(glbimages[2], centerx + r * CosDeg(a), centery + r * SinDeg(a));
    }
    SetBlend(BLEND_ALPHA);
    SetDrawScale(1, 1);
    SetAlpha(A);
    return 0;
}

int doshockwave() {
    if (shockring <= 0) return 0;
    if (shockring < 30) boardsound(SND_TURNUP, centerx);
    for (int i = 1; i <= ITEMSLOTS; i++) {
        int t = itemtype[i];
        if (itemy[i] < 130) continue;
        // colour items only (see swapsearchable for why the hint's set differs)
        if (t == ITEM_NONE || t == 6 || t == ITEM_STONE || t == ITEM_BOMB ||
            (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST) || t == ITEM_FLOOR)
            continue;
        float ddx = (float)(centerx - itemx[i] - boardx), ddy = (float)(centery - itemy[i]);
        int d = TruncToInt(SquareRoot(ddx * ddx + ddy * ddy));
        if (d - 50 < shockring && shockring < d) {
            itemtype[i] = randomcolour();
            float sx = (float)(itemx[i] + boardx), sy = (float)itemy[i];
            addparticle(sx, sy, 1300 + RandomInt(1, 9), 0, 0);
            if (fps > 30) {
                int kind = 100 + RandomInt(1, 9);
                float vx = (float)RandomInt(-10, 10);
                float vy = (float)RandomInt(-10, 10);
                addparticle(sx, sy, kind, vx, vy);
            }
        }
    }
    shockring += 15;
    if (shockring > 600) shockring = 0;
    return 0;
}
