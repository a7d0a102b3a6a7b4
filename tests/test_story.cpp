// The story screen: the line schedule, Next, Skip and Back, the ending with and without the
// chapter banner, the promotion of a fresh profile, story 16's charges, story 24's way to the
// main menu, the speakers' fade-in, mirroring and talk cycle, and popups over the story.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/texts.h"
#include "frame_fixture.h"
#include "game/levels.h"
#include "game/players.h"
#include "modes/story.h"
#include "modes/storyscripts.h"

namespace {

int g_target = -12345;   // the screen the last fade-out would have set up
int recordtarget(int target, int) {
    g_target = target;
    startfadein();
    return 0;
}

// One story text file: section s holds the given lines (then "---"); every other section is empty.
std::string storyfile(const std::vector<std::pair<int, std::vector<std::string>>> &sections) {
    std::string out;
    for (int s = 1; s <= 27; s++) {
        char marker[32];
        std::snprintf(marker, sizeof marker, "---%03d---", s);
        out += std::string(marker) + "\r\n";
        for (auto &sec : sections) {
            if (sec.first != s) continue;
            int k = 0;
            for (auto &line : sec.second) {
                char label[32];
                std::snprintf(label, sizeof label, "%03d-%03d", s, ++k);
                std::string l = label;
                l.resize(13, ' ');
                out += l + line + "\r\n";
            }
        }
    }
    return out;
}

std::vector<std::string> linesoflength(const std::vector<int> &lengths) {
    std::vector<std::string> v;
    for (int n : lengths) v.push_back(std::string((size_t)n, 'a'));
    return v;
}

struct Story : ::testing::Test {
    std::string dir, oldcwd;

    void SetUp() override {
        EnsureTestDisplay();
        char tmpl[] = "/tmp/cv2story-XXXXXX";
        dir = mkdtemp(tmpl);
        char buf[4096];
        oldcwd = getcwd(buf, sizeof buf) ? buf : ".";
        std::system(("mkdir -p '" + dir + "/data/texts'").c_str());
        ASSERT_EQ(chdir(dir.c_str()), 0);
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        buttonimages[3] = SolidImage(152, 52);
        CentreImageHandle(buttonimages[3]);
        paused = -1;
        popup = popupopen = 0;
        mousehit1 = 0;
        mousex = mousey = 5;
        framecount = 1;
        currentplayer = 1;
        playername[1] = "Tester";
        playerlevel[1] = playerprogress[1] = 30;
        for (int p = 1; p <= 6; p++) pucharges[1][p] = 0;
        chosenlevel = 30;
        g_target = -12345;
        fadesetuphook = recordtarget;
    }
    void TearDown() override {
        fadesetuphook = nullptr;
        deletestorystuff_dynamic();
        if (chdir(oldcwd.c_str()) != 0) ADD_FAILURE() << "chdir back";
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    void writetexts(const std::vector<std::pair<int, std::vector<std::string>>> &sections) {
        std::string t = storyfile(sections);
        ASSERT_TRUE(WriteFileAtomic("data/texts/storytexts.txt", std::vector<uint8_t>(t.begin(), t.end())));
        loadstorytexts();
    }
    // Enters story n the way the screen change does, and lets the fade-in finish.
    void enter(int n) {
        inststory(n);
        ASSERT_EQ(screen, 18);
        ASSERT_EQ(storynr, n);
    }
    void frame() {
        framecount++;
        dofade();
        showstory();
        mousehit1 = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    void clickat(int x, int y) {
        mousex = x;
        mousey = y;
        mousehit1 = 1;
        frame();
        mousex = mousey = 5;
    }
    void untilclock(int c) {
        for (int guard = 0; storyclock < c && guard < 20000; guard++) frame();
        ASSERT_EQ(storyclock, c);
    }
    // Frames until the story requests another screen; returns how many were needed.
    int untilleaving(int limit = 20000) {
        for (int n = 1; n <= limit; n++) {
            frame();
            if (fadestate == 2) return n;
        }
        return -1;
    }
    void clickskip() { clickat(1024 - 80, 768 - 30); }
    void clickback() { clickat(80, 768 - 30); }
    void clicknext() { clickat(512 + 277, (int)(textfieldy + 50)); }
};

TEST_F(Story, LinesFollowEachOtherFromClock150AndLastFourFramesPerCharacterPlus98) {
    // story 1 has seven lines
    writetexts({{1, linesoflength({0, 30, 1, 57, 100, 13, 5})}});
    enter(1);
    const int lasting[8] = {0, 98, 218, 102, 326, 498, 150, 118};
    int start = 150;
    for (int k = 1; k <= 7; k++) {
        EXPECT_EQ(linestart[k], start) << "line " << k;
        EXPECT_EQ(lineend[k] - linestart[k], lasting[k]) << "line " << k;
        start += lasting[k];
    }
}

TEST_F(Story, MissingLinesTimeAsEmptyOnesAndNothingOfAnEarlierStoryLingers) {
    // story 7 (eleven lines) first, then story 5 (five lines) whose section holds only two:
    // lines 3..5 last 98 frames each; the terminator and the next section's lines don't count
    writetexts({{7, linesoflength({40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40})},
                {5, linesoflength({10, 20})},
                {6, linesoflength({90, 90, 90})}});
    enter(7);
    ASSERT_GT(lineend[11], 0);
    enter(5);
    EXPECT_EQ(lineend[1], 150 + 138);
    EXPECT_EQ(lineend[2], 150 + 138 + 178);
    for (int k = 3; k <= 5; k++) EXPECT_EQ(lineend[k] - linestart[k], 98) << "line " << k;
    for (int k = 6; k <= 20; k++) EXPECT_EQ(lineend[k], 0) << "line " << k;
    // the story still ends by itself at the end of its fifth line
    frame();
    EXPECT_EQ(storyend, 150 + 138 + 178 + 3 * 98);
    EXPECT_GT(untilleaving(), 0);
    EXPECT_EQ(storyclock, 150 + 138 + 178 + 3 * 98);
}

TEST_F(Story, EndingByItselfLeavesAtOnceOrAfterTheChapterBanner) {
    struct Case { int story; int lines; int framesafterend; int target; };
    // the banner stories leave 250 frames after the ending starts, the others in that frame;
    // every story but the last leads into its level, the last one into the main menu
    const Case cases[] = {{2, 9, 0, 12}, {1, 7, 250, 12}, {6, 6, 250, 12}, {13, 3, 0, 12}, {24, 9, 250, 0}};
    for (const Case &c : cases) {
        writetexts({{c.story, linesoflength(std::vector<int>((size_t)c.lines, 5))}});
        enter(c.story);
        frames(20);
        int end = 150 + c.lines * 118;
        ASSERT_EQ(storyend, end) << "story " << c.story;
        untilclock(end);
        int more = fadestate == 2 ? 0 : untilleaving();
        EXPECT_EQ(more, c.framesafterend) << "story " << c.story;
        EXPECT_EQ(storyclock, end) << "story " << c.story;   // the clock stood still in the ending
        EXPECT_EQ(nextscreen, c.target) << "story " << c.story;
        frames(20);
        EXPECT_EQ(g_target, c.target) << "story " << c.story;
    }
}

TEST_F(Story, SkipStartsTheSameEndingAndTheBannerShowsItsTitleAndChapter) {
    writetexts({{12, linesoflength(std::vector<int>(9, 60))}, {14, linesoflength(std::vector<int>(5, 60))}});
    enter(14);
    untilclock(400);
    clickskip();
    EXPECT_EQ(fadestate, 2);   // no banner: the change is requested in the frame of the click
    EXPECT_EQ(nextscreen, 12);
    EXPECT_EQ(chapterbanner, 0);

    enter(12);
    untilclock(400);
    clickskip();
    EXPECT_EQ(storyending, 100);
    EXPECT_EQ(chapterbanner, 1);
    EXPECT_EQ(fadestate, 1);
    frames(30);
    EXPECT_EQ(storyclock, 401);   // the click's frame still counted
    EXPECT_NEAR(storydarken, 0.5f, 0.001f);   // darkened over 20 frames, held at half
    // from 100 on the story's buttons no longer react: Back does nothing now
    clickback();
    EXPECT_EQ(fadestate, 1);
    EXPECT_EQ(untilleaving(), 250 - 31);
    EXPECT_EQ(nextscreen, 12);
}

TEST_F(Story, NextMovesTheClockToTwentyFramesBeforeTheLinesEnd) {
    writetexts({{2, linesoflength(std::vector<int>(9, 50))}});   // each line lasts 298 frames
    enter(2);
    struct Case { int clock; int line; };
    // in the middle of line 1, in the middle of line 3 and inside line 4's last 20 frames
    const Case cases[] = {{300, 1}, {150 + 2 * 298 + 100, 3}, {150 + 4 * 298 - 10, 4}};
    for (const Case &c : cases) {
        untilclock(c.clock);
        clicknext();
        EXPECT_EQ(storyclock, 150 + c.line * 298 - 20) << "clock " << c.clock;
    }
}

TEST_F(Story, BackLeadsToTheMapAndPromotesOnlyAFreshProfile) {
    struct Case { int level; int progress; int chosen; int level2; int progress2; int chosen2; };
    const Case cases[] = {{0, 0, 0, 1, 1, 1}, {0, 3, 7, 1, 1, 1}, {5, 9, 9, 5, 9, 9}};
    writetexts({{3, linesoflength(std::vector<int>(7, 20))}});
    for (const Case &c : cases) {
        playerlevel[1] = c.level;
        playerprogress[1] = c.progress;
        chosenlevel = c.chosen;
        enter(3);
        untilclock(200);
        clickback();
        EXPECT_EQ(nextscreen, 13);
        EXPECT_EQ(playerlevel[1], c.level2);
        EXPECT_EQ(playerprogress[1], c.progress2);
        EXPECT_EQ(chosenlevel, c.chosen2);
        frames(20);
        EXPECT_EQ(g_target, 13);
    }
}

TEST_F(Story, TheEndingPromotesAFreshProfileBeforeTheLevelStarts) {
    writetexts({{1, linesoflength(std::vector<int>(7, 10))}});
    playerlevel[1] = playerprogress[1] = 0;
    chosenlevel = 0;
    enter(1);
    untilclock(300);
    clickskip();
    EXPECT_EQ(playerlevel[1], 0);   // not yet: the banner runs first
    ASSERT_GT(untilleaving(), 0);
    EXPECT_EQ(playerlevel[1], 1);
    EXPECT_EQ(playerprogress[1], 1);
    EXPECT_EQ(chosenlevel, 1);
    EXPECT_EQ(nextscreen, 12);
}

TEST_F(Story, BackNearTheEndStillReachesTheMap) {
    // a story without a banner whose end falls inside the fade-out of Back
    writetexts({{2, linesoflength(std::vector<int>(9, 5))}});
    enter(2);
    frames(5);
    untilclock(storyend - 5);
    clickback();
    ASSERT_EQ(nextscreen, 13);
    for (int guard = 0; g_target == -12345 && guard < 100; guard++) frame();
    EXPECT_EQ(g_target, 13);
    EXPECT_EQ(storyending, 0);   // the clock waited out the fade: the story did not end into the level
}

TEST_F(Story, StorySixteenChargesEveryPowerUpAndOnlyIt) {
    writetexts({{16, linesoflength(std::vector<int>(7, 10))}, {15, linesoflength(std::vector<int>(4, 10))}});
    for (int story : {15, 16}) {
        for (int p = 1; p <= 6; p++) pucharges[1][p] = p % 3;
        enter(story);
        untilclock(200);
        clickskip();
        EXPECT_EQ(fadestate, 2);
        for (int p = 1; p <= 6; p++) EXPECT_EQ(pucharges[1][p], story == 16 ? 3 : p % 3) << story << " pu " << p;
    }
}

TEST_F(Story, APopupStopsTheClockAndTheStoryButtonsWhileItsOwnButtonsAnswer) {
    writetexts({{2, linesoflength(std::vector<int>(9, 50))}});
    enter(2);
    untilclock(300);
    openpopup(POPUP_QUIT);   // the quit popup, as the window's close box opens it
    frames(30);
    EXPECT_EQ(storyclock, 300);
    clickskip();
    clicknext();
    clickback();
    EXPECT_EQ(fadestate, 1);
    EXPECT_EQ(storyclock, 300);
    // its Quit button (right of the two, 120 below the popup's centre) ends the game
    clickat(512 + 82, 384 + 120);
    EXPECT_EQ(nextscreen, -999);
}

TEST_F(Story, TheClockStandsWhilePaused) {
    writetexts({{2, linesoflength(std::vector<int>(9, 50))}});
    enter(2);
    untilclock(250);
    paused = 1;
    frames(50);
    EXPECT_EQ(storyclock, 250);
    paused = -1;
    frame();
    EXPECT_EQ(storyclock, 251);
}

struct StorySpeakers : Story {
    Image frameimg[11][4] = {};
    void pictures() {
        deletestorystuff_dynamic();
        for (int s = 1; s <= 10; s++)
            for (int f = 1; f <= 3; f++) frameimg[s][f] = speakerimg[s][f] = SolidImage(10 + s, 10 + f);
    }
    const DrawRecord *find(const std::vector<DrawRecord> &recs, int slot, int *frame = nullptr) {
        for (auto &r : recs)
            for (int f = 1; f <= 3; f++)
                if (r.img == frameimg[slot][f]) {
                    if (frame) *frame = f;
                    return &r;
                }
        return nullptr;
    }
};

TEST_F(StorySpeakers, SpeakersFadeInAfterTheirAppearTimeAndFaceTheCentre) {
    writetexts({{1, linesoflength(std::vector<int>(7, 120))}});
    enter(1);
    pictures();
    struct Case { int clock; int slot; bool drawn; float alpha; };
    // story 1: the clownfish from clock 100 at the left, the farmfish from 1300 at the right
    const Case cases[] = {{100, 1, false, 0}, {101, 1, true, 0.05f}, {110, 1, true, 0.5f}, {120, 1, true, 1.0f},
                          {500, 1, true, 1.0f}, {1300, 2, false, 0}, {1301, 2, true, 0.05f}, {1320, 2, true, 1.0f}};
    for (const Case &c : cases) {
        untilclock(c.clock - 1);
        DrawCapture cap;
        frame();
        const DrawRecord *r = find(cap.records(), c.slot);
        ASSERT_EQ(r != nullptr, c.drawn) << "clock " << c.clock;
        if (!r) continue;
        EXPECT_NEAR(r->alpha, c.alpha, 0.001f) << "clock " << c.clock;
        EXPECT_FLOAT_EQ(r->scalex, c.slot == 1 ? -1.0f : 1.0f);   // left of the centre: mirrored
        EXPECT_FLOAT_EQ(r->scaley, 1.0f);
        EXPECT_NEAR(r->x, c.slot == 1 ? 512 - 370 : 512 + 370, 0.01f);
    }
}

TEST_F(StorySpeakers, TheSpeakerOfALineTalksOneCycleOfFiftyNineFrames) {
    writetexts({{14, linesoflength(std::vector<int>(5, 100))}});   // the first line is the clownfish's
    enter(14);
    pictures();
    untilclock(149);
    std::vector<int> seen;
    for (int i = 0; i < 64; i++) {
        DrawCapture cap;
        frame();
        int f = 0;
        find(cap.records(), 1, &f);
        seen.push_back(f);
    }
    // the cycle starts at the line's first frame: frames 1 2 3 2 by fives, then rest
    static const int cycle[4] = {1, 2, 3, 2};
    std::vector<int> want;
    for (int t = 2; t <= 60; t++) want.push_back(cycle[(t / 5) % 4]);
    for (int i = 0; i < 5; i++) want.push_back(1);
    want.insert(want.begin(), 1);   // clock 150 itself: the counter is set after the speaker was drawn
    want.resize(seen.size());
    EXPECT_EQ(seen, want);
}

TEST_F(StorySpeakers, StoryThreesOctopusSpeaksButIsNotDrawnAndStoryTwentysIllFishFollowsLineTwo) {
    writetexts({{3, linesoflength(std::vector<int>(7, 30))}, {20, linesoflength(std::vector<int>(7, 30))}});
    enter(3);
    pictures();
    untilclock(1200);
    {
        DrawCapture cap;
        frame();
        EXPECT_TRUE(find(cap.records(), 1));
        EXPECT_TRUE(find(cap.records(), 2));
        EXPECT_FALSE(find(cap.records(), 3));
    }
    enter(20);
    pictures();
    int appear = lineend[2] - 50;   // 150 + 2 x 218 - 50
    ASSERT_EQ(appear, 150 + 2 * 218 - 50);
    untilclock(appear);
    {
        DrawCapture cap;
        frame();
        const DrawRecord *r = find(cap.records(), 3);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->alpha, 0.05f, 0.001f);
        EXPECT_FLOAT_EQ(r->scalex, 0.8f);
    }
}

TEST_F(Story, EveryScriptSpeaksOnlyThroughLoadedSpeakers) {
    // the line count of every story and every line's speaker is a slot the story loads
    const int lines[25] = {0, 7, 9, 7, 7, 5, 6, 11, 6, 6, 6, 3, 9, 3, 5, 4, 7, 6, 9, 4, 7, 7, 2, 4, 9};
    for (int n = 1; n <= 24; n++) {
        EXPECT_EQ(storylinecount[n], lines[n]) << "story " << n;
        for (int k = 1; k <= storylinecount[n]; k++) {
            int slot = storylinespeaker[n][k];
            EXPECT_TRUE(slot >= 1 && slot <= 7 && storyspeakers[n][slot] != 0) << "story " << n << " line " << k;
            int arrow = storylinearrow[n][k];
            EXPECT_TRUE(arrow >= 1 && arrow <= 8 && arrow != 6) << "story " << n << " line " << k;
        }
        for (int f = 1; f <= storyfigurecount[n]; f++)
            EXPECT_NE(storyspeakers[n][storyfigures[n][f][0]], 0) << "story " << n << " figure " << f;
    }
}

struct StorySounds : Story {
    void SetUp() override {
        Story::SetUp();
        std::string wav = dir + "/tone.wav";
        WriteToneWav(wav, 4410, 8000, 420);
        for (int slot : {39, 67, 68}) {
            if (soundtable[slot]) FreeSound(soundtable[slot]);
            soundtable[slot] = LoadSound(wav, 0);
        }
        soundvolume = 280;
    }
    void TearDown() override {
        for (int slot : {39, 67, 68}) {
            FreeSound(soundtable[slot]);
            soundtable[slot] = nullptr;
        }
        Story::TearDown();
    }
    // frames in which `slot` started, over n frames (the per-frame flag is cleared before each)
    std::vector<int> soundframes(int slot, int n, int *ending = nullptr) {
        std::vector<int> at;
        for (int i = 0; i < n; i++) {
            for (int k = 0; k <= 90; k++) soundplayed[k] = 0;
            frame();
            if (soundplayed[slot] == 1) at.push_back(ending ? storyending : framecount);
        }
        return at;
    }
};

TEST_F(StorySounds, TheDeepStoriesPingEveryHundredAndFiftyFramesAlsoInTheirEnding) {
    for (int story : {20, 21, 22, 23}) {
        writetexts({{story, linesoflength(std::vector<int>(9, 90))}});
        enter(story);
        ASSERT_NE(soundtable[67], nullptr);
        framecount = 1000;   // the sonar keeps to the frame counter, not the story's clock
        std::vector<int> at = soundframes(67, 200);
        clickskip();         // 21..23 leave at once; the sonar still pings while the screen fades
        std::vector<int> later = soundframes(67, 300);
        at.insert(at.end(), later.begin(), later.end());
        if (story == 20) {
            EXPECT_TRUE(at.empty());
        } else {
            EXPECT_EQ(at, (std::vector<int>{1050, 1200, 1350, 1500})) << "story " << story;   // frames 1001..1501
        }
    }
}

TEST_F(StorySounds, TheBannerSoundsOnceAtEnding102) {
    struct Case { int story; int sound; int other; };
    const Case cases[] = {{17, 39, 68}, {24, 68, 39}};
    for (const Case &c : cases) {
        writetexts({{c.story, linesoflength(std::vector<int>(9, 90))}});
        enter(c.story);
        untilclock(300);
        clickskip();
        int ending = 0;
        std::vector<int> at = soundframes(c.sound, 260, &ending);
        EXPECT_EQ(at, std::vector<int>{102}) << "story " << c.story;
        enter(c.story);
        untilclock(300);
        clickskip();
        EXPECT_TRUE(soundframes(c.other, 260).empty()) << "story " << c.story;
    }
}

}  // namespace
