// Screen changes and fades.
#pragma once

// The screens, by the number the fade and the dispatch switch know them by.
constexpr int SCREEN_QUIT = -999;    // the fade's target that ends the game
constexpr int SCREEN_START = -3;     // before the first screen is set up
constexpr int SCREEN_INTRO = -2;     // the intro pages
constexpr int SCREEN_LOADING = -1;   // the loading screen
constexpr int SCREEN_MENU = 0;       // the main menu
constexpr int SCREEN_GAME = 12;      // a level being played
constexpr int SCREEN_MAP = 13;       // the adventure map
constexpr int SCREEN_TROPHIES = 16;  // the trophy room
constexpr int SCREEN_STORY = 18;     // a story

extern int screen;          // current screen, one of the SCREEN_ codes above
extern int brightness;      // fade level -16..256, the drawing colour of every frame
extern int fadestate;       // 1 fading in or steady; 2 fading out toward nextscreen; 0 before the first fade-in
extern int nextscreen;      // target of the fade-out in progress; SCREEN_QUIT quits
extern int nextscreenparam; // parameter for the target's set-up function
extern int previousscreen;  // the screen shown before the current one (set by each screen's set-up)

// When set, the end of a fade-out calls this instead of the target's set-up function
// (quitting with SCREEN_QUIT is unaffected). For tests that drive the fade with a fake screen.
extern int (*fadesetuphook)(int target, int param);

int changescreen(int target, int param, int third); // requests a change; third has no effect
int startfadein();                                  // brightness 0, fadestate 1
int dofade();                                       // steps the fade once per frame
