// Player popups: the list of profiles, the name entry of a new profile and the delete
// confirmation.
#include "menus/playerpopups.h"

#include <string>

#include "frame/button.h"
#include "frame/fonts.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/players.h"
#include "menus/menu.h"
#include "platform/platform.h"

int previousplayer = -1;
int creatingplayer;
int namelength;
int nameerror;

static bool validslot(int p) { return p >= 1 && p <= 15; }

// Moving between the player popups: the next one shows fully open at once.
static void switchplayerpopup(int id) {
    openpopup(id);
    popupopen = 16;
    escpressed = 0;
}

int namecharallowed(int code) {
    if (code < 32 || code > 255) return 0;
    return code == 32 || glyphframe[1][code] != 0 ? 1 : 0;
}

static void cutname(std::string &n) {
    if (n.size() > 8) n.resize(8);
    namelength = (int)n.size();
}

int typenamechar(int code) {
    if (!validslot(currentplayer)) return 0;
    std::string &n = playername[currentplayer];
    if (code == 13) return 1;
    if (code == 8) {
        if (!n.empty()) n.pop_back();
    } else if (namecharallowed(code) && textwidth(n, 1) < 140 && n.size() < 8) {
        n += (char)(unsigned char)code;
    }
    cutname(n);
    return 0;
}

static std::string trimblanks(const std::string &s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

int checkplayername() {
    nameerror = 0;
    if (!validslot(currentplayer)) return 1;
    std::string n = trimblanks(playername[currentplayer]);
    if (n.empty()) n = trimblanks(menutext(5, 5));
    if (n.empty()) n = "Diver";   // only when the text table lacks its default name
    if (n.size() > 8) n.resize(8);
    playername[currentplayer] = n;
    return 1;
}

int firstfreeplayerslot() {
    for (int s = 1; s <= 12; s++)
        if (playername[s].empty()) return s;
    return -1;
}

int startnewplayer() {
    int s = firstfreeplayerslot();
    if (s < 0) return 0;
    previousplayer = currentplayer;
    currentplayer = s;
    resetplayer(s);   // nothing of an earlier profile in this slot carries over
    playername[s] = "";
    namelength = 0;
    nameerror = 0;
    creatingplayer = 0;
    playerid[s] = RandomInt(0, 100000);
    return 1;
}

int deletecurrentplayer() {
    if (!validslot(currentplayer)) return 0;
    resetplayer(currentplayer);
    saveplayer(currentplayer, 0);   // the emptied file first, then the settings (as in the name entry)
    currentplayer = -1;
    for (int s = 1; s <= 15; s++)
        if (!playername[s].empty()) {
            currentplayer = s;
            break;
        }
    savesettings(0);
    return currentplayer > 0 ? 1 : 0;
}

// POPUP_PLAYERS: up to 12 profiles by score; a row click selects, New, Delete, OK.
int showplayerlist() {
    float a = GetAlpha();
    float y = drawpopupmedium(centerx, centery, menutext(4, 1));
    drawtext(menutext(4, 8), centerx, y - 205, 3, 7);
    drawimg(playermenuimage, centerx, y - 4);
    int k = 0;
    for (int i = 1; i <= 12; i++) {
        int s = playerorder[i];
        if (!validslot(s) || playername[s].empty()) continue;
        k++;
        float t = y - 188 + 26 * k;
        if (s == currentplayer) drawimg(playerbarimage, centerx, t + 10);
        bool hover = centerx - 230 < mousex && mousex < centerx + 230 && t + 1 < mousey && mousey < t + 23;
        if (hover && mousehit1 == 1 && popupopen == 16 && popupstate == 1 && paused == -1 && fadestate == 1) {
            mousehit1 = 0;
            currentplayer = s;
        }
        SetAlpha(hover ? a : 0.8f * a);
        drawtext(playername[s], centerx - 232, t, 1, 1);
        // a profile that has not played yet starts at level 1 (its progress is still 0)
        drawtext(menutext(4, 2) + " " + std::to_string(playerprogress[s] > 0 ? playerprogress[s] : 1), centerx - 37,
                 t, 1, 1);
        drawtext(std::to_string(playerscore[s]) + " " + menutext(4, 7), centerx + 228, t, 2, 1);
    }
    SetAlpha(a);
    bool ok = dobutton(centerx, y + 170, 3, 2, menutext(4, 6)) == 3;
    // only a fresh press: Esc held since the name entry or the delete popup does not close the list
    if (escpressed == 1) {
        escpressed = 0;
        keyesc = 0;
        ok = true;
    }
    if (ok && popupstate == 1) {
        savesettings(0);
        popupstate = 2;
    }
    if (dobutton(centerx - 170, y + 170, 3, k < 12 ? 2 : -1, menutext(4, 4)) == 3 && popupstate == 1 &&
        startnewplayer() == 1)
        switchplayerpopup(POPUP_NEWPLAYER);
    if (dobutton(centerx + 170, y + 170, 3, 2, menutext(4, 5)) == 3 && popupstate == 1) switchplayerpopup(POPUP_DELETEPLAYER);
    return 0;
}

static void cancelnameentry() {
    if (validslot(currentplayer)) playername[currentplayer] = "";
    namelength = 0;
    if (creatingplayer == 1) {
        currentplayer = -1;
        previousplayer = -1;
        creatingplayer = 0;
        popupstate = 2;
    } else {
        currentplayer = validslot(previousplayer) ? previousplayer : -1;
        savesettings(0);
        switchplayerpopup(POPUP_PLAYERS);
    }
    keyesc = 0;
}

static void confirmnameentry() {
    checkplayername();
    namelength = 0;
    nameerror = 0;
    // the player file first: the settings name the slot only once its file holds the profile,
    // so a save cut between the two never leaves a current player without a file
    saveplayer(currentplayer, 0);
    savesettings(0);
    creatingplayer = 0;
    popupstate = 2;
    PlayS(SND_SELECT, centerx);
}

// POPUP_NEWPLAYER: the name of a new profile, typed; Enter or OK keeps it, Cancel or Esc drops it.
int showplayernameentry() {
    // A fresh opening drops what was typed before (an Enter on the loading screen, say).
    static int lastframe = -1000;
    if (lastframe != framecount - 1)
        for (int n = 0; n < 4096 && NextTypedChar() != 0; n++) {
        }
    lastframe = framecount;

    float y = drawpopupsmall(centerx, centery, menutext(5, 1));
    drawtext(menutext(5, 2), centerx, y - 72, 3, 7);
    bool live = popupstate == 1 && popupopen == 16 && validslot(currentplayer);
    bool confirm = false;
    if (live) {
        int c = NextTypedChar();
        if (c != 0) confirm = typenamechar(c) == 1;
    }
    drawimg(createplayerimage, centerx, y);
    if (validslot(currentplayer)) {
        std::string cursor = fadestate == 1 && framecount % 12 < 6 ? "_" : "";
        drawtext(playername[currentplayer] + cursor, centerx - 140, y - 10, 1, 1);
    }
    bool cancel = dobutton(centerx - 82, y + 120, 3, 2, menutext(5, 4)) == 3;
    if (keyesc == 1) cancel = true;
    if (dobutton(centerx + 82, y + 120, 3, 2, menutext(5, 3)) == 3) confirm = true;
    if (cancel && popupstate == 1) {
        cancelnameentry();
        return 0;
    }
    if (confirm && live) confirmnameentry();
    return 0;
}

// POPUP_DELETEPLAYER: deleting the current profile.
int showdeleteplayer() {
    float y = drawpopupsmall(centerx, centery, menutext(6, 1));
    drawtext(menutext(6, 2), centerx, y - 52, 3, 7);
    drawtext(menutext(6, 3), centerx, y - 12, 3, 7);
    bool valid = validslot(currentplayer);
    if (valid) drawtext(playername[currentplayer], centerx, y + 34, 3, 2);
    bool no = dobutton(centerx - 82, y + 120, 3, 2, menutext(6, 5)) == 3;
    if (keyesc == 1) {
        keyesc = 0;
        no = true;
    }
    if (no && popupstate == 1) {
        switchplayerpopup(POPUP_PLAYERS);
        return 0;
    }
    if (dobutton(centerx + 82, y + 120, 3, 2, menutext(6, 4)) == 3 && valid && popupstate == 1) {
        if (deletecurrentplayer() == 1) switchplayerpopup(POPUP_PLAYERS);
        else popupstate = 2;
    }
    return 0;
}
