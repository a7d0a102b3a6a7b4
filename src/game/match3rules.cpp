// The board steps of a match-3 frame in the order the game runs them, without drawing.
#include "game/match3rules.h"

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "game/board.h"
#include "game/hazards.h"
#include "game/levels.h"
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

// Steps the match-3 rules frame by frame: match3rulesstart sets up a level, then match3rulesframe
// is called once per frame. Each frame moves the board, updates the orders, advances the counters
// and only then reads the mode keys. The steps share global board state, and the start has to come
// first because it resets gameframe, wincounter and the pause flags that gate them.
int boardxforwidth(int width) {
    if (width == 1024) return -16;
    if (width == 1280) return 112;
    if (width == 1366) return 155;
    return boardx;
}

int match3won() {
    int p = boardplayer();
    return tilesleft <= 0 && playerfishes[p] >= ordertarget && playerresume[p] == 0;
}

int match3rulesstart(int level) {
    int p = boardplayer();
    chosenlevel = level;
    gamelevel = level;
    levelscore = 0;
    pu1recent = pu4recent = pu6recent = 0;
    hinta = 0;
    idleframes = 0;
    shockring = 0;
    wincounter = 0;
    playermode[p] = 3;
    preparelevelmatch3();
    clearparticles();
    popup = 0;
    popupopen = 0;
    paused = -1;
    // Restarts the waits counted in gameframe: 3 for makeno3groups, 100 for the mode keys and 150
    // for findmatches.
    gameframe = 0;
    return boardstarted;
}

int match3drawstate() {
    counttiles();
    for (int c = 1; c <= 200; c++) {
        if (!cellon[c]) continue;
        if (cellhover[c] > 0) cellhover[c]--;
        if (cellinpath[c] > 0 && cellinpath[c] < 5) cellinpath[c]++;
    }
    for (int i = 1; i <= 200; i++) {
        // The two items being swapped keep their counters and age until the swap lets go of them.
        if (!isplayingitem(i) || i == swapa || i == swapb) continue;
        if (itemshake[i] > 0) itemshake[i]--;
        if (itemsquash[i] > 0) itemsquash[i]--;
        if (itemhint[i] > 0) {
            itemhint[i]++;
            if (itemhint[i] > 71) itemhint[i] = 0;
        }
        itemage[i]++;
    }
    return 0;
}

int match3boardupdate() {
    boardx = boardxforwidth(screenw);
    // Tested after boardx is set, so the board offset still follows the screen width during a win.
    if (wincounter != 0) return 0;
    int mode = playermode[boardplayer()];
    bombsthisframe = 0;
    spreadhazards();
    moveitems();
    if (mode == 1) input_path();
    else if (mode == 2) input_group();
    else if (mode == 3) input_swap();
    if (mode == 3) {
        checkswapmoves();
        animateswap();
    } else {
        checkmoves();
        if (mode == 1 && swapprogress > 0) animateswap();   // a swap still moving finishes in path mode
    }
    if (gameframe > 150) findmatches();
    if (mode == 2 && swapprogress > 0) swapa = swapb = swapprogress = swapphase = swapscalea = swapscaleb = 0;
    doshockwave();
    // An open popup or a pause holds back only the resolving; the steps above do not test for it.
    if (popupopen == 0 && paused == -1) resolvechain();
    return 1;
}

int match3boardsteps() {
    if (!match3boardupdate()) return 0;
    updateorders();
    match3drawstate();
    drawswapitems();
    return 0;
}

int checkmodekeys() {
    if (wincounter != 0 || gameframe < 100) return 0;
    int p = boardplayer();
    // The right button cycles 1 to 2, 2 to 3 and 3 back to 1. The digit keys are tested
    // afterwards, so a key pressed in the same frame wins over it.
    if (mousehit2 > 0) setplaymode(playermode[p] % 3 + 1);
    if (key1) setplaymode(3);
    if (key2) setplaymode(1);
    if (key3) setplaymode(2);
    return 0;
}

int match3rulesframe() {
    framecount++;
    clearsoundqueue();
    // gameframe stands still under a popup or pause, while framecount runs on.
    if (popupopen == 0 && paused == -1) gameframe++;
    if (gameframe == 3) makeno3groups();
    if (wincounter < 520 && paused == -1) match3boardsteps();
    // Runs after the board steps, so a new mode first handles input in the next frame.
    checkmodekeys();
    draweff();
    return 0;
}
