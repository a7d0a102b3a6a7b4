// Background choice, its cache, the waving and plain drawing, and the background pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include <cmath>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "game/backgrounds.h"
#include "game/levels.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/players.h"
#include "modes/adventure.h"
#include "modes/story.h"

namespace {

// Runs the body with the build folder (which holds the generated data) as working folder.
struct InBuildFolder {
    // An empty string here means getcwd failed, and the destructor then leaves the working folder
    // as it is.
    char cwd[PATH_MAX];
    InBuildFolder() {
        if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
        // A fatal gtest assertion returns from its function, which a constructor or destructor
        // does not allow, so a failure is only recorded here and the test goes on.
        if (chdir(CORALVANE_BUILD_DIR) != 0) ADD_FAILURE() << "no build folder";
    }
    ~InBuildFolder() {
        if (cwd[0] && chdir(cwd) != 0) ADD_FAILURE() << "cannot go back";
    }
};

// The background code works on process-wide globals, so each test starts from the values set here
// and hands back idle ones. Tests change single globals from this base.
struct Backgrounds : ::testing::Test {
    void SetUp() override {
        EnsureTestDisplay();
        // Freeing the pictures keeps the number in currentbg, so the number is cleared separately.
        // Otherwise an unforced load of the same number would load nothing.
        deletegamebg_dynamic();
        currentbg = 0;
        currentplayer = 2;
        // The player's level differs from the running level 1, so the two sources of a level can
        // be told apart.
        playerlevel[2] = 7;
        screen = SCREEN_GAME;
        gamelevel = 1;
        screenw = 1024;
        screenh = 768;
        // Nothing here derives the centre from the width. A test that changes screenw has to set
        // centerx to half of it as well.
        centerx = 512;
        centery = 384;
    }
    // storynr and adventuresolved are not set in SetUp, so they must be cleared here or the next
    // test would start with them.
    void TearDown() override {
        deletegamebg_dynamic();
        currentbg = 0;
        currentplayer = -1;
        playerlevel[2] = 0;
        screen = SCREEN_START;
        storynr = 0;
        adventuresolved = 0;
        ResetPlatformDrawState();
    }
};

// The pairs sit on both sides of the places where the background changes. For example, 21 gives 4,
// 22 alone gives 25, and 23 starts the run of 6. Levels outside 1 to 124 fall back to 1.
TEST_F(Backgrounds, LevelTable) {
    struct Case { int level, bg; };
    const Case cases[] = {
        {1, 1},    {3, 1},    {4, 22},   {5, 2},    {9, 2},    {10, 3},   {13, 3},   {14, 24},
        {15, 4},   {21, 4},   {22, 25},  {23, 6},   {28, 6},   {29, 7},   {30, 7},   {31, 28},
        {32, 7},   {33, 8},   {34, 8},   {35, 29},  {36, 8},   {37, 8},   {38, 9},   {39, 9},
        {40, 30},  {41, 9},   {42, 9},   {43, 10},  {48, 10},  {49, 31},  {50, 13},  {56, 13},
        {57, 33},  {58, 13},  {63, 13},  {64, 14},  {74, 14},  {75, 15},  {86, 15},  {87, 16},
        {99, 16},  {100, 17}, {109, 17}, {110, 18}, {114, 18}, {115, 19}, {120, 19}, {121, 52},
        {122, 19}, {124, 19}, {125, 1},  {150, 1},  {200, 1},  {0, 1},    {-5, 1},   {201, 1},
    };
    for (const Case &c : cases) {
        // Only the running level varies. screen stays SCREEN_GAME from SetUp, so the player's
        // level 7 has no part in the result.
        gamelevel = c.level;
        EXPECT_EQ(choosegamebg(SCREEN_GAME, 0), c.bg) << "level " << c.level;
    }
    // entering a level loads the chosen background
    const Case entered[] = {{41, 9}, {40, 30}, {124, 19}, {125, 1}};
    for (const Case &c : entered) {
        gamelevel = c.level;
        // This runs without the build folder as working folder. That is enough, because currentbg
        // takes the chosen number even when no picture can be loaded.
        loadgamebg_dynamic(SCREEN_GAME, 0, 1);
        EXPECT_EQ(currentbg, c.bg) << "level " << c.level;
    }
}

TEST_F(Backgrounds, TheGameScreenTakesTheRunningLevelOtherScreensThePlayersLevel) {
    // Level 41 gives background 9 and level 40 gives 30, so the result shows which of the two was
    // read.
    playerlevel[2] = 41;
    gamelevel = 40;
    screen = SCREEN_GAME;   // a level restarted from the game screen
    EXPECT_EQ(choosegamebg(SCREEN_GAME, 0), 30);
    // The global screen is the one the call is made from, the argument the one being entered. Only
    // the global changes here, and the choice moves from gamelevel to playerlevel.
    screen = SCREEN_MAP;   // a level entered from the map
    EXPECT_EQ(choosegamebg(SCREEN_GAME, 0), 9);
    // gamelevel is still 40, which would give 30. The result 1 shows that a player level of 0 is
    // decided before the running level is looked at.
    playerlevel[2] = 0;   // a fresh profile
    screen = SCREEN_GAME;
    EXPECT_EQ(choosegamebg(SCREEN_GAME, 0), 1);
}

TEST_F(Backgrounds, ScreensOverrideTheLevel) {
    // Both levels are 41, so a screen that follows the level gives 9 whichever of the two it
    // reads.
    playerlevel[2] = 41;
    gamelevel = 41;
    struct Case { int screen, bg, want; };
    // Screen 12 is the one that follows the level here. Screens 16 and 18 take the number passed
    // in when it is positive, while 0 or a negative number gives 1.
    const Case cases[] = {
        {0, 0, 1},    {-1, 0, 1},   {13, 0, 1},   {12, 0, 9},   {18, 23, 23}, {18, 6, 6},
        {16, 99, 99}, {16, 0, 1},   {18, 0, 1},   {18, -7, 1},  {18, 1, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(choosegamebg(c.screen, c.bg), c.want) << c.screen << "," << c.bg;
}

TEST_F(Backgrounds, WithoutAPlayerEveryCallGivesBackgroundOne) {
    // These lie on both sides of the valid player numbers. The player check wins over the screen
    // rules, so even the explicit 99 and 23 are dropped.
    const int players[] = {-1, 0, 16, 99};
    for (int p : players) {
        currentplayer = p;
        EXPECT_EQ(choosegamebg(SCREEN_GAME, 0), 1) << p;
        EXPECT_EQ(choosegamebg(SCREEN_TROPHIES, 99), 1) << p;
        EXPECT_EQ(choosegamebg(SCREEN_STORY, 23), 1) << p;
    }
}

TEST_F(Backgrounds, TheSameBackgroundIsLoadedAgainOnlyWhenForced) {
    InBuildFolder here;
    loadgamebg_dynamic(SCREEN_TROPHIES, 99, 1);
    ASSERT_EQ(currentbg, 99);
    // Loads are counted from this point, since earlier tests may have raised the counter already.
    int loads = bgloadcount;
    Image whole = bgimage, strips = bgstrips;
    loadgamebg_dynamic(SCREEN_TROPHIES, 99, 0);
    EXPECT_EQ(bgloadcount, loads);
    EXPECT_EQ(bgimage, whole);
    EXPECT_EQ(bgstrips, strips);
    // After a forced load only the counter is compared. The new pictures may get the addresses of
    // the freed ones, so equal pointers would prove nothing.
    loadgamebg_dynamic(SCREEN_TROPHIES, 99, 1);
    EXPECT_EQ(bgloadcount, loads + 1);
    EXPECT_EQ(currentbg, 99);
    // another background is loaded without force
    loadgamebg_dynamic(SCREEN_MENU, 0, 0);
    EXPECT_EQ(currentbg, 1);
    EXPECT_EQ(bgloadcount, loads + 2);
}

// The cache is keyed on currentbg alone and does not look at whether a picture is still held. Code
// that needs the picture after a free must therefore pass force.
TEST_F(Backgrounds, FreeingKeepsTheNumberSoAnUnforcedLoadOfItLoadsNothing) {
    InBuildFolder here;
    loadgamebg_dynamic(SCREEN_LOADING, 0, 0);
    ASSERT_EQ(currentbg, 1);
    ASSERT_NE(bgimage, nullptr) << "data/bg/bg1/bg.jpg is missing";
    int loads = bgloadcount;
    deletegamebg_dynamic();   // the map frees the background
    EXPECT_EQ(bgimage, nullptr);
    EXPECT_EQ(bgstrips, nullptr);
    EXPECT_EQ(currentbg, 1);
    loadgamebg_dynamic(SCREEN_LOADING, 0, 0);
    EXPECT_EQ(bgloadcount, loads);
    EXPECT_EQ(bgimage, nullptr);
    // The number is still 1, the same as before the free, so it is the force flag that brings the
    // picture back.
    loadgamebg_dynamic(SCREEN_MENU, 0, 1);
    EXPECT_NE(bgimage, nullptr);
}

TEST_F(Backgrounds, LoadedPictureAndStripsHaveCentredHandles) {
    InBuildFolder here;
    // With automatic centring off, centred handles can only come from the loader itself. It is
    // switched on again before the checks, so a failing ASSERT cannot leave it off.
    SetAutoCentreHandle(false);
    loadgamebg_dynamic(SCREEN_MENU, 0, 1);
    SetAutoCentreHandle(true);
    ASSERT_NE(bgimage, nullptr);
    ASSERT_NE(bgstrips, nullptr);
    EXPECT_EQ(ImageWidth(bgimage), 1366);
    EXPECT_EQ(ImageHeight(bgimage), 768);
    EXPECT_FLOAT_EQ(ImageHandleX(bgimage), 683);
    EXPECT_FLOAT_EQ(ImageHandleY(bgimage), 384);
    // 192 strips of 4 rows make up the full height of 768, and the handle of one strip is at 1366
    // / 2 = 683 and 4 / 2 = 2.
    EXPECT_EQ(ImageFrames(bgstrips), 192);
    EXPECT_EQ(ImageWidth(bgstrips), 1366);
    EXPECT_EQ(ImageHeight(bgstrips), 4);
    EXPECT_FLOAT_EQ(ImageHandleX(bgstrips), 683);
    EXPECT_FLOAT_EQ(ImageHandleY(bgstrips), 2);
}

TEST_F(Backgrounds, AMissingPictureLeavesNothingToDraw) {
    // No picture has this number, yet currentbg takes it. Both ways of drawing must then cope with
    // null pictures and leave the draw scale at 1.
    loadgamebg_dynamic(SCREEN_STORY, 4242, 1);
    EXPECT_EQ(currentbg, 4242);
    EXPECT_EQ(bgimage, nullptr);
    EXPECT_EQ(bgstrips, nullptr);
    DrawCapture cap;
    animatedbackground = 1;
    drawgamebg();
    animatedbackground = -1;
    drawgamebg();
    EXPECT_TRUE(cap.records().empty());
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
}

// A stand-in background: 192 strips of 1366 x 4 and a whole picture.
struct Drawing : Backgrounds {
    Image strips = nullptr, whole = nullptr, strips16 = nullptr, whole16 = nullptr;
    void SetUp() override {
        Backgrounds::SetUp();
        strips = CellImage(1366, 4, 1, 192, 192);
        strips16 = CellImage(1366, 4, 1, 192, 192);
        whole = SolidImage(16, 16);
        whole16 = SolidImage(16, 16);
        ASSERT_NE(strips, nullptr);
        CentreImageHandle(strips);
        CentreImageHandle(strips16);
        // From here the globals own these two pictures, and the base TearDown releases them
        // through deletegamebg_dynamic. The pair for background 16 is freed by this fixture's own
        // TearDown.
        bgstrips = strips;
        bgimage = whole;
        hobg16strips = strips16;
        hobg16image = whole16;
        // An alpha other than 1 shows whether drawing uses the alpha in force and leaves it as it
        // was.
        SetAlpha(0.8f);
        SetDrawScale(1, 1);
        framecount = 37;
    }
    void TearDown() override {
        FreeImage(hobg16strips);
        FreeImage(hobg16image);
        hobg16strips = hobg16image = nullptr;
        animatedbackground = 1;
        Backgrounds::TearDown();
    }
    // the x at which strip s is drawn
    static float wave(int s, float x) { return x + 3 * SinDeg((float)(framecount + 4 * s)); }
};

TEST_F(Drawing, WavingBackgroundIs192StripsOnTheirRows) {
    animatedbackground = 1;
    SetDrawScale(0.5f, 2);   // whatever scale is in force, the strips are drawn at full size
    DrawCapture cap;
    drawgamebg();
    ASSERT_EQ(cap.records().size(), 192u);   // at width 1024 the picture is wider than the screen
    for (int s = 0; s < 192; s++) {
        const DrawRecord &r = cap.records()[s];
        EXPECT_EQ(r.img, strips);
        EXPECT_EQ(r.frame, s);
        // The handle is in the middle of the strip, so strip s covers the rows from 4s - 2 up to
        // 4s + 2.
        EXPECT_FLOAT_EQ(r.y, 4.0f * s);
        EXPECT_NEAR(r.x, wave(s, 512), 1e-3) << s;
        EXPECT_FLOAT_EQ(r.scalex, 1);
        EXPECT_FLOAT_EQ(r.scaley, 1);
        EXPECT_FLOAT_EQ(r.alpha, 0.8f);
    }
    // The scale is left at 1 and not put back to 0.5 and 2, while the alpha is unchanged.
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.8f);
    // the wave moves with the frame counter
    framecount = 38;
    ClearDrawRecords();
    drawgamebg();
    EXPECT_NEAR(cap.records()[0].x, wave(0, 512), 1e-3);
    // One frame moves strip 0 by about 0.04 pixels, from 513.805 to 513.847. This guards against a
    // wave that ignores the frame counter.
    EXPECT_GT(std::fabs(cap.records()[0].x - (512 + 3 * SinDeg(37))), 0.01f);
}

// At width 1366 the picture is exactly as wide as the screen: the wave must never open a gap.
TEST_F(Drawing, TheWaveNeverShowsTheScreenEdges) {
    SetResolution(1366, 768);
    screenw = 1366;
    centerx = 683;
    SetViewport(0, 0, 1366, 768);
    SetAlpha(1);
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    animatedbackground = 1;
    // At frame 90 strip 0 is shifted the full 3 pixels to the right and at 270 the full 3 to the
    // left. The other strips are at other phases.
    for (int f : {0, 45, 90, 200, 270, 333}) {
        framecount = f;
        ClearScreen();
        drawgamebg();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadScreenPixels(px, w, h));
        ASSERT_EQ(w, 1366);
        int holes = 0;
        // The last strip is drawn at y 764 and ends at row 766, so the rows below it are left out.
        // A 3 pixel shift can bare three columns at a side, hence the four outermost columns on
        // each side.
        for (int y = 2; y < 766; y++)
            for (int x : {0, 1, 2, 3, 683, 1362, 1363, 1364, 1365})
                if (px[((size_t)y * w + x) * 4] == 0) holes++;
        EXPECT_EQ(holes, 0) << "frame " << f;
    }
    // The fixture's SetUp sets screenw but not the real resolution, so it has to go back here.
    SetResolution(1024, 768);
}

TEST_F(Drawing, PlainBackgroundIsOnePictureAtTheCentre) {
    // -1 selects the single picture bgimage in place of the strips, and it gets no wave.
    animatedbackground = -1;
    screenw = 1366;
    centerx = 683;
    DrawCapture cap;
    drawgamebg();
    ASSERT_EQ(cap.records().size(), 1u);
    EXPECT_EQ(cap.records()[0].img, whole);
    EXPECT_FLOAT_EQ(cap.records()[0].x, 683);
    EXPECT_FLOAT_EQ(cap.records()[0].y, 384);
}

TEST_F(Drawing, StoryThreeAtWidth1024ShiftsOnlyTheWavingBackground) {
    screen = SCREEN_STORY;
    storynr = 3;
    // x0 is the place before the wave is added. Story 3 at width 1024 uses 512 + 150 = 662;
    // another width, another story or the plain picture stays at the centre.
    struct Case { int width, story, animated; float x0; };
    const Case cases[] = {
        {1024, 3, 1, 662}, {1024, 3, -1, 512}, {1280, 3, 1, 640}, {1024, 4, 1, 512},
    };
    for (const Case &c : cases) {
        screenw = c.width;
        centerx = c.width / 2;
        storynr = c.story;
        animatedbackground = c.animated;
        DrawCapture cap;
        drawgamebg();
        ASSERT_FALSE(cap.records().empty());
        float want = c.animated == 1 ? wave(0, c.x0) : c.x0;
        EXPECT_NEAR(cap.records()[0].x, want, 1e-3) << c.width << " story " << c.story << " " << c.animated;
    }
}

TEST_F(Drawing, HiddenObjectSceneEightFadesIntoBackground16) {
    // Fills the level tables. The level is then searched by kind and scene, so the test does not
    // depend on its place in the table.
    instlevels();
    int level = 0;
    for (int l = 1; l <= 200 && level == 0; l++)
        if (leveltype[l] == 3 && levelscene[l] == 8) level = l;
    ASSERT_NE(level, 0);
    screen = SCREEN_GAME;
    gamelevel = level;
    animatedbackground = 1;
    struct Case { int solved; int own, sixteen; float alpha16; };
    // Up to 50 only the level's own strips are drawn. From 51 to 70 background 16 goes over them
    // with alpha 0.8 * (solved - 50) / 20, so 60 gives 0.4. From 71 the own strips are left out.
    const Case cases[] = {
        {0, 192, 0, 0},  {50, 192, 0, 0},   {51, 192, 192, 0.04f},  {60, 192, 192, 0.4f},
        {70, 192, 192, 0.8f}, {71, 0, 192, 0.8f}, {500, 0, 192, 0.8f},
    };
    for (const Case &c : cases) {
        adventuresolved = c.solved;
        DrawCapture cap;
        drawgamebg();
        int own = 0, sixteen = 0;
        float alpha16 = 0;
        for (const DrawRecord &r : cap.records()) {
            if (r.img == strips) own++;
            if (r.img == strips16) sixteen++, alpha16 = r.alpha;
        }
        EXPECT_EQ(own, c.own) << c.solved;
        EXPECT_EQ(sixteen, c.sixteen) << c.solved;
        if (c.sixteen) {
            EXPECT_NEAR(alpha16, c.alpha16, 1e-4) << c.solved;
        }
        EXPECT_FLOAT_EQ(GetAlpha(), 0.8f);
    }
    // another scene of the same kind keeps its own background
    leveltype[level + 1] = 3;
    gamelevel = level + 1;
    adventuresolved = 100;
    DrawCapture cap;
    drawgamebg();
    EXPECT_EQ(cap.records().size(), 192u);
    EXPECT_EQ(cap.records()[0].img, strips);
    // Undoes the change to leveltype, which later tests would otherwise see.
    instlevels();
}

// A data folder of its own in /tmp with a few of the power-up pictures.
TEST_F(Backgrounds, PowerUpImagesLoadCentredOnlyUpToTheirFrameCountAndAreFreed) {
    // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/cv2pu-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string root = tmpl;
    // m8 and m4 exist on disk but lie past the frame counts of their power-ups. They prove that
    // the loader stops at the count and not at the first missing file.
    const char *files[] = {"pu1/pushell.png", "pu1/eyes2.png", "pu1/m7.png", "pu1/m8.png",
                           "pu6/m3.png",      "pu6/m4.png",    "sign0.png",  "sign4.png"};
    std::vector<uint8_t> px(30 * 20 * 4, 255);
    for (const char *f : files) {
        std::string path = root + "/data/pu/" + f;
        CreateFolderPath(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(WriteTestPNG(path, 30, 20, px)) << path;
    }
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The loader uses paths relative to the working folder, so the made-up data folder is found
    // only from here.
    ASSERT_EQ(chdir(root.c_str()), 0);
    SetAutoCentreHandle(false);
    loadgamestuff_dynamic();
    loadgamestuff_dynamic();   // loading again replaces every picture
    SetAutoCentreHandle(true);
    ASSERT_EQ(chdir(cwd), 0);

    Image loaded[] = {pushellimages[1], pufaceimages[1][1][2], pufaceimages[1][2][7], pufaceimages[6][2][3],
                      pusignimages[0], pusignimages[4]};
    for (Image img : loaded) {
        ASSERT_NE(img, nullptr);
        EXPECT_FLOAT_EQ(ImageHandleX(img), 15);
        EXPECT_FLOAT_EQ(ImageHandleY(img), 10);
    }
    EXPECT_EQ(pufaceimages[1][2][8], nullptr);   // power-up 1 has 7 action frames
    EXPECT_EQ(pufaceimages[6][2][4], nullptr);   // power-up 6 has 3
    // There is no eyes1 picture in the folder. A missing file leaves its slot null and does not
    // stop eyes2 from loading.
    EXPECT_EQ(pufaceimages[1][1][1], nullptr);
    EXPECT_EQ(pushellimages[2], nullptr);
    EXPECT_EQ(pusignimages[1], nullptr);

    deletegamestuff_dynamic();
    for (int i = 1; i <= 6; i++) {
        EXPECT_EQ(pushellimages[i], nullptr);
        for (int k = 1; k <= 9; k++) {
            EXPECT_EQ(pufaceimages[i][1][k], nullptr);
            EXPECT_EQ(pufaceimages[i][2][k], nullptr);
        }
    }
    for (int n = 0; n <= 4; n++) EXPECT_EQ(pusignimages[n], nullptr);
    std::string rm = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(rm.c_str()), 0);
}

// Every background the game can ask for is a full picture with no pure black, which the
// loader would turn transparent.
TEST(BackgroundData, EveryBackgroundIsAFullOpaquePicture) {
    // This test has no fixture, so it must see to the display itself.
    EnsureTestDisplay();
    InBuildFolder here;
    const int numbers[] = {1,  2,  3,  4,  6,  7,  8,  9,  10, 13, 14, 15, 16, 17, 18,
                           19, 22, 23, 24, 25, 26, 28, 29, 30, 31, 33, 41, 51, 52, 99};
    for (int n : numbers) {
        Image img = LoadImage(gamebgpath(n));
        ASSERT_NE(img, nullptr) << gamebgpath(n);
        EXPECT_EQ(ImageWidth(img), 1366) << n;
        EXPECT_EQ(ImageHeight(img), 768) << n;
        int clear = 0;
        for (int y = 0; y < 768; y++)
            for (int x = 0; x < 1366; x++)
                if (ImagePixelAlpha(img, 0, x, y) != 255) clear++;
        EXPECT_EQ(clear, 0) << "transparent pixels in background " << n;
        FreeImage(img);
        Image strips = LoadAnimImage(gamebgpath(n), 1366, 4, 192);
        EXPECT_NE(strips, nullptr) << n;
        FreeImage(strips);
    }
    // every background of the level table is among them
    for (int l = 1; l <= 124; l++) {
        int bg = levelbackground(l);
        EXPECT_NE(std::find(std::begin(numbers), std::end(numbers), bg), std::end(numbers)) << l;
    }
}

}  // namespace
