// The four adventure levels played through the headless runner with real clicks and drags, at
// 1024 x 768: each is solved, closes through its end panel and leaves the next level unlocked
// on the map. Screenshots before and after each solution are kept as artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "headless_run.h"

using namespace headlessrun;

namespace {

bool havescenes() {
    struct stat st;
    std::string f = std::string(CORALVANE_BUILD_DIR) + "/data/adventure/3/gridwaste1.png";
    return stat(f.c_str(), &st) == 0;
}

// The scenes at 1024 wide: the pictures lie at (0, 0), scene 3's fields and pieces 171 pixels to
// the left. Hints and input wait for game frame 150.
std::string solvescene(int level) {
    std::string s;
    if (level == 9) {
        s += click(712, 450);      // the crowbar (cx + 200, 450)
        s += "wait 2\nprint crowbarstate\n";
        s += click(141, 330);      // used on the rock
        s += "wait 2\nprint rockstate\nwait 190\n";
    } else if (level == 22) {
        s += click(170, 720);      // the small stone rolls off
        s += "wait 56\n";
        s += click(170, 720);      // the dynamite under it
        s += "wait 2\nprint dynamitestate\n";
        s += click(410, 330);      // used on the big rock
        s += "wait 2\nprint bigrockstate\nwait 240\n";
    } else if (level == 63) {
        const int px[10] = {0, 455, 621, 260, 219, 840, 496, 483, 380, 1012};
        const int py[10] = {0, 541, 651, 340, 211, 176, 272, 661, 122, 603};
        for (int i = 1; i <= 9; i++) s += click(px[i] - 171, py[i] - 85) + "wait 1\n";   // the broom's head on it
        s += "print scene3item\n";
        s += "move 0 111\ndown\n";
        for (int r = 2; r <= 32; r += 3) {
            int y = 79 + 16 * r;
            for (int x = 0; x <= 1000; x += 60) s += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
        }
        s += "up\nwait 60\nprint scene3cleaned\nprint scene3release\nwait 100\n";
    } else {
        s += click(450, 432);      // the bucket
        s += "wait 42\n";
        s += click(450, 432);      // wheel 2 under it
        s += click(114, 419);      // onto its axle
        s += "wait 100\n";
        s += click(764, 355);      // wheel 1
        s += click(605, 415);      // onto its axle
        s += "wait 100\n";
    }
    return s;
}

struct Played {
    Result r;
    std::string before, after;
};

Played play(int level) {
    std::string xdg = tempfolder();
    std::string art = artefactfolder();
    Played p;
    p.before = art + "/adventure-" + std::to_string(level) + "-before.png";
    p.after = art + "/adventure-" + std::to_string(level) + "-after.png";
    std::string s = "seed 5\nlevel " + std::to_string(level) + "\nprint adventurescene\nprint playerprogress\n";
    // past the start panel (its OK in the middle) and game frame 150
    s += "wait 70\n" + click(512, 449) + "wait 130\nprint gameframe\nshot " + p.before + "\n";
    s += solvescene(level);
    s += "print adventuresolved\nprint screen\nshot " + p.after + "\n";
    // the end panel opens at 150; its OK closes the level
    s += "wait 60\nprint sceneendpopup\n" + click(512, 449) + "wait 80\n";
    s += "print screen\nprint playerprogress\n";
    p.r = run(s, xdg);
    std::system(("rm -rf '" + xdg + "'").c_str());
    return p;
}

class AdventureEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(AdventureEndToEnd, TheSceneIsSolvedAndTheNextLevelUnlocked) {
    ASSERT_TRUE(havescenes()) << "no generated adventure data";
    int level = GetParam();
    Played p = play(level);
    const Result &r = p.r;
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    const int scene[4] = {9, 22, 63, 121};
    int n = 0;
    for (int k = 0; k < 4; k++)
        if (scene[k] == level) n = k + 1;
    EXPECT_EQ(r.num("adventurescene"), n);
    EXPECT_EQ(r.values.front().first, "adventurescene");
    int before = r.series("playerprogress").front();
    EXPECT_EQ(before, level);
    if (level == 9) {
        EXPECT_EQ(r.num("crowbarstate"), 1);
        EXPECT_EQ(r.num("rockstate"), -1);
    } else if (level == 22) {
        EXPECT_EQ(r.num("dynamitestate"), 1);
        EXPECT_GT(r.num("bigrockstate"), 0);
    } else if (level == 63) {
        // every piece was taken by its click: none is still lying (0)
        std::string items = "," + r.get("scene3item") + ",";
        EXPECT_EQ(items.find(",0,"), std::string::npos) << items;
        EXPECT_EQ(std::count(items.begin(), items.end(), ','), 10) << items;
        EXPECT_GE(r.num("scene3cleaned"), 68);
    }
    // solved: the counter runs from 100 toward the end panel at 150
    EXPECT_GE(r.num("adventuresolved"), 100) << "scene not solved";
    EXPECT_LT(r.num("adventuresolved"), 150) << "the after picture comes before the end panel";
    EXPECT_EQ(r.num("screen"), 13);
    EXPECT_EQ(r.series("playerprogress").back(), level + 1);
    EXPECT_EQ(r.last, "missing-files=0");
    struct stat st;
    EXPECT_EQ(stat(p.before.c_str(), &st), 0);
    EXPECT_EQ(stat(p.after.c_str(), &st), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AdventureEndToEnd, ::testing::Values(9, 22, 63, 121));

}  // namespace
