// Level catalogue and the routing of startlevel.
#include <gtest/gtest.h>

#include "frame/screens.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/players.h"

// Levels of a kind are numbered on their own, so a kind 1 scene number is the level minus the kind
// 2 and kind 3 levels before it. Level 5 follows one such level and gets scene 4; level 200
// follows thirteen and gets 187.
TEST(Levels, KindsAndFileNumbers) {
    instlevels();
    struct Case { int level, kind, scene; };
    const Case cases[] = {
        {1, 1, 1},    {2, 1, 2},     {3, 1, 3},    {4, 3, 1},    {5, 1, 4},    {8, 1, 7},
        {9, 2, 1},    {10, 1, 8},    {14, 3, 2},   {22, 2, 2},   {23, 1, 19},  {31, 3, 3},
        {35, 3, 4},   {40, 3, 5},    {45, 3, 6},   {57, 3, 7},   {58, 1, 49},  {63, 2, 3},
        {64, 1, 54},  {86, 3, 8},    {87, 1, 76},  {114, 1, 103}, {115, 3, 9}, {116, 1, 104},
        {120, 1, 108}, {121, 2, 4},  {122, 1, 109}, {124, 1, 111}, {125, 1, 112},
        {126, 1, 113}, {200, 1, 187},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(leveltype[c.level], c.kind) << "level " << c.level;
        EXPECT_EQ(levelscene[c.level], c.scene) << "level " << c.level;
    }
    int count[4] = {0, 0, 0, 0};
    // The kind is used as an index, so it has to stay within 0 to 3. The three totals below add up
    // to the 124 levels counted: 111 + 4 + 9.
    for (int l = 1; l <= 124; l++) count[leveltype[l]]++;
    EXPECT_EQ(count[1], 111);
    EXPECT_EQ(count[2], 4);
    EXPECT_EQ(count[3], 9);
    for (int l = 1; l <= 200; l++) {
        EXPECT_EQ(levellimits[l][1], 0);
        EXPECT_EQ(levellimits[l][2], 210);
        EXPECT_EQ(levellimits[l][3], 180);
    }
}

TEST(Levels, StartLevelSendsStoryLevelsToTheirStory) {
    instlevels();
    const int story[][2] = {
        {1, 1},   {4, 2},   {9, 3},   {14, 4},  {22, 5},  {23, 6},  {27, 7},  {31, 8},
        {35, 9},  {40, 10}, {45, 11}, {50, 12}, {53, 13}, {57, 14}, {63, 15}, {74, 16},
        {75, 17}, {86, 18}, {99, 19}, {100, 20}, {110, 21}, {115, 22}, {121, 23}, {125, 24},
    };
    // Distinctive values in the player state, so that a write by startlevel shows up after the
    // loop.
    chosenlevel = 37;
    currentplayer = 2;
    playerlevel[2] = 11;
    playerprogress[2] = 40;
    int storyof[201] = {};
    for (const auto &s : story) storyof[s[0]] = s[1];
    for (int level = 1; level <= 125; level++) {
        // -77 is neither expected result, so a call that leaves a request unset fails instead of
        // passing on the previous level's values.
        nextscreen = -77;
        nextscreenparam = -77;
        startlevel(level);
        // Level 4 has story 2, so it asks for screen 18 with parameter 2. Level 5 has a zero here
        // and goes to screen 12 with parameter 0.
        if (storyof[level]) {
            EXPECT_EQ(nextscreen, 18) << "level " << level;
            EXPECT_EQ(nextscreenparam, storyof[level]) << "level " << level;
        } else {
            EXPECT_EQ(nextscreen, 12) << "level " << level;
            EXPECT_EQ(nextscreenparam, 0) << "level " << level;
        }
        EXPECT_EQ(fadestate, 2);
    }
    // startlevel sets nothing but the screen request
    EXPECT_EQ(chosenlevel, 37);
    EXPECT_EQ(playerlevel[2], 11);
    EXPECT_EQ(playerprogress[2], 40);
    currentplayer = -1;
}
