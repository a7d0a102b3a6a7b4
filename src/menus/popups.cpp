// Popup bodies: quit, continue, new game, restart, skip, game menu, HUD help.
#include "menus/popups.h"

#include "frame/button.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/match3.h"
#include "game/players.h"
#include "game/win.h"
#include "menus/help.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/scenepopups.h"
#include "platform/platform.h"

static bool validplayerslot(int p) { return p >= 1 && p <= 15; }

static void closepopup() { popupstate = 2; }

// The two lines of a small confirmation, centred in font 7.
static void drawconfirmlines(int section, float y, int off1, int off2) {
    drawtext(menutext(section, 2), centerx, y + off1, 3, 7);
    drawtext(menutext(section, 3), centerx, y + off2, 3, 7);
}

static bool smallbutton(float dx, float y, float dy, const std::string &label) {
    return dobutton(centerx + dx, y + dy, 3, 2, label) == 3;
}

int gamemenuhelppage(int level) {
    if (level >= 1 && level <= 7) return level;
    if (level == 11) return 8;
    if (level == 12) return 9;
    if (level == 13) return 10;
    return 1;
}

// The quit confirmation: stay (also Esc) or quit, saving the player first.
int showquitconfirm() {
    float y = drawpopupsmall(centerx, centery, menutext(1, 1));
    drawconfirmlines(1, y, -32, 8);
    bool cancel = smallbutton(-82, y, 120, menutext(1, 4));
    if (smallbutton(82, y, 120, menutext(1, 5))) {
        if (currentplayer > -1) saveplayer(currentplayer, 1);
        stopmusic();
        changescreen(SCREEN_QUIT, 0, 0);
    }
    if (keyesc == 1) {
        keyesc = 0;
        cancel = true;
    }
    if (cancel && popupstate == 1) {
        closepopup();
        // play goes on: the save made when the popup opened no longer holds the level
        if (screen == SCREEN_GAME && validplayerslot(currentplayer)) playerresume[currentplayer] = 0;
    }
    return 0;
}

// Continue: a new game, the map at the player's level, or back.
int showcontinuegame() {
    float y = drawpopupsmall(centerx, centery, menutext(2, 1));
    drawconfirmlines(2, y, -47, -7);
    if (smallbutton(-82, y, 120, menutext(2, 6))) {
        popup = POPUP_NEWGAME;
        return 0;
    }
    if (smallbutton(82, y, 120, menutext(2, 4))) {
        if (validplayerslot(currentplayer)) chosenlevel = playerlevel[currentplayer];
        changescreen(SCREEN_MAP, 0, 0);
    }
    if (smallbutton(0, y, 65, menutext(2, 5))) closepopup();
    if (keyesc == 1) {
        keyesc = 0;
        closepopup();
    }
    return 0;
}

// New game: the profile starts over at level 1 (Esc does nothing here).
int shownewgameconfirm() {
    float y = drawpopupsmall(centerx, centery, menutext(3, 1));
    drawconfirmlines(3, y, -32, 8);
    if (smallbutton(-82, y, 120, menutext(3, 4)) && validplayerslot(currentplayer)) {
        resetplayerprogress(currentplayer);
        startlevel(1);
    }
    if (smallbutton(82, y, 120, menutext(3, 5))) popup = POPUP_CONTINUE;
    return 0;
}

// Restart: the level is entered afresh.
int showrestartconfirm() {
    float y = drawpopupsmall(centerx, centery, menutext(16, 1));
    drawconfirmlines(16, y, -32, 8);
    if (smallbutton(-82, y, 120, menutext(16, 5))) closepopup();
    if (smallbutton(82, y, 120, menutext(16, 4))) {
        if (validplayerslot(currentplayer)) saveplayer(currentplayer, 1);
        reset_player_data_for_new_level();
        changescreen(SCREEN_GAME, 0, 0);
    }
    if (keyesc == 1) {
        keyesc = 0;
        closepopup();
    }
    return 0;
}

// Skip: an adventure or hidden-object scene counts as won. Not once the scene was solved or
// its end panel shows: that panel closes the level itself.
int showskipconfirm() {
    float y = drawpopupsmall(centerx, centery, menutext(17, 1));
    drawconfirmlines(17, y, -32, 8);
    if (smallbutton(-82, y, 120, menutext(17, 5))) closepopup();
    if (smallbutton(82, y, 120, menutext(17, 4)) && adventuresolved == 0 && sceneendpopup == 0) {
        winreset();
        changescreen(SCREEN_MAP, 0, 0);
    }
    if (keyesc == 1) {
        keyesc = 0;
        closepopup();
    }
    return 0;
}

// The in-game menu: help, restart, options, map, main menu, resume.
int showgamemenu() {
    float y = drawpopupsmall(centerx, centery, menutext(13, 1));
    drawtext(menutext(13, 2), centerx, y - 72, 3, 7);
    if (smallbutton(-82, y, -10, menutext(13, 7))) {
        helppage = gamemenuhelppage(gamelevel);
        helpfromgame = 1;
        popup = POPUP_HELP;
        return 0;
    }
    if (smallbutton(82, y, -10, menutext(13, 9))) {
        popup = POPUP_RESTART;
        return 0;
    }
    if (smallbutton(82, y, 55, menutext(13, 6))) {
        popup = POPUP_OPTIONS;
        return 0;
    }
    if (smallbutton(-82, y, 55, menutext(13, 3))) {
        if (validplayerslot(currentplayer)) saveplayer(currentplayer, 1);
        changescreen(SCREEN_MAP, 0, 0);
    }
    if (smallbutton(-82, y, 120, menutext(13, 4))) {
        if (validplayerslot(currentplayer)) saveplayer(currentplayer, 1);
        changescreen(SCREEN_MENU, 0, 0);
    }
    bool resume = smallbutton(82, y, 120, menutext(13, 8));
    // Only a fresh press closes the menu: the press that opened it may still be held.
    if (escpressed == 1) {
        escpressed = 0;
        keyesc = 0;
        resume = true;
    }
    if (resume) {
        closepopup();
        paused = -1;
    }
    return 0;
}

// The HUD help, shown once per level after a while of play: the three play modes.
int showhudhelp() {
    hudhelpshown = 1;
    float y = centery + 110 + 2 * SinDeg(1.5f * framecount + 45);
    drawimg(tooltipimage, centerx, y);
    drawtext(menutext(15, 1), centerx, y - 95, 3, 4);
    drawtextbox(menutext(15, 2), centerx, y - 60, 380, 20, 3, 7);
    drawtextbox(menutext(15, 3), centerx, y - 5, 380, 20, 3, 7);
    bool ok = dobutton(centerx, y + 83, 11, 2, menutext(15, 4)) == 3;
    if (keyesc == 1) {
        keyesc = 0;
        ok = true;
    }
    if (ok) closepopup();
    const int xs[3] = {modebutton1x, modebutton2x, modebutton3x};
    const float phase[3] = {135, 215, 305};
    SetDrawRotation(90);
    for (int i = 0; i < 3; i++) drawimg(helparrowimage, xs[i], centery + 250 + 5 * SinDeg(9.0f * framecount + phase[i]));
    SetDrawRotation(0);
    return 0;
}
