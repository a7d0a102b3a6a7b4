// The options popup's boxes and knobs, and the ranking rows.
#include "frame/display.h"
#include "menus/options.h"
#include "popups_testkit.h"

namespace {

using popuptest::PopupTest;

// The base fixture is set up first, then the globals the popup reads get known values: no display
// mode offered, windowed, both boxes on and both knobs in the middle of their 0 to 280 range. A
// test that needs modes switches them on itself.
struct Options : PopupTest {
    void SetUp() override {
        PopupTest::SetUp();
        popuptest::loadmenusections({{7, {"Options", "Music", "Sound", "loud", "quiet"}}});
        for (int m = 1; m <= 6; m++) modeavailable[m] = 0;
        fullscreen = 0;
        graphicsmode = 3;
        gamecursor = 1;
        animatedbackground = 1;
        musicvolume = soundvolume = 140;
        draggingmusic = draggingsound = 0;
    }
    // Replaces the offered modes instead of adding to them: every mode is cleared first, so
    // modes({3, 6}) leaves 1, 2, 4 and 5 off.
    void modes(std::initializer_list<int> ms) {
        for (int m = 1; m <= 6; m++) modeavailable[m] = 0;
        for (int m : ms) modeavailable[m] = 1;
    }
};

TEST_F(Options, DisplayBoxesFollowTheModesTheDisplayOffers) {
    // Box 1 asks for the first offered mode of 1, 2 and 4, and box 2 for 3, or else 5. With {3, 4,
    // 5, 6} that gives 4 and 3. Box 2 stands at -40 beside a shown box 1 and moves to box 1's
    // place at -180 when box 1 is hidden. Mode 6 brings up neither.
    struct Case {
        const char *what;
        std::vector<int> available;
        int mode1, mode2;    // what boxes 1 and 2 ask for; 0 hidden
        float box2x;         // box 2's place when shown
    } cases[] = {
        {"1, 2 and 4", {1, 2, 4, 6}, 1, 0, 0},
        {"wide 1280 and 1024x600", {2, 4, 6}, 2, 0, 0},
        {"only 1024x600 is wide", {3, 4, 5, 6}, 4, 3, -40},
        {"3 and 5", {3, 5, 6}, 0, 3, -180},
        {"only 800x600", {5, 6}, 0, 5, -180},
        {"every mode", {1, 2, 3, 4, 5, 6}, 1, 3, -40},
        {"none of 1..5", {6}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int m = 1; m <= 6; m++) modeavailable[m] = 0;
        for (int m : c.available) modeavailable[m] = 1;
        EXPECT_EQ(optionboxmode(1), c.mode1);
        EXPECT_EQ(optionboxmode(2), c.mode2);
        EXPECT_EQ(optionboxshown(1), c.mode1 > 0 ? 1 : 0);
        EXPECT_EQ(optionboxshown(2), c.mode2 > 0 ? 1 : 0);
        // Boxes 3 to 5 do not depend on the modes, so they stay shown even when boxes 1 and 2 are
        // both hidden.
        for (int b = 3; b <= 5; b++) EXPECT_EQ(optionboxshown(b), 1);
        float dx, dy;
        if (c.mode2 > 0) {
            optionboxposition(2, dx, dy);
            EXPECT_EQ(dx, c.box2x);
            EXPECT_EQ(dy, 10);
        }
        // Box 1 has a fixed place that is answered even in the cases where it is hidden.
        optionboxposition(1, dx, dy);
        EXPECT_EQ(dx, -180);
        optionboxposition(4, dx, dy);
        EXPECT_EQ(dx, 100);
        EXPECT_EQ(dy, 60);
        optionboxposition(5, dx, dy);
        EXPECT_EQ(dx, -180);
        EXPECT_EQ(dy, 60);
    }
}

TEST_F(Options, CheckMarksShowTheActiveDisplay) {
    // In full screen the mark sits on box 1 for modes 1, 2 and 4 and on box 2 for modes 3 and 5.
    // In a window it sits on box 3 whatever the mode is. marks[0] is a filler, so that the index
    // is the box number.
    struct Case {
        int full, mode;
        int marks[4];   // boxes 1..3
    } cases[] = {
        {1, 1, {0, 1, 0, 0}}, {1, 2, {0, 1, 0, 0}}, {1, 4, {0, 1, 0, 0}},
        {1, 3, {0, 0, 1, 0}}, {1, 5, {0, 0, 1, 0}}, {0, 1, {0, 0, 0, 1}}, {0, 3, {0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        fullscreen = c.full;
        graphicsmode = c.mode;
        for (int b = 1; b <= 3; b++) EXPECT_EQ(optionboxchecked(b), c.marks[b]) << b;
    }
}

// The box at its place takes the click; the additive highlight does not outlast it.
TEST_F(Options, ABoxTakesItsClickAndLeavesTheBlendAsItWas) {
    modes({3, 6});
    show(100);
    frame();
    // The settings flip between 1 and -1, so the cursor box is clicked from both sides: 1 becomes
    // -1, and -1 becomes 1 again.
    struct Case {
        int box;
        int *setting;
        int before, after;
    } cases[] = {{4, &gamecursor, 1, -1}, {4, &gamecursor, -1, 1}, {5, &animatedbackground, 1, -1}};
    for (const Case &c : cases) {
        *c.setting = c.before;
        float dx, dy;
        optionboxposition(c.box, dx, dy);
        // The pointer lies 5 pixels right of and 5 above the box's position, so the box must
        // accept a hit beside its exact point.
        mousex = (int)(centerx + dx + 5);
        mousey = (int)(centery + dy - 5);
        mousehit1 = 1;
        framecount++;
        showoptions();
        EXPECT_EQ(*c.setting, c.after);
        // The box clears the click it used, so nothing handled later in the frame can react to it
        // as well.
        EXPECT_EQ(mousehit1, 0);
        EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    }
}

TEST_F(Options, BoxesIgnoreClicksWhenButtonsWould) {
    modes({3, 6});
    show(100);
    frame();
    float dx, dy;
    optionboxposition(5, dx, dy);
    struct Case {
        const char *what;
        // Each row breaks one of the conditions for a click: not paused (-1), fade state 1, button
        // group 2, no knob held. The pointer is on box 5 throughout, so the broken condition is
        // what stops the click.
        int pause, fade, group, dragging;
    } cases[] = {{"paused", 1, 1, 2, 0}, {"fading out", -1, 2, 2, 0}, {"other group", -1, 1, 1, 0},
                 {"knob dragged", -1, 1, 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        animatedbackground = 1;
        paused = c.pause;
        fadestate = c.fade;
        buttongroup = c.group;
        draggingsound = c.dragging;
        // The mouse button has to be down along with the drag, because a drag ends as soon as the
        // button is up.
        mousedown1 = c.dragging;
        mousex = (int)(centerx + dx);
        mousey = (int)(centery + dy);
        mousehit1 = 1;
        framecount++;
        showoptions();
        EXPECT_EQ(animatedbackground, 1);
        // The refused click is left standing rather than swallowed.
        EXPECT_EQ(mousehit1, 1);
    }
    // These globals outlive the test, so they go back to the state in which the boxes accept
    // clicks.
    paused = -1;
    fadestate = 1;
    buttongroup = 2;
    draggingsound = 0;
}

TEST_F(Options, ADraggedKnobStoresOnlyVolumesOnTheTrack) {
    // The track reaches 140 pixels to either side of centerx and the volume is the offset plus
    // 140, held within 0 to 280. An offset of 0 gives 140, -300 would give -160 and is held at 0,
    // and 500 is held at 280.
    struct Case {
        int mousedx, volume;
    } cases[] = {{-300, 0}, {-140, 0}, {0, 140}, {140, 280}, {500, 280}};
    for (const Case &c : cases) {
        show(100);
        draggingmusic = 1;
        mousedown1 = 1;
        mousex = centerx + c.mousedx;
        mousey = centery - 157;
        framecount++;
        showoptions();
        EXPECT_EQ(musicvolume, c.volume) << c.mousedx;
    }
    // released: neither knob drags on
    mousedown1 = 0;
    framecount++;
    showoptions();
    EXPECT_EQ(draggingmusic, 0);
}

// The pointer is 50 pixels from the left end of the track, exactly where a sound volume of 50 puts
// its knob. Since the music drag is already under way, the press does not start a second one, and
// the music volume goes from 100 to 50.
TEST_F(Options, OnlyOneKnobDragsAtATime) {
    show(100);
    frame();
    draggingmusic = 1;
    musicvolume = 100;
    soundvolume = 50;
    // the pointer held on the sound knob
    mousex = centerx - 140 + 50;
    mousey = centery - 77;
    mousedown1 = 1;
    framecount++;
    showoptions();
    EXPECT_EQ(draggingsound, 0);
    EXPECT_EQ(soundvolume, 50);
    EXPECT_EQ(musicvolume, 50);   // the music knob follows the pointer instead
}

// ---------------------------------------------------------------- ranking
TEST_F(Options, RankingOrdersByProgressThenSlot) {
    struct Profile {
        int slot;
        const char *name;
        int progress, score;
    };
    const Profile profiles[] = {
        {1, "Ann", 5, 100}, {2, "Bo", 9, 50}, {3, "Cy", 5, 900}, {4, "Di", 1, 10},
        {5, "Ed", 0, 0}, {7, "Gil", 124, 12345}, {12, "Lu", 9, 70},
    };
    for (const Profile &p : profiles) {
        playername[p.slot] = p.name;
        playerprogress[p.slot] = p.progress;
        playerscore[p.slot] = p.score;
    }
    makeranking();
    // rows[0] is a filler because ranks count from 1. Ed, with no progress, has the same level and
    // score as an empty row but still keeps a named place ahead of them.
    struct Row {
        const char *name;
        int level, score;
    } rows[13] = {{},
                  {"Gil", 123, 12345}, {"Bo", 8, 50}, {"Lu", 8, 70}, {"Ann", 4, 100}, {"Cy", 4, 900},
                  {"Di", 0, 10}, {"Ed", -1, 0}, {"", -1, 0}, {"", -1, 0}, {"", -1, 0}, {"", -1, 0},
                  {"", -1, 0}};
    for (int r = 1; r <= 12; r++) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rankname[r], rows[r].name);
        EXPECT_EQ(ranklevel[r], rows[r].level);
        EXPECT_EQ(rankscore[r], rows[r].score);
    }
}

TEST_F(Options, RankingOfNoProfilesIsTwelveEmptyRows) {
    // Old values are planted in one row to prove that makeranking overwrites rows it has no
    // profile for.
    rankname[3] = "stale";
    ranklevel[3] = 7;
    rankscore[3] = 70;
    makeranking();
    for (int r = 1; r <= 12; r++) {
        EXPECT_EQ(rankname[r], "");
        EXPECT_EQ(ranklevel[r], -1);
        EXPECT_EQ(rankscore[r], 0);
    }
}

}  // namespace
