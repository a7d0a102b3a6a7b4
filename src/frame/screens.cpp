// Screen changes and fades.
#include "frame/screens.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "main/dispatch.h"
#include "platform/platform.h"

int screen = SCREEN_MENU;
int brightness = 0;
int fadestate = 0;
int nextscreen = SCREEN_MENU;
int nextscreenparam = 0;
int previousscreen = SCREEN_MENU;
int (*fadesetuphook)(int target, int param) = nullptr;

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
    if (nextscreen == SCREEN_QUIT) {
        quitrequested = 1;
        return;
    }
    if (fadesetuphook) {
        fadesetuphook(nextscreen, nextscreenparam);
    } else {
        setupscreen(nextscreen, nextscreenparam);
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
