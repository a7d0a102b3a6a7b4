// Game screen, HUD and play modes.
#include "game/gamescreen.h"

#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

int gameframe = 0;

// placeholder: the game screen set-up; only enters the screen.
int instgame() {
    previousscreen = screen;
    popup = 0;
    popupopen = 0;
    paused = -1;
    gameframe = 0;
    screen = 12;
    startfadein();
    return 0;
}

// placeholder: one frame of the game screen; counts game frames and shows popups.
int showgame() {
    if (popupopen == 0 && paused == -1) gameframe++;
    showpopup();
    return 0;
}
