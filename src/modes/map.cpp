// Adventure map.
#include "modes/map.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

// placeholder: map images are not loaded yet.
int loadmapstuff() { return 0; }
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
