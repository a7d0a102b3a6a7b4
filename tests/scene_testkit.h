// Shared set-up for the tests of the adventure scenes: a centred stand-in picture and the stage
// a scene is played on at 1024 x 768 (scene 3's fields 171 pixels to the left, no popup, no
// pause, the fade done, long after the start).
#pragma once
#include <vector>

#include "frame_fixture.h"

#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "modes/adventure.h"
#include "modes/scenepopups.h"

inline Image centred(int w, int h) {
    Image img = SolidImage(w, h);
    CentreImageHandle(img);
    return img;
}

// The broom's shade for scene 3: 200 x 240, centred, opaque only at the broom's head (62..108
// pixels below the pointer, as in the scene's picture).
inline Image BroomShadeStandIn() {
    std::vector<uint8_t> px(200 * 240 * 4, 0);
    for (int y = 190; y < 222; y++)
        for (int x = 50; x < 150; x++) px[(y * 200 + x) * 4 + 3] = 255;
    Image img = CreateImageRGBA(px.data(), 200, 240);
    CentreImageHandle(img);
    return img;
}

inline void ResetSceneStage() {
    EnsureTestDisplay();
    instlevels();
    centerx = 512;
    centery = 384;
    uioffsetx = -171;
    screenw = 1024;
    screenh = 768;
    popupopen = 0;
    paused = -1;
    fadestate = 1;
    scenestartpopup = 0;
    sceneendpopup = 0;
    framecount = 1000;
}
