// Frame state shared by every screen, the platform start-up and the frame statistics.
#pragma once
#include <string>
#include "platform/platform.h"

extern int framecount;      // frames since instmain; +1 at the start of every doall
extern int quitrequested;   // 1 ends the main loop
extern int centerx;         // screenw div 2, set every frame
extern int centery;         // screenh div 2, set every frame
extern int uioffsetx;       // 0; -43 at width 1280; -171 at width 1024
extern int fps;             // frames counted during the last second of fpstimer
extern int fpsframes;       // stattime's frame counter
extern int fpslasttick;     // last tick count of fpstimer that stattime saw
extern int paused;          // -1 running, 1 paused (pause overlay shown)
extern Timer looptimer;     // 50 Hz
extern Timer fpstimer;      // 1 Hz
extern Timer playtimer;     // 1 Hz, the level clock
extern Image cursorimage;   // "data\UI\cursor.png", handle at its top-left pixel
extern Image logoimages[4]; // slots 1..3
extern int cursorshownonce; // run-wide mark: set the first time a popup or a late win sequence was seen

int stattime();         // frame statistics
int startplatform();    // the platform services, started once per run
