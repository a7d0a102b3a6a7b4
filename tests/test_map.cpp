// The adventure map: the points file (round trip and damaged files), the section shown on entry,
// the points drawn and picked, the resume rule of points and Play, the section change, the level
// tooltip's placement and contents, and the developer's point editor.
#include "game_testkit.h"

#include <fstream>
#include <sstream>

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "modes/mapeditor.h"
#include "modes/tooltip.h"

using namespace gamekit;

namespace {

// Usual number of points per section, indexed from 1; entry 0 is a filler so that section numbers
// can be used directly. The sum is 124, and the running sums 22, 49, 74, 99 and 124 are the
// section ends that the tests below expect.
const int kCounts[6] = {0, 22, 27, 25, 25, 25};

// Reads in binary mode so that CR LF pairs survive and line endings can be checked. A file that
// cannot be opened gives an empty string, so a missing file shows up as a failed comparison and
// not as an exception.
std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Splits strictly at CR LF. A closing CR LF adds no empty last entry, so a well-formed points file
// gives exactly 1500 entries, and empty input gives none.
std::vector<std::string> splitcrlf(const std::string &data) {
    std::vector<std::string> out;
    size_t a = 0;
    while (a < data.size()) {
        size_t e = data.find("\r\n", a);
        if (e == std::string::npos) {
            // The marker makes a missing line end visible: "1\r\n2" gives "1" and "2<no CR LF>",
            // which no expected value matches. A file with bare LF ends comes back as one such
            // entry.
            out.push_back(data.substr(a) + "<no CR LF>");
            break;
        }
        out.push_back(data.substr(a, e - a));
        a = e + 2;
    }
    return out;
}

// The lines of a points file: per section the listed points in slots 1.., every other slot 0 0 0.
struct PointsFile {
    // 5 sections of 100 slots with 3 numbers each make 1500 lines, and zeros stand for empty
    // slots.
    std::vector<int> lines = std::vector<int>(1500, 0);
    void set(int s, int i, int x, int y, int type) {
        int k = ((s - 1) * 100 + (i - 1)) * 3;
        lines[k] = x;
        lines[k + 1] = y;
        lines[k + 2] = type;
    }
    // Every section gets its usual count of points: x = 150 + 45 i, y = 300 + 40 (s - 1), match-3.
    static PointsFile standard(int last5 = 25) {
        // All these points share y 300 and differ within a section only by x, so a test finds slot
        // i from its x alone. Slot 27 of section 2 ends at x 1365, just inside the 1366 wide map.
        // last5 lets a test give section 5 more points than there are levels.
        PointsFile f;
        for (int s = 1; s <= 5; s++)
            for (int i = 1; i <= (s == 5 ? last5 : kCounts[s]); i++) f.set(s, i, 150 + 45 * i, 300, 1);
        return f;
    }
    void write(const std::string &path) const {
        std::string d;
        for (int v : lines) d += std::to_string(v) + "\r\n";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the map code reads it.
        std::ofstream(path, std::ios::binary) << d;
    }
};

// Pictures of the game are centred on their handle (the automatic centre handle is on).
Image centred(Image img) {
    CentreImageHandle(img);
    return img;
}

void writetext(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// Common ground for the map tests. The map keeps its state in globals that outlive a test, so
// SetUp puts the ones that matter into a known state and TearDown undoes the modes a test may have
// switched on. A test usually writes a points file, calls enter, then runs frames and looks at the
// globals or the recorded draws.
struct MapTest : ::testing::Test {
    TempWorld world;
    std::string pointsfile;
    void SetUp() override {
        resetscreen();
        solidboardpictures();
        std::system(("mkdir -p '" + world.dir + "/data/map'").c_str());
        pointsfile = world.dir + "/data/map/mappoints.txt";
        // The game's own path mixes both kinds of separator and must reach the same file as
        // pointsfile, through which the tests write and read directly.
        mappointspath = "data\\map/mappoints.txt";
        userpath = world.dir + "/";
        currentplayer = 1;
        playerresume[1] = 0;
        popup = POPUP_NONE;
        popupopen = 0;
        // For paused and mapeditor, -1 means off and 1 means on.
        paused = -1;
        mapeditor = -1;
        hoverlevel = hoverslot = 0;
        setwidth(1024);
        // Made only when still missing, as the picture stays in its global from one test to the
        // next.
        if (!popupmediumimage) popupmediumimage = SolidImage(600, 672);
        buttonimages[2] = buttonimages[2] ? buttonimages[2] : SolidImage(152, 52);
        buttonimages[3] = buttonimages[3] ? buttonimages[3] : SolidImage(152, 52);
        // The pointer rests in the top left corner, away from the points and buttons, so that a
        // frame without a click hovers nothing.
        mousex = mousey = 5;
        mousehit1 = mousehit2 = mousedown1 = 0;
    }
    void TearDown() override {
        // Runs after a failed assertion too, so neither pictures nor the editor and developer
        // modes leak into the next test.
        deletemapstuff_dynamic();
        mapeditor = -1;
        developermode = 0;
        keyesc = 0;
    }
    // Changes the screen size and the centre together, since buttons are addressed from the
    // centre. The height stays 768, so y needs no scaling; a test of another height has to set all
    // four values itself.
    void setwidth(int w) {
        screenw = w;
        screenh = 768;
        centerx = w / 2;
        centery = 384;
    }
    // Enters the map as the fade would, with pictures of their own so that draws can be told apart.
    void enter(int progress) {
        playerprogress[1] = progress;
        // The player's level may not lie beyond the progress. A test that needs a certain
        // playerlevel sets it before enter, and it survives if it is not above progress: 6 stays 6
        // with progress 10.
        if (playerlevel[1] > progress) playerlevel[1] = progress;
        screen = SCREEN_GAME;
        instadventuremap();
        // The pictures are set after instadventuremap, so these handles are the ones the map draws
        // with. Each is a separate image, which lets the draw records be told apart by handle.
        for (int k = 1; k <= 6; k++) mappointimages[k] = centred(SolidImage(50, 65));
        maparrow = centred(SolidImage(40, 50));
        mapbgimage = SolidImage(1366, 768);
        CentreImageHandle(mapbgimage);
        // Full brightness and fadestate 1 stand for a finished fade-in. With fadestate 2, a
        // running fade-out, the map would ignore picks.
        brightness = 256;
        fadestate = 1;
        buttongroup = 1;
    }
    // One pass of the map. The counter moves first, as in a new frame, and the click flags are
    // cleared afterwards so that a click lasts one frame. mousedown1 is left alone, which is what
    // lets the editor tests hold a button over several frames.
    void frame() {
        framecount++;
        showadventuremap();
        mousehit1 = mousehit2 = 0;
    }
    // The pointer stays where it clicked, so later calls of frame still hover that spot until the
    // test moves it away.
    void clickat(int x, int y) {
        mousex = x;
        mousey = y;
        mousehit1 = 1;
        frame();
    }
    // Where the Part puts a stored x on the 1024-wide screen.
    static int px1024(int x) { return (int)(x * 0.7496340f); }
};

// ---------------------------------------------------------------- the points file

TEST_F(MapTest, SavedPointsAreFifteenHundredCrLfLinesThatReadBackTheSame) {
    // Starts from empty slots, so the slots after each section's last point are known to be
    // written as zeros.
    clearmappoints();
    for (int s = 1; s <= 5; s++)
        for (int i = 1; i <= kCounts[s]; i++) {
            mappointx[s][i] = 100 * s + i;
            mappointy[s][i] = 700 - i;
            // Mixes the three kinds so that a swapped or lost type is noticed. Multiples of 3 are
            // tested first: slot 6 gets 5, slot 4 gets 3 and slot 7 gets 1.
            mappointtype[s][i] = i % 3 == 0 ? 5 : i % 2 == 0 ? 3 : 1;
        }
    savemappoints();
    EXPECT_EQ(mappointssaved, 1);
    std::vector<std::string> lines = splitcrlf(slurp(pointsfile));
    ASSERT_EQ(lines.size(), 1500u);
    // section 2, slot 4: lines 3 x (100 + 3) + 1..3
    EXPECT_EQ(lines[309], "204");
    EXPECT_EQ(lines[310], "696");
    EXPECT_EQ(lines[311], "3");
    // a slot after the last point of section 1
    EXPECT_EQ(lines[66], "0");
    EXPECT_EQ(lines[68], "0");
    // Memory is emptied before reading, as otherwise the old values would still be there and the
    // comparison would pass without a working load.
    clearmappoints();
    loadmappoints();
    for (int s = 1; s <= 5; s++) {
        EXPECT_EQ(mappointcount[s], kCounts[s]);
        // Checks all 100 slots and not just the points, so leftovers behind the last point are
        // found as well.
        for (int i = 1; i <= 100; i++) {
            bool point = i <= kCounts[s];
            ASSERT_EQ(mappointx[s][i], point ? 100 * s + i : 0) << s << " " << i;
            ASSERT_EQ(mappointy[s][i], point ? 700 - i : 0);
            ASSERT_EQ(mappointtype[s][i], point ? (i % 3 == 0 ? 5 : i % 2 == 0 ? 3 : 1) : 0);
        }
    }
    // sectionend holds running sums, that is the last level of each section: 22 + 27 = 49, then
    // 74, 99 and 124. Entry 0 stays 0, so slot i of section s is level sectionend[s - 1] + i.
    const int ends[6] = {0, 22, 49, 74, 99, 124};
    for (int s = 0; s <= 5; s++) EXPECT_EQ(sectionend[s], ends[s]) << s;
}

// The texts use bare LF in some cases and CR LF in others, and both must be read. In the first
// case the last number, 8, is only the x of slot 4; without a type it makes no point, while the
// type 7 before it becomes 1.
TEST_F(MapTest, DamagedPointsFilesGiveDefinedPoints) {
    struct Case {
        const char *name;
        std::string text;
        int count1;                       // points of section 1 after reading
        std::vector<std::vector<int>> first;   // x, y, type of slots 1.. of section 1
    } cases[] = {
        {"short file: no points after its end", "100\r\n200\r\n1\r\n300\r\n400\r\n3\r\n5\r\n6\r\n7\r\n8\r\n", 3,
         {{100, 200, 1}, {300, 400, 3}, {5, 6, 1}}},
        {"unknown types become ordinary points, negative ones none",
         "1\n1\n2\n2\n2\n4\n3\n3\n6\n4\n4\n-3\n5\n5\n99\n6\n6\n0\n", 4, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {5, 5, 1}}},
        {"a gap is closed, keeping the order", "10\n10\n1\n20\n20\n0\n30\n30\n5\n", 2, {{10, 10, 1}, {30, 30, 5}}},
        {"numbers with blanks and signs; text reads as 0", "  42\n+7\n3\nabc\n9\n1\n", 2, {{42, 7, 3}, {0, 9, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writetext(pointsfile, c.text);
        // Removes the points of the previous case, so that a short file cannot seem right because
        // of older data.
        clearmappoints();
        loadmappoints();
        EXPECT_EQ(mappointcount[1], c.count1);
        EXPECT_EQ(sectionpoints[1], c.count1);
        for (size_t i = 0; i < c.first.size(); i++) {
            EXPECT_EQ(mappointx[1][i + 1], c.first[i][0]) << "slot " << i + 1;
            EXPECT_EQ(mappointy[1][i + 1], c.first[i][1]) << "slot " << i + 1;
            EXPECT_EQ(mappointtype[1][i + 1], c.first[i][2]) << "slot " << i + 1;
        }
        // The slot behind the last point must have type 0. After a closed gap this shows that the
        // moved point was not left in its old slot too.
        EXPECT_EQ(mappointtype[1][c.count1 + 1], 0);
        for (int s = 2; s <= 5; s++) EXPECT_EQ(mappointcount[s], 0);
        // With sections 2 to 5 empty the running sum no longer grows, so the end of section 5
        // equals the count of section 1.
        EXPECT_EQ(sectionend[5], c.count1);
    }
}

TEST_F(MapTest, AMissingPointsFileGivesAMapWithoutPointsAndSaysSoOnce) {
    std::remove(pointsfile.c_str());
    // A leftover point is planted, which the failed load must remove and not keep as if it had
    // been read.
    mappointtype[1][1] = 1;
    testing::internal::CaptureStdout();
    loadmappoints();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("mappoints.txt"), std::string::npos) << out;
    // One line break means one message, so the file is not reported again for each section or
    // slot.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    for (int s = 0; s <= 5; s++) EXPECT_EQ(sectionend[s], 0);
    EXPECT_EQ(mappointtype[1][1], 0);
    // the map still runs and Back still leaves it
    enter(5);
    DrawCapture cap;
    frame();
    EXPECT_EQ(count(cap.records(), mappointimages[1]) + count(cap.records(), mappointimages[2]), 0);
    // The Back button lies 78 left of the centre and 23 above the lower edge; Play mirrors it at
    // 78 to the right.
    clickat(centerx - 78, screenh - 23);
    EXPECT_EQ(fadestate, 2);
    EXPECT_EQ(nextscreen, 0);
}

// ---------------------------------------------------------------- entering and drawing

TEST_F(MapTest, TheSectionShownOnEntryFollowsTheProgressThresholds) {
    PointsFile::standard().write(pointsfile);
    // Pairs of progress and expected section on both sides of each border: 22 is the last level of
    // section 1 and 23 the first of section 2. Progress 125 lies beyond the last end, 124, and
    // must stay in section 5.
    const int table[][2] = {{1, 1},  {22, 1}, {23, 2}, {49, 2}, {50, 3},  {74, 3},
                            {75, 4}, {99, 4}, {100, 5}, {124, 5}, {125, 5}};
    for (auto &t : table) {
        mapsection = 0;
        // A leftover clock value stands for a section change cut short by leaving the map; entry
        // has to reset it, or the change would run on.
        mapslideclock = 7;
        enter(t[0]);
        EXPECT_EQ(mapsection, t[1]) << "progress " << t[0];
        EXPECT_EQ(mapslideclock, 0);
        EXPECT_EQ(mapeditor, -1);
        EXPECT_EQ(screen, 13);
    }
}

TEST_F(MapTest, TheTitleMusicStartsUnlessTheMapFollowsTheMenu) {
    PointsFile::standard().write(pointsfile);
    const int table[][2] = {{0, 0}, {12, 1}, {18, 1}, {16, 1}};
    for (auto &t : table) {
        // instadventuremap is called directly because enter would overwrite screen, and the screen
        // the player comes from decides about the music. The start is recognised by the music path
        // in the captured output.
        screen = t[0];
        testing::internal::CaptureStdout();
        instadventuremap();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("/music/title.ogg") != std::string::npos, t[1] == 1) << "from screen " << t[0];
        EXPECT_EQ(previousscreen, t[0]);
    }
}

TEST_F(MapTest, DeveloperKeyF4OpensTheLevelsOnlyInDeveloperMode) {
    PointsFile::standard().write(pointsfile);
    struct Case { int dev, f4, progress, star; } cases[] = {{1, 1, 121, 1}, {0, 1, 5, 0}, {1, 0, 5, 0}};
    for (auto &c : cases) {
        enter(5);
        // Stars are cleared beyond level 120, so the check of level 121 can show where the key
        // stops: progress becomes 121 and levels 1 to 120 get one star each.
        for (int l = 1; l <= 200; l++) playerstars[1][l] = 0;
        developermode = c.dev;
        keyf4 = c.f4;
        frame();
        keyf4 = 0;
        EXPECT_EQ(playerprogress[1], c.progress) << c.dev << c.f4;
        EXPECT_EQ(playerstars[1][1], c.star);
        EXPECT_EQ(playerstars[1][120], c.star);
        EXPECT_EQ(playerstars[1][121], 0);
    }
    developermode = 0;
}

// Each hover start of a scene point loads its previews once; moving within the point or while it
// still glows loads nothing, and a match-3 point's hover drops the scene pictures.
TEST_F(MapTest, EachHoverStartLoadsThePreviewsOnce) {
    PointsFile f;
    f.set(1, 1, 300, 300, 1);
    f.set(1, 2, 500, 300, 1);
    f.set(1, 3, 700, 300, 1);
    f.set(1, 4, 900, 300, 3);   // level 4: hidden-object scene 1
    f.write(pointsfile);
    std::system(("mkdir -p '" + world.dir + "/data/hiddenobject/1'").c_str());
    // One grey, partly transparent picture serves for both previews; the test looks at the handles
    // and not at the contents.
    std::vector<uint8_t> px(16 * 16 * 4, 220);
    WriteTestPNG(world.dir + "/data/hiddenobject/1/bgpreview.jpg", 16, 16, px);
    WriteTestPNG(world.dir + "/data/hiddenobject/1/object.png", 16, 16, px);
    enter(4);
    levelscene[4] = 1;   // the catalogue's scene of level 4
    int hx = px1024(900);
    for (int round = 0; round < 3; round++) {
        mousex = hx;
        mousey = 300;
        frame();
        Image first = mappreviewimage;
        ASSERT_NE(first, nullptr) << round;
        EXPECT_NE(mappreviewobjectimage, nullptr);
        // The glow grows by one a frame, so after these frames it stands at 6 and the hover has
        // not ended.
        for (int k = 0; k < 5; k++) frame();
        EXPECT_EQ(mappreviewimage, first) << "nothing is loaded again while the point glows";
        // away until the glow is gone, so that the next hover starts afresh
        mousex = 3;
        // The glow falls by one a frame, and 30 frames are more than enough to bring 6 down to 0.
        // Coming back sooner would count as the same hover.
        for (int k = 0; k < 30; k++) frame();
        EXPECT_EQ(mappointglow[1][4], 0);
    }
    // a match-3 point's hover drops the scene pictures
    mousex = px1024(500);
    frame();
    EXPECT_EQ(mappreviewimage, nullptr);
    EXPECT_EQ(mappreviewobjectimage, nullptr);
}

TEST_F(MapTest, StoredXIsSqueezedToTheScreenWidth) {
    PointsFile f;
    f.set(1, 1, 683, 300, 1);
    f.set(1, 2, 1000, 400, 1);
    f.write(pointsfile);
    // Each row is a screen width and the drawn x for the stored 683 and 1000: 1000 * 1280 / 1366 =
    // 937.04 gives 937. Stored 683 is the middle of the map and so lands on the screen centre at
    // each width.
    const int table[][3] = {{1024, 512, 749}, {1280, 640, 937}, {1366, 683, 1000}};
    for (auto &t : table) {
        setwidth(t[0]);
        enter(1);
        DrawCapture cap;
        frame();
        std::vector<int> xs;
        // Accepts both pictures, because with progress 1 the first point is reached and the second
        // is not, and they are drawn differently.
        for (auto &r : cap.records())
            if (r.img == mappointimages[1] || r.img == mappointimages[2]) xs.push_back((int)r.x);
        ASSERT_GE(xs.size(), 2u) << t[0];
        EXPECT_NE(std::find(xs.begin(), xs.end(), t[1]), xs.end()) << t[0];
        EXPECT_NE(std::find(xs.begin(), xs.end(), t[2]), xs.end()) << t[0];
    }
}

TEST_F(MapTest, TheSmallScreenScalesPictureAndPointsBothWays) {
    PointsFile f;
    f.set(1, 1, 683, 384, 1);
    f.write(pointsfile);
    // setwidth keeps the height at 768, so the size is set by hand here. Both axes now shrink, x
    // by 640 / 1366 and y by 480 / 768 = 0.625, which puts the stored point 683, 384 at 320, 240.
    screenw = 640;
    screenh = 480;
    centerx = 320;
    centery = 240;
    enter(1);
    DrawCapture cap;
    frame();
    bool point = false, picture = false;
    for (auto &r : cap.records()) {
        if (r.img == mappointimages[2] && (int)r.x == 320 && (int)r.y == 240) point = true;
        if (r.img == mapbgimage && (int)r.x == 320 && (int)r.y == 240 && std::fabs(r.scalex - 640.0f / 1366) < 1e-4 &&
            std::fabs(r.scaley - 0.625f) < 1e-4)
            picture = true;
    }
    EXPECT_TRUE(point);
    EXPECT_TRUE(picture);
    // The mouse factors are the inverse of the drawing factors and lead from the screen back to
    // the map: 768 / 480 = 1.6.
    EXPECT_NEAR(mapmousescalex, 1366.0f / 640, 1e-4);
    EXPECT_NEAR(mapmousescaley, 1.6f, 1e-4);
    // the point is hovered where it is drawn
    mousex = 320;
    mousey = 245;
    frame();
    EXPECT_EQ(hoverlevel, 1);
}

TEST_F(MapTest, PointsShowReachedNewestAndStars) {
    PointsFile::standard().write(pointsfile);
    // level 5 is the newest; 1 won with one star, 2 with two, 3 with three; 4 is a hidden-object level
    playerstars[1][1] = 1;
    playerstars[1][2] = 2;
    playerstars[1][3] = 3;
    enter(5);
    mousex = mousey = 2;
    DrawCapture cap;
    frame();
    // Counts the alpha-blended draws of a picture at one x. Copies drawn with another blend mode
    // are left out, so each point should count exactly once.
    auto at = [&](Image img, int x) {
        int n = 0;
        for (auto &r : cap.records())
            if (r.img == img && (int)r.x == x && r.blend == BLEND_ALPHA) n++;
        return n;
    };
    for (int i = 1; i <= 22; i++) {
        int x = px1024(150 + 45 * i);
        bool reached = i <= 5;
        // Picture 2 marks reached points and picture 1 the others. Both are checked at each x, so
        // a point drawn as both or as neither fails.
        EXPECT_EQ(at(mappointimages[2], x), reached ? 1 : 0) << i;
        EXPECT_EQ(at(mappointimages[1], x), reached ? 0 : 1) << i;
    }
    // the arrow only over the newest point, 60 +- 10 pixels above it
    int arrows = 0;
    for (auto &r : cap.records())
        if (r.img == maparrow) {
            arrows++;
            EXPECT_EQ((int)r.x, px1024(150 + 45 * 5));
            EXPECT_GE(r.y, 300 - 70 - 0.01);
            EXPECT_LE(r.y, 300 - 50 + 0.01);
        }
    EXPECT_EQ(arrows, 1);
    // stars of levels 1..3 by their result: 1 left, 2 left and middle, 3 three full stars
    struct Star { int level, img, dx, dy; } stars[] = {{1, 2, -20, -15}, {2, 2, -20, -15}, {2, 2, 0, -30},
                                                     {3, 3, -20, -15}, {3, 3, 0, -30}, {3, 3, 20, -15}};
    int drawn = 0;
    for (auto &r : cap.records())
        if (r.img == starimages[1] || r.img == starimages[2] || r.img == starimages[3]) {
            drawn++;
            EXPECT_FLOAT_EQ(r.scalex, 0.32f);
        }
    // 1 + 2 + 3 earned stars make 6. Picture 1, the unearned star, is counted as well, so the map
    // must not draw it for missing stars.
    EXPECT_EQ(drawn, 6);
    for (auto &s : stars) {
        int x = px1024(150 + 45 * s.level) + s.dx;
        bool found = false;
        for (auto &r : cap.records())
            if (r.img == starimages[s.img] && (int)r.x == x && (int)r.y == 300 + s.dy) found = true;
        EXPECT_TRUE(found) << "level " << s.level << " star at " << s.dx;
    }
}

TEST_F(MapTest, ASectionBeyondTheProgressShowsNoPoints) {
    PointsFile::standard().write(pointsfile);
    enter(40);
    // Set after enter, which would choose section 2 for progress 40. The player can still get here
    // with the arrows, so the background is expected but no points.
    mapsection = 3;   // levels 50..74
    DrawCapture cap;
    frame();
    for (int k = 1; k <= 6; k++) EXPECT_EQ(count(cap.records(), mappointimages[k]), 0);
    EXPECT_EQ(count(cap.records(), mapbgimage), 1);
}

TEST_F(MapTest, PointsForLevelsAbove124AreNotDrawnHoveredOrPicked) {
    PointsFile::standard(30).write(pointsfile);
    enter(125);
    // 99 levels before section 5 plus its 30 points give 129, so sectionend counts the points of
    // the file and is not cut at 124.
    EXPECT_EQ(sectionend[5], 129);
    mousex = mousey = 2;
    DrawCapture cap;
    frame();
    // Slot 26 would be level 125, which the progress covers, yet it is not drawn: the limit of 124
    // levels counts and not just the progress.
    EXPECT_EQ(count(cap.records(), mappointimages[2]), 25);
    // slot 27 would be level 126
    hoverlevel = 0;
    clickat(px1024(150 + 45 * 27), 300);
    EXPECT_EQ(hoverlevel, 0);
    EXPECT_EQ(fadestate, 1);
    // slot 25 is level 124 and can be picked
    clickat(px1024(150 + 45 * 25), 300);
    EXPECT_EQ(hoverlevel, 124);
    EXPECT_EQ(chosenlevel, 124);
    EXPECT_EQ(fadestate, 2);
    EXPECT_EQ(nextscreen, 12);
}

// ---------------------------------------------------------------- picking

TEST_F(MapTest, AReachedPointStartsItsLevelAndAnUnreachedOneOnlyShowsItsTooltip) {
    PointsFile::standard().write(pointsfile);
    struct Case { int slot, progress, screen; bool starts; } cases[] = {
        {3, 10, 12, true},    // match-3 level 3
        {4, 10, 18, true},    // level 4: its story first
        {10, 10, 12, true},   // the newest level
        {11, 10, 0, false},   // not reached yet
        {20, 10, 0, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        playerlevel[1] = 1;
        enter(c.progress);
        // 77 is a marker that no case can choose, so a value still at 77 proves that no level was
        // started.
        chosenlevel = 77;
        // Clicks 10 pixels below the stored position, so the point must react over an area and not
        // just at its exact spot.
        clickat(px1024(150 + 45 * c.slot), 300 + 10);
        EXPECT_EQ(hoverlevel, c.slot);
        if (c.starts) {
            EXPECT_EQ(chosenlevel, c.slot);
            EXPECT_EQ(playerlevel[1], c.slot);
            EXPECT_EQ(fadestate, 2);
            EXPECT_EQ(nextscreen, c.screen);
        } else {
            EXPECT_EQ(chosenlevel, 77);
            EXPECT_EQ(playerlevel[1], 1);
            EXPECT_EQ(fadestate, 1);
        }
    }
}

// A pick does not take the click itself: the screen change that starting the level begins takes
// it (as every change does), and its fade-out keeps a second point under the pointer (the later
// slot) from being picked as well.
TEST_F(MapTest, OnePickPerClickEvenWithAnotherPointUnderThePointer) {
    struct Case { int first, second, screen; } cases[] = {{3, 5, 12}, {6, 2, 12}, {4, 7, 18}};
    for (auto &c : cases) {
        SCOPED_TRACE("slots " + std::to_string(c.first) + " and " + std::to_string(c.second));
        PointsFile f = PointsFile::standard();
        int x = 150 + 45 * c.first;
        // Moves the second slot onto the first. In the pair 6 and 2 the second has the lower slot
        // number, which shows that slot order decides and not the order of the calls to set.
        f.set(1, c.second, x, 300, 1);   // the second point lies on the first
        f.write(pointsfile);
        playerlevel[1] = 1;
        enter(10);
        chosenlevel = 77;
        mousex = px1024(x);
        mousey = 300;
        mousehit1 = 1;
        framecount++;
        // Calls the map directly, since frame clears mousehit1 itself and the next check would
        // then pass whatever the map does.
        showadventuremap();
        EXPECT_EQ(mousehit1, 0) << "the screen change took the click";
        EXPECT_EQ(chosenlevel, std::min(c.first, c.second)) << "the first slot in order starts";
        EXPECT_EQ(fadestate, 2);
        EXPECT_EQ(nextscreen, std::min(c.first, c.second) == 4 ? 18 : 12);
        mousehit1 = 0;
    }
}

TEST_F(MapTest, NoPickUnderAPopupThePauseOrARunningFadeOut) {
    PointsFile::standard().write(pointsfile);
    struct Case { const char *what; int popupopen, paused, fadestate; } cases[] = {
        {"quit popup", 16, -1, 1}, {"pause overlay", 0, 1, 1}, {"fade-out toward another screen", 0, -1, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        enter(10);
        chosenlevel = 77;
        // These states are set after enter because enter puts fadestate back to 1. Level 3 is
        // reached with progress 10, so each case is blocked by its one differing state.
        popup = c.popupopen ? 99 : 0;
        popupopen = c.popupopen;
        paused = c.paused;
        fadestate = c.fadestate;
        // A target is already set and must still be 16 afterwards, which shows that a blocked
        // click does not redirect a running screen change.
        nextscreen = SCREEN_TROPHIES;
        int was = framecount;
        mousex = px1024(150 + 45 * 3);
        mousey = 300;
        mousehit1 = 1;
        framecount = was + 1;
        // Only the points are drawn, so the check applies to the picking itself and no other part
        // of the map screen can take the click first.
        drawmappoints(1);
        EXPECT_EQ(chosenlevel, 77);
        EXPECT_EQ(nextscreen, 16);
        // enter does not reset the popup and pause values, so they are put back here for the next
        // case.
        popup = popupopen = 0;
        paused = -1;
        fadestate = 1;
    }
}

TEST_F(MapTest, PickingAnotherLevelDropsASavedLevelAndPickingTheSavedOneKeepsIt) {
    PointsFile::standard().write(pointsfile);
    struct Case { int saved, clicked, resumeafter; } cases[] = {{6, 3, 0}, {6, 6, 1}, {6, 10, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved) + " clicked " + std::to_string(c.clicked));
        playerlevel[1] = c.saved;
        enter(10);
        // Set after enter, so that the saved state is there at the click. With level 6 saved,
        // picking 3 or 10 clears the resume flag and the time, while picking 6 keeps both the flag
        // and the 55.
        playerresume[1] = 1;
        playertime[1] = 55;
        clickat(px1024(150 + 45 * c.clicked), 300);
        EXPECT_EQ(playerresume[1], c.resumeafter);
        EXPECT_EQ(playertime[1], c.resumeafter ? 55 : 0);
        EXPECT_EQ(chosenlevel, c.clicked);
    }
}

TEST_F(MapTest, PlayStartsTheNewestLevelAndKeepsOnlyItsOwnSavedState) {
    PointsFile::standard().write(pointsfile);
    // Play goes to the level given by the progress, here 10. A saved state of level 10 is resumed;
    // one of level 7 belongs to another level and is dropped.
    struct Case { int level, resumeafter; } cases[] = {{10, 1}, {7, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE("playerlevel " + std::to_string(c.level));
        playerlevel[1] = c.level;
        enter(10);
        playerresume[1] = 1;
        clickat(centerx + 78, screenh - 23);
        EXPECT_EQ(playerresume[1], c.resumeafter);
        EXPECT_EQ(playerlevel[1], 10);
        EXPECT_EQ(chosenlevel, 10);
        EXPECT_EQ(fadestate, 2);
        EXPECT_EQ(nextscreen, 12);
    }
    // after the last level Play leads to the final story
    enter(125);
    clickat(centerx + 78, screenh - 23);
    EXPECT_EQ(chosenlevel, 125);
    EXPECT_EQ(nextscreen, 18);
}

TEST_F(MapTest, TheQuitPopupOpenedOverTheMapAnswersItsButtons) {
    PointsFile::standard().write(pointsfile);
    enter(10);
    frame();
    openpopup(POPUP_QUIT);
    // Gives the popup time to open. Afterwards buttongroup is 2, so the popup's buttons answer and
    // those of the map, group 1, do not.
    for (int k = 0; k < 20; k++) frame();
    EXPECT_EQ(buttongroup, 2);
    // its Quit button: right of centre, 120 below the bobbing panel
    bool quit = false;
    // The panel moves up and down, so the button's y is not fixed. The loop tries offsets from 114
    // to 126 and stops at the first click that starts quitting.
    for (int dy = 114; dy <= 126 && !quit; dy += 2) {
        clickat(centerx + 82, centery + dy);
        quit = fadestate == 2 && nextscreen == SCREEN_QUIT;
    }
    EXPECT_TRUE(quit);
}

// ---------------------------------------------------------------- section change

TEST_F(MapTest, TheArrowsCrossFadeToTheNextSectionInFortyFrames) {
    PointsFile::standard().write(pointsfile);
    // small section pictures, so that the one loaded halfway is drawn too
    for (int s = 3; s <= 4; s++)
        WriteTestPNG(world.dir + "/data/map/map" + std::to_string(s) + ".jpg", 8, 8,
                     std::vector<uint8_t>(8 * 8 * 4, 200));
    enter(60);
    ASSERT_EQ(mapsection, 3);
    clickat(centerx + 235, screenh - 21);
    // The frame of the click already sets the clock to 1, so the first pass of the loop below sees
    // 2.
    ASSERT_EQ(mapslideclock, 1);
    EXPECT_EQ(mapslidetarget, 4);
    // Indexed by the clock, 0 to 40. The -1 stays where no background was drawn, so a missing draw
    // fails the alpha checks.
    std::vector<float> alpha(41, -1);
    std::vector<int> section(41, 0);
    for (int k = 0; k < 45; k++) {
        DrawCapture cap;
        if (k == 5) {   // an arrow during the change does nothing
            clickat(centerx - 235, screenh - 21);
        } else {
            frame();
        }
        int c = mapslideclock;
        // mapbgimage is read after the frame, so from the halfway point on it means the newly
        // loaded picture. A picture that failed to load would leave no draw to compare.
        for (auto &r : cap.records())
            if (r.img == mapbgimage && c > 0) alpha[c] = r.alpha;
        if (c > 0) section[c] = mapsection;
        if (c == 0) break;
    }
    EXPECT_EQ(mapslideclock, 0);
    EXPECT_EQ(mapsection, 4);
    // The old picture fades as 1 - clock / 20 and the new one rises as (clock - 20) / 20: 0.5 at
    // 10, 0.05 at 19, 0 at 20 and 0.05 at 21. The section changes at 20, when nothing is visible.
    EXPECT_NEAR(alpha[19], 0.05f, 1e-4);
    EXPECT_NEAR(alpha[20], 0.0f, 1e-4);
    EXPECT_NEAR(alpha[21], 0.05f, 1e-4);
    EXPECT_NEAR(alpha[10], 0.5f, 1e-4);
    EXPECT_EQ(section[19], 3);
    EXPECT_EQ(section[20], 4);
    EXPECT_EQ(section[39], 4);
    // the last section's right arrow and the first section's left arrow do not react
    mapsection = 5;
    clickat(centerx + 235, screenh - 21);
    EXPECT_EQ(mapslideclock, 0);
    mapsection = 1;
    clickat(centerx - 235, screenh - 21);
    EXPECT_EQ(mapslideclock, 0);
}

// ---------------------------------------------------------------- tooltip

struct TooltipTest : MapTest {
    // The panel's record when the tooltip is drawn for a point at (hx, hy) glowing g.
    DrawRecord panel(int hx, int hy, int g, float alpha = 1) {
        mapsection = 1;
        hoverslot = 3;
        hoverlevel = 3;
        hoverx = hx;
        hovery = hy;
        mappointglow[1][3] = g;
        DrawCapture cap;
        drawleveltooltip(alpha);
        for (auto &r : cap.records())
            if (r.img == popupmediumimage) return r;
        return DrawRecord{};
    }
};

TEST_F(TooltipTest, ThePanelStandsBesideThePointAndStaysOnTheScreen) {
    // The panel's centre goes 220 right of the point, or 220 left if that would pass width - 220:
    // at width 1280, 840 gives 1060, which just fits, while 1060 gives 840. x is at least 220, so
    // -10 gives 220 and not 210, and y is held between 150 and 618.
    struct Case { int w, hx, hy, tx, ty; } cases[] = {
        {1366, 1200, 400, 980, 400}, {1366, 100, 400, 320, 400}, {1366, 600, 700, 820, 618},
        {1366, 600, 80, 820, 150},   {1366, 1200, 80, 980, 150}, {1024, 900, 300, 680, 300},
        {1024, -10, 760, 220, 618},  {1280, 1060, 150, 840, 150}, {1280, 840, 150, 1060, 150},
    };
    for (auto &c : cases) {
        setwidth(c.w);
        DrawRecord r = panel(c.hx, c.hy, 20);
        EXPECT_EQ((int)r.x, c.tx) << c.w << " " << c.hx << "," << c.hy;
        EXPECT_EQ((int)r.y, c.ty) << c.w << " " << c.hx << "," << c.hy;
        EXPECT_FLOAT_EQ(r.scalex, 0.5f);
        EXPECT_FLOAT_EQ(r.scaley, 0.4f);
    }
    // The draw scale and alpha are global, so the tooltip must set them back to 1, or whatever is
    // drawn next would be shrunk or faded.
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetAlpha(), 1);
}

TEST_F(TooltipTest, ItIsAsOpaqueAsThePointGlows) {
    // Each row is glow, the alpha passed in and the expected opacity, glow / 20 * alpha: 10 / 20 *
    // 0.5 = 0.25.
    const float table[][3] = {{20, 1, 1}, {10, 1, 0.5f}, {10, 0.5f, 0.25f}, {1, 1, 0.05f}};
    for (auto &t : table) {
        DrawRecord r = panel(500, 400, (int)t[0], t[1]);
        EXPECT_NEAR(r.alpha, t[2], 1e-4) << t[0] << " " << t[1];
    }
    DrawCapture cap;
    // The hover fields still hold the values from the last call of panel; only the glow changes.
    mappointglow[1][3] = 0;
    drawleveltooltip(1);
    for (auto &r : cap.records()) EXPECT_EQ(r.alpha, 0) << "nothing shows at glow 0";
}

TEST_F(TooltipTest, AMatch3LevelShowsItsStars) {
    // Picture 1 is an empty star, 2 an earned one and 3 the star used when all three are won. The
    // result 7 is out of range and must show three empty stars.
    struct Case { int r, img[3]; } cases[] = {
        {0, {1, 1, 1}}, {1, {2, 1, 1}}, {2, {2, 2, 1}}, {3, {3, 3, 3}}, {7, {1, 1, 1}}};
    for (auto &c : cases) {
        playerstars[1][3] = c.r;
        mapsection = 1;
        hoverslot = hoverlevel = 3;
        hoverx = 300;
        hovery = 400;
        mappointglow[1][3] = 20;
        DrawCapture cap;
        drawleveltooltip(1);
        // A point at x 300 puts the panel at 520, and the stars stand 65, 95 and 125 right of its
        // centre and 105 above it.
        const int xs[3] = {520 + 65, 520 + 95, 520 + 125};
        for (int k = 0; k < 3; k++) {
            bool found = false;
            for (auto &r : cap.records())
                if (r.img == starimages[c.img[k]] && (int)r.x == xs[k] && (int)r.y == 400 - 105 &&
                    r.scalex == 0.4f)
                    found = true;
            EXPECT_TRUE(found) << "r " << c.r << " star " << k + 1;
        }
    }
}

TEST_F(TooltipTest, SceneLevelsShowTheirPreviews) {
    mappreviewimage = SolidImage(260, 180);
    mappreviewobjectimage = SolidImage(100, 60);
    // The hovered slot is 2 while the level is 4 or 9, so the preview must follow the level and
    // the opacity the slot.
    struct Case { int level; bool object; } cases[] = {{4, true}, {9, false}};
    for (auto &c : cases) {
        mapsection = 1;
        hoverslot = 2;
        hoverlevel = c.level;
        hoverx = 500;
        hovery = 400;
        mappointglow[1][2] = 20;
        if (!c.object) {
            FreeImage(mappreviewobjectimage);
            // Cleared after freeing, as the tooltip takes null to mean that there is no object
            // picture and would otherwise draw a freed one.
            mappreviewobjectimage = nullptr;
        }
        DrawCapture cap;
        drawleveltooltip(1);
        int previews = 0, objects = 0;
        for (auto &r : cap.records()) {
            if (r.img == mappreviewimage && (int)r.x == 720 && (int)r.y == 393 && r.scalex == 1) previews++;
            if (mappreviewobjectimage && r.img == mappreviewobjectimage && (int)r.x == 720 && (int)r.y == 393 &&
                r.scalex == 0.6f)
                objects++;
        }
        EXPECT_EQ(previews, 1) << c.level;
        EXPECT_EQ(objects, c.object ? 1 : 0) << c.level;
    }
}

TEST_F(MapTest, TheGlowRisesWhileThePointIsHoveredAndFadesWhenLeft) {
    PointsFile::standard().write(pointsfile);
    enter(10);
    // Slot 12 is not reached with progress 10, yet it glows and becomes the hovered level like any
    // other.
    mousex = px1024(150 + 45 * 12);
    mousey = 300;
    std::vector<int> g;
    for (int k = 0; k < 26; k++) {
        frame();
        g.push_back(mappointglow[1][12]);
    }
    EXPECT_EQ(g[0], 1);
    EXPECT_EQ(g[9], 10);
    EXPECT_EQ(hoverlevel, 12);
    // At the top the glow may swing between 20 and 21, so both are accepted; the 26 frames are
    // enough to get there from 0.
    for (int k = 21; k < 26; k++) EXPECT_TRUE(g[k] == 20 || g[k] == 21) << k << " " << g[k];
    mousex = 3;
    int before = mappointglow[1][12];
    frame();
    // The fall begins in the very frame in which the pointer has left. From at most 21, the 25
    // frames after it reach 0, where the glow stops and does not go negative.
    EXPECT_EQ(mappointglow[1][12], before - 1);
    for (int k = 0; k < 25; k++) frame();
    EXPECT_EQ(mappointglow[1][12], 0);
    EXPECT_EQ(hoverlevel, 12) << "the last hovered level is kept";
}

// ---------------------------------------------------------------- editor

struct EditorTest : MapTest {
    void SetUp() override {
        MapTest::SetUp();
        coll2image = coll2image ? coll2image : SolidImage(12, 12);
        SetImageHandle(coll2image, 0, 0);
        coll3image = coll3image ? coll3image : SolidImage(12, 12);
        CentreImageHandle(coll3image);
        if (!buttonimages[4]) buttonimages[4] = SolidImage(80, 120);
        if (!buttonimages[6]) buttonimages[6] = SolidImage(80, 120);
        CentreImageHandle(buttonimages[4]);
        CentreImageHandle(buttonimages[6]);
        PointsFile f;
        f.set(1, 1, 300, 300, 1);
        f.set(1, 2, 500, 300, 1);
        f.set(1, 3, 700, 300, 1);
        f.write(pointsfile);
        // Must be on before F3 is pressed, as the key is ignored otherwise. The key is held for
        // exactly one frame because each further frame would flip the editor again.
        developermode = 1;
        enter(5);
        keyf3 = 1;
        frame();
        keyf3 = 0;
        // If this fails, the test body is not run, so no test reports errors that come only from a
        // closed editor.
        ASSERT_EQ(mapeditor, 1);
    }
    // The hit flag lasts one frame, but mousedown1 stays set until release, so calls of drag after
    // it continue the same hold.
    void press(int x, int y) {
        mousex = x;
        mousey = y;
        mousedown1 = 1;
        mousehit1 = 1;
        frame();
    }
    void drag(int x, int y) {
        mousex = x;
        mousey = y;
        mousedown1 = 1;
        frame();
    }
    // Needs its own frame so that the editor sees the button up and lets go of the point before
    // the next press.
    void release() {
        mousedown1 = 0;
        frame();
    }
    std::vector<std::string> filelines() { return splitcrlf(slurp(pointsfile)); }
};

TEST_F(EditorTest, F3FlipsTheEditorInEveryFrameOfTheHoldAndOnlyInDeveloperMode) {
    keyf3 = 1;
    std::vector<int> seen;
    for (int k = 0; k < 3; k++) {
        frame();
        seen.push_back(mapeditor);
    }
    keyf3 = 0;
    // The editor is on after SetUp, so the first frame turns it off and three frames give -1, 1,
    // -1.
    EXPECT_EQ(seen, (std::vector<int>{-1, 1, -1}));
    developermode = 0;
    keyf3 = 1;
    frame();
    EXPECT_EQ(mapeditor, -1);
    keyf3 = 0;
}

TEST_F(EditorTest, AClickOnOpenWaterAddsAPointInMapCoordinatesAndWritesTheFile) {
    press(512, 500);
    release();
    EXPECT_EQ(mappointcount[1], 4);
    // Screen x is turned back into map x with 1366 / 1024: 512 gives 683, and 400 gives 533.6, cut
    // to 533. y is stored unchanged, as the screen is 768 high.
    EXPECT_EQ(mappointx[1][4], 683);
    EXPECT_EQ(mappointy[1][4], 500);
    EXPECT_EQ(mappointtype[1][4], 1);
    std::vector<std::string> lines = filelines();
    ASSERT_EQ(lines.size(), 1500u);
    EXPECT_EQ(lines[9], "683");
    EXPECT_EQ(lines[10], "500");
    EXPECT_EQ(lines[11], "1");
    press(400, 600);
    release();
    EXPECT_EQ(mappointx[1][5], 533);
}

TEST_F(EditorTest, NoPointIsAddedOnTheBarTheEdgeTabsOrAnotherPoint) {
    // Two spots lie on the bar at the bottom, two on the left edge tab and two on the right one.
    const int spots[][2] = {{512, 768 - 59}, {512, 760}, {50, 384}, {20, 340}, {1024 - 50, 384}, {1024 - 30, 430}};
    for (auto &p : spots) {
        press(p[0], p[1]);
        release();
        EXPECT_EQ(mappointcount[1], 3) << p[0] << "," << p[1];
    }
    // a press on a point grabs and drags it
    int x2 = px1024(500);
    press(x2, 300);
    EXPECT_EQ(mappointcount[1], 3);
    // Moves in steps of 10 pixels, as a hand would. The point follows the pointer: 374 + 80 = 454
    // on the screen becomes 605 on the map.
    for (int k = 1; k <= 8; k++) drag(x2 + 10 * k, 300 + 10 * k);
    EXPECT_EQ(mappointx[1][2], (int)((x2 + 80) * 1.333984375));
    EXPECT_EQ(mappointy[1][2], 380);
    EXPECT_EQ(mappointcount[1], 3);
    release();
    // a move alone is not written
    std::vector<std::string> lines = filelines();
    EXPECT_EQ(lines[3], "500");
}

TEST_F(EditorTest, RightClicksCycleTheKindAndTheFileWaitsForTheNextWrite) {
    std::string before = slurp(pointsfile);
    mousex = px1024(300);
    mousey = 300;
    std::vector<int> types;
    for (int k = 0; k < 3; k++) {
        mousehit2 = 1;
        frame();
        types.push_back(mappointtype[1][1]);
    }
    // Type 1 goes to 3, 3 to 5 and 5 back to 1. The file keeps its old text, as a change of kind
    // alone does not write it.
    EXPECT_EQ(types, (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(slurp(pointsfile), before);
}

TEST_F(EditorTest, EscDeletesAPointAndTheLaterOnesMoveUp) {
    mousex = px1024(500);
    mousey = 300;
    keyesc = 1;
    frame();
    keyesc = 0;
    EXPECT_EQ(mappointcount[1], 2);
    EXPECT_EQ(mappointx[1][1], 300);
    EXPECT_EQ(mappointx[1][2], 700);
    // The list closes up, so the old slot 3 must be empty or the last point would exist twice.
    EXPECT_EQ(mappointtype[1][3], 0);
    // Back with the editor on writes what is in memory
    mousex = 5;
    // The button lies within the bar, so the click leaves the map without adding a point there.
    clickat(centerx - 78, screenh - 23);
    std::vector<std::string> lines = filelines();
    ASSERT_EQ(lines.size(), 1500u);
    EXPECT_EQ(lines[3], "700");
    EXPECT_EQ(lines[8], "0");
    EXPECT_EQ(nextscreen, 0);
}

TEST_F(EditorTest, AfterAHandMadeGapTheNewPointGoesAfterTheLastOneAndOverwritesNothing) {
    PointsFile f;
    f.set(1, 1, 300, 300, 1);
    f.set(1, 3, 700, 300, 5);   // slot 2 left empty by hand
    f.write(pointsfile);
    // Entering again reads the new file and turns the editor off, which is why F3 is needed once
    // more.
    enter(5);
    keyf3 = 1;
    frame();
    keyf3 = 0;
    ASSERT_EQ(mapeditor, 1);
    // Loading has already moved slot 3 to slot 2, so the count is 2 and also names the last used
    // slot. The new point therefore goes to slot 3.
    EXPECT_EQ(mappointcount[1], 2);
    press(512, 500);
    release();
    EXPECT_EQ(mappointcount[1], 3);
    EXPECT_EQ(mappointx[1][2], 700);
    EXPECT_EQ(mappointtype[1][2], 5);
    EXPECT_EQ(mappointx[1][3], 683);
    std::vector<std::string> lines = filelines();
    ASSERT_EQ(lines.size(), 1500u);
    EXPECT_EQ(lines[3], "700");
    EXPECT_EQ(lines[5], "5");
    EXPECT_EQ(lines[6], "683");
}

TEST_F(EditorTest, TheHundredAndFirstPointOfASectionIsRefused) {
    for (int i = 4; i <= 100; i++) {
        mappointx[1][i] = 10;
        mappointy[1][i] = 10;
        mappointtype[1][i] = 1;
    }
    // The slots are filled directly in memory, so the count has to be set to match; it decides
    // whether there is room for another point.
    mappointcount[1] = 100;
    testing::internal::CaptureStdout();
    addmappoint(600, 600, 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(mappointcount[1], 100);
    EXPECT_NE(out.find("100"), std::string::npos) << out;
    // nothing was written past slot 100 (section 2 is untouched)
    EXPECT_EQ(mappointtype[2][1], 0);
    EXPECT_EQ(mappointx[2][1], 0);
}

TEST_F(EditorTest, AFailedWriteKeepsThePointsAndSaysSo) {
    std::string before = slurp(pointsfile);
    // The folder does not exist, so the file cannot be opened for writing, while the real points
    // file stays untouched for the comparison at the end.
    mappointspath = "data\\nosuchfolder\\mappoints.txt";
    testing::internal::CaptureStdout();
    // The message is captured around the press alone, since the point is added and written in that
    // frame and not on release.
    press(512, 500);
    std::string out = testing::internal::GetCapturedStdout();
    release();
    mappointspath = "data\\map/mappoints.txt";
    EXPECT_EQ(mappointssaved, 0);
    EXPECT_NE(out.find("could not write"), std::string::npos) << out;
    // The new point stays in memory although it could not be saved, so the work is not lost and a
    // later write can store it.
    EXPECT_EQ(mappointcount[1], 4);
    EXPECT_EQ(mappointx[1][4], 683);
    EXPECT_EQ(slurp(pointsfile), before);
}

}  // namespace
