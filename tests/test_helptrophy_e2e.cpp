// The help popup and the trophy room in the real game through the headless runner: every help
// page as the levels that introduce something open it, with real clicks on Next and Close; a won
// level's trophy unveiled in the room entered from the win panel, the quit popup, and the trophy
// still unveiled when the game starts again. Screenshots are kept as artefacts.
#include <gtest/gtest.h>

#include "headless_run.h"

using namespace headlessrun;

namespace {

TEST(HelpEndToEnd, EachPageOpensAtTheLevelThatBringsItsTopic) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    Screen s = screensize(xdg);
    ASSERT_GT(s.w, 0);
    int cx = s.w / 2, cy = s.h / 2;
    // the level whose start explains a page; pages 2 and 8 are reached by Next from 1 and 7
    struct Opening {
        int level, page;
        bool next;
    } openings[] = {{1, 1, false},  {1, 2, true},   {2, 3, false},  {5, 4, false},  {10, 5, false},
                    {15, 6, false}, {27, 7, false}, {27, 8, true},  {6, 9, false},  {25, 10, false},
                    {3, 11, false}, {16, 12, false}, {75, 13, false}, {23, 14, false}, {101, 15, false}};
    std::string sc;
    for (const Opening &o : openings) {
        sc += "level " + std::to_string(o.level) + "\nwait 40\n";
        if (o.next) sc += click(cx + 170, cy + 228) + "wait 2\n";
        sc += "print popup\nprint helppage\nprint helpfromgame\nprint helplinks\n";
        sc += "shot " + art + "/help-page" + std::to_string(o.page) + ".png\n";
        if (o.next) {
            // Prev leads back to the first page of the pair; Close ends the help
            sc += click(cx - 170, cy + 228) + "wait 2\nprint helppage\n";
            sc += click(cx, cy + 228) + "wait 20\nprint popup\n";
        }
    }
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> pages = r.series("helppage"), fromgame = r.series("helpfromgame");
    std::vector<std::string> links;
    for (auto &kv : r.values)
        if (kv.first == "helplinks") links.push_back(kv.second);
    ASSERT_EQ(links.size(), 15u);
    // the pages' own links: 1 and 7 lead on, 2 and 8 lead back, the others stand alone
    const char *expectedlinks[16] = {"", "0,1", "1,0", "-1,-1", "-1,-1", "-1,-1", "-1,-1", "0,1", "1,0",
                                     "-1,-1", "-1,-1", "-1,-1", "-1,-1", "-1,-1", "-1,-1", "-1,-1"};
    size_t k = 0;
    for (size_t i = 0; i < 15; i++) {
        const Opening &o = openings[i];
        ASSERT_LT(k, pages.size());
        EXPECT_EQ(pages[k], o.page) << "level " << o.level;
        k++;
        EXPECT_EQ(links[i], expectedlinks[o.page]) << "page " << o.page;
        EXPECT_EQ(fromgame.at(i), 0);
        if (o.next) {
            ASSERT_LT(k, pages.size());
            EXPECT_EQ(pages[k], o.page - 1) << "Prev from page " << o.page;
            k++;
        }
    }
    std::vector<int> popups = r.series("popup");
    ASSERT_EQ(popups.size(), 17u);
    // 102 on every page, 0 after each Close
    int closed = 0;
    for (int p : popups) closed += p == 0 ? 1 : 0;
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(r.last, "missing-files=0");
    std::system(("rm -rf '" + xdg + "'").c_str());
}

TEST(TrophyEndToEnd, AWonTrophyIsUnveiledAndStaysUnveiledAfterARestart) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    Screen s = screensize(xdg);
    ASSERT_GT(s.w, 0);
    int cx = s.w / 2, cy = s.h / 2;
    std::string sc = "seed 11\nlevel 1\nwait 45\n" + click(cx, cy + 228) + "wait 100\nprint popup\n";
    sc += "botplay 20000\nprint wincounter\n";
    // the win panel clicked through as a player would (see the level-one run)
    sc += "wait 60\n" + click(cx, cy - 250) + "wait 110\n" + click(cx, cy - 250) + "wait 206\n";
    sc += "print wincounter\nprint pendingtrophy\nprint trophystates\n";
    sc += click(cx - 150, cy + 220) + "wait 40\n";   // the trophy button beside Continue
    sc += "print screen\nprint trophyfromgame\nprint trophypage\nprint trophyframe\nprint trophystates\n";
    sc += "wait 62\nprint trophyframe\nprint unlockflares\n";
    sc += "wait 38\nprint trophyframe\nprint trophystates\nshot " + art + "/trophy-room-unveiled.png\n";
    // the window's close box asks through the quit popup, whose Quit saves and ends the game
    sc += "close\nwait 20\nprint popup\n" + click(cx + 82, cy + 120) + "wait 2\nprint fadestate\nwait 40\nprint screen\n";
    Result r = run(sc, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.series("popup").at(0), 0);
    std::vector<int> win = r.series("wincounter");
    ASSERT_EQ(win.size(), 2u);
    ASSERT_GT(win[0], 0) << "the bot did not win level 1";
    int t = r.num("pendingtrophy");
    ASSERT_GE(t, 1) << "level 1 won this way gave no trophy";
    ASSERT_LE(t, 18);
    auto state = [](const std::string &states, int t) {
        std::vector<int> v;
        std::stringstream ss(states);
        for (std::string x; std::getline(ss, x, ',');) v.push_back(std::atoi(x.c_str()));
        return t >= 1 && t <= (int)v.size() ? v[t - 1] : -1;
    };
    std::vector<std::string> states;
    for (auto &kv : r.values)
        if (kv.first == "trophystates") states.push_back(kv.second);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(state(states[0], t), 1);   // newly won, not yet shown
    EXPECT_EQ(r.num("screen"), 16);
    EXPECT_EQ(r.num("trophyfromgame"), 1);
    EXPECT_EQ(r.num("trophypage"), t > 12 ? 3 : (t > 6 ? 2 : 1));
    std::vector<int> frames = r.series("trophyframe");
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_LT(frames[0], 81);
    EXPECT_EQ(state(states[1], t), 1);   // still locked before room frame 81
    ASSERT_GE(frames[1], 81);
    ASSERT_LT(frames[1], 100);
    EXPECT_EQ(r.num("unlockflares"), 1);   // bursting open
    ASSERT_GE(frames[2], 100);
    EXPECT_EQ(state(states[2], t), 20);   // unveiled
    EXPECT_EQ(r.series("popup").at(1), 99);
    EXPECT_EQ(r.num("fadestate"), 2);   // fading out toward the end
    EXPECT_EQ(r.series("screen").size(), 1u) << "the game ran on after Quit";
    EXPECT_EQ(r.last, "missing-files=0");

    // started again with the same user folder: the trophy is shown, nothing left to unveil
    Result again = run("wait 5\nprint currentplayer\nprint trophystates\n", xdg);
    ASSERT_EQ(again.exitcode, 0) << again.errors;
    EXPECT_EQ(again.num("currentplayer"), 1);
    EXPECT_EQ(state(again.get("trophystates"), t), 20);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
