// The level bot plays boards through the game's own frame (scripted pointer, seeded generator,
// drawn into the test display) and must win each: every tile cleared and the order target met.
#include <cstdio>
#include <cstring>

#include "board_testkit.h"
#include "game/levelbot.h"

using namespace boardkit;

namespace {

// At the 50 frames per second the results table reckons with, this is 300 seconds of play. A board
// not won by then keeps its frames at -1, which fails the tests' check for more than 0.
const int FRAMELIMIT = 15000;

struct BotResult {
    int frames;      // frames to the win, -1 when not won within the limit
    int tiles;       // tiles left at the end
    int fishes;      // fish served
    int moves;
    // The tests look only at zero or not zero here: any change of mode shows as a star in one
    // table and as "yes" in the other.
    int switches;
};

// Plays level `level` (its file already in place) in `mode` with the generator seeded; with
// catalogue, the level's file number is the game's own, else the level number.
BotResult playlevel(int level, int mode, int seed, bool catalogue = false) {
    resetworld();
    if (catalogue) instlevels();
    // Seeding comes before enterlevel, so random numbers drawn while the level is set up follow
    // the seed as well as those drawn in play.
    SeedRandom(seed);
    BotResult res = {-1, 0, 0, 0, 0};
    // A level that does not start returns -1 frames with every other count 0. In a failure
    // message, no tiles left and no moves together therefore point to the start, not to a bot that
    // got stuck.
    if (!enterlevel(level)) return res;
    // Set after enterlevel, so the mode asked for replaces whatever the level start left there,
    // and botreset then runs with that mode in place.
    playermode[1] = mode;
    botreset();
    int held = 0;
    for (int f = 1; f <= FRAMELIMIT; f++) {
        int x, y, down;
        botpointer(x, y, down);
        mousex = x;
        mousey = y;
        // The bot gives only a position and whether the button is down, so the press edge and the
        // held count are worked out here. Down over four frames as 1, 1, 1, 0 gives hits 1, 0, 0,
        // 0 and, from a count of 0, held frames 1, 2, 3, 0.
        mousehit1 = (down && !held) ? 1 : 0;
        mousedown1frames = down ? mousedown1frames + 1 : 0;
        mousedown1 = down;
        held = down;
        // All three keys are written again each frame, so a key stays down only while botkey keeps
        // its number; any value outside 1 to 3 leaves them all up.
        key1 = botkey == 1;
        key2 = botkey == 2;
        key3 = botkey == 3;
        gameloopframe();
        // Checked after the frame has run, so the winning frame is counted and a win gives at
        // least 1.
        if (match3won()) {
            res.frames = f;
            break;
        }
    }
    // Read after a win and after a timeout alike, so a failure message can tell what was still
    // missing.
    res.tiles = tilesleft;
    res.fishes = playerfishes[1];
    res.moves = botmoves;
    res.switches = botswitches;
    return res;
}

// One test board: the label for the table, the level number it is written and entered under, and
// its rows from top to bottom. The number also goes into the seed, so 16 is played with 1016 in
// all three modes.
struct OwnLevel {
    const char *what;
    int level;
    std::vector<std::string> rows;
};

// Small boards with every feature, written by the test.
const OwnLevel ownlevels[] = {
    {"dirt and fish", 1,
     {"....................", "..1..............1..", "....................", "....oooooooooooo....",
      "....oooddddddooo....", "....oooddddddooo....", "....oooooooooooo....", "....oooooooooooo...."}},
    {"trapped fish and bombs", 3,
     {"....................", "...2.............2..", "....................", "....offooooooffo....",
      "....oooddddddooo....", "....oodddddddddo....", "....oooooooooooo....", "....oooooooooooo....",
      "....oooooooooooo...."}},
    {"chains", 6,
     {"....................", "..1...............1.", "....................", "...oooocooocoooo....",
      "...oodddoooodddo....", "...oooooooooooooo...", "...oooddooooddooo...", "...ooooooooooooooo..",
      "...ooooooooooooooo.."}},
    {"lava", 16,
     {"....................", "..2..............2..", "....................", "....oooooooooooo....",
      "....oooloooooooo....", "....oooooooooooo....", "....ooddoooooddo....", "....oooooooooooo....",
      "....oooooooooooo...."}},
    {"impatient fish and stones", 25,
     {"....................", "..3..............3..", "....................", "....oosoooooosoo.....",
      "....ooddoooooddo....", "....oooooooooooo....", "....oooooooooooo....", "....oooddddddooo....",
      "....oooooooooooo...."}},
    {"oil", 75,
     {"....................", "..1.......2......1..", "....................", "....oooooxoooooo....",
      "....oooooooooooo....", "....ooddoooooddo....", "....oooooooooooo....", "....oooooooooooo....",
      "....oooooooooooo...."}},
    {"echo fish", 101,
     {"....................", "..2..............2..", "....................", "...oooooooooooooo...",
      "...ooddoooooodddo...", "...ooooosooooooos...", "...oooooooooooooo...", "...oooldoooooodlo...",
      "...oooooooooooooo...", "...oooooooooooooo..."}},
    {"a big board for sixty fish", 60,
     {"....................", ".1.......2........1.", "....................", "...oooooooooooooooo.",
      "...oooosoooooosoooo.", "...oodddooooooodddo.", "...oooooooccooooooo.", "...oooooooooooooooo.",
      "...ooddoooddoooddoo.", "...oooooooooooooooo.", "...oooooooooooooooo.", "....................",
      "..3...............3."}},
    {"lava, oil and echo fish", 110,
     {"....................", ".2................2.", "....................", "...ooooooxxooooooo..",
      "...oooooooooooooooo.", "...oolooooooooolooo.", "...oooooooooooooooo.", "...ooddooosoooddooo.",
      "...oooooooooooooooo.", "...oooooooooooooooo.", "....................", "..1...............1."}},
};

std::string modename(int mode) { return mode == 1 ? "path" : (mode == 2 ? "group" : "swap"); }

TEST(LevelBot, WinsSmallBoardsOfEveryFeatureInEveryMode) {
    TempWorld world;
    std::printf("%-28s %6s %6s %6s\n", "board", "path", "group", "swap");
    for (const OwnLevel &k : ownlevels) {
        world.writelevel(k.level, k.rows);
        // Four slots let modes 1 to 3 index directly; slot 0 is not used.
        int frames[4] = {0};
        bool changed[4] = {false};
        for (int mode = 1; mode <= 3; mode++) {
            BotResult r = playlevel(k.level, mode, 1000 + k.level);
            frames[mode] = r.frames;
            changed[mode] = r.switches > 0;
            // An expectation, not an assertion: a lost board is reported while the remaining modes
            // and boards still run and the table gets its line.
            EXPECT_GT(r.frames, 0) << k.what << " in " << modename(mode) << " mode: tiles left " << r.tiles
                                   << ", fish " << r.fishes << "/" << ordertarget << ", moves " << r.moves;
        }
        std::printf("%-28s %6d%c %6d%c %6d%c\n", k.what, frames[1], changed[1] ? '*' : ' ', frames[2],
                    changed[2] ? '*' : ' ', frames[3], changed[3] ? '*' : ' ');
    }
    std::printf("(* changed to paths on the way)\n");
}

// The bot's first move on a prepared board: returns the items its pointer stops on.
std::vector<int> firstmove(int mode) {
    playermode[1] = mode;
    botreset();
    std::vector<int> stops;
    // Forty frames must cover both the bot's wait before pressing and the press itself; with no
    // press in that time the list comes back empty.
    for (int f = 0; f < 40; f++) {
        int x, y, down;
        botpointer(x, y, down);
        if (down) {
            // itemat takes x relative to the board and y as it is. The lookup precedes
            // gameloopframe, so it finds the item as the board stood when the bot chose it.
            int it = itemat(x - boardx, y);
            // Resting on an item for several frames counts once: a, a, b, b gives two stops.
            if (stops.empty() || stops.back() != it) stops.push_back(it);
        } else if (!stops.empty()) {
            // The loop ends before the release reaches the game, so whatever a test finds changed
            // afterwards happened while the button was held or earlier.
            break;
        }
        mousex = x;
        mousey = y;
        mousedown1frames = down ? mousedown1frames + 1 : 0;
        mousedown1 = down;
        gameloopframe();
    }
    return stops;
}

struct BotChoice : ::testing::Test {
    TempWorld world;
    void SetUp() override { resetworld(); }
    // Puts known colours on a board of six columns and three rows, at columns 3 to 8 and rows 3 to
    // 5. Paint strings count from the top left of the grid, hence the two empty rows and two
    // leading dots in the callers. It returns void because ASSERT_EQ needs that.
    void start(const std::vector<std::string> &paint) {
        world.writelevel(12, {"....................", "..................1.", "..oooooo............", "..oooooo............",
                              "..oooooo............"});
        ASSERT_EQ(enterlevel(12), 1);
        rununtil(151);
        for (size_t r = 0; r < paint.size(); r++)
            for (size_t c = 0; c < paint[r].size(); c++) {
                int it = itemat(colx((int)c + 1), rowy((int)r + 1));
                char ch = paint[r][c];
                // Only digits 1 to 5 change a colour; other characters keep the item's own, and
                // places without an item are skipped.
                if (it && ch >= '1' && ch <= '5') itemtype[it] = ch - '0';
                if (it && ch == 'd') celltile[itemcell[it]] = 1;
            }
        // Drops every tile value but 1, so that the dirt a test asks for is all there is to clear.
        for (int c = 1; c <= 200; c++)
            if (cellon[c] && !(celltile[c] == 1)) celltile[c] = 0;
        counttiles();
        orderwait[1][1] = 50;
    }
    int at(int c, int r) { return itemat(colx(c), rowy(r)); }
};

TEST_F(BotChoice, PrefersTheSwapThatClearsATile) {
    // two swaps make a line: 1s in row 3, or 2s in row 5 over the dirt at column 6
    start({"", "", "..121345", "..312453", "..453224"});
    // Set directly because a paint character gives either a colour or dirt, and this place needs
    // its 2. The count start made is then out of date and is taken again.
    celltile[itemcell[at(6, 5)]] = 1;
    counttiles();
    orderwish[1][1][1] = 3;   // no line serves the fish
    std::vector<int> stops = firstmove(3);
    ASSERT_EQ(stops.size(), 2u);
    // The drag may begin at either item of the pair. Swapping rows 4 and 5 in column 5 brings a 2
    // beside those at columns 6 and 7; the rival swap, in column 4, would line up 1s in row 3.
    std::sort(stops.begin(), stops.end());
    std::vector<int> expect = {at(5, 4), at(5, 5)};
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(stops, expect);
}

TEST_F(BotChoice, ServesTheWaitingFishWhenNoTileIsInReach) {
    // two groups, of 2s and of 5s, none of them a line; the fish wants 5
    start({"", "", "..224313", "..231454", "..314552"});
    orderwish[1][1][1] = 5;
    // Item numbers are noted before the move, since afterwards the same places may hold other
    // items.
    int fives[] = {at(6, 5), at(7, 5), at(7, 4)};
    int twos[] = {at(3, 3), at(4, 3), at(3, 4)};
    std::vector<int> stops = firstmove(2);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0] == fives[0] || stops[0] == fives[1] || stops[0] == fives[2]) << "picked " << stops[0];
    EXPECT_EQ(orderdelivery[1][1][1], 1) << "the fish's colour was sent";
    for (int it : twos) EXPECT_EQ(itemtype[it], 2) << "the 2s wait";
}

TEST(LevelBot, BoardWithoutFishIsNeverPlayed) {
    // The win needs the tiles and the fish: a board whose fish can never be served is not started.
    TempWorld world;
    world.writelevel(2, {"....................", "....................", "....oooooo..........",
                         "....oddddo..........", "....oooooo.........."});
    resetworld();
    // The rows hold dirt but none of the digits that the other boards carry outside their playing
    // area.
    EXPECT_EQ(enterlevel(2), 0) << "no order fish: not started";
    EXPECT_EQ(match3won(), 0);
}

// Every level file the build made, played as its level of the catalogue.
TEST(LevelBot, WinsEveryLevelOfTheSet) {
    std::string folder = std::string(CORALVANE_BUILD_DIR) + "/data/levelz/";
    char buf[4096];
    std::string oldcwd = getcwd(buf, sizeof buf) ? buf : ".";
    // The working directory belongs to the whole process, so both later ways out of this test
    // change it back.
    ASSERT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
    instlevels();
    std::vector<int> levels;
    for (int l = 1; l <= 124; l++) {
        if (leveltype[l] != 1) continue;
        if (FileExists(levelfilepath(levelscene[l]))) {
            levels.push_back(l);
        } else {
            // Marks the test as failed but carries on, so the levels whose files are there still
            // get played.
            ADD_FAILURE() << "level " << l << ": file " << levelscene[l] << " is not in " << folder;
        }
    }
    if (levels.empty()) {
        if (chdir(oldcwd.c_str()) != 0) ADD_FAILURE();
        FAIL() << "no level files in " << folder;
    }
    int mode = 3;   // every level starts in swap mode
    if (const char *m = std::getenv("CORALVANE_BOT_MODE")) mode = std::atoi(m);
    int seed = 500;
    if (const char *s = std::getenv("CORALVANE_BOT_SEED")) seed = std::atoi(s);
    std::printf("level  file  mode   frames  seconds  moves  tiles  fish  mode changed\n");
    int worst = 0, won = 0;
    for (int l : levels) {
        // The seed depends on the level number alone, 507 for level 7 by default, so it does not
        // shift when other levels are left out. The catalogue is installed again inside, after the
        // world reset.
        BotResult r = playlevel(l, mode, seed + l, true);
        std::printf("%5d  %4d  %5s  %6d  %7.1f  %5d  %5d  %2d/%d  %s\n", l, levelscene[l], modename(mode).c_str(),
                    r.frames, r.frames / 50.0, r.moves, r.tiles, r.fishes, ordertarget, r.switches ? "yes" : "");
        EXPECT_GT(r.frames, 0) << "level " << l << " (file " << levelscene[l] << ") not won: tiles left " << r.tiles
                               << ", fish " << r.fishes << "/" << ordertarget;
        if (r.frames > 0) {
            won++;
            worst = std::max(worst, r.frames);
        }
    }
    std::printf("won %d of %zu levels, slowest %d frames\n", won, levels.size(), worst);
    if (chdir(oldcwd.c_str()) != 0) ADD_FAILURE();
}

}  // namespace
