// The nine hidden-object scenes through the headless runner with real clicks: the start panel's
// OK, every part clicked where its positions file hides it, the reveal, the end panel's OK, and
// the map with the next level unlocked; a scene left half done and entered again keeps its
// found parts. Screenshots before and after each scene are kept as artefacts.
#include <gtest/gtest.h>

#include <fstream>

#include "headless_run.h"

using namespace headlessrun;

namespace {

struct SceneCase {
    int scene, level, parts;
};
void PrintTo(const SceneCase &c, std::ostream *os) { *os << "scene " << c.scene << " (level " << c.level << ")"; }
const SceneCase scenes[] = {{1, 4, 12},  {2, 14, 12}, {3, 31, 8}, {4, 35, 8},  {5, 40, 8},
                            {6, 45, 8},  {7, 57, 8},  {8, 86, 8}, {9, 115, 8}};

std::vector<int> positions(int scene) {
    std::ifstream in(std::string(CORALVANE_BUILD_DIR) + "/data/hiddenobject/" + std::to_string(scene) +
                     "/positions.txt");
    std::vector<int> v;
    std::string line;
    while (std::getline(in, line)) v.push_back(std::atoi(line.c_str()));
    return v;
}

int screenwidth(const std::string &xdg) { return run("wait 2\nprint screenw\n", xdg).num("screenw"); }

std::string clickat(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// Enters the level, closes the start panel and waits until clicks count (game frame 151).
std::string enterscene(const SceneCase &c, int cx) {
    std::string sc = "level " + std::to_string(c.level) + "\nwait 70\nprint scenestartpopup\n";
    sc += clickat(cx, 449) + "wait 120\nprint scenestartpopup\nprint gameframe\n";
    return sc;
}

std::string clickparts(const std::vector<int> &v, int from, int to, int offset) {
    std::string sc;
    for (int i = from; i <= to; i++) sc += clickat(v[3 * (i - 1)] + offset, v[3 * (i - 1) + 1]);
    return sc;
}

std::vector<int> list(const std::string &s) {
    std::vector<int> out;
    size_t p = 0;
    while (p <= s.size()) {
        size_t q = s.find(',', p);
        if (q == std::string::npos) q = s.size();
        out.push_back(std::atoi(s.substr(p, q - p).c_str()));
        p = q + 1;
    }
    return out;
}

// One scene from entering to the map, at the width the settings in `xdg` give.
void solvescene(const SceneCase &c, const std::string &xdg, const std::string &artname, int expectwidth) {
    std::vector<int> v = positions(c.scene);
    ASSERT_EQ(v.size(), 90u) << "the positions file has 90 lines";
    int w = screenwidth(xdg);
    ASSERT_GT(w, 0);
    if (expectwidth > 0) {
        ASSERT_EQ(w, expectwidth);
    }
    int cx = w / 2, offset = w == 1366 ? 0 : w == 1280 ? -43 : -171;
    std::string art = artefactfolder() + "/" + artname;
    std::string sc = enterscene(c, cx);
    sc += "shot " + art + "-before.png\n";
    sc += clickparts(v, 1, c.parts, offset);
    sc += "print hostate\nwait 99\nprint hostate\nwait 20\nprint adventuresolved\n";
    // the end panel opens 148 frames after completion and has faded in 20 frames later
    sc += "wait 60\nshot " + art + "-reveal.png\nwait 110\nprint sceneendpopup\n";
    sc += "shot " + art + "-after.png\n";
    sc += clickat(cx, 449) + "wait 10\nprint screen\nwait 35\nprint screen\nprint playerprogress\n";
    Result r = run(sc, xdg);
    EXPECT_EQ(r.exitcode, 0) << r.errors;
    std::vector<int> opened = r.series("scenestartpopup");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], 20) << "the start panel shows";
    EXPECT_EQ(opened[1], 0) << "and is closed by its OK";
    std::vector<std::string> states;
    for (auto &kv : r.values)
        if (kv.first == "hostate") states.push_back(kv.second);
    ASSERT_EQ(states.size(), 2u);
    std::vector<int> flying = list(states[0]), placed = list(states[1]);
    for (int i = 1; i <= 30; i++) {
        if (i <= c.parts) {
            EXPECT_GT(flying[i - 1], 0) << "part " << i << " was found by its click";
            EXPECT_EQ(placed[i - 1], 999) << "part " << i << " lies in the outline";
        } else {
            EXPECT_EQ(placed[i - 1], 0) << "part " << i << " is not in the scene";
        }
    }
    EXPECT_GT(r.num("adventuresolved"), 0) << "complete";
    EXPECT_EQ(r.num("sceneendpopup"), 20) << "the end panel shows";
    std::vector<int> scr = r.series("screen");
    ASSERT_EQ(scr.size(), 2u);
    EXPECT_EQ(scr[0], 12) << "still fading out";
    EXPECT_EQ(scr[1], 13) << "the map";
    EXPECT_EQ(r.num("playerprogress"), c.level + 1);
    EXPECT_EQ(r.last, "missing-files=0");
}

struct HiddenObjectScene : ::testing::TestWithParam<SceneCase> {};

TEST_P(HiddenObjectScene, IsSolvedWithRealClicksAndUnlocksTheNextLevel) {
    const SceneCase c = GetParam();
    std::string xdg = tempfolder();
    solvescene(c, xdg, "hoscene" + std::to_string(c.scene), 0);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

// The wider screens: the parts keep their places in the 1366 layout, the outline and the panels
// stay centred.
TEST(HiddenObjectWidths, ScenesAreSolvedAt1280And1366) {
    struct Case { int scene, mode, width; } cases[] = {{3, 2, 1280}, {1, 1, 1366}};
    setenv("CORALVANE_DESKTOP_W", "1366", 1);
    setenv("CORALVANE_DESKTOP_H", "768", 1);
    for (auto &k : cases) {
        std::string xdg = tempfolder();
        writesettings(xdg, k.mode, -1, 1);
        solvescene(scenes[k.scene - 1], xdg, "hoscene" + std::to_string(k.scene) + "-" + std::to_string(k.width),
                   k.width);
        std::system(("rm -rf '" + xdg + "'").c_str());
    }
    unsetenv("CORALVANE_DESKTOP_W");
    unsetenv("CORALVANE_DESKTOP_H");
}

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenObjectScene, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<SceneCase> &i) {
                             return "scene" + std::to_string(i.param.scene);
                         });

// The road a player takes: the story before level 86 (skipped), scene 8 over the background the
// story left, the reveal fading to background 16, and the map with level 87 unlocked. Needs the
// story screen and its runner command; without them there is nothing to walk.
TEST(HiddenObjectStoryRoad, TheStoryLeadsIntoScene8WhoseRevealShowsItsOwnBackground) {
    const SceneCase c = scenes[7];
    std::vector<int> v = positions(c.scene);
    ASSERT_EQ(v.size(), 90u);
    std::string xdg = tempfolder();
    int w = screenwidth(xdg);
    int cx = w / 2, offset = w == 1366 ? 0 : w == 1280 ? -43 : -171;
    std::string art = artefactfolder() + "/hostory8";
    // a player who has come as far as level 86, then its story as the map starts it
    std::string sc = "level 86\nwait 5\nstory 18\nprint storynr\nwait 60\n";
    sc += clickat(w - 80, 738) + "wait 60\nprint screen\nprint gamelevel\nprint hobg16loaded\nwait 30\n";
    sc += "print scenestartpopup\nshot " + art + "-start.png\n" + clickat(cx, 449) + "wait 120\n";
    sc += clickparts(v, 1, c.parts, offset) + "wait 117\nprint adventuresolved\nwait 75\nprint adventuresolved\n";
    sc += "shot " + art + "-reveal.png\nwait 95\nprint sceneendpopup\n" + clickat(cx, 449);
    sc += "wait 45\nprint screen\nprint playerprogress\n";
    Result r = run(sc, xdg);
    if (r.errors.find("story: unknown command") != std::string::npos) {
        std::system(("rm -rf '" + xdg + "'").c_str());
        FAIL() << "the runner knows no story command";
    }
    EXPECT_EQ(r.num("storynr"), 18);
    std::vector<int> scr = r.series("screen");
    ASSERT_EQ(scr.size(), 2u);
    EXPECT_EQ(scr[0], 12) << "the story's Skip leads into the level";
    EXPECT_EQ(r.num("gamelevel"), 86);
    EXPECT_EQ(r.num("hobg16loaded"), 1);
    EXPECT_EQ(r.num("scenestartpopup"), 20);
    std::vector<int> solved = r.series("adventuresolved");
    ASSERT_EQ(solved.size(), 2u);
    EXPECT_GT(solved[0], 0);
    EXPECT_GT(solved[1], 70) << "background 16 alone shows from 71 on";
    EXPECT_EQ(r.num("sceneendpopup"), 20);
    EXPECT_EQ(scr[1], 13);
    EXPECT_EQ(r.num("playerprogress"), 87);
    EXPECT_EQ(r.last, "missing-files=0");
    std::system(("rm -rf '" + xdg + "'").c_str());
}

TEST(HiddenObjectResume, ALevelLeftHalfDoneKeepsItsFoundPartsPlacedWithoutAFlash) {
    const SceneCase c = scenes[2];
    std::vector<int> v = positions(c.scene);
    ASSERT_EQ(v.size(), 90u);
    std::string xdg = tempfolder();
    int w = screenwidth(xdg);
    int cx = w / 2, offset = w == 1366 ? 0 : w == 1280 ? -43 : -171;
    // three parts placed, a fourth still in flight when the game loses activation (which saves)
    std::string sc = enterscene(c, cx) + clickparts(v, 1, 3, offset) + "wait 110\n";
    sc += clickparts(v, 4, 4, offset) + "wait 10\nprint hostate\nsuspend\nwait 3\nprint playerresume\n";
    Result first = run(sc, xdg);
    EXPECT_EQ(first.exitcode, 0);
    EXPECT_EQ(first.num("playerresume"), 1);
    std::vector<int> before = list(first.get("hostate"));
    ASSERT_GE(before.size(), 4u);
    EXPECT_EQ(before[0], 999);
    EXPECT_GT(before[3], 0);
    EXPECT_LT(before[3], 999);
    Result second = run("level " + std::to_string(c.level) + "\nwait 2\nprint hostate\nprint hoflash\nprint playerresume\n", xdg);
    std::vector<int> states = list(second.get("hostate")), flash = list(second.get("hoflash"));
    ASSERT_GE(states.size(), 8u);
    ASSERT_GE(flash.size(), 8u);
    for (int i = 1; i <= 4; i++) {
        EXPECT_EQ(states[i - 1], 999) << i;
        EXPECT_EQ(flash[i - 1], 30) << i << ": no flash";
    }
    for (int i = 5; i <= 8; i++) EXPECT_EQ(states[i - 1], 0) << i;
    EXPECT_EQ(second.num("playerresume"), 0);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
