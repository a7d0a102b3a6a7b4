// The faults a damaged-file run found, each shown mended: best times checked on load, a player
// file that is missing, a folder or a link to nowhere said as such, a failed settings save
// said, the temporary files of interrupted saves removed at start.
#include <gtest/gtest.h>

#include <unistd.h>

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

}  // namespace
