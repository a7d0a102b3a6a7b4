// Trophy room.
#include "menus/trophies.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

// placeholder: trophy images are not loaded yet.
int loadtrophies() { return 0; }

// placeholder: enters the trophy room.
int insttrophies() {
    previousscreen = screen;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    screen = 16;
    startfadein();
    return 0;
}

// placeholder: one frame of the trophy room; shows popups.
int showtrophies() {
    showpopup();
    return 0;
}
