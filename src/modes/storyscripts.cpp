// The 24 story scripts as one table: figures (slot, offset from the screen centre, appear time)
// drawn in order, one scale per story, and each line's speaker slot and arrow kind.
#include "modes/storyscripts.h"

#include "frame/display.h"
#include "frame/mainloop.h"
#include "frame/sound.h"
#include "game/particles.h"
#include "modes/story.h"
#include "platform/platform.h"

// Row 0 is empty because figures count from 1, and slot n is the picture set loaded from
// storyspeakers[story][n]. Later rows are drawn over earlier ones. In story 1 slot 2 stands 370
// right of and 120 below the centre; it begins to fade in after clock 1300 and is opaque at 1320.
const int storyfigures[25][8][4] = {
    {},
    /* 1 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 1300}},
    /* 2 */ {{}, {1, -370, 120, 100}, {2, 360, 120, 550}},
    /* 3 */ {{}, {2, 380, 100, 100}, {1, 160, 130, 100}},
    /* 4 */ {{}, {3, -380, 140, 100}, {2, -200, 140, 100}, {1, -20, 140, 100}, {4, 370, 140, 100}},
    /* 5 */ {{}, {1, -370, 120, 100}, {2, 360, 120, 100}},
    /* 6 */ {{}, {1, -370, 120, 500}, {2, 360, 120, 100}},
    /* 7 */
    {{}, {2, -380, 140, 100}, {1, -200, 140, 100}, {3, 380, 140, 540}, {4, 200, 140, 2100}, {5, 80, 140, 2100}},
    /* 8 */ {{}, {1, -200, 120, 100}, {2, -390, 120, 100}, {3, 200, 120, 100}, {4, 390, 120, 100}},
    /* 9 */ {{}, {1, -200, 120, 100}, {2, -390, 120, 100}, {3, 200, 120, 100}, {4, 390, 120, 100}},
    /* 10 */ {{}, {1, -200, 120, 100}, {2, -390, 120, 100}, {3, 200, 120, 100}, {4, 390, 120, 100}},
    /* 11 */ {{}, {1, -200, 120, 100}, {2, -390, 120, 100}, {3, 200, 120, 100}, {4, 390, 120, 100}},
    /* 12 */
    {{}, {2, -380, 140, 100}, {1, -200, 140, 100}, {3, 380, 140, 100}, {4, 200, 140, 100}, {5, 80, 140, 100}},
    /* 13 */ {{}, {1, -200, 140, 100}, {2, -360, 140, 100}},
    /* 14 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 100}},
    /* 15 */
    {{},
     {3, -1, 120, 100},
     {2, -140, 120, 100},
     {1, -280, 120, 100},
     {4, -420, 120, 100},
     {5, 260, 120, 100},
     {6, 430, 120, 100}},
    /* 16 */ {{}, {1, -400, 130, 100}, {2, -200, 120, 100}, {3, 380, 120, 100}},
    /* 17 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 100}},
    /* 18 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 100}, {3, 170, 120, 100}},
    /* 19 */ {{}, {1, -190, 140, 100}, {2, -390, 120, 100}, {3, 370, 120, 100}},
    /* 20 */ {{}, {1, -190, 140, 100}, {2, -390, 120, 100}, {3, 370, 120, -2}},
    /* 21 */ {{}, {1, -190, 140, 100}, {2, -390, 120, 100}, {3, 370, 120, 100}},
    /* 22 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 100}},
    /* 23 */ {{}, {1, -370, 120, 100}, {2, 370, 120, 100}},
    /* 24 */
    {{},
     {1, -420, 140, 100},
     {2, -300, 140, 100},
     {3, -180, 140, 100},
     {4, -60, 140, 100},
     {7, 180, 140, 100},
     {5, 300, 140, 100},
     {6, 420, 140, 100}},
};

// Must grow with the table above: a count that is too low leaves out the last figures, and one
// that is too high reaches zero rows, which drawstoryfish ignores because of their slot 0.
const int storyfigurecount[25] = {0, 2, 2, 2, 4, 2, 2, 5, 4, 4, 4, 4, 5, 2, 2, 6, 3, 2, 3, 3, 3, 3, 2, 2, 7};

// One factor for all figures of a story, smallest where the row is most crowded: seven figures in
// story 24 get 0.42.
const float storyfigurescale[25] = {0,   1.0f, 1.0f, 0.8f, 0.7f, 1.0f, 1.0f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f,
                                    0.7f, 1.0f, 0.5f, 0.7f, 0.9f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.42f};

// Used twice, for timing the lines at load and for finding the story's end, so both agree. The
// line arrays have room for 20.
const int storylinecount[25] = {0, 7, 9, 7, 7, 5, 6, 11, 6, 6, 6, 3, 9, 3, 5, 4, 7, 6, 9, 4, 7, 7, 2, 4, 9};

const int storylinespeaker[25][21] = {
    {},
    /* 1 */ {0, 1, 1, 1, 2, 1, 2, 1},
    /* 2 */ {0, 1, 2, 1, 2, 1, 2, 1, 2, 1},
    /* 3 */ {0, 1, 1, 2, 3, 1, 3, 2},
    /* 4 */ {0, 4, 2, 4, 3, 4, 1, 4},
    /* 5 */ {0, 2, 1, 2, 1, 2},
    /* 6 */ {0, 2, 1, 2, 1, 2, 1},
    /* 7 */ {0, 2, 1, 3, 2, 1, 3, 1, 3, 2, 4, 1},
    /* 8 */ {0, 1, 3, 2, 4, 3, 1},
    /* 9 */ {0, 1, 3, 2, 4, 3, 1},
    /* 10 */ {0, 1, 3, 2, 4, 2, 1},
    /* 11 */ {0, 1, 3, 2},
    /* 12 */ {0, 3, 2, 3, 1, 3, 2, 4, 3, 2},
    /* 13 */ {0, 1, 2, 1},
    /* 14 */ {0, 1, 2, 1, 2, 1},
    /* 15 */ {0, 1, 2, 1, 2},
    /* 16 */ {0, 3, 2, 1, 2, 3, 2, 1},
    /* 17 */ {0, 2, 1, 2, 1, 2, 1},
    /* 18 */ {0, 1, 2, 1, 3, 1, 3, 1, 3, 1},
    /* 19 */ {0, 1, 3, 1, 2},
    /* 20 */ {0, 1, 2, 3, 1, 3, 2, 1},
    /* 21 */ {0, 1, 3, 1, 3, 2, 3, 2},
    /* 22 */ {0, 2, 1},
    /* 23 */ {0, 1, 2, 1, 2},
    /* 24 */ {0, 7, 2, 7, 5, 6, 1, 2, 1, 2},
};

// Kinds 1, 3, 5 and 7 draw the arrow as it is, at -150, 0, +100 and -250 from the centre; 2, 4 and
// 8 draw it mirrored, at +150, 0 and +250. The kind has to suit where the speaker stands.
const int storylinearrow[25][21] = {
    {},
    /* 1 */ {0, 1, 1, 1, 2, 1, 2, 1},
    /* 2 */ {0, 1, 2, 1, 2, 1, 2, 1, 2, 1},
    /* 3 */ {0, 4, 4, 2, 1, 4, 1, 2},
    /* 4 */ {0, 2, 3, 2, 1, 2, 5, 2},
    /* 5 */ {0, 2, 1, 2, 1, 2},
    /* 6 */ {0, 2, 1, 2, 1, 2, 1},
    /* 7 */ {0, 1, 3, 2, 1, 3, 2, 3, 2, 1, 4, 3},
    /* 8 */ {0, 3, 4, 1, 2, 4, 3},
    /* 9 */ {0, 3, 4, 1, 2, 4, 3},
    /* 10 */ {0, 3, 4, 1, 2, 1, 3},
    /* 11 */ {0, 3, 4, 1},
    /* 12 */ {0, 2, 1, 2, 3, 2, 1, 4, 2, 1},
    /* 13 */ {0, 3, 1, 3},
    /* 14 */ {0, 1, 2, 1, 2, 1},
    /* 15 */ {0, 1, 3, 1, 3},
    /* 16 */ {0, 2, 3, 1, 3, 2, 3, 1},
    /* 17 */ {0, 2, 1, 2, 1, 2, 1},
    /* 18 */ {0, 1, 2, 1, 4, 1, 4, 1, 4, 1},
    /* 19 */ {0, 3, 2, 3, 1},
    /* 20 */ {0, 3, 1, 2, 3, 2, 1, 3},
    /* 21 */ {0, 3, 2, 3, 2, 1, 2, 1},
    /* 22 */ {0, 2, 1},
    /* 23 */ {0, 1, 2, 1, 2},
    /* 24 */ {0, 4, 1, 4, 2, 8, 7, 1, 7, 3},
};

// The sonar's volume in the deep stories (21..23); 0 for the others.
static float sonarvolume(int story) {
    if (story == 21) return 0.5f;
    if (story == 22) return 0.7f;
    if (story == 23) return 0.9f;
    return 0;
}

// showstory runs this each frame after advancing the clock, and compares the clock with storyend
// only afterwards, so the end is set before it is first tested.
int runstoryscript(int story) {
    if (story < 1 || story > 24) return 0;
    for (int f = 1; f <= storyfigurecount[story]; f++) {
        const int *fig = storyfigures[story][f];
        int appear = fig[3] == -2 ? lineend[2] - 50 : fig[3];
        drawstoryfish(fig[0], (float)(centerx + fig[1]), (float)(centery + fig[2]), appear, -999,
                      storyfigurescale[story]);
    }
    drawstorytextfield(125);
    int lines = storylinecount[story];
    // Every line is offered each frame, and drawstoryline returns at once unless the clock lies
    // within its span. The spans don't overlap, so at most one line shows.
    for (int k = 1; k <= lines; k++) drawstoryline(storylinespeaker[story][k], story, k, storylinearrow[story][k]);
    storyend = lineend[lines];
    SetAlpha(1);
    float sonar = sonarvolume(story);
    // Timed by framecount rather than the story clock; a volume of 0 skips the call altogether.
    if (sonar > 0 && framecount % 150 == 0) PlayS_vol(SND_SONAR, centerx, sonar);
    // The last argument truncates to 0 unless the product reaches 1.
    if (RandomInt(1, 3) == 1) addbubble(RandomInt(1, screenw), screenh, TruncToInt(RandomInt(1, 100) * 0.01f));
    return 0;
}

// The scenes take no arguments so that the story screen can keep them in one table of function
// pointers indexed by story number.
int storyscene1() { return runstoryscript(1); }
int storyscene2() { return runstoryscript(2); }
int storyscene3() { return runstoryscript(3); }
int storyscene4() { return runstoryscript(4); }
int storyscene5() { return runstoryscript(5); }
int storyscene6() { return runstoryscript(6); }
int storyscene7() { return runstoryscript(7); }
int storyscene8() { return runstoryscript(8); }
int storyscene9() { return runstoryscript(9); }
int storyscene10() { return runstoryscript(10); }
int storyscene11() { return runstoryscript(11); }
int storyscene12() { return runstoryscript(12); }
int storyscene13() { return runstoryscript(13); }
int storyscene14() { return runstoryscript(14); }
int storyscene15() { return runstoryscript(15); }
int storyscene16() { return runstoryscript(16); }
int storyscene17() { return runstoryscript(17); }
int storyscene18() { return runstoryscript(18); }
int storyscene19() { return runstoryscript(19); }
int storyscene20() { return runstoryscript(20); }
int storyscene21() { return runstoryscript(21); }
int storyscene22() { return runstoryscript(22); }
int storyscene23() { return runstoryscript(23); }
int storyscene24() { return runstoryscript(24); }
