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
    case SCREEN_INTRO: showintro(); break;
    case SCREEN_LOADING: showload(); break;
    case SCREEN_MENU: showmenu(); break;
    case SCREEN_GAME: showgame(); break;
    case SCREEN_MAP: showadventuremap(); break;
    case SCREEN_TROPHIES: showtrophies(); break;
    case SCREEN_STORY: showstory(); break;
    default: break;
    }
    return 0;
}

int setupscreen(int target, int param) {
    switch (target) {
    case SCREEN_INTRO: instintro(param); break;
    case SCREEN_LOADING: instload(); break;
    case SCREEN_MENU: instmenu(); break;
    case SCREEN_GAME: instgame(); break;
    case SCREEN_MAP: instadventuremap(); break;
    case SCREEN_TROPHIES: insttrophies(); break;
    case SCREEN_STORY: inststory(param); break;
    default: break;
    }
    return 0;
}

int showpopupbody() {
    // Each body is tested by itself, in this order: a switch to a later id
    // runs the new body in the same frame.
    if (popup == POPUP_GAMEMENU) showgamemenu();
    if (popup == POPUP_QUIT) showquitconfirm();
    if (popup == POPUP_CONTINUE) showcontinuegame();
    if (popup == POPUP_NEWPLAYER) showplayernameentry();
    if (popup == POPUP_DELETEPLAYER) showdeleteplayer();
    if (popup == POPUP_PLAYERS) showplayerlist();
    if (popup == POPUP_RANKING) showranking();
    if (popup == POPUP_CREDITS) showcredits();
    if (popup == POPUP_OPTIONS) showoptions();
    if (popup == POPUP_RESTART) showrestartconfirm();
    if (popup == POPUP_NEWGAME) shownewgameconfirm();
    if (popup == POPUP_HUDHELP) showhudhelp();
    if (popup == POPUP_HELP) showhelp();
    if (popup == POPUP_SKIP) showskipconfirm();
    return 0;
}
