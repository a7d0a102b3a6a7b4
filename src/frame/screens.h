// Screen changes and fades.
#pragma once

extern int screen;          // current screen: -3 start, -2 intro, -1 loading, 0 menu, 12 game, 13 map, 16 trophies, 18 story
extern int brightness;      // fade level -16..256, the drawing colour of every frame
extern int fadestate;       // 1 fading in or steady; 2 fading out toward nextscreen; 0 before the first fade-in
extern int nextscreen;      // target of the fade-out in progress; -999 quits
extern int nextscreenparam; // parameter for the target's set-up function
extern int previousscreen;  // the screen shown before the current one (set by each screen's set-up)

// When set, the end of a fade-out calls this instead of the target's set-up function
// (quitting with -999 is unaffected). For tests that drive the fade with a fake screen.
extern int (*fadesetuphook)(int target, int param);

int changescreen(int target, int param, int third); // requests a change; third has no effect
int startfadein();                                  // brightness 0, fadestate 1
int dofade();                                       // steps the fade once per frame
