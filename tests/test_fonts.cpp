// Glyph tables of the bitmap fonts.
#include <gtest/gtest.h>

#include "frame/fonts.h"

namespace {

// Checks the tables that turn a font number and character code into a picture cell and an advance.
// loadfonts fills them once for the suite; the tests then compare sample entries, the reverse
// table fontcellcode and the cleared glyph queues. Frame 0 with advance 0 is the expected answer
// for a code without a glyph.
struct FontTables : ::testing::Test {
    static void SetUpTestSuite() { loadfonts(); }
};

TEST_F(FontTables, FramesAndAdvancesOfSampleCharacters) {
    struct Case { int font; int code; int frame; int advance; };
    // The sampled fonts share one cell order: 'W' is frame 23 in fonts 4 and 6, and only the
    // advance differs, 19 against 12.
    const Case cases[] = {
        {2, 'A', 1, 12}, {2, 'a', 30, 11}, {2, ' ', 260, 4}, {4, 'W', 23, 19}, {6, 'W', 23, 12},
        {1, '$', 187, 10}, {3, '$', 187, 13}, {7, '$', 187, 8}, {1, '@', 257, 14}, {3, 0xDF, 69, 14},
        {1, 1040, 193, 10}, {1, 1072, 194, 9}, {6, 1103, 256, 8}, {4, 0xFF, 128, 15}, {2, 383, 192, 11},
        {2, 0xB0, 0, 0}, {2, 0xD7, 0, 0}, {2, 128, 0, 0}, {2, '^', 0, 0}, {2, 1025, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(glyphframe[c.font][c.code], c.frame) << "font " << c.font << " code " << c.code;
        EXPECT_EQ(glyphadvance[c.font][c.code], c.advance) << "font " << c.font << " code " << c.code;
    }
}

TEST_F(FontTables, EffectFontsUseTheirOwnOrderAndHalfWidths) {
    struct Case { int font; int code; int frame; int advance; };
    // The advances of 'M' and space in font 2 are half those of font 1, rounded down, less one: 80
    // gives 39, 53 gives 25.
    const Case cases[] = {
        {1, 'M', 13, 80}, {2, 'M', 13, 39}, {1, ' ', 56, 53}, {2, ' ', 56, 25}, {1, 0xC4, 27, 56},
        {1, 376, 71, 70}, {2, 383, 110, 31}, {1, 'a', 0, 0}, {1, 0xE4, 0, 0}, {1, 1040, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(effglyphframe[c.font][c.code], c.frame) << "effect " << c.font << " code " << c.code;
        EXPECT_EQ(effglyphadvance[c.font][c.code], c.advance) << "effect " << c.font << " code " << c.code;
    }
}

TEST_F(FontTables, EveryMappedCellIsUsedOnceAndTheOrderIsComplete) {
    // Each ordinary cell but the empty ones, the unmapped ones and the superseded
    // dollar maps back to exactly one code.
    definechars_medium();
    int mapped = 0;
    for (int j = 1; j <= 260; j++) {
        int code = fontcellcode[j];
        if (code == 0 || code >= 1500 || j == 101) continue;
        // Two cells sharing a code would fail here, since the lookup can return only one of them.
        EXPECT_EQ(glyphframe[2][code], j) << "cell " << j;
        mapped++;
    }
    // 260 cells - 6 empty - 11 above 1500 - the first dollar
    EXPECT_EQ(mapped, 242);
    EXPECT_EQ(fontcellcode[260], ' ');
    EXPECT_EQ(fontcellcode[193], 1040);
    EXPECT_EQ(fontcellcode[256], 1103);
}

TEST_F(FontTables, QueuesStartCleared) {
    clearglyphqueues();
    for (int i = 1; i <= 200; i++) {
        EXPECT_EQ(glyphqueuecode[i], -1);
        EXPECT_EQ(glyphqueuefont[i], 0);
        EXPECT_EQ(effqueuecode[i], -1);
    }
}

}  // namespace
