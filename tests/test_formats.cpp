// Save files written by the game on 2 January 2027 (tests/formats/, made by make.txt there) keep
// loading: the player file and the settings file give back what that game saved, written again
// they are the same bytes, and a start on them resumes the saved level. The expected values are
// the ones that run printed (listed at the end of make.txt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/settings.h"
#include "frame_testutil.h"
#include "game/players.h"
#include "headless_run.h"
#include "platform/platform.h"

using frametest::TempFolder;

namespace {

std::string fixture(const std::string &name) {
    return headlessrun::readfile(std::string(CORALVANE_SOURCE_DIR) + "/tests/formats/" + name);
}

struct SavedFormats : ::testing::Test {
    TempFolder tmp;
    void SetUp() override {
        userpath = tmp.path + "\\";
        for (int s = 0; s <= 16; s++) resetplayer(s);
        fullscreen = graphicsmode = musicvolume = soundvolume = 77;
        currentplayer = setting6 = gamecursor = levelhelp = setting9 = animatedbackground = 77;
    }
    void TearDown() override { currentplayer = -1; }
};

}  // namespace

TEST_F(SavedFormats, TheSettingsFileGivesBackWhatWasSet) {
    std::string file = fixture("settings.txt");
    ASSERT_FALSE(file.empty()) << "tests/formats/settings.txt is missing";
    tmp.write("settings.txt", file);
    loadsettings();
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(graphicsmode, 3);
    EXPECT_EQ(musicvolume, 120);          // dragged from 200
    EXPECT_EQ(soundvolume, 230);          // dragged from 280
    EXPECT_EQ(currentplayer, 1);          // the first profile
    EXPECT_EQ(gamecursor, -1);            // game pointer switched off
    EXPECT_EQ(levelhelp, 1);
    EXPECT_EQ(animatedbackground, -1);    // moving water switched off
    EXPECT_EQ(settingsfiletext(), file) << "written again, the file changes";
    EXPECT_FALSE(tmp.exists("settings.txt.damaged"));
}

TEST_F(SavedFormats, ThePlayerFileGivesBackTheProfileAndItsSavedLevel) {
    std::string file = fixture("players1.ppp");
    ASSERT_FALSE(file.empty()) << "tests/formats/players1.ppp is missing";
    std::vector<uint8_t> bytes(file.begin(), file.end());
    EXPECT_EQ(checkplayerfile(bytes), "");
    tmp.write("players1.ppp", file);
    testing::internal::CaptureStdout();
    loadplayer(1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("players1.ppp"), std::string::npos) << out;
    EXPECT_EQ(playername[1], "Perla");
    EXPECT_EQ(playerid[1], -9999);        // a first profile is given no number
    EXPECT_EQ(playerprogress[1], 2);
    EXPECT_EQ(playerlevel[1], 2);
    EXPECT_EQ(playermode[1], 1);          // path mode, chosen with key 2
    EXPECT_EQ(playerresume[1], 1);        // quit during level 2
    EXPECT_EQ(playerscore[1], 105510);
    EXPECT_EQ(playertime[1], 9);
    EXPECT_EQ(playeritemsremoved[1], 9);
    EXPECT_EQ(playerfishes[1], 2);
    EXPECT_EQ(playerstars[1][1], 3);
    EXPECT_EQ(playerstars[1][2], 0);
    for (int i = 1; i <= 6; i++) {
        EXPECT_EQ(puused[1][i], 0) << "power-up " << i;
        EXPECT_EQ(pucharges[1][i], 0) << "power-up " << i;
    }
    EXPECT_TRUE(playerfiledata(1) == bytes) << "written again, the file changes";
    EXPECT_FALSE(tmp.exists("players1.ppp.damaged"));
}

TEST(SavedFormatsGame, AStartOnTheSavedFilesResumesLevelTwoWhereItWasLeft) {
    std::string xdg = headlessrun::tempfolder();
    std::string folder = headlessrun::userfolder(xdg);
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    for (const char *f : {"players1.ppp", "settings.txt"}) {
        std::string d = fixture(f);
        ASSERT_FALSE(d.empty()) << f;
        std::ofstream(folder + f, std::ios::binary) << d;
    }
    headlessrun::Result r = headlessrun::run(
        "wait 900\nprint screen\nprint playername\nprint musicvolume\nprint soundvolume\nlevel 2\nwait 5\n"
        "print gamelevel\nprint tilesleft\nprint playerfishes\nprint playerscore\nprint playertime\n"
        "print itemsremoved\n",
        xdg);
    struct stat st;
    bool setaside = stat((folder + "players1.ppp.damaged").c_str(), &st) == 0 ||
                    stat((folder + "settings.txt.damaged").c_str(), &st) == 0;
    std::system(("rm -rf '" + xdg + "'").c_str());
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_FALSE(setaside) << "a saved file was taken for damaged";
    EXPECT_EQ(r.series("screen"), std::vector<int>{0});
    EXPECT_EQ(r.get("playername"), "Perla");
    EXPECT_EQ(r.num("musicvolume"), 120);
    EXPECT_EQ(r.num("soundvolume"), 230);
    EXPECT_EQ(r.num("gamelevel"), 2);
    // the board and the counters as the quit left them
    EXPECT_EQ(r.num("tilesleft"), 4);
    EXPECT_EQ(r.num("playerfishes"), 2);
    EXPECT_EQ(r.num("playerscore"), 105510);
    EXPECT_EQ(r.num("playertime"), 9);
    EXPECT_EQ(r.num("itemsremoved"), 9);
    EXPECT_EQ(r.last, "missing-files=0");
}
