// Floating numbers and texts, digit placement, time strings.
#include <gtest/gtest.h>

#include "frame/floating.h"
#include "frame/fonts.h"
#include "frame_fixture.h"

namespace {

// Exercises digit drawing, floating numbers, floating texts and time strings through the game's
// global state. DrawCapture records the draw calls, so digit placement is checked from its
// records, while lifetimes are counted in calls to the draw routines. The slots count from 1 and
// outlive a test, so SetUp empties them and the first add lands in slot 1.
struct Floating : ::testing::Test {
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        colornumbersimage = CellImage(30, 30, 13, 9, 117);
        colornumbersbigimage = CellImage(40, 40, 12, 9, 108);
    }
    void SetUp() override {
        for (int i = 1; i <= 20; i++) floatnumvalue[i] = 0;
        clearfloattexts();
        SetAlpha(1);
    }
};

TEST_F(Floating, DigitsArePlacedFromTheUnitsLeftwards) {
    {
        DrawCapture cap;
        drawnumber(-5, 200, 300, 2);
        ASSERT_EQ(cap.records().size(), 2u);
        // Each colour takes 13 frames, so in colour 2 the digit 5 is 13 + 5 = 18 and the minus
        // sign 13 + 12 = 25.
        EXPECT_EQ(cap.records()[0].frame, 18);
        EXPECT_FLOAT_EQ(cap.records()[0].x, 188);
        EXPECT_FLOAT_EQ(cap.records()[0].y, 283);
        EXPECT_EQ(cap.records()[1].frame, 25);
        EXPECT_FLOAT_EQ(cap.records()[1].x, 176);
    }
    {
        DrawCapture cap;
        drawnumber(1234, 100, 100, 1);
        ASSERT_EQ(cap.records().size(), 4u);
        const float xs[] = {106, 94, 82, 70};
        const int frames[] = {4, 3, 2, 1};
        for (int i = 0; i < 4; i++) {
            EXPECT_FLOAT_EQ(cap.records()[i].x, xs[i]);
            EXPECT_EQ(cap.records()[i].frame, frames[i]);
        }
    }
    {
        DrawCapture cap;   // a colour past the strip draws nothing
        drawnumber(7, 100, 100, 10);
        EXPECT_TRUE(cap.records().empty());
    }
}

TEST_F(Floating, NumbersLiveByTheirValueAndRiseToTheirTarget) {
    struct Case { int value; int life; };
    const Case cases[] = {{100, 50}, {101, 70}, {299, 70}, {300, 80}, {1000, 100}};
    for (const Case &c : cases) {
        addfloatnumber(c.value, 500, 400, 1, c.value < 100 ? 1 : 2);
        int frames = 0;
        while (floatnumvalue[1] != 0 && frames < 1000) {
            drawfloatnumbers();
            frames++;
        }
        // The slot is freed one call after the last frame of life: value 100 takes 51 calls.
        EXPECT_EQ(frames, c.life + 1) << c.value;
    }
    // A number started at 500 rises 100 pixels to 400; from 90 it stops at 20 instead of reaching
    // -10.
    addfloatnumber(5, 10, 90, 1, 1);
    EXPECT_FLOAT_EQ(floatnumtargety[1], 20);
    addfloatnumber(5, 10, 500, 1, 1);
    EXPECT_FLOAT_EQ(floatnumtargety[2], 400);
}

TEST_F(Floating, TheTwentyFirstTextReplacesSlotTwenty) {
    for (int i = 1; i <= 20; i++) addfloattext(i, 100, "t" + std::to_string(i));
    addfloattext(99, 100, "late");
    EXPECT_EQ(floattext[20], "late");
    EXPECT_EQ(floattext[19], "t19");
    for (int f = 0; f < 89; f++) drawfloattexts();
    EXPECT_EQ(floattextage[1], 0);
}

TEST_F(Floating, TimeStrings) {
    struct Case { int seconds; const char *text; };
    // Whole hours are dropped: 3725 - 3600 = 125 seconds reads 2:05. Negative input reads as zero.
    const Case cases[] = {{59, "0:59"}, {600, "10:00"}, {3725, "2:05"}, {0, "0:00"}, {-3, "0:00"}};
    for (const Case &c : cases) EXPECT_EQ(timestring_ms(c.seconds), c.text) << c.seconds;
}

}  // namespace
