// Power-up bar.
#include "game/powerbar.h"

#include <cstdlib>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "game/win.h"
#include "menus/menu.h"
#include "game/backgrounds.h"
#include "game/players.h"
#include "game/points.h"
#include "game/powerups.h"

int pux[7], puy[7];
const int EMPTYCHARGEITEM = 19;   // the empty bubble among the item pictures
float pubob[7];
int puenabled[7], pulevel[7], puactive[7], puanim[7], puframes[7], puhover[7];
int pumaxcharges[7] = {0, 3, 3, 3, 3, 3, 3};
int puchargex[7][4], puchargey[7][4];

int powerupactive;
int pu1recent, pu4recent, pu6recent;
int pu6x, pu6y;

namespace {

// Star-burst colour of the start of power-ups 2..5 (none for the zap and the bomb).
const int startburst[7] = {0, 0, 5, 2, 1, 6, 0};

Image eyeframe(int i, int k) { return (k >= 1 && k <= 9) ? pufaceimages[i][1][k] : nullptr; }

int countrecent(int &r) {
    // 0 is the resting state; a counter set to 1 is back at 0 after 99 calls.
    if (r > 0) {
        r++;
        if (r >= 100) r = 0;
    }
    return 0;
}

}  // namespace

int puunlockprogress(int i) {
    static const int at[7] = {0, 0, 4, 9, 14, 27, 27};
    return (i >= 1 && i <= 6) ? at[i] : 0;
}

int puupgradelevel(int progress) {
    if (progress >= 45) return 4;
    if (progress >= 40) return 3;
    if (progress >= 35) return 2;
    if (progress >= 31) return 1;
    return 0;
}

int puslotx(int i, int width, int old) {
    static const int left[4][4] = {{0, 0, 0, 0}, {0, 100, 260, 420}, {0, 100, 248, 396}, {0, 75, 200, 325}};
    // Slots 4..6 mirror slots 3..1 from the right edge: at width 1024, slot 5 reads left[3][2] =
    // 200 and lands at 824. A width not listed keeps the old place.
    int row = width == 1366 ? 1 : (width == 1280 ? 2 : (width == 1024 ? 3 : 0));
    if (row == 0 || i < 1 || i > 6) return old;
    return i <= 3 ? left[row][i] : width - left[row][7 - i];
}

int puhovered(int i) {
    if (paused != -1 || popupopen != 0 || wincounter != 0) return 0;
    // The lower edge is tied to the screen, so a slot still far below it while sliding in has an
    // empty area and can't be hovered.
    return pux[i] - 44 < mousex && mousex < pux[i] + 44 && puy[i] - 50 < mousey && mousey < screenh - 40;
}

int puendpowerup(int i) {
    puactive[i] = 0;
    puanim[i] = 1;
    return 0;
}

int pucountstart(int i) {
    puused[boardplayer()][i] = addsat(puused[boardplayer()][i], 1);
    return 0;
}

int puusecharge(int i, int flash) {
    int p = boardplayer();
    int c = pucharges[p][i];
    if (c <= 0) return 0;   // nothing left to use (the count never goes below 0)
    if (flash) {
        // The flash goes to the last filled icon, so it is placed before the count drops. The cap
        // at 3 keeps the index inside the icon arrays.
        int icon = c > 3 ? 3 : c;
        addparticle((float)puchargex[i][icon], (float)puchargey[i][icon], puflashkind(i), 0, 0);
    }
    pucharges[p][i] = c - 1;
    return 0;
}

int pupicked(int bx, int by) {
    int x = bx + boardx;
    if (cellmaskimage && collimage) {
        // the overlap applies the drawing scale and rotation: the pick uses the plain pictures
        SetDrawScale(1, 1);
        // Unlike itemunderpointer, this leaves scale 1 and rotation 0 behind for the caller.
        SetDrawRotation(0);
        return ImagesOverlap(cellmaskimage, (float)x, (float)by, 0, collimage, (float)mousex, (float)mousey, 0) ? 1 : 0;
    }
    return (std::abs(mousex - x) < 24 && std::abs(mousey - by) < 24) ? 1 : 0;
}

int drawpu() {
    int p = boardplayer();
    // 1: unlocked slots and upgrade levels from the player's progress, slot places by width
    powerupactive = 0;
    int progress = playerprogress[p];
    for (int i = 1; i <= 6; i++) {
        puenabled[i] = progress >= puunlockprogress(i) ? 1 : 0;
        pux[i] = puslotx(i, screenw, pux[i]);
    }
    pulevel[5] = pulevel[6] = puupgradelevel(progress);
    // 2: the bar is rebuilt at the start of every level
    if (gameframe == 1) {
        for (int i = 1; i <= 6; i++) {
            puy[i] = screenh + 200;
            puactive[i] = 0;
            puanim[i] = 1;
            puframes[i] = 3;
            puhover[i] = 0;
            pumaxcharges[i] = 3;
        }
    }
    // 3: the trophy counters of power-ups 1, 4 and 6
    countrecent(pu4recent);
    countrecent(pu1recent);
    countrecent(pu6recent);
    if (gameframe < 1) return 0;
    // 4: each slot
    float A = GetAlpha();
    for (int i = 1; i <= 6; i++) {
        // 4.1: the slots slide in one after another, 5 frames apart
        if (gameframe > 5 * i) {
            puy[i] = TruncToInt(puy[i] - (puy[i] - (screenh - 70)) * 0.05f);
            pubob[i] = 2 * SinDeg((float)(framecount * 2 + 60 * i));
        }
        // 4.2: charges above the maximum are cut
        if (pucharges[p][i] > pumaxcharges[i]) pucharges[p][i] = pumaxcharges[i];
        // 4.3: the shell
        drawimg(pushellimages[i], (float)pux[i], (float)(puy[i] + 15));
        float y = puy[i] + pubob[i];
        // 4.4: idle
        if (puenabled[i] == 1 && puactive[i] == 0) {
            if (puanim[i] == 1 && RandomInt(1000, 1) == 1) puanim[i] = 2;
            if (puanim[i] > 1 && framecount % 5 == 0) {
                puanim[i]++;
                if (puanim[i] > puframes[i]) puanim[i] = 1;
            }
            int hovered = puhovered(i);
            if (hovered) {
                if (puanim[i] == 1 && puhover[i] == 0) puanim[i] = 2;
                puhover[i]++;
            } else {
                puhover[i] = 0;
            }
            // a charged creature under the pointer rises a little and swells, besides its glow
            bool lifted = hovered && pucharges[p][i] > 0;
            float ly = lifted ? y - (float)(puhover[i] < PUHOVERLIFT ? puhover[i] : PUHOVERLIFT) : y;
            if (lifted) SetDrawScale(PUHOVERSCALE, PUHOVERSCALE);
            drawimg(eyeframe(i, puanim[i]), (float)pux[i], ly);
            if (lifted) {
                SetBlend(BLEND_LIGHT);
                float g = puhover[i] * 0.05f;
                SetAlpha(g < 0.6f ? g : 0.6f);
                drawimg(eyeframe(i, puanim[i]), (float)pux[i], ly);
                SetBlend(BLEND_ALPHA);
                SetAlpha(1);
                SetDrawScale(1, 1);
                // the click is left to the power-up: the zap and the bomb may use it at once
                if (mousehit1 > 0) {
                    if (startburst[i] > 0) addstarburst(pux[i], puy[i], startburst[i]);
                    puactive[i] = 1;
                    if (i == 6) {
                        pu6x = pux[6];
                        pu6y = puy[6];
                    }
                }
            }
        }
        // 4.5: running
        if (puactive[i] > 0) {
            powerupactive = 1;
            switch (i) {
            case 1: pu_zap(); break;
            case 2: pu_homing(); break;
            case 3: pu_shuffle(); break;
            case 4: pu_dynamite(); break;
            case 5: pu_serve(); break;
            case 6: pu_bomb(); break;
            }
        }
        // 4.6: locked
        if (puenabled[i] == 0) {
            SetAlpha(0.5f);
            drawimg(eyeframe(i, 1), (float)pux[i], y);
            SetAlpha(A);
        }
        // 4.7: the upgrade signs, locked or not
        if (i == 5 || i == 6) {
            int l = pulevel[i] < 0 ? 0 : (pulevel[i] > 4 ? 4 : pulevel[i]);
            drawimg(pusignimages[l], (float)(pux[i] + (i == 5 ? 30 : 40)), (float)(puy[i] + 20));
        }
    }
    // 5: trophy 2 for six charged power-ups
    bool all = true;
    for (int i = 1; i <= 6; i++)
        if (pucharges[p][i] < 1) all = false;
    if (all && playertrophies[p][2] == 0) givetrophy(2, 0);
    return 0;
}

int drawpucharges() {
    SetDrawScale(0.7f, 0.7f);
    if (gameframe >= 1) {
        int p = boardplayer();
        for (int i = 1; i <= 6; i++) {
            int n = pumaxcharges[i] < 0 ? 0 : (pumaxcharges[i] > 3 ? 3 : pumaxcharges[i]);
            for (int c = 1; c <= n; c++) {
                int x = pux[i] - 16 - 16 * n + 32 * c, y = puy[i] + 55;
                puchargex[i][c] = x;
                puchargey[i][c] = y;
                Image icon = itemimages[12 + i];
                if (c > pucharges[p][i]) {
                    // an empty charge is an empty bubble: full and empty differ in shape, not
                    // only in brightness
                    SetAlpha(0.6f);
                    drawimg(itemimages[EMPTYCHARGEITEM], (float)x, (float)y);
                } else {
                    SetAlpha(1);
                    drawimg(icon, (float)x, (float)y);
                    SetBlend(BLEND_LIGHT);
                    SetAlpha(0.1f + 0.1f * SinDeg((float)(framecount * 3)));
                    drawimg(icon, (float)x, (float)y);
                }
                SetBlend(BLEND_ALPHA);
                SetAlpha(1);
            }
        }
    }
    SetDrawScale(1, 1);
    return 0;
}
