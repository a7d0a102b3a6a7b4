// The adventure map through the headless runner with real pointer events: a player with some
// progress wins a level and lands on the map in the section of the progress, hovers a won point
// and scene points (the tooltips kept as screenshots), clicks an unreached point (nothing starts)
// and a reached one (its level starts), or leaves by Back; at 1024, 1280 and 1366 wide. In
// developer mode an editor round trip rewrites the points file of a copy of the game folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "game/players.h"
#include "headless_run.h"

using namespace headlessrun;

namespace {

std::string builddir() { return CORALVANE_BUILD_DIR; }

bool havemapdata() {
    struct stat st;
    return stat((builddir() + "/data/map/mappoints.txt").c_str(), &st) == 0 &&
           stat((builddir() + "/data/levelz/lvla001.lvl").c_str(), &st) == 0;
}

// Slot i of section s of the generated points file: x, y, type.
struct Point {
    int x = 0, y = 0, type = 0;
};
Point mappoint(const std::string &file, int s, int i) {
    std::ifstream in(file);
    std::vector<int> v;
    std::string line;
    while (std::getline(in, line)) v.push_back(std::atoi(line.c_str()));
    size_t k = ((size_t)(s - 1) * 100 + (i - 1)) * 3;
    Point p;
    if (v.size() >= k + 3) {
        p.x = v[k];
        p.y = v[k + 1];
        p.type = v[k + 2];
    }
    return p;
}

// The map's squeeze of a stored x for the logical width.
int screenx(int x, int w) {
    float scale = w == 1024 ? 0.7496340f : w == 1280 ? 0.9370425f : 1.0f;
    return (int)(x * scale);
}

// A user folder holding one player with the given progress (slot 1, the current player) and the
// settings for fullscreen display mode `mode` with the level-start help off.
std::string playerworld(int progress, int mode, const std::string &exe = CORALVANE_HEADLESS) {
    std::string xdg = tempfolder();
    // a first start makes the folder with its fresh files
    runwith(exe, "wait 2\n", xdg);
    resetplayer(1);
    playername[1] = "Mara";
    playerid[1] = 4711;
    playerprogress[1] = progress;
    playerlevel[1] = progress;
    playermode[1] = 3;
    for (int l = 1; l < progress && l <= 200; l++) playerstars[1][l] = 1 + l % 3;
    std::vector<uint8_t> data = playerfiledata(1);
    resetplayer(1);
    std::ofstream(userfolder(xdg) + "players1.ppp", std::ios::binary).write((const char *)data.data(), data.size());
    writesettings(xdg, mode, 1, 0);
    return xdg;
}

// Runs a script with a given runner executable and desktop size; `missing` collects the files the
// game reported missing.
Result runwith(const std::string &exe, const std::string &script, const std::string &xdg,
               std::vector<std::string> &missing) {
    Result r = headlessrun::runwith(exe, script, xdg, "CORALVANE_DESKTOP_W=1366 CORALVANE_DESKTOP_H=768 ");
    std::istringstream err(r.errors);
    std::string line;
    while (std::getline(err, line))
        if (line.rfind("missing file: ", 0) == 0) missing.push_back(line.substr(14));
    return r;
}

std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Level 1 won by the level bot, the win panel clicked through, Continue: the map follows.
std::string winlevel1onto(int w) {
    int cx = w / 2, cy = 384;
    std::string sc = "seed 7\nlevel 1\nwait 150\nbotplay 20000\nprint wincounter\n";
    sc += "wait 60\nclick " + xy(cx, cy - 250) + "\nwait 110\nclick " + xy(cx, cy - 250) + "\nwait 206\n";
    sc += "click " + xy(cx + 150, cy + 220) + "\nwait 2\nclick " + xy(cx, cy + 220) + "\nwait 40\n";
    return sc;
}

struct Width {
    int mode, w;
    bool back;   // leave by Back instead of picking a level
};

void PrintTo(const Width &w, std::ostream *os) { *os << w.w << " wide"; }

class MapEndToEnd : public ::testing::TestWithParam<Width> {};

TEST_P(MapEndToEnd, ThePlayerSeesTheSectionHoversPicksAndLeaves) {
    ASSERT_TRUE(havemapdata()) << "the map data is not generated in this build";
    const Width p = GetParam();
    const std::string points = builddir() + "/data/map/mappoints.txt";
    const std::string art = artefactfolder();
    const std::string tag = std::to_string(p.w);
    // progress 36: section 2 (levels 23..49), hidden-object levels 31 and 35 reached, 40 not yet
    std::string xdg = playerworld(36, p.mode);
    auto at = [&](int s, int i) {
        Point q = mappoint(points, s, i);
        return xy(screenx(q.x, p.w), q.y);
    };
    std::string sc = winlevel1onto(p.w);
    sc += "print screen\nprint mapsection\nprint playerprogress\nprint screenw\nmove 3 200\nwait 30\n";
    sc += "shot " + art + "/map-" + tag + ".png\n";
    // a won match-3 point: level 24 is slot 2 of section 2
    sc += "move " + at(2, 2) + "\nwait 30\nprint hoverlevel\nprint hoverglow\nshot " + art + "/tooltip-match3-" + tag +
          ".png\n";
    // a reached hidden-object point: level 31 is slot 9
    sc += "move " + at(2, 9) + "\nwait 30\nprint hoverlevel\nprint mappreview\nshot " + art + "/tooltip-hidden-" + tag +
          ".png\n";
    // an unreached point: level 40 (slot 18) shows its tooltip but a click starts nothing
    sc += "move " + at(2, 18) + "\nwait 10\nclick " + at(2, 18) + "\nwait 20\nprint hoverlevel\nprint screen\n";
    sc += "print fadestate\nprint chosenlevel\n";
    // the first section, for an adventure point: level 22 (slot 22 of section 1)
    sc += "click " + xy(p.w / 2 - 235, 768 - 21) + "\nwait 45\nprint mapsection\n";
    sc += "move " + at(1, 22) + "\nwait 30\nprint hoverlevel\nprint mappreview\nshot " + art + "/tooltip-adventure-" +
          tag + ".png\n";
    if (p.back) {
        // the window's close box opens the quit popup over the map; its Cancel answers
        sc += "close\nwait 25\nprint popup\nclick " + xy(p.w / 2 - 82, 384 + 120) + "\nwait 25\nprint popup\n";
        sc += "click " + xy(p.w / 2 - 78, 768 - 23) + "\nwait 40\nprint screen\n";
    } else {
        // a reached match-3 point: level 20 (slot 20 of section 1) starts on the game screen
        sc += "click " + at(1, 20) + "\nwait 40\nprint screen\nprint gamelevel\nprint chosenlevel\n";
    }
    std::vector<std::string> missing;
    Result r = runwith(CORALVANE_HEADLESS, sc, xdg, missing);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    ASSERT_GT(r.num("wincounter"), 0) << "the bot did not win level 1";
    EXPECT_EQ(r.series("screenw").at(0), p.w);
    std::vector<int> screens = r.series("screen"), sections = r.series("mapsection"),
                     hovers = r.series("hoverlevel"), previews = r.series("mappreview");
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0], 13);
    EXPECT_EQ(r.num("playerprogress"), 36);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0], 2);
    EXPECT_EQ(sections[1], 1);
    ASSERT_EQ(hovers.size(), 4u);
    EXPECT_EQ(hovers[0], 24);
    EXPECT_GE(r.num("hoverglow"), 20);
    EXPECT_EQ(hovers[1], 31);
    EXPECT_EQ(hovers[2], 40);
    EXPECT_EQ(hovers[3], 22);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0], 1) << "the hidden-object preview loads";
    EXPECT_EQ(previews[1], 1) << "the adventure preview loads";
    // the unreached point started nothing
    EXPECT_EQ(screens[1], 13);
    EXPECT_EQ(r.series("fadestate").at(0), 1);
    EXPECT_NE(r.series("chosenlevel").at(0), 40);
    if (p.back) {
        std::vector<int> popups = r.series("popup");
        ASSERT_EQ(popups.size(), 2u);
        EXPECT_EQ(popups[0], 99);
        EXPECT_EQ(popups[1], 0);
        EXPECT_EQ(screens[2], 0);
    } else {
        EXPECT_EQ(screens[2], 12);
        EXPECT_EQ(r.num("gamelevel"), 20);
        EXPECT_EQ(r.series("chosenlevel").back(), 20);
    }
    // every picture the map needs is there; only the hidden-object scenes' own object pictures
    // come with those scenes
    int others = 0;
    for (const std::string &m : missing)
        if (m.rfind("data\\hiddenobject\\", 0) != 0 || m.find("\\object.png") == std::string::npos) {
            others++;
            ADD_FAILURE() << "missing " << m;
        }
    EXPECT_EQ(r.last, "missing-files=" + std::to_string(missing.size()));
    EXPECT_EQ(others, 0);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Widths, MapEndToEnd,
                         ::testing::Values(Width{3, 1024, false}, Width{2, 1280, true}, Width{1, 1366, false}),
                         [](const ::testing::TestParamInfo<Width> &i) { return "w" + std::to_string(i.param.w); });

// After the last level the map opens on the last section, Play carries the final label and leads
// to the final story; the three sections before it are looked at on the way.
TEST(MapEndToEndFinal, AfterTheLastLevelPlayLeadsToTheFinalStory) {
    ASSERT_TRUE(havemapdata()) << "the map data is not generated in this build";
    const std::string art = artefactfolder();
    std::string xdg = playerworld(125, 1);
    std::string sc = winlevel1onto(1366);
    sc += "print screen\nprint mapsection\nmove 3 200\nwait 20\nshot " + art + "/map-section5-1366.png\n";
    for (int s = 4; s >= 3; s--)
        sc += "click " + xy(683 - 235, 768 - 21) + "\nwait 45\nprint mapsection\nmove 3 200\nwait 5\nshot " + art +
              "/map-section" + std::to_string(s) + "-1366.png\n";
    sc += "click " + xy(683 + 78, 768 - 23) + "\nwait 1\nprint mapnextscreen\nprint mapnextscreenparam\n";
    sc += "print chosenlevel\nwait 40\nprint screen\n";
    std::vector<std::string> missing;
    Result r = runwith(CORALVANE_HEADLESS, sc, xdg, missing);
    std::system(("rm -rf '" + xdg + "'").c_str());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    ASSERT_GT(r.num("wincounter"), 0) << "the bot did not win level 1";
    std::vector<int> screens = r.series("screen"), sections = r.series("mapsection");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0], 13);
    EXPECT_EQ(sections, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(r.num("mapnextscreen"), 18);
    EXPECT_EQ(r.num("mapnextscreenparam"), 24);
    EXPECT_EQ(r.num("chosenlevel"), 125);
    EXPECT_EQ(screens[1], 18);
    EXPECT_EQ(r.last, "missing-files=" + std::to_string(missing.size()));
    for (const std::string &m : missing) ADD_FAILURE() << "missing " << m;
}

// A copy of the game folder whose points file may be rewritten: the runner hard-linked (or
// copied) beside a data folder of links to the real one, with a map folder of its own.
std::string gamecopy() {
    std::string dir = builddir() + "/artefacts/editor-game";
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/data/map'").c_str());
    std::string b = builddir();
    std::string cmd = "cd '" + b + "/data' && for f in *; do [ \"$f\" = map ] || ln -s \"$PWD/$f\" '" + dir +
                      "/data/'\"$f\"; done && cp map/* '" + dir + "/data/map/' && (ln '" + std::string(CORALVANE_HEADLESS) +
                      "' '" + dir + "/runner' 2>/dev/null || cp '" + CORALVANE_HEADLESS + "' '" + dir + "/runner')";
    if (std::system(cmd.c_str()) != 0) return "";
    return dir;
}

TEST(MapEditorEndToEnd, AClickInTheEditorAddsAPointAndBackRewritesThePointsFile) {
    ASSERT_TRUE(havemapdata()) << "the map data is not generated in this build";
    std::string game = gamecopy();
    ASSERT_FALSE(game.empty());
    std::string exe = game + "/runner";
    std::string points = game + "/data/map/mappoints.txt";
    std::string before = readfile(points);
    std::string xdg = playerworld(36, 3, exe);
    // developer mode: F3 held through the intro and the loading screen
    std::string sc = "hold F3\nwait 150\nrelease F3\nprint developermode\n" + winlevel1onto(1024);
    sc += "print screen\nprint mapsection\nkey F3\nwait 2\nprint mapeditor\nprint mappointcount\n";
    // open water below the route's last pass of section 2, clear of every point
    sc += "click 300 660\nwait 2\nprint mappointcount\nprint mappointssaved\n";
    sc += "click 434 745\nwait 40\nprint screen\n";
    std::vector<std::string> missing;
    Result r = runwith(exe, sc, xdg, missing);
    std::system(("rm -rf '" + xdg + "'").c_str());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    if (r.num("developermode") != 1) {
        std::system(("rm -rf '" + game + "'").c_str());
        FAIL() << "F3 on the intro did not switch developer mode on";
    }
    ASSERT_EQ(r.series("screen").at(0), 13);
    EXPECT_EQ(r.num("mapsection"), 2);
    EXPECT_EQ(r.num("mapeditor"), 1);
    std::vector<int> counts = r.series("mappointcount");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 27);
    EXPECT_EQ(counts[1], 28);
    EXPECT_EQ(r.num("mappointssaved"), 1);
    EXPECT_EQ(r.series("screen").at(1), 0);
    std::string after = readfile(points);
    EXPECT_NE(after, before);
    Point added = mappoint(points, 2, 28);
    EXPECT_EQ(added.x, (int)(300 * 1.333984375));
    EXPECT_EQ(added.y, 660);
    EXPECT_EQ(added.type, 1);
    Point first = mappoint(points, 2, 1);
    EXPECT_EQ(first.x, mappoint(builddir() + "/data/map/mappoints.txt", 2, 1).x) << "the other points are kept";
    std::system(("rm -rf '" + game + "'").c_str());
}

}  // namespace
