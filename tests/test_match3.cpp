// The match-3 frame: the order of the board steps, the board drawing and what it counts, the
// HUD help after four minutes, and the tooltip's preview board.
#include "game_testkit.h"

#include <cmath>

using namespace gamekit;

namespace {

struct Match3Frame : ::testing::Test {
    TempWorld world;
    void SetUp() override {
        resetscreen();
        solidboardpictures();
    }
    // Builds the level and lets the board settle to game frame g (without the game screen).
    void start(int level, const std::vector<std::string> &rows, int g = 160) {
        world.writelevel(level, rows);
        ASSERT_EQ(enterlevel(level), 1);
        while (gameframe < g) {
            framecount++;
            gameframe++;
            if (gameframe == 3) makeno3groups();
            playmatch3();
        }
    }
    void frame() {
        framecount++;
        gameframe++;
        playmatch3();
    }
};

TEST_F(Match3Frame, BoardXFollowsTheScreenWidth) {
    start(5, {"....................", "...............1....", ".ooo................", ".ooo................"}, 10);
    struct Case { int w, boardx, leftcolumn; } cases[] = {{1024, -16, 80}, {1280, 112, 208}, {1366, 155, 251}};
    for (auto &c : cases) {
        screenw = c.w;
        centerx = c.w / 2;
        DrawCapture cap;
        frame();
        EXPECT_EQ(boardx, c.boardx) << c.w;
        // the board's left column (x = 96) is drawn at 96 + boardx
        bool found = false;
        for (auto &r : cap.records())
            if (r.img == cellimage && r.x == c.leftcolumn) found = true;
        EXPECT_TRUE(found) << c.w;
    }
    screenw = 800;   // another width keeps the offset
    frame();
    EXPECT_EQ(boardx, 155);
}

TEST_F(Match3Frame, TilesAreRecountedEveryFrameWhileTheCellsAreDrawn) {
    start(5, smallboard());
    EXPECT_EQ(tilesleft, 2);
    int a = 0, b = 0;
    for (int c = 1; c <= 200; c++)
        if (cellon[c] && celltile[c] == 0) (a == 0 ? a : b) = c;
    celltile[a] = 2;   // lava spread onto a cell
    celltile[b] = 3;   // oil ran into one
    frame();
    EXPECT_EQ(tilesleft, 4);
    for (int c = 1; c <= 200; c++) celltile[c] = 0;
    frame();
    EXPECT_EQ(tilesleft, 0);
    // a cell that is not in use counts nothing
    cellon[a] = 0;
    celltile[a] = 1;
    frame();
    EXPECT_EQ(tilesleft, 0);
}

TEST_F(Match3Frame, LavaCoversTheCellAndOilShowsTheCellUnderneath) {
    start(5, {"....................", "...............1....", "..olx..............."});
    int lava = findcell(colx(4), rowy(3)), oil = findcell(colx(5), rowy(3));
    ASSERT_TRUE(lava && oil);
    celllavatimer[lava] = 1;   // new lava fades in over 40 frames
    celloiltimer[oil] = 10;
    DrawCapture cap;
    SetAlpha(1);
    drawcells();
    int cellsatlava = 0, cellsatoil = 0;
    float oilalpha = -1, lavaalpha = -1;
    for (auto &r : cap.records()) {
        if (r.img == cellimage && r.x == colx(4) + boardx) cellsatlava++;
        if (r.img == cellimage && r.x == colx(5) + boardx) cellsatoil++;
        if (r.img == oilimage) oilalpha = r.alpha;
        if (r.img == lavaimages[1] && r.blend == BLEND_ALPHA) lavaalpha = r.alpha;
    }
    EXPECT_EQ(cellsatlava, 0);
    EXPECT_EQ(cellsatoil, 1);
    EXPECT_NEAR(oilalpha, 0.25f, 1e-4);
    EXPECT_NEAR(lavaalpha, 0.025f, 1e-4);
    EXPECT_EQ(tilesleft, 2);
}

TEST_F(Match3Frame, TheShineLightsADirtCellWhereThePointerIsNot) {
    start(5, smallboard());
    int dirt = 0;
    for (int c = 1; c <= 200; c++)
        if (cellon[c] && celltile[c] == 1) dirt = c;
    ASSERT_TRUE(dirt);
    mousex = mousey = -500;
    shinex = cellx[dirt];
    drawcells();
    EXPECT_EQ(cellhover[dirt], 17);   // set to 18, counted down once while its glow is drawn
    shinex = -480;
    for (int k = 0; k < 17; k++) drawcells();
    EXPECT_EQ(cellhover[dirt], 0);
}

// The glows of step 5: a hovered or shining cell in light blending at alpha sin(10 x counter), a
// selected cell in alpha blending at 0.2 x its counter (fading in over four frames).
TEST_F(Match3Frame, TheHoverGlowIsLightAndTheSelectionGlowIsAlphaBlended) {
    start(5, smallboard());
    int cell = 0;
    for (int c = 1; c <= 200 && !cell; c++)
        if (cellon[c]) cell = c;
    ASSERT_TRUE(cell);
    mousex = mousey = -500;
    shinex = -480;
    struct Case { int hover, inpath; int blend; float alpha; } cases[] = {
        {9, 0, BLEND_LIGHT, SinDeg(80)},
        {18, 0, BLEND_LIGHT, SinDeg(170)},
        {0, 1, BLEND_ALPHA, 0.4f},
        {0, 4, BLEND_ALPHA, 1.0f},
        {0, 5, BLEND_ALPHA, 1.0f},
    };
    for (const auto &c : cases) {
        for (int k = 1; k <= 200; k++) cellhover[k] = cellinpath[k] = 0;
        cellhover[cell] = c.hover;
        cellinpath[cell] = c.inpath;
        DrawCapture cap;
        drawcells();
        int glows = 0;
        for (auto &r : cap.records())
            if (r.img == cellglowimage) {
                glows++;
                EXPECT_EQ(r.blend, c.blend) << c.hover << "/" << c.inpath;
                EXPECT_NEAR(r.alpha, c.alpha, 1e-4) << c.hover << "/" << c.inpath;
            }
        EXPECT_EQ(glows, 1) << c.hover << "/" << c.inpath;
        EXPECT_EQ(GetBlend(), BLEND_ALPHA) << "set back after use";
    }
}

TEST_F(Match3Frame, ALandedBombSquashesInsteadOfPulsing) {
    start(5, smallboard());
    int bomb = itemat(colx(3), rowy(3));
    ASSERT_TRUE(bomb);
    itemtype[bomb] = 10;
    itemsquash[bomb] = 7;
    {
        DrawCapture cap;
        drawitems();
        bool seen = false;
        for (auto &r : cap.records())
            if (r.img == itemimages[10]) {
                seen = true;
                EXPECT_FLOAT_EQ(r.scalex, 1);
                EXPECT_NEAR(r.scaley, 1 - 0.15f * SinDeg(15 * 6), 1e-5);
                EXPECT_EQ(r.y, rowy(3) + 6);   // drawn squash pixels lower
            }
        EXPECT_TRUE(seen);
    }
    itemsquash[bomb] = 0;
    DrawCapture cap;
    drawitems();
    for (auto &r : cap.records())
        if (r.img == itemimages[10]) {
            EXPECT_NEAR(r.scalex, 1 + 0.02f * SinDeg((float)(80 * bomb + 10 * framecount)), 1e-5);
            EXPECT_NEAR(r.scaley, 1 + 0.02f * CosDeg((float)(10 * framecount + 80 * bomb)), 1e-5);
        }
}

TEST_F(Match3Frame, ColourFourUsesItsOwnPictureOnTheFirstTwoLevels) {
    for (int level : {1, 2, 3}) {
        resetscreen();
        start(level, smallboard());
        int it = itemat(colx(3), rowy(3));
        itemtype[it] = 4;
        DrawCapture cap;
        drawitems();
        EXPECT_EQ(count(cap.records(), itemimages[11]) > 0, level <= 2) << level;
    }
}

TEST_F(Match3Frame, NothingOfTheBoardRunsDuringAWin) {
    start(5, smallboard());
    int it = itemat(colx(3), rowy(3));
    int age = itemage[it];
    celltile[findcell(colx(3), rowy(3))] = 2;
    wincounter = 1;
    DrawCapture cap;
    frame();
    EXPECT_EQ(itemage[it], age);
    EXPECT_EQ(tilesleft, 2);   // not recounted
    EXPECT_EQ(count(cap.records(), cellimage), 0);
}

TEST_F(Match3Frame, TheHudHelpOpensOnceAfterFourMinutes) {
    start(5, smallboard());
    playertime[1] = 240;
    frame();
    EXPECT_EQ(popup, 0);
    playertime[1] = 241;
    frame();
    EXPECT_EQ(popup, 4370);
    // the popup marks itself shown; closed, it does not come back in this level
    popup = popupopen = 0;
    hudhelpshown = 1;
    frame();
    EXPECT_EQ(popup, 0);
    // not while another popup is open or the game is paused
    hudhelpshown = 0;
    paused = 1;
    frame();
    EXPECT_EQ(popup, 0);
}

TEST_F(Match3Frame, ThePreviewMirrorsFishRightOfTheCentreAndUsesPictureElevenOnTheFirstFiles) {
    for (int k = 1; k <= 3; k++) orderbubbleimages[k] = SolidImage(80, 80);
    for (int kind = 1; kind <= 8; kind++) fishimages[kind][1] = SolidImage(70, 40);
    // a fish in column 2 (left of the centre) and one in column 19 (right of it)
    world.writelevel(2, {"....................", ".1................1.", "..oooooooooooooooo..",
                         "..oooooooooooooooo..", "..oooooooooooooooo.."});
    randomcolourhook = nullptr;
    SeedRandom(3);
    preparelevelpreview(2);
    int fours = 0;
    for (int k = 1; k <= 200; k++) {
        if (previewcellitem[k] == 4) ADD_FAILURE() << "colour 4 kept its common picture";
        if (previewcellitem[k] == 11) fours++;
    }
    EXPECT_GT(fours, 0);
    DrawCapture cap;
    draw_map_match3(centerx, centery);
    int left = 0, right = 0;
    for (auto &r : cap.records()) {
        bool fish = false;
        for (int kind = 1; kind <= 8; kind++) fish = fish || r.img == fishimages[kind][1];
        if (!fish) continue;
        if (r.x >= centerx) {
            right++;
            EXPECT_FLOAT_EQ(r.scalex, -0.3f);
        } else {
            left++;
            EXPECT_FLOAT_EQ(r.scalex, 0.3f);
        }
        EXPECT_FLOAT_EQ(r.scaley, 0.3f);
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(count(cap.records(), itemimages[11]), fours);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
}

}  // namespace
