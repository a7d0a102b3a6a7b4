// Test-only story entry for the headless runner.
#include "headless/teststory.h"

#include "frame/screens.h"
#include "game/levels.h"
#include "frame/settings.h"
#include "game/players.h"
#include "headless/testlevel.h"
#include "modes/story.h"

// Maps a story number to a level, lifts the test player's progress where needed and starts that
// level through startlevel; teststoryentered then tells when that story is on screen with
// fadestate at 1.
int storytestlevel(int story) {
    static const int levels[25] = {0,  1,  4,  9,  14, 22,  23,  27,  31,  35,  40,  45, 50,
                                   53, 57, 63, 74, 75, 86, 99, 100, 110, 115, 121, 125};
    return story >= 1 && story <= 24 ? levels[story] : 0;
}

int startteststory(int story) {
    int p = testplayer();
    currentplayer = p;
    int level = storytestlevel(story);
    // Progress is never lowered here, and a slot whose progress is still 0 keeps it.
    if (playerprogress[p] > 0 && playerprogress[p] < level) playerprogress[p] = level;
    chosenlevel = level;
    startlevel(level);
    return 0;
}

bool teststoryentered(int story) { return screen == SCREEN_STORY && storynr == story && fadestate == 1; }
