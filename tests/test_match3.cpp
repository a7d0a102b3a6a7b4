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
        ASSERT_EQ(match3rulesstart(level), 1);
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

// playmatch3 runs exactly the board steps of the rules-only driver, in the same order: played
// side by side from the same seed with the same pointer, the two boards never differ.
TEST_F(Match3Frame, RunsTheSameBoardStepsAsTheRulesDriver) {
    struct Snapshot {
        std::vector<int> v;
        bool operator==(const Snapshot &o) const { return v == o.v; }
    };
    auto snap = []() {
        Snapshot s;
        for (int i = 1; i <= 200; i++) {
            s.v.insert(s.v.end(), {itemtype[i], itemx[i], itemy[i], itemcell[i], itemsquash[i], itemhint[i],
                                   itemage[i], itemselected[i], cellitem[i], celltile[i], cellhover[i],
                                   cellinpath[i], cellarrow[i], celllavatimer[i]});
        }
        s.v.insert(s.v.end(), {playerfishes[1], playerscore[1], tilesleft, swapa, swapb, swapprogress, hinta});
        return s;
    };
    const std::vector<std::string> rows = {
        "....................", "..1.........2.......", "..oooooo............", "..oooooo............",
        "..oodooo............", "..ooodoo............", "..olo.oo............", "..oooooo............"};
    std::vector<Snapshot> runs[2];
    for (int run = 0; run < 2; run++) {
        resetscreen();
        shinex = 7;   // the shine never meets a cell (the rules driver has no shine)
        world.writelevel(16, rows);
        SeedRandom(99);
        ASSERT_EQ(match3rulesstart(16), 1);
        for (int f = 1; f <= 900; f++) {
            framecount++;
            gameframe++;
            if (gameframe == 3) makeno3groups();
            // the pointer drags item (c, r) one cell right every 40 frames
            int phase = f % 40, c = 3 + (f / 40) % 5, r = 3 + (f / 200) % 5;
            pointer(colx(c) + (phase > 5 ? 48 : 0), rowy(r), phase >= 2 && phase <= 8);
            if (run == 0) playmatch3();
            else match3boardsteps();
            if (f % 10 == 0) runs[run].push_back(snap());
        }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t k = 0; k < runs[0].size(); k++) ASSERT_TRUE(runs[0][k] == runs[1][k]) << "frame " << 10 * (k + 1);
    EXPECT_GT(playerscore[1], 0);   // the pointer did make moves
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
