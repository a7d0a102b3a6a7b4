// The popups over a running level through the headless runner, opened by their real buttons
// and keys: the game menu and what each of its buttons does, held Esc, the options' display
// switch and the skip popup of a scene level. Screenshots are kept as artefacts.
#include <gtest/gtest.h>

#include <fstream>

#include "headless_run.h"

using namespace headlessrun;

namespace {

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The game screen at 1024 x 768: the panel's centre and the HUD's menu button.
const int cx = 512, cy = 384;

// Settings without the level-start help, so that a level starts with no popup; fullscreen in
// the given mode (3 gives 1024 x 768, 4 the wide layout of 1366 x 768 on the dummy display).
void nolevelhelp(const std::string &xdg, int mode = 3) { writesettings(xdg, mode, -1, 0); }

// Level n entered and the game menu opened with the HUD's menu button.
std::string levelwithmenu(int n) {
    std::string s = "seed 5\nlevel " + std::to_string(n) + "\nwait 60\n";
    s += "print popup\n";
    s += "click " + at(cx, 51) + "wait 20\n";
    return s;
}

std::vector<std::string> settingslines(const std::string &xdg) {
    std::vector<std::string> out;
    std::string d = readfile(userfolder(xdg) + "settings.txt"), line;
    for (char c : d) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return out;
}

struct PopupsE2E : ::testing::Test {
    std::string xdg;
    void SetUp() override {
        ASSERT_TRUE(havelevels()) << "no generated levels";
        xdg = tempfolder();
        nolevelhelp(xdg);
    }
    void TearDown() override {
        if (!xdg.empty()) std::system(("rm -rf '" + xdg + "'").c_str());
    }
};

TEST_F(PopupsE2E, HeldEscKeepsTheGameMenuOpenAndASecondPressCloses) {
    std::system(("rm -rf '" + xdg + "'/*").c_str());   // with the level-start help
    std::string s = "level 1\nwait 60\nprint popup\nkey ESCAPE\nwait 30\nprint popup\n";
    s += "hold ESCAPE\nwait 3\nprint popup\nwait 100\nprint popup\nprint paused\n";
    s += "release ESCAPE\nwait 5\nprint popup\nkey ESCAPE\nwait 20\nprint popup\nprint paused\n";
    s += "hold ESCAPE\nwait 60\nrelease ESCAPE\nwait 20\nprint popup\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    std::vector<int> p = r.series("popup");
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0], 102);   // the level-start help of level 1
    EXPECT_EQ(p[1], 0);     // Esc closed it
    EXPECT_EQ(p[2], 298);   // Esc pressed and held: the menu opens...
    EXPECT_EQ(p[3], 298);   // ...and stays open while the key is held
    EXPECT_EQ(p[4], 298);   // released
    EXPECT_EQ(p[5], 0);     // a second press closes it
    EXPECT_EQ(p[6], 298);   // pressed and held again: it opens once and stays
    EXPECT_EQ(r.series("paused").back(), -1);
}

TEST_F(PopupsE2E, GameMenuButtonsDoWhatTheySay) {
    struct Case {
        const char *what;
        int level, dx, dy;
        std::vector<std::string> prints;
        std::vector<std::string> expect;
    } cases[] = {
        {"help on level 11 opens page 8", 11, -82, -10, {"popup", "helppage", "helpfromgame"}, {"102", "8", "1"}},
        {"help on level 2 opens page 2", 2, -82, -10, {"popup", "helppage"}, {"102", "2"}},
        {"restart asks first", 1, 82, -10, {"popup"}, {"420"}},
        {"options without credits", 1, 82, 55, {"popup"}, {"100"}},
        {"map", 1, -82, 55, {"screen", "playerresume"}, {"13", "1"}},
        {"main menu", 1, -82, 120, {"screen", "playerresume"}, {"0", "1"}},
        {"resume", 1, 82, 120, {"popup", "paused"}, {"0", "-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string s = levelwithmenu(c.level) + "print popup\n";
        s += "click " + at(cx + c.dx, cy + c.dy) + "wait 40\n";
        for (const std::string &n : c.prints) s += "print " + n + "\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        EXPECT_EQ(r.series("popup")[1], 298);
        for (size_t i = 0; i < c.prints.size(); i++) EXPECT_EQ(r.get(c.prints[i]), c.expect[i]) << c.prints[i];
        std::system(("rm -rf '" + xdg + "'/*").c_str());
        nolevelhelp(xdg);
    }
}

TEST_F(PopupsE2E, RestartEntersTheLevelAfresh) {
    std::string s = "seed 5\nlevel 1\nwait 120\nprint popup\nprint tilesleft\n";
    s += "botmove\nwait 100\nprint tilesleft\n";
    s += "click " + at(cx, 51) + "wait 20\nprint popup\n";
    s += "click " + at(cx + 82, cy - 10) + "wait 5\nprint popup\n";   // Restart -> 420
    s += "click " + at(cx - 82, cy + 120) + "wait 20\nprint popup\n"; // Cancel closes
    s += "click " + at(cx, 51) + "wait 20\n";
    s += "click " + at(cx + 82, cy - 10) + "wait 5\n";
    s += "click " + at(cx + 82, cy + 120) + "wait 60\n";              // Restart
    s += "print screen\nprint gamelevel\nprint tilesleft\nprint popup\nprint gameframe\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    std::vector<int> p = r.series("popup");
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 298);
    EXPECT_EQ(p[2], 420);
    EXPECT_EQ(p[3], 0);     // Cancel
    EXPECT_EQ(p[4], 0);     // the level entered again, no popup
    std::vector<int> tiles = r.series("tilesleft");
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_LT(tiles[1], tiles[0]);   // the move cleared tiles before the restart
    EXPECT_EQ(tiles[2], tiles[0]);   // all of them are back
    EXPECT_EQ(r.get("screen"), "12");
    EXPECT_EQ(r.get("gamelevel"), "1");
    EXPECT_LT(r.num("gameframe"), 60);   // a fresh entry counts from 0 again
}

TEST_F(PopupsE2E, ADisplaySwitchFromTheOptionsPausesTheGameAndSavesTheSettings) {
    std::string s = levelwithmenu(1);
    s += "click " + at(cx + 82, cy + 55) + "wait 20\nprint popup\nprint screenw\n";
    s += "shot " + artefactfolder() + "/popup100-game-1024.png\n";
    // the display's box: 4:3 is active now, the wide box switches
    s += "click " + at(cx - 180, cy + 10) + "wait 1\nprint paused\nprint screenw\nprint fullscreen\nprint graphicsmode\n";
    s += "wait 20\nprint paused\nshot " + artefactfolder() + "/pause-after-switch-1366.png\n";
    s += "click 683 300\nwait 20\nprint paused\nprint popup\n";
    s += "shot " + artefactfolder() + "/popup100-game-1366.png\n";
    // clicking the active box again does nothing; Close is centred in a level
    s += "click " + at(683 - 180, cy + 10) + "wait 5\nprint paused\n";
    s += "click " + at(683, cy + 170) + "wait 20\nprint popup\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    std::vector<int> popups = r.series("popup");
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[1], 100);
    std::vector<int> w = r.series("screenw");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], 1024);
    EXPECT_EQ(w[1], 1366);
    std::vector<int> paused = r.series("paused");
    ASSERT_EQ(paused.size(), 4u);
    EXPECT_EQ(paused[0], 1);    // the click that switched did not also end the pause
    EXPECT_EQ(paused[1], 1);
    EXPECT_EQ(paused[2], -1);   // a click on the pause overlay did
    EXPECT_EQ(paused[3], -1);   // the active box: no switch, no pause
    EXPECT_EQ(popups[2], 100);  // still the options after the pause
    EXPECT_EQ(popups[3], 0);
    EXPECT_EQ(r.get("fullscreen"), "1");
    std::vector<std::string> lines = settingslines(xdg);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], r.get("graphicsmode"));
    EXPECT_NE(lines[1], "3");
}

TEST_F(PopupsE2E, SkipClosesASceneLevelOnce) {
    // level 4 is a hidden-object scene: its HUD has the menu button left and skip right
    // the scene's start panel (open from game frame 50) holds the HUD's buttons: its OK first
    std::string s = "seed 5\nlevel 4\nwait 60\nclick " + at(cx, cy + 65) + "wait 25\n";
    s += "print gamelevel\nprint playerprogress\nprint popup\n";
    s += "click " + at(cx + 80, 51) + "wait 20\nprint popup\n";
    s += "shot " + artefactfolder() + "/popup550-1024.png\n";
    s += "key ESCAPE\nwait 20\nprint popup\n";
    s += "click " + at(cx + 80, 51) + "wait 20\n";
    s += "click " + at(cx + 82, cy + 120) + "wait 2\nprint playerprogress\nprint winresetdone\n";
    s += "wait 40\nprint screen\nprint playerprogress\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    ASSERT_EQ(r.get("gamelevel"), "4");
    std::vector<int> p = r.series("popup");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 550);
    EXPECT_EQ(p[2], 0);   // Esc: stay
    std::vector<int> progress = r.series("playerprogress");
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0], 4);   // the test player is on its newest level
    EXPECT_EQ(progress[1], 5);   // skipped: the next one opens
    EXPECT_EQ(progress[2], 5);
    EXPECT_EQ(r.get("winresetdone"), "1");
    EXPECT_EQ(r.get("screen"), "13");
}

// Every popup of a running level, opened by its button, at both layouts.
TEST_F(PopupsE2E, GameScreenPopupsAtBothWidths) {
    for (int mode : {3, 4}) {
        std::system(("rm -rf '" + xdg + "'/*").c_str());
        nolevelhelp(xdg, mode);
        int w = mode == 3 ? 1024 : 1366, x = w / 2;
        std::string tag = std::to_string(w);
        std::string dir = artefactfolder() + "/";
        std::string s = "seed 5\nlevel 1\nwait 60\nprint screenw\n";
        s += "click " + at(x, 51) + "wait 20\nprint popup\nshot " + dir + "popup298-" + tag + ".png\n";
        s += "click " + at(x + 82, cy - 10) + "wait 5\nprint popup\nshot " + dir + "popup420-" + tag + ".png\n";
        s += "key ESCAPE\nwait 20\nclick " + at(x, 51) + "wait 20\n";
        s += "click " + at(x + 82, cy + 55) + "wait 5\nprint popup\nshot " + dir + "popup100-" + tag + ".png\n";
        s += "key ESCAPE\nwait 20\nprint popup\n";
        s += "level 4\nwait 40\nclick " + at(x + 80, 51) + "wait 20\nprint popup\n";
        s += "shot " + dir + "popup550-" + tag + ".png\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << r.errors;
        EXPECT_EQ(r.num("screenw"), w);
        std::vector<int> p = r.series("popup");
        ASSERT_EQ(p.size(), 5u);
        EXPECT_EQ(p[0], 298);
        EXPECT_EQ(p[1], 420);
        EXPECT_EQ(p[2], 100);
        EXPECT_EQ(p[3], 0);
        EXPECT_EQ(p[4], 550);
    }
}

}  // namespace
