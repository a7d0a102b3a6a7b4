// The generated story texts as the game reads them: every story's section holds exactly its
// lines and a terminator, every line fits the text field (three rows of 620 pixels in font 2),
// the story buttons' labels fit their buttons and the chapter banners fit the narrowest screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "frame/fonts.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "frame_fixture.h"
#include "modes/storyscripts.h"

namespace {

struct StoryTexts : ::testing::Test {
    static bool loaded;
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        struct stat st;
        std::string f = std::string(CORALVANE_BUILD_DIR) + "/data/texts/storytexts.txt";
        if (stat(f.c_str(), &st) != 0) return;
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd) || chdir(CORALVANE_BUILD_DIR) != 0) return;
        loadfonts();
        loadstorytexts();
        loadmenutexts();
        loadgametexts();
        loaded = chdir(cwd) == 0;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the texts are not generated in this build";
    }
    // rows drawtextbox makes of a text in a box of the given width
    static int rows(const std::string &text, int width, int font) {
        drawtextbox(text, -2000, -2000, width, 24, 1, font);
        int n = 0;
        for (int k = 1; k <= 10; k++)
            if (!textboxlines[k].empty()) n = k;
        return n;
    }
};
bool StoryTexts::loaded = false;

TEST_F(StoryTexts, EachStoryHoldsItsLinesAndATerminator) {
    const int lines[25] = {0, 7, 9, 7, 7, 5, 6, 11, 6, 6, 6, 3, 9, 3, 5, 4, 7, 6, 9, 4, 7, 7, 2, 4, 9};
    for (int n = 1; n <= 24; n++) {
        for (int k = 1; k <= lines[n]; k++) {
            std::string t = storytext(n, k);
            EXPECT_FALSE(t.empty()) << "story " << n << " line " << k;
            EXPECT_NE(t.compare(0, 3, "---"), 0) << "story " << n << " line " << k;
        }
        EXPECT_EQ(storytext(n, lines[n] + 1), "---") << "story " << n;
    }
}

TEST_F(StoryTexts, EveryLineFitsTheFieldInThreeRows) {
    for (int n = 1; n <= 24; n++)
        for (int k = 1; k <= storylinecount[n]; k++) {
            std::string t = storytext(n, k);
            int r = rows(t, 620, 2);
            EXPECT_GE(r, 1) << "story " << n << " line " << k;
            EXPECT_LE(r, 3) << "story " << n << " line " << k << ": " << t;
        }
}

// The stories that lead into a scene name what the scene asks for, so their lines grew; each
// still takes at most two of the field's rows.
TEST_F(StoryTexts, TheLinesOfTheSceneStoriesTakeAtMostTwoRows) {
    for (int n : {2, 4, 5, 8, 9, 10, 11, 14, 15, 18, 22, 23})
        for (int k = 1; k <= storylinecount[n]; k++) {
            std::string t = storytext(n, k);
            EXPECT_LE(rows(t, 620, 2), 2) << "story " << n << " line " << k << ": " << t;
        }
}

// The scene panels (a 440 x 240 picture): the title in font 3 inside the panel, the task and the
// end text in four rows of 370 pixels in font 7 above the OK button.
TEST_F(StoryTexts, TheScenePanelTextsFitThePanel) {
    struct Section { int section, scenes; } sections[] = {{5, 9}, {6, 4}};
    for (auto &s : sections)
        for (int n = 1; n <= s.scenes; n++) {
            int title = 4 * n - 2;
            EXPECT_LE(textwidth(gametext(s.section, title), 3), 420) << gametext(s.section, title);
            for (int k : {title + 1, title + 3}) {
                std::string t = gametext(s.section, k);
                EXPECT_FALSE(t.empty()) << "text " << s.section << "." << k;
                EXPECT_LE(rows(t, 370, 7), 4) << "text " << s.section << "." << k << ": " << t;
            }
        }
}

TEST_F(StoryTexts, ButtonLabelsAndBannersFit) {
    // Skip, Next line, Back and the final story's Skip on a 152-pixel button (10 pixels of rim)
    for (int k : {1, 2, 3, 5}) {
        std::string label = menutext(20, k);
        EXPECT_FALSE(label.empty()) << "menu text 20/" << k;
        EXPECT_LE(textwidth(label, 1), 132) << label;
    }
    // the banner's title and "- chapter -" in the two effect fonts, inside a 1024 screen
    for (int k = 1; k <= 8; k++) EXPECT_FALSE(gametext(2, k).empty()) << "game text 2/" << k;
    for (int k : {1, 7}) EXPECT_LE(textwidtheff(gametext(2, k), 1), 960) << gametext(2, k);
    for (int k : {2, 3, 4, 5, 6, 8}) EXPECT_LE(textwidtheff("- " + gametext(2, k) + " -", 2), 960) << gametext(2, k);
}

}  // namespace
