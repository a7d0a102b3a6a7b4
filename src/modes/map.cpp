// Adventure map.
#include "modes/map.h"

#include <string>

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

Image starimages[5];

// The stars of the level tooltips and of the win sequence, loaded once at start-up.
int loadmapstuff() {
    for (int k = 1; k <= 4; k++) starimages[k] = loadimg("data\\game\\star" + std::to_string(k) + ".png");
    return 0;
}
// placeholder: the map points file is not read yet.
int loadmappoints() { return 0; }

// placeholder: enters the adventure map.
int instadventuremap() {
    previousscreen = screen;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    screen = 13;
    startfadein();
    return 0;
}

// placeholder: one frame of the map; shows popups.
int showadventuremap() {
    showpopup();
    return 0;
}
