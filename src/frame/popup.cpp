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
#include "main/dispatch.h"
#include "platform/platform.h"

// Shows one popup at a time, fading it in and out. openpopup sets the id and starts the fade;
// showpopup, called once per frame, advances it, dims the screen and runs the body. popupstate 1
// raises popupopen to 16 and 2 lowers it to 0, and the id is cleared on the call after that.
int popup;
int popupopen;
int popupstate;
int buttongroup;
int draggingsound;
int draggingmusic;
Image popupmediumimage, popupsmallimage;
Image blackimage;

int openpopup(int id) {
    keyenter = 0;
    if (id == POPUP_PLAYERS) sortplayers();
    if (id == POPUP_QUIT) {
        if (screen > SCREEN_MENU && currentplayer > -1) saveplayer(currentplayer, 1);
        savesettings(0);
    }
    draggingsound = 0;
    draggingmusic = 0;
    PlayS(SND_TURNUP, centerx);
    // Esc and Enter are cleared so that the key press that opened the popup does not also act on
    // it in this frame.
    keyesc = 0;
    popupopen = 1;
    popupstate = 1;
    popup = id;
    return 0;
}

int showpopup() {
    float a = GetAlpha();
    if (popupopen == 0) {
        popup = POPUP_NONE;
        SetAlpha(a);
        return 0;
    }
    if (popupstate == 1 && popupopen < 16) popupopen++;
    if (popupstate == 2 && popupopen > 0) popupopen--;
    // One sixteenth per step: popupopen 8 gives half the caller's alpha and 16 gives all of it.
    SetAlpha(a * popupopen * 0.0625f);
    if (popup != POPUP_HUDHELP) {
        for (int i = 0; i <= 6; i++)
            for (int j = 0; j <= 3; j++) drawimg(blackimage, 100 + 200 * i, 100 + 200 * j);
    }
    showpopupbody();
    SetAlpha(a);
    return 0;
}

// Swings 2 pixels either way once in 240 frames. The draw functions return the shifted y so that
// callers can move the contents along with the frame.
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
    // Reset before the title, which would otherwise be shrunk with the frame image.
    SetDrawScale(1, 1);
    drawtext(title, x, yb - 240, 3, 4);
    return yb;
}
