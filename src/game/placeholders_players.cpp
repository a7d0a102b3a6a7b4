// Weak stand-ins for what the level catalogue, the player files and the points need from
// modules that are not written yet. Every definition here is weak, so the real module's
// definition replaces it when both are linked; each goes away when its module exists.
#include <string>

#include "frame/display.h"
#include "frame/floating.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/placeholders_players.h"

#define WEAK __attribute__((weak))

// placeholder: user-data folder and settings. A text cannot be a weak definition (two
// definitions would both be constructed and destroyed), so it is defined only while the
// settings module is absent from the source tree.
#if !__has_include("frame/settings.cpp")
std::string userpath;
#endif
WEAK int userpathcreated;
WEAK int currentplayer = -1;

// placeholder: screen changes
WEAK int screen = -3;
WEAK int brightness;
WEAK int fadestate;
WEAK int nextscreen;
WEAK int nextscreenparam;
WEAK int changescreen(int target, int param, int third) {
    nextscreen = target;
    nextscreenparam = param;
    fadestate = 2;
    brightness = 256;
    return 0;
}

// placeholder: display size
WEAK int screenw = 1024;
WEAK int screenh = 768;

// placeholder: the 1 Hz play timer of the main loop
WEAK Timer playtimer;

// placeholder: sound and floating numbers
WEAK void PlayS(int slot, int x) {}
WEAK int floatnumvalue[21];
WEAK int floatnumx[21];
WEAK float floatnumy[21];
WEAK int floatnumcolour[21];
WEAK int floatnumage[21];
WEAK int floatnumstyle[21];
WEAK void addfloatnumber(int value, int x, float y, int colour, int style) {
    int s = 20;
    for (int i = 1; i <= 19; i++) {
        if (floatnumvalue[i] == 0) {
            s = i;
            break;
        }
    }
    floatnumvalue[s] = value;
    floatnumx[s] = x;
    floatnumy[s] = y;
    floatnumcolour[s] = colour;
    floatnumage[s] = 0;
    floatnumstyle[s] = style;
}

// placeholder: game screen
WEAK int gamelevel;
WEAK int gameframe;
// placeholder: level-won sequence
WEAK int wincounter;
// placeholder: scene end popup
WEAK int sceneendpopup;
// placeholder: board model
WEAK int celltile[201];
WEAK int cellstone[201];
WEAK int cellchain[201];
WEAK int itemx[201];
WEAK int itemy[201];
WEAK int itemtype[201];
WEAK int itemchained[201];
