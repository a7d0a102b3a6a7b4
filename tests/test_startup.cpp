// The start-up sequence and the first frames of the main loop.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame_testutil.h"
#include "main/mainloop.h"
#include "menus/menu.h"
#include "platform/platform.h"

using frametest::ScopedEnv;
using frametest::TempFolder;

namespace {

TEST(StartUp, FirstStartRunsIntoTheIntroAndOnToTheMenu) {
    TempFolder tmp;
    ScopedEnv xdg("XDG_DATA_HOME", tmp.path);
    PlatformOptions opt;
    opt.headless = true;
    opt.virtualclock = true;
    opt.noaudio = true;
    PlatformConfigure(opt);
    quitrequested = 0;
    startupprogram();
    EXPECT_EQ(GetAppTitle(), "Coralvane 2");
    EXPECT_EQ(userpathcreated, 1);
    EXPECT_EQ(tmp.read("Velmorhaus/Coralvane 2-v-0-0-12/settings.txt").size(), 35u);
    EXPECT_EQ(framecount, 0);
    EXPECT_EQ(paused, -1);
    EXPECT_EQ(inputenabled, 0);
    EXPECT_EQ(screen, -2);       // the intro is set up before the first frame
    EXPECT_GT(screenw, 0);
    EXPECT_EQ(mainwindow, 1);

    mainloopframe();
    EXPECT_EQ(framecount, 1);
    EXPECT_EQ(screen, -2);
    EXPECT_EQ(brightness, 16);

    // Intro, loading screen, then the main menu at full brightness, without a fade-in.
    int frames = 1;
    while (screen != SCREEN_MENU && frames < 5000 && quitrequested == 0) {
        int before = screen;
        mainloopframe();
        frames++;
        if (before == -1 && screen == SCREEN_MENU) {
            EXPECT_EQ(brightness, 256);
            EXPECT_EQ(previousscreen, -1);
        }
    }
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(framecount, frames);
    EXPECT_EQ(inputenabled, 1);
    EXPECT_EQ(quitrequested, 0);
    PlatformConfigure(PlatformOptions());
}

}  // namespace
