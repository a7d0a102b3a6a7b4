// The same frames on every path under an X server without GPU: the default start (its window
// made once the GPU probe answered, after the start-up pictures were loaded), SDL's software
// renderer forced, and the accelerated OpenGL renderer forced (Mesa's software OpenGL here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "headless_run.h"
#include "platform/p_video_int.h"

using namespace headlessrun;

namespace {

struct Shot {
    std::string out;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

// The screen after 40 frames of a windowed run with SDL_RENDER_DRIVER set to `driver`, and the
// variables `env` ("NAME=value ...") set.
Shot shotwindowed(const std::string &driver, const std::string &env = "") {
    std::string dir = tempfolder();
    std::ofstream(dir + "/s.txt") << "wait 40\nshot " << dir << "/shot.png\nprint screen\n";
    std::string cmd = "cd '" + dir + "' && XDG_DATA_HOME='" + dir + "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                      (driver.empty() ? std::string("") : "SDL_RENDER_DRIVER=" + driver + " ") + env + " " +
                      "ASAN_OPTIONS=detect_leaks=0 "
                      "xvfb-run -a -s '-screen 0 1366x768x24' '" CORALVANE_HEADLESS "' --window s.txt > out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    Shot s;
    s.out = readfile(dir + "/out.txt");
    std::string png = readfile(dir + "/shot.png");
    bool alpha = false;
    if (!DecodePNG((const uint8_t *)png.data(), png.size(), s.rgba, s.w, s.h, alpha)) s.rgba.clear();
    std::system(("rm -rf '" + dir + "'").c_str());
    EXPECT_EQ(rc, 0) << s.out;
    return s;
}

size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
    return n;
}

TEST(RenderPaths, EveryPathUnderXvfbDrawsTheSameFirstScreen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Shot soft = shotwindowed("software");
    ASSERT_FALSE(soft.rgba.empty()) << soft.out;
    EXPECT_GE(soft.w, 1024);
    EXPECT_EQ(soft.h, 768);
    // the intro's picture is on the screen, not a black frame
    long lit = 0;
    for (size_t i = 0; i < soft.rgba.size(); i += 4) lit += soft.rgba[i] + soft.rgba[i + 1] + soft.rgba[i + 2] > 60;
    EXPECT_GT(lit, (long)soft.w * soft.h / 2);
    struct Case {
        const char *driver;
        int tolerance;   // largest channel difference allowed
    } cases[] = {{"", 0}, {"opengl", 2}};
    for (const Case &c : cases) {
        Shot s = shotwindowed(c.driver);
        ASSERT_EQ(s.w, soft.w) << c.driver << s.out;
        ASSERT_EQ(s.h, soft.h) << c.driver;
        int worst = 0;
        for (size_t i = 0; i < s.rgba.size(); i++) worst = std::max(worst, std::abs((int)s.rgba[i] - soft.rgba[i]));
        EXPECT_LE(worst, c.tolerance) << "SDL_RENDER_DRIVER=" << c.driver;
        EXPECT_EQ(count(s.out, "Renderer: "), 1u) << s.out;
        EXPECT_NE(s.out.find("missing-files=0"), std::string::npos) << s.out;
    }
}

// Without a GPU device node no OpenGL here can be a GPU: the software path is taken at once,
// without asking OpenGL; with one, the probe asks (and finds Mesa's software rasterizer here).
TEST(RenderPaths, NoGPUDeviceMeansSoftwareDrawingWithoutTheProbe) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = tempfolder();
    std::string empty = dir + "/none", node = dir + "/dri";
    std::system(("mkdir -p '" + empty + "' '" + node + "' && touch '" + node + "/renderD128' '" + node + "/card0'").c_str());
    struct Case {
        const char *dri;
        const char *line;
    } cases[] = {{"none", "Renderer: software drawing: no GPU device here"},
                 {"dri", "Renderer: software drawing: OpenGL runs on"}};
    Shot first;
    for (const Case &c : cases) {
        Shot s = shotwindowed("", "CORALVANE_DRI_DIR='" + dir + "/" + c.dri + "'");
        EXPECT_NE(s.out.find(c.line), std::string::npos) << c.dri << ": " << s.out;
        EXPECT_EQ(count(s.out, "Renderer: "), 1u) << s.out;
        ASSERT_FALSE(s.rgba.empty()) << s.out;
        if (first.rgba.empty()) first = s;
        else EXPECT_TRUE(s.rgba == first.rgba) << "the two starts draw different first screens";
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
