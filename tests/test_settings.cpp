// User-data folder and the settings file.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame_testutil.h"
#include "main/mainloop.h"
#include "platform/platform.h"

using frametest::ScopedCwd;
using frametest::ScopedEnv;
using frametest::TempFolder;

namespace {

// Ten CRLF-ended lines in file order: fullscreen, graphicsmode, musicvolume, soundvolume,
// currentplayer, setting6, gamecursor, levelhelp, setting9, animatedbackground.
const std::string DEFAULTFILE = "1\r\n1\r\n200\r\n280\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n";
// Relative to the temporary folder and with forward slashes for the test helper; userpath spells
// the same folder with backslashes.
const std::string FOLDER = "Velmorhaus/Coralvane 2-v-0-0-12";

// The settings are globals that outlive a test, so SetUp resets them each time, while gtest builds
// a new fixture, and with it a new tmp, for every test.
struct SettingsTest : ::testing::Test {
    TempFolder tmp;
    void SetUp() override {
        SetAppTitle("Coralvane 2");
        bestmode = 3;
        userpath = tmp.path + "\\";
        // Leftovers of other tests must not hide a value that is never read.
        fullscreen = graphicsmode = musicvolume = soundvolume = 77;
        currentplayer = setting6 = gamecursor = levelhelp = setting9 = animatedbackground = 77;
        // Kept apart from the 77s: a later 200 or 150 here shows that loading also sets the volume
        // now in use.
        musicvolumenow = 0;
    }
    // Writes straight into tmp, where SetUp points userpath. After makepath has moved userpath, a
    // test must write under FOLDER itself.
    void load(const std::string &text) {
        tmp.write("settings.txt", text);
        loadsettings();
    }
};

TEST_F(SettingsTest, FirstStartMakesTheFolderAndWritesTheExactDefaults) {
    ScopedEnv xdg("XDG_DATA_HOME", tmp.path);
    makepath();
    EXPECT_EQ(userpathcreated, 1);
    EXPECT_EQ(userpath, tmp.path + "\\Velmorhaus\\Coralvane 2-v-0-0-12\\");
    ASSERT_TRUE(tmp.exists(FOLDER));
    loadall();
    std::string file = tmp.read(FOLDER + "/settings.txt");
    // 15 characters of values plus 10 two-byte line ends.
    EXPECT_EQ(file.size(), 35u);
    EXPECT_EQ(file, DEFAULTFILE);
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(graphicsmode, 1);
    EXPECT_EQ(musicvolume, 200);
    EXPECT_EQ(musicvolumenow, 200);
    EXPECT_EQ(soundvolume, 280);
    EXPECT_EQ(currentplayer, -1);
    EXPECT_EQ(animatedbackground, 1);
}

TEST_F(SettingsTest, SecondStartOnlyReadsTheFile) {
    ScopedEnv xdg("XDG_DATA_HOME", tmp.path);
    makepath();
    loadall();
    // Every value differs from its default, so a setting that was not read cannot pass unnoticed.
    const std::string mine = "0\r\n5\r\n100\r\n50\r\n3\r\n9\r\n-1\r\n0\r\n4\r\n-1\r\n";
    tmp.write(FOLDER + "/settings.txt", mine);
    makepath();
    EXPECT_EQ(userpathcreated, 0);
    loadall();
    // The file keeps player 3 although memory ends up with -1: the correction is not written back.
    EXPECT_EQ(tmp.read(FOLDER + "/settings.txt"), mine);
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(graphicsmode, 5);
    EXPECT_EQ(musicvolume, 100);
    EXPECT_EQ(soundvolume, 50);
    EXPECT_EQ(currentplayer, -1);   // slot 3 holds no named player
    EXPECT_EQ(setting6, 9);
    EXPECT_EQ(gamecursor, -1);
    EXPECT_EQ(levelhelp, 0);
    EXPECT_EQ(setting9, 4);
    EXPECT_EQ(animatedbackground, -1);
}

TEST_F(SettingsTest, SevenLineFileLeavesTheLastThreeAtZeroExceptTheBackgroundSwitch) {
    load("0\r\n3\r\n150\r\n100\r\n2\r\n0\r\n-1\r\n");
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(graphicsmode, 3);
    // loadsettings alone checks just the slot range, so 2 stays; loadall in the test above also
    // wants a named player there.
    EXPECT_EQ(currentplayer, 2);
    EXPECT_EQ(gamecursor, -1);
    EXPECT_EQ(levelhelp, 0);
    EXPECT_EQ(setting9, 0);
    // 0 could never be switched back by the options (they negate it): it becomes animated.
    EXPECT_EQ(animatedbackground, 1);
}

TEST_F(SettingsTest, LenientNumbers) {
    // Bare LF ends a line too, leading blanks are skipped, and digits count up to the first other
    // character: "  150abc" gives 150.
    load("1\n1\n  150abc\n  -7x\n99999999999999999999\nfoo\n1\n1\n1\n1\nextra lines\n12\n");
    EXPECT_EQ(musicvolume, 150);
    EXPECT_EQ(musicvolumenow, 150);
    EXPECT_EQ(soundvolume, 0);        // -7 clamped
    EXPECT_EQ(currentplayer, -1);     // saturated, then no such slot
    EXPECT_EQ(setting6, 0);           // not a number
}

TEST_F(SettingsTest, CurrentPlayerOutsideTheSlotsIsNoPlayer) {
    struct Case { const char *line; int expect; };
    // Slots run from 1 to 15, so 0 and 16 are the nearest values that must be turned down.
    const Case cases[] = {{"0", -1}, {"16", -1}, {"-5", -1}, {"-1", -1}, {"1", 1}, {"15", 15}, {"", -1}};
    for (const Case &c : cases) {
        load(std::string("1\r\n1\r\n200\r\n280\r\n") + c.line + "\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
        EXPECT_EQ(currentplayer, c.expect) << "line 5 = '" << c.line << "'";
    }
}

TEST_F(SettingsTest, ValuesNoControlCouldSetAreNormalised) {
    struct Case { int line; const char *value; int *global; int expect; };
    const Case cases[] = {
        {1, "2", &fullscreen, 1},          {1, "-1", &fullscreen, 1},        {1, "0", &fullscreen, 0},
        {2, "0", &graphicsmode, 3},        {2, "7", &graphicsmode, 3},       {2, "-2", &graphicsmode, 3},
        {2, "6", &graphicsmode, 6},        {2, "4", &graphicsmode, 4},
        {3, "300", &musicvolume, 280},     {3, "-1", &musicvolume, 0},       {3, "280", &musicvolume, 280},
        {4, "281", &soundvolume, 280},     {4, "0", &soundvolume, 0},
        {7, "0", &gamecursor, 1},          {7, "5", &gamecursor, 1},         {7, "-1", &gamecursor, -1},
        {10, "0", &animatedbackground, 1}, {10, "-1", &animatedbackground, -1},
        {8, "3", &levelhelp, 3},           {6, "-42", &setting6, -42},
    };
    for (const Case &c : cases) {
        std::string text;
        const char *base[10] = {"1", "1", "200", "280", "-1", "0", "1", "1", "1", "1"};
        // Line numbers count from 1 and base from 0. Just the tested line departs from the
        // defaults: {3, "300"} yields 1, 1, 300, 280 and so on.
        for (int i = 1; i <= 10; i++) text += std::string(i == c.line ? c.value : base[i - 1]) + "\r\n";
        load(text);
        EXPECT_EQ(*c.global, c.expect) << "line " << c.line << " = " << c.value;
    }
}

TEST_F(SettingsTest, MissingFileInAnExistingFolderGivesTheDefaultsAndWritesThem) {
    loadsettings();
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(musicvolume, 200);
    EXPECT_EQ(musicvolumenow, 200);
    EXPECT_EQ(currentplayer, -1);
    EXPECT_EQ(tmp.read("settings.txt"), DEFAULTFILE);
}

TEST_F(SettingsTest, EmptyFileCountsAsMissing) {
    // Unlike the seven-line file, whose absent lines read as 0, a file with no content gets the
    // full defaults and is rewritten.
    load("");
    EXPECT_EQ(soundvolume, 280);
    EXPECT_EQ(tmp.read("settings.txt"), DEFAULTFILE);
}

TEST_F(SettingsTest, UnwritableFolderKeepsTheDefaultsAndGoesOn) {
    tmp.write("plainfile", "x");
    userpath = tmp.file("plainfile") + "\\sub\\";   // a folder under a file can never exist
    // Set by hand to the state makepath leaves after creating a folder.
    userpathcreated = 1;
    loadall();
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(soundvolume, 280);
    EXPECT_EQ(currentplayer, -1);
    savesettings(0);   // still no crash, and the old file is left alone
    EXPECT_EQ(tmp.read("plainfile"), "x");
}

TEST_F(SettingsTest, SaveWritesTheValuesInMemory) {
    // Replaces the 77s from SetUp, so the eight lines not changed below are known.
    setdefaultsettings();
    musicvolume = 123;
    currentplayer = 4;
    savesettings(0);
    EXPECT_EQ(tmp.read("settings.txt"), "1\r\n1\r\n123\r\n280\r\n4\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    // Argument 1 restores the defaults in memory before writing, so 123 goes back to 200; argument
    // 0 writes memory as it stands.
    savesettings(1);
    EXPECT_EQ(tmp.read("settings.txt"), DEFAULTFILE);
    EXPECT_EQ(musicvolume, 200);
}

TEST_F(SettingsTest, FolderThatCannotBeMadeFallsBackToTheSavesFolder) {
    tmp.write("plainfile", "x");
    tmp.write("game/keep", "");
    // A plain file as the data home makes creating the folder below it fail.
    ScopedEnv xdg("XDG_DATA_HOME", tmp.file("plainfile"));
    ScopedCwd cwd(tmp.file("game"));
    makepath();
    // This path is relative, so it depends on the working directory set above.
    EXPECT_EQ(userpath, "data\\saves\\");
    EXPECT_EQ(userpathcreated, 1);
    EXPECT_TRUE(tmp.exists("game/data/saves"));
    makepath();
    EXPECT_EQ(userpathcreated, 0);
    // The defaults are written even with userpathcreated at 0, because the folder has no
    // settings.txt yet.
    loadall();
    EXPECT_EQ(tmp.read("game/data/saves/settings.txt"), DEFAULTFILE);
}

}  // namespace
