// The real font pictures of the data folder, drawn: every font and both banner
// fonts. The picture is kept in the build folder as an artefact of the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "frame/fonts.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "frame_fixture.h"

namespace {

// Pixels of the logical screen inside a box that are not black.
int InkIn(const std::vector<uint8_t> &px, int w, int x0, int y0, int x1, int y1) {
    // The box excludes x1 and y1 and is not clipped, so it must lie inside the picture.
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const uint8_t *p = &px[((size_t)y * w + x) * 4];
            // The sum must exceed 60, so a near-black 20, 20, 20 does not count.
            if (p[0] + p[1] + p[2] > 60) n++;
        }
    return n;
}

TEST(FontSample, EveryFontAndBothBannersDraw) {
    EnsureTestDisplay();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // loadfonts runs from the build folder so that relative paths resolve there; the old folder is
    // restored afterwards for the rest of the process.
    ASSERT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
    loadfonts();
    ASSERT_EQ(chdir(cwd), 0);
    const int fonts[] = {1, 2, 3, 4, 6, 7};
    for (int f : fonts) ASSERT_NE(fontimages[f], nullptr) << "font " << f;
    ASSERT_NE(efffontimages[1], nullptr);
    ASSERT_NE(efffontimages[2], nullptr);
    ASSERT_NE(colornumbersimage, nullptr);

    // Drawing state is global and may be left over from another test, so it is set explicitly
    // before the picture is drawn.
    ClearScreen();
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetDrawScale(1, 1);
    brightness = 256;
    framecount = 200;
    int y = 40;
    for (int f : fonts) {
        // The accented letters are single Latin-1 bytes, such as 0xDF for the sharp s.
        drawtext("Font " + std::to_string(f) + ": Coral reef 0123456789 \xC4\xD6\xDC \xE4\xF6\xFC \xDF \xE9\xE8\xE7 !?&%", 20, y, 1, f);
        y += 40;
    }
    draweffecttext(1, "Level won", 512, 420, 3, 1.0f, 300, 0, 50000, 0.3f, 1, 1, 1);
    draweffecttext(2, "Chapter two", 512, 620, 3, 1.0f, 300, 0, 50000, 0, 1, 0.8f, 0.5f);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadScreenPixels(px, w, h));
    ASSERT_EQ(w, 1024);
    y = 40;
    for (int f : fonts) {
        // Lines are 40 apart and boxes 34 high, so they do not overlap: 30 to 64, then 70 to 104.
        EXPECT_GT(InkIn(px, w, 20, y - 10, 600, y + 24), 400) << "font " << f << " drew nothing";
        y += 40;
    }
    EXPECT_GT(InkIn(px, w, 200, 280, 824, 470), 4000) << "the big banner drew nothing";
    EXPECT_GT(InkIn(px, w, 250, 540, 774, 650), 1500) << "the small banner drew nothing";
    // The result is ignored because a missing folder shows up as a failed save on the next line.
    std::system("mkdir -p '" CORALVANE_BUILD_DIR "/artefacts'");
    EXPECT_TRUE(SaveScreenshotPNG(CORALVANE_BUILD_DIR "/artefacts/fonts.png"));
}

}  // namespace
