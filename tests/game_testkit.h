// Shared helpers of the game-screen, win-sequence and match-3 frame tests: a level entered on
// the game screen from a text grid, frames of the real game screen, and solid stand-in pictures
// so that the drawing can be watched.
#pragma once
#include "board_testkit.h"
#include "frame_fixture.h"

#include "frame/button.h"
#include "frame/floating.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "game/gamescreen.h"
#include "game/match3.h"
#include "game/win.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "modes/map.h"

namespace gamekit {

using namespace boardkit;

// A picture of its own for every board image the frame draws, so that records tell them apart.
inline void solidboardpictures() {
    static bool done = false;
    if (done) return;
    done = true;
    cellimage = SolidImage(48, 48);
    cellglowimage = SolidImage(50, 50);
    dirtimage = SolidImage(48, 48);
    oilimage = SolidImage(48, 48);
    shadowimage = SolidImage(48, 48);
    chainimage = SolidImage(48, 48);
    for (int k = 1; k <= 8; k++) lavaimages[k] = SolidImage(48, 48);
    for (int k = 1; k <= 24; k++) borderimages[k] = SolidImage(60, 60);
    for (int k = 1; k <= 20; k++) itemimages[k] = SolidImage(44, 44);
    for (int k = 1; k <= 8; k++) arrowimages[k] = SolidImage(20, 20);
    for (int k = 1; k <= 5; k++) wasteimages[k] = SolidImage(44, 44);
    previewcellimage = SolidImage(48, 48);
    for (int k = 1; k <= 4; k++) starimages[k] = SolidImage(40, 40);
    buttonimages[1] = SolidImage(160, 50);
}

inline int count(const std::vector<DrawRecord> &recs, Image img) {
    int n = 0;
    for (auto &r : recs)
        if (r.img == img) n++;
    return n;
}

// A board of 5 x 4 plain cells with two dirt tiles and one order fish of one wish.
inline const std::vector<std::string> &smallboard() {
    static const std::vector<std::string> rows = {
        "....................", "...............1....", "..ooooo.............", "..ooooo.............",
        "..oodoo.............", "..ooodo.............",
    };
    return rows;
}

// Every state of the game screen a test may have changed, back to a clean start.
inline void resetscreen() {
    EnsureTestDisplay();
    resetworld();
    instlevels();   // the real catalogue, but every level reads the level file of its own number
    for (int l = 1; l <= 200; l++) levelscene[l] = l;
    playername[1] = "Tester";
    playerlevel[1] = playerprogress[1] = 5;
    playertime[1] = 0;
    for (int l = 0; l <= 200; l++) playerstars[1][l] = 0;
    levelhelp = 0;
    developermode = 0;
    screen = SCREEN_MAP;
    fadestate = 1;
    brightness = 256;
    framecount = 1000;
    keyesc = escguard = escpressed = 0;
    keyf1 = keyf2 = keyf3 = keyf4 = 0;
    winresetstate();
    winorderstotal = wintilestotal = 0;
    hudhelpshown = 0;
    appsuspended = 0;
    userpath = "";
}

// Enters `level` (built from `rows`) on the game screen as the fade would.
inline void enterlevel(TempWorld &world, int level, const std::vector<std::string> &rows) {
    world.writelevel(level, rows);
    chosenlevel = level;
    instgame();
}

// One frame as the main loop runs it for the game screen (without polling the platform).
inline void gameframes(int n) {
    for (int k = 0; k < n; k++) {
        framecount++;
        dofade();
        showgame();
    }
}

inline void untilgameframe(int g) {
    for (int guard = 0; gameframe < g && guard < 5000; guard++) gameframes(1);
}

}  // namespace gamekit
