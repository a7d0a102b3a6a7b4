// The help popup and the trophy room reached by real clicks on the game menu's Help and on the
// main menu's trophy button: every page leafed through with Next and Prev, and a trophy won
// earlier shown unveiled, without a burst, when the room is entered from the menu.
#include <gtest/gtest.h>

#include "headless_run.h"

using namespace headlessrun;

namespace {

TEST(HelpByClicks, TheGameMenusHelpLeafsThroughAllPages) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    Result size = run("wait 2\nprint screenw\nprint screenh\n", xdg);
    int cx = size.num("screenw") / 2, cy = size.num("screenh") / 2;
    ASSERT_GT(cx, 0);
    // level 4 has no help of its own; Esc opens the game menu, whose Help shows that level's page
    std::string sc = "level 4\nwait 60\nprint popup\nkey Escape\nwait 20\nprint popup\n";
    sc += click(cx - 82, cy - 10) + "wait 2\nprint popup\nprint helpfromgame\nprint helppage\nprint helplinks\n";
    for (int k = 0; k < 12; k++) sc += click(cx + 170, cy + 228) + "wait 2\nprint helppage\n";
    sc += "print helplinks\nshot " + art + "/help-from-menu-page15.png\n";
    sc += click(cx + 170, cy + 228) + "wait 2\nprint helppage\n";   // Next is dimmed on the last page
    for (int k = 0; k < 14; k++) sc += click(cx - 170, cy + 228) + "wait 2\nprint helppage\n";
    sc += "print helplinks\n";
    sc += click(cx - 170, cy + 228) + "wait 2\nprint helppage\n";   // Prev is dimmed on the first page
    sc += click(cx, cy + 228) + "wait 20\nprint popup\n";
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> popups = r.series("popup");
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[0], 0);
    EXPECT_EQ(popups[1], 298);
    EXPECT_EQ(popups[2], 102);
    EXPECT_EQ(popups[3], 0);
    EXPECT_EQ(r.num("helpfromgame"), 1);
    std::vector<int> pages = r.series("helppage");
    std::vector<int> expected = {4};
    for (int p = 5; p <= 15; p++) expected.push_back(p);
    expected.push_back(15);
    expected.push_back(15);
    for (int p = 14; p >= 1; p--) expected.push_back(p);
    expected.push_back(1);
    EXPECT_EQ(pages, expected);
    std::vector<std::string> links;
    for (auto &kv : r.values)
        if (kv.first == "helplinks") links.push_back(kv.second);
    EXPECT_EQ(links, (std::vector<std::string>{"1,1", "1,1", "1,1"}));
    EXPECT_EQ(r.last, "missing-files=0");
    std::system(("rm -rf '" + xdg + "'").c_str());
}

TEST(TrophyByClicks, TheMenusTrophyButtonShowsAWonTrophyWithoutABurst) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    Result size = run("wait 2\nprint screenw\nprint screenh\n", xdg);
    int cx = size.num("screenw") / 2, cy = size.num("screenh") / 2, h = size.num("screenh");
    ASSERT_GT(cx, 0);
    // a trophy won and unveiled: level 1 won by the bot, the room from the win panel, then Menu
    std::string sc = "seed 11\nlevel 1\nwait 45\n" + click(cx, cy + 228) + "wait 100\nbotplay 20000\n";
    sc += "wait 60\n" + click(cx, cy - 250) + "wait 110\n" + click(cx, cy - 250) + "wait 206\n";
    sc += "print pendingtrophy\n" + click(cx - 150, cy + 220) + "wait 160\nprint screen\nprint trophystates\n";
    sc += click(cx - 78, h - 23) + "wait 120\nprint screen\n";
    // the main menu's trophy button; the room opens on the first page and nothing bursts
    sc += click(cx - 200, 560) + "wait 40\nprint screen\nprint trophyfromgame\nprint trophypage\n";
    sc += "print trophyscroll\nwait 62\nprint trophyframe\nprint unlockflares\nprint trophystates\n";
    sc += "shot " + art + "/trophy-room-from-menu.png\nwait 20\n";
    sc += click(cx, h - 23) + "wait 40\nprint screen\n";   // Menu alone, in the middle
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    int t = r.num("pendingtrophy");
    ASSERT_GE(t, 1);
    std::vector<int> screens = r.series("screen");
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[0], 16);
    EXPECT_EQ(screens[1], 0);
    EXPECT_EQ(screens[2], 16);
    EXPECT_EQ(screens[3], 0);
    EXPECT_EQ(r.num("trophyfromgame"), 0);
    EXPECT_EQ(r.num("trophypage"), 1);
    EXPECT_EQ(r.num("trophyscroll"), 0);
    int frame = r.num("trophyframe");
    EXPECT_GE(frame, 81);
    EXPECT_LT(frame, 100);
    EXPECT_EQ(r.num("unlockflares"), 0);
    std::vector<std::string> states;
    for (auto &kv : r.values)
        if (kv.first == "trophystates") states.push_back(kv.second);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], states[1]);
    EXPECT_EQ(r.last, "missing-files=0");
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
