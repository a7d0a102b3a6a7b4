// Intro and loading screens.
#include "menus/intro.h"

#include "frame/screens.h"
#include "menus/menu.h"

static int introframe = 0;   // placeholder: frames of the intro page
static int loadframe = 0;    // placeholder: frames of the loading screen

// placeholder: enters the intro screen without branding pages.
int instintro(int page) {
    (void)page;
    introframe = 0;
    screen = -2;
    startfadein();
    return 0;
}

// placeholder: the intro lasts 100 frames, then the loading screen follows.
int showintro() {
    introframe++;
    if (introframe == 100 && fadestate != 2) changescreen(-1, 0, 0);
    return 0;
}

// placeholder: enters the loading screen.
int instload() {
    loadframe = 0;
    screen = -1;
    startfadein();
    return 0;
}

// placeholder: the loading screen lasts 100 frames, then hands over to the main menu directly.
int showload() {
    loadframe++;
    if (loadframe == 100) instmenu();
    return 0;
}
