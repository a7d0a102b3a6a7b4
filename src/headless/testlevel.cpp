// Test-only level entry for the headless runner.
#include "headless/testlevel.h"

#include "frame/screens.h"
#include "frame/settings.h"
#include "game/backgrounds.h"
#include "game/levelbot.h"
#include "game/levels.h"
#include "game/players.h"

bool testlevelcanstart() {
    // the intro and the loading screen hand over by themselves; a level starts from the menu on
    return screen >= SCREEN_MENU && fadestate == 1;
}

int testplayer() {
    if (currentplayer >= 1 && currentplayer <= 15 && !playername[currentplayer].empty()) return currentplayer;
    for (int s = 1; s <= 15; s++)
        if (!playername[s].empty()) return s;
    resetplayer(1);
    playername[1] = "Tester";
    playerid[1] = 1;
    saveplayer(1, 0);
    return 1;
}

int starttestlevel(int level) {
    int p = testplayer();
    currentplayer = p;
    playerlevel[p] = level;
    if (playerprogress[p] < level) playerprogress[p] = level;
    chosenlevel = level;
    botreset();
    // a hidden-object scene lies over the background its story leaves loaded: load that one
    static const int storybg[10] = {0, 22, 24, 28, 29, 30, 31, 13, 15, 51};
    if (level >= 1 && level <= 200 && leveltype[level] == 3 && levelscene[level] >= 1 && levelscene[level] <= 9)
        loadgamebg_dynamic(SCREEN_STORY, storybg[levelscene[level]], 1);
    changescreen(SCREEN_GAME, 0, 0);   // no story first, whatever the level
    return 0;
}

bool testlevelentered() { return screen == SCREEN_GAME && fadestate == 1; }
