// Level catalogue and starting a level.
#include "game/levels.h"

#include "frame/screens.h"

int leveltype[201];
int levelscene[201];
int levellimits[201][4];
int chosenlevel;

namespace {

// Levels that are not match-3 levels: level, kind (2 adventure, 3 hidden object).
const int otherkinds[][2] = {
    {4, 3},  {9, 2},  {14, 3}, {22, 2}, {31, 3}, {35, 3}, {40, 3},
    {45, 3}, {57, 3}, {63, 2}, {86, 3}, {115, 3}, {121, 2},
};

// Levels preceded by a story sequence: level, story number.
const int storylevels[][2] = {
    {1, 1},   {4, 2},   {9, 3},   {14, 4},  {22, 5},  {23, 6},  {27, 7},  {31, 8},
    {35, 9},  {40, 10}, {45, 11}, {50, 12}, {53, 13}, {57, 14}, {63, 15}, {74, 16},
    {75, 17}, {86, 18}, {99, 19}, {100, 20}, {110, 21}, {115, 22}, {121, 23}, {125, 24},
};

}  // namespace

int instlevels() {
    for (int l = 1; l <= 200; l++) leveltype[l] = 1;
    for (const auto &k : otherkinds) leveltype[k[0]] = k[1];
    int counter[4] = {0, 0, 0, 0};
    for (int l = 1; l <= 200; l++) {
        counter[leveltype[l]]++;
        levelscene[l] = counter[leveltype[l]];
        levellimits[l][1] = 0;
        levellimits[l][2] = 210;
        levellimits[l][3] = 180;
    }
    return 0;
}

int startlevel(int level) {
    for (const auto &s : storylevels) {
        if (s[0] == level) {
            changescreen(SCREEN_STORY, s[1], 0);
            return 0;
        }
    }
    changescreen(SCREEN_GAME, 0, 0);
    return 0;
}
