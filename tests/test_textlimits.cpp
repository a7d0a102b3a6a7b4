// Damaged text files with lines of millions of characters: each item is cut when it is read,
// and measuring or drawing such a text as a banner stays defined.
#include <gtest/gtest.h>

#include "frame/fonts.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "frame_fixture.h"
#include "frame_testutil.h"

using frametest::TempFolder;

namespace {

// Builds 300 lines ending in CRLF, all blank except line `at`, which counts from 1.
std::string filewithline(int at, const std::string &line) {
    std::string out;
    for (int i = 1; i <= 300; i++) out += (i == at ? line : std::string()) + "\r\n";
    return out;
}

// Items and sections count from 1, so each array has one slot more than its highest index and slot
// 0 goes unused.
struct Table {
    std::string texts[301];
    int sections[101] = {};
};

TEST(TextLimits, HugeLinesAreCutWhenRead) {
    struct Case { const char *what; size_t length; size_t expect; };
    const Case cases[] = {
        {"three million letters", 3000000, 2000},
        {"one more than the cut", 2001, 2000},
        {"exactly the cut", 2000, 2000},
        {"a short line", 12, 12},
    };
    for (const Case &k : cases) {
        TempFolder tmp;
        tmp.write("t.txt", filewithline(5, "---001---    " + std::string(k.length, 'W')) + "end\r\n");
        Table t;
        loadtexttable(tmp.file("t.txt"), 300, t.texts, t.sections);
        EXPECT_EQ(t.texts[5].size(), k.expect) << k.what;
        EXPECT_EQ(t.texts[5].find_first_not_of('W'), std::string::npos) << k.what;
        EXPECT_EQ(t.sections[1], 5) << k.what << ": the marker still counts";
        // The cut-off tail has to be skipped up to the line's end, or it would spill into item 6.
        EXPECT_EQ(t.texts[6], "") << k.what << ": the next line is the next item";
    }
}

struct HugeBanner : ::testing::Test {
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        loadfonts();
        efffontimages[1] = CellImage(92, 166, 10, 11, 110);
        efffontimages[2] = CellImage(46, 83, 10, 11, 110);
    }
    void SetUp() override {
        popupopen = 0;
        paused = -1;
        brightness = 256;
    }
};

TEST_F(HugeBanner, MillionsOfLettersDrawOnlyWhatTheQueueHolds) {
    std::string huge(30000000, 'W');
    EXPECT_GT(textwidtheff(huge, 2), 0) << "the width is capped, never wraps below zero";
    EXPECT_GT(textwidth(huge, 2), 0);
    DrawCapture cap;
    // Frame 40000 lies inside the banner's span of 0 to 50000; outside it nothing is drawn and the
    // lower bound below would fail.
    draweffecttext(2, huge, 512, 300, 3, 1.0f, 40000, 0, 50000, 0, 1, 1, 1);
    EXPECT_GT(cap.records().size(), 0u);
    EXPECT_LE(cap.records().size(), 200u) << "no more letters than the glyph queue has";
}

}  // namespace
