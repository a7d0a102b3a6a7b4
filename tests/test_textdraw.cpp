// Text layout: alignment, wrapping, the glyph queue bound, banners.
#include <gtest/gtest.h>

#include "frame/fonts.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "frame_fixture.h"

namespace {

struct TextDraw : ::testing::Test {
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        loadfonts();
        for (int f : {1, 2, 3, 4, 6, 7}) {
            int cw = f <= 2 ? 26 : f <= 4 ? 28 : 20, ch = f <= 2 ? 26 : f <= 4 ? 28 : 19;
            fontimages[f] = CellImage(cw, ch, 10, 26, 260);
        }
        efffontimages[1] = CellImage(92, 166, 10, 11, 110);
        efffontimages[2] = CellImage(46, 83, 10, 11, 110);
    }
    void SetUp() override {
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetDrawScale(1, 1);
        SetBlend(BLEND_ALPHA);
        popupopen = 0;
        paused = -1;
        brightness = 256;
    }
};

TEST_F(TextDraw, AlignmentPlacesTheLineByItsWidth) {
    ASSERT_NE(fontimages[6], nullptr);
    int w = textwidth("Tiles", 6);
    EXPECT_EQ(w, 9 + 4 + 7 + 8 + 10);   // T 11-2, i 6-2, l 9-2, e 10-2, s 12-2
    struct Case { int align; float firstx; };
    const Case cases[] = {{1, 100}, {2, 100.0f - w}, {3, 100.0f - w / 2}};
    for (const Case &c : cases) {
        DrawCapture cap;
        drawtext("Tiles", 100, 200, c.align, 6);
        ASSERT_EQ(cap.records().size(), 5u) << c.align;
        EXPECT_FLOAT_EQ(cap.records()[0].x, c.firstx) << c.align;
        EXPECT_FLOAT_EQ(cap.records()[0].y, 196);   // cell top 4 px above the text's y
        EXPECT_EQ(cap.records()[0].frame, 19);      // T is cell 20
        // the last glyph's advance ends at the right edge for right alignment
        if (c.align == 2) {
            EXPECT_FLOAT_EQ(cap.records()[4].x + 10, 100);
        }
    }
}

TEST_F(TextDraw, EmptyTextAndSpacesDrawNothing) {
    DrawCapture cap;
    drawtext("", 10, 10, 1, 2);
    drawtext("   ", 10, 10, 1, 2);   // the space cell is never drawn
    drawtext("abc", 10, 10, 4, 2);   // no such alignment
    EXPECT_TRUE(cap.records().empty());
}

TEST_F(TextDraw, GlyphsPastTheQueueAreDropped) {
    DrawCapture cap;
    drawtext(std::string(250, 'i'), 0, 10, 1, 2);
    EXPECT_EQ(cap.records().size(), 200u);
    // the queue is left cleared for the next call
    for (int i = 1; i <= 200; i++) EXPECT_EQ(glyphqueuecode[i], -1);
}

TEST_F(TextDraw, BoxBreaksAtTheLastSpace) {
    // "ab c": the box holds the first three characters but not four
    int w3 = textwidth("ab ", 2);
    drawtextbox("ab c", 0, 0, w3, 20, 1, 2);
    EXPECT_EQ(textboxlines[1], "ab ");
    EXPECT_EQ(textboxlines[2], "c");
    EXPECT_EQ(textboxlines[3], "");
    drawtextbox("a b c d e", 0, 0, 1000, 20, 1, 2);
    EXPECT_EQ(textboxlines[1], "a b c d e");
    EXPECT_EQ(textboxlines[2], "");
}

TEST_F(TextDraw, BoxEndsForLongWordsAndLongTexts) {
    // a word wider than the box is broken where it no longer fits
    std::string word(40, 'm');
    int box = textwidth("mmmmm", 2);
    drawtextbox(word, 0, 0, box, 20, 1, 2);
    EXPECT_EQ(textboxlines[1], "mmmmm");
    EXPECT_EQ(textboxlines[2], "mmmmm");
    // more than ten lines: the rest is dropped
    std::string many;
    for (int i = 0; i < 30; i++) many += "word ";
    DrawCapture cap;
    drawtextbox(many, 0, 0, textwidth("word ", 2), 20, 1, 2);
    EXPECT_EQ(textboxlines[10], "word ");
    float maxy = 0;
    for (const DrawRecord &r : cap.records()) maxy = std::max(maxy, r.y);
    EXPECT_FLOAT_EQ(maxy, 20 * 9 - 4);
    // a box narrower than one character still ends
    drawtextbox("abc", 0, 0, 1, 20, 1, 2);
    EXPECT_EQ(textboxlines[1], "a");
    EXPECT_EQ(textboxlines[3], "c");
}

TEST_F(TextDraw, BannerLettersComeInOneAfterAnother) {
    // five letters: step 10, letter j comes in at start + 10 j
    struct Case { int now; size_t drawn; };
    const Case cases[] = {{10, 0}, {11, 1}, {50, 4}, {51, 5}};
    for (const Case &c : cases) {
        DrawCapture cap;
        draweffecttext(1, "coral", 500, 300, 3, 1.0f, c.now, 0, 50000, 0, 1, 1, 1);
        EXPECT_EQ(cap.records().size(), c.drawn) << "now " << c.now;
    }
    // small letters are drawn as capitals
    DrawCapture cap;
    draweffecttext(1, "coral", 500, 300, 3, 1.0f, 100, 0, 50000, 0, 1, 1, 1);
    ASSERT_EQ(cap.records().size(), 5u);
    EXPECT_EQ(cap.records()[0].frame, 'C' - 'A');
    // centred on the width of the capitals
    int w = textwidtheff("CORAL", 1);
    EXPECT_FLOAT_EQ(cap.records()[0].x, 500 + 30 - w / 2);
    EXPECT_NEAR(cap.records()[0].alpha, 1.0f, 1e-5);
}

TEST_F(TextDraw, BannerFadesTintsAndGlows) {
    {
        DrawCapture cap;   // ten frames before its end a banner is at half alpha
        draweffecttext(2, "A", 100, 100, 1, 1.0f, 990, 0, 1000, 0, 1, 1, 1);
        ASSERT_EQ(cap.records().size(), 1u);
        EXPECT_NEAR(cap.records()[0].alpha, 0.5f, 1e-5);
    }
    {
        DrawCapture cap;   // a tint draws the letter twice, a glow once more, additively
        draweffecttext(1, "A", 100, 100, 1, 1.0f, 500, 0, 50000, 0.5f, 1, 0.5f, 0.5f);
        ASSERT_EQ(cap.records().size(), 3u);
        EXPECT_EQ(cap.records()[1].g, 128);
        EXPECT_EQ(cap.records()[2].blend, BLEND_LIGHT);
        EXPECT_NEAR(cap.records()[2].alpha, 0.5f, 1e-5);
    }
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    {
        DrawCapture cap;   // outside start < now < end nothing happens
        draweffecttext(1, "A", 100, 100, 1, 1.0f, 1000, 0, 1000, 0, 1, 1, 1);
        draweffecttext(1, "A", 100, 100, 1, 1.0f, 0, 0, 1000, 0, 1, 1, 1);
        EXPECT_TRUE(cap.records().empty());
    }
}

}  // namespace
