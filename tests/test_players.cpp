// Player profiles: the file layout, checked loading of damaged files, saves that survive an
// interruption, the resume mark, the resets, the ranking and the best-times file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <dirent.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/win.h"
#include "game/players.h"
#include "game/points.h"
#include "main/mainloop.h"
#include "modes/scenepopups.h"
#include "platform/platform.h"

namespace {

// Reads four bytes as a little-endian signed number. The caller must make sure that off + 3 lies
// inside d, because nothing is checked here.
int32_t at(const std::vector<uint8_t> &d, size_t off) {
    // Each byte is widened to uint32_t before the shift, so a top byte of 0x80 or more is not
    // shifted into the sign bit of an int. The cast at the end restores the sign: F1 D8 FF FF
    // becomes 0xFFFFD8F1, which is -9999.
    return (int32_t)((uint32_t)d[off] | ((uint32_t)d[off + 1] << 8) | ((uint32_t)d[off + 2] << 16) |
                     ((uint32_t)d[off + 3] << 24));
}

// The inverse of at(). It overwrites bytes in place and never grows the vector, so the image must
// already reach off + 4.
void put(std::vector<uint8_t> &d, size_t off, int32_t v) {
    for (int b = 0; b < 4; b++) d[off + b] = (uint8_t)((uint32_t)v >> (8 * b));
}

// Every integer of a slot with its byte offset in the file, written out from the file format.
std::vector<std::pair<int *, size_t>> fileoffsets(int s) {
    // The pointers lead into the live slot arrays, so one table serves both to fill a slot and to
    // compare it. The entries add up to 27 + 200 + 12 + 60 + 2 + 380 + 1400 = 2081 integers, or
    // 8324 bytes.
    std::vector<std::pair<int *, size_t>> f;
    // The position in this list is the file position: entry k sits at byte 4 * k. So playerlevel
    // (k = 4) is at 16, playerresume (k = 6) at 24 and playerscore (k = 12) at 48. Inserting or
    // swapping an entry moves everything behind it.
    int *scalars[27] = {
        &playerreserved1[s], &playerreserved2[s], &playerlavaoilcleared[s], &playerreserved4[s],
        &playerlevel[s], &playermode[s], &playerresume[s], &playerreserved8[s],
        &playerreserved9[s], &playerid[s], &playertime[s], &playerreserved12[s],
        &playerscore[s], &playerprogress[s], &playerlevelscore[s], &playerreserved16[s],
        &playeritemsremoved[s], &playerdirtcleared[s], &playerfishfreed[s], &playerreserved20[s],
        &playertilescleared[s], &playerreserved22[s], &playeroilcleared[s], &playermoves[s],
        &playerreserved25[s], &playerreserved26[s], &playerreserved27[s],
    };
    for (int k = 0; k < 27; k++) f.push_back({scalars[k], 4 * k});
    // The stars start right after the 27 scalars (27 * 4 = 108). Levels count from 1, so level 5
    // is at 108 + 16 = 124 and level 200 at 904.
    for (int l = 1; l <= 200; l++) f.push_back({&playerstars[s][l], 108 + 4 * (l - 1)});
    // Uses and charges alternate in the file as pairs of 8 bytes, although they are two separate
    // arrays in memory.
    for (int i = 1; i <= 6; i++) {
        f.push_back({&puused[s][i], 908 + 8 * (i - 1)});
        f.push_back({&pucharges[s][i], 912 + 8 * (i - 1)});
    }
    // The same pairing for trophies and hostate: 30 pairs fill bytes 956 to 1195, and two single
    // integers follow before the orders begin.
    for (int i = 1; i <= 30; i++) {
        f.push_back({&playertrophies[s][i], 956 + 8 * (i - 1)});
        f.push_back({&hostate[s][i], 960 + 8 * (i - 1)});
    }
    f.push_back({&playerfishes[s], 1196});
    f.push_back({&playerreserved29[s], 1200});
    for (int o = 1; o <= 20; o++) {
        // An order record is 19 integers, 76 bytes. Twenty of them fill 1204 to 2723.
        size_t b = 1204 + 76 * (o - 1);
        f.push_back({&ordersize[s][o], b});
        f.push_back({&orderx[s][o], b + 4});
        f.push_back({&ordery[s][o], b + 8});
        f.push_back({&orderwait[s][o], b + 12});
        f.push_back({&orderreserved5[s][o], b + 16});
        // The three wishes of an order are stored as triples of 12 bytes at record offsets 20, 32
        // and 44, which leaves offset 56 for the next scalar.
        for (int w = 1; w <= 3; w++) {
            f.push_back({&orderwish[s][o][w], b + 20 + 12 * (w - 1)});
            f.push_back({&orderdelivery[s][o][w], b + 24 + 12 * (w - 1)});
            f.push_back({&orderwishreserved[s][o][w], b + 28 + 12 * (w - 1)});
        }
        f.push_back({&orderreserved9[s][o], b + 56});
        f.push_back({&orderreserved10[s][o], b + 60});
        f.push_back({&orderreserved11[s][o], b + 64});
        f.push_back({&orderkind[s][o], b + 68});
        f.push_back({&orderreserved13[s][o], b + 72});
    }
    for (int i = 1; i <= 200; i++) {
        // A saved board cell is 7 integers, 28 bytes. Cell 200 ends at byte 8323, so the name
        // length follows at 8324 and the name itself at 8328.
        size_t b = 2724 + 28 * (i - 1);
        f.push_back({&savedtile[s][i], b});
        f.push_back({&savedstone[s][i], b + 4});
        f.push_back({&savedchaincell[s][i], b + 8});
        f.push_back({&saveditemx[s][i], b + 12});
        f.push_back({&saveditemy[s][i], b + 16});
        f.push_back({&saveditemtype[s][i], b + 20});
        f.push_back({&saveditemchained[s][i], b + 24});
    }
    return f;
}

// Profiles, board and screen state are globals shared by the whole test program. The fixture
// therefore puts them back to a known state before each test and gives the test its own folder to
// save into.
class PlayerFiles : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        // mkdtemp writes the chosen name over the XXXXXX, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/cv2players-XXXXXX";
        dir = mkdtemp(tmpl);
        userpath = dir + "\\";   // the game's own form of the folder path
        // Slots 0 and 16 are reset as well. They lie just outside the 1..15 that are saved, and
        // some tests use them to probe the limits.
        for (int s = 0; s <= 16; s++) resetplayer(s);
        // -1 stands for no selected player.
        currentplayer = -1;
        screen = SCREEN_MENU;
        gamelevel = 0;
        wincounter = 0;
        sceneendpopup = 0;
        levelscore = 0;
        for (int i = 0; i <= 200; i++) {
            celltile[i] = cellstone[i] = cellchain[i] = 0;
            itemx[i] = itemy[i] = itemtype[i] = itemchained[i] = 0;
        }
        instlevels();
    }
    void TearDown() override {
        std::system(("rm -rf '" + dir + "'").c_str());
        currentplayer = -1;
        screen = SCREEN_MENU;
    }

    // The helpers below hand the path straight to the system and to file streams, so they join it
    // with a forward slash, unlike userpath, which ends in a backslash.
    std::string full(const std::string &name) const { return dir + "/" + name; }
    bool exists(const std::string &name) const { return access(full(name).c_str(), F_OK) == 0; }
    // An absent file comes back as an empty vector, just like a file of zero bytes; exists() tells
    // the two apart.
    std::vector<uint8_t> bytes(const std::string &name) const {
        std::ifstream in(full(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string &name, const std::vector<uint8_t> &d) const {
        // The stream is a temporary that is closed at the end of the statement, so the bytes can
        // be read back by the very next line.
        std::ofstream(full(name), std::ios::binary).write((const char *)d.data(), d.size());
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        DIR *dd = opendir(dir.c_str());
        while (dirent *e = readdir(dd)) {
            std::string n = e->d_name;
            // Only the two folder entries are skipped. Other names with a leading dot are listed,
            // so a leftover temporary such as .players3.ppp.tmpQ1w2E3 would be counted.
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(dd);
        return names;
    }
    // A saved profile with some progress, as a file image.
    std::vector<uint8_t> goodfile(const std::string &name) {
        // Slot 3 is the work area: it still holds these values when the image is returned. Tests
        // that load the image reset or overwrite slot 3 first, so that what they check must have
        // come from the file. Others use the filled slot directly for a save.
        resetplayer(3);
        playername[3] = name;
        playerid[3] = 4711;
        playerlevel[3] = 12;
        playerprogress[3] = 14;
        playerscore[3] = 8200;
        playerstars[3][5] = 3;
        pucharges[3][2] = 2;
        // Order 1 is in use, with a valid kind and two wishes, so a test can spoil the kind alone
        // and see what becomes of the order.
        ordersize[3][1] = 2;
        orderkind[3][1] = 1;
        orderwish[3][1][1] = 4;
        orderwish[3][1][2] = 5;
        saveditemtype[3][1] = 999;
        saveditemtype[3][2] = 13;
        return playerfiledata(3);
    }
};

// Counts line ends, so a message without a final newline would count as 0 lines.
int lines(const std::string &s) { return (int)std::count(s.begin(), s.end(), '\n'); }

// A sample of what a reset slot holds. It includes fields that goodfile() sets to other values,
// such as the id, the stars of level 5 and the size of order 1, so remains of a loaded profile
// would show up.
void expectfresh(int s) {
    EXPECT_EQ(playername[s], "");
    EXPECT_EQ(playerid[s], -9999);
    EXPECT_EQ(playermode[s], 3);
    EXPECT_EQ(playerreserved1[s], 1);
    EXPECT_EQ(playerscore[s], 0);
    EXPECT_EQ(playerlevel[s], 0);
    EXPECT_EQ(playerprogress[s], 0);
    EXPECT_EQ(playerstars[s][5], 0);
    EXPECT_EQ(ordersize[s][1], 0);
}

}  // namespace

// With no name the file is 2081 integers plus the name length: 8324 + 4 = 8328 bytes.
TEST_F(PlayerFiles, FreshFileIs8328BytesWithTheListedDefaults) {
    resetplayer(1);
    saveplayer(1, 0);
    std::vector<uint8_t> d = bytes("players1.ppp");
    ASSERT_EQ(d.size(), 8328u);
    // The last step, offset 8324, is the name length, which is expected to be 0 like most other
    // integers.
    for (size_t off = 0; off < 8328; off += 4) {
        int32_t expect = 0;
        if (off == 0 || off == 28 || off == 44) expect = 1;   // reserved 1, 8, 12
        if (off == 20) expect = 3;                            // play mode
        if (off == 36) expect = -9999;                        // id
        EXPECT_EQ(at(d, off), expect) << "offset " << off;
    }
}

// First the offset table itself is checked, then the writer against the table, then the reader.
TEST_F(PlayerFiles, EveryIntegerRoundTripsAtItsOffset) {
    auto fields = fileoffsets(4);
    ASSERT_EQ(fields.size(), 2081u);
    // One flag for each integer before the name length. With 2081 entries, all aligned, below 8324
    // and none twice, the table covers each position exactly once.
    std::vector<bool> seen(8324 / 4, false);
    for (auto &f : fields) {
        ASSERT_EQ(f.second % 4, 0u);
        ASSERT_LT(f.second, 8324u);
        ASSERT_FALSE(seen[f.second / 4]) << "offset " << f.second << " twice";
        seen[f.second / 4] = true;
    }
    // All values differ and the sign alternates (100000, -100037, 100074, ...), so two swapped
    // fields or a lost sign cannot go unnoticed.
    for (size_t k = 0; k < fields.size(); k++)
        *fields[k].first = (k % 2 ? -1 : 1) * (int)(100000 + 37 * k);
    playername[4] = "Abcde";
    // A second argument of 0 leaves the resume flag alone: the odd value given to playerresume
    // here is expected in the file unchanged.
    saveplayer(4, 0);
    std::vector<uint8_t> d = bytes("players4.ppp");
    ASSERT_EQ(d.size(), 8333u);
    for (size_t k = 0; k < fields.size(); k++)
        EXPECT_EQ(at(d, fields[k].second), (k % 2 ? -1 : 1) * (int)(100000 + 37 * k)) << "offset " << fields[k].second;
    EXPECT_EQ(at(d, 8324), 5);
    EXPECT_EQ(std::string(d.begin() + 8328, d.end()), "Abcde");

    // the reader takes every field back from the same place
    takeplayerfile(9, d);
    // Slot 9 is read instead of slot 4, so the numbers cannot be left over from the filling above.
    // They are far outside the ranges of play, which shows that takeplayerfile() copies without
    // repairing; that part belongs to loadplayer().
    auto back = fileoffsets(9);
    for (size_t k = 0; k < back.size(); k++)
        EXPECT_EQ(*back[k].first, (k % 2 ? -1 : 1) * (int)(100000 + 37 * k)) << "offset " << back[k].second;
    EXPECT_EQ(playername[9], "Abcde");
}

// Each name is saved, compared byte by byte in the file, and loaded again after a reset.
TEST_F(PlayerFiles, NamesAreTrimmedAndAtMostEightBytes) {
    struct Case { std::string held, written; };
    // "Ab      cd" shows that blanks are also trimmed after the cut: the first eight bytes are
    // "Ab" and six blanks, and only "Ab" is written. A name of blanks alone becomes empty.
    const Case cases[] = {
        {"  Ann ", "Ann"},
        {"Bo", "Bo"},
        {"Abcdefgh", "Abcdefgh"},
        {"Abcdefghij", "Abcdefgh"},      // a longer name would make a file the reader refuses
        {"Ab      cd", "Ab"},
        {std::string("\xC4se", 3), std::string("\xC4se", 3)},   // Latin-1 bytes as they are
        {"   ", ""},
    };
    for (const Case &c : cases) {
        resetplayer(2);
        playername[2] = c.held;
        // The score shows that the rest of the profile is loaded whatever the name, an empty one
        // included.
        playerscore[2] = 42;
        saveplayer(2, 0);
        std::vector<uint8_t> d = bytes("players2.ppp");
        ASSERT_EQ(d.size(), 8328 + c.written.size()) << c.held;
        EXPECT_EQ(at(d, 8324), (int)c.written.size());
        EXPECT_EQ(std::string(d.begin() + 8328, d.end()), c.written);
        resetplayer(2);
        loadplayer(2);
        EXPECT_EQ(playername[2], c.written);
        EXPECT_EQ(playerscore[2], 42);
    }
}

// In the calls here an argument of 9999 writes fresh files and 0 reads the existing ones. Neither
// may print anything when all goes well.
TEST_F(PlayerFiles, FirstStartWritesFifteenFreshFilesAndTheBestTimes) {
    testing::internal::CaptureStdout();
    loadplayers(9999);
    loadbesttimes(9999);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    resetplayer(0);
    // The image of slot 1 is the yardstick for all fifteen files; expectfresh() in the loop checks
    // the values in memory on their own.
    std::vector<uint8_t> fresh = playerfiledata(1);
    for (int s = 1; s <= 15; s++) {
        EXPECT_EQ(bytes("players" + std::to_string(s) + ".ppp"), fresh) << "slot " << s;
        expectfresh(s);
    }
    EXPECT_FALSE(exists("players16.ppp"));
    EXPECT_FALSE(exists("players0.ppp"));
    std::vector<uint8_t> bt = bytes("besttimes.ppp");
    ASSERT_EQ(bt.size(), 3200u);
    // A best-times record is 16 bytes, an integer and a name of 12 characters, so 200 records give
    // 3200 bytes. An unused record holds -1 and twelve blanks.
    for (size_t r = 0; r < 200; r++) {
        EXPECT_EQ(at(bt, 16 * r), -1);
        EXPECT_EQ(std::string(bt.begin() + 16 * r + 4, bt.begin() + 16 * r + 16), std::string(12, ' '));
    }
    // Fifteen player files and the best-times file make 16.
    EXPECT_EQ(listing().size(), 16u);   // no temporary file is left behind

    // the second start only reads
    for (int e = 1; e <= 200; e++) besttimename[e] = "stale", besttime[e] = 5;
    testing::internal::CaptureStdout();
    loadplayers(0);
    loadbesttimes(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (int e = 1; e <= 200; e++) {
        EXPECT_EQ(besttime[e], -1);
        EXPECT_EQ(besttimename[e], "");
    }
    EXPECT_EQ(currentplayer, -1);
}

TEST_F(PlayerFiles, SecondStartReadsBackProgressAndKeepsTheCurrentPlayer) {
    loadplayers(9999);
    playername[2] = "Kai";
    playerprogress[2] = 17;
    playerlevel[2] = 16;
    playerscore[2] = 5000;
    playerstars[2][16] = 2;
    saveplayer(2, 0);
    // Wipes memory so that only the file can supply the values checked below. The name in that
    // file is also what lets player 2 stay selected.
    for (int s = 1; s <= 15; s++) resetplayer(s);
    currentplayer = 2;
    loadplayers(0);
    EXPECT_EQ(currentplayer, 2);
    EXPECT_EQ(playername[2], "Kai");
    EXPECT_EQ(playerprogress[2], 17);
    EXPECT_EQ(playerlevel[2], 16);
    EXPECT_EQ(playerscore[2], 5000);
    EXPECT_EQ(playerstars[2][16], 2);
}

// A selected slot counts as used when its loaded profile has a name. loadplayers() sets anything
// else to -1.
TEST_F(PlayerFiles, CurrentPlayerMustNameAUsedSlot) {
    loadplayers(9999);
    playername[5] = "Mo";
    saveplayer(5, 0);
    struct Case { int before, after; };
    // Only slot 5 has a name. Slot 6 is in range but empty; 0, 16, 99 and -7 are outside 1..15; -1
    // stays as it is.
    const Case cases[] = {{5, 5}, {6, -1}, {0, -1}, {16, -1}, {99, -1}, {-7, -1}, {-1, -1}};
    for (const Case &c : cases) {
        currentplayer = c.before;
        loadplayers(0);
        EXPECT_EQ(currentplayer, c.after) << "before " << c.before;
    }
}

// A file whose structure is broken (its size, the name length) is set aside whole.
TEST_F(PlayerFiles, DamagedFilesAreSetAsideAndTheSlotStartsFresh) {
    // Each damage function changes the sound 8331-byte image for "Bob".
    struct Case { const char *what; std::function<void(std::vector<uint8_t> &)> damage; };
    // Each length case isolates one check. Length 9 comes with a file of 8328 + 9 = 8337 bytes, so
    // only the limit of 8 is broken. Length 4 is allowed, but just 3 name bytes follow. The values
    // -1 and INT_MAX would mislead a check that adds the length to 8328 without looking at it
    // first.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t> &d) { d.clear(); }},
        {"100 bytes", [](std::vector<uint8_t> &d) { d.resize(100); }},
        {"one byte short", [](std::vector<uint8_t> &d) { d.resize(8327); }},
        {"name length 9", [](std::vector<uint8_t> &d) { put(d, 8324, 9); d.resize(8337, 'x'); }},
        {"name length past the end", [](std::vector<uint8_t> &d) { put(d, 8324, 4); }},
        {"name length -1", [](std::vector<uint8_t> &d) { put(d, 8324, -1); }},
        {"name length huge", [](std::vector<uint8_t> &d) { put(d, 8324, INT_MAX); }},
        {"all 0xFF", [](std::vector<uint8_t> &d) { d.assign(9000, 0xFF); }},
        {"random garbage", [](std::vector<uint8_t> &d) {
             // A fixed seed gives the same garbage on each run, so a failure can be repeated.
             std::mt19937 rng(12345);
             d.resize(8400);
             for (auto &b : d) b = (uint8_t)rng();
         }},
        // far larger than any player file (8336 bytes at most): not read at all
        {"a megabyte", [](std::vector<uint8_t> &d) { d.resize(1 << 20, 'x'); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The star stands outside the quotes so that the shell expands it. The folder must be
        // empty for each case, otherwise the name players3.ppp.damaged would be taken and a
        // numbered one used.
        std::system(("rm -f '" + dir + "'/*").c_str());
        std::vector<uint8_t> d = goodfile("Bob");
        c.damage(d);
        write("players3.ppp", d);
        // The slot gets other values before loading, since the load has to clear them and not just
        // leave the slot untouched.
        resetplayer(3);
        playername[3] = "Old";
        playerscore[3] = 777;
        testing::internal::CaptureStdout();
        loadplayer(3);
        std::string out = testing::internal::GetCapturedStdout();
        expectfresh(3);
        EXPECT_EQ(lines(out), 1) << out;
        EXPECT_NE(out.find("players3.ppp"), std::string::npos) << out;
        // The broken file is moved, not copied: nothing is left under the old name until the next
        // save.
        EXPECT_FALSE(exists("players3.ppp"));
        EXPECT_EQ(bytes("players3.ppp.damaged"), d);
        // the next save writes a new file and leaves the damaged one alone
        playername[3] = "New";
        saveplayer(3, 0);
        // 8328 bytes plus the three of "New".
        EXPECT_EQ(bytes("players3.ppp").size(), 8331u);
        EXPECT_EQ(bytes("players3.ppp.damaged"), d);
    }
}

// One value out of the range play can give costs only that value: it is repaired (the nearest
// value play can give, a level's stars 0), the rest of the profile is kept, the file as it was
// is copied aside and the repaired profile written in its place. Ranges from the design: level
// and progress 0..125, play mode 1..3, stars and charges 0..3, order size 0..3, wish 0..5,
// delivery 0..1, the resume flag 0..1, the level clock 0..100 hours; a counter up to what play
// can reach (a level's own 1,000,000, lifetime 100,000,000, points 1,000,000,000).
TEST_F(PlayerFiles, AnOutOfRangeFieldIsRepairedAndTheRestKept) {
    struct Case {
        const char *what;
        size_t offset;
        int32_t value;
        // For a bad fish kind this points at the order's size and not at the kind, because the
        // repair empties the whole order.
        int *field;       // where the repaired value lands (slot 3)
        int want;
        const char *named;   // the field as the stdout line names it
    };
    // Offsets are worked out from the format, for instance 1204 + 76 + 20 + 24 for order 2, wish
    // 3. Stars of 259 are 0x103, whose low byte is a valid 3, so a check of one byte would miss
    // them. Bad stars become 0 and not the nearest value: 4 gives 0, while 4 charges give 3.
    const Case cases[] = {
        {"level 126", 16, 126, &playerlevel[3], 125, "level: 126"},
        {"level -1", 16, -1, &playerlevel[3], 0, "level: -1"},
        {"progress 200", 52, 200, &playerprogress[3], 125, "progress: 200"},
        {"mode 0", 20, 0, &playermode[3], 1, "play mode: 0"},
        {"mode 4", 20, 4, &playermode[3], 3, "play mode: 4"},
        {"stars 4 of level 200", 108 + 4 * 199, 4, &playerstars[3][200], 0, "stars of level 200: 4"},
        {"stars 259 of level 5", 108 + 4 * 4, 259, &playerstars[3][5], 0, "stars of level 5: 259"},
        {"stars -1 of level 1", 108, -1, &playerstars[3][1], 0, "stars of level 1: -1"},
        {"charges 4", 912 + 8 * 5, 4, &pucharges[3][6], 3, "charges of power-up 6: 4"},
        {"power-up uses -1", 908, -1, &puused[3][1], 0, "uses of power-up 1: -1"},
        {"order size 4", 1204, 4, &ordersize[3][1], 3, "order slot 1 size: 4"},
        {"order size -1", 1204, -1, &ordersize[3][1], 0, "order slot 1 size: -1"},
        {"fish kind 5 drops the order", 1204 + 68, 5, &ordersize[3][1], 0, "order slot 1 fish kind: 5"},
        {"fish kind 0 in use", 1204 + 68, 0, &ordersize[3][1], 0, "order slot 1 fish kind: 0"},
        {"fish kind 99", 1204 + 68, 99, &ordersize[3][1], 0, "order slot 1 fish kind: 99"},
        {"wish 6", 1204 + 76 + 20 + 24, 6, &orderwish[3][2][3], 5, "order slot 2 wish: 6"},
        {"wish -2", 1204 + 20, -2, &orderwish[3][1][1], 0, "order slot 1 wish: -2"},
        {"delivery 2", 1204 + 24, 2, &orderdelivery[3][1][1], 1, "order slot 1 delivery: 2"},
        {"saved item type 6", 2724 + 20, 6, &saveditemtype[3][1], 0, "saved item 1 type: 6"},
        {"saved item type 1000", 2724 + 28 * 199 + 20, 1000, &saveditemtype[3][200], 0, "saved item 200 type: 1000"},
        {"resume flag 2", 24, 2, &playerresume[3], 1, "resume flag: 2"},
        {"level clock of 200 hours", 40, 720000, &playertime[3], 360000, "level time: 720000"},
        {"score above a lifetime's", 48, 2000000000, &playerscore[3], 1000000000, "score: 2000000000"},
        {"negative score", 48, -5, &playerscore[3], 0, "score: -5"},
        {"dirt cleared 300,000,000", 68, 300000000, &playerdirtcleared[3], 1000000, "dirt cleared: 300000000"},
        {"lava and oil cleared", 8, INT_MAX, &playerlavaoilcleared[3], 1000000, "lava and oil cleared"},
        {"items removed", 64, INT_MIN, &playeritemsremoved[3], 0, "items removed"},
        {"fish freed", 72, 1 << 30, &playerfishfreed[3], 1000000, "fish freed"},
        {"tiles cleared", 80, 1 << 30, &playertilescleared[3], 100000000, "tiles cleared"},
        {"oil cleared", 88, -1, &playeroilcleared[3], 0, "oil cleared"},
        {"moves", 92, 1 << 30, &playermoves[3], 100000000, "moves"},
        {"order fish of the level", 1196, 1 << 29, &playerfishes[3], 1000000, "order fish of the level"},
        {"trophy state past the count-up", 956 + 8 * 4, 1 << 20, &playertrophies[3][5], 20, "trophy 5: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -f '" + dir + "'/*").c_str());
        std::vector<uint8_t> d = goodfile("Bob");
        // Just one integer differs from the sound image, so any other change after loading is a
        // side effect of the repair.
        put(d, c.offset, c.value);
        write("players3.ppp", d);
        resetplayer(3);
        testing::internal::CaptureStdout();
        loadplayer(3);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(*c.field, c.want);
        // one line naming the file and the field
        EXPECT_EQ(lines(out), 1) << out;
        EXPECT_NE(out.find("players3.ppp damaged (" + std::string(c.named)), std::string::npos) << out;
        // the rest of the profile is kept
        EXPECT_EQ(playername[3], "Bob");
        EXPECT_EQ(playerid[3], 4711);
        // The neighbouring values are checked except where the case itself damaged them.
        if (c.offset != 16) {
            EXPECT_EQ(playerlevel[3], 12);
        }
        if (c.offset != 52) {
            EXPECT_EQ(playerprogress[3], 14);
        }
        if (c.offset != 48) {
            EXPECT_EQ(playerscore[3], 8200);
        }
        if (c.offset != 108 + 4 * 4) {
            EXPECT_EQ(playerstars[3][5], 3);
        }
        // Needs no exception: the case with too many charges hits power-up 6, not 2.
        EXPECT_EQ(pucharges[3][2], 2);
        // the file as read is kept aside; the repaired profile is in its place and loads quietly
        EXPECT_EQ(bytes("players3.ppp.damaged"), d);
        std::vector<uint8_t> now = bytes("players3.ppp");
        // An empty string from checkplayerfile() means that nothing is wrong with the image.
        EXPECT_EQ(checkplayerfile(now), "");
        // The file on disk equals what the slot in memory would give, so repaired memory and
        // repaired file agree, and a second load finds nothing more to report.
        EXPECT_EQ(now, playerfiledata(3));
        testing::internal::CaptureStdout();
        loadplayer(3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

// Several bad values are each repaired; the line names the first ones and counts the rest.
TEST_F(PlayerFiles, ManyBadFieldsAreRepairedInOneLine) {
    std::vector<uint8_t> d = goodfile("Bob");
    // Spoils the stars of all 200 levels, including level 5, which goodfile() had set to a valid
    // 3.
    for (int l = 1; l <= 200; l++) put(d, 108 + 4 * (l - 1), 7);
    write("players3.ppp", d);
    resetplayer(3);
    testing::internal::CaptureStdout();
    loadplayer(3);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines(out), 1) << out;
    EXPECT_NE(out.find("stars of level 1: 7 set to 0"), std::string::npos) << out;
    // Four fields are named in full and the other 200 - 4 = 196 are counted.
    EXPECT_NE(out.find("and 196 more fields"), std::string::npos) << out;
    for (int l = 1; l <= 200; l++) EXPECT_EQ(playerstars[3][l], 0) << l;
    EXPECT_EQ(playername[3], "Bob");
    EXPECT_EQ(playerprogress[3], 14);
}

TEST_F(PlayerFiles, ADamagedFileNeverReplacesAnEarlierOne) {
    // All three are shorter than 8328 bytes, so each is set aside whole. Their sizes and contents
    // differ, which shows which one ended up under which name.
    std::vector<uint8_t> first(50, 1), second(60, 2), third(8327, 0);
    write("players7.ppp", first);
    loadplayer(7);
    write("players7.ppp", second);
    loadplayer(7);
    write("players7.ppp", third);
    loadplayer(7);
    // The first free name is taken: no number for the first file, then 2, then 3.
    EXPECT_EQ(bytes("players7.ppp.damaged"), first);
    EXPECT_EQ(bytes("players7.ppp.damaged2"), second);
    EXPECT_EQ(bytes("players7.ppp.damaged3"), third);
    EXPECT_FALSE(exists("players7.ppp"));
}

TEST_F(PlayerFiles, UnusualButSoundFilesAreAccepted) {
    struct Case { const char *what; std::function<void(std::vector<uint8_t> &)> change; std::string name; };
    // The name ends where its length says, so bytes after it are ignored, and with length 0 even
    // "Bob" counts as such a tail. The fish kind is judged only in an order that is in use: kind 5
    // passes here in order 2, whose size is 0, but costs order 1 its contents in the repair test.
    const Case cases[] = {
        {"unchanged", [](std::vector<uint8_t> &) {}, "Bob"},
        {"bytes after the name", [](std::vector<uint8_t> &d) { d.push_back('!'); d.push_back('?'); }, "Bob"},
        {"name of 8", [](std::vector<uint8_t> &d) {
             // Cuts off "Bob" but keeps the length field, so the new name starts at 8328 again.
             d.resize(8328);
             put(d, 8324, 8);
             for (char ch : std::string("Abcdefgh")) d.push_back((uint8_t)ch);
         }, "Abcdefgh"},
        {"name length 0 with bytes after", [](std::vector<uint8_t> &d) { put(d, 8324, 0); }, ""},
        {"blanks around the name", [](std::vector<uint8_t> &d) {
             d.resize(8328);
             // The stored length counts the blanks too, 1 + 3 + 2 = 6; they are trimmed only when
             // the name is loaded.
             put(d, 8324, 6);
             for (char ch : std::string(" Zoe  ")) d.push_back((uint8_t)ch);
         }, "Zoe"},
        {"level and progress 125, mode 1", [](std::vector<uint8_t> &d) {
             put(d, 16, 125); put(d, 52, 125); put(d, 20, 1);
         }, "Bob"},
        {"empty order slot with any kind", [](std::vector<uint8_t> &d) { put(d, 1204 + 76 + 68, 5); }, "Bob"},
        {"every fish kind with pictures", [](std::vector<uint8_t> &d) {
             // Ten orders of size 1, one for each kind. The size matters, as the kind of an empty
             // order is not looked at.
             const int kinds[] = {1, 2, 3, 4, 7, 8, 13, 14, 15, 16};
             for (int o = 0; o < 10; o++) { put(d, 1204 + 76 * o, 1); put(d, 1204 + 76 * o + 68, kinds[o]); }
         }, "Bob"},
        {"every saved item type", [](std::vector<uint8_t> &d) {
             const int types[] = {0, 1, 2, 3, 4, 5, 7, 10, 13, 14, 15, 16, 17, 18, 999};
             for (int i = 0; i < 15; i++) put(d, 2724 + 28 * i + 20, types[i]);
         }, "Bob"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -f '" + dir + "'/*").c_str());
        std::vector<uint8_t> d = goodfile("Bob");
        c.change(d);
        // The checker and the loader must agree: the image passes here, and the load below stays
        // silent and sets no copy aside.
        EXPECT_EQ(checkplayerfile(d), "");
        write("players3.ppp", d);
        resetplayer(3);
        testing::internal::CaptureStdout();
        loadplayer(3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(playername[3], c.name);
        EXPECT_EQ(playerid[3], 4711);
        EXPECT_EQ(playerscore[3], 8200);
        EXPECT_FALSE(exists("players3.ppp.damaged"));
    }
}

TEST_F(PlayerFiles, AMissingFileGivesAFreshSlotAndOneLine) {
    // Old contents must not survive when there is nothing to load.
    playername[6] = "Gone";
    playerscore[6] = 10;
    testing::internal::CaptureStdout();
    loadplayer(6);
    std::string out = testing::internal::GetCapturedStdout();
    expectfresh(6);
    EXPECT_EQ(lines(out), 1);
    EXPECT_NE(out.find("players6.ppp"), std::string::npos);
}

TEST_F(PlayerFiles, SaveStoppedAfterTheTemporaryFileLeavesTheOldFile) {
    // The slot still holds the values of the image, so the save that follows must write exactly
    // these bytes.
    std::vector<uint8_t> old = goodfile("Keep");
    saveplayer(3, 0);
    ASSERT_EQ(bytes("players3.ppp"), old);
    // the program died after writing the temporary file of the next save, before the rename
    playername[3] = "Lost";
    playerscore[3] = 1;
    // The temporary file is a complete, valid profile. If the loader ever picked it up, the name
    // "Lost" would appear without any complaint.
    write(".players3.ppp.tmpQ1w2E3", playerfiledata(3));
    resetplayer(3);
    testing::internal::CaptureStdout();
    loadplayers(0);
    // The output is dropped unchecked, because only slot 3 has a file here and the other slots
    // have something to report.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(playername[3], "Keep");
    EXPECT_EQ(playerscore[3], 8200);
    EXPECT_EQ(bytes("players3.ppp"), old);
    EXPECT_FALSE(exists("players3.ppp.damaged"));
}

TEST_F(PlayerFiles, SaveThatFailsMidWriteLeavesTheOldFile) {
    std::vector<uint8_t> old = goodfile("Keep");
    saveplayer(3, 0);
    playername[3] = "New";
    playerscore[3] = 99;
    // a full disk: writes beyond 4096 bytes fail
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write just fails with an error, as it would on a full disk.
    void (*oldhandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights. At
    // 4096 bytes the limit stops a profile about halfway.
    small.rlim_cur = 4096;
    testing::internal::CaptureStdout();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveplayer(3, 0);
    // The limit applies to every file the process writes, so it is lifted straight after the save,
    // before anything else is written or checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldhandler);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines(out), 1) << out;
    // The old file is intact because the new data goes to a temporary file, which takes the old
    // one's place only once it is complete.
    EXPECT_EQ(bytes("players3.ppp"), old);
    EXPECT_EQ(listing().size(), 1u);   // the partial temporary file is gone
    resetplayer(3);
    loadplayer(3);
    EXPECT_EQ(playername[3], "Keep");
    EXPECT_EQ(playerscore[3], 8200);
}

TEST_F(PlayerFiles, ASaveIntoAMissingFolderKeepsRunning) {
    userpath = dir + "/no/such/folder/";
    playername[2] = "Ivy";
    testing::internal::CaptureStdout();
    saveplayer(2, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines(out), 1);
    // A failed save costs one line of output and leaves the profile in memory as it was.
    EXPECT_EQ(playername[2], "Ivy");
    saveplayer(0, 0);    // slots outside 1..15 write nothing
    saveplayer(16, 1);
    // The listing shows the test's own folder, so it also proves that the save did not create the
    // path it could not find.
    EXPECT_TRUE(listing().empty());
}

namespace {

// Fills the live board and a different saved board for slot s.
void setboards(int s) {
    // The live board varies from cell to cell while the saved one is the same throughout, so the
    // file shows which of them was written. Live item types are 1 to 5 and never the saved 999.
    // Every fifteenth item has y = -20, which takes a negative position through the file as well.
    for (int i = 1; i <= 200; i++) {
        celltile[i] = i % 4;
        cellstone[i] = i % 2;
        cellchain[i] = (i / 2) % 2;
        itemx[i] = 48 * (i % 20);
        itemy[i] = 48 * (i % 15) - 20;
        itemtype[i] = i % 5 + 1;
        itemchained[i] = (i / 3) % 2;
        savedtile[s][i] = 1;
        savedstone[s][i] = 0;
        savedchaincell[s][i] = 1;
        saveditemx[s][i] = 96;
        saveditemy[s][i] = 76;
        saveditemtype[s][i] = 999;
        saveditemchained[s][i] = 0;
    }
}

}  // namespace

TEST_F(PlayerFiles, OnlyASaveDuringPlayMarksTheLevelResumable) {
    // The inputs that decide whether a save counts as leaving a level midway: screen, level, win
    // counter, scene end panel, the mark argument and the selected player.
    struct Case {
        const char *what;
        int scr, level, win, sceneend, mark, cur;
        bool marked;
    };
    // The level is marked only on screen 12, with mark 1 and for the selected player. Which
    // end-of-level sign counts depends on the kind of level: a running win counter blocks the mark
    // in match-3 level 5 but not in adventure level 9, where the scene end panel blocks it.
    const Case cases[] = {
        {"match-3 in play, game menu", 12, 5, 0, 0, 1, 2, true},
        {"match-3 won", 12, 5, 30, 0, 1, 2, false},
        {"match-3 level-end save", 12, 5, 0, 0, 0, 2, false},
        {"hidden object in play", 12, 4, 0, 0, 1, 2, true},
        {"hidden object, skip popup level-end save", 12, 4, 0, 0, 0, 2, false},
        {"adventure, scene end panel showing", 12, 9, 0, 1, 1, 2, false},
        {"adventure with a win counter running", 12, 9, 30, 0, 1, 2, true},
        {"map screen", 13, 5, 0, 0, 1, 2, false},
        {"main menu", 0, 5, 0, 0, 1, 2, false},
        {"another slot than the current player", 12, 5, 0, 0, 1, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetplayer(2);
        playername[2] = "Ann";
        // The profile holds 11 and the live game 345, so the level score in the file tells which
        // one was saved.
        playerlevelscore[2] = 11;
        setboards(2);
        screen = c.scr;
        gamelevel = c.level;
        wincounter = c.win;
        sceneendpopup = c.sceneend;
        currentplayer = c.cur;
        levelscore = 345;
        saveplayer(2, c.mark);
        std::vector<uint8_t> d = bytes("players2.ppp");
        EXPECT_EQ(at(d, 24), c.marked ? 1 : 0);      // resume flag
        EXPECT_EQ(at(d, 56), c.marked ? 345 : 11);   // level score
        // The flag is set in memory too, not just in the file.
        EXPECT_EQ(playerresume[2], c.marked ? 1 : 0);
        // Samples cells 1, 38, 75, 112, 149 and 186. In each of them the live position and type
        // differ from the saved ones. Without the mark, the earlier saved board has to stay in
        // place and not be cleared.
        for (int i = 1; i <= 200; i += 37) {
            size_t b = 2724 + 28 * (i - 1);
            EXPECT_EQ(at(d, b), c.marked ? celltile[i] : 1);
            EXPECT_EQ(at(d, b + 4), c.marked ? cellstone[i] : 0);
            EXPECT_EQ(at(d, b + 8), c.marked ? cellchain[i] : 1);
            EXPECT_EQ(at(d, b + 12), c.marked ? itemx[i] : 96);
            EXPECT_EQ(at(d, b + 16), c.marked ? itemy[i] : 76);
            EXPECT_EQ(at(d, b + 20), c.marked ? itemtype[i] : 999);
            EXPECT_EQ(at(d, b + 24), c.marked ? itemchained[i] : 0);
        }
    }
}

// There is one live board for all players but a saved board for each slot. The steps switch
// players in between, to show that one player's live board never reaches another's profile.
TEST_F(PlayerFiles, EachProfileKeepsItsOwnSavedBoard) {
    // A leaves a level through the game menu
    playername[1] = "A";
    playername[2] = "B";
    currentplayer = 1;
    screen = SCREEN_GAME;
    gamelevel = 5;
    itemtype[1] = 3;
    itemx[1] = 144;
    saveplayer(1, 1);
    // B plays another level and leaves it too
    currentplayer = 2;
    gamelevel = 7;
    itemtype[1] = 5;
    itemx[1] = 480;
    saveplayer(2, 1);
    // A is selected again and quits from the map
    currentplayer = 1;
    screen = SCREEN_MAP;
    // Asks for the mark, but from the map. The live board still holds B's level (x = 480), so it
    // must not be copied; A keeps the flag and board saved earlier.
    saveplayer(1, 1);
    std::vector<uint8_t> a = bytes("players1.ppp"), b = bytes("players2.ppp");
    EXPECT_EQ(at(a, 24), 1);
    EXPECT_EQ(at(a, 2724 + 20), 3);
    EXPECT_EQ(at(a, 2724 + 12), 144);
    EXPECT_EQ(at(b, 24), 1);
    EXPECT_EQ(at(b, 2724 + 20), 5);
    EXPECT_EQ(at(b, 2724 + 12), 480);
}

namespace {

// Marks a field that a reset must leave alone. It cannot be confused with a real expectation,
// which here lies between -9999 and 3.
const int KEEP = INT_MIN;

// One field and its expected value after each of the three resets. ref returns the field of a
// given slot by reference, so the same row can look at the reset slot and at an untouched one.
struct ResetRow {
    const char *field;
    std::function<int &(int)> ref;
    int afterreset, afterprogress, afternewlevel;
};

std::vector<ResetRow> resetrows() {
    // The array pointer is captured by value, so the accessor stays valid after this function has
    // returned. The loops below capture their index by value for the same reason.
    auto scalar = [](int *a) { return [a](int s) -> int & { return a[s]; }; };
    // The score has no row because its fate depends on the level; it has a test of its own. Note
    // playerreserved9, which a full reset sets to 0 but a progress reset to 3.
    std::vector<ResetRow> rows = {
        {"playerid", scalar(playerid), -9999, KEEP, KEEP},
        {"playerreserved1", scalar(playerreserved1), 1, KEEP, KEEP},
        {"playerreserved8", scalar(playerreserved8), 1, KEEP, KEEP},
        {"playerreserved12", scalar(playerreserved12), 1, KEEP, KEEP},
        {"playerreserved9", scalar(playerreserved9), 0, 3, KEEP},
        {"playerreserved16", scalar(playerreserved16), 0, KEEP, KEEP},
        {"playermode", scalar(playermode), 3, 3, KEEP},
        {"playerlevel", scalar(playerlevel), 0, 0, KEEP},
        {"playerprogress", scalar(playerprogress), 0, 0, KEEP},
        {"playerlevelscore", scalar(playerlevelscore), 0, 0, KEEP},
        {"playerresume", scalar(playerresume), 0, 0, 0},
        {"playertime", scalar(playertime), 0, 0, 0},
        {"playerdirtcleared", scalar(playerdirtcleared), 0, 0, 0},
        {"playerlavaoilcleared", scalar(playerlavaoilcleared), 0, 0, 0},
        {"playerreserved20", scalar(playerreserved20), 0, 0, 0},
        {"playerfishes", scalar(playerfishes), 0, 0, 0},
        {"playeritemsremoved", scalar(playeritemsremoved), 0, 0, KEEP},
        {"playerfishfreed", scalar(playerfishfreed), 0, 0, KEEP},
        {"playertilescleared", scalar(playertilescleared), 0, 0, KEEP},
        {"playeroilcleared", scalar(playeroilcleared), 0, 0, KEEP},
        {"playermoves", scalar(playermoves), 0, 0, KEEP},
        {"playerreserved2", scalar(playerreserved2), 0, 0, KEEP},
        {"playerreserved4", scalar(playerreserved4), 0, 0, KEEP},
        {"playerreserved22", scalar(playerreserved22), 0, 0, KEEP},
        {"playerreserved25", scalar(playerreserved25), 0, 0, KEEP},
        {"playerreserved26", scalar(playerreserved26), 0, 0, KEEP},
        {"playerreserved27", scalar(playerreserved27), 0, 0, KEEP},
        {"playerreserved29", scalar(playerreserved29), 0, 0, KEEP},
    };
    // The first, a middle and the last level, to catch a loop that stops one short.
    for (int l : {1, 100, 200})
        rows.push_back({"playerstars", [l](int s) -> int & { return playerstars[s][l]; }, 0, 0, KEEP});
    for (int i : {1, 6}) {
        rows.push_back({"puused", [i](int s) -> int & { return puused[s][i]; }, 0, 0, KEEP});
        rows.push_back({"pucharges", [i](int s) -> int & { return pucharges[s][i]; }, 0, 0, KEEP});
    }
    for (int i : {1, 20, 30}) {
        rows.push_back({"playertrophies", [i](int s) -> int & { return playertrophies[s][i]; }, 0, 0, KEEP});
        // A new level clears hostate but keeps the trophies, although the two are stored side by
        // side.
        rows.push_back({"hostate", [i](int s) -> int & { return hostate[s][i]; }, 0, 0, 0});
    }
    for (int o : {1, 20}) {
        rows.push_back({"ordersize", [o](int s) -> int & { return ordersize[s][o]; }, 0, 0, 0});
        rows.push_back({"orderx", [o](int s) -> int & { return orderx[s][o]; }, 0, 0, 0});
        rows.push_back({"ordery", [o](int s) -> int & { return ordery[s][o]; }, 0, 0, 0});
        rows.push_back({"orderkind", [o](int s) -> int & { return orderkind[s][o]; }, 0, 0, 0});
        // Of the order fields listed, only orderwait and orderreserved5 survive the start of a new
        // level.
        rows.push_back({"orderwait", [o](int s) -> int & { return orderwait[s][o]; }, 0, 0, KEEP});
        rows.push_back({"orderreserved5", [o](int s) -> int & { return orderreserved5[s][o]; }, 0, 0, KEEP});
        rows.push_back({"orderreserved9", [o](int s) -> int & { return orderreserved9[s][o]; }, 0, 0, 0});
        rows.push_back({"orderreserved13", [o](int s) -> int & { return orderreserved13[s][o]; }, 0, 0, 0});
        rows.push_back({"orderwish 3", [o](int s) -> int & { return orderwish[s][o][3]; }, 0, 0, 0});
        rows.push_back({"orderdelivery 1", [o](int s) -> int & { return orderdelivery[s][o][1]; }, 0, 0, 0});
        rows.push_back({"orderwishreserved 2", [o](int s) -> int & { return orderwishreserved[s][o][2]; }, 0, 0, 0});
    }
    for (int i : {1, 200}) {
        // The saved board also stays through a new level; it is the resume flag that is cleared
        // there.
        rows.push_back({"savedtile", [i](int s) -> int & { return savedtile[s][i]; }, 0, 0, KEEP});
        rows.push_back({"saveditemtype", [i](int s) -> int & { return saveditemtype[s][i]; }, 0, 0, KEEP});
        rows.push_back({"saveditemchained", [i](int s) -> int & { return saveditemchained[s][i]; }, 0, 0, KEEP});
    }
    return rows;
}

// Every integer of the slot set to a non-zero value (and the level to the given one).
void fillprofile(int s, int level) {
    auto fields = fileoffsets(s);
    // The values run 5, 6, 7 and repeat. None of them is a value that a reset writes (0, 1, 3 or
    // -9999), so a cleared field and a kept one always look different.
    for (size_t k = 0; k < fields.size(); k++) *fields[k].first = 5 + (int)k % 3;
    playername[s] = "Zed";
    // Comes after the loop, which fills playerlevel too and would overwrite it.
    playerlevel[s] = level;
}

}  // namespace

TEST_F(PlayerFiles, ResetsKeepAndDropExactlyTheirFields) {
    for (int which = 0; which < 3; which++) {
        for (const ResetRow &r : resetrows()) {
            SCOPED_TRACE(std::string(r.field) + " reset " + std::to_string(which));
            // Both slots are filled afresh for each row, since the reset before has emptied slot
            // 4.
            fillprofile(4, 50);
            fillprofile(5, 50);
            int before = r.ref(4);
            // The new-level reset takes no slot and works on the selected player, so one must be
            // selected.
            currentplayer = 4;
            testing::internal::CaptureStdout();
            if (which == 0) resetplayer(4);
            if (which == 1) resetplayerprogress(4);
            if (which == 2) reset_player_data_for_new_level();
            std::string out = testing::internal::GetCapturedStdout();
            int expect = which == 0 ? r.afterreset : which == 1 ? r.afterprogress : r.afternewlevel;
            EXPECT_EQ(r.ref(4), expect == KEEP ? before : expect);
            // Slots 4 and 5 were filled alike, so the value noted for slot 4 is also the one slot
            // 5 must still have.
            EXPECT_EQ(r.ref(5), before) << "another slot changed";
            // Only the new-level reset prints, and what it prints is its own name.
            EXPECT_EQ(out, which == 2 ? "reset_player_data_for_new_level()\n" : "");
        }
    }
    fillprofile(4, 50);
    resetplayer(4);
    EXPECT_EQ(playername[4], "");
    fillprofile(4, 50);
    resetplayerprogress(4);
    // Here the two resets differ most for the player: a full reset frees the slot, a progress
    // reset keeps the name.
    EXPECT_EQ(playername[4], "Zed");
}

TEST_F(PlayerFiles, ANewGameKeepsTheScoreFromLevel120On) {
    struct Case { int level; bool kept; };
    // 119 and 120 lie on either side of the limit. The same reset also sets the level to 0, so the
    // decision about the score has to rest on the level held before that.
    for (Case c : {Case{119, false}, Case{120, true}, Case{124, true}, Case{0, false}}) {
        fillprofile(4, c.level);
        playerscore[4] = 31000;
        resetplayerprogress(4);
        EXPECT_EQ(playerscore[4], c.kept ? 31000 : 0) << "level " << c.level;
        EXPECT_EQ(playerstars[4][7], 0);
        EXPECT_EQ(playertrophies[4][3], 0);
        EXPECT_EQ(pucharges[4][2], 0);
        EXPECT_EQ(playermoves[4], 0);
        EXPECT_EQ(playerlevel[4], 0);
    }
}

TEST_F(PlayerFiles, NewLevelResetWithoutAPlayerChangesNothing) {
    fillprofile(1, 30);
    // With no player selected the index would be -1, so the reset must stop before touching any
    // slot. The line is printed all the same.
    currentplayer = -1;
    testing::internal::CaptureStdout();
    reset_player_data_for_new_level();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "reset_player_data_for_new_level()\n");
    // The filling gave this field the value 6; a reset of slot 1 would have made it 0.
    EXPECT_NE(playertime[1], 0);
}

// playerorder maps a rank to a slot, both counted from 1.
TEST_F(PlayerFiles, SortPlayersRanksByScoreAndKeepsSlotOrderOnTies) {
    for (int s = 1; s <= 15; s++) playerscore[s] = 0;
    sortplayers();
    for (int i = 1; i <= 15; i++) EXPECT_EQ(playerorder[i], i);
    playerscore[1] = 50;
    playerscore[2] = 70;
    playerscore[3] = 50;
    playerscore[9] = 50;
    playerscore[15] = 900;
    sortplayers();
    // 900 for slot 15, then 70 for slot 2, then the three scores of 50 in slot order 1, 3, 9, then
    // the zeros, again in slot order. An unstable sort could mix up the equal ones.
    const int expect[] = {15, 2, 1, 3, 9, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};
    for (int i = 1; i <= 15; i++) EXPECT_EQ(playerorder[i], expect[i - 1]) << "rank " << i;
}

TEST_F(PlayerFiles, BestTimesAreTrimmedOnReadAndPaddedOnWrite) {
    loadbesttimes(9999);
    besttime[1] = 75;
    besttimename[1] = "Bob";
    besttime[200] = 3;
    besttimename[200] = "  Ann Lee";
    besttimename[50] = "ThirteenChars";
    savebesttimes();
    // Saving pads the name in memory as well, so until the next load the table holds names of 12
    // characters with trailing blanks.
    EXPECT_EQ(besttimename[1], "Bob         ");
    std::vector<uint8_t> bt = bytes("besttimes.ppp");
    ASSERT_EQ(bt.size(), 3200u);
    EXPECT_EQ(at(bt, 0), 75);
    EXPECT_EQ(std::string(bt.begin() + 4, bt.begin() + 16), "Bob         ");
    // Entry e starts at 16 * (e - 1), so entry 200 is at 3184.
    EXPECT_EQ(at(bt, 16 * 199), 3);
    // Leading blanks are written as they are; it is the read that trims both ends, giving "Ann
    // Lee" below.
    EXPECT_EQ(std::string(bt.begin() + 16 * 199 + 4, bt.end()), "  Ann Lee   ");
    // Thirteen characters are cut to the twelve that fit, so the next record is not overwritten.
    EXPECT_EQ(std::string(bt.begin() + 16 * 49 + 4, bt.begin() + 16 * 50), "ThirteenChar");
    loadbesttimes(0);
    EXPECT_EQ(besttime[1], 75);
    EXPECT_EQ(besttimename[1], "Bob");
    EXPECT_EQ(besttime[200], 3);
    EXPECT_EQ(besttimename[200], "Ann Lee");
    EXPECT_EQ(besttime[2], -1);
    EXPECT_EQ(besttimename[2], "");
}

TEST_F(PlayerFiles, AShortBestTimesFileGivesAnEmptyTable) {
    // One byte short of 3200. The 199 complete records are not used either: any of them would give
    // a time other than -1.
    write("besttimes.ppp", std::vector<uint8_t>(3199, 'a'));
    besttime[3] = 40;
    besttimename[3] = "X";
    testing::internal::CaptureStdout();
    loadbesttimes(0);
    // The problem is reported in one line, but unlike a damaged player file this one is neither
    // renamed nor copied.
    EXPECT_EQ(lines(testing::internal::GetCapturedStdout()), 1);
    EXPECT_EQ(besttime[3], -1);
    EXPECT_EQ(besttimename[3], "");
    EXPECT_EQ(bytes("besttimes.ppp").size(), 3199u);   // left as it was
}

// Runs the real start-up calls twice and so does without the fixture. It needs its own folder, and
// the state in memory is wiped between the two starts.
TEST(PlayerStartUp, FirstStartWritesFreshFilesAndTheNextStartReadsThem) {
    char tmpl[] = "/tmp/cv2startup-XXXXXX";
    std::string home = mkdtemp(tmpl);
    // Must be set before makepath(), so that the folder is made below the temporary one.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    SetAppTitle("Coralvane 2");
    testing::internal::CaptureStdout();
    makepath();
    // 1 means that makepath() had to create the folder. The second start finds it and gets 0.
    ASSERT_EQ(userpathcreated, 1);
    loadall();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(currentplayer, -1);
    for (int s = 1; s <= 15; s++) {
        std::vector<uint8_t> d;
        ASSERT_TRUE(ReadWholeFile(playerfilename(s), d)) << s;
        EXPECT_EQ(d.size(), 8328u);
        EXPECT_EQ(playername[s], "");
    }
    std::vector<uint8_t> bt;
    ASSERT_TRUE(ReadWholeFile(userpath + "besttimes.ppp", bt));
    EXPECT_EQ(bt.size(), 3200u);

    // a player is made and selected, then the game ends
    playername[4] = "Ula";
    playerlevel[4] = 8;
    playerprogress[4] = 9;
    playerscore[4] = 2500;
    saveplayer(4, 0);
    currentplayer = 4;
    // Has to follow the selection of player 4, because the settings carry the selected player to
    // the next start.
    savesettings(0);
    for (int s = 1; s <= 15; s++) resetplayer(s);
    // Together with the loop above, this leaves the disk as the only source for the checks after
    // the second start.
    currentplayer = -1;

    testing::internal::CaptureStdout();
    makepath();
    EXPECT_EQ(userpathcreated, 0);
    loadall();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("player file"), std::string::npos) << out;
    // The selection survives loading because slot 4 has a name; for an empty slot it would have
    // been set back to -1.
    EXPECT_EQ(currentplayer, 4);
    EXPECT_EQ(playername[4], "Ula");
    EXPECT_EQ(playerprogress[4], 9);
    EXPECT_EQ(playerscore[4], 2500);
    std::system(("rm -rf '" + home + "'").c_str());
    currentplayer = -1;
}
