// The faults a damaged-file run found, each shown mended: best times checked on load, a player
// file that is missing, a folder or a link to nowhere said as such, a failed settings save
// said, the temporary files of interrupted saves removed at start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "game/players.h"
#include "game/win.h"
#include "headless_run.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

std::string tempdir() {
    char tmpl[] = "/tmp/cv2faults-XXXXXX";
    return mkdtemp(tmpl);
}

void writebytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One best-times record as the file format lays it out: a 32-bit little-endian time, then
// the name in exactly 12 bytes padded with spaces.
std::string record(int32_t t, std::string name) {
    std::string r(4, '\0');
    for (int b = 0; b < 4; b++) r[b] = (char)((uint32_t)t >> (8 * b) & 0xff);
    name.resize(12, ' ');
    return r + name;
}

std::string freshtimes() {
    std::string d;
    for (int e = 1; e <= 200; e++) d += record(-1, "");
    return d;
}

std::string withrecord(std::string d, int entry, int32_t t, const std::string &name) {
    std::string r = record(t, name);
    d.replace((size_t)(entry - 1) * 16, 16, r);
    return d;
}

// ---------------------------------------------------------------- best times
struct TimesCase {
    const char *what;
    std::string file;         // "" = make a folder in its place
    int entry;                // the entry looked at
    int time;                 // what it holds after loading
    const char *name;
    const char *line;         // a part of the stdout line, "" = no line
};

class BestTimes : public ::testing::TestWithParam<TimesCase> {};

TEST_P(BestTimes, OnlyTimesALevelCanHaveAreTaken) {
    const TimesCase &c = GetParam();
    std::string dir = tempdir();
    userpath = dir + "\\";
    std::string path = dir + "/besttimes.ppp";
    if (c.file.empty()) fs::create_directory(path);
    else writebytes(path, c.file);
    for (int e = 1; e <= 200; e++) besttime[e] = 77, besttimename[e] = "stale";
    testing::internal::CaptureStdout();
    loadbesttimes(0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(besttime[c.entry], c.time) << c.what;
    EXPECT_EQ(besttimename[c.entry], c.name) << c.what;
    if (c.line[0]) EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
    else EXPECT_EQ(out.find("besttimes.ppp"), std::string::npos) << c.what << ": " << out;
    // the file itself is never rewritten by loading
    if (!c.file.empty()) EXPECT_EQ(headlessrun::readfile(path), c.file) << c.what;
    else EXPECT_TRUE(fs::is_directory(path));
    fs::remove_all(dir);
}

const std::string fresh = freshtimes();
const std::string playerbytes = [] {
    std::string d(8328 + 3, '\0');
    d[0] = 1;          // reserved 1, then small numbers all through
    d[20] = 3;         // play mode
    d[8324] = 3;       // name length
    d.replace(8328, 3, "Ann");
    return d;
}();

INSTANTIATE_TEST_SUITE_P(
    Table, BestTimes,
    ::testing::Values(
        TimesCase{"fresh file", fresh, 9, -1, "", ""},
        TimesCase{"a kept time", withrecord(fresh, 5, 125, "Mira"), 5, 125, "Mira", ""},
        TimesCase{"time zero", withrecord(fresh, 6, 0, "Ole"), 6, 0, "Ole", ""},
        TimesCase{"negative time", withrecord(fresh, 7, -5, "Eve"), 7, -1, "", "dropped"},
        TimesCase{"a time no level can take", withrecord(fresh, 8, 2000000000, "Max"), 8, -1, "", "dropped"},
        TimesCase{"good beside a bad one", withrecord(withrecord(fresh, 8, -77, "x"), 9, 300, "Kim"), 9, 300,
                  "Kim", "dropped"},
        TimesCase{"a control byte in the name", withrecord(fresh, 10, 60, std::string("Jo\x01n")), 10, -1, "",
                  "dropped"},
        TimesCase{"a player file in its place", playerbytes, 1, -1, "", "damaged"},
        TimesCase{"cut short", fresh.substr(0, 3199), 1, -1, "", "damaged"},
        TimesCase{"one byte too many", fresh + "x", 1, -1, "", "damaged"},
        TimesCase{"a folder in its place", "", 1, -1, "", "a folder"}),
    [](const ::testing::TestParamInfo<TimesCase> &i) {
        std::string n = i.param.what;
        for (char &ch : n)
            if (!std::isalnum((unsigned char)ch)) ch = '_';
        return n;
    });

TEST(BestTimes, RandomBytesAreNotTakenAsTimes) {
    std::string dir = tempdir();
    userpath = dir + "\\";
    std::string d(3200, '\0');
    unsigned s = 12345;
    for (char &ch : d) ch = (char)((s = s * 1103515245u + 12345u) >> 16);
    writebytes(dir + "/besttimes.ppp", d);
    testing::internal::CaptureStdout();
    loadbesttimes(0);
    std::string out = testing::internal::GetCapturedStdout();
    // a kept entry holds a time 0..100 hours or none, and a name of printable characters
    int kept = 0;
    for (int e = 1; e <= 200; e++) {
        EXPECT_TRUE(besttime[e] == -1 || (besttime[e] >= 0 && besttime[e] <= 360000)) << e;
        for (unsigned char ch : besttimename[e]) EXPECT_GE(ch, 32) << e;
        if (besttime[e] != -1) kept++;
    }
    EXPECT_LT(kept, 5);
    EXPECT_NE(out.find("dropped"), std::string::npos) << out;
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- player files
struct SlotCase {
    const char *what;
    int make;   // 0 nothing, 1 a folder, 2 a link to nowhere
    const char *said;
};

class PlayerFileAbsent : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PlayerFileAbsent, SaidAsWhatItIs) {
    const SlotCase &c = GetParam();
    std::string dir = tempdir();
    userpath = dir + "\\";
    std::string path = dir + "/players4.ppp";
    if (c.make == 1) fs::create_directory(path);
    if (c.make == 2) fs::create_symlink(dir + "/elsewhere.ppp", path);
    playername[4] = "Old";
    testing::internal::CaptureStdout();
    loadplayer(4);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(std::string("players4.ppp ") + c.said), std::string::npos) << out;
    EXPECT_EQ(playername[4], "");
    EXPECT_EQ(playermode[4], 3);   // the slot starts fresh
    // saving the slot leaves what is in the file's place as it is
    testing::internal::CaptureStdout();
    saveplayer(4, 0);
    out = testing::internal::GetCapturedStdout();
    if (c.make == 1) {
        EXPECT_TRUE(fs::is_directory(path));
    }
    if (c.make == 2) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    }
    if (c.make != 0) {
        EXPECT_NE(out.find("not written"), std::string::npos) << out;
    } else {
        EXPECT_EQ(fs::file_size(path), 8328u);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFileAbsent,
                         ::testing::Values(SlotCase{"missing", 0, "missing"}, SlotCase{"folder", 1, "a folder"},
                                           SlotCase{"link", 2, "a broken link"}),
                         [](const ::testing::TestParamInfo<SlotCase> &i) { return std::string(i.param.what); });

// A profile that went past the last level (seen in a long random run: a file saved with level
// 127 was set aside as damaged at the next start, the profile lost): closing a level at 125
// unlocks nothing further, and what is saved then loads again.
TEST(PlayerSave, NoLevelIsUnlockedPastTheFinalStory) {
    std::string dir = tempdir();
    userpath = dir + "\\";
    struct { int level, progress, wantlevel, wantprogress; } cases[] = {
        {125, 125, 125, 125}, {124, 124, 125, 125}, {60, 125, 60, 125}, {7, 7, 8, 8}};
    for (auto &c : cases) {
        resetplayer(5);
        playername[5] = "Far";
        playerlevel[5] = c.level;
        playerprogress[5] = c.progress;
        currentplayer = 5;
        winresetstate();
        testing::internal::CaptureStdout();
        winreset();
        saveplayer(5, 0);
        resetplayer(5);
        loadplayer(5);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("damaged"), std::string::npos) << c.level << ": " << out;
        EXPECT_EQ(playername[5], "Far") << c.level;
        EXPECT_EQ(playerlevel[5], c.wantlevel) << c.level;
        EXPECT_EQ(playerprogress[5], c.wantprogress) << c.level;
    }
    currentplayer = -1;
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- settings saves
TEST(SettingsSave, AFailedSaveIsSaid) {
    std::string dir = tempdir();
    userpath = dir + "/no/such/folder/";
    testing::internal::CaptureStdout();
    savesettings(0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("settings file settings.txt could not be written"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(SettingsSave, AFolderInItsPlaceIsLeftAndSaid) {
    std::string dir = tempdir();
    userpath = dir + "\\";
    fs::create_directory(dir + "/settings.txt");
    writebytes(dir + "/settings.txt/keep.txt", "mine");
    musicvolume = 120;
    testing::internal::CaptureStdout();
    savesettings(0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("a folder"), std::string::npos) << out;
    EXPECT_EQ(headlessrun::readfile(dir + "/settings.txt/keep.txt"), "mine");
    EXPECT_EQ(musicvolume, 120);   // the settings hold in memory
    fs::remove_all(dir);
}

TEST(SettingsSave, AGoodSaveSaysNothing) {
    std::string dir = tempdir();
    userpath = dir + "\\";
    testing::internal::CaptureStdout();
    savesettings(1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("settings"), std::string::npos) << out;
    EXPECT_EQ(headlessrun::readfile(dir + "/settings.txt").substr(0, 3), "1\r\n");
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- temporary files at start
TEST(StaleTempFiles, TheGameRemovesItsOwnAtStartAndNothingElse) {
    std::string xdg = headlessrun::tempfolder();
    std::string user = headlessrun::userfolder(xdg);
    fs::create_directories(user);
    // what an interrupted save leaves: "." + the file's name + ".tmp" + six letters or digits
    const char *own[] = {".players1.ppp.tmpAb12Cd", ".settings.txt.tmpZZZZZZ", ".besttimes.ppp.tmp0a0a0a"};
    // names that are not the game's own, and a folder of the game's naming
    const char *others[] = {"notes.tmp", ".players1.ppp.tmpAB12", "players1.ppp.tmpAb12Cd", ".x.tmpAbCdE!"};
    for (const char *n : own) writebytes(user + n, "half a save");
    for (const char *n : others) writebytes(user + n, "keep me");
    fs::create_directory(user + ".players2.ppp.tmpQwErTy");
    headlessrun::Result r = headlessrun::run("wait 3\n", xdg);
    for (const char *n : own) EXPECT_FALSE(fs::exists(user + n)) << n;
    for (const char *n : others) EXPECT_EQ(headlessrun::readfile(user + n), "keep me") << n;
    EXPECT_TRUE(fs::is_directory(user + ".players2.ppp.tmpQwErTy"));
    EXPECT_EQ(r.exitcode, 0);
    std::string dir = headlessrun::tempfolder();
    // the line is plain text, not name=value: run again with the files back and read stdout whole
    for (const char *n : own) writebytes(user + n, "half a save");
    std::string cmd = "printf 'wait 3\\n' > '" + dir + "/s.txt'; XDG_DATA_HOME='" + xdg + "' '" CORALVANE_HEADLESS "' '" +
                      dir + "/s.txt' > '" + dir + "/out.txt' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string out = headlessrun::readfile(dir + "/out.txt");
    bool said = out.find("removed 3 temporary file(s)") != std::string::npos;
    EXPECT_TRUE(said) << out;
    fs::remove_all(dir);
    fs::remove_all(xdg);
}

// ---------------------------------------------------------------- a profile made by the game
// Level 2 won by the level bot through the real game (no level-start help, 1024 x 768), the win
// panel clicked through and Continue: the player file "Tester" as the game saves it.
std::string winleveltwo() {
    std::string sc = "seed 7\nlevel 2\nwait 150\nbotplay 20000\nprint wincounter\n";
    sc += "wait 60\nclick 512 134\nwait 110\nclick 512 134\nwait 206\n";
    sc += "click 662 604\nwait 2\nclick 512 604\nwait 40\nprint playerscore\nprint playerprogress\n";
    return sc;
}

int32_t intat(const std::string &d, size_t off) {
    return (int32_t)((uint32_t)(uint8_t)d[off] | (uint32_t)(uint8_t)d[off + 1] << 8 |
                     (uint32_t)(uint8_t)d[off + 2] << 16 | (uint32_t)(uint8_t)d[off + 3] << 24);
}

void putint(std::string &d, size_t off, int32_t v) {
    for (int b = 0; b < 4; b++) d[off + b] = (char)((uint32_t)v >> (8 * b) & 0xff);
}

// The reproduction: a profile made by the game whose dirt counter (byte 68) holds
// 300,000,000, then level 2 won. The counter is repaired on loading (a level's counts reach
// 1,000,000 at most), the win's bonus and the score stay in range, nothing overflows.
TEST(PlayerCounters, AHugeCounterInAGameMadeProfileNeitherOverflowsNorWraps) {
    ASSERT_TRUE(headlessrun::havelevels()) << "the level files are not generated in this build";
    std::string xdg = headlessrun::tempfolder();
    headlessrun::writesettings(xdg, 3, -1, 0);
    headlessrun::Result first = headlessrun::run(winleveltwo(), xdg);
    ASSERT_EQ(first.exitcode, 0) << first.errors;
    ASSERT_EQ(first.get("playerprogress"), "3") << first.text;
    int before = first.num("playerscore");
    ASSERT_GT(before, 0);
    std::string file = headlessrun::userfolder(xdg) + "players1.ppp";
    std::string d = headlessrun::readfile(file);
    ASSERT_GE(d.size(), 8328u);
    putint(d, 68, 300000000);
    writebytes(file, d);
    headlessrun::Result again = headlessrun::run(winleveltwo(), xdg);
    EXPECT_EQ(again.exitcode, 0) << again.errors;
    EXPECT_EQ(again.errors.find("runtime error"), std::string::npos) << again.errors;
    EXPECT_NE(again.text.find("players1.ppp damaged (dirt cleared: 300000000 set to 1000000)"), std::string::npos)
        << again.text;
    int after = again.num("playerscore");
    EXPECT_GT(after, before);
    EXPECT_LT(after, before + 20000000);   // at most 1,000,000 tiles of 10 points more, and the level's own
    std::string saved = headlessrun::readfile(file);
    ASSERT_GE(saved.size(), 8328u);
    EXPECT_EQ(intat(saved, 48), after);
    EXPECT_GE(intat(saved, 48), 0);
    EXPECT_EQ(intat(saved, 68), 0);   // the level's count is cleared at its end
    fs::remove_all(xdg);
}

// Every bit flip over every field of a profile the game made costs at most that field: a
// structural field (the name length) sets the file aside whole; any other flip keeps the
// profile, repairs the field when play could not give the flipped value (with the file copied
// aside and one line naming the field), and the file written back loads without a word.
TEST(PlayerFlips, OneFlippedBitCostsAtMostItsField) {
    ASSERT_TRUE(headlessrun::havelevels()) << "the level files are not generated in this build";
    std::string xdg = headlessrun::tempfolder();
    headlessrun::writesettings(xdg, 3, -1, 0);
    headlessrun::Result made = headlessrun::run(winleveltwo(), xdg);
    ASSERT_EQ(made.exitcode, 0) << made.errors;
    const std::string real = headlessrun::readfile(headlessrun::userfolder(xdg) + "players1.ppp");
    ASSERT_EQ(real.size(), 8328u + 6) << "Tester";
    std::vector<uint8_t> realbytes(real.begin(), real.end());
    ASSERT_EQ(checkplayerfile(realbytes), "");
    ASSERT_GT(intat(real, 4 * 13), 1);   // progress past level 1

    std::string dir = tempdir();
    userpath = dir + "\\";
    const std::string path = dir + "/players1.ppp";
    const int bits[] = {0, 1, 17, 31};
    int repaired = 0, kept = 0;
    for (size_t field = 0; field <= 2081; field++) {
        for (int bit : bits) {
            std::string flipped = real;
            flipped[4 * field + bit / 8] ^= (char)(1 << (bit % 8));
            std::system(("rm -f '" + dir + "'/*").c_str());
            writebytes(path, flipped);
            resetplayer(1);
            testing::internal::CaptureStdout();
            loadplayer(1);
            std::string out = testing::internal::GetCapturedStdout();
            std::string where = "field " + std::to_string(field) + " bit " + std::to_string(bit);
            std::string now = headlessrun::readfile(path);
            if (field == 2081) {
                // the name length: one that still fits the bytes after it gives that much of the
                // name; any other breaks the structure and the file is set aside whole
                int len = intat(flipped, 8324);
                if (len >= 0 && len <= 6) {
                    EXPECT_EQ(playername[1], std::string("Tester").substr(0, len)) << where;
                    EXPECT_TRUE(out.empty()) << where << ": " << out;
                } else {
                    EXPECT_EQ(playername[1], "") << where;
                    EXPECT_TRUE(headlessrun::readfile(path + ".damaged") == flipped) << where;
                    EXPECT_NE(out.find("starts empty"), std::string::npos) << where << ": " << out;
                }
                continue;
            }
            ASSERT_EQ(playername[1], "Tester") << where << ": " << out;
            std::vector<uint8_t> mem = playerfiledata(1);
            std::string back(mem.begin(), mem.end());
            if (out.empty()) {
                // a value play can give: taken as it is, nothing written
                kept++;
                EXPECT_TRUE(back == flipped) << where;
                EXPECT_TRUE(now == flipped) << where;
                EXPECT_FALSE(fs::exists(path + ".damaged")) << where;
                continue;
            }
            repaired++;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << where << ": " << out;
            EXPECT_NE(out.find("players1.ppp damaged ("), std::string::npos) << where << ": " << out;
            EXPECT_NE(out.find("the rest of the profile is kept"), std::string::npos) << where << ": " << out;
            EXPECT_TRUE(headlessrun::readfile(path + ".damaged") == flipped) << where;
            EXPECT_TRUE(now == back) << where << ": the repaired profile is written in the file's place";
            std::vector<uint8_t> nowbytes(now.begin(), now.end());
            EXPECT_EQ(checkplayerfile(nowbytes), "") << where;
            // only the flipped field changed from the real profile, and the order it belongs to
            // (a fish kind that drops its order) or the resume flag (an unknown saved item)
            for (size_t k = 0; k < 2082; k++) {
                if (k == field || k == 6) continue;
                bool sameorder = field >= 301 && field < 681 && k >= 301 && k < 681 && (k - 301) / 19 == (field - 301) / 19;
                if (sameorder) continue;
                EXPECT_EQ(intat(back, 4 * k), intat(real, 4 * k)) << where << ": field " << k << " changed";
            }
        }
    }
    // a profile made by the game has both kinds of fields
    EXPECT_GT(repaired, 500);
    EXPECT_GT(kept, 5000);
    fs::remove_all(dir);
    fs::remove_all(xdg);
}

// ---------------------------------------------------------------- the save order, killed between
// A kill between the two saves of making or deleting a profile (the runner's "killafter N"
// kills the game with SIGKILL right after its Nth file write from then on) never leaves the
// settings naming a profile whose file does not hold it: the player file is written first.
std::string menuclick(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n"; }

struct KillCase {
    const char *what;
    int before;           // profiles made first through the menu, Mira and then Bo (the last current)
    std::string action;   // up to the point the saves start; "KILL" marks where the kill is armed
    int killafter;
    int wantcurrent;      // slot current at the next start
    const char *wantnames;
};

TEST(SaveOrder, AKillBetweenTheTwoSavesKeepsACurrentPlayerWithItsFile) {
    // the menu at 1024 wide: Play (512, 460) makes the first profile; Player (512, 720) opens the
    // list, New (342, 554), Delete (682, 554); the delete popup's Delete (594, 504)
    const std::string tomenu = "wait 820\n";
    const std::string first = menuclick(512, 460) + "type Mira\nwait 8\nkey RETURN\nwait 40\n";
    const std::string second = menuclick(512, 720) + menuclick(342, 554) + "type Bo\nwait 6\nkey RETURN\nwait 40\n";
    const KillCase cases[] = {
        // making Bo while Mira is current: after the player file only, Mira stays current
        {"make, killed after the first save", 1, menuclick(512, 720) + menuclick(342, 554) +
             "type Bo\nwait 6\nKILLkey RETURN\nwait 40\n", 1, 1, "Mira|Bo||"},
        {"make, killed after both saves", 1, menuclick(512, 720) + menuclick(342, 554) +
             "type Bo\nwait 6\nKILLkey RETURN\nwait 40\n", 2, 2, "Mira|Bo||"},
        // deleting Bo (current): his emptied file first, so the settings still name his slot, now
        // empty, and no one is current until a player is chosen; Mira stays whole either way
        {"delete, killed after the first save", 2, menuclick(512, 720) + menuclick(682, 554) +
             "KILL" + menuclick(594, 504), 1, -1, "Mira|||"},
        {"delete, killed after both saves", 2, menuclick(512, 720) + menuclick(682, 554) +
             "KILL" + menuclick(594, 504), 2, 1, "Mira|||"},
    };
    for (const KillCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::string xdg = headlessrun::tempfolder();
        headlessrun::writesettings(xdg, 3, -1, 0);
        std::string setup = tomenu + first;
        if (c.before == 2) setup += second;
        headlessrun::Result made = headlessrun::run(setup + "print currentplayer\n", xdg);
        ASSERT_EQ(made.exitcode, 0) << made.errors;
        std::string act = c.action;
        size_t k = act.find("KILL");
        ASSERT_NE(k, std::string::npos);
        act.replace(k, 4, "killafter " + std::to_string(c.killafter) + "\n");
        headlessrun::Result killed = headlessrun::run(tomenu + act + "print survived\n", xdg);
        EXPECT_EQ(killed.exitcode, 128 + SIGKILL) << "the game was not killed: " << killed.text;
        EXPECT_EQ(killed.last.find("missing-files"), std::string::npos);
        headlessrun::Result next = headlessrun::run(tomenu + "print currentplayer\nprint playername\n", xdg);
        ASSERT_EQ(next.exitcode, 0) << next.errors;
        EXPECT_EQ(next.num("currentplayer"), c.wantcurrent) << next.text;
        std::string names;
        for (int s = 1; s <= 4; s++) {
            std::string f = headlessrun::readfile(headlessrun::userfolder(xdg) + "players" + std::to_string(s) + ".ppp");
            int len = f.size() >= 8328 ? intat(f, 8324) : -1;
            names += (len > 0 && f.size() == 8328u + len ? f.substr(8328, len) : std::string()) + (s < 4 ? "|" : "");
        }
        EXPECT_EQ(names, c.wantnames);
        fs::remove_all(xdg);
    }
}

// ---------------------------------------------------------------- folders and settings
// XDG_DATA_HOME with backslashes in a folder's name: the user folder lies inside it, nothing
// two levels above.
TEST(UserFolder, BackslashesInXdgDataHomeAreNamesNotSeparators) {
    std::string top = headlessrun::tempfolder();
    fs::create_directories(top + "/a/b");
    std::string xdg = top + "/a/b\\..\\..\\esc";
    headlessrun::Result r = headlessrun::run("wait 3\nprint userpath\n", xdg);
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_TRUE(fs::exists(xdg + "/Velmorhaus/Coralvane 2-v-0-0-12/settings.txt")) << r.text;
    EXPECT_FALSE(fs::exists(top + "/esc")) << r.text;
    EXPECT_FALSE(fs::exists(top + "/a/esc")) << r.text;
    EXPECT_FALSE(fs::exists(top + "/a/b/Velmorhaus")) << r.text;
    fs::remove_all(top);
}

// A file where the user folder (or one of its parents) should be: said on stdout, then the
// saves go to the program's own "data/saves" folder.
TEST(UserFolder, AFileInItsPlaceIsSaidBeforeTheFallBack) {
    std::string built = std::string(CORALVANE_BUILD_DIR) + "/";
    std::string prog = headlessrun::tempfolder();
    std::string exe = prog + "/coralvane2-headless";
    if (link(CORALVANE_HEADLESS, exe.c_str()) != 0) fs::copy_file(CORALVANE_HEADLESS, exe);
    ASSERT_EQ(std::system(("cp -rs '" + built + "data' '" + prog + "/data'").c_str()), 0);
    struct Case { const char *what; std::string inplace; };
    const Case cases[] = {{"the folder itself", "Velmorhaus/Coralvane 2-v-0-0-12"}, {"a parent", "Velmorhaus"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string xdg = headlessrun::tempfolder();
        fs::create_directories(fs::path(xdg + "/" + c.inplace).parent_path());
        writebytes(xdg + "/" + c.inplace, "a file, not a folder");
        fs::remove_all(prog + "/data/saves");
        headlessrun::Result r = headlessrun::runwith(exe, "wait 3\n", xdg);
        ASSERT_EQ(r.exitcode, 0) << r.errors;
        size_t said = r.text.find("user folder ");
        ASSERT_NE(said, std::string::npos) << r.text;
        std::string line = r.text.substr(said, r.text.find('\n', said) - said);
        EXPECT_NE(line.find("not made (" + xdg + "/" + c.inplace + " is a file)"), std::string::npos) << line;
        EXPECT_NE(line.find("data\\saves"), std::string::npos) << line;
        EXPECT_LT(said, r.text.find("data\\saves\\\n")) << "said before the fallback:\n" << r.text;
        EXPECT_EQ(headlessrun::readfile(xdg + "/" + c.inplace), "a file, not a folder");
        EXPECT_TRUE(fs::exists(prog + "/data/saves/settings.txt"));
        fs::remove_all(xdg);
    }
    fs::remove_all(prog);
}

// A damaged settings file that cannot be copied aside (a full disk: writes beyond 4096 bytes
// fail) is left as it is and said; no later save writes over it.
TEST(SettingsSave, ADamagedFileThatCannotBeCopiedAsideIsLeftInPlace) {
    std::string dir = tempdir();
    userpath = dir + "\\";
    std::string damaged = "1\r\n3\r\n" + std::string(6000, '?') + "\r\n";
    writebytes(dir + "/settings.txt", damaged);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*oldhandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    testing::internal::CaptureStdout();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    loadsettings();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldhandler);
    musicvolume = 99;
    savesettings(0);
    savesettings(0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("settings.txt damaged (6008 bytes): could not be copied aside, so it is left in place"),
              std::string::npos) << out;
    EXPECT_NE(out.find("settings.txt not written: the damaged file is left in place"), std::string::npos) << out;
    EXPECT_EQ(headlessrun::readfile(dir + "/settings.txt"), damaged);
    EXPECT_FALSE(fs::exists(dir + "/settings.txt.damaged"));
    EXPECT_EQ(graphicsmode, 3);   // what can be read is used
    // with room on the disk the next start copies it aside and writes again
    testing::internal::CaptureStdout();
    loadsettings();
    savesettings(0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(headlessrun::readfile(dir + "/settings.txt.damaged"), damaged) << out;
    EXPECT_NE(headlessrun::readfile(dir + "/settings.txt"), damaged) << out;
    fs::remove_all(dir);
}

}  // namespace
