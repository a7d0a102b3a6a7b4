// The game's dispatch tables. The services below (the fade in frame/screens, the popup frame in
// frame/popup) call these, so they need not know the screens and popup bodies above them.
#include "main/dispatch.h"

#include "frame/popup.h"
#include "frame/screens.h"
#include "game/gamescreen.h"
#include "menus/help.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "menus/options.h"
#include "menus/playerpopups.h"
#include "menus/popups.h"
#include "menus/trophies.h"
#include "modes/map.h"
#include "modes/story.h"

int showscreen() {
    switch (screen) {
    case -2: showintro(); break;
    case -1: showload(); break;
    case 0: showmenu(); break;
    case 12: showgame(); break;
    case 13: showadventuremap(); break;
    case 16: showtrophies(); break;
    case 18: showstory(); break;
    default: break;
    }
    return 0;
}

int setupscreen(int target, int param) {
    switch (target) {
    case -2: instintro(param); break;
    case -1: instload(); break;
    case 0: instmenu(); break;
    case 12: instgame(); break;
    case 13: instadventuremap(); break;
    case 16: insttrophies(); break;
    case 18: inststory(param); break;
    default: break;
    }
    return 0;
}

int showpopupbody() {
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
    return 0;
}
