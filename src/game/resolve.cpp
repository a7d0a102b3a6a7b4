// Resolving a selection: removing its items, clearing tiles, breaking stones and chains,
// exploding bombs, making a new bomb and serving the order fish.
#include "game/resolve.h"

#include "frame/sound.h"
#include "game/board.h"
#include "game/hazards.h"
#include "game/orders.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "game/powerbar.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"

// After a selection is released, resolvechain clears its marks, takes a path of three or more off
// the board item by item, then empties the path and passes the result to deliverorder and
// addpoints. For a path item the helpers run from its surroundings inward: stones beside it, the
// tile under it, its chain, its bomb, and last the item itself. removeitem sets the type to 0, so
// later steps test itemtype again to see whether an earlier helper already took the item. Sound
// positions and counts are noted as events happen, until clearsoundqueue resets them.
int bombmade;
int bombsthisframe;
int dirtsoundx = -1, lavasoundx = -1, oilsoundx = -1, stonesoundx = -1, chainsoundx = -1;
int dirtsoundcount, lavasoundcount;

// The stored values are screen x positions, for which 0 is possible, so -1 stands for no event.
int clearsoundqueue() {
    dirtsoundx = lavasoundx = oilsoundx = stonesoundx = chainsoundx = -1;
    dirtsoundcount = lavasoundcount = 0;
    return 0;
}

// The radius grows by 30 pixels per level: level 2 gives 50 + 2 * 30 = 110. With an unknown level
// the radius is 0 and explodebomb removes nothing, since no distance is below 0.
int bombradius(int level) {
    switch (level) {
    case 0: return 50;
    case 1: return 80;
    case 2: return 110;
    case 3: return 140;
    case 4: return 170;
    default: return 0;
    }
}

// n particles of a kind flying out in a ring
static void ring(float x, float y, int kind, int n) {
    // Steps of 36 degrees give ten directions, so n = 20 sends two particles per direction. The x
    // and y speeds are drawn separately, which bends the true angle a little.
    for (int k = 1; k <= n; k++) {
        float vx = RandomInt(1, 7) * CosDeg((float)(36 * k));
        float vy = RandomInt(1, 7) * SinDeg((float)(36 * k));
        addparticle(x, y, kind, vx, vy);
    }
}

static void burst(float x, float y, int kind, int n) {
    for (int k = 1; k <= n; k++) {
        float vx = (float)RandomInt(-7, 7);
        float vy = (float)RandomInt(-7, 7);
        addparticle(x, y, kind, vx, vy);
    }
}

// Takes item i off the board (its cell forgets it).
static void removeitem(int i) {
    // The cell link is read before itemcell is cleared; otherwise cellitem would keep pointing at
    // a removed item. An item without a cell skips this step.
    if (itemcell[i] >= 1 && itemcell[i] <= BOARDSLOTS) cellitem[itemcell[i]] = 0;
    itemcell[i] = 0;
    itemtype[i] = 0;
}

// ---------------------------------------------------------------- tiles
// The tile of cell c cleared at screen point (sx, y); fromitem: under a removed item.
static void cleartile(int c, int sx, int y, bool fromitem) {
    int p = boardplayer();
    // Clearing sets celltile to 0, so a second call for the same cell ends in default and pays no
    // points again.
    switch (celltile[c]) {
    case 1:
        if (fromitem) dirtsoundcount++;
        dirtsoundx = sx;
        playerdirtcleared[p] = addsat(playerdirtcleared[p], 1);
        addparticle((float)sx, (float)y, 304, 0, 0);
        ring((float)sx, (float)y, 1004, 20);
        celltile[c] = 0;
        playertilescleared[p] = addsat(playertilescleared[p], 1);
        addpoints(30, sx, y, 4, 0, 0);
        break;
    case 2:
        if (fromitem) lavasoundcount++;
        lavasoundx = sx;
        addparticle((float)sx, (float)y, 301, 0, 0);
        ring((float)sx, (float)y, 1001, 20);
        celltile[c] = 0;
        playertilescleared[p] = addsat(playertilescleared[p], 1);
        addpoints(30, sx, y, 1, 0, 0);
        playerlavaoilcleared[p] = addsat(playerlavaoilcleared[p], 1);
        break;
    case 3:
        oilsoundx = sx;
        addparticle((float)sx, (float)y, 308, 0, 0);
        ring((float)sx, (float)y, 1008, 20);
        celltile[c] = 0;
        // Oil under a removed item counts in playeroilcleared, other oil in playertilescleared.
        // Both raise playerlavaoilcleared, which the win sequence adds to the dirt count for its
        // tile total.
        if (fromitem) playeroilcleared[p] = addsat(playeroilcleared[p], 1);
        else playertilescleared[p] = addsat(playertilescleared[p], 1);
        addpoints(30, sx, y, 1, 0, 0);
        playerlavaoilcleared[p] = addsat(playerlavaoilcleared[p], 1);
        break;
    default:
        break;
    }
}

// Call this before the item is removed: the tile is found through itemcell, which removeitem sets
// to 0.
int clearspecial(int item) {
    if (item < 1 || item > BOARDSLOTS) return 0;
    int c = itemcell[item];
    if (c < 1 || c > BOARDSLOTS) return 0;
    cleartile(c, itemx[item] + boardx, itemy[item], true);
    return 0;
}

// Works without an item. Passing false leaves the dirt and lava sound counts alone, though the
// sound position is still set.
int clearcellspecial(int cell) {
    if (cell < 1 || cell > BOARDSLOTS) return 0;
    cleartile(cell, cellx[cell] + boardx, celly[cell], false);
    return 0;
}

// ---------------------------------------------------------------- stones and chains
int breakstone(int item) {
    if (item < 1 || item > BOARDSLOTS) return 0;
    int c = itemcell[item];
    // Both the item's cell and that cell's stone mark must be valid, so a stone item whose cell is
    // not marked is left in place.
    if (c < 1 || c > BOARDSLOTS || cellstone[c] != 1) return 0;
    int p = boardplayer();
    int sx = itemx[item] + boardx, y = itemy[item];
    stonesoundx = sx;
    cellstone[c] = 0;
    addparticle((float)sx, (float)y, 307, 0, 0);
    ring((float)sx, (float)y, 1007, 30);
    // The item's type selects the particle kind, so this has to come before removeitem clears it.
    addparticle((float)sx, (float)y, 10000 + itemtype[item], 0, 0);
    addpoints(100, sx, y, 7, 0, 0);
    boardsound(SND_POINTSADD, sx);
    removeitem(item);
    playeritemsremoved[p] = addsat(playeritemsremoved[p], 1);
    return 0;
}

// Breaking a chain also takes the chained item off the board and counts it. Callers see type 0
// afterwards and must not remove or count it again.
int breakchain(int item) {
    if (item < 1 || item > BOARDSLOTS || itemchained[item] != 1) return 0;
    int p = boardplayer();
    if (pu4recent > 0) givetrophy(16, 0);
    int sx = itemx[item] + boardx, y = itemy[item];
    chainsoundx = sx;
    itemchained[item] = 0;
    addparticle((float)sx, (float)y, 307, 0, 0);
    for (int k = 1; k <= 15; k++) {
        float vx = RandomInt(1, 7) * CosDeg((float)(36 * k));
        float vy = RandomInt(1, 7) * SinDeg((float)(36 * k));
        addparticle((float)sx, (float)y, 1008, vx, vy);
        vx = RandomInt(1, 7) * CosDeg((float)(36 * k));
        vy = RandomInt(1, 7) * SinDeg((float)(36 * k));
        addparticle((float)sx, (float)y, 1009, vx, vy);
    }
    addparticle((float)sx, (float)y, 10000 + itemtype[item], 0, 0);
    addpoints(100, sx, y, 7, 0, 0);
    boardsound(SND_CHAIN, sx);
    removeitem(item);
    playeritemsremoved[p] = addsat(playeritemsremoved[p], 1);
    return 0;
}

// ---------------------------------------------------------------- bombs
int explodebomb(int item, int source, int level) {
    // The exploding bomb keeps its type and cell; resolvechain removes it afterwards. itembombdone
    // marks it as exploded, so later blasts skip it.
    if (item < 1 || item > BOARDSLOTS || itemtype[item] != ITEM_BOMB) return 0;
    int p = boardplayer();
    bombsthisframe++;
    // The count runs across calls, so the trophies come with the second explosion, not the first.
    if (bombsthisframe >= 2) {
        givetrophy(11, 0);
        if (pu6recent > 0) givetrophy(17, 0);
        if (pu1recent > 0) givetrophy(15, 0);
    }
    int bx = itemx[item], by = itemy[item];
    int sx = bx + boardx;
    addpoints(100, sx, by, 9, 0, 0);
    rescuebombused = 0;
    itembombdone[item] = 1;
    boardsound(SND_BOMB, sx);
    boardsound(SND_POINTSADD, sx);
    addbubbleburst((float)sx, (float)by, 5, 2);
    addparticle((float)sx, (float)by, 2000, 0, 0);
    burst((float)sx, (float)by, 109, 30);
    int radius = bombradius(level);
    // Position of the last item hit of types 1..19, in board coordinates. Slot 0 stays unused.
    int notex[20] = {0}, notey[20] = {0};
    bool noted[20] = {false};
    for (int j = 1; j <= ITEMSLOTS; j++) {
        if (j == item) continue;
        int t = itemtype[j];
        if (itembombdone[j] != 0 || t <= 0 || itemselected[j] || itemx[j] <= 30 || itemy[j] <= 60) continue;
        // Other bombs are passed over, so a blast does not set off a chain of explosions.
        if (t == ITEM_BOMB || (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST) || t == ITEM_FLOOR) continue;
        float dx = (float)(itemx[j] - bx), dy = (float)(itemy[j] - by);
        int d = TruncToInt(SquareRoot(dx * dx + dy * dy));
        if (t != ITEM_STONE) {
            // The shake fades with distance over the whole board, well past the blast radius: 30
            // at the bomb, 20 at 200 pixels, 0 from 600 on.
            int shake = TruncToInt(30 - 0.05f * d);
            itemshake[j] = shake < 0 ? 0 : (shake > 30 ? 30 : shake);
        }
        if (d >= radius) continue;
        if (t >= 1 && t <= 19) {
            noted[t] = true;
            notex[t] = itemx[j];
            notey[t] = itemy[j];
        }
        // The tile goes first because the stone and chain helpers remove the item and with it the
        // link to its cell. The type is tested again before the last step, so an item they already
        // took is not counted twice.
        clearspecial(j);
        if (itemtype[j] == ITEM_STONE) breakstone(j);
        if (itemtype[j] > 0 && itemchained[j]) breakchain(j);
        if (itemtype[j] > 0) {
            addparticle((float)(itemx[j] + boardx), (float)itemy[j], 10000 + itemtype[j], 0, 0);
            playeritemsremoved[p] = addsat(playeritemsremoved[p], 1);
            removeitem(j);
        }
    }
    // Orders are served after the scan, once per type: five items of type 2 in the blast lead to
    // one delivery, from the last one's position.
    for (int t = 1; t <= 19; t++)
        if (noted[t]) deliverorder(notex[t], notey[t], t);
    return 0;
}

// ---------------------------------------------------------------- the selection
static int pointseffect(int type) {
    switch (type) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 1;
    case 4: return 9;
    case 5: return 3;
    case ITEM_STONE: return 8;
    case ITEM_BOMB: return 9;
    // Fish types pass through as their own effect number; other types give 0.
    default: return (type >= ITEM_FISH_FIRST && type <= ITEM_FISH_LAST) ? type : 0;
    }
}

// True for items exactly one cell pitch apart along one axis. Diagonal neighbours and items
// between grid positions do not count.
static int orthogonalitems(int a, int b) {
    int dx = itemx[b] - itemx[a], dy = itemy[b] - itemy[a];
    return ((dx == CELLPITCH || dx == -CELLPITCH) && dy == 0) || ((dy == CELLPITCH || dy == -CELLPITCH) && dx == 0);
}

int resolvechain() {
    bombmade = 0;
    if (pathreleased == 1) {
        int p = boardplayer();
        // 1: the selection marks cleared
        for (int i = 1; i <= ITEMSLOTS; i++) {
            // The marks go before any explosion. explodebomb skips selected items, so a bomb on
            // the path can now take other path items too; the loop below then finds them with type
            // 0.
            if (!isplayingitem(i)) continue;
            cellarrow[itemcell[i]] = 0;
            cellinpath[itemcell[i]] = 0;
            itemselected[i] = 0;
        }
        int lasttype = 0, lastx = 0, lasty = 0;
        int removed = 0, sumx = 0, sumy = 0, lastremovedtype = 0;
        // 2: a path of three or more is taken off the board
        if (pathlen >= 3) {
            boardsound(SND_TURNUP, 0);
            boardsound(SND_BLUBBER2, 0);
            if (pathlen > 9) givetrophy(6, 0);
            playermoves[p] = addsat(playermoves[p], 1);
            // The item that may turn into a bomb is the clicked one, or else the last on the path,
            // with the index capped at 200.
            int chosen = clickeditem > 0 ? clickeditem : path[pathlen < 200 ? pathlen : 200];
            for (int k = 1; k <= BOARDSLOTS; k++) {
                // Unused path entries are 0 and are skipped here.
                int i = path[k];
                if (i < 1 || i > BOARDSLOTS) continue;
                for (int j = 1; j <= ITEMSLOTS; j++)
                    if (itemtype[j] == ITEM_STONE && orthogonalitems(i, j)) breakstone(j);
                clearspecial(i);
                breakchain(i);
                explodebomb(i, 0, 2);
                bool justbomb = false;
                // This follows explodebomb, so the new bomb does not explode in the same pass. It
                // needs a path of at least four, and a chained item cannot qualify because
                // breakchain has already set its type to 0.
                if (gamelevel > 2 && itemtype[i] == 4 && bombmade == 0 && pathlen > 3 && i == chosen) {
                    itemtype[i] = ITEM_BOMB;
                    justbomb = true;
                    int sx = itemx[i] + boardx;
                    boardsound(SND_PUCOLLECT, sx);
                    bombmade = 1;
                    burst((float)sx, (float)itemy[i], 109, 30);
                    addparticle((float)sx, (float)itemy[i], 309, 0, 0);
                }
                float vx = 0.05f * RandomInt(-100, 100);
                float vy = 0.05f * RandomInt(-100, 100);
                addparticle((float)(itemx[i] + boardx), (float)itemy[i], 21000, vx, vy);
                lasttype = itemtype[i];
                lastx = itemx[i];
                lasty = itemy[i];
                // A fresh bomb stays on the board and is left out of the count. Items taken by a
                // chain or an earlier blast have type 0 and are left out as well.
                if (itemtype[i] > 0 && !justbomb) {
                    addparticle((float)(itemx[i] + boardx), (float)itemy[i], 10000 + itemtype[i], 0, 0);
                    playeritemsremoved[p] = addsat(playeritemsremoved[p], 1);
                    removed++;
                    // Screen positions are summed so the points can appear at the average place of
                    // the removed items.
                    sumx += itemx[i] + boardx - 5;
                    sumy += itemy[i];
                    lastremovedtype = itemtype[i];
                    removeitem(i);
                }
            }
        }
        // 3: the selection emptied; the last item's colour goes to the order fish
        pathlast = pathlen = pathcolour = clickeditem = 0;
        for (int k = 1; k <= BOARDSLOTS; k++) path[k] = 0;
        // With a path shorter than three, type 0 at position 0, 0 is passed on. While puactive[3]
        // is above 0 no delivery is made here.
        if (puactive[3] <= 0) deliverorder(lastx, lasty, lasttype);
        // 4: the points for the removed items
        if (removed > 0) addpoints(10 * removed, sumx / removed, sumy / removed, pointseffect(lastremovedtype), 1, 1);
    }
    pathreleased = 0;
    return 0;
}
