// Trophy room.
#include "menus/trophies.h"

#include <string>

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

Image trophyimages[21];

// The twenty trophy pictures, loaded once at start-up with centred handles.
int loadtrophies() {
    SetAutoCentreHandle(true);
    for (int t = 1; t <= 20; t++) trophyimages[t] = loadimg("data\\/trophies/t" + std::to_string(t) + ".png");
    return 0;
}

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
