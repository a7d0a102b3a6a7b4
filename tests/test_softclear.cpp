// Clearing the software back buffer: whatever a frame draws after the clear, every pixel it does
// not cover is black (nothing of the frame before shows through), and what it draws shows over
// black or over what it drew before, in any order of opaque pictures, blended ones and turns.
#include "video_test_util.h"

#include <array>
#include <vector>

namespace {

// Each case draws a white frame, clears, draws a few small pictures and reads the pixels back, so
// anything left from the frame before shows as white where black is expected. The fixture owns the
// pictures and its frame method runs that sequence; the table pairs a draw function with points to
// probe. The screen is small, and the probes sit mostly just inside and just outside the edges of
// what was drawn.
const int W = 64, H = 40;

// The handle is put at the top left corner, so the position given to DrawImage is the first pixel
// covered and the probes can be worked out by plain addition.
Image solidpic(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px = vt::Fill(w, h, r, g, b, a);
    Image img = CreateImageRGBA(px.data(), w, h, 0);
    SetImageHandle(img, 0, 0);
    return img;
}

using Rgb = std::array<int, 3>;

struct ClearTest : ::testing::Test {
    // Null from the start because TearDown runs even when SetUp stops at its display assertion,
    // before a picture is made.
    Image white = nullptr, red = nullptr, blue = nullptr, glass = nullptr;
    void SetUp() override {
        ASSERT_TRUE(vt::OpenSmallDisplay(W, H)) << "no display";
        ResetPlatformDrawState();
        white = solidpic(W, H, 255, 255, 255, 255);
        red = solidpic(10, 4, 200, 0, 0, 255);
        blue = solidpic(10, 4, 0, 0, 200, 255);
        glass = solidpic(10, 4, 0, 255, 0, 128);   // half see-through green
    }
    void TearDown() override {
        FreeImage(white), FreeImage(red), FreeImage(blue), FreeImage(glass);
        ResetPlatformDrawState();
    }
    // A white frame shown, then a cleared one with `draw`; the pixels of the second.
    std::vector<uint8_t> frame(void (*draw)(ClearTest &)) {
        // White covers the whole W x H screen, so no pixel is black before the second clear.
        ClearScreen();
        SetBlend(BLEND_ALPHA);
        DrawImage(white, 0, 0);
        Present();
        ClearScreen();
        SetBlend(BLEND_ALPHA);
        // The draw functions are plain pointers and can capture nothing, so the fixture is handed
        // over for them to reach its pictures.
        draw(*this);
        std::vector<uint8_t> px;
        int w, h;
        // Read before Present, while the second frame is still the one being drawn. EXPECT is used
        // since ASSERT cannot return from a function that gives back a value.
        EXPECT_TRUE(ReadScreenPixels(px, w, h));
        Present();
        return px;
    }
};

// Takes W as the row length and four bytes a pixel, so (20, 10) starts at byte (10 * 64 + 20) * 4
// = 2640. Alpha is dropped.
Rgb at(const std::vector<uint8_t> &px, int x, int y) {
    const uint8_t *p = &px[((size_t)y * W + x) * 4];
    return {p[0], p[1], p[2]};
}

// Compared exactly, with no tolerance: glass over red keeps 200 * 127 / 255 = 99.6, rounded to
// 100.
const Rgb BLACK{0, 0, 0}, RED{200, 0, 0}, BLUE{0, 0, 200};
// green at alpha 128 over black and over red: s a + d (1 - a), rounded
const Rgb GLASS_ON_BLACK{0, 128, 0}, GLASS_ON_RED{100, 128, 0};

TEST_F(ClearTest, WhatAFrameDoesNotCoverIsBlack) {
    struct Probe { int x, y; Rgb want; };
    struct Case {
        const char *what;
        void (*draw)(ClearTest &);
        std::vector<Probe> probes;
    };
    // A 10 x 4 picture at (20, 10) covers x 20 to 29 and y 10 to 13, so (29, 13) is red and (30,
    // 10) black. Scaled by 2.5 and 2 from (2, 2) it reaches x 26 and y 9.
    const std::vector<Case> cases = {
        {"nothing drawn", [](ClearTest &) {}, {{0, 0, BLACK}, {63, 39, BLACK}, {30, 20, BLACK}}},
        {"an opaque picture in the middle",
         [](ClearTest &t) { DrawImage(t.red, 20, 10); },
         {{20, 10, RED}, {29, 13, RED}, {19, 10, BLACK}, {30, 10, BLACK}, {25, 9, BLACK}, {25, 14, BLACK}}},
        {"two opaque pictures apart in the same rows",
         [](ClearTest &t) { DrawImage(t.red, 5, 10), DrawImage(t.blue, 40, 10); },
         {{5, 11, RED}, {40, 11, BLUE}, {15, 11, BLACK}, {39, 11, BLACK}, {50, 11, BLACK}, {4, 11, BLACK}}},
        {"two opaque pictures side by side",
         [](ClearTest &t) { DrawImage(t.red, 10, 10), DrawImage(t.blue, 20, 10); },
         {{19, 12, RED}, {20, 12, BLUE}, {9, 12, BLACK}, {30, 12, BLACK}}},
        {"a blended picture on its own",
         [](ClearTest &t) { DrawImage(t.glass, 30, 20); },
         {{30, 20, GLASS_ON_BLACK}, {39, 23, GLASS_ON_BLACK}, {29, 20, BLACK}, {40, 21, BLACK}}},
        {"a blended picture over an opaque one",
         [](ClearTest &t) { DrawImage(t.red, 10, 10), DrawImage(t.glass, 15, 11); },
         {{12, 11, RED}, {16, 11, GLASS_ON_RED}, {21, 11, GLASS_ON_BLACK}, {26, 11, BLACK}, {12, 14, BLACK},
          {16, 14, GLASS_ON_BLACK}}},
        {"an opaque picture after a blended one in the same rows",
         [](ClearTest &t) { DrawImage(t.glass, 0, 30), DrawImage(t.red, 30, 30); },
         {{5, 31, GLASS_ON_BLACK}, {31, 31, RED}, {20, 31, BLACK}, {45, 31, BLACK}}},
        {"a turned opaque picture",
         [](ClearTest &t) { SetDrawRotation(30), DrawImage(t.red, 30, 5), SetDrawRotation(0); },
         {{32, 7, RED}, {30, 2, BLACK}, {45, 5, BLACK}, {20, 20, BLACK}}},
        {"a scaled opaque picture",
         [](ClearTest &t) { SetDrawScale(2.5f, 2), DrawImage(t.blue, 2, 2), SetDrawScale(1, 1); },
         {{2, 2, BLUE}, {26, 9, BLUE}, {27, 5, BLACK}, {10, 10, BLACK}}},
        {"a clipped opaque picture",
         [](ClearTest &t) { SetViewport(0, 0, 24, H), DrawImage(t.red, 20, 36), SetViewport(0, 0, W, H); },
         {{21, 37, RED}, {23, 37, RED}, {24, 37, BLACK}, {29, 37, BLACK}}},
    };
    for (const Case &c : cases) {
        // The next case's white frame is drawn with whatever state this one leaves, so a draw
        // function that turns, scales or clips must put that back, or white would no longer fill
        // the screen.
        std::vector<uint8_t> px = frame(c.draw);
        for (const Probe &p : c.probes) EXPECT_EQ(at(px, p.x, p.y), p.want) << c.what << " at " << p.x << "," << p.y;
    }
}

}  // namespace
