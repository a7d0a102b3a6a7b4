// Popup bodies: quit, continue, new game, restart, skip, game menu, HUD help.
#include "menus/popups.h"

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/players.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "menus/placeholderbody.h"

static bool validplayerslot(int p) { return p >= 1 && p <= 15; }

// The quit confirmation: stay (also Esc) or quit, saving the player first.
int showquitconfirm() {
    float y = drawpopupsmall(centerx, centery, menutext(1, 1));
    drawtext(menutext(1, 2), centerx, y - 32, 3, 7);
    drawtext(menutext(1, 3), centerx, y + 8, 3, 7);
    bool cancel = dobutton(centerx - 82, y + 120, 3, 2, menutext(1, 4)) == 3;
    if (dobutton(centerx + 82, y + 120, 3, 2, menutext(1, 5)) == 3) {
        if (currentplayer > -1) saveplayer(currentplayer, 1);
        stopmusic();
        changescreen(-999, 0, 0);
    }
    if (keyesc == 1) {
        keyesc = 0;
        cancel = true;
    }
    if (cancel && popupstate == 1) {
        popupstate = 2;
        // play goes on: the save made when the popup opened no longer holds the level
        if (screen == 12 && validplayerslot(currentplayer)) playerresume[currentplayer] = 0;
    }
    return 0;
}
// placeholder: the continue popup comes with the menus.
int showcontinuegame() { return showplaceholderpopup(); }
// placeholder: the new-game confirmation comes with the menus.
int shownewgameconfirm() { return showplaceholderpopup(); }
// placeholder: the restart popup comes with the menus.
int showrestartconfirm() { return showplaceholderpopup(); }
// placeholder: the skip popup comes with the menus.
int showskipconfirm() { return showplaceholderpopup(); }
// placeholder: the game menu comes with the menus.
int showgamemenu() { return showplaceholderpopup(); }
// placeholder: the HUD help comes with the menus.
int showhudhelp() { return showplaceholderpopup(); }
