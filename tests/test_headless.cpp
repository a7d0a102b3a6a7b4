// End-to-end runs of the real game through the headless runner.
#include <gtest/gtest.h>

#include "headless_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RunResult = headlessrun::Result;
using headlessrun::readfile;

std::string TempFolder() { return headlessrun::tempfolder(); }
RunResult RunScript(const std::string &script, const std::string &xdg) { return headlessrun::run(script, xdg); }
std::vector<int> Series(const RunResult &r, const std::string &name) { return r.series(name); }
std::string ReadFile(const std::string &path) { return readfile(path); }

TEST(Headless, FadesThroughAScreenChangeAndQuits) {
    std::string xdg = TempFolder();
    std::string script;
    for (int f = 0; f < 600; f++) script += "print framecount\nprint screen\nprint brightness\nwait 1\n";
    // the close request asks through the quit popup; its Quit button ends the game after the fade
    // the branding pages and the loading screen show no popups: the quit popup is asked for on the menu
    script += "wait 300\nprint screen\n";
    script += "close\nwait 20\nprint popup\nclick 594 504\nwait 16\nprint quitrequested\nwait 40\nprint screen\n";
    RunResult r = RunScript(script, xdg);
    EXPECT_EQ(r.exitcode, 0);
    EXPECT_EQ(r.last, "missing-files=0");
    std::vector<int> frames = Series(r, "framecount"), screens = Series(r, "screen"), bright = Series(r, "brightness");
    ASSERT_EQ(frames.size(), 600u);
    ASSERT_EQ(bright.size(), 600u);
    for (size_t i = 0; i < frames.size(); i++) EXPECT_EQ(frames[i], (int)i + 1);
    // the first frame already shows the intro, fading in
    EXPECT_EQ(screens[0], -2);
    EXPECT_EQ(bright[0], 16);
    // find the first change of screen and check the fade around it
    size_t change = 0;
    for (size_t i = 1; i < screens.size(); i++)
        if (screens[i] != screens[i - 1]) {
            change = i;
            break;
        }
    ASSERT_GT(change, 17u);
    for (int k = 1; k <= 16; k++) EXPECT_EQ(bright[change - k], (k - 1) * 16) << "frame before change " << k;
    EXPECT_EQ(bright[change], 0);   // the new screen's first frame is black
    for (int k = 1; k <= 16; k++) EXPECT_EQ(bright[change + k], 16 * k) << "frame after change " << k;
    EXPECT_EQ(bright[change + 17], 256);
    // the close request asks through the quit popup
    auto popups = Series(r, "popup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], 99);
    auto quit = Series(r, "quitrequested");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0], 0);   // still fading out
    ASSERT_EQ(Series(r, "screen").size(), 601u) << "the game ran on after the quit";
    EXPECT_EQ(Series(r, "screen")[600], 0);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

TEST(Headless, FirstStartWritesDefaultSettingsAndTheSecondOnlyReadsThem) {
    std::string xdg = TempFolder();
    std::string folder = xdg + "/Velmorhaus/Coralvane 2-v-0-0-12/";
    RunResult first = RunScript("print userpathcreated\nwait 5\n", xdg);
    EXPECT_EQ(first.exitcode, 0);
    ASSERT_FALSE(first.values.empty());
    EXPECT_EQ(first.values[0].second, "1");
    EXPECT_EQ(ReadFile(folder + "settings.txt"), "1\r\n1\r\n200\r\n280\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    struct stat st1;
    ASSERT_EQ(stat((folder + "settings.txt").c_str(), &st1), 0);
    // a changed file is read back, not replaced, on the next start
    std::ofstream(folder + "settings.txt", std::ios::binary) << "0\r\n3\r\n100\r\n150\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n";
    RunResult second = RunScript("print userpathcreated\nprint fullscreen\nprint musicvolume\nprint soundvolume\nwait 5\n", xdg);
    EXPECT_EQ(second.exitcode, 0);
    std::map<std::string, std::string> v(second.values.begin(), second.values.end());
    EXPECT_EQ(v["userpathcreated"], "0");
    EXPECT_EQ(v["fullscreen"], "0");
    EXPECT_EQ(v["musicvolume"], "100");
    EXPECT_EQ(v["soundvolume"], "150");
    EXPECT_EQ(ReadFile(folder + "settings.txt"), "0\r\n3\r\n100\r\n150\r\n-1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    // fifteen fresh player files and the best-times file were written on the first start
    for (int n = 1; n <= 15; n++) {
        struct stat st;
        ASSERT_EQ(stat((folder + "players" + std::to_string(n) + ".ppp").c_str(), &st), 0) << n;
        EXPECT_EQ(st.st_size, 8328) << n;
    }
    struct stat bt;
    ASSERT_EQ(stat((folder + "besttimes.ppp").c_str(), &bt), 0);
    EXPECT_EQ(bt.st_size, 3200);
    std::system(("rm -rf '" + xdg + "'").c_str());
}

TEST(Headless, WindowedModeShowsTheWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = TempFolder();
    std::string shot = dir + "/window.png";
    std::ofstream(dir + "/s.txt") << "wait 60\nshot " << shot << "\nprint screenw\n";
    std::string cmd = "cd '" + dir + "' && XDG_DATA_HOME='" + dir + "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                      // the X server's GL driver keeps a few bytes we do not own
                      "ASAN_OPTIONS=detect_leaks=0 "
                      "xvfb-run -a -s '-screen 0 1366x768x24' '" CORALVANE_HEADLESS "' --window s.txt > out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out = ReadFile(dir + "/out.txt");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("screenw="), std::string::npos) << out;
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << out;
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

TEST(Headless, SuspendPausesAndTheOverlayClickResumes) {
    std::string xdg = TempFolder();
    // on to the main menu (input is polled there), then lose and regain activation
    RunResult r = RunScript("wait 900\nprint screen\nsuspend\nwait 2\nprint paused\nresume\nwait 2\nprint paused\n"
                            "click 500 400\nwait 2\nprint paused\nhold F7\nwait 3\nrelease F7\n"
                            "print menutext 10 1\n", xdg);
    EXPECT_EQ(r.exitcode, 0);
    std::vector<std::string> got;
    for (auto &kv : r.values) got.push_back(kv.first + "=" + kv.second);
    std::vector<std::string> want = {"screen=0", "paused=1", "paused=1", "paused=-1", "text=Paused"};
    ASSERT_GE(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(got[i], want[i]) << i;
    std::system(("rm -rf '" + xdg + "'").c_str());
}

}  // namespace
