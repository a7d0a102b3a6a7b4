// The opening of the game through the headless runner: the branding pages with their skip rules,
// the loading screen, the main menu at full brightness and what each of its buttons requests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frame_testutil.h"
#include "headless_run.h"

#include "frame/settings.h"
#include "game/players.h"
#include "menus/intro.h"

using headlessrun::Result;
using headlessrun::run;

namespace {

std::string I(int v) { return std::to_string(v); }

// Frames from the start until the menu is on screen and its buttons have settled.
const int TOMENU = 1400;

// A profile in slot 1, selected in the settings file, before the game starts.
void makeprofile(const std::string &xdg, const std::string &name, int level) {
    std::string folder = headlessrun::userfolder(xdg);
    std::system(("mkdir -p '" + folder + "'").c_str());
    userpath = folder;
    for (int s = 1; s <= 15; s++) resetplayer(s);
    playername[1] = name;
    playerid[1] = 77;
    playerlevel[1] = level;
    playerprogress[1] = level;
    saveplayer(1, 0);
    headlessrun::writesettings(xdg, 1, 1, 1);
}

TEST(OpeningEndToEnd, BrandingPagesSkipOnlyOnAFreshKeyThenLoadingAndTheMenuAtFullBrightness) {
    // the shipped branding file: page 1 may not be skipped, page 2 may
    readintrosettings();
    ASSERT_EQ(intropages, 2);
    ASSERT_EQ(introskip[1], 0);
    ASSERT_EQ(introskip[2], 1);
    const int t1 = introtime[1];
    std::string xdg = headlessrun::tempfolder();
    std::string sc;
    sc += "print screen\nprint intropage\n";
    sc += "hold Return\nwait " + I(t1 - 10) + "\n";
    sc += "print intropage\nprint fadestate\n";                // a held key does not end page 1
    sc += "wait 10\nprint introframe\nprint fadestate\nprint brightness\n";   // page 1 ends by its time
    sc += "wait 40\nprint intropage\n";                         // page 2, Return still held
    sc += "wait 20\nprint intropage\nprint fadestate\n";        // held across the change: no skip
    sc += "release Return\nwait 2\nkey Return\n";               // a fresh press skips page 2
    sc += "print fadestate\nprint nextscreen\n";
    sc += "wait 20\nprint screen\nprint loadprogress\n";
    sc += "wait 500\nprint screen\nprint brightness\nprint previousscreen\nprint inputenabled\n";
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> scr = r.series("screen"), page = r.series("intropage"), fade = r.series("fadestate");
    ASSERT_EQ(scr.size(), 3u);
    ASSERT_EQ(page.size(), 4u);
    ASSERT_EQ(fade.size(), 4u);
    EXPECT_EQ(scr[0], -2);
    EXPECT_EQ(page[0], 1);
    EXPECT_EQ(page[1], 1);
    EXPECT_EQ(fade[0], 1);
    // the fade-out started exactly in the frame the page's counter reached its time
    EXPECT_EQ(fade[1], 2);
    int past = r.num("introframe") - t1;
    EXPECT_GE(past, 0);
    EXPECT_EQ(r.series("brightness").front(), 256 - 16 * past);
    EXPECT_EQ(page[2], 2);
    EXPECT_EQ(page[3], 2);
    EXPECT_EQ(fade[2], 1);
    EXPECT_EQ(fade[3], 2);
    EXPECT_EQ(r.num("nextscreen"), -1);
    EXPECT_EQ(scr[1], -1);
    EXPECT_GE(r.num("loadprogress"), 0);
    EXPECT_EQ(scr[2], 0);
    EXPECT_EQ(r.series("brightness").back(), 256);
    EXPECT_EQ(r.num("previousscreen"), -1);
    EXPECT_EQ(r.num("inputenabled"), 1);
    EXPECT_EQ(r.last, "missing-files=0") << r.errors;
}

TEST(OpeningEndToEnd, F3HeldOnTheIntroSwitchesDeveloperModeOnWithoutSavingIt) {
    std::string xdg = headlessrun::tempfolder();
    Result r = run("print developermode\nwait 5\nhold F3\nwait 3\nrelease F3\nprint developermode\n"
                   "wait " + I(TOMENU) + "\nprint screen\nprint developermode\n", xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.series("developermode"), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(r.num("screen"), 0);
    std::string settings = headlessrun::readfile(headlessrun::userfolder(xdg) + "settings.txt");
    EXPECT_EQ(settings, "1\r\n1\r\n200\r\n280\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
}

// One button of the menu, clicked for real once the buttons have settled.
struct MenuCase {
    const char *name;
    const char *profile;   // "" no profile
    int level;             // the profile's current level
    int x, y;              // on the 1024-wide screen
    int popup;             // the popup it opens (0 none)
    int nextscreen;        // the screen it requests (-5 none)
    int nextparam;
};

const MenuCase menucases[] = {
    {"PlayWithoutAPlayerOpensTheNameEntry", "", 0, 512, 440, 105, -5, 0},
    {"PlayOfAFreshProfileStartsTheStoryOfLevel1", "Ann", 0, 512, 440, 0, 18, 1},
    {"PlayWithProgressOpensContinue", "Ann", 6, 512, 440, 107, -5, 0},
    {"TrophyRoom", "Ann", 3, 312, 540, 0, 16, 0},
    {"TrophyRoomWithoutAPlayerDoesNothing", "", 0, 312, 540, 0, -5, 0},
    {"Ranking", "", 0, 712, 540, 111, -5, 0},
    {"Options", "", 0, 144, 720, 100, -5, 0},
    {"PlayerWithoutAPlayerOpensTheNameEntry", "", 0, 512, 720, 105, -5, 0},
    {"PlayerWithAPlayerOpensTheList", "Ann", 2, 512, 720, 103, -5, 0},
    {"Quit", "Ann", 2, 880, 720, 99, -5, 0},
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.name; }

class MenuButton : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuButton, RequestsWhatItSays) {
    const MenuCase &c = GetParam();
    std::string xdg = headlessrun::tempfolder();
    if (*c.profile) makeprofile(xdg, c.profile, c.level);
    std::string sc = "wait " + I(TOMENU) + "\nprint screen\nprint menuhasplayer\nprint fadestate\n";
    sc += "click " + I(c.x) + " " + I(c.y) + "\n";
    sc += "print popup\nprint fadestate\nprint nextscreen\nprint nextscreenparam\nprint currentplayer\n";
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    ASSERT_EQ(r.num("screen"), 0);
    std::vector<int> fade = r.series("fadestate");
    ASSERT_EQ(fade.size(), 2u);
    ASSERT_EQ(fade[0], 1);
    EXPECT_EQ(r.num("menuhasplayer"), *c.profile ? 1 : 0);
    EXPECT_EQ(r.num("popup"), c.popup);
    if (c.nextscreen == -5) {
        EXPECT_EQ(fade[1], 1);   // no screen change requested
    } else {
        EXPECT_EQ(fade[1], 2);
        EXPECT_EQ(r.num("nextscreen"), c.nextscreen);
        EXPECT_EQ(r.num("nextscreenparam"), c.nextparam);
    }
    // the first profile is made in slot 1
    if (c.popup == 105) {
        EXPECT_EQ(r.num("currentplayer"), 1);
    }
    EXPECT_EQ(r.last, "missing-files=0") << r.errors;
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuButton, ::testing::ValuesIn(menucases),
                         [](const ::testing::TestParamInfo<MenuCase> &i) { return std::string(i.param.name); });

// Screenshots of each branding page, the loading screen half-way and the menu, at the three widths.
TEST(OpeningEndToEnd, ScreenshotsAtThreeWidths) {
    readintrosettings();
    const int t1 = introtime[1], t2 = introtime[2];
    std::string dir = headlessrun::artefactfolder();
    for (int w : {1024, 1280, 1366}) {
        frametest::ScopedEnv dw("CORALVANE_DESKTOP_W", I(w));
        frametest::ScopedEnv dh("CORALVANE_DESKTOP_H", "768");
        std::string xdg = headlessrun::tempfolder();
        if (w == 1280) makeprofile(xdg, "Marisol", 4);
        std::string p = dir + "/opening-" + I(w) + "-";
        std::string sc;
        sc += "wait " + I(t1 / 2) + "\nshot " + p + "page1.png\n";
        sc += "wait " + I(t1 - t1 / 2 + 40) + "\nprint intropage\nwait " + I(t2 / 2) + "\nshot " + p + "page2.png\n";
        sc += "wait " + I(t2 - t2 / 2 + 40 + 200) + "\nprint screen\nprint loadprogress\nshot " + p + "loading.png\n";
        sc += "wait 400\nprint screen\nprint screenw\nshot " + p + "menu.png\n";
        Result r = run(sc, xdg);
        ASSERT_EQ(r.exitcode, 0) << r.errors;
        EXPECT_EQ(r.num("intropage"), 2) << w;
        std::vector<int> scr = r.series("screen");
        ASSERT_EQ(scr.size(), 2u);
        EXPECT_EQ(scr[0], -1) << w;
        EXPECT_GT(r.num("loadprogress"), 100) << w;
        EXPECT_LT(r.num("loadprogress"), 200) << w;
        EXPECT_EQ(scr[1], 0) << w;
        EXPECT_EQ(r.num("screenw"), w);
        for (const char *s : {"page1", "page2", "loading", "menu"}) {
            struct stat st;
            EXPECT_EQ(stat((p + s + ".png").c_str(), &st), 0) << p << s;
        }
        EXPECT_EQ(r.last, "missing-files=0") << r.errors;
    }
}

}  // namespace
