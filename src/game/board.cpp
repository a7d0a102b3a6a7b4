// Board model of a match-3 level: cells, items, level files, board set-up and the map preview.
#include "game/board.h"

#include "frame/images.h"
#include "frame/sound.h"
#include "frame/settings.h"
#include "game/hazards.h"
#include "game/levels.h"
#include "game/orders.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "menus/menu.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"

int cellon[BOARDSLOTS + 1], cellx[BOARDSLOTS + 1], celly[BOARDSLOTS + 1], celltile[BOARDSLOTS + 1];
int cellstone[BOARDSLOTS + 1], cellchain[BOARDSLOTS + 1], cellfish[BOARDSLOTS + 1];
int cellborder[BOARDSLOTS + 1], celltop[BOARDSLOTS + 1], cellitem[BOARDSLOTS + 1], cellrefill[BOARDSLOTS + 1];
int cellhover[BOARDSLOTS + 1], cellinpath[BOARDSLOTS + 1];
int cellarrow[BOARDSLOTS + 1], celllavatimer[BOARDSLOTS + 1], celloiltimer[BOARDSLOTS + 1];

int itemtype[BOARDSLOTS + 1], itemx[BOARDSLOTS + 1], itemy[BOARDSLOTS + 1], itemcell[BOARDSLOTS + 1];
int itemfalling[BOARDSLOTS + 1], itemage[BOARDSLOTS + 1];
int itemsquash[BOARDSLOTS + 1], itemshake[BOARDSLOTS + 1], itemselected[BOARDSLOTS + 1];
int itembombdone[BOARDSLOTS + 1], itemchained[BOARDSLOTS + 1];
int itemhint[BOARDSLOTS + 1], itemborn[BOARDSLOTS + 1];
int itembornserial;

// Filled from index 1, row by row with 20 codes to a row, so row r and column c are at (r - 1) *
// 20 + c. A code is the file's value plus one, which makes 0 mean no cell.
int levelmap[301];
int tilesleft;
int specialcount;
int boardx = -16;
int boardstarted;

int previewcellx[BOARDSLOTS + 1], previewcelly[BOARDSLOTS + 1], previewcellcode[BOARDSLOTS + 1];
int previewcelltile[BOARDSLOTS + 1];
int previewcellfish[BOARDSLOTS + 1], previewcellstone[BOARDSLOTS + 1], previewcellchain[BOARDSLOTS + 1];
int previewcellborder[BOARDSLOTS + 1];
int previewcellitem[BOARDSLOTS + 1];

Image borderimages[25];
Image borderimage, previewcellimage;   // ninerimage and helptileimage belong to the menu images
Image dirtimage, chainimage;
Image lavaimages[9];
Image shadowimage, oilimage, cellimage, cellmaskimage, cellmarkimage, cellglowimage, coinimage;
Image itemimages[21];
Image arrowimages[9];
Image wasteimages[6];

// Cells by grid point (column 0..20, row 0..15) for the position searches; cells are made
// only by addcell and never move. A cell made off the grid makes the searches scan the list.
static int cellgrid[21][16];
// Once set, this stays set until clearcellgrid, and findcell then scans the whole list for each
// search.
static int celloffgrid;

static int gridcol(int x) { return (x % CELLPITCH == 0 && x >= 0 && x <= 960) ? x / CELLPITCH : -1; }
static int gridrow(int y) { return ((y + 20) % CELLPITCH == 0 && y >= -20 && y <= 700) ? (y + 20) / CELLPITCH : -1; }

static void clearcellgrid() {
    for (int c = 0; c <= 20; c++)
        for (int r = 0; r <= 15; r++) cellgrid[c][r] = 0;
    celloffgrid = 0;
}

int findcell(int x, int y) {
    if (!celloffgrid) {
        int c = gridcol(x), r = gridrow(y);
        if (c < 0 || r < 0) return 0;
        int k = cellgrid[c][r];
        if (k > 0 && cellon[k] && cellx[k] == x && celly[k] == y) return k;
        if (k == 0) return 0;
    }
    for (int k = 1; k <= BOARDSLOTS; k++)
        if (cellon[k] && cellx[k] == x && celly[k] == y) return k;
    return 0;
}

int isplayingitem(int i) { return i >= 1 && i <= BOARDSLOTS && itemtype[i] >= 1 && itemtype[i] < ITEM_FLOOR; }

int knownitemtype(int t) {
    return t == ITEM_NONE || (t >= COLOUR_FIRST && t <= COLOUR_LAST) || t == ITEM_STONE || t == ITEM_BOMB ||
           (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST) || t == ITEM_FLOOR;
}

int boardplayer() { return (currentplayer >= 1 && currentplayer <= 15) ? currentplayer : 0; }

void (*boardsoundhook)(int slot, int x);
int (*randomcolourhook)();

void boardsound(int slot, int x) {
    PlayS(slot, x);
    if (boardsoundhook) boardsoundhook(slot, x);
}

int randomcolour() { return randomcolourhook ? randomcolourhook() : RandomInt(1, 5); }

// Draws from RandomInt directly, so randomcolourhook has no effect on the preview. For n below 3 a
// drawn 4 becomes 11.
int randomcolour_preview(int n) {
    int c = RandomInt(1, 5);
    if (c == 4 && n < 3) c = 11;
    return c;
}

// Level 1 gives 13 and level 48 gives 60, where the target stops growing.
int getordertarget(int level) { return level + 12 < 60 ? level + 12 : 60; }

int counttiles() {
    tilesleft = 0;
    for (int c = 1; c <= BOARDSLOTS; c++)
        if (cellon[c] && celltile[c] >= 1 && celltile[c] <= 3) tilesleft++;
    return tilesleft;
}

int itemcount() {
    int n = 0;
    for (int i = 1; i <= BOARDSLOTS; i++)
        if (isplayingitem(i)) n++;
    return n;
}

// ---------------------------------------------------------------- images
int loadmatch3stuff() {
    // The 24 border pieces are loaded with automatic centring off and the images after them with
    // it on. Moving a load across either call changes the setting it is loaded under.
    SetAutoCentreHandle(false);
    for (int k = 1; k <= 24; k++) borderimages[k] = loadimg("data\\match3/border" + std::to_string(k) + ".png");
    SetAutoCentreHandle(true);
    // the interface pictures loaded these two already; the same picture is not loaded twice
    if (!ninerimage) ninerimage = loadimg("data\\/ui/niner.png");
    borderimage = loadimg("data\\/match3/border.png");
    if (!helptileimage) helptileimage = loadimg("data\\/ui/helptileexpl.png");
    previewcellimage = loadimg("data\\match3/cell.png");
    dirtimage = loadimg("data\\match3/dirt.png");
    chainimage = loadimg("data\\match3/chain.png");
    for (int k = 1; k <= 8; k++) lavaimages[k] = loadimg("data\\match3/lava" + std::to_string(k) + ".png");
    shadowimage = loadimg("data\\match3/shadow.png");
    oilimage = loadimg("data\\match3/oil.png");
    cellimage = loadimg("data\\match3/cell.png");
    cellmaskimage = loadimg("data\\match3/cellmask.png");
    cellmarkimage = loadimg("data\\match3/cellmark.png");
    cellglowimage = loadimg("data\\match3/cellglow.png");
    coinimage = loadimg("data\\game/coin.png");
    for (int k = 1; k <= 20; k++) itemimages[k] = loadimg("data\\match3/item1-" + std::to_string(k) + ".png");
    for (int k = 1; k <= 8; k++) arrowimages[k] = loadimg("data\\match3/arrow" + std::to_string(k) + ".png");
    for (int k = 1; k <= 5; k++) wasteimages[k] = loadimg("data\\match3/waste" + std::to_string(k) + ".png");
    return 0;
}

// ---------------------------------------------------------------- records
int addcell(int x, int y, int on, int tile, int fish, int stone, int chain) {
    int c = 1;
    while (c <= BOARDSLOTS && cellon[c] != 0) c++;
    if (c > BOARDSLOTS) return 0;
    cellon[c] = on;
    cellx[c] = x;
    celly[c] = y;
    celltile[c] = tile;
    cellfish[c] = fish;
    cellstone[c] = stone;
    cellchain[c] = chain;
    cellhover[c] = 0;
    cellinpath[c] = 0;
    cellarrow[c] = 0;
    cellborder[c] = 0;
    cellrefill[c] = 0;
    celllavatimer[c] = 0;
    if (tile == 2) celllavatimer[c] = 40;
    int gc = gridcol(x), gr = gridrow(y);
    if (gc < 0 || gr < 0) celloffgrid = 1;
    else if (cellgrid[gc][gr] == 0 || !cellon[cellgrid[gc][gr]]) cellgrid[gc][gr] = c;
    else celloffgrid = 1;   // two cells at one point: let the searches scan
    return c;
}

int additem(int x, int y, int type, int falling, int cell) {
    int i = 1;
    while (i <= ITEMSLOTS && itemtype[i] != 0) i++;
    if (i > ITEMSLOTS) return 0;
    itemx[i] = x;
    itemy[i] = y;
    itemtype[i] = type;
    itemfalling[i] = falling;
    itemsquash[i] = 0;
    itemshake[i] = 0;
    itemselected[i] = 0;
    itemhint[i] = 0;
    itemage[i] = 0;
    itembombdone[i] = 0;
    itemchained[i] = 0;
    itemborn[i] = ++itembornserial;
    if (cell >= 1 && cell <= BOARDSLOTS && cellchain[cell] == 1) itemchained[i] = 1;
    return i;
}

int addpreviewcell(int x, int y, int code, int tile, int fish, int stone, int chain) {
    int c = 1;
    while (c <= BOARDSLOTS && previewcellcode[c] != 0) c++;
    if (c > BOARDSLOTS) return 0;
    previewcellx[c] = x;
    previewcelly[c] = y;
    previewcellcode[c] = code;
    previewcelltile[c] = tile;
    previewcellfish[c] = fish;
    previewcellstone[c] = stone;
    previewcellchain[c] = chain;
    previewcellborder[c] = 0;
    return c;
}

// ---------------------------------------------------------------- level files
std::string levelfilepath(int n) {
    // The number is padded to three digits: 7 gives lvla007, 42 gives lvla042 and 120 gives
    // lvla120.
    std::string d = std::to_string(n);
    if (n < 10) return "data\\levelz/lvla00" + d + ".lvl";
    if (n < 100) return "data\\levelz/lvla0" + d + ".lvl";
    return "data\\levelz/lvla" + d + ".lvl";
}

int readlevelfile(int n) {
    std::string path = levelfilepath(n);
    std::vector<uint8_t> data;
    // 300 values of 4 bytes; a file far larger than that is no level file
    bool found = ReadWholeFile(path, data, (size_t)64 << 10);
    int values = found ? (int)(data.size() / 4) : 0;
    if (values > 300) values = 300;
    for (int k = 0; k < 300; k++) {
        int64_t v = -1;   // a missing value is no cell
        if (k < values) {
            uint32_t u = (uint32_t)data[4 * k] | ((uint32_t)data[4 * k + 1] << 8) |
                         ((uint32_t)data[4 * k + 2] << 16) | ((uint32_t)data[4 * k + 3] << 24);
            v = (int32_t)u;
        }
        int64_t code = v + 1;
        if (code > 1000000) code = 1000000;
        if (code < -1000000) code = -1000000;
        levelmap[k + 1] = (int)code;
    }
    // Codes above 103 mean an order fish of a size no level has: a sign of a damaged file.
    int strange = 0;
    for (int k = 1; k <= values; k++)
        if (levelmap[k] > 103) strange++;
    if (strange > 0)
        DebugLine("Level file damaged: " + path + " holds " + std::to_string(strange) +
                  " values above any cell code; they make no cell");
    if (found && data.size() > 1200)
        DebugLine("Level file longer than 300 values: " + path + " (" + std::to_string(data.size()) +
                  " bytes); the rest is not read");
    if (!found) DebugLine("Level file " + ReadProblem() + ": " + path);
    else if (values < 300)
        DebugLine("Level file short: " + path + " holds " + std::to_string(values) + " of 300 values");
    return values;
}

// Codes for trapped fish (3), stone (5) and chain (6) give 0 here, so a cell read from a file
// carries at most one of these features.
static int tileofcode(int code) {
    if (code == 4) return 1;
    if (code == 7) return 2;
    if (code == 8) return 3;
    return 0;
}

// ---------------------------------------------------------------- borders
int borderpiece(int n, int s, int w, int e, int ne, int se, int sw, int nw) {
    // Each argument is nonzero when a cell lies on that side. The tests overlap and the last match
    // wins, so their order matters: with w, e and se set, piece 1 matches first and 16 replaces
    // it. A cell with all eight neighbours, or with none, gets 0.
    int piece = 0;
    if (w && e && !n && !nw && !ne) piece = 1;
    if (w && e && !s && !sw && !se) piece = 2;
    if (n && s && !w && !nw && !sw) piece = 3;
    if (n && s && !e && !ne && !se) piece = 4;
    if (e && !n && !w && !ne && !sw) piece = 5;
    if (w && !n && !e && !nw && !se) piece = 6;
    if (w && !s && !e && !sw && !ne) piece = 7;
    if (e && !s && !w && !se && !nw) piece = 8;
    if (n && se && !e) piece = 9;
    if (n && sw && !w) piece = 10;
    if (e && nw && !n) piece = 11;
    if (w && ne && !n) piece = 12;
    if (s && ne && !e) piece = 13;
    if (s && nw && !w) piece = 14;
    if (e && sw && !s) piece = 15;
    if (w && se && !s) piece = 16;
    // These tests must stay after the earlier ones. With just e and nw set, 5 matches, then 11,
    // and finally 17, which is the result.
    if (e && nw && !s && !w && !se) piece = 17;
    if (w && ne && !s && !e && !sw) piece = 18;
    if (w && se && !n && !e && !nw) piece = 19;
    if (e && sw && !n && !w && !ne) piece = 20;
    if (s && nw && !n && !e && !se) piece = 21;
    if (s && ne && !n && !w && !sw) piece = 22;
    if (n && se && !s && !w && !nw) piece = 23;
    if (n && sw && !s && !e && !ne) piece = 24;
    return piece;
}

// ---------------------------------------------------------------- saved boards
int savedboardvalid(int p) {
    if (p < 0 || p > 16) return 0;
    int markers = 0;
    for (int i = 1; i <= BOARDSLOTS; i++) {
        int t = saveditemtype[p][i];
        if (!knownitemtype(t)) return 0;
        if (t != 0) {
            if (i > ITEMSLOTS) return 0;   // the live board never uses item slots above ITEMSLOTS
            int x = saveditemx[p][i], y = saveditemy[p][i];
            if (x % CELLPITCH != 0 || x < 96 || x > 960 || y < -20 || y > 748) return 0;
            if (t == ITEM_FLOOR) markers++;
        }
        if (savedtile[p][i] < 0 || savedtile[p][i] > 3) return 0;
        if (savedstone[p][i] != 0 && savedstone[p][i] != 1) return 0;
        if (savedchaincell[p][i] != 0 && savedchaincell[p][i] != 1) return 0;
        if (saveditemchained[p][i] != 0 && saveditemchained[p][i] != 1) return 0;
    }
    return markers > 0;
}

// An order fish stands where the level file put it: on the place of a cell of the 20 x 15 grid
// (x = 48 column, y = 48 row - 20). One anywhere else could never be served.
static bool orderonboard(int x, int y) {
    return x >= CELLPITCH && x <= 960 && x % CELLPITCH == 0 && y >= 28 && y <= 700 && (y + 20) % CELLPITCH == 0;
}

int savedgameresumable(int p) {
    if (!savedboardvalid(p)) return 0;
    int fish = 0;
    for (int s = 1; s <= 20; s++) {
        if (ordersize[p][s] < 1 || ordersize[p][s] > 3) continue;   // dropped by the set-up
        if (!orderonboard(orderx[p][s], ordery[p][s])) return 0;
        fish++;
    }
    return playerfishes[p] >= ordertarget || fish > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- set-up
// Turns the items in the column below (x, y) into free slots, scanning item slots in order
// until a floor marker or a stone of that column is met.
static void clearbelow(int x, int y) {
    for (int j = 1; j <= BOARDSLOTS; j++) {
        if (itemtype[j] == 0 || itemx[j] != x || itemy[j] <= y) continue;
        if (itemtype[j] == ITEM_FLOOR || itemtype[j] == ITEM_STONE) break;
        itemtype[j] = 0;
    }
}

// Later lines override earlier ones, so the last matching line decides. Level 7 draws four times
// and keeps the last draw, 1 or 2; level 10 also draws but ends with the fixed 3. Callers add 12
// to get item types 13 to 18.
static int trappedfishkind(int level) {
    int kind = RandomInt(1, 6);
    if (level < 27) kind = RandomInt(1, 4);
    if (level < 14) kind = RandomInt(1, 3);
    if (level < 9) kind = RandomInt(1, 2);
    if (level < 4) kind = 1;
    if (level == 2) kind = 1;
    if (level == 5) kind = 2;
    if (level == 10) kind = 3;
    if (level == 15) kind = 4;
    if (level == 27) kind = 5;
    if (level == 28) kind = 6;
    return kind;
}

static void emptyboard() {
    for (int i = 1; i <= BOARDSLOTS; i++) {
        cellon[i] = 0;
        itemtype[i] = 0;
        itemage[i] = 0;
    }
    clearcellgrid();
}

int preparelevelmatch3() {
    int p = boardplayer();
    // 1: the level's counters and an empty board
    rescuebombused = 0;
    specialcount = 0;
    orderslots = 0;
    ordertarget = getordertarget(chosenlevel);
    emptyboard();
    // A damaged saved board, or saved orders that leave no fish to serve before the target is
    // reached, cannot be resumed: the level starts afresh from its level file, orders included
    // (a resumed level keeps no trapped fish and no orders of its file, so it could not be won).
    if (playerresume[p] == 1 && !savedgameresumable(p)) {
        DebugLine("Saved board rejected, the level starts afresh");
        playerresume[p] = 0;
    }
    // 2: the level file
    int level = (gamelevel >= 1 && gamelevel <= 200) ? gamelevel : 0;
    readlevelfile(level > 0 ? levelscene[level] : 0);
    // 3: the order slots: cleared for a new level, checked and counted for a resumed one
    if (playerresume[p] != 1) {
        for (int s = 1; s <= 20; s++) {
            ordersize[p][s] = 0;
            orderx[p][s] = 0;
            ordery[p][s] = 0;
            orderkind[p][s] = 0;
            orderreserved9[p][s] = 0;
            orderreserved10[p][s] = 0;
            orderreserved11[p][s] = 0;
            orderreserved13[p][s] = 0;
            for (int w = 1; w <= 6; w++) {
                orderwish[p][s][w] = 0;
                orderdelivery[p][s][w] = 0;
                orderwishreserved[p][s][w] = 0;
            }
        }
        playerfishes[p] = 0;
    } else {
        for (int s = 1; s <= 20; s++) {
            if (ordersize[p][s] < 0 || ordersize[p][s] > 3) {   // only fish of one to three wishes exist
                ordersize[p][s] = 0;
                for (int w = 1; w <= 6; w++) orderwish[p][s][w] = 0;
            }
            orderlost[s] = 0;
            if (ordersize[p][s] > 0) orderslots = s;
        }
    }
    // 4: cells, tiles and order fish from the level's codes
    tilesleft = 0;
    for (int r = 1; r <= 15; r++) {
        for (int c = 1; c <= 20; c++) {
            int code = levelmap[(r - 1) * 20 + c];
            if (code >= 1 && code <= 98) {
                int tile = tileofcode(code);
                if (tile > 0) {
                    tilesleft++;
                    specialcount = tilesleft;
                }
                if (c >= 2 && r >= 2)
                    addcell(CELLPITCH * c, CELLPITCH * r - 20, 1, tile, (code == 3 && playerresume[p] != 1) ? 1 : 0,
                            code == 5 ? 1 : 0, code == 6 ? 1 : 0);
            } else if (code >= 101 && code <= 103 && playerresume[p] != 1) {
                addorder(CELLPITCH * c, CELLPITCH * r - 20, code - 100, 0);
            }
        }
    }
    // 5: tops, the cells with no cell above them
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (!cellon[k]) continue;
        celltop[k] = findcell(cellx[k], celly[k] - CELLPITCH) ? 0 : 1;
    }
    // 6: a floor marker below every cell
    for (int k = 1; k <= BOARDSLOTS; k++)
        if (cellon[k]) additem(cellx[k], celly[k] + CELLPITCH, ITEM_FLOOR, 0, 0);
    // 7: borders
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (!cellon[k]) continue;
        int x = cellx[k], y = celly[k];
        const int d = CELLPITCH;
        cellborder[k] = borderpiece(findcell(x, y - d) > 0, findcell(x, y + d) > 0, findcell(x - d, y) > 0,
                                    findcell(x + d, y) > 0, findcell(x + d, y - d) > 0, findcell(x + d, y + d) > 0,
                                    findcell(x - d, y + d) > 0, findcell(x - d, y - d) > 0);
    }
    // 8: a saved board that cannot be resumed was turned down before step 2
    // 9: an item of a colour on every cell
    int count = 0;
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (!cellon[k]) continue;
        for (int j = 1; j <= BOARDSLOTS; j++)
            if (itemtype[j] == ITEM_FLOOR && itemx[j] == cellx[k] && itemy[j] == celly[k]) itemtype[j] = 0;
        count++;
        int colour = (gamelevel == 1) ? (count % 3) + 1 : randomcolour();
        additem(cellx[k], celly[k], colour, 0, k);
    }
    // 10: trapped fish, stones and chains; the column below a stone or a chain is emptied
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (!cellon[k]) continue;
        for (int j = 1; j <= BOARDSLOTS; j++) {
            if (itemx[j] != cellx[k] || itemy[j] != celly[k] || itemtype[j] < 1 || itemtype[j] > 99) continue;
            if (cellfish[k] == 1) itemtype[j] = ITEM_FISH_FIRST - 1 + trappedfishkind(gamelevel);
            if (cellstone[k] == 1) {
                itemtype[j] = ITEM_STONE;
                clearbelow(cellx[k], celly[k]);
            }
            if (cellchain[k] == 1) clearbelow(cellx[k], celly[k]);
        }
    }
    // 11: a resumed level takes back its saved board and score
    if (playerresume[p] == 1) {
        for (int i = 1; i <= BOARDSLOTS; i++) {
            itemtype[i] = 0;
            itemfalling[i] = 0;
            itemsquash[i] = 0;
            itemshake[i] = 0;
            itemselected[i] = 0;
            itembombdone[i] = 0;
            itemhint[i] = 0;
            itemage[i] = 0;
        }
        for (int i = 1; i <= BOARDSLOTS; i++) {
            celltile[i] = savedtile[p][i];
            cellstone[i] = savedstone[p][i];
            cellchain[i] = savedchaincell[p][i];
            itemx[i] = saveditemx[p][i];
            itemy[i] = saveditemy[p][i];
            itemtype[i] = saveditemtype[p][i];
            itemchained[i] = saveditemchained[p][i];
            itemborn[i] = ++itembornserial;
            if (celltile[i] == 2) celllavatimer[i] = 40;
        }
        levelscore = playerlevelscore[p];
    }
    // 12: the selection, the cell links, the swap and the deliveries emptied
    wincounter = 0;
    pathcolour = 0;
    pathlast = 0;
    pathlen = 0;
    clickeditem = 0;
    pathreleased = 0;
    for (int k = 1; k <= BOARDSLOTS; k++) path[k] = 0;
    for (int k = 1; k <= BOARDSLOTS; k++) {
        cellitem[k] = 0;
        itemcell[k] = 0;
        celloiltimer[k] = (cellon[k] && celltile[k] == 3) ? 40 : 0;
    }
    swapa = swapb = swapprogress = swapphase = swapscalea = swapscaleb = 0;
    swapdxa = swapdya = swapdxb = swapdyb = 0;
    playerresume[p] = 0;
    for (int s = 1; s <= 20; s++)
        for (int w = 1; w <= 6; w++) orderdelivery[p][s][w] = 0;
    counttiles();

    // A board without any order fish to serve could never be won: it is not started.
    int fish = 0;
    for (int s = 1; s <= 20; s++)
        if (ordersize[p][s] > 0) fish++;
    boardstarted = (fish > 0 || playerfishes[p] >= ordertarget) ? 1 : 0;
    if (!boardstarted) {
        DebugLine("Level " + std::to_string(gamelevel) + " has no order fish and is not started");
        emptyboard();
        tilesleft = 0;
    }
    return boardstarted;
}

// ---------------------------------------------------------------- breaking up lines at the start
static int itemat(int x, int y, int type) {
    for (int j = 1; j <= ITEMSLOTS; j++)
        if (itemtype[j] == type && itemx[j] == x && itemy[j] == y) return j;
    return 0;
}

static int typeat(int x, int y) {
    for (int j = 1; j <= ITEMSLOTS; j++)
        if (itemtype[j] != 0 && itemx[j] == x && itemy[j] == y) return itemtype[j];
    return 0;
}

// A colour that differs from every orthogonal neighbour of item i.
static int colourapart(int i) {
    int x = itemx[i], y = itemy[i];
    int n[4] = {typeat(x, y - CELLPITCH), typeat(x, y + CELLPITCH), typeat(x - CELLPITCH, y), typeat(x + CELLPITCH, y)};
    for (int c = 1; c <= 5; c++)
        if (c != n[0] && c != n[1] && c != n[2] && c != n[3]) return c;
    return 1;
}

// One pass of both sweeps; returns the number of items re-coloured.
static int no3pass(bool random) {
    int changed = 0;
    for (int dir = 0; dir < 2; dir++) {
        int dx = dir == 0 ? 0 : CELLPITCH, dy = dir == 0 ? CELLPITCH : 0;
        for (int i = 1; i <= ITEMSLOTS; i++) {
            int t = itemtype[i];
            if (t < 1 || t >= ITEM_FLOOR || t == ITEM_STONE) continue;
            if (itemat(itemx[i] + dx, itemy[i] + dy, t) && itemat(itemx[i] - dx, itemy[i] - dy, t)) {
                itemtype[i] = random ? randomcolour() : colourapart(i);
                changed++;
            }
        }
    }
    return changed;
}

int makeno3groups() {
    // Random passes until nothing changes; after 100 passes (a generator that keeps giving the
    // same colour) each item still in a line takes a colour unlike its neighbours, which
    // can make no new line.
    for (int pass = 0; pass < 100; pass++)
        if (no3pass(true) == 0) return 0;
    no3pass(false);
    return 0;
}

// ---------------------------------------------------------------- preview
static int previewcellat(int x, int y) {
    for (int k = 1; k <= BOARDSLOTS; k++)
        if (previewcellcode[k] > 0 && previewcellx[k] == x && previewcelly[k] == y) return k;
    return 0;
}

int preparelevelpreview(int n) {
    for (int k = 1; k <= BOARDSLOTS; k++) {
        previewcellcode[k] = 0;
        previewcellitem[k] = 0;
    }
    readlevelfile(n);
    for (int r = 2; r <= 15; r++)
        for (int c = 2; c <= 20; c++) {
            int code = levelmap[(r - 1) * 20 + c];
            if (code > 0)
                addpreviewcell(CELLPITCH * c, CELLPITCH * r, code, code <= 98 ? tileofcode(code) : 0, code == 3,
                               code == 5, code == 6);
        }
    for (int k = 1; k <= BOARDSLOTS; k++) {
        int code = previewcellcode[k];
        if (code < 1 || code > 99) continue;
        int x = previewcellx[k], y = previewcelly[k];
        const int d = CELLPITCH;
        previewcellborder[k] =
            borderpiece(previewcellat(x, y - d) > 0, previewcellat(x, y + d) > 0, previewcellat(x - d, y) > 0,
                        previewcellat(x + d, y) > 0, previewcellat(x + d, y - d) > 0, previewcellat(x + d, y + d) > 0,
                        previewcellat(x - d, y + d) > 0, previewcellat(x - d, y - d) > 0);
    }
    for (int k = 1; k <= BOARDSLOTS; k++)
        if (previewcellcode[k] >= 1 && previewcellcode[k] <= 99) previewcellitem[k] = randomcolour_preview(n);
    for (int k = 1; k <= BOARDSLOTS; k++)
        if (previewcellcode[k] > 0 && previewcellfish[k]) previewcellitem[k] = 12 + trappedfishkind(n);
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (previewcellcode[k] <= 0 || previewcellstone[k] != 1) continue;
        previewcellitem[k] = 7;
        for (int j = 1; j <= BOARDSLOTS; j++)
            if (previewcellcode[j] > 0 && previewcellcode[j] < 100 && previewcellx[j] == previewcellx[k] &&
                previewcelly[j] > previewcelly[k] && previewcellitem[j] > 0)
                previewcellitem[j] = 0;
    }
    return 0;
}
