// Player profiles, player files and best times.
//
// A player file is 2081 little-endian 32-bit integers (the fields in the order of
// playerlayout below), then the name length L and the L bytes of the name: 8328 + L bytes.
// Files are read whole and checked before anything is taken from them. A file whose structure
// is broken (its size, the name length) is kept under another name and the slot starts fresh;
// a field out of the range play can give is repaired and the rest of the profile kept.
#include "game/players.h"

#include <algorithm>

#include "frame/screens.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/points.h"
#include "modes/scenepopups.h"
#include "platform/platform.h"

// Player profiles are kept in memory per slot and moved to and from one binary file each.
// playerlayout lists a pointer to every integer field in file order, and writing, reading and
// resetting all walk that list; checkplayerfile finds the same fields through the IDX constants,
// so the two must change together. loadplayer reads a file whole, checks it, and only then lets
// takeplayerfile fill the slot; a missing or rejected file leaves a reset slot. saveplayer can
// first copy the live board into the slot, so that it goes out in the same write. Best times are a
// separate table with a file of its own.
std::string playername[17];
int playerid[17];
int playerlevel[17];
int playerprogress[17];
int playermode[17];
int playerresume[17];
int playertime[17];
int playerscore[17];
int playerlevelscore[17];
int playeritemsremoved[17];
int playerdirtcleared[17];
int playerlavaoilcleared[17];
int playerfishfreed[17];
int playerfishes[17];
int playertilescleared[17];
int playeroilcleared[17];
int playermoves[17];
int playerstars[17][201];
int puused[17][7];
int pucharges[17][7];
int playertrophies[17][31];
int hostate[17][31];

int playerreserved1[17], playerreserved2[17], playerreserved4[17], playerreserved8[17];
int playerreserved9[17], playerreserved12[17], playerreserved16[17], playerreserved20[17];
int playerreserved22[17], playerreserved25[17], playerreserved26[17], playerreserved27[17];
int playerreserved29[17];

int ordersize[17][23];
int orderx[17][23];
int ordery[17][23];
int orderwait[17][23];
int orderkind[17][23];
// Memory has room for six wishes per order slot, but only the first three go into the file. The
// others are zeroed whenever a slot is loaded or reset.
int orderwish[17][23][7];
int orderdelivery[17][23][7];
int orderreserved5[17][23], orderreserved9[17][23], orderreserved10[17][23];
int orderreserved11[17][23], orderreserved13[17][23];
int orderwishreserved[17][23][7];

// Copy of the live board, index for index, taken by copyliveboard during a marked save or read
// back from the player file.
int savedtile[17][201];
int savedstone[17][201];
int savedchaincell[17][201];
int saveditemx[17][201];
int saveditemy[17][201];
int saveditemtype[17][201];
int saveditemchained[17][201];

// Slot numbers ranked by score, best first, once sortplayers has run.
int playerorder[17];

int besttime[201];
std::string besttimename[201];

namespace {

const size_t PLAYERINTS = 2081;             // integers before the name length
const size_t PLAYERFILESIZE = 4 * (PLAYERINTS + 1);   // 8328: a file with an empty name
const size_t MAXNAME = 8;

// Integer positions in the file (index x 4 = byte offset).
const size_t IDX_LEVEL = 4, IDX_MODE = 5, IDX_PROGRESS = 13;
// These are zero-based positions in playerlayout. 27 single fields put the stars at 27, and 200
// stars put the power-ups at 227. Then 12 power-up values, 60 trophy and hostate values and 2 more
// lead to 301, 20 orders of 19 to 681, and 200 board groups of 7 to 2081.
const size_t IDX_STARS = 27;     // levels 1..200
const size_t IDX_POWERUPS = 227; // per power-up: used, charges
const size_t IDX_ORDERS = 301;   // 20 slots of 19
const size_t IDX_BOARD = 681;    // 200 groups of 7
const size_t IDX_NAMELENGTH = 2081;

const size_t BESTTIMESSIZE = 200 * 16;
// A level clock counts seconds from 0; -1 marks no time. 100 hours is beyond any real play.
const int MAXLEVELTIME = 360000;
// The largest player file is 8336 bytes and the best-times file 3200: anything larger than
// this is no file of either kind and is not read.
const size_t MAXUSERFILE = (size_t)64 << 10;

// What the counters can reach in play, with room to spare: a level's own counts (items,
// tiles and fish of the level in progress) at a few a second through a 100-hour level,
// the lifetime counts over thousands of such levels, the points of a lifetime. Sums and
// products of them (the win bonus, the HUD's score) stay far inside 32 bits.
const int MAXLEVELCOUNT = 1000000;
const int MAXLIFETIMECOUNT = 100000000;
const int MAXSCORE = 1000000000;
const int MAXTROPHYSTATE = 20;   // the trophy room counts a won trophy up to 20

bool validslot(int slot) { return slot >= 1 && slot <= 15; }

// Every integer field of a slot, in file order.
std::vector<int *> playerlayout(int s) {
    std::vector<int *> f;
    f.reserve(PLAYERINTS);
    // The place in this array is the place in the file: playerlevel is fifth, hence IDX_LEVEL 4.
    // Moving, adding or removing an entry shifts every later field and makes existing files read
    // wrongly.
    int *scalars[27] = {
        &playerreserved1[s], &playerreserved2[s], &playerlavaoilcleared[s], &playerreserved4[s],
        &playerlevel[s], &playermode[s], &playerresume[s], &playerreserved8[s],
        &playerreserved9[s], &playerid[s], &playertime[s], &playerreserved12[s],
        &playerscore[s], &playerprogress[s], &playerlevelscore[s], &playerreserved16[s],
        &playeritemsremoved[s], &playerdirtcleared[s], &playerfishfreed[s], &playerreserved20[s],
        &playertilescleared[s], &playerreserved22[s], &playeroilcleared[s], &playermoves[s],
        &playerreserved25[s], &playerreserved26[s], &playerreserved27[s],
    };
    for (int *p : scalars) f.push_back(p);
    for (int l = 1; l <= 200; l++) f.push_back(&playerstars[s][l]);
    for (int i = 1; i <= 6; i++) {
        f.push_back(&puused[s][i]);
        f.push_back(&pucharges[s][i]);
    }
    for (int i = 1; i <= 30; i++) {
        f.push_back(&playertrophies[s][i]);
        f.push_back(&hostate[s][i]);
    }
    f.push_back(&playerfishes[s]);
    f.push_back(&playerreserved29[s]);
    // One order is 5 leading values, 3 wishes of 3 values and 5 trailing values, 19 in all. The
    // kind therefore sits at offset 17 and wish w at 5 + 3 * (w - 1), which checkplayerfile relies
    // on.
    for (int o = 1; o <= 20; o++) {
        f.push_back(&ordersize[s][o]);
        f.push_back(&orderx[s][o]);
        f.push_back(&ordery[s][o]);
        f.push_back(&orderwait[s][o]);
        f.push_back(&orderreserved5[s][o]);
        for (int w = 1; w <= 3; w++) {
            f.push_back(&orderwish[s][o][w]);
            f.push_back(&orderdelivery[s][o][w]);
            f.push_back(&orderwishreserved[s][o][w]);
        }
        f.push_back(&orderreserved9[s][o]);
        f.push_back(&orderreserved10[s][o]);
        f.push_back(&orderreserved11[s][o]);
        f.push_back(&orderkind[s][o]);
        f.push_back(&orderreserved13[s][o]);
    }
    for (int i = 1; i <= 200; i++) {
        f.push_back(&savedtile[s][i]);
        f.push_back(&savedstone[s][i]);
        f.push_back(&savedchaincell[s][i]);
        f.push_back(&saveditemx[s][i]);
        f.push_back(&saveditemy[s][i]);
        f.push_back(&saveditemtype[s][i]);
        f.push_back(&saveditemchained[s][i]);
    }
    return f;
}

int32_t intat(const std::vector<uint8_t> &d, size_t index) {
    // The bytes are joined by hand so the result does not depend on the machine's byte order.
    // There is no bounds check: the caller must already know that the data reaches this index.
    size_t o = index * 4;
    uint32_t v = (uint32_t)d[o] | ((uint32_t)d[o + 1] << 8) | ((uint32_t)d[o + 2] << 16) |
                 ((uint32_t)d[o + 3] << 24);
    return (int32_t)v;
}

// Every code up to 32 counts as blank, control characters and zero bytes included. The unsigned
// parameter keeps bytes above 127 from turning negative and being trimmed as well.
bool isblank(unsigned char c) { return c <= 32; }

std::string trimblanks(const std::string &s) {
    size_t a = 0, b = s.size();
    while (a < b && isblank((unsigned char)s[a])) a++;
    while (b > a && isblank((unsigned char)s[b - 1])) b--;
    return s.substr(a, b - a);
}

// The name as it goes into the file: trimmed and at most 8 characters.
std::string filename8(const std::string &name) {
    std::string t = trimblanks(name);
    // The cut can expose a new trailing blank, hence the second trim: "Captain Nemo" is cut to
    // "Captain " and stored as the 7 characters "Captain". The limit counts bytes.
    if (t.size() > MAXNAME) t = trimblanks(t.substr(0, MAXNAME));
    return t;
}

bool inrange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool fishkindhaspictures(int k) { return inrange(k, 1, 4) || k == 7 || k == 8 || inrange(k, 13, 16); }

// A best-times record as the game writes it: no time with any name, or a time 0..100 hours,
// and a name of printable characters.
bool besttimeok(int32_t t, const std::string &name) {
    if (t != -1 && !inrange(t, 0, MAXLEVELTIME)) return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127) return false;
    return true;
}

// A name for a damaged file that no file has yet.
std::string freedamagedname(const std::string &path) {
    // The first candidate ends in .damaged, the next in .damaged2, and so on up to .damaged9999.
    // An empty result means that all of them are taken.
    for (int n = 1; n <= 9999; n++) {
        std::string cand = path + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (!FileExists(cand)) return cand;
    }
    return "";
}

// Keeps a damaged file beside the slot's file so that the next save cannot overwrite it.
std::string keepdamagedfile(const std::string &path, const std::vector<uint8_t> &data) {
    std::string to = freedamagedname(path);
    if (to.empty()) return "";
    if (RenameFile(path, to)) return to;
    if (WriteFileAtomic(to, data)) return to;   // cannot rename: keep a copy instead
    return "";
}

std::string basename(const std::string &path) {
    size_t k = path.find_last_of("\\/");
    return k == std::string::npos ? path : path.substr(k + 1);
}

void clearorderslots(int s, bool keepwait) {
    for (int o = 1; o <= 20; o++) {
        ordersize[s][o] = 0;
        orderx[s][o] = 0;
        ordery[s][o] = 0;
        // reset_player_data_for_new_level asks to keep these two values; loading and full resets
        // clear them too.
        if (!keepwait) {
            orderwait[s][o] = 0;
            orderreserved5[s][o] = 0;
        }
        orderkind[s][o] = 0;
        orderreserved9[s][o] = 0;
        orderreserved10[s][o] = 0;
        orderreserved11[s][o] = 0;
        orderreserved13[s][o] = 0;
        for (int w = 1; w <= 6; w++) {
            orderwish[s][o][w] = 0;
            orderdelivery[s][o][w] = 0;
            orderwishreserved[s][o][w] = 0;
        }
    }
}

void copyliveboard(int s) {
    for (int i = 1; i <= 200; i++) {
        savedtile[s][i] = celltile[i];
        savedstone[s][i] = cellstone[i];
        savedchaincell[s][i] = cellchain[i];
        saveditemx[s][i] = itemx[i];
        saveditemy[s][i] = itemy[i];
        saveditemtype[s][i] = itemtype[i];
        saveditemchained[s][i] = itemchained[i];
    }
}

}  // namespace

std::string playerfilename(int slot) { return userpath + "players" + std::to_string(slot) + ".ppp"; }

std::vector<uint8_t> playerfiledata(int slot) {
    // An invalid slot gives empty data. The length written below is that of the trimmed name, so
    // it stays within the 8 that checkplayerfile accepts.
    BinWriter w;
    if (!validslot(slot)) return w.data;
    for (int *p : playerlayout(slot)) w.writeint(*p);
    std::string name = filename8(playername[slot]);
    w.writeint((int32_t)name.size());
    w.writebytes(name);
    return w.data;
}

int addsat(int counter, long long by) {
    long long v = (long long)counter + by;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int)v;
}

namespace {

// One field of the player file and the values play can give it.
enum RuleKind { RANGE, STARS, FISHKIND, ITEMTYPE };
struct FieldRule {
    size_t index;       // integer position in the file
    int kind;
    int lo, hi;         // RANGE and STARS
    std::string name;   // as the stdout line names it
};

const std::vector<FieldRule> &fieldrules() {
    static std::vector<FieldRule> rules;
    if (!rules.empty()) return rules;
    struct Scalar { size_t index; int lo, hi; const char *name; };
    const Scalar scalars[] = {
        {2, 0, MAXLEVELCOUNT, "lava and oil cleared"},
        {IDX_LEVEL, 0, 125, "level"},
        {IDX_MODE, 1, 3, "play mode"},
        {6, 0, 1, "resume flag"},
        {10, 0, MAXLEVELTIME, "level time"},
        {12, 0, MAXSCORE, "score"},
        {IDX_PROGRESS, 0, 125, "progress"},
        {14, 0, MAXSCORE, "level score"},
        {16, 0, MAXLEVELCOUNT, "items removed"},
        {17, 0, MAXLEVELCOUNT, "dirt cleared"},
        {18, 0, MAXLEVELCOUNT, "fish freed"},
        {20, 0, MAXLIFETIMECOUNT, "tiles cleared"},
        {22, 0, MAXLIFETIMECOUNT, "oil cleared"},
        {23, 0, MAXLIFETIMECOUNT, "moves"},
        {299, 0, MAXLEVELCOUNT, "order fish of the level"},
    };
    for (const Scalar &c : scalars) rules.push_back({c.index, RANGE, c.lo, c.hi, c.name});
    for (int l = 1; l <= 200; l++)
        rules.push_back({IDX_STARS + l - 1, STARS, 0, 3, "stars of level " + std::to_string(l)});
    for (int i = 1; i <= 6; i++) {
        std::string pu = " of power-up " + std::to_string(i);
        rules.push_back({IDX_POWERUPS + 2 * (i - 1), RANGE, 0, MAXLIFETIMECOUNT, "uses" + pu});
        rules.push_back({IDX_POWERUPS + 2 * (i - 1) + 1, RANGE, 0, 3, "charges" + pu});
    }
    for (int t = 1; t <= 30; t++)
        rules.push_back({(size_t)(239 + 2 * (t - 1)), RANGE, 0, MAXTROPHYSTATE, "trophy " + std::to_string(t)});
    for (int o = 1; o <= 20; o++) {
        size_t b = IDX_ORDERS + 19 * (o - 1);
        std::string where = "order slot " + std::to_string(o) + " ";
        rules.push_back({b, RANGE, 0, 3, where + "size"});
        for (int w = 1; w <= 3; w++) {
            rules.push_back({b + 5 + 3 * (w - 1), RANGE, 0, 5, where + "wish"});
            rules.push_back({b + 6 + 3 * (w - 1), RANGE, 0, 1, where + "delivery"});
        }
        rules.push_back({b + 17, FISHKIND, 0, 0, where + "fish kind"});
    }
    for (int i = 1; i <= 200; i++)
        rules.push_back({IDX_BOARD + 7 * (i - 1) + 5, ITEMTYPE, 0, 0, "saved item " + std::to_string(i) + " type"});
    return rules;
}

// The structure: a file of at least 8328 bytes whose name length fits the bytes after it.
std::string playerfilestructure(const std::vector<uint8_t> &d) {
    if (d.size() < PLAYERFILESIZE) return "only " + std::to_string(d.size()) + " bytes";
    int32_t len = intat(d, IDX_NAMELENGTH);
    size_t room = std::min(d.size() - PLAYERFILESIZE, MAXNAME);
    if (len < 0 || (size_t)len > room) return "name length " + std::to_string(len);
    return "";
}

// Whether a field holds what play can give it; a fish kind only matters in a slot in use.
bool fieldok(const FieldRule &r, int v, int ordersizevalue) {
    switch (r.kind) {
    case FISHKIND: return ordersizevalue <= 0 || fishkindhaspictures(v);
    case ITEMTYPE: return knownitemtype(v) == 1;
    default: return inrange(v, r.lo, r.hi);
    }
}

// Repairs the fields of slot s that are out of range: a number to the nearest value play can
// give, a level's stars to 0, an order of a fish kind without pictures is dropped, and a saved
// board with an unknown item is not resumed. Says what was repaired, one entry per field.
std::vector<std::string> repairslot(int s) {
    std::vector<int *> f = playerlayout(s);
    std::vector<std::string> done;
    for (const FieldRule &r : fieldrules()) {
        int &v = *f[r.index];
        int size = r.kind == FISHKIND ? *f[r.index - 17] : 0;
        if (fieldok(r, v, size)) continue;
        std::string what = r.name + ": " + std::to_string(v);
        switch (r.kind) {
        case STARS: v = 0; what += " set to 0"; break;
        case FISHKIND: *f[r.index - 17] = 0; what += ", the order is dropped"; break;
        case ITEMTYPE:
            v = 0;
            playerresume[s] = 0;
            what += ", the saved level is not resumed";
            break;
        default:
            v = v < r.lo ? r.lo : r.hi;
            what += " set to " + std::to_string(v);
        }
        done.push_back(what);
    }
    return done;
}

}  // namespace

std::string checkplayerfile(const std::vector<uint8_t> &d) {
    std::string why = playerfilestructure(d);
    if (!why.empty()) return why;
    for (const FieldRule &r : fieldrules()) {
        int v = intat(d, r.index);
        int size = r.kind == FISHKIND ? intat(d, r.index - 17) : 0;
        if (!fieldok(r, v, size)) return r.name + ": " + std::to_string(v);
    }
    return "";
}

int takeplayerfile(int slot, const std::vector<uint8_t> &d) {
    // Only the size is tested here; the values are taken as they are, so the data should have
    // passed checkplayerfile first.
    if (!validslot(slot) || d.size() < PLAYERFILESIZE) return 0;
    clearorderslots(slot, false);   // the wishes beyond the three in the file stay empty
    std::vector<int *> f = playerlayout(slot);
    // Entry k of the layout belongs to integer k of the file, so this single loop fills the whole
    // slot apart from the name.
    for (size_t k = 0; k < f.size(); k++) *f[k] = intat(d, k);
    int64_t len = intat(d, IDX_NAMELENGTH);
    // Limiting the length to the bytes present keeps the iterators below inside the data, even if
    // the stored length is larger.
    len = std::min<int64_t>(len, (int64_t)(d.size() - PLAYERFILESIZE));
    playername[slot] = len <= 0 ? std::string()
                                : trimblanks(std::string(d.begin() + PLAYERFILESIZE,
                                                         d.begin() + PLAYERFILESIZE + len));
    return 0;
}

int loadplayer(int slot) {
    if (!validslot(slot)) return 0;
    std::string path = playerfilename(slot);
    std::string file = basename(path);
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, data, MAXUSERFILE)) {
        resetplayer(slot);
        if (ReadProblemKind() == READ_TOOLARGE) {
            // far larger than any player file: not read, set aside whole
            std::string kept = freedamagedname(path);
            bool moved = !kept.empty() && RenameFile(path, kept);
            DebugLine("player file " + file + " damaged (" + ReadProblem() + "): " +
                      (moved ? "kept as " + basename(kept) : std::string("left in place")) + ", slot " +
                      std::to_string(slot) + " starts empty");
            return 0;
        }
        // Missing, a folder in its place, a broken link, a FIFO or a device, or a file that
        // cannot be read: said as such, and nothing is read from it.
        DebugLine("player file " + file + " " + ReadProblem() + ": slot " + std::to_string(slot) + " starts empty");
        return 0;
    }
    std::string why = playerfilestructure(data);
    if (!why.empty()) {
        resetplayer(slot);
        std::string kept = keepdamagedfile(path, data);
        DebugLine("player file " + file + " damaged (" + why + "): " +
                  (kept.empty() ? std::string("left in place") : "kept as " + basename(kept)) +
                  ", slot " + std::to_string(slot) + " starts empty");
        return 0;
    }
    takeplayerfile(slot, data);
    std::vector<std::string> repaired = repairslot(slot);
    if (repaired.empty()) return 0;
    // One bad value does not cost the profile: the file as it was is copied aside, the repaired
    // profile is written in its place.
    std::string list;
    for (size_t k = 0; k < repaired.size() && k < 4; k++) list += (k ? "; " : "") + repaired[k];
    if (repaired.size() > 4) list += "; and " + std::to_string(repaired.size() - 4) + " more fields";
    std::string copy = freedamagedname(path);
    bool copied = !copy.empty() && WriteFileAtomic(copy, data);
    DebugLine("player file " + file + " damaged (" + list + "): the rest of the profile is kept, " +
              (copied ? "the file as it was kept as " + basename(copy)
                      : std::string("the file as it was could not be copied aside")));
    if (copied) saveplayer(slot, 0);
    return 0;
}

int loadplayers(int flag) {
    // The value 9999 wipes every slot and writes the empty files first; the loop below then reads
    // them back like any others.
    if (flag == 9999) {
        for (int s = 1; s <= 15; s++) {
            resetplayer(s);
            saveplayer(s, 0);
        }
    }
    for (int s = 1; s <= 15; s++) loadplayer(s);
    // The slot test must stay on the left: it keeps an out-of-range currentplayer from indexing
    // the names. A slot without a name counts as no player, so the selection becomes -1.
    if (!validslot(currentplayer) || playername[currentplayer].empty()) currentplayer = -1;
    return 0;
}

int levelstillplayed() {
    // A level outside 1..200 counts as not being played, which also protects the leveltype lookup
    // below.
    if (gamelevel < 1 || gamelevel > 200) return 0;
    // Levels of type 1 are over once wincounter leaves 0; the other types are over once the scene
    // end panel shows.
    if (leveltype[gamelevel] == 1) return wincounter == 0 ? 1 : 0;
    return sceneendpopup == 0 ? 1 : 0;
}

int saveplayer(int slot, int mark) {
    if (!validslot(slot)) return 0;
    if (mark == 1 && slot == currentplayer && screen == SCREEN_GAME && levelstillplayed()) {
        playerresume[slot] = 1;
        playerlevelscore[slot] = levelscore;
        copyliveboard(slot);
    }
    std::string path = playerfilename(slot);
    // A folder, a link to nowhere or anything else but a file in the file's place is left as it is.
    int kind = PathKind(path);
    if (kind != PATH_NONE && kind != PATH_FILE) {
        DebugLine("player file " + basename(path) + " not written: " + PathKindText(kind) + " is in its place");
        return 0;
    }
    if (!WriteFileAtomic(path, playerfiledata(slot)))
        DebugLine("player file " + basename(path) + " could not be written; the old file is kept");
    return 0;
}

int resetplayer(int slot) {
    if (!validslot(slot)) return 0;
    // The layout covers every integer that goes into the file but not the name, which is cleared
    // separately below.
    for (int *p : playerlayout(slot)) *p = 0;
    clearorderslots(slot, false);   // also the wishes beyond the three in the file
    playername[slot] = "";
    playerid[slot] = -9999;
    playerreserved1[slot] = 1;
    playerreserved8[slot] = 1;
    playerreserved12[slot] = 1;
    // checkplayerfile accepts only modes 1 to 3, so leaving the zero here would make a saved empty
    // slot be rejected as damaged at the next load.
    playermode[slot] = 3;
    return 0;
}

int resetplayerprogress(int slot) {
    if (!validslot(slot)) return 0;
    // Everything that survives must be read before the loop zeroes the slot. The name needs no
    // copy, because playerlayout does not contain it.
    int id = playerid[slot];
    int r1 = playerreserved1[slot], r8 = playerreserved8[slot];
    int r12 = playerreserved12[slot], r16 = playerreserved16[slot];
    // The score is kept only from level 120 on: a player at level 119 restarts with 0, one at 120
    // keeps the full score.
    int score = playerlevel[slot] >= 120 ? playerscore[slot] : 0;
    for (int *p : playerlayout(slot)) *p = 0;
    clearorderslots(slot, false);
    playerid[slot] = id;
    playerreserved1[slot] = r1;
    playerreserved8[slot] = r8;
    playerreserved12[slot] = r12;
    playerreserved16[slot] = r16;
    playerreserved9[slot] = 3;
    playermode[slot] = 3;
    playerscore[slot] = score;
    return 0;
}

int reset_player_data_for_new_level() {
    DebugLine("reset_player_data_for_new_level()");
    int p = currentplayer;
    if (!validslot(p)) return 0;
    // Without the resume flag the slot no longer claims a level in progress. Stars, score and
    // level stay as they are, and the file changes only at the next saveplayer.
    playerresume[p] = 0;
    playertime[p] = 0;
    playerdirtcleared[p] = 0;
    playerlavaoilcleared[p] = 0;
    playerreserved20[p] = 0;
    playerfishes[p] = 0;
    for (int i = 1; i <= 30; i++) hostate[p][i] = 0;
    clearorderslots(p, true);
    return 0;
}

int sortplayers() {
    for (int i = 1; i <= 15; i++) playerorder[i] = i;
    for (int pass = 1; pass <= 15; pass++) {
        for (int j = 1; j <= 14; j++) {
            // Each pass lets lower scores sink towards the end, and 15 passes are enough for 15
            // slots. The strict comparison keeps equal scores in slot order: scores 10, 30, 30 in
            // slots 1 to 3 rank as 2, 3, 1.
            if (playerscore[playerorder[j]] < playerscore[playerorder[j + 1]])
                std::swap(playerorder[j], playerorder[j + 1]);
        }
    }
    return 0;
}

int loadbesttimes(int flag) {
    if (flag == 9999) {
        for (int e = 1; e <= 200; e++) {
            besttime[e] = -1;
            besttimename[e] = "";
        }
        savebesttimes();
        return 0;
    }
    for (int e = 1; e <= 200; e++) {
        besttime[e] = -1;
        besttimename[e] = "";
    }
    std::string path = userpath + "besttimes.ppp";
    std::vector<uint8_t> d;
    if (!ReadWholeFile(path, d, MAXUSERFILE)) {
        DebugLine(std::string("best-times file besttimes.ppp ") +
                  (ReadProblemKind() == READ_TOOLARGE ? "damaged (" + ReadProblem() + ")" : ReadProblem()) +
                  ": the table starts empty");
        return 0;
    }
    // Exactly 200 records of 16 bytes; anything else (a short file, another file in its place)
    // is not a best-times table. The file is written only on a first start, so it stays as it is.
    if (d.size() != BESTTIMESSIZE) {
        DebugLine("best-times file besttimes.ppp damaged (" + std::to_string(d.size()) +
                  " bytes, not " + std::to_string(BESTTIMESSIZE) + "): the table starts empty");
        return 0;
    }
    int dropped = 0, first = 0;
    for (int e = 1; e <= 200; e++) {
        size_t o = (size_t)(e - 1) * 16;
        int32_t t = intat(d, o / 4);
        std::string name(d.begin() + o + 4, d.begin() + o + 16);
        if (besttimeok(t, name)) {
            besttime[e] = t;
            besttimename[e] = trimblanks(name);
        } else {
            dropped++;
            if (!first) first = e;
        }
    }
    if (dropped > 0)
        DebugLine("best-times file besttimes.ppp: " + std::to_string(dropped) +
                  " entries that no level time can be were dropped (first: entry " + std::to_string(first) +
                  "); they start empty");
    return 0;
}

int savebesttimes() {
    BinWriter w;
    for (int e = 1; e <= 200; e++) {
        std::string n = besttimename[e];
        // Names are cut or padded to exactly 12 bytes so that every entry has the same size: "Ann"
        // gets 9 blanks. loadbesttimes trims them off again.
        if (n.size() > 12) n.resize(12);
        n.append(12 - n.size(), ' ');
        // The padded name also replaces the one in memory, so after a save the table's names carry
        // trailing blanks until the next load.
        besttimename[e] = n;
        w.writeint(besttime[e]);
        w.writebytes(n);
    }
    if (!w.save(userpath + "besttimes.ppp"))
        DebugLine("best-times file besttimes.ppp could not be written");
    return 0;
}
