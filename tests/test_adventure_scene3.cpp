// The waste-clearing scene: the sludge shape, the cleaned share at its 68 per cent threshold,
// sweeping under the broom's head, the pieces' pick-up and the fish release.
#include <gtest/gtest.h>

#include <vector>

#include "frame_fixture.h"

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "modes/adventure.h"
#include "modes/scene3.h"

namespace {

Image centred(int w, int h) {
    Image img = SolidImage(w, h);
    CentreImageHandle(img);
    return img;
}

class Scene3 : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestDisplay();
        instlevels();
        centerx = 512;
        centery = 384;
        uioffsetx = -171;
        screenw = 1024;
        screenh = 768;
        popupopen = 0;
        paused = -1;
        fadestate = 1;
        scenestartpopup = sceneendpopup = 0;
        framecount = 1000;
        deleteadventurestuff_dynamic();
        for (int i = 1; i <= 12; i++) adventureimages[i][1] = centred(40, 40);
        broomimage = centred(200, 240);
        // the broom's head: 62..108 pixels below the pointer, as in the scene's picture
        std::vector<uint8_t> px(200 * 240 * 4, 0);
        for (int y = 190; y < 222; y++)
            for (int x = 50; x < 150; x++) px[(y * 200 + x) * 4 + 3] = 255;
        broomshadeimage = CreateImageRGBA(px.data(), 200, 240);
        CentreImageHandle(broomshadeimage);
        for (int k = 1; k <= 2; k++) adventuregrid[k] = nullptr;
        gamelevel = 63;
        prepareleveladventure();
        mousex = mousey = -500;
        mousehit1 = mousedown1 = mousedown1frames = 0;
        gameframe = 1;
        frame();
    }
    void TearDown() override {
        deleteadventurestuff_dynamic();
        for (int i = 1; i <= 12; i++) adventureimages[i][1] = nullptr;
    }
    void frame() {
        adventurescene3();
        mousehit1 = 0;
        gameframe++;
        framecount++;
    }
    // Cleans the first n valid cells, field 1 first, row by row.
    static void cleanfirst(int n) {
        for (int k = 1; k <= 2; k++)
            for (int r = 1; r <= 32; r++)
                for (int c = 1; c <= 32; c++)
                    if (scene3valid(k, r, c) && n > 0) {
                        scene3cells[k][r][c] = 90;
                        n--;
                    }
    }
};

TEST_F(Scene3, TheSludgeShapeHas1572CellsOf16Pixels) {
    int valid = 0;
    scene3countcleaned(valid);
    EXPECT_EQ(valid, 833 + 739);
    EXPECT_FALSE(scene3valid(1, 7, 13));
    EXPECT_TRUE(scene3valid(1, 7, 14));
    EXPECT_FALSE(scene3valid(1, 29, 25));
    EXPECT_TRUE(scene3valid(1, 28, 1));
    EXPECT_FALSE(scene3valid(2, 18, 14));
    EXPECT_TRUE(scene3valid(2, 17, 32));
    // cell centres: field 1 at 103 + 16 c, field 2 at 615 + 16 c, rows at 164 + 16 r, plus the offset
    EXPECT_EQ(scene3cellx(1, 1), 103 + 16 - 171);
    EXPECT_EQ(scene3cellx(2, 32), 615 + 512 - 171);
    EXPECT_EQ(scene3celly(32), 164 + 512);
}

TEST_F(Scene3, TheShareIs67With1068CellsAnd68With1069) {
    struct Case {
        int cells, share;
    } cases[] = {{0, 0}, {786, 50}, {1068, 67}, {1069, 68}, {1572, 100}};
    for (const auto &c : cases) {
        for (int k = 1; k <= 2; k++)
            for (int r = 1; r <= 32; r++)
                for (int col = 1; col <= 32; col++) scene3cells[k][r][col] = 1;
        cleanfirst(c.cells);
        frame();
        EXPECT_EQ(scene3cleaned, c.share) << c.cells;
    }
}

TEST_F(Scene3, TheFishComeOnlyWith68PerCentAndEveryPieceGone) {
    for (int i = 1; i <= 9; i++) scene3item[i] = 90;
    cleanfirst(1068);
    frame();
    frame();
    EXPECT_EQ(scene3cleaned, 67);
    EXPECT_EQ(scene3release, 0);
    cleanfirst(1069);
    scene3item[4] = 0;   // one piece still lying
    frame();
    frame();
    EXPECT_EQ(scene3release, 0);
    scene3item[4] = 90;
    frame();
    EXPECT_EQ(scene3release, 1);
    int n = 1;
    while (adventuresolved == 0 && n < 400) {
        frame();
        n++;
    }
    EXPECT_EQ(scene3release, 150);
    EXPECT_EQ(adventuresolved, 100);
    EXPECT_EQ(hintnumber, 5);
}

TEST_F(Scene3, APieceGoesWithAClickOfTheBroomHeadOverIt) {
    int i = 3;
    int px = scene3piecex[i] + uioffsetx, py = scene3piecey[i];
    // the pointer just above the piece puts the head on it
    mousex = px;
    mousey = py - 85;
    frame();
    EXPECT_GT(scene3glow[i], 0);
    mousehit1 = 1;
    frame();
    EXPECT_EQ(scene3item[i], 2);   // taken and counted in the same frame
    EXPECT_EQ(broomswing, 2);
    for (int j = 1; j <= 9; j++)
        if (j != i) {
            EXPECT_EQ(scene3item[j], 0) << j;
        }
    for (int f = 0; f < 100; f++) frame();
    EXPECT_EQ(scene3item[i], 90);
    // the pointer on the piece itself leaves the head below it: nothing is taken
    int k = 5;
    mousex = scene3piecex[k] + uioffsetx;
    mousey = scene3piecey[k];
    mousehit1 = 1;
    frame();
    EXPECT_EQ(scene3item[k], 0);
}

TEST_F(Scene3, HoldingTheButtonSweepsTheCellsUnderTheHeadAfterFrame150) {
    gameframe = 100;
    int r = 10, c = 10;
    int x = scene3cellx(1, c), y = scene3celly(r);
    mousex = x;
    mousey = y - 85;
    mousedown1 = 1;
    mousedown1frames = 1;
    frame();
    EXPECT_EQ(scene3cells[1][r][c], 1);   // too early
    gameframe = 200;
    frame();
    EXPECT_EQ(scene3cells[1][r][c], 2);
    EXPECT_EQ(scene3cells[1][r][c + 4], 2);    // 64 pixels to the right: inside the head's 78
    EXPECT_EQ(scene3cells[1][r][c + 5], 1);    // 80: outside
    EXPECT_EQ(scene3cells[1][r - 3][c], 1);    // above the head
    mousedown1frames = 2;
    popupopen = 5;
    mousex += 200;
    frame();
    EXPECT_EQ(scene3cells[1][r][c + 13], 1);   // no sweeping under a popup
    popupopen = 0;
    mousedown1 = 0;
    // a swept cell flies away in about 59 frames and then counts as cleaned
    int n = 0;
    while (scene3cells[1][r][c] < 90 && n < 200) {
        frame();
        n++;
    }
    EXPECT_GE(n, 44);
    EXPECT_LE(n, 88);
}

TEST_F(Scene3, LyingPiecesAndTheForegroundAreDrawnUnturnedWhileTilesFly) {
    adventurefront[1] = SolidImage(64, 64);
    for (int r = 1; r <= 32; r++)
        for (int c = 14; c <= 32; c++) scene3cells[1][r][c] = 30;   // tiles flying
    std::vector<uint8_t> px(512 * 512 * 4, 255);
    ASSERT_TRUE(WriteTestPNG("/tmp/cv2-scene3-grid.png", 512, 512, px));
    Image tile = LoadAnimImage("/tmp/cv2-scene3-grid.png", 16, 16, 1024);
    ASSERT_NE(tile, nullptr);
    adventuregrid[1] = tile;
    DrawCapture cap;
    frame();
    int pieces = 0, tiles = 0;
    for (const auto &rec : cap.records()) {
        if (rec.img == tile && rec.rotation != 0) tiles++;
        for (int i = 1; i <= 9; i++)
            if (rec.img == adventureimages[i][1]) {
                pieces++;
                EXPECT_FLOAT_EQ(rec.rotation, 0) << i;
            }
        if (rec.img == adventurefront[1]) {
            EXPECT_FLOAT_EQ(rec.rotation, 0);
        }
    }
    EXPECT_GT(tiles, 0);
    EXPECT_GE(pieces, 9);
    adventuregrid[1] = nullptr;
    FreeImage(tile);
}

}  // namespace
