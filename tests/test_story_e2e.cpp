// The story screen through the headless runner, with real clicks: a new player's first story
// played to its end with Next leads into level 1; Skip and Back; a chapter banner; story 16's
// charges; the final story ends in the main menu; every story finds all of its pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

using namespace headlessrun;

namespace {

bool havestorydata() {
    struct stat st;
    std::string data = std::string(CORALVANE_BUILD_DIR) + "/data/";
    return stat((data + "story/clownfish1.png").c_str(), &st) == 0 &&
           stat((data + "levelz/lvla001.lvl").c_str(), &st) == 0;
}

std::vector<int> numbers(const std::string &csv) {
    std::vector<int> v;
    std::stringstream in(csv);
    std::string part;
    while (std::getline(in, part, ',')) v.push_back(std::atoi(part.c_str()));
    return v;
}

// Buttons at width 1024 (the runner's default mode): Back (80, 738), Skip (944, 738), and Next
// at (centre + 277, field + 50) once the field has risen to 80 above the bottom.
const char *kNext = "click 789 738\n";
const char *kSkip = "click 944 738\n";
const char *kBack = "click 80 738\n";

TEST(StoryEndToEnd, ANewPlayersFirstStoryPlayedWithNextLeadsIntoLevelOne) {
    ASSERT_TRUE(havestorydata()) << "the story pictures are not generated in this build";
    std::string s = "story 1\nprint screen\nprint playerlevel\nprint lineend\nwait 200\n";
    for (int k = 1; k <= 7; k++) s += std::string(kNext) + "print storyclock\nwait 40\n";
    s += "wait 30\nprint storyending\nprint chapterbanner\nwait 300\nprint screen\nprint gamelevel\n"
         "print playerlevel\nprint playerprogress\n";
    Result r = run(s, tempfolder());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.num("playerlevel"), 1);   // the last value: promoted from 0 by the story's end
    EXPECT_EQ(r.series("playerlevel").front(), 0);
    std::vector<int> end = numbers(r.get("lineend"));
    ASSERT_GE(end.size(), 7u);
    std::vector<int> clocks = r.series("storyclock");
    ASSERT_EQ(clocks.size(), 7u);
    // each Next leaves the clock 20 frames before the end of the line it was pressed in
    for (int k = 0; k < 7; k++) EXPECT_EQ(clocks[k], end[k] - 20) << "line " << k + 1;
    EXPECT_GT(r.num("storyending"), 99);   // story 1 opens a chapter: its banner runs
    EXPECT_EQ(r.num("chapterbanner"), 1);
    EXPECT_EQ(r.series("screen").front(), 18);
    EXPECT_EQ(r.num("screen"), 12);
    EXPECT_EQ(r.num("gamelevel"), 1);
    EXPECT_EQ(r.num("playerprogress"), 1);
    EXPECT_EQ(r.last, "missing-files=0");
}

TEST(StoryEndToEnd, SkipBackBannerChargesAndTheFinalStory) {
    ASSERT_TRUE(havestorydata()) << "the story pictures are not generated in this build";
    std::string s;
    s += "story 1\nwait 200\n" + std::string(kSkip) + "wait 300\n";   // the test player has played now
    // Skip of a story without a banner: its level follows at once
    s += "story 2\nwait 300\n" + std::string(kSkip) + "print storyending\nwait 40\nprint screen\nprint gamelevel\n";
    // Back: the map
    s += "story 3\nwait 300\n" + std::string(kBack) + "wait 40\nprint screen\n";
    // a chapter banner: story 6 leaves 250 frames after Skip
    s += "story 6\nwait 300\n" + std::string(kSkip) + "wait 200\nprint storyending\nprint screen\nwait 100\n"
         "print screen\nprint gamelevel\n";
    // story 16 charges every power-up
    s += "story 16\nwait 300\n" + std::string(kSkip) + "wait 40\nprint pucharges\nprint screen\nprint gamelevel\n";
    // the final story (progress 125) ends in the main menu
    s += "story 24\nprint playerprogress\nwait 300\n" + std::string(kSkip) + "wait 300\nprint screen\n";
    Result r = run(s, tempfolder());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> screens = r.series("screen");
    ASSERT_EQ(screens.size(), 6u);
    std::vector<int> levels = r.series("gamelevel");
    ASSERT_EQ(levels.size(), 3u);
    std::vector<int> endings = r.series("storyending");
    ASSERT_EQ(endings.size(), 2u);
    EXPECT_EQ(endings[0], 351);                        // story 2: left in the frame of the click
    EXPECT_EQ(screens[0], 12);
    EXPECT_EQ(levels[0], 4);
    EXPECT_EQ(screens[1], 13);                         // Back
    EXPECT_EQ(endings[1], 300);                        // story 6: the banner 200 frames on
    EXPECT_EQ(screens[2], 18);
    EXPECT_EQ(screens[3], 12);
    EXPECT_EQ(levels[1], 23);
    EXPECT_EQ(r.get("pucharges"), "3,3,3,3,3,3");
    EXPECT_EQ(screens[4], 12);
    EXPECT_EQ(levels[2], 74);
    EXPECT_EQ(r.num("playerprogress"), 125);
    EXPECT_EQ(screens[5], 0);                          // the main menu
    EXPECT_EQ(r.last, "missing-files=0");
}

TEST(StoryEndToEnd, EveryStoryFindsAllOfItsPictures) {
    ASSERT_TRUE(havestorydata()) << "the story pictures are not generated in this build";
    std::string s;
    for (int n = 1; n <= 24; n++) s += "story " + std::to_string(n) + "\nwait 200\nprint storynr\n";
    Result r = run(s, tempfolder());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> shown = r.series("storynr");
    ASSERT_EQ(shown.size(), 24u);
    for (int n = 1; n <= 24; n++) EXPECT_EQ(shown[n - 1], n);
    EXPECT_EQ(r.last, "missing-files=0");
}

TEST(StoryEndToEnd, TheQuitPopupOfTheCloseBoxHoldsTheStoryAndAnswersItsButtons) {
    ASSERT_TRUE(havestorydata()) << "the story pictures are not generated in this build";
    // Stay at (centre - 82, centre + 120), Quit at (centre + 82, centre + 120)
    std::string s = "story 2\nwait 300\nclose\nwait 30\nprint popup\nprint storyclock\nwait 20\n"
                    "print storyclock\nclick 430 504\nwait 30\nprint popup\nprint storyclock\n"
                    "close\nwait 30\nclick 594 504\nwait 40\nprint screen\n";
    Result r = run(s, tempfolder());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> popups = r.series("popup"), clocks = r.series("storyclock");
    ASSERT_EQ(popups.size(), 2u);
    ASSERT_EQ(clocks.size(), 3u);
    EXPECT_EQ(popups[0], 99);
    EXPECT_EQ(clocks[0], clocks[1]);   // the clock stands while the popup is open
    EXPECT_EQ(popups[1], 0);           // Stay closed it
    EXPECT_GT(clocks[2], clocks[1]);   // and the story goes on
    EXPECT_TRUE(r.series("screen").empty());   // Quit ended the game before the last print
    EXPECT_EQ(r.last, "missing-files=0");
}

}  // namespace
