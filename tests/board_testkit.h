// Shared helpers of the board tests: level files from text grids, a clean board world, a
// scripted pointer and a sound log.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/board.h"
#include "game/hazards.h"
#include "game/levels.h"
#include "game/match3.h"
#include "game/orders.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/particles.h"
#include "game/fishswarm.h"
#include "menus/menu.h"
#include "game/powerbar.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"
#include "game/resolve.h"
#include "main/mainloop.h"
#include "platform/platform.h"
#include "frame_fixture.h"

namespace boardkit {

// Grid characters: '.' no cell, 'o' plain, 'f' trapped fish, 'd' dirt, 's' stone, 'c' chain,
// 'l' lava, 'x' oil, 'w' code 99, '0'..'3' order fish codes 100..103, '9' code 104.
inline int codeofchar(char ch) {
    switch (ch) {
    case 'o': return 1;
    case 'f': return 3;
    case 'd': return 4;
    case 's': return 5;
    case 'c': return 6;
    case 'l': return 7;
    case 'x': return 8;
    case 'w': return 99;
    case '0': return 100;
    case '1': return 101;
    case '2': return 102;
    case '3': return 103;
    case '9': return 104;
    default: return 0;
    }
}

// 300 stored values (code - 1) from up to 15 rows of up to 20 characters.
inline std::vector<uint8_t> levelbytes(const std::vector<std::string> &rows, int values = 300) {
    std::vector<uint8_t> out;
    for (int k = 0; k < values; k++) {
        int r = k / 20, c = k % 20;
        char ch = (r < (int)rows.size() && c < (int)rows[r].size()) ? rows[r][c] : '.';
        int32_t v = codeofchar(ch) - 1;
        for (int b = 0; b < 4; b++) out.push_back((uint8_t)((uint32_t)v >> (8 * b)));
    }
    return out;
}

// A temporary folder made the current one for the test (level files are read from
// "data/levelz" below the current folder).
struct TempWorld {
    std::string dir, oldcwd;
    TempWorld() {
        char tmpl[] = "/tmp/cv2board-XXXXXX";
        dir = mkdtemp(tmpl);
        char buf[4096];
        oldcwd = getcwd(buf, sizeof buf) ? buf : ".";
        std::system(("mkdir -p '" + dir + "/data/levelz'").c_str());
        if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "chdir";
    }
    ~TempWorld() {
        if (chdir(oldcwd.c_str()) != 0) ADD_FAILURE() << "chdir back";
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    void writelevel(int n, const std::vector<std::string> &rows, int values = 300) {
        std::vector<uint8_t> b = levelbytes(rows, values);
        ASSERT_TRUE(WriteFileAtomic(levelfilepath(n), b));
    }
};

// Every board, order, input and profile state the board reads, back to a clean start.
inline void resetworld() {
    for (int i = 0; i <= 200; i++) {
        cellon[i] = cellx[i] = celly[i] = celltile[i] = cellstone[i] = cellchain[i] = cellfish[i] = 0;
        cellborder[i] = celltop[i] = cellitem[i] = cellrefill[i] = cellhover[i] = cellinpath[i] = 0;
        cellarrow[i] = celllavatimer[i] = celloiltimer[i] = 0;
        itemtype[i] = itemx[i] = itemy[i] = itemcell[i] = itemfalling[i] = itemage[i] = 0;
        itemsquash[i] = itemshake[i] = itemselected[i] = itembombdone[i] = itemchained[i] = itemhint[i] = 0;
        path[i] = 0;
    }
    pathlen = pathlast = pathcolour = pathreleased = clickeditem = 0;
    swapa = swapb = swapprogress = swapphase = swapscalea = swapscaleb = 0;
    swapdxa = swapdya = swapdxb = swapdyb = 0;
    lavacells = idleframes = hinta = hintb = hintc = rescuebombused = shockring = 0;
    bombsthisframe = bombmade = 0;
    orderslots = 0;
    ordertarget = 0;
    for (int p = 0; p <= 16; p++) {
        playermode[p] = 3;
        playerresume[p] = playerfishes[p] = playerfishfreed[p] = playermoves[p] = 0;
        playeritemsremoved[p] = playerdirtcleared[p] = playerlavaoilcleared[p] = 0;
        playertilescleared[p] = playeroilcleared[p] = playerlevelscore[p] = playerscore[p] = 0;
        for (int t = 0; t <= 30; t++) playertrophies[p][t] = 0;
        for (int s = 0; s <= 22; s++) {
            ordersize[p][s] = orderx[p][s] = ordery[p][s] = orderwait[p][s] = orderkind[p][s] = 0;
            for (int w = 0; w <= 6; w++) orderwish[p][s][w] = orderdelivery[p][s][w] = 0;
        }
        for (int i = 0; i <= 200; i++) {
            savedtile[p][i] = savedstone[p][i] = savedchaincell[p][i] = 0;
            saveditemx[p][i] = saveditemy[p][i] = saveditemtype[p][i] = saveditemchained[p][i] = 0;
        }
    }
    for (int s = 0; s <= 20; s++) orderlost[s] = 0;
    clearparticles();
    currentplayer = 1;
    gamelevel = chosenlevel = 1;
    gameframe = 0;
    wincounter = 0;
    powerupactive = 0;
    for (int k = 0; k <= 6; k++) puactive[k] = 0;
    pu1recent = pu4recent = pu6recent = 0;
    popup = popupopen = 0;
    paused = -1;
    screenw = 1024;
    screenh = 768;
    centerx = 512;
    centery = 384;
    boardx = -16;
    fps = 50;
    mousex = mousey = 0;
    mousedown1 = mousedown1frames = mousehit1 = mousehit2 = 0;
    key1 = key2 = key3 = 0;
    levelscore = 0;
    pendingtrophy = 0;
    resetcombo();
    lastmodechange = -100;
    randomcolourhook = nullptr;
    boardsoundhook = nullptr;
    for (int l = 1; l <= 200; l++) {
        leveltype[l] = 1;   // every level number a test writes is a match-3 board
        levelscene[l] = l;
    }
    // the game screen, faded in: the frames below run the board
    screen = SCREEN_GAME;
    fadestate = 1;
    brightness = 256;
    SeedRandom(7);
}

// The sounds the board played, in order.
inline std::vector<std::pair<int, int>> &soundlog() {
    static std::vector<std::pair<int, int>> log;
    return log;
}
inline void logsound(int slot, int x) { soundlog().push_back({slot, x}); }
inline void watchsounds() {
    soundlog().clear();
    boardsoundhook = logsound;
}
inline bool played(int slot) {
    for (auto &s : soundlog())
        if (s.first == slot) return true;
    return false;
}

// The pointer as input polling would leave it: over a board position, button held or not.
inline void pointer(int bx, int by, bool down) {
    mousex = bx + boardx;
    mousey = by;
    mousehit1 = (down && !mousedown1) ? 1 : 0;
    mousedown1frames = down ? mousedown1frames + 1 : 0;
    mousedown1 = down ? 1 : 0;
}
inline void pointerat(int item, bool down) { pointer(itemx[item], itemy[item], down); }

// The item resting at a board position, 0 none.
inline int itemat(int x, int y) {
    for (int i = 1; i <= 150; i++)
        if (isplayingitem(i) && itemx[i] == x && itemy[i] == y) return i;
    return 0;
}
// Board position of level-file column c, row r.
inline int colx(int c) { return 48 * c; }
inline int rowy(int r) { return 48 * r - 20; }

// Enters level n on the game screen as the map does; returns boardstarted (0: the level file
// was refused and the board never started).
inline int enterlevel(int level) {
    EnsureTestDisplay();
    chosenlevel = level;
    instgame();
    return boardstarted;
}

// One frame of the game as the main loop runs it, drawn into the test display.
inline void gameloopframe() { doall(); }

inline void frames(int n) {
    for (int k = 0; k < n; k++) gameloopframe();
}

// Runs frames until game frame g has been run (a popup or a pause stops the game frames).
inline void rununtil(int g) {
    for (int guard = 0; gameframe < g; guard++) {
        if (guard > 20000) {
            ADD_FAILURE() << "game frame " << g << " never came (at " << gameframe << ")";
            return;
        }
        gameloopframe();
    }
}

inline int countitems(int type) {
    int n = 0;
    for (int i = 1; i <= 200; i++)
        if (itemtype[i] == type) n++;
    return n;
}

}  // namespace boardkit
