// Which renderer the game draws with: an OpenGL that is really a software rasterizer gives way
// to the game's own drawing; a user's SDL_RENDER_DRIVER is taken as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "headless_run.h"
#include "platform/p_video_int.h"

using namespace headlessrun;

namespace {

TEST(RendererChoice, SoftwareRasterizersAreKnownByTheirGLRendererString) {
    struct Case {
        const char *glrenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE (LLVM 12.0.0, 128 bits)", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
    };
    for (const Case &c : cases) EXPECT_EQ(RendererNameIsSoftwareRasterizer(c.glrenderer), c.software) << c.glrenderer;
}

// Runs a short windowed script under Xvfb with SDL_RENDER_DRIVER set to `driver` ("" for none).
std::string runwindowed(const std::string &driver) {
    std::string dir = tempfolder();
    std::ofstream(dir + "/s.txt") << "wait 30\nprint screen\nprint fps\n";
    std::string cmd = "cd '" + dir + "' && XDG_DATA_HOME='" + dir + "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                      (driver.empty() ? std::string("") : "SDL_RENDER_DRIVER=" + driver + " ") +
                      "ASAN_OPTIONS=detect_leaks=0 "
                      "xvfb-run -a -s '-screen 0 1366x768x24' '" CORALVANE_HEADLESS "' --window s.txt > out.txt 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out = readfile(dir + "/out.txt");
    std::system(("rm -rf '" + dir + "'").c_str());
    EXPECT_EQ(rc, 0) << out;
    return out;
}

// An X server in memory has no GPU: its OpenGL, if any, is Mesa's software rasterizer.
TEST(RendererChoice, AnXServerWithoutGPUGetsTheGamesOwnDrawing) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string out = runwindowed("");
    EXPECT_NE(out.find("Renderer: software drawing"), std::string::npos) << out;
    EXPECT_NE(out.find("missing-files="), std::string::npos) << out;
    std::string forced = runwindowed("software");
    EXPECT_NE(forced.find("Renderer: the renderer SDL_RENDER_DRIVER asks for (software)"), std::string::npos)
        << forced;
}

}  // namespace
