// Story engine.
#include "modes/story.h"

#include "frame/popup.h"
#include "frame/screens.h"
#include "menus/menu.h"

// placeholder: enters the story screen.
int inststory(int story) {
    (void)story;
    previousscreen = screen;
    popupopen = 0;
    screen = 18;
    startfadein();
    return 0;
}

// placeholder: one frame of the story screen; shows popups.
int showstory() {
    showpopup();
    return 0;
}
