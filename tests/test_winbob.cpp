// The win panel: its fish and tiles bob by 3 pixels on the sine and cosine of the frame counter
// (one turn in 360 frames), and its times read like the HUD clock.
#include <cmath>

#include "game_testkit.h"

using namespace gamekit;

namespace {

float sindeg(float a) { return std::sin(a * 3.14159265f / 180.0f); }
float cosdeg(float a) { return std::cos(a * 3.14159265f / 180.0f); }

TEST(WinBob, TilesBobThreePixelsOnceIn360Frames) {
    resetscreen();
    solidboardpictures();
    Image tile = SolidImage(40, 40);
    borderimage = SolidImage(84, 84);
    struct Case { int frame, phase; };
    const Case cases[] = {{0, 0}, {30, 0}, {90, 0}, {180, 0}, {270, 0}, {450, 0}, {10, 45}, {100, 200}};
    for (const Case &k : cases) {
        framecount = k.frame;
        DrawCapture cap;
        drawborderedtile(tile, 300, 400, k.phase);
        ASSERT_EQ(cap.records().size(), 2u) << "border, then tile";
        float ex = 300 + 3 * sindeg((float)(k.frame + k.phase));
        float ey = 400 + 3 * cosdeg((float)(k.frame + k.phase));
        for (const auto &r : cap.records()) {
            EXPECT_NEAR(r.x, ex, 0.01f) << "frame " << k.frame << " phase " << k.phase;
            EXPECT_NEAR(r.y, ey, 0.01f) << "frame " << k.frame << " phase " << k.phase;
        }
    }
}

TEST(WinBob, OneTurnTakes360Frames) {
    // the offset comes back after 360 frames and not before: half a turn gives the opposite side
    for (int phase : {0, 60, 130}) {
        framecount = 1000;
        float x0 = winbobx(phase), y0 = winboby(phase);
        framecount = 1180;
        EXPECT_NEAR(winbobx(phase), -x0, 0.01f) << phase;
        EXPECT_NEAR(winboby(phase), -y0, 0.01f) << phase;
        framecount = 1120;   // a third of the turn: a faster bob would be back here
        EXPECT_GT(std::fabs(winbobx(phase) - x0) + std::fabs(winboby(phase) - y0), 1.0f) << phase;
        framecount = 1360;
        EXPECT_NEAR(winbobx(phase), x0, 0.01f) << phase;
        EXPECT_NEAR(winboby(phase), y0, 0.01f) << phase;
    }
}

}  // namespace

namespace {

// The panel's times read like the HUD's clock (two-digit minutes and seconds).
TEST(WinTimes, PanelTimesUseTheClockFormatOfTheHud) {
    struct Case { int seconds; const char *text; };
    const Case cases[] = {{27, "00:27"}, {0, "00:00"}, {180, "03:00"}, {210, "03:30"}, {599, "09:59"},
                          {600, "10:00"}, {3599, "59:59"}, {-5, "00:00"}};
    for (const Case &k : cases) EXPECT_EQ(wintimetext(k.seconds), k.text) << k.seconds;
}

}  // namespace
