// Screen changes and fades.
#include "frame/screens.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "game/gamescreen.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "menus/trophies.h"
#include "modes/map.h"
#include "modes/story.h"
#include "platform/platform.h"

int screen = 0;
int brightness = 0;
int fadestate = 0;
int nextscreen = 0;
int nextscreenparam = 0;

int changescreen(int target, int param, int third) {
    (void)third;
    nextscreen = target;
    nextscreenparam = param;
    fadestate = 2;
    brightness = 256;
    mousehit1 = 0;     // the click that asked for the change reaches no later button
    FlushKeyboard();   // a key held across the change reads as released afterwards
    return 0;
}

int startfadein() {
    brightness = 0;
    fadestate = 1;
    return 0;
}

// Runs the set-up function of the fade's target.
static void setupnextscreen() {
    switch (nextscreen) {
    case -999: quitrequested = 1; return;
    case -2: instintro(nextscreenparam); break;
    case -1: instload(); break;
    case 0: instmenu(); break;
    case 12: instgame(); break;
    case 13: instadventuremap(); break;
    case 16: insttrophies(); break;
    case 18: inststory(nextscreenparam); break;
    default: break;
    }
    // A target without a set-up function, or one that started no fade-in, must not
    // leave the picture black with every button dead: it fades in from here.
    if (fadestate == 2) fadestate = 1;
}

int dofade() {
    if (fadestate == 2) {
        if (brightness > -16) brightness -= 16;
        if (brightness == -16) setupnextscreen();
    } else if (brightness < 255) {
        brightness += 16;
    }
    SetColor(brightness, brightness, brightness);
    return 0;
}
