// The level bot: plays a match-3 board through the pointer as a reasonable player would.
#include "game/levelbot.h"

#include <algorithm>
#include <vector>

#include "frame/mainloop.h"
#include "frame/popup.h"
#include "game/board.h"
#include "game/hazards.h"
#include "game/orders.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/powerbar.h"
#include "game/players.h"
#include "game/playmodes.h"

int botmoves;
int botlastscore;
int botkey;
int botswitches;
int botthinkframes = 8;

namespace {

// The board as the bot sees it: resting items by grid point (column 0..20, row 0..16 for
// x = 48 c, y = 48 r - 20).
const int COLS = 21, ROWS = 17;
int gitem[COLS][ROWS];
int gtype[COLS][ROWS];
int gcell[COLS][ROWS];
float want[20];          // value of delivering each colour now
int tilerows[COLS][ROWS];   // rows of the tile cells of each column
int tilecount[COLS];
float stirweight;          // value of moving the items around a tile that no move reaches

struct Step {
    int item, born, x, y, down;
};
std::vector<Step> plan;
size_t planpos;
int lastx, lasty;
int settledframes;
int waitframes;
int lasttiles, lastfish, lastprogress;   // when the bot last cleared a tile or served a fish
int lasttileprogress;                     // when the tile count last reached a new low
int lowesttiles;
int nomoveframes;
int helppress;   // the bot's button on the play-mode help, toggled each frame

bool ongrid(int c, int r) { return c >= 0 && c < COLS && r >= 0 && r < ROWS; }

int tilevalue(int cell) {
    if (cell <= 0) return 0;
    switch (celltile[cell]) {
    case 1: return 100;
    case 2: return 140;   // lava spreads: clear it first
    case 3: return 110;
    default: return 0;
    }
}

void readboard() {
    for (int c = 0; c < COLS; c++) {
        tilecount[c] = 0;
        for (int r = 0; r < ROWS; r++) gitem[c][r] = gtype[c][r] = gcell[c][r] = 0;
    }
    for (int k = 1; k <= BOARDSLOTS; k++) {
        if (!cellon[k] || cellx[k] % CELLPITCH || (celly[k] + 20) % CELLPITCH) continue;
        int c = cellx[k] / CELLPITCH, r = (celly[k] + 20) / CELLPITCH;
        if (!ongrid(c, r)) continue;
        gcell[c][r] = k;
        if (celltile[k] > 0) tilerows[c][tilecount[c]++] = r;
    }
    for (int i = 1; i <= ITEMSLOTS; i++) {
        if (!isplayingitem(i) || itemfalling[i] || itemcell[i] <= 0) continue;
        int c = itemx[i] / CELLPITCH, r = (itemy[i] + 20) / CELLPITCH;
        if (!ongrid(c, r) || itemx[i] % CELLPITCH || (itemy[i] + 20) % CELLPITCH) continue;
        gitem[c][r] = i;
        gtype[c][r] = itemtype[i];
    }
    // the colours the waiting fish want
    int p = boardplayer();
    for (int t = 0; t < 20; t++) want[t] = 0;
    if (playerfishes[p] >= ordertarget) return;
    float base = tilesleft > 0 ? 90.0f : 400.0f;
    for (int s = 1; s <= 20; s++) {
        int size = ordersize[p][s];
        if (size < 1 || size > 3 || orderwait[p][s] <= 0) continue;
        float urgent = 0;
        if (orderpatience(gamelevel)) {
            int P = orderwait[p][s] + 10 * s;
            int L = size == 1 ? 800 : (size == 2 ? 1200 : 1800);
            if (P > L - 300) urgent = 120;
        }
        for (int w = 1; w <= 3; w++) {
            int colour = orderwish[p][s][w];
            if (colour >= 1 && colour <= 5 && orderdelivery[p][s][w] == 0)
                want[colour] = std::max(want[colour], base + urgent);
        }
    }
}

// What a move takes off the board, for scoring: the grid points of the removed and the
// selected items, marked with the number of the evaluation so that nothing is cleared.
int stamp = 1;
int removedat[COLS][ROWS], selectedat[COLS][ROWS], stoneat[COLS][ROWS];
std::vector<std::pair<int, int>> removedlist, selectedlist;

void newoutcome() {
    stamp++;
    removedlist.clear();
    selectedlist.clear();
}

void take(int c, int r) {
    if (ongrid(c, r) && gitem[c][r] && removedat[c][r] != stamp) {
        removedat[c][r] = stamp;
        removedlist.push_back({c, r});
    }
}

void select(int c, int r) {
    take(c, r);
    if (selectedat[c][r] != stamp) {
        selectedat[c][r] = stamp;
        selectedlist.push_back({c, r});
    }
}

void keep(int c, int r) { removedat[c][r] = 0; }   // stays on the board (a new bomb)

// A blast of radius 110 around grid point (c, r).
void blast(int c, int r) {
    for (int dc = -2; dc <= 2; dc++)
        for (int dr = -2; dr <= 2; dr++) {
            int d2 = (CELLPITCH * dc) * (CELLPITCH * dc) + (CELLPITCH * dr) * (CELLPITCH * dr);
            if (d2 >= 110 * 110) continue;
            int cc = c + dc, rr = r + dr;
            if (!ongrid(cc, rr) || !gitem[cc][rr]) continue;
            int t = gtype[cc][rr];
            if (t == ITEM_BOMB || (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST)) continue;
            take(cc, rr);
        }
}

// The tiles waiting in the cells below a blocker at (c, r), down to the end of its run.
int tilesbelow(int c, int r) {
    int v = 0;
    for (int rr = r + 1; rr < ROWS && gcell[c][rr]; rr++) v += tilevalue(gcell[c][rr]);
    return v;
}

// How many tiles see their neighbourhood change when the item at (c, r) goes: those of its
// column from two rows above it (the items above come down), and beside it at its row or above.
float stir(int c, int r) {
    float n = 0;
    for (int k = 0; k < tilecount[c]; k++)
        if (tilerows[c][k] <= r + 2) n += 1;
    for (int cc = c - 1; cc <= c + 1; cc += 2) {
        if (cc < 0 || cc >= COLS) continue;
        for (int k = 0; k < tilecount[cc]; k++)
            if (tilerows[cc][k] <= r && tilerows[cc][k] >= r - 2) n += 0.5f;
    }
    return n;
}

// What a bomb made at (c, r) will be worth when it is set off: the tiles left in its reach.
float bombpotential(int c, int r) {
    float v = 25;
    for (int dc = -2; dc <= 2; dc++)
        for (int dr = -2; dr <= 2; dr++) {
            int cc = c + dc, rr = r + dr;
            int d2 = (CELLPITCH * dc) * (CELLPITCH * dc) + (CELLPITCH * dr) * (CELLPITCH * dr);
            if (d2 >= 110 * 110 || !ongrid(cc, rr)) continue;
            if (gitem[cc][rr] && removedat[cc][rr] != stamp) v += 0.6f * tilevalue(gcell[cc][rr]);
        }
    return v;
}

// Score of the current outcome plus the colour it delivers; bombc, bombr: where it makes a
// bomb (-1 none).
float score(int delivered, int bombc = -1, int bombr = -1) {
    float s = 0;
    for (auto &pt : removedlist) {
        int c = pt.first, r = pt.second;
        if (removedat[c][r] != stamp) continue;
        int it = gitem[c][r];
        s += tilevalue(gcell[c][r]);
        s += 3;
        if (itemchained[it] || gtype[c][r] == 7) s += 70 + 0.5f * tilesbelow(c, r);
        s += stirweight * stir(c, r);
    }
    for (auto &pt : selectedlist) {
        const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; k++) {
            int cc = pt.first + dc[k], rr = pt.second + dr[k];
            if (ongrid(cc, rr) && gtype[cc][rr] == 7 && stoneat[cc][rr] != stamp && removedat[cc][rr] != stamp) {
                stoneat[cc][rr] = stamp;
                s += 70 + 0.5f * tilesbelow(cc, rr);
            }
        }
    }
    if (delivered >= 1 && delivered < 20) s += want[delivered];
    if (bombc >= 0) s += bombpotential(bombc, bombr);
    return s;
}

struct Move {
    float value = -1;
    std::vector<int> items;   // pointer stops in order
};

// Moves noted for a look one move ahead: what each takes off the board.
struct Candidate {
    float value;
    float tiles;
    std::vector<int> items;
    std::vector<std::pair<int, int>> removed;
};
bool collecting;
std::vector<Candidate> candidates;

void consider(Move &best, float value, const std::vector<int> &items) {
    if (collecting) {
        Candidate k;
        k.value = value;
        k.tiles = 0;
        k.items = items;
        for (auto &pt : removedlist)
            if (removedat[pt.first][pt.second] == stamp) {
                k.removed.push_back(pt);
                k.tiles += tilevalue(gcell[pt.first][pt.second]);
            }
        candidates.push_back(k);
    }
    if (value > best.value) {
        best.value = value;
        best.items = items;
    }
}

// ---------------------------------------------------------------- lone bombs (every mode)
void bombmoves(Move &best, bool chainedtoo) {
    for (int c = 0; c < COLS; c++)
        for (int r = 0; r < ROWS; r++) {
            if (gtype[c][r] != 10) continue;
            if (!chainedtoo && itemchained[gitem[c][r]]) continue;
            newoutcome();
            select(c, r);
            blast(c, r);
            consider(best, score(0), {gitem[c][r]});
        }
}

// ---------------------------------------------------------------- mode 1: paths
int pathbudget;
std::vector<std::pair<int, int>> dfspath;
bool inpath[COLS][ROWS];

void evaluatepath(Move &best) {
    newoutcome();
    for (auto &pt : dfspath) {
        select(pt.first, pt.second);
        if (gtype[pt.first][pt.second] == 10) blast(pt.first, pt.second);
    }
    auto last = dfspath.back();
    int lt = gtype[last.first][last.second];
    bool makesbomb = gamelevel > 2 && lt == 4 && dfspath.size() > 3;
    if (makesbomb) keep(last.first, last.second);
    float v = makesbomb ? score(10, last.first, last.second) : score(lt);
    if (v > best.value) {
        std::vector<int> items;
        for (auto &pt : dfspath) items.push_back(gitem[pt.first][pt.second]);
        consider(best, v, items);
    }
}

void dfs(Move &best, int colour) {
    if (--pathbudget <= 0) return;
    if (dfspath.size() >= 3) evaluatepath(best);
    if (dfspath.size() >= 12) return;
    auto cur = dfspath.back();
    for (int dc = -1; dc <= 1; dc++)
        for (int dr = -1; dr <= 1; dr++) {
            if (!dc && !dr) continue;
            int c = cur.first + dc, r = cur.second + dr;
            if (!ongrid(c, r) || !gitem[c][r] || inpath[c][r]) continue;
            int t = gtype[c][r];
            if (t != colour && t != ITEM_BOMB) continue;
            inpath[c][r] = true;
            dfspath.push_back({c, r});
            dfs(best, colour);
            dfspath.pop_back();
            inpath[c][r] = false;
            if (pathbudget <= 0) return;
        }
}

void pathmoves(Move &best) {
    for (int c = 0; c < COLS; c++)
        for (int r = 0; r < ROWS; r++) inpath[c][r] = false;
    for (int c = 0; c < COLS; c++)
        for (int r = 0; r < ROWS; r++) {
            int t = gtype[c][r];
            if (t < COLOUR_FIRST || t > COLOUR_LAST) continue;
            pathbudget = 1500;
            inpath[c][r] = true;
            dfspath.assign(1, {c, r});
            dfs(best, t);
            inpath[c][r] = false;
        }
}

// ---------------------------------------------------------------- mode 2: groups
void groupmoves(Move &best) {
    static int seen[COLS][ROWS];
    static int seenstamp = 0;
    seenstamp++;
    for (int c0 = 0; c0 < COLS; c0++)
        for (int r0 = 0; r0 < ROWS; r0++) {
            int t = gtype[c0][r0];
            if (t < COLOUR_FIRST || t > COLOUR_LAST || seen[c0][r0] == seenstamp) continue;
            std::vector<std::pair<int, int>> group = {{c0, r0}};
            seen[c0][r0] = seenstamp;
            for (size_t k = 0; k < group.size(); k++) {
                const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
                for (int d = 0; d < 4; d++) {
                    int c = group[k].first + dc[d], r = group[k].second + dr[d];
                    if (ongrid(c, r) && seen[c][r] != seenstamp && gitem[c][r] && gtype[c][r] == t) {
                        seen[c][r] = seenstamp;
                        group.push_back({c, r});
                    }
                }
            }
            if (group.size() < 3) continue;
            newoutcome();
            for (auto &g : group) select(g.first, g.second);
            bool makesbomb = gamelevel > 2 && t == 4 && group.size() > 3;
            // the clicked member stays as the bomb: the one with the most tiles in its reach
            auto click = group[0];
            if (makesbomb) {
                float bestpot = -1;
                for (auto &g : group) {
                    float pot = bombpotential(g.first, g.second);
                    if (pot > bestpot) {
                        bestpot = pot;
                        click = g;
                    }
                }
                keep(click.first, click.second);
                consider(best, score(t, click.first, click.second), {gitem[click.first][click.second]});
            } else {
                consider(best, score(t), {gitem[click.first][click.second]});
            }
        }
}

// ---------------------------------------------------------------- mode 3: swaps
bool swappable(int c, int r) {
    if (!ongrid(c, r) || !gitem[c][r] || itemchained[gitem[c][r]]) return false;
    int t = gtype[c][r];
    return (t >= COLOUR_FIRST && t <= COLOUR_LAST) || (t >= ITEM_FISH_FIRST && t <= ITEM_FISH_LAST);
}

bool matchable(int t) { return t >= 1 && t < ITEM_FLOOR && t != ITEM_STONE; }

// Selects the runs of three or more through (c, r) in the grid types.
bool runsthrough(int c, int r) {
    int t = gtype[c][r];
    if (!matchable(t)) return false;
    bool any = false;
    for (int dir = 0; dir < 2; dir++) {
        int dc = dir == 0 ? 1 : 0, dr = dir == 0 ? 0 : 1;
        int a = 0, b = 0;
        while (ongrid(c - (a + 1) * dc, r - (a + 1) * dr) && gitem[c - (a + 1) * dc][r - (a + 1) * dr] &&
               gtype[c - (a + 1) * dc][r - (a + 1) * dr] == t)
            a++;
        while (ongrid(c + (b + 1) * dc, r + (b + 1) * dr) && gitem[c + (b + 1) * dc][r + (b + 1) * dr] &&
               gtype[c + (b + 1) * dc][r + (b + 1) * dr] == t)
            b++;
        if (a + b + 1 >= 3) {
            any = true;
            for (int k = -a; k <= b; k++) select(c + k * dc, r + k * dr);
        }
    }
    return any;
}

void swapmoves(Move &best) {
    for (int c = 0; c < COLS; c++)
        for (int r = 0; r < ROWS; r++) {
            if (!swappable(c, r)) continue;
            for (int d = 0; d < 2; d++) {
                int c2 = c + (d == 0 ? 1 : 0), r2 = r + (d == 0 ? 0 : 1);
                if (!swappable(c2, r2) || gtype[c2][r2] == gtype[c][r]) continue;
                std::swap(gtype[c][r], gtype[c2][r2]);
                newoutcome();
                bool any = runsthrough(c, r);
                any = runsthrough(c2, r2) || any;
                if (any) {
                    int highest = 0, delivered = 0;
                    for (auto &pt : selectedlist)
                        if (gitem[pt.first][pt.second] > highest) {
                            highest = gitem[pt.first][pt.second];
                            delivered = gtype[pt.first][pt.second];
                        }
                    std::vector<std::pair<int, int>> lines = selectedlist;
                    for (auto &pt : lines)
                        if (gtype[pt.first][pt.second] == 10) blast(pt.first, pt.second);
                    // a line of more than three of colour 4 turns the later swapped item into a bomb
                    int bc = -1, br = -1;
                    bool amarked = selectedat[c][r] == stamp, bmarked = selectedat[c2][r2] == stamp;
                    if (gamelevel > 2 && lines.size() > 3 && (amarked || bmarked)) {
                        bool useb = bmarked && (!amarked || gitem[c2][r2] > gitem[c][r]);
                        int cc = useb ? c2 : c, rr = useb ? r2 : r;
                        if (gtype[cc][rr] == 4) {
                            bc = cc;
                            br = rr;
                            keep(cc, rr);
                        }
                    }
                    float v = score(delivered, bc, br) + 0.5f * r;   // low moves stir more
                    consider(best, v, {gitem[c][r], gitem[c2][r2]});
                }
                std::swap(gtype[c][r], gtype[c2][r2]);
            }
        }
}

// The board after the items of `removed` went and the rest fell down their runs (new items
// are unknown and left out). Stones and chained items stay where they are.
void dropafter(const std::vector<std::pair<int, int>> &removed) {
    for (auto &pt : removed) {
        gitem[pt.first][pt.second] = 0;
        gtype[pt.first][pt.second] = 0;
    }
    for (int c = 0; c < COLS; c++) {
        int target = -1;
        for (int r = ROWS - 1; r >= 0; r--) {
            if (!gcell[c][r]) {
                target = -1;   // a gap ends the run
                continue;
            }
            if (target < 0) target = r;
            int it = gitem[c][r];
            if (!it) continue;
            if (gtype[c][r] == 7 || itemchained[it]) {
                target = r - 1;
                continue;
            }
            if (target != r) {
                gitem[c][target] = it;
                gtype[c][target] = gtype[c][r];
                gitem[c][r] = 0;
                gtype[c][r] = 0;
            }
            target--;
        }
    }
}

void searchmoves(Move &best, int mode) {
    bombmoves(best, mode != 3);
    if (mode == 1) pathmoves(best);
    else if (mode == 2) groupmoves(best);
    else swapmoves(best);
}

// When no move reaches a tile: the move after which the best next move clears most.
void lookahead(Move &best, int mode) {
    std::vector<Candidate> all;
    all.swap(candidates);
    std::sort(all.begin(), all.end(), [](const Candidate &a, const Candidate &b) { return a.value > b.value; });
    if (all.size() > 40) all.resize(40);
    static int saveitem[COLS][ROWS], savetype[COLS][ROWS];
    for (int c = 0; c < COLS; c++)
        for (int r = 0; r < ROWS; r++) {
            saveitem[c][r] = gitem[c][r];
            savetype[c][r] = gtype[c][r];
        }
    float savewant[20];
    for (int t = 0; t < 20; t++) {
        savewant[t] = want[t];
        want[t] = 0;
    }
    float savestir = stirweight;
    stirweight = 0;
    float bestvalue = -1;
    for (const Candidate &k : all) {
        dropafter(k.removed);
        Move next;
        searchmoves(next, mode);
        float v = k.value + 0.6f * std::max(0.0f, next.value);
        if (v > bestvalue) {
            bestvalue = v;
            best.value = k.value;
            best.items = k.items;
        }
        for (int c = 0; c < COLS; c++)
            for (int r = 0; r < ROWS; r++) {
                gitem[c][r] = saveitem[c][r];
                gtype[c][r] = savetype[c][r];
            }
    }
    for (int t = 0; t < 20; t++) want[t] = savewant[t];
    stirweight = savestir;
}

void addstep(int item, int down) {
    plan.push_back({item, itemborn[item], itemx[item], itemy[item], down});
}

}  // namespace

void botreset() {
    plan.clear();
    planpos = 0;
    botmoves = 0;
    botlastscore = 0;
    settledframes = 0;
    waitframes = 0;
    botkey = 0;
    botswitches = 0;
    lasttiles = -1;
    lastfish = -1;
    lastprogress = 0;
    lasttileprogress = 0;
    lowesttiles = 1 << 30;
    nomoveframes = 0;
    helppress = 0;
    lastx = 512;
    lasty = 384;
}

// Changes to paths (key 2), as a player does when the swaps or groups lead nowhere.
static void switchtopaths() {
    botkey = 2;
    botswitches++;
    lastprogress = gameframe;
    lasttileprogress = gameframe;
    nomoveframes = 0;
}

void botpointer(int &x, int &y, int &down) {
    botkey = 0;
    // the play-mode help that opens after a few minutes: read, then OK (pressed on one frame,
    // let go on the next, again until the popup has gone)
    if (popup == POPUP_HUDHELP) {
        helppress = !helppress;
        lastx = centerx;
        lasty = centery + 110 + 83;
        x = lastx;
        y = lasty;
        down = helppress;
        plan.clear();
        planpos = 0;
        return;
    }
    int p = boardplayer();
    if (tilesleft != lasttiles || playerfishes[p] != lastfish) {
        if (tilesleft < lasttiles || playerfishes[p] > lastfish) lastprogress = gameframe;
        if (tilesleft < lowesttiles) {
            lowesttiles = tilesleft;
            lasttileprogress = gameframe;
        }
        lasttiles = tilesleft;
        lastfish = playerfishes[p];
    }
    // carry on with the move in hand while its items are where they were
    if (planpos < plan.size()) {
        const Step &s = plan[planpos];
        bool ok = s.item >= 1 && s.item <= ITEMSLOTS && itemtype[s.item] != 0 && itemborn[s.item] == s.born &&
                  itemx[s.item] == s.x && itemy[s.item] == s.y;
        if (ok) {
            lastx = s.x + boardx;
            lasty = s.y;
            x = lastx;
            y = lasty;
            down = s.down;
            planpos++;
            return;
        }
        plan.clear();
        planpos = 0;
    }
    x = lastx;
    y = lasty;
    down = 0;
    plan.clear();
    planpos = 0;
    // wait for a settled board on which a pick is taken
    bool ready = gameframe > 150 && wincounter == 0 && popupopen == 0 && powerupactive == 0 && shockring == 0 &&
                 pathlen == 0 && swapprogress == 0;
    // a player moves while new items still drop in elsewhere: the move is made of resting
    // items only, a few frames after the last selection went
    if (ready) settledframes++;
    else settledframes = 0;
    if (settledframes < 4) return;
    if (waitframes > 0) {
        waitframes--;
        return;
    }
    int mode = playermode[p];
    bool stalled = tilesleft > 0 && gameframe - lasttileprogress > 1500;
    stirweight = stalled ? 30.0f : 8.0f;
    bool stuck = gameframe - lastprogress > 3000 || (tilesleft > 0 && gameframe - lasttileprogress > 3000);
    if (mode != 1 && gameframe >= 100 && (stuck || nomoveframes > 400)) {
        switchtopaths();
        return;
    }
    if (mode == 3 && swapa != 0) {   // a half-made swap: pressing its item again drops it
        if (swapa <= ITEMSLOTS && itemtype[swapa] != 0) {
            addstep(swapa, 1);
            addstep(swapa, 0);
        }
    } else {
        readboard();
        Move best;
        collecting = tilesleft > 0;
        candidates.clear();
        searchmoves(best, mode);
        collecting = false;
        bool reachestile = false;
        for (const Candidate &k : candidates)
            if (k.tiles > 0) reachestile = true;
        if (tilesleft > 0 && !reachestile && !candidates.empty()) lookahead(best, mode);
        candidates.clear();
        if (best.value < 0) {
            nomoveframes++;
            return;
        }
        nomoveframes = 0;
        botlastscore = (int)best.value;
        botmoves++;
        for (int it : best.items) addstep(it, 1);
        addstep(best.items.back(), 0);
        waitframes = botthinkframes;   // a moment's thought before the next move
    }
    if (!plan.empty()) {
        const Step &s = plan[0];
        lastx = s.x + boardx;
        lasty = s.y;
        x = lastx;
        y = lasty;
        down = s.down;
        planpos = 1;
    }
}
