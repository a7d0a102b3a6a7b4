// Input through the headless runner: a tap (the runner's `down` and `up`, or `hold` and
// `release`, on consecutive lines with no `wait` between) acts as a click or key press held for
// a frame does, and the OK that closes a scene's start panel does nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "headless_run.h"

using namespace headlessrun;

namespace {

bool havescenes() {
    struct stat st;
    std::string f = std::string(CORALVANE_BUILD_DIR) + "/data/adventure/4/bucket.png";
    return stat(f.c_str(), &st) == 0;
}

TEST(InputEndToEnd, ATappedEscOpensTheGameMenuLikeAPressedOne) {
    ASSERT_TRUE(havelevels()) << "no generated levels";
    struct Case { const char *what, *press; } cases[] = {
        {"held for a frame", "key escape\n"},
        {"tapped between two frames", "hold escape\nrelease escape\n"},
    };
    for (const Case &c : cases) {
        std::string xdg = tempfolder();
        writesettings(xdg, 3, -1, 0);   // 1024 x 768, no level-start help
        std::string s = "level 2\nwait 200\nprint popup\n" + std::string(c.press) + "wait 20\nprint popup\n";
        Result r = run(s, xdg);
        ASSERT_EQ(r.last, "missing-files=0") << c.what << ": " << r.errors;
        std::vector<int> p = r.series("popup");
        ASSERT_EQ(p.size(), 2u) << c.what;
        EXPECT_EQ(p[0], 0) << c.what;
        EXPECT_EQ(p[1], 298) << c.what;
        std::system(("rm -rf '" + xdg + "'").c_str());
    }
}

TEST(InputEndToEnd, ATappedClickOpensTheHUDsMenu) {
    ASSERT_TRUE(havelevels()) << "no generated levels";
    // the HUD's Menu button of a match-3 level stands at (centerx, 51)
    std::string xdg = tempfolder();
    writesettings(xdg, 3, -1, 0);   // 1024 x 768, no level-start help
    std::string s = "level 2\nwait 200\nmove 512 51\ndown\nup\nwait 20\nprint popup\n";
    Result r = runwith(CORALVANE_HEADLESS, s, xdg, "CORALVANE_DESKTOP_W=1024 CORALVANE_DESKTOP_H=768 ");
    ASSERT_EQ(r.last, "missing-files=0") << r.errors;
    EXPECT_EQ(r.get("popup"), "298");
    std::system(("rm -rf '" + xdg + "'").c_str());
}

// The OK of the start panel lies over the bucket in the wheel scene at 1024 wide: it closes the
// panel and leaves the bucket, whether clicked or tapped.
TEST(InputEndToEnd, TheStartPanelsOKDoesNotLiftTheBucketUnderIt) {
    ASSERT_TRUE(havelevels() && havescenes()) << "no generated adventure data";
    struct Case { const char *what, *press; } cases[] = {
        {"clicked", "click 512 449\n"},
        {"tapped", "move 512 449\ndown\nup\n"},
    };
    for (const Case &c : cases) {
        std::string xdg = tempfolder();
        std::string s = "seed 5\nlevel 121\nwait 70\nprint scenestartpopup\n" + std::string(c.press);
        s += "wait 2\nprint bucketstate\nprint scenestartpopup\nwait 40\nprint scenestartpopup\nprint bucketstate\n";
        Result r = runwith(CORALVANE_HEADLESS, s, xdg, "CORALVANE_DESKTOP_W=1024 CORALVANE_DESKTOP_H=768 ");
        ASSERT_EQ(r.last, "missing-files=0") << c.what << ": " << r.errors;
        std::vector<int> panel = r.series("scenestartpopup");
        ASSERT_EQ(panel.size(), 3u) << c.what;
        EXPECT_EQ(panel[0], 20) << c.what << ": the panel shows";
        EXPECT_GE(panel[1], 100) << c.what << ": the OK closes it";
        EXPECT_EQ(panel[2], 0) << c.what;
        EXPECT_EQ(r.series("bucketstate"), (std::vector<int>{0, 0})) << c.what;
        std::system(("rm -rf '" + xdg + "'").c_str());
    }
}

}  // namespace
