// The popup frame: opening and closing fades, the dimming layer and the
// dispatch to the body of the open popup.
#include "frame/popup.h"

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "game/players.h"
#include "menus/help.h"
#include "menus/menu.h"
#include "menus/options.h"
#include "menus/playerpopups.h"
#include "menus/popups.h"
#include "platform/platform.h"

int popup;
int popupopen;
int popupstate;
int buttongroup;
int draggingsound;
int draggingmusic;

int openpopup(int id) {
    keyenter = 0;
    if (id == 103) sortplayers();
    if (id == 99) {
        if (screen > 0 && currentplayer > -1) saveplayer(currentplayer, 1);
        savesettings(0);
    }
    draggingsound = 0;
    draggingmusic = 0;
    PlayS(5, centerx);
    keyesc = 0;
    popupopen = 1;
    popupstate = 1;
    popup = id;
    return 0;
}

int showpopup() {
    float a = GetAlpha();
    if (popupopen == 0) {
        popup = 0;
        SetAlpha(a);
        return 0;
    }
    if (popupstate == 1 && popupopen < 16) popupopen++;
    if (popupstate == 2 && popupopen > 0) popupopen--;
    SetAlpha(a * popupopen * 0.0625f);
    if (popup != 4370) {
        for (int i = 0; i <= 6; i++)
            for (int j = 0; j <= 3; j++) drawimg(blackimage, 100 + 200 * i, 100 + 200 * j);
    }
    // Each body is tested by itself, in this order: a switch to a later id
    // runs the new body in the same frame.
    if (popup == 298) showgamemenu();
    if (popup == 99) showquitconfirm();
    if (popup == 107) showcontinuegame();
    if (popup == 105) showplayernameentry();
    if (popup == 106) showdeleteplayer();
    if (popup == 103) showplayerlist();
    if (popup == 111) showranking();
    if (popup == 101) showcredits();
    if (popup == 100) showoptions();
    if (popup == 420) showrestartconfirm();
    if (popup == 432) shownewgameconfirm();
    if (popup == 4370) showhudhelp();
    if (popup == 102) showhelp();
    if (popup == 550) showskipconfirm();
    SetAlpha(a);
    return 0;
}

static float popupbob(float y) { return y + 2.0f * SinDeg(framecount * 1.5f + 45.0f); }

float drawpopupsmall(int x, float y, const std::string &title) {
    float yb = popupbob(y);
    drawimg(popupsmallimage, x, yb);
    drawtext(title, x, yb - 119, 3, 4);
    return yb;
}

float drawpopupmedium(int x, float y, const std::string &title) {
    float yb = popupbob(y);
    SetDrawScale(0.83f, 0.82f);
    drawimg(popupmediumimage, x, yb);
    SetDrawScale(1, 1);
    drawtext(title, x, yb - 240, 3, 4);
    return yb;
}
