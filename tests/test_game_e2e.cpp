// The real game through the headless runner: level 1 won by the level bot in each play mode
// with real pointer events, Continue, and level 2 unlocked in the saved player file; the
// screenshots of the board, of the win panel and of a lava level are kept as artefacts.
#include <gtest/gtest.h>

#include "headless_run.h"

using namespace headlessrun;

namespace {

// Level 1 to the win in one play mode: modekey is the key that chooses it ("" keeps swap).
// With `suspend` the game loses activation while the level-start help holds the counter.
std::string winlevel1(const Screen &s, const std::string &modekey, bool suspend, const std::string &boardshot,
                      const std::string &winshot) {
    int cx = s.w / 2, cy = s.h / 2;
    std::string sc;
    sc += "seed 11\nlevel 1\nprint screen\nprint gamelevel\nprint ordertarget\nprint tilesleft\n";
    sc += "wait 45\nprint gameframe\nprint popup\n";
    if (suspend) {
        // the help holds the counter at 37: suspend, come back, close the help and the pause
        sc += "suspend\nwait 3\nprint paused\nprint playerresume\nresume\nwait 3\n";
        // (the pause overlay takes a click anywhere; the help closes on its Close button)
        std::string close = "click " + std::to_string(cx) + " " + std::to_string(cy + 228) + "\nwait 3\n";
        sc += close + close;
        sc += "print paused\nprint playerresume\n";
    } else {
        sc += "click " + std::to_string(cx) + " " + std::to_string(cy + 228) + "\nwait 3\n";
    }
    sc += "wait 100\nprint popup\n";
    if (!modekey.empty()) sc += "key " + modekey + "\nwait 2\n";
    sc += "print playermode\n";
    if (!boardshot.empty()) sc += "wait 60\nbotplay 240\nshot " + boardshot + "\n";
    sc += "botplay 20000\nprint wincounter\nprint tilesleft\nprint playerfishes\nprint itemcount\n";
    // the panel, clicked through as a player would: a click in the count-up jumps to the payout,
    // one in the rating to its end; the buttons come at frame 701, or 901 beside a trophy
    std::string centre = std::to_string(cx) + " " + std::to_string(cy - 250) + "\n";
    sc += "wait 60\nclick " + centre + "print wincounter\nwait 110\nclick " + centre + "print wincounter\n";
    sc += "wait 206\nprint wincounter\nprint pendingtrophy\nprint winstars\n";
    if (!winshot.empty()) sc += "shot " + winshot + "\n";
    // Continue stands at the centre, or right of the trophy button: one of the two clicks hits it
    sc += "click " + std::to_string(cx + 150) + " " + std::to_string(cy + 220) + "\nwait 2\n";
    sc += "click " + std::to_string(cx) + " " + std::to_string(cy + 220) + "\nwait 40\n";
    sc += "print screen\nprint playerprogress\nprint playerlevel\nprint chosenlevel\n";
    return sc;
}

struct Mode {
    const char *key;
    int mode;
    bool suspend;
};

TEST(GameEndToEnd, TheBotWinsLevelOneInEachPlayModeAndContinueUnlocksLevelTwo) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    const Mode modes[] = {{"", 3, true}, {"2", 1, false}, {"3", 2, false}};
    for (const Mode &m : modes) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(m.mode));
        std::string xdg = tempfolder();
        Screen s = screensize(xdg);
        ASSERT_GT(s.w, 0);
        bool first = m.mode == 3;
        std::string script = winlevel1(s, m.key, m.suspend, first ? art + "/board-level1.png" : "",
                                       first ? art + "/win-panel.png" : "");
        Result r = run(script, xdg);
        ASSERT_EQ(r.exitcode, 0) << r.errors;
        std::vector<int> screens = r.series("screen");
        ASSERT_EQ(screens.size(), 2u);
        EXPECT_EQ(screens[0], 12);
        EXPECT_EQ(r.series("gamelevel").at(0), 1);
        EXPECT_EQ(r.series("ordertarget").at(0), 13);
        EXPECT_GT(r.series("tilesleft").at(0), 0);
        std::vector<int> popups = r.series("popup");
        ASSERT_EQ(popups.size(), 2u);
        EXPECT_EQ(popups[0], 102);   // the level-start help of level 1
        EXPECT_EQ(popups[1], 0);
        EXPECT_EQ(r.series("gameframe").at(0), 37);
        if (m.suspend) {
            std::vector<int> paused = r.series("paused"), resume = r.series("playerresume");
            ASSERT_EQ(paused.size(), 2u);
            EXPECT_EQ(paused[0], 1);
            EXPECT_EQ(resume[0], 1);   // the suspend saved the level as resumable
            EXPECT_EQ(paused[1], -1);
            EXPECT_EQ(resume[1], 0);   // play went on
        }
        EXPECT_EQ(r.num("playermode"), m.mode);
        std::vector<int> win = r.series("wincounter");
        ASSERT_EQ(win.size(), 4u);
        EXPECT_GT(win[0], 0) << "the bot did not win";
        EXPECT_EQ(win[1], 350);   // the click in the count-up
        EXPECT_EQ(win[2], 700);   // the click in the rating
        EXPECT_EQ(r.series("tilesleft").back(), 0);
        EXPECT_GE(r.num("playerfishes"), 13);
        EXPECT_GT(win[3], r.num("pendingtrophy") > 0 ? 900 : 700);
        EXPECT_GE(r.num("winstars"), 1);
        EXPECT_EQ(screens[1], 13);   // the adventure map follows
        EXPECT_EQ(r.num("playerprogress"), 2);
        EXPECT_EQ(r.num("playerlevel"), 2);
        EXPECT_EQ(r.num("chosenlevel"), 2);
        // the saved player file: level 2 unlocked, nothing left to resume
        std::string file = userfolder(xdg) + "players1.ppp";
        EXPECT_EQ(playerfield(file, 14), 2);   // progress
        EXPECT_EQ(playerfield(file, 5), 2);    // level
        EXPECT_EQ(playerfield(file, 7), 0);    // resume flag
        EXPECT_EQ(r.last.rfind("missing-files=", 0), 0u);
        std::system(("rm -rf '" + xdg + "'").c_str());
    }
}

TEST(GameEndToEnd, ALavaLevelOnScreen) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    Screen s = screensize(xdg);
    // the help's Close button
    std::string click = "click " + std::to_string(s.w / 2) + " " + std::to_string(s.h / 2 + 228) + "\n";
    // the board settled, the lava bubbling, the first moves made
    Result r = run("seed 5\nlevel 16\nwait 45\nprint popup\n" + click + "wait 130\nbotplay 40\nprint tilesleft\n"
                   "print gamelevel\nshot " + art + "/lava-level16.png\n",
                   xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.num("gamelevel"), 16);
    EXPECT_EQ(r.num("popup"), 102);   // lava is explained first
    EXPECT_GT(r.num("tilesleft"), 0);
    struct stat st;
    EXPECT_EQ(stat((art + "/lava-level16.png").c_str(), &st), 0);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

// The runner with --window under Xvfb plays level 1 in a real window on the real clock; the
// measured frame rate is printed for the record (machines are too noisy to assert on it).
TEST(GameEndToEnd, LevelOneInARealWindowUnderXvfb) {
    ASSERT_TRUE(havelevels()) << "the level files are not generated in this build";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = tempfolder();
    std::ofstream(dir + "/s.txt") << "level 1\nwait 45\nkey Escape\nwait 120\nbotplay 300\nprint screen\n"
                                     "print gamelevel\nprint fps\nprint playerscore\n";
    std::string cmd = "cd '" + dir + "' && XDG_DATA_HOME='" + dir + "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                      // the X server's GL driver keeps a few bytes we do not own
                      "ASAN_OPTIONS=detect_leaks=0 "
                      "xvfb-run -a -s '-screen 0 1366x768x24' '" CORALVANE_HEADLESS "' --window s.txt > out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out = readfile(dir + "/out.txt");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("screen=12"), std::string::npos) << out;
    EXPECT_NE(out.find("gamelevel=1"), std::string::npos) << out;
    size_t f = out.find("fps=");
    ASSERT_NE(f, std::string::npos) << out;
    int fps = std::atoi(out.c_str() + f + 4);
    EXPECT_GT(fps, 0);
    std::printf("windowed level 1: fps=%d\n", fps);
    size_t sc = out.find("playerscore=");
    ASSERT_NE(sc, std::string::npos);
    EXPECT_GT(std::atoi(out.c_str() + sc + 12), 0) << "the bot played in the window";
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
