// Scene start and end panels of the adventure and hidden-object levels.
#pragma once
#include "platform/platform.h"

extern int scenestartpopup;   // 0 closed; 1..19 opening; 20 shown; 100..119 closing (0 again at 120)
extern int sceneendpopup;     // the same for the end panel
// The companion fish [slot 1..10][frame 1..10]; slot 1 the clownfish. Shared with the story
// screen and the scenes, which load their fish into it.
extern Image speakerimg[11][11];

int showscenestartpopup();    // one frame of the start panel; opens it at game frame 50
int showsceneendpopup();      // one frame of the end panel; opens it at adventuresolved 150

// ---------------------------------------------------------------- pieces, for callers and tests
float scenepopupalpha(int counter);     // the panel's alpha for its counter
int scenepopuptextsection();            // 5 on a hidden-object level, 6 otherwise
int scenepopupfishframe();              // 1, 2, 3: five frames each
