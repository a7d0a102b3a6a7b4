// The real game through the headless runner: on level 47 with every charge full, each of the
// six power-ups is used once by real clicks on the bar and on the board, and its effect shows
// on the board; the screenshots are kept as artefacts.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "game/board.h"
#include "game/levels.h"
#include "game/match3.h"
#include "game/powerbar.h"
#include "headless_run.h"

using namespace headlessrun;

namespace {

const int level = 47;

std::vector<int> parselist(const std::string &s) {
    std::vector<int> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ',')) out.push_back(std::atoi(part.c_str()));
    return out;
}

// The stored cell values of a level file (cell code - 1; -1 open water), row by row.
std::vector<int> levelvalues(int n) {
    std::string d = readfile(std::string(CORALVANE_BUILD_DIR) + "/data/levelz/" +
                             levelfilepath(n).substr(std::string("data\\levelz/").size()));
    std::vector<int> v;
    for (size_t o = 0; o + 4 <= d.size(); o += 4) {
        const unsigned char *b = (const unsigned char *)d.data() + o;
        v.push_back((int)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24));
    }
    return v;
}

// Writes charges into a player file (the charge of power-up i is its 8-byte record's second half).
void fillcharges(const std::string &file, int charges) {
    std::string d = readfile(file);
    ASSERT_GE(d.size(), 960u);
    for (int i = 0; i < 6; i++)
        for (int b = 0; b < 4; b++) d[912 + 8 * i + b] = (char)(b == 0 ? charges : 0);
    std::ofstream(file, std::ios::binary) << d;
}

TEST(PowerupsEndToEnd, EachPowerupOnceByRealClicks) {
    instlevels();
    std::vector<int> cells = levelvalues(levelscene[level]);
    ASSERT_EQ(cells.size(), 300u) << "the level files are not generated in this build";
    std::string art = artefactfolder();
    std::string xdg = tempfolder();
    // the first run makes the test player; its file then gets three charges of every power-up
    Result first = run("level " + std::to_string(level) + "\nwait 3\nprint screenw\nprint screenh\nquit\n", xdg);
    ASSERT_EQ(first.exitcode, 0) << first.errors;
    int w = first.num("screenw"), h = first.num("screenh");
    ASSERT_GT(w, 0);
    fillcharges(userfolder(xdg) + "players1.ppp", 3);
    // targets on the board: an item on a dirt cell for the zap, a plain cell for the bomb
    int bx = boardxforwidth(w);
    int dirtx = 0, dirty = 0, plainx = 0, plainy = 0;
    for (int k = 0; k < 300; k++) {
        int c = k % 20 + 1, r = k / 20 + 1;
        if (r > 6) continue;
        if (cells[k] == 3 && !dirtx) {
            dirtx = 48 * c + bx;
            dirty = 48 * r - 20;
        }
        if (cells[k] == 0 && c >= 9 && c <= 12 && !plainx) {
            plainx = 48 * c + bx;
            plainy = 48 * r - 20;
        }
    }
    ASSERT_TRUE(dirtx && plainx) << "level " << level << " lost its dirt or its plain cells";
    int slot[7];
    for (int i = 1; i <= 6; i++) slot[i] = puslotx(i, w, 0);
    const int sy = h - 60;   // inside every slot's hover box once the bar has slid in
    auto shot = [&](const std::string &name) { return "shot " + art + "/powerup-" + name + ".png\n"; };
    std::string s = "seed 7\nlevel " + std::to_string(level) + "\nwait 200\n";
    s += "print pucharges\nprint puy\nprint playerfishes\n" + shot("bar");
    // 5: the seahorse serves the waiting order fish
    s += click(slot[5], sy) + "wait 30\nprint playerfishes\nprint pucharges\n";
    // 1: the eel aims at the item on the dirt cell and fires
    s += "print tilesleft\nprint itemsremoved\n";
    s += click(slot[1], sy) + "wait 5\nmove " + std::to_string(dirtx) + " " + std::to_string(dirty) + "\nwait 3\n";
    s += shot("zap-aim") + click(dirtx, dirty) + "wait 70\nprint tilesleft\nprint itemsremoved\nprint pucharges\n";
    // 3: the octopus's ink stream and the colour shock ring
    s += "print colourcounts\n" + click(slot[3], sy) + "wait 30\n" + shot("ink-stream") + "wait 25\n";
    s += "print shockring\n" + shot("shock-ring") + "wait 40\nprint colourcounts\n";
    // 2: the jellyfish's homing shots at tiles
    s += "print tilesleft\n" + click(slot[2], sy) + "wait 12\n" + shot("homing-shots") + "wait 60\n";
    s += "print tilesleft\n";
    // 4: the crab's dynamite
    s += "print itemsremoved\n" + click(slot[4], sy) + "wait 16\n" + shot("dynamite") + "wait 40\n";
    s += "print itemsremoved\n";
    // 6: the ninja pufferfish follows the pointer and explodes on a cell
    s += click(slot[6], sy) + "wait 5\nmove " + std::to_string(plainx) + " " + std::to_string(plainy) + "\n";
    s += "wait 30\n" + shot("bomb-follows") + "print itemsremoved\n" + click(plainx, plainy) + "wait 3\n";
    s += shot("bomb-explodes") + "print itemsremoved\nprint pucharges\nprint puused\nprint puactive\nquit\n";
    Result r = run(s, xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    std::vector<std::string> charges;
    for (auto &kv : r.values)
        if (kv.first == "pucharges") charges.push_back(kv.second);
    ASSERT_EQ(charges.size(), 4u);
    EXPECT_EQ(charges[0], "3,3,3,3,3,3");
    for (int y : parselist(r.get("puy"))) EXPECT_EQ(y, h - 70) << "the bar has slid in";
    // serving
    std::vector<int> fishes = r.series("playerfishes");
    ASSERT_EQ(fishes.size(), 2u);
    EXPECT_GT(fishes[1], fishes[0]) << "order fish were served";
    EXPECT_EQ(parselist(charges[1]).at(4), 2);
    // the zap: its item is gone and the dirt under it cleared
    std::vector<int> tiles = r.series("tilesleft"), removed = r.series("itemsremoved");
    ASSERT_EQ(tiles.size(), 4u);
    ASSERT_EQ(removed.size(), 6u);
    EXPECT_LT(tiles[1], tiles[0]) << "the zap cleared the dirt under its item";
    EXPECT_GT(removed[1], removed[0]);
    EXPECT_EQ(parselist(charges[2]).at(0), 2);
    // the shuffle: the ring ran and the colours changed
    EXPECT_GT(r.num("shockring"), 0);
    std::vector<std::string> colours;
    for (auto &kv : r.values)
        if (kv.first == "colourcounts") colours.push_back(kv.second);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0], colours[1]) << "the ring recoloured the items it passed";
    // the homing shots cleared tiles
    EXPECT_LT(tiles[3], tiles[2]);
    // the dynamite and the bomb blew items away
    EXPECT_GT(removed[3], removed[2]);
    EXPECT_GT(removed[5], removed[4]);
    EXPECT_EQ(charges[3], "2,2,2,2,2,2") << "one charge each";
    EXPECT_EQ(r.get("puused"), "1,1,1,1,1,1");
    EXPECT_EQ(r.get("puactive"), "0,0,0,0,0,0");
    EXPECT_EQ(r.last, "missing-files=0") << "every power-up picture is there";
    for (const char *n : {"bar", "zap-aim", "ink-stream", "shock-ring", "homing-shots", "dynamite", "bomb-follows",
                          "bomb-explodes"}) {
        struct stat st;
        EXPECT_EQ(stat((art + "/powerup-" + n + ".png").c_str(), &st), 0) << n;
    }
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
