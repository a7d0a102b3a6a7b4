// Weak stand-ins for what the level catalogue, the player files and the points need from
// modules that are not written yet. Every definition here is weak, so the real module's
// definition replaces it when both are linked; each goes away when its module exists.
#include "frame/floating.h"
#include "frame/sound.h"
#include "game/placeholders_players.h"

#define WEAK __attribute__((weak))

// placeholder: sound effects
WEAK void PlayS(int slot, int x) {}

// placeholder: floating numbers start in the first free slot of 1..19, else in slot 20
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
