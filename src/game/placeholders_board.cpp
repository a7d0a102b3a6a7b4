// Weak stand-ins for what the board needs from modules that are not written yet. A real
// definition anywhere in the program replaces each of them.
#include "game/placeholders_board.h"

#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/levels.h"
#include "game/orders.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"

#define WEAK __attribute__((weak))

// placeholder: sound
WEAK void PlayS(int slot, int x) {}
// placeholder: power-up bar
WEAK int powerupactive;
WEAK int puactive[7];
WEAK int pu1recent, pu4recent, pu6recent;

// placeholder: fish swarm
WEAK int addfish(int x, int y, int layer, int kind, int key) { return 0; }
WEAK Image fishimages[21][11];
WEAK Image orderbubbleimages[4];
WEAK Image pofbubbleimage, zombieflareimage, echoflareimage;

// placeholder: main menu images
WEAK Image collimage;

// placeholder: particle pool. Slots are taken as the pool does (first free of 1..999, else
// 1000); the pass below moves only deliveries, so that served wishes are filled, and frees
// every other kind at once.
WEAK int partkind[1001];
WEAK float partx[1001], party[1001], partvx[1001], partvy[1001];
WEAK int partage[1001], partrot[1001];
WEAK int parttarget[1001], parttargetrow[1001], parttargetcol[1001];

WEAK int addparticle(float x, float y, int kind, float vx, float vy) {
    int i = 1;
    while (i < 1000 && partkind[i] != 0) i++;
    partkind[i] = kind;
    partx[i] = x;
    party[i] = y;
    partvx[i] = vx;
    partvy[i] = vy;
    partage[i] = 0;
    parttarget[i] = 0;
    parttargetrow[i] = 0;
    parttargetcol[i] = 0;
    partrot[i] = 0;
    return i;
}
WEAK int addbubbleburst(float x, float y, int count, int sound) { return 0; }
WEAK int addoilsplash(int x, int y) { return 0; }
WEAK int addstarburst(int x, int y, int colour) { return 0; }
WEAK int clearparticles() {
    for (int i = 0; i <= 1000; i++) partkind[i] = 0;
    return 0;
}

static float clampspeed(float v) { return v < -6 ? -6 : (v > 6 ? 6 : v); }

WEAK int draweff() {
    for (int i = 1; i <= 1000; i++) {
        int k = partkind[i];
        if (k == 0) continue;
        if (k < 10401 || k > 10499) {
            partkind[i] = 0;
            continue;
        }
        // a delivery: it trembles on the spot, then homes in on its wish bubble
        partage[i]++;
        int slot = parttargetrow[i], wish = parttargetcol[i];
        if (slot < 1 || slot > 20 || wish < 1 || wish > 6) {
            partkind[i] = 0;
            continue;
        }
        int tx, ty;
        if (partage[i] > 20 + (10 % slot)) {
            tx = TruncToInt(wishx[slot][wish]);
            ty = TruncToInt(wishy[slot][wish]);
        } else {
            int a = RandomInt(1, 360);
            tx = TruncToInt(partx[i] + 80 * CosDeg((float)a));
            ty = TruncToInt(party[i] + 80 * SinDeg((float)a));
        }
        partvx[i] = clampspeed((tx - partx[i]) * 0.05f);
        partvy[i] = clampspeed((ty - party[i]) * 0.05f);
        partx[i] += partvx[i];
        party[i] += partvy[i];
        if (tx - 30 < partx[i] && partx[i] < tx + 30 && ty - 30 < party[i] && party[i] < ty + 30) {
            arriveorder(slot, wish, k);
            parttargetrow[i] = -1;
            parttargetcol[i] = -1;
            partkind[i] = 0;
        } else if (partage[i] >= 1000) {
            partkind[i] = 0;
        }
    }
    return 0;
}
