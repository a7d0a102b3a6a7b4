// Main menu and the menu's static images.
#include "menus/menu.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"

int previousscreen = 0;
int screenframes = 0;
Image blackimage = nullptr;
Image popupsmallimage = nullptr;
Image popupmediumimage = nullptr;

// placeholder: the menu images are not made yet, so nothing is loaded.
int loadmenustuff() { return 0; }

// placeholder: enters the main menu; after the loading screen without a fade-in.
int instmenu() {
    previousscreen = screen;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    bool afterloading = screen == -1;
    screen = 0;
    if (!afterloading) startfadein();
    return 0;
}

// placeholder: one menu frame; only counts frames and shows popups.
int showmenu() {
    screenframes++;
    buttongroup = popupopen > 0 ? 2 : 1;
    showpopup();
    return 0;
}
