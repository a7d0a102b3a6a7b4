// Trophy room: three pages of six plaques on one strip that slides between the pages; newly won
// trophies burst open 81 frames after entry and their locks fade away.
#include "menus/trophies.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "game/players.h"
#include "menus/help.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/map.h"
#include "modes/story.h"

Image trophyimages[21];
Image trophylockimage;
float trophyx[19];
float trophyy[19];
int trophypage;
float trophyscroll;
int trophyframe;
int trophyfromgame;
int trophyunlocked;

namespace {

bool validplayer(int p) { return p >= 1 && p <= 15; }

// The unlock state of trophy t of the current player; 0 (locked) without a player.
int trophystate(int t) { return validplayer(currentplayer) ? playertrophies[currentplayer][t] : 0; }

}  // namespace

// The twenty trophy pictures, loaded once at start-up with centred handles.
int loadtrophies() {
    SetAutoCentreHandle(true);
    for (int t = 1; t <= 20; t++) trophyimages[t] = loadimg("data\\/trophies/t" + std::to_string(t) + ".png");
    return 0;
}

int loadtrophystuff_dynamic() {
    SetAutoCentreHandle(true);
    // a lock still held from an earlier visit is given back first
    deletetrophystuff_dynamic();
    trophylockimage = loadimg("data\\/trophies/lock.png");
    return 0;
}

int deletetrophystuff_dynamic() {
    FreeImage(trophylockimage);
    trophylockimage = nullptr;
    return 0;
}

int trophyentrypage(int player) {
    if (!validplayer(player)) return 1;
    int highest = 0;
    for (int t = 1; t <= 18; t++)
        if (playertrophies[player][t] == 1) highest = t;
    if (highest > 12) return 3;
    if (highest > 6) return 2;
    return 1;
}

int settrophyplaces() {
    for (int t = 1; t <= 18; t++) {
        int c = (t - 1) % 3, r = ((t - 1) % 6) / 3, p = (t - 1) / 6 + 1;
        trophyx[t] = (float)(-300 + 300 * c + 1300 * (p - 1));
        trophyy[t] = (float)(250 + 250 * r);
    }
    return 0;
}

int insttrophies() {
    previousscreen = screen;
    // the other screens' images and the adventure sounds
    deletemenustuff_dynamic();
    deletegamestuff_dynamic();   // also when the room is entered from a level: the room has no board
    deletemapstuff_dynamic();
    deletestorystuff_dynamic();
    deletehiddenobjectstuff_dynamic();
    deleteadventurestuff_dynamic();
    freeadventuresounds();
    loadtrophystuff_dynamic();
    loadgamebg_dynamic(SCREEN_TROPHIES, 99, 1);
    helppage = 1;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    trophypage = trophyentrypage(currentplayer);
    trophyscroll = 1300.0f * (float)(trophypage - 1);
    settrophyplaces();
    trophyframe = 0;
    trophyfromgame = previousscreen == SCREEN_GAME ? 1 : 0;
    screen = SCREEN_TROPHIES;
    startfadein();
    return 0;
}

int showtrophies() {
    // 1: the water, its bubbles and fish
    SetColor(brightness, brightness, brightness);
    SetBlend(BLEND_ALPHA);
    drawgamebg();
    // two chances a frame, as on the main menu, each bubble with a size of its own
    if (RandomInt(1, 8) == 1) {
        int x = RandomInt(1, 400);
        addbubble(x, screenh, TruncToInt((float)RandomInt(1, 100) * 0.01f));
    }
    if (RandomInt(1, 8) == 1) {
        int x = screenw - RandomInt(1, 400);
        addbubble(x, screenh, TruncToInt((float)RandomInt(1, 100) * 0.01f));
    }
    drawbubbles();
    spawnambientfishes();
    drawfishes(0);

    // 2: the strip eases toward the page
    trophyunlocked = 0;
    trophyframe++;
    trophyscroll += (-1300.0f * (float)(trophypage - 1) - trophyscroll) * 0.05f;

    // 3: the plaques
    int p = currentplayer;
    float a = GetAlpha();
    for (int t = 1; t <= 18; t++) {
        float x = trophyx[t] + trophyscroll + (float)centerx;
        float y = trophyy[t] + 2.0f * SinDeg(1.5f * (float)framecount + 45.0f * (float)t);
        SetDrawScale(0.3f, 0.3f);
        drawimg(popupbigimage, x, y);
        SetDrawScale(1, 1);
        drawimg(trophyimages[t], x, y - 70);
        drawtextbox(menutext(24, 8 + t), x, y, 220, 26, 3, 1);
        int s = trophystate(t);
        if (s < 5) {
            float f = (float)(5 - s) * 0.2f;
            SetAlpha(a * (f > 0 ? f : 0));
            drawimg(trophylockimage, x, y - 70);
            SetAlpha(a);
        }
        if (!validplayer(p)) continue;
        if (trophyframe >= 81 && s > 0 && s < 20) {
            playertrophies[p][t] = ++s;
            if (s == 2) {
                trophyunlocked = 1;
                addbubbleburst(x, y - 70, 7, 1);
                PlayS(SND_CHAIN, TruncToInt(x));
                addparticle(x, y - 70, 2000, 0, 0);
                addstarburst(TruncToInt(x), TruncToInt(y), 4);
                for (int b = 1; b <= 15; b++) {
                    addparticle(x, y, 1008, (float)RandomInt(1, 7) * CosDeg(36.0f * b),
                                (float)RandomInt(1, 7) * SinDeg(36.0f * b));
                    addparticle(x, y, 1009, (float)RandomInt(1, 7) * CosDeg(36.0f * b),
                                (float)RandomInt(1, 7) * SinDeg(36.0f * b));
                }
            }
        }
        // developer cheat: Enter held lets the trophies unlock again now and then
        if (developermode == 1 && keyenter == 1 && RandomInt(1, 100) == 1) playertrophies[p][t] = 1;
    }
    // 4: the second developer cheat
    if (developermode == 1 && keyenter == 1 && validplayer(p)) playertrophies[p][RandomInt(1, 20)] = 1;

    // 5, 6: the interface bars, each half and its mirror
    SetAlpha(1);
    screenalpha = 1;
    Image up = uiup1366, down = uidown1366;
    if (screenw == 1024) up = uiup1024, down = uidown1024;
    if (screenw == 1280) up = uiup1280, down = uidown1280;
    for (int side = 1; side >= -1; side -= 2) {
        SetDrawScale((float)side, 1);
        drawimg(up, centerx, 79);
        drawimg(down, centerx, screenh - 79);
    }
    SetDrawScale(1, 1);

    // the page buttons sit on the lower bar, so they are drawn after it
    if (dobutton((float)centerx - 235, (float)screenh - 21, 3, trophypage > 1 ? 1 : 0, menutext(24, 5)) == 3)
        trophypage--;
    if (dobutton((float)centerx + 235, (float)screenh - 21, 3, trophypage < 3 ? 1 : 0, menutext(24, 4)) == 3)
        trophypage++;
    if (trophypage < 1) trophypage = 1;
    if (trophypage > 3) trophypage = 3;

    // 7: the title plate
    drawimg(textfieldimage, centerx, 35);
    drawtext(menutext(24, 1), centerx, 10, 3, 4);
    drawtext(menutext(24, 5 + trophypage), centerx, 37, 3, 4);

    // 8: leaving, possible from room frame 100 on
    int g = trophyframe >= 100 ? 1 : -1;
    float by = (float)screenh - 23;
    if (trophyfromgame == 1) {
        if (dobutton((float)centerx - 78, by, 3, g, menutext(24, 2)) == 3) changescreen(SCREEN_MENU, 0, 0);
        if (dobutton((float)centerx + 78, by, 3, g, menutext(24, 30)) == 3) changescreen(SCREEN_MAP, 0, 0);
    } else {
        if (dobutton((float)centerx, by, 3, g, menutext(24, 2)) == 3) changescreen(SCREEN_MENU, 0, 0);
    }

    // 9: the effects, the unlock chime and the popups
    draweff();
    SetAlpha(1);
    buttongroup = popupopen > 0 ? 2 : 1;
    if (trophyunlocked == 1) PlayS(SND_TROPHYWIN, centerx);
    showpopup();
    return 0;
}
