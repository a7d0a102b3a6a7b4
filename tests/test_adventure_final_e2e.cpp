// The end of the game in one run through the headless runner: a profile at level 121 plays the
// wheel scene with real clicks, closes it through its end panel, and goes on from the map with
// Play through the last three match-3 levels (the level bot steers the pointer) to the final
// story, whose Finish leads to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.h"

using namespace headlessrun;

namespace {

bool have(const std::string &rel) {
    struct stat st;
    return stat((std::string(CORALVANE_BUILD_DIR) + "/" + rel).c_str(), &st) == 0;
}

TEST(AdventureFinalEndToEnd, FromTheWheelSceneToTheFinalStoryAndTheMenu) {
    // the map's points and the story pictures come with the map and the stories
    for (const char *f : {"data/adventure/4/wheel1.png", "data/map/mappoints.txt", "data/story/storytextfield.png"})
        ASSERT_TRUE(have(f)) << f << " is not generated";
    const int cx = 512, cy = 384, h = 768;
    std::string s = "seed 7\nlevel 121\nprint playerprogress\nwait 70\n" + click(cx, cy + 65) + "wait 130\n";
    // the bucket, wheel 2 onto its axle, wheel 1 onto its axle
    s += click(450, 432) + "wait 42\n" + click(450, 432) + click(114, 419) + "wait 100\n";
    s += click(764, 355) + click(605, 415) + "wait 100\nprint adventuresolved\n";
    s += "wait 60\n" + click(cx, cy + 65) + "wait 80\nprint screen\nprint playerprogress\n";
    for (int level = 122; level <= 124; level++) {
        // Play on the map starts the newest level
        s += click(cx + 78, h - 23) + "wait 80\nprint screen\nprint gamelevel\nwait 150\nbotplay 20000\n";
        s += "print wincounter\n";
        // the win panel clicked through; Continue is in the middle or right of a trophy button
        s += "wait 60\n" + click(cx, cy - 250) + "wait 110\n" + click(cx, cy - 250) + "wait 206\n";
        s += click(cx + 150, cy + 220) + "wait 2\n" + click(cx, cy + 220) + "wait 60\n";
        s += "print screen\nprint playerprogress\n";
    }
    s += "print storynr\n" + click(944, 738) + "wait 420\nprint screen\n";
    std::string xdg = tempfolder();
    Result r = run(s, xdg);
    std::system(("rm -rf '" + xdg + "'").c_str());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> progress = r.series("playerprogress");
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[0], 121);
    EXPECT_GE(r.num("adventuresolved"), 100);
    EXPECT_EQ(progress[1], 122);   // the wheel scene unlocked the next level
    EXPECT_EQ(progress[4], 125);
    std::vector<int> screens = r.series("screen");
    // map, then game / map for each of the three levels, then the final story, then the menu
    ASSERT_EQ(screens.size(), 8u);
    EXPECT_EQ(screens[0], 13);
    EXPECT_EQ(screens[1], 12);
    EXPECT_EQ(screens[2], 13);
    EXPECT_EQ(screens[6], 18);
    EXPECT_EQ(r.num("storynr"), 24);
    EXPECT_EQ(screens[7], 0);
    std::vector<int> levels = r.series("gamelevel");
    EXPECT_EQ(levels, (std::vector<int>{122, 123, 124}));
    EXPECT_EQ(r.last, "missing-files=0");
}

}  // namespace
