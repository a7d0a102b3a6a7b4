// Popup bodies: quit, continue, new game, restart, skip, game menu, HUD help.
#include "menus/popups.h"

#include "frame/input.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "game/match3.h"
#include "menus/placeholderbody.h"

// placeholder: until the quit popup is built, a click or Esc confirms the quit.
int showquitconfirm() {
    showplaceholderpopup();
    if (popupstate == 2) {
        stopmusic();
        changescreen(-999, 0, 0);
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
// placeholder: the HUD help comes with the menus; it counts as shown for the level.
int showhudhelp() {
    hudhelpshown = 1;
    return showplaceholderpopup();
}
