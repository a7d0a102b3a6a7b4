// Image helpers and the drawing state.
#include <gtest/gtest.h>

#include <vector>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "platform/platform.h"

namespace {

// Each function limits one side only: limitone lets -3 through and limitzero lets 5 through. A
// value that must stay within 0 and 1 needs both.
TEST(Images, Clamps) {
    EXPECT_FLOAT_EQ(limitone(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(limitone(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(limitone(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(limitone(-3.0f), -3.0f);
    EXPECT_FLOAT_EQ(limitzero(-0.2f), 0.0f);
    EXPECT_FLOAT_EQ(limitzero(0.7f), 0.7f);
    EXPECT_FLOAT_EQ(limitzero(5.0f), 5.0f);
}

// The position is the centre of the box, and the half size is the size div 2 times the scale
// without its sign, cut to a whole number. With x = 1074 the left edge is 1074 - 50 = 1024, not
// below screenw, so the box is out; at 1073 one column is in.
TEST(Images, VisibleBoxIsStrictAndIgnoresMirroring) {
    // imageboxvisible is given no screen size, so the globals are set here to match the edges in
    // the table.
    screenw = 1024;
    screenh = 768;
    struct Case { int w, h; float x, y, sx, sy; bool visible; };
    const Case cases[] = {
        {100, 100, -50, 384, 1, 1, false},   // right edge exactly at 0
        {100, 100, -49, 384, 1, 1, true},
        {100, 100, -50, 384, -1, 1, false},  // mirrored: the same box
        {100, 100, -49, 384, -1, 1, true},
        {100, 100, 500, 384, -1, -1, true},
        {100, 100, 1074, 384, 1, 1, false},  // left edge exactly at screenw
        {100, 100, 1073, 384, 1, 1, true},
        {100, 100, 500, -50, 1, 1, false},
        {100, 100, 500, 817, 1, -1, true},
        {100, 100, 500, 818, 1, 1, false},
        {100, 100, -25, 384, 0.5f, 1, false},
        {100, 100, -24, 384, -0.5f, 1, true},
        {101, 100, -50, 384, 1, 1, false},   // half width 101 div 2 = 50
        {100, 100, -74, 384, 1.49f, 1, false},   // half width 50 x 1.49 truncated to 74
        {100, 100, -73, 384, 1.49f, 1, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(imageboxvisible(c.w, c.h, c.x, c.y, c.sx, c.sy), c.visible)
            << c.w << " at " << c.x << "," << c.y << " scale " << c.sx << "," << c.sy;
    }
}

TEST(Images, NoneDrawsNothingAndLoadsGiveNone) {
    EXPECT_EQ(loadimg("data\\ui\\no such picture.png"), nullptr);
    EXPECT_EQ(loadanimimg("data\\ui\\no such strip.png", 10, 10, 3), nullptr);
    // Callers may draw a picture that failed to load without checking it: the draw calls take null
    // and return 0.
    EXPECT_EQ(drawimg(nullptr, 10, 10), 0);
    EXPECT_EQ(drawimgframe(nullptr, 10, 10, 0, 5), 0);
    EXPECT_EQ(drawimgvisible(nullptr, 10, 10), 0);
}

// With the display layer: what really reaches the screen.
struct Drawn : ::testing::Test {
    Image img = nullptr;
    void SetUp() override {
        startplatform();
        // If this fails, the test body is skipped but TearDown still runs, which is why it checks
        // img before freeing it.
        ASSERT_TRUE(OpenDisplay(800, 600, 0, 60)) << "no display";
        SetResolution(1024, 768);
        screenw = 1024;
        screenh = 768;
        std::vector<uint8_t> px(100 * 100 * 4, 255);
        SetAutoCentreHandle(true);
        img = CreateImageRGBA(px.data(), 100, 100);
        ASSERT_NE(img, nullptr) << "the display layer cannot make images yet";
        // With the handle in the middle, drawing at (500, 400) covers x 450 to 549 and y 350 to
        // 449, so the point the tests read is well inside.
        CentreImageHandle(img);
        ResetPlatformDrawState();
        SetViewport(0, 0, 1024, 768);
    }
    void TearDown() override {
        if (img) FreeImage(img);
        ResetPlatformDrawState();
    }
    // Returns -1 if the screen can't be read or the point is past its right or bottom edge, which
    // matches neither 0 nor 255 and so fails the check. x and y must not be negative.
    int red(int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!ReadScreenPixels(rgba, w, h) || x >= w || y >= h) return -1;
        return rgba[(y * w + x) * 4];
    }
};

TEST_F(Drawn, FrameOutsideTheGivenRangeDrawsNothing) {
    struct Case { int frame, last; bool drawn; };
    // A frame is drawn if it lies between 0 and last, both included. {0, 3} draws although the
    // image has a single frame, while last = -1 leaves no valid frame.
    const Case cases[] = {{0, 0, true}, {0, 3, true}, {-1, 3, false}, {1, 0, false}, {0, -1, false}};
    for (const Case &c : cases) {
        ClearScreen();
        drawimgframe(img, 500, 400, c.frame, c.last);
        EXPECT_EQ(red(500, 400), c.drawn ? 255 : 0) << "frame " << c.frame << " last " << c.last;
    }
}

TEST_F(Drawn, MirroredImageOnScreenIsStillDrawn) {
    ClearScreen();
    SetDrawScale(-1, 1);
    drawimgvisible(img, 500, 400);
    SetDrawScale(1, 1);
    EXPECT_EQ(red(500, 400), 255);
}

TEST_F(Drawn, ResetStateTakesTheFadeTintClamped) {
    // Blend, scale, alpha and rotation are all moved off their defaults first, so the checks below
    // can't pass by chance.
    SetBlend(BLEND_LIGHT);
    SetDrawScale(-1, 2);
    SetAlpha(0.3f);
    SetDrawRotation(45);
    // brightness becomes the draw colour, limited to 0 to 255: -16 gives 0, and 256 further down
    // gives 255.
    brightness = -16;
    resetdrawstate();
    EXPECT_EQ(GetColorRed(), 0);
    EXPECT_EQ(GetColorGreen(), 0);
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
    EXPECT_FLOAT_EQ(GetDrawRotation(), 0);
    brightness = 256;
    resetdrawstate();
    EXPECT_EQ(GetColorBlue(), 255);
    setdrawstate(30, 0.5f, -0.5f, BLEND_ALPHA, 0.25f);
    EXPECT_FLOAT_EQ(GetDrawRotation(), 30);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), -0.5f);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.25f);
}

}  // namespace
