// The branding file reader, the loading screen's schedule and the first-profile rule of the menu.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "frame_testutil.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/players.h"
#include "main/mainloop.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "menus/playerpopups.h"

using frametest::TempFolder;

namespace {

// ---------------------------------------------------------------- branding file

struct SplashCase {
    const char *name;
    std::vector<std::string> lines;   // written with CR LF
    int pages;                        // intropages expected
    // expected file, time and skip of pages 1..3
    std::string file[3];
    int time[3];
    int skip[3];
};

std::vector<std::string> filler(int n) { return std::vector<std::string>(n, "page filler"); }

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> eightpages() {
    std::vector<std::string> l;
    for (int p = 1; p <= 8; p++) {
        if (p > 1) l.push_back(";---");
        l.push_back("file p" + std::to_string(p) + ".jpg");
        l.push_back("time " + std::to_string(10 * p));
    }
    return l;
}

const SplashCase splashcases[] = {
    {"TwoPages", {"page 1", "file a.jpg", "time 120", "skip true", ";---", "file b.png", "time 80", "skip false"},
     2, {"a.jpg", "b.png", ""}, {120, 80, 0}, {1, 0, 0}},
    {"AnySeparatorCharacter", {"file=a.jpg", "time:90", "skip_true"}, 1, {"a.jpg", "", ""}, {90, 0, 0}, {1, 0, 0}},
    // "true" exactly: any other spelling, case or trailing blank is no skip
    {"SkipTrueExactly", {"file a.jpg", "skip True", ";---", "file b.jpg", "skip true ", ";---", "file c.jpg",
                         "skip trueish"},
     3, {"a.jpg", "b.jpg", "c.jpg"}, {150, 150, 150}, {0, 0, 0}},
    // keys compare case-sensitively; unknown keys are ignored
    {"KeysAreCaseSensitive", {"FILE x.jpg", "file a.jpg", "Time 5", "time 60", "note hello"}, 1,
     {"a.jpg", "", ""}, {60, 0, 0}, {0, 0, 0}},
    // line 29 is still read, line 30 no longer
    {"TwentyNineLinesAtMost", join(join({"file a.jpg", "time 100"}, filler(26)), {"skip true", "time 7"}), 1,
     {"a.jpg", "", ""}, {100, 0, 0}, {1, 0, 0}},
    // a file that names no page picture at all has no pages: the first frame ends the intro
    {"PageThirtyIsNotRead", join(filler(29), {"file late.jpg"}), 0, {"", "", ""}, {1, 0, 0}, {0, 0, 0}},
    {"EmptyFile", {}, 0, {"", "", ""}, {1, 0, 0}, {0, 0, 0}},
    {"TimesButNoFile", {"time 90", "skip true"}, 0, {"", "", ""}, {1, 0, 0}, {1, 0, 0}},
    // "none" pages are not counted; with all of them "none" page 1 is still shown for its time
    {"NonePageAtTheEnd", {"file a.jpg", "time 40", ";---", "file none", "time 70"}, 1, {"a.jpg", "", ""},
     {40, 0, 0}, {0, 0, 0}},
    {"AllPagesNone", {"file none", "time 70", "skip true", ";---", "file none"}, 0, {"none", "none", ""},
     {70, 0, 0}, {1, 0, 0}},
    // a time of 0 or less, or none at all, or no number: 150 frames
    {"TimeZeroNegativeMissingOrText", {"file a.jpg", "time 0", ";---", "file b.jpg", "time -20", ";---",
                                       "file c.jpg"},
     3, {"a.jpg", "b.jpg", "c.jpg"}, {150, 150, 150}, {0, 0, 0}},
    {"TimeNotANumber", {"file a.jpg", "time soon"}, 1, {"a.jpg", "", ""}, {150, 0, 0}, {0, 0, 0}},
    // a trailing ";---" opens an empty page, which is not counted
    {"TrailingSeparator", {"file a.jpg", "time 30", ";---"}, 1, {"a.jpg", "", ""}, {30, 0, 0}, {0, 0, 0}},
    // a page without a picture is not counted, so the pages after it move up
    {"PageWithoutFileInTheMiddle", {"file a.jpg", ";---", "time 44", "skip true", ";---", "file c.jpg",
                                    "time 55"},
     2, {"a.jpg", "c.jpg", ""}, {150, 55, 0}, {0, 0, 0}},
    // a file value is a plain name inside the branding folder
    {"FolderInTheFileName", {"file ../secret.jpg", ";---", "file sub/b.jpg", ";---", "file c:\\d.jpg", ";---",
                             "file ok.jpg"},
     1, {"ok.jpg", "", ""}, {150, 0, 0}, {0, 0, 0}},
    {"EmptyFileValue", {"file", ";---", "file ", ";---", "file b.jpg"}, 1, {"b.jpg", "", ""}, {150, 0, 0},
     {0, 0, 0}},
};

void PrintTo(const SplashCase &c, std::ostream *os) { *os << c.name; }

class SplashFile : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashFile, ReadsPagesAsTheRulesSay) {
    const SplashCase &c = GetParam();
    TempFolder tmp;
    std::string text;
    for (const std::string &l : c.lines) text += l + "\r\n";
    tmp.write("splash.txt", text);
    readintrosettingsfile(tmp.file("splash.txt"));
    EXPECT_EQ(intropages, c.pages);
    for (int p = 1; p <= 3; p++) {
        EXPECT_EQ(introfile[p], c.file[p - 1]) << "page " << p;
        EXPECT_EQ(introtime[p], c.time[p - 1]) << "page " << p;
        EXPECT_EQ(introskip[p], c.skip[p - 1]) << "page " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Intro, SplashFile, ::testing::ValuesIn(splashcases),
                         [](const ::testing::TestParamInfo<SplashCase> &i) { return std::string(i.param.name); });

TEST(IntroSplash, MoreThanSixPagesKeepTheFirstSix) {
    TempFolder tmp;
    std::string text;
    for (const std::string &l : eightpages()) text += l + "\r\n";
    tmp.write("splash.txt", text);
    readintrosettingsfile(tmp.file("splash.txt"));
    EXPECT_EQ(intropages, 6);
    EXPECT_EQ(introfile[1], "p1.jpg");
    EXPECT_EQ(introfile[6], "p6.jpg");
    EXPECT_EQ(introtime[6], 60);
}

TEST(IntroSplash, AMissingFileMeansNoPagesAndTheFirstFrameEndsTheIntro) {
    TempFolder tmp;
    readintrosettingsfile(tmp.file("nothing-here.txt"));
    EXPECT_EQ(intropages, 0);
    EXPECT_EQ(introtime[1], 1);
}

TEST(IntroSplash, TheShippedFileListsTheTwoPagesWithPicturesThatExist) {
    readintrosettings();
    ASSERT_EQ(intropages, 2);
    for (int p = 1; p <= 2; p++) {
        EXPECT_TRUE(FileExists("data\\branding\\" + introfile[p])) << introfile[p];
        EXPECT_GT(introtime[p], 0);
    }
}

// The intro with a file of no pages goes on to the loading screen after its first frame.
TEST(IntroSplash, NoPagesStartsTheLoadingScreenAtOnce) {
    EnsureTestDisplay();
    TempFolder tmp;
    readintrosettingsfile(tmp.file("none.txt"));
    screen = SCREEN_INTRO;
    intropage = 1;
    introframe = 0;
    fadestate = 1;
    showintro();
    EXPECT_EQ(fadestate, 2);
    EXPECT_EQ(nextscreen, -1);
}

// ---------------------------------------------------------------- loading schedule

struct LoadingScreen : ::testing::Test {
    void SetUp() override {
        EnsureTestDisplay();
        popupopen = 0;
        popup = POPUP_NONE;
        paused = -1;
        screen = SCREEN_INTRO;
        fadestate = 1;
        brightness = 256;
        fadesetuphook = nullptr;
        instload();
    }
};

TEST_F(LoadingScreen, ProgressStandsStillDuringTheLogoPausesAndTheMenuTakesOverAt376) {
    // logo clock -> progress at the four boundaries and the frames around them
    const std::map<int, int> expected = {{29, 0},    {30, 1},    {60, 31},   {69, 31},   {70, 32},
                                         {239, 163}, {240, 164}, {326, 250}, {327, 251}, {375, 299},
                                         {376, 300}};
    std::map<int, int> seen;
    std::map<int, int> screenat;
    for (int f = 1; f <= 376; f++) {
        doall();
        seen[logoclock] = loadprogress;
        screenat[logoclock] = screen;
    }
    for (const auto &e : expected) EXPECT_EQ(seen[e.first], e.second) << "logo clock " << e.first;
    EXPECT_EQ(screenat[375], -1);
    EXPECT_EQ(screenat[376], 0);
    // the menu follows in the same frame at full brightness, without a fade
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(previousscreen, -1);
    EXPECT_EQ(fadestate, 1);
    EXPECT_GE(brightness, 255);
}

TEST_F(LoadingScreen, TheBarRisesThenSinksOnceProgressPasses250) {
    std::map<int, float> bary;
    for (int f = 1; f <= 340; f++) {
        doall();
        bary[loadprogress] = loadbary;
    }
    EXPECT_LT(bary[200], 722.0f);                 // settled near 720
    EXPECT_LT(bary[250], bary[100] + 0.5f);       // still not sinking
    EXPECT_GT(bary[252], bary[251]);              // sinking toward 870
    EXPECT_GT(bary[260], bary[252]);
}

TEST_F(LoadingScreen, StripsBelowTheProgressAreFilledAndTheLeadingStripGlows) {
    ASSERT_NE(loadfillimage, nullptr);
    ASSERT_EQ(ImageFrames(loadfillimage), 164);
    EXPECT_EQ(ImageWidth(loadfillimage), 2);
    EXPECT_EQ(ImageHeight(loadfillimage), 78);
    struct Row {
        int progress;
        int strips;   // ordinary strips drawn: 1 .. progress - 1, at most 163
        int glow;     // the strip drawn again additively, -1 none
    };
    const Row rows[] = {{1, 0, 1}, {100, 99, 100}, {163, 162, 163}, {164, 163, -1}, {250, 163, -1}};
    for (const Row &r : rows) {
        // one frame with the progress standing at r.progress
        logoclock = 400;   // beyond the pauses and the logo's sounds
        loadprogress = r.progress - 1;
        DrawCapture cap;
        showload();
        ASSERT_EQ(loadprogress, r.progress);
        std::vector<int> ordinary, additive;
        for (const DrawRecord &d : cap.records()) {
            if (d.img != loadfillimage) continue;
            (d.blend == BLEND_LIGHT ? additive : ordinary).push_back(d.frame);
            EXPECT_FLOAT_EQ(d.x, centerx - 164 + 2 * d.frame) << "progress " << r.progress;
        }
        ASSERT_EQ((int)ordinary.size(), r.strips) << "progress " << r.progress;
        for (int i = 0; i < r.strips; i++) EXPECT_EQ(ordinary[i], i + 1);
        if (r.glow < 0) EXPECT_TRUE(additive.empty()) << "progress " << r.progress;
        else {
            ASSERT_EQ(additive.size(), 1u) << "progress " << r.progress;
            EXPECT_EQ(additive[0], r.glow);
        }
    }
}

TEST_F(LoadingScreen, F3HeldSwitchesDeveloperModeOn) {
    developermode = 0;
    doall();
    EXPECT_EQ(developermode, 0);
    keyf3 = 1;
    showload();
    EXPECT_EQ(developermode, 1);
    keyf3 = 0;
}

// ---------------------------------------------------------------- first profile

struct FirstProfile : ::testing::Test {
    void SetUp() override {
        EnsureTestDisplay();
        for (int s = 0; s <= 16; s++) resetplayer(s);
        currentplayer = -1;
        popup = popupopen = 0;
        screen = SCREEN_MENU;
        creatingplayer = 0;
    }
    void name(int slot, const std::string &n, int progress) {
        playername[slot] = n;
        playerprogress[slot] = progress;
    }
};

TEST_F(FirstProfile, WithNoProfileTheFirstFreeSlotIsResetAndTheNameEntryOpens) {
    // leftovers of an abandoned profile in slot 1 (no name) do not pass to the new one
    playerprogress[1] = 9;
    playerscore[1] = 1234;
    createfirstplayer();
    EXPECT_EQ(popup, 105);
    EXPECT_EQ(currentplayer, 1);
    EXPECT_EQ(playername[1], "");
    EXPECT_EQ(playerprogress[1], 0);
    EXPECT_EQ(playerscore[1], 0);
    EXPECT_EQ(creatingplayer, 1);
    EXPECT_EQ(namelength, 0);
    EXPECT_EQ(nameerror, 0);
}

TEST_F(FirstProfile, NamedProfilesOpenTheListAndKeepTheirData) {
    struct Row {
        int slot;   // the one named profile
    };
    for (Row r : {Row{1}, Row{3}, Row{12}, Row{14}}) {
        SetUp();
        name(r.slot, "Mira", 17);
        createfirstplayer();
        EXPECT_EQ(popup, 103) << "slot " << r.slot;
        EXPECT_EQ(currentplayer, -1) << "slot " << r.slot;
        EXPECT_EQ(playername[r.slot], "Mira");
        EXPECT_EQ(playerprogress[r.slot], 17);
        EXPECT_EQ(creatingplayer, 0);
    }
}

TEST_F(FirstProfile, NoFreeSlotOpensTheList) {
    for (int s = 1; s <= 12; s++) name(s, "P" + std::to_string(s), s);
    createfirstplayer();
    EXPECT_EQ(popup, 103);
    EXPECT_EQ(currentplayer, -1);
    for (int s = 1; s <= 12; s++) EXPECT_EQ(playername[s], "P" + std::to_string(s));
}

TEST_F(FirstProfile, ACurrentPlayerWithAnEmptyNameIsNoPlayer) {
    struct Row {
        int current;
        std::string nm;
        bool player;
    };
    const Row rows[] = {{-1, "", false}, {0, "", false}, {1, "", false}, {16, "Ann", false}, {1, "Ann", true},
                        {15, "Bo", true}};
    for (const Row &r : rows) {
        SetUp();
        if (r.current >= 0 && r.current <= 16) playername[r.current] = r.nm;
        currentplayer = r.current;
        EXPECT_EQ(menuhasplayer(), r.player) << r.current << " '" << r.nm << "'";
        // the player button: the list for a player, the name entry otherwise
        openplayerpopup();
        EXPECT_EQ(popup, r.player ? 103 : 105) << r.current << " '" << r.nm << "'";
    }
}

// ---------------------------------------------------------------- the menu itself

struct MainMenu : ::testing::Test {
    void SetUp() override {
        EnsureTestDisplay();
        for (int s = 0; s <= 16; s++) resetplayer(s);
        currentplayer = -1;
        popup = popupopen = 0;
        paused = -1;
        fadestate = 1;
        brightness = 256;
    }
};

// The map plays the title music too: going from the map to the menu keeps the track (and its level)
// running; from any other screen the title music starts again from silence.
TEST_F(MainMenu, TheTitleMusicRestartsUnlessTheMenuFollowsTheMap) {
    const int from[] = {-1, 12, 13, 16, 18};
    for (int f : from) {
        screen = f;
        musicvolumenow = 150;
        instmenu();
        EXPECT_EQ(musicvolumenow, f == 13 ? 150 : 0) << "from screen " << f;
        EXPECT_EQ(previousscreen, f);
        EXPECT_EQ(screen, 0);
        // only the handover from the loading screen keeps full brightness
        EXPECT_EQ(brightness, f == -1 ? 256 : 0) << "from screen " << f;
        brightness = 256;
    }
}

TEST_F(MainMenu, TheLargeButtonsSettleAndSinkAwayUnderAPopup) {
    screen = SCREEN_LOADING;
    instmenu();
    EXPECT_EQ(menubottomy, screenh + 100);
    for (int i = 1; i <= 3; i++) EXPECT_FLOAT_EQ(menubuttony[i], screenh + 50 + 50 * i);
    for (int f = 0; f < 150; f++) showmenu();
    EXPECT_NEAR(menubuttony[1], 460, 1);
    EXPECT_NEAR(menubuttony[2], 560, 1);
    EXPECT_NEAR(menubuttony[3], 560, 1);
    EXPECT_EQ(menubottomy, 720);
    EXPECT_EQ(buttongroup, 1);
    openpopup(POPUP_OPTIONS);
    for (int f = 0; f < 150; f++) showmenu();
    EXPECT_EQ(buttongroup, 2);
    EXPECT_NEAR(menubuttony[1], screenh + 300, 1);
    EXPECT_NEAR(menubuttony[2], screenh + 250, 1);
    EXPECT_NEAR(menubuttony[3], screenh + 350, 1);
    EXPECT_EQ(menubottomy, 720);   // the bottom row stays
}

TEST_F(MainMenu, BottomRowSideOffsetByWidth) {
    const int rows[][2] = {{1024, 144}, {1280, 135}, {1366, 136}, {640, 144}};
    int keep = screenw;
    for (const auto &r : rows) {
        screenw = r[0];
        EXPECT_EQ(menusideoffset(), r[1]) << r[0];
    }
    screenw = keep;
}

}  // namespace
