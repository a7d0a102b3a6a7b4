// Hidden-object scenes: finding a part, its flight and settling, completion and the reveal, the
// resume of parts found before, the hint bubble's timing and circle, the miss sound, the position
// editor's file, the positions file's bad input, and the scene panels with winreset once.
#include "game_testkit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/levels.h"
#include "game/players.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/scenepopups.h"

using namespace gamekit;

namespace {

// Written on the first call only; later calls return the same path. The template is a local array
// because mkdtemp replaces its X's in place, which a string literal would not allow.
std::string tonewav() {
    static std::string path;
    if (!path.empty()) return path;
    char tmpl[] = "/tmp/cv2hotone-XXXXXX";
    path = std::string(mkdtemp(tmpl)) + "/tone.wav";
    WriteToneWav(path, 441, 8000, 420);
    return path;
}

// With the handle in the middle, a picture's draw position is also its centre, so a pointer set to
// a part's position is well inside the part.
Image centred(int w, int h) {
    Image img = SolidImage(w, h);
    CentreImageHandle(img);
    return img;
}

// 90 lines: part i at (300 + 60 i, 300), rotation 0 for the scene's parts; parts 13..30 hold
// values of their own that only the file knows.
std::string positionsfile() {
    // Each part takes three lines: x, y and rotation. Part 3 becomes 480, 300, 0 and part 13
    // becomes 7013, 8013, 13.
    std::string s;
    for (int i = 1; i <= 30; i++) {
        if (i <= 12) s += std::to_string(300 + 60 * i) + "\r\n300\r\n0\r\n";
        else s += std::to_string(7000 + i) + "\r\n" + std::to_string(8000 + i) + "\r\n" + std::to_string(i) + "\r\n";
    }
    return s;
}

// One value per line; atoi stops at the CR that getline leaves at the end. Part i has its x at
// index 3 * (i - 1), with y and rotation in the next two.
std::vector<int> filevalues(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int> v;
    std::string line;
    while (std::getline(in, line)) v.push_back(std::atoi(line.c_str()));
    return v;
}

// Read in binary, so that the CR LF line ends stay visible to the comparison.
std::string fileof(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test starts in scene 1, freshly entered at game frame 200 on a 1024 x 768 screen, with
// twelve parts in a row at y 300. Part places are kept in a layout 1366 wide, and uioffsetx turns
// them into screen places.
struct HiddenObject : ::testing::Test {
    TempWorld world;
    const int slots[10] = {1, 2, 5, 18, 24, 31, 48, 56, 57, 13};

    void SetUp() override {
        resetscreen();
        instlevels();   // the real catalogue: level 4 is hidden-object scene 1
        userpath = world.dir + "/";
        currentplayer = 1;
        playername[1] = "Tester";
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        // Half the difference between the two widths: (1024 - 1366) / 2 = -171.
        uioffsetx = -171;
        animatedbackground = -1;
        fadestate = 1;
        brightness = 256;
        screenalpha = 1;
        developermode = 0;
        buttonhover = 0;
        soundvolume = 280;
        // Only empty slots are loaded, so later tests reuse the sounds of the first.
        for (int k : slots)
            if (!soundtable[k]) soundtable[k] = LoadSound(tonewav(), 0);
        coll3image = centred(12, 12);
        coll2image = SolidImage(12, 12);
        SetImageHandle(coll2image, 0, 0);
        tooltipimage = centred(440, 240);
        buttonimages[11] = centred(128, 36);
        for (int s = 1; s <= 2; s++)
            for (int f = 1; f <= 3; f++) speakerimg[s][f] = centred(60, 60);
        mkdir("data/hiddenobject", 0755);
        mkdir("data/hiddenobject/1", 0755);
        // The file has to be written before the scene is entered, since the parts' hidden places
        // come from it.
        writepositions(positionsfile());
        enter(4, 0);
    }

    void TearDown() override {
        paused = -1;
        popup = popupopen = 0;
        developermode = 0;
        scenestartpopup = sceneendpopup = 0;
        adventuresolved = 0;
        mousedown2 = mousedown2frames = 0;
        hoeditlastheld = 0;
        // Releases the arrow keys even if a test stopped while one was down, so that the key does
        // not stay held in the next test.
        InjectKey(VK_LEFT, false);
        InjectKey(VK_RIGHT, false);
        PumpEvents();
    }

    void writepositions(const std::string &text) {
        // The stream is a temporary that ends with the statement, so the file is complete and
        // closed before anything reads it.
        std::ofstream("data/hiddenobject/1/positions.txt", std::ios::binary) << text;
    }

    // The level as instgame builds it, with solid stand-ins for the scene's pictures (loaded
    // before the set-up, as instgame does).
    void enter(int level, int resume) {
        // The level is set first because hoscene() is called without an argument a few lines below
        // and has to find the level by itself.
        gamelevel = chosenlevel = level;
        playerresume[1] = resume;
        // All 30 slots are emptied before the scene's own are filled, so no picture of an earlier
        // entry remains past the scene's part count.
        for (int i = 1; i <= 30; i++) hopartimages[i] = nullptr;
        for (int i = 1; i <= hopartcount(hoscene()); i++) hopartimages[i] = centred(30, 30);
        preparelevelhiddenobject();
        hoblockimage = centred(334, 152);
        hoobjectimage = centred(322, 124);
        hoobjectw = 322;
        hoobjecth = 124;
        hoobjectstrips = nullptr;
        hohintbubble = SolidImage(120, 120);
        // The handle is at the middle of the lower edge, so the bubble reaches 120 up from its
        // position: drawn at y 758 it covers 638 to 758.
        SetImageHandle(hohintbubble, 60, 120);
        // Past the start panel's opening at game frame 50 and past frame 150, up to which clicks
        // find nothing.
        gameframe = 200;
        winresetstate();
    }

    // One frame of the scene as the game screen runs it; `click` presses the left button.
    void frame(bool click = false) {
        // Each call stands for one whole frame: the counter moves on, the sound marks are cleared
        // so that they tell of this frame only, and the button group returns to 1, because an open
        // panel sets it to 2. The click lasts for this frame alone.
        framecount++;
        for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
        buttongroup = 1;
        mousehit1 = click ? 1 : 0;
        showhiddenobject();
        mousehit1 = 0;
    }

    void frames(int n) {
        for (int k = 0; k < n; k++) frame();
    }

    // The screen point of hidden part i (its file place, shifted for the 1024 layout).
    void pointat(int i) {
        // Holds for parts that are still hidden, whose x counts in the wide layout: part 3 at 480
        // is clicked at 480 - 171 = 309. A placed part has screen coordinates already and would
        // come out 171 too far left.
        mousex = TruncToInt(hopartx[i]) + uioffsetx;
        mousey = TruncToInt(hoparty[i]);
    }

    void clickpart(int i) {
        pointat(i);
        frame(true);
    }

    void placeall() {
        for (int i = 1; i <= 12; i++) {
            // 999 marks a part as placed and a flash of 30 as settled. Tests that need a part to
            // find set both values of that part back to 0 afterwards.
            hostate[1][i] = 999;
            hoflash[i] = 30;
        }
    }
};

// ---------------------------------------------------------------- finding, flight, settling
TEST_F(HiddenObject, AFoundPartFliesFor98FramesSettlesAndLandsOnItsPlaceInTheOutline) {
    // scene 1 at width 1024: the outline centre (512, 768 - 80), the origin 215 left and 101 up;
    // part 3's place is (339, 83) from the origin
    clickpart(3);
    EXPECT_EQ(soundplayed[5], 1) << "the find sound";
    EXPECT_EQ(hostateof(3), 2) << "found (1) and one flight step in the same frame";
    // A hidden part has alpha 0.7, and the one flight step adds 0.01.
    EXPECT_NEAR(hopartalpha[3], 0.71f, 1e-4);
    // The flight's target is in the wide layout, so the screen place 339 + 297 = 636 is raised by
    // 171 to 807. Once the part is placed, hopartx holds the screen place 636 itself.
    EXPECT_FLOAT_EQ(hoflytox[3], 339 + (512 - 215) + 171);
    EXPECT_FLOAT_EQ(hoflytoy[3], 83 + (688 - 101));
    EXPECT_EQ(hostateof(2), 0);
    // Stays -1 if the part never lands; otherwise it keeps the first frame with state 999, because
    // the loop ends there.
    int placedat = -1;
    for (int k = 1; k <= 120 && placedat < 0; k++) {
        frame();
        if (hostateof(3) == 999) {
            placedat = k;
            EXPECT_EQ(soundplayed[24], 1) << "the lay-down sound";
        }
    }
    EXPECT_EQ(placedat, 98);
    EXPECT_FLOAT_EQ(hopartx[3], 339 + 297);
    EXPECT_FLOAT_EQ(hoparty[3], 83 + 587);
    EXPECT_FLOAT_EQ(hopartrot[3], 0);
    EXPECT_FLOAT_EQ(hopartalpha[3], 1.0f);
    // The flash already counts in the frame of placing, so it starts at 2. After 27 more frames it
    // is 29, after one more 30, and there it stays.
    EXPECT_EQ(hoflash[3], 2);
    frames(27);
    EXPECT_EQ(hoflash[3], 29);
    frames(1);
    EXPECT_EQ(hoflash[3], 30) << "settled after its 29-frame flash";
    frames(5);
    EXPECT_EQ(hoflash[3], 30);
}

TEST_F(HiddenObject, AFoundPartSpinsBackAcrossAWholeTurn) {
    // The second click runs another frame, so part 1 has unwound twice and part 2 once: 380 * 0.95
    // * 0.95 = 342.95 and -340 * 0.95 = -323.
    hopartrot[1] = 20;
    hopartrot[2] = 20;
    clickpart(1);
    clickpart(2);
    // the click adds a turn (odd parts) or takes one away (even parts), then the flight unwinds it
    EXPECT_NEAR(hopartrot[1], (20 + 360) * 0.95f * 0.95f, 0.01f);
    EXPECT_NEAR(hopartrot[2], (20 - 360) * 0.95f, 0.01f);
}

TEST_F(HiddenObject, ClicksFindNothingEarlyUnderAPanelOrAPopupOrWhilePaused) {
    // (the miss sound tests the panels and popups itself, not the button group)
    struct Case { int gameframe, startpanel, endpanel, popupopen, group; bool miss; const char *what; } cases[] = {
        {150, 0, 0, 0, 1, false, "game frame 150"},
        {200, 20, 0, 0, 1, false, "start panel shown"},
        {200, 105, 0, 0, 1, false, "start panel fading out after its OK"},
        {200, 0, 20, 0, 1, false, "end panel shown"},
        {200, 0, 100, 0, 1, false, "end panel in the frame of its OK"},
        {200, 0, 0, 16, 1, false, "popup open"},
        {200, 0, 0, 0, 2, true, "buttons of a popup"},
    };
    for (auto &c : cases) {
        gameframe = c.gameframe;
        scenestartpopup = c.startpanel;
        sceneendpopup = c.endpanel;
        popupopen = c.popupopen;
        pointat(4);
        framecount++;
        for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
        buttongroup = c.group;
        mousehit1 = 1;
        // The two steps are called directly and not through frame(), which would set the button
        // group back to 1 and let the panels move on from the values under test.
        updatehoparts();
        playhomisssound();
        EXPECT_EQ(hostateof(4), 0) << c.what;
        EXPECT_EQ(soundplayed[5], 0) << c.what;
        EXPECT_EQ(soundplayed[57] == 1, c.miss) << c.what;
        scenestartpopup = 0;
        sceneendpopup = 0;
        popupopen = 0;
    }
}

TEST_F(HiddenObject, OneClickFindsEveryHiddenPartUnderThePointer) {
    // The parts are 30 wide and their centres now 10 apart, so the pointer on the middle of part 5
    // is inside part 6 too. Part 7, at 720, is 120 away and must stay hidden.
    hopartx[6] = hopartx[5] + 10;   // part 6 lies half over part 5
    clickpart(5);
    EXPECT_GT(hostateof(5), 0);
    EXPECT_GT(hostateof(6), 0);
    EXPECT_EQ(hostateof(7), 0);
}

TEST_F(HiddenObject, TheSceneIsCompleteWhenTheLastFlashPasses20AndTheEndPanelFollows148FramesLater) {
    placeall();
    // Only part 12 is hidden again, so the scene's end hangs on this one flight and flash.
    hostate[1][12] = 0;
    hoflash[12] = 0;
    clickpart(12);
    frames(98);
    ASSERT_EQ(hostateof(12), 999);
    // hoflash is 2 after the frame of placing: 20 comes 18 frames later
    frames(17);
    EXPECT_EQ(adventuresolved, 0);
    frame();
    EXPECT_EQ(adventuresolved, 2) << "set and counted in the same frame";
    EXPECT_EQ(soundplayed[31], 1);
    // Counted from the 2 of the solving frame: 147 frames bring adventuresolved to 149 with no
    // panel yet, and the next one reaches 150 and opens it.
    frames(147);
    EXPECT_EQ(sceneendpopup, 0);
    frame();
    EXPECT_EQ(adventuresolved, 150);
    EXPECT_EQ(sceneendpopup, 2) << "opened and stepped";
    EXPECT_EQ(soundplayed[5], 1);
    EXPECT_EQ(soundplayed[56], 1);
}

TEST_F(HiddenObject, TheRevealFadesTheObjectInAndSweepsALightAcrossIt) {
    placeall();
    DrawCapture cap;
    struct Case { int s; float objectalpha; bool flash; } cases[] = {
        {31, 0, true}, {41, 0.5f, true}, {60, 1, true}, {95, 1, false}};
    for (auto &c : cases) {
        // dohocomplete counts up before it draws, so the value is set one below the frame under
        // test.
        adventuresolved = c.s - 1;
        // One capture serves all the cases; without clearing, draws of an earlier case would be
        // found again.
        ClearDrawRecords();
        dohocomplete();
        ASSERT_EQ(adventuresolved, c.s);
        std::vector<float> alphas;
        // The sign keeps the two kinds of draw apart in one list: draws of the light blend are
        // stored negative, the plain picture positive.
        for (auto &r : cap.records())
            if (r.img == hoobjectimage) alphas.push_back(r.blend == BLEND_LIGHT ? -r.alpha : r.alpha);
        // Stays -1 when the plain picture is not drawn, which is what the first case expects at
        // frame 31.
        float plain = -1;
        bool lit = false;
        for (float a : alphas) {
            if (a >= 0) plain = a;
            else lit = true;
        }
        if (c.objectalpha > 0) EXPECT_NEAR(plain, c.objectalpha, 1e-4) << c.s;
        else EXPECT_LT(plain, 0) << c.s << ": not drawn yet";
        EXPECT_EQ(lit, c.flash) << c.s;
        // the revealed object stands at the reveal centre: the outline centre plus (2, -3)
        for (auto &r : cap.records())
            if (r.img == hoobjectimage) {
                EXPECT_FLOAT_EQ(r.x, 514);
                EXPECT_FLOAT_EQ(r.y, 685);
            }
    }
}

TEST_F(HiddenObject, HiddenPartsFollowTheWideLayoutWhileTheOutlineAndTheBubbleFollowTheScreen) {
    // part 2 is hidden at (420, 300) of the 1366 layout
    struct Case { int w, offset; float partx, outlinex, bubblex; } cases[] = {
        {1024, -171, 420 - 171, 512, 1024 - 110}, {1280, -43, 420 - 43, 640, 1280 - 140},
        {1366, 0, 420, 683, 1366 - 140}, {800, -171, 420 - 171, 400, 800 - 110}};
    for (auto &c : cases) {
        screenw = c.w;
        centerx = c.w / 2;
        uioffsetx = c.offset;
        // Set by hand so that the bubble is drawn in this frame without 1200 frames of waiting.
        hintstate = 500;
        DrawCapture cap;
        frame();
        // One bit for each picture: 1 for the part, 2 for the outline, 4 for the bubble. Only 7
        // means that all three were drawn, so the position checks above cannot be passed by
        // drawing nothing.
        int seen = 0;
        for (auto &r : cap.records()) {
            if (r.img == hopartimages[2]) {
                EXPECT_FLOAT_EQ(r.x, c.partx) << c.w;
                seen |= 1;
            }
            if (r.img == hoblockimage) {
                EXPECT_FLOAT_EQ(r.x, c.outlinex) << c.w;
                EXPECT_FLOAT_EQ(r.y, 768 - 80) << c.w;
                seen |= 2;
            }
            if (r.img == hohintbubble) {
                EXPECT_FLOAT_EQ(r.x, c.bubblex) << c.w;
                EXPECT_FLOAT_EQ(r.y, 768 - 10) << c.w;
                seen |= 4;
            }
        }
        EXPECT_EQ(seen, 7) << c.w;
    }
}

TEST_F(HiddenObject, HiddenPartsSwayWithTheWavingBackground) {
    // The sway moves a part by up to 3 pixels to either side. At frame 1001 the angle is 1301, the
    // same as 221 degrees, so part 2 is drawn about 2 pixels left of 249, near 247.
    animatedbackground = 1;
    framecount = 1000;
    DrawCapture cap;
    frame();   // framecount 1001
    for (auto &r : cap.records())
        if (r.img == hopartimages[2]) {
            EXPECT_NEAR(r.x, 420 - 171 + 3 * SinDeg(1001 + 300), 1e-3);
        }
    // and a click finds a part where it is drawn
    mousex = TruncToInt(420 - 171 + 3 * SinDeg(1002 + 300));
    mousey = 300;
    // frame() raises framecount to 1002 before the scene runs, the value the pointer's place was
    // worked out with.
    frame(true);
    EXPECT_GT(hostateof(2), 0);
}

// ---------------------------------------------------------------- resume
TEST_F(HiddenObject, ResumingPlacesPartsFoundBeforeWithoutAFlash) {
    // On resuming, a state above 0 becomes 999 and a negative one 0. So 40 and 123456 both count
    // as placed, while -5 leaves the part to be found again.
    hostate[1][1] = 999;
    hostate[1][2] = 40;   // in flight when the level was left
    hostate[1][3] = 0;
    hostate[1][4] = -5;   // a damaged player file
    hostate[1][5] = 123456;
    enter(4, 1);
    EXPECT_EQ(hostateof(4), 0);
    EXPECT_EQ(hostateof(5), 999);
    EXPECT_EQ(hostateof(1), 999);
    EXPECT_EQ(hostateof(2), 999);
    EXPECT_EQ(hostateof(3), 0);
    // Parts placed by resuming start with a settled flash of 30, so no light is drawn over them,
    // unlike parts that have just landed.
    EXPECT_EQ(hoflash[1], 30);
    EXPECT_EQ(hoflash[2], 30);
    EXPECT_EQ(hoflash[3], 0);
    EXPECT_EQ(playerresume[1], 0) << "the flag is used up";
    DrawCapture cap;
    frame();
    int flashes = 0, placed = 0;
    for (auto &r : cap.records()) {
        if (r.img == hopartimages[1] || r.img == hopartimages[2]) {
            if (r.blend == BLEND_LIGHT) flashes++;
            else placed++;
            EXPECT_FLOAT_EQ(r.rotation, 0);
        }
    }
    EXPECT_EQ(flashes, 0);
    EXPECT_EQ(placed, 2);
    // in the outline: targets (354, 113) and (328, 126) from the origin (297, 587)
    EXPECT_FLOAT_EQ(hopartx[1], 354 + 297);
    EXPECT_FLOAT_EQ(hoparty[2], 126 + 587);
}

// A part whose picture is missing (no image) or damaged (the clear picture a damaged file gives)
// could never be found: it counts as placed from the start, with a line, and the scene still
// ends once the other parts are found.
TEST_F(HiddenObject, APartWithoutItsPictureCountsAsPlacedFromTheStart) {
    struct Case {
        std::vector<int> missing, clear;
    };
    const Case cases[] = {{{}, {}}, {{2}, {}}, {{}, {5}}, {{1, 12}, {7}}};
    // Four zero bytes for each pixel, so every pixel has alpha 0 and nothing of the picture can be
    // seen.
    const std::vector<uint8_t> clearpixels(30 * 30 * 4, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.missing.size()) + " missing, " + std::to_string(c.clear.size()) + " clear");
        enter(4, 0);
        for (int i : c.missing) hopartimages[i] = nullptr;
        for (int i : c.clear) hopartimages[i] = CreateImageRGBA(clearpixels.data(), 30, 30);
        testing::internal::CaptureStdout();
        // The set-up runs a second time because it is the step that looks at the pictures, and
        // enter() had just filled every slot with a good one. Only this call is captured, so the
        // output holds its lines alone.
        preparelevelhiddenobject();
        std::string out = testing::internal::GetCapturedStdout();
        gameframe = 200;
        std::vector<int> gone = c.missing;
        gone.insert(gone.end(), c.clear.begin(), c.clear.end());
        for (int i = 1; i <= 12; i++) {
            bool without = std::find(gone.begin(), gone.end(), i) != gone.end();
            EXPECT_EQ(hostateof(i), without ? 999 : 0) << i;
            EXPECT_EQ(hoflash[i], without ? 30 : 0) << i;
            std::string line = "part " + std::to_string(i) + " (data\\hiddenobject\\1\\part" + std::to_string(i) +
                               ".png) is missing or damaged; the part counts as placed";
            EXPECT_EQ(out.find(line) != std::string::npos, without) << i << ": " << out;
        }
        // the others found one by one: the scene ends
        for (int i = 1; i <= 12; i++)
            if (hostateof(i) == 0) {
                clickpart(i);
                // The flight takes 98 frames, so the part is placed before the next one is
                // clicked.
                frames(100);
            }
        // The last part's flash is at 4 when the loop ends, two frames after landing; 30 more
        // frames carry it past 20, where the scene counts as solved.
        frames(30);
        EXPECT_GT(adventuresolved, 0);
        // Set back so that the next case does not begin with a solved scene.
        adventuresolved = 0;
    }
}

TEST_F(HiddenObject, EnteringAfreshForgetsPartsOfAnEarlierVisit) {
    hostate[1][1] = 999;
    hostate[1][5] = 12;
    enter(4, 0);
    // All 30 states are cleared, although the scene has only twelve parts; hoactive tells which of
    // them belong to it.
    for (int i = 1; i <= 30; i++) EXPECT_EQ(hostateof(i), 0) << i;
    EXPECT_EQ(hoactive[12], 1);
    EXPECT_EQ(hoactive[13], 0);
    EXPECT_FLOAT_EQ(hopartalpha[1], 0.7f);
}

// ---------------------------------------------------------------- the hint
TEST_F(HiddenObject, TheHintIsReady1200RunningFramesAfterTheStartAndCirclesAHiddenPart) {
    placeall();
    // With a single hidden part the hint has no choice, so the test can name the part it must
    // circle.
    hostate[1][9] = 0;   // the only part still hidden
    hoflash[9] = 0;
    gameframe = 150;
    // the pointer rests on the bubble: 60 above its handle at (screenw - 110, screenh - 10)
    mousex = 1024 - 110;
    mousey = 768 - 70;
    int readyframe = 0;
    for (int k = 1; k <= 1199; k++) {
        // The last frame of the loop has a click, in the same frame in which the bubble becomes
        // ready. That click must not take the hint; only the one in the following frame does.
        frame(k == 1199);
        if (hintstate == 1000) readyframe = k;
    }
    EXPECT_EQ(hinttimer, 200);
    EXPECT_EQ(readyframe, 1199) << "the bubble bursts ready";
    EXPECT_EQ(hintcircle, 0) << "a click before it is clickable takes no hint";
    frame(true);
    EXPECT_EQ(hintstate, 0);
    EXPECT_EQ(hinttimer, 0);
    EXPECT_EQ(hohintclicked, 1);
    EXPECT_EQ(soundplayed[57], 0) << "taking the hint is no miss";
    EXPECT_EQ(hintpart, 9);
    EXPECT_EQ(hintcircle, 2);
    EXPECT_EQ(soundplayed[18], 1);
    EXPECT_EQ(soundplayed[48], 1);
    // two bubbles at the part +- 80 cos(12 c), + 80 sin(6 c), c = 2
    float px = hopartx[9] - 171, py = hoparty[9];
    int found = 0;
    for (int i = 1; i <= 1000; i++) {
        if (partkind[i] != 21000) continue;
        bool a = std::fabs(partx[i] - (px + 80 * CosDeg(24))) < 0.5f || std::fabs(partx[i] - (px - 80 * CosDeg(24))) < 0.5f;
        if (a && std::fabs(party[i] - (py + 80 * SinDeg(12))) < 0.5f) found++;
    }
    EXPECT_EQ(found, 2);
    frames(27);
    EXPECT_EQ(hintcircle, 29);
    frame();
    EXPECT_EQ(hintcircle, 0) << "the circle ends at 30";
}

TEST_F(HiddenObject, TheHintWaitsWhileAPanelOrAPopupShows) {
    gameframe = 200;
    struct Case { int start, end, popupopen, brightness; } cases[] = {{20, 0, 0, 256}, {0, 20, 0, 256}, {0, 0, 16, 256}, {0, 0, 0, 200}};
    // The timer must hold at 50 in each case, the last of which has no panel at all but a
    // brightness below 256. dohohint is called directly, so that no panel moves on by itself.
    for (auto &c : cases) {
        hinttimer = 50;
        scenestartpopup = c.start;
        sceneendpopup = c.end;
        popupopen = c.popupopen;
        brightness = c.brightness;
        mousehit1 = 0;
        dohohint();
        EXPECT_EQ(hinttimer, 50);
    }
    scenestartpopup = sceneendpopup = popupopen = 0;
    brightness = 256;
    // With everything cleared the timer runs on from 50 and does not start again.
    dohohint();
    EXPECT_EQ(hinttimer, 51);
}

TEST_F(HiddenObject, TheBubbleStaysUprightAfterAFlyingPart) {
    // The part is drawn turned and the bubble is drawn in the same frame. The drawing rotation has
    // to be 0 again by then, or the bubble would lean with the part.
    hopartrot[2] = 50;
    clickpart(2);
    hintstate = 500;
    DrawCapture cap;
    frame();
    bool drew = false;
    for (auto &r : cap.records()) {
        if (r.img == hopartimages[2]) {
            EXPECT_NE(r.rotation, 0);
        }
        if (r.img == hohintbubble) {
            drew = true;
            EXPECT_FLOAT_EQ(r.rotation, 0);
        }
    }
    EXPECT_TRUE(drew);
}

// ---------------------------------------------------------------- the miss sound
TEST_F(HiddenObject, AClickOnOpenWaterPlaysTheMissSound) {
    struct Case { int x, y, gameframe, hover; bool miss; const char *what; } cases[] = {
        {100, 400, 200, 0, true, "open water"},
        {512, 690, 200, 0, false, "the outline"},
        {100, 70, 200, 0, false, "the top band"},
        {100, 400, 150, 0, false, "before game frame 151"},
        {100, 400, 200, 1, false, "a button under the pointer"},
    };
    // The outline picture is 334 x 152 around (512, 688), so the second row's point at y 690 is
    // inside it.
    for (auto &c : cases) {
        gameframe = c.gameframe;
        buttonhover = c.hover;
        mousex = c.x;
        mousey = c.y;
        frame(true);
        EXPECT_EQ(soundplayed[57] == 1, c.miss) << c.what;
    }
    pointat(7);
    frame(true);
    EXPECT_EQ(soundplayed[57], 0) << "a found part";
}

// ---------------------------------------------------------------- the position editor
struct HiddenObjectEditor : HiddenObject {
    // Runs the base set-up first and then widens the screen. At 1366 the offset is 0, so screen
    // places and the file's places are the same numbers.
    void SetUp() override {
        HiddenObject::SetUp();
        screenw = 1366;
        centerx = 683;
        uioffsetx = 0;
        developermode = 1;
    }
    // One frame with the right button held or released at a point. mousedown2frames counts the
    // frames held: 1 is the frame of the press, higher values are the drag, and 0 is the release.
    void right(bool down, int x, int y) {
        mousex = x;
        mousey = y;
        mousedown2 = down ? 1 : 0;
        mousedown2frames = down ? mousedown2frames + 1 : 0;
        frame();
    }
};

TEST_F(HiddenObjectEditor, ADragMovesTheTopmostHiddenPartAndWritesOnlyHiddenPartsValues) {
    const std::string path = "data/hiddenobject/1/positions.txt";
    hopartx[5] = hopartx[4] + 8;                      // part 5 lies on top of part 4
    hostate[1][1] = 999;                              // part 1 is placed in the outline
    hoflash[1] = 30;
    int x = TruncToInt(hopartx[4]) + 4, y = 300;      // over both
    right(true, x, y);
    right(true, x + 20, y + 10);
    right(true, x + 30, y + 40);
    // The part moves by the pointer's way and does not jump to the pointer: it was taken 4 left of
    // its centre, so with the pointer at 574 its centre is at 578.
    EXPECT_FLOAT_EQ(hopartx[5], 300 + 60 * 4 + 8 + 30);
    EXPECT_FLOAT_EQ(hoparty[5], 340);
    EXPECT_FLOAT_EQ(hopartx[4], 300 + 60 * 4) << "the part below stays";
    right(false, x + 30, y + 40);
    std::vector<int> v = filevalues(path);
    ASSERT_EQ(v.size(), 90u);
    // Index 3 * 4 = 12 is the x of part 5, as each part takes three lines.
    EXPECT_EQ(v[3 * 4 + 0], 300 + 60 * 4 + 8 + 30) << "part 5 x";
    EXPECT_EQ(v[3 * 4 + 1], 340) << "part 5 y";
    EXPECT_EQ(v[3 * 3 + 0], 300 + 60 * 4) << "part 4 x unchanged";
    // Part 1 now has its place in the outline in hopartx. Writing that value would lose the hidden
    // place, so the file must still say 360.
    EXPECT_EQ(v[0], 360) << "the placed part keeps the file's hidden place";
    EXPECT_EQ(v[1], 300);
    // Parts 13 to 30 are not in this scene, yet their lines must come through the rewrite
    // unchanged.
    for (int i = 13; i <= 30; i++) {
        EXPECT_EQ(v[3 * (i - 1)], 7000 + i);
        EXPECT_EQ(v[3 * (i - 1) + 1], 8000 + i);
        EXPECT_EQ(v[3 * (i - 1) + 2], i);
    }
    std::string text = fileof(path);
    EXPECT_EQ(text.substr(0, 5), "360\r\n") << "decimal lines ended by CR LF";
}

TEST_F(HiddenObjectEditor, ARightClickThatMovesNothingWritesNothing) {
    const std::string path = "data/hiddenobject/1/positions.txt";
    // Three lines of its own, so that any rewrite by the editor would show.
    writepositions("1\r\n2\r\n3\r\n");   // a file the editor must not touch
    int x = TruncToInt(hopartx[2]), y = 300;
    right(true, x, y);
    right(true, x, y);
    right(false, x, y);
    EXPECT_EQ(fileof(path), "1\r\n2\r\n3\r\n");
    // The press hits no part, so the drag that follows holds nothing and the release has nothing
    // to save.
    right(true, 20, 740);   // on no part at all
    right(true, 200, 700);
    right(false, 200, 700);
    EXPECT_EQ(fileof(path), "1\r\n2\r\n3\r\n");
}

TEST_F(HiddenObjectEditor, TheArrowKeysTurnTheHeldPart) {
    const std::string path = "data/hiddenobject/1/positions.txt";
    int x = TruncToInt(hopartx[3]), y = 300;
    // The first frame takes hold of the part before the key goes down. Each of the three frames
    // with the key held then turns it by 1, to 3.
    right(true, x, y);
    InjectKey(VK_RIGHT, true);
    // Takes in the injected key event before the next frame reads the keys.
    PumpEvents();
    right(true, x, y);
    right(true, x, y);
    right(true, x, y);
    InjectKey(VK_RIGHT, false);
    PumpEvents();
    right(false, x, y);
    EXPECT_FLOAT_EQ(hopartrot[3], 3);
    std::vector<int> v = filevalues(path);
    ASSERT_EQ(v.size(), 90u);
    EXPECT_EQ(v[3 * 2 + 2], 3);
}

TEST_F(HiddenObjectEditor, TheEditorNeedsDeveloperModeAndTheWideScreen) {
    const std::string path = "data/hiddenobject/1/positions.txt";
    struct Case { int dev, width; } cases[] = {{0, 1366}, {1, 1024}};
    // Each row fails just one of the two conditions, so both are shown to be needed. The drag of
    // 30 would otherwise move part 3 and rewrite the file.
    for (auto &c : cases) {
        developermode = c.dev;
        screenw = c.width;
        float before = hopartx[3];
        int x = TruncToInt(hopartx[3]), y = 300;
        right(true, x, y);
        right(true, x + 30, y);
        right(false, x + 30, y);
        EXPECT_FLOAT_EQ(hopartx[3], before) << c.dev << " " << c.width;
        EXPECT_EQ(fileof(path), positionsfile());
    }
}

// ---------------------------------------------------------------- the positions file
TEST_F(HiddenObject, AMissingOrShortPositionsFileReadsAsZeros) {
    std::remove("data/hiddenobject/1/positions.txt");
    testing::internal::CaptureStdout();
    loadhopositions();
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line says so: " << said;
    for (int i = 1; i <= 30; i++) {
        EXPECT_EQ(hofilex[i], 0);
        EXPECT_EQ(hofiley[i], 0);
        EXPECT_EQ(hofilerot[i], 0);
    }
    // The lines mix both line ends, a leading blank and a line without digits. They read as 12,
    // -7, 0 and 40, and each value after the fourth is 0.
    writepositions("12\r\n-7\nabc\r\n 40\r\n");
    loadhopositions();
    EXPECT_EQ(hofilex[1], 12);
    EXPECT_EQ(hofiley[1], -7);
    EXPECT_EQ(hofilerot[1], 0) << "a line without digits";
    EXPECT_EQ(hofilex[2], 40);
    EXPECT_EQ(hofiley[2], 0) << "past the end";
    EXPECT_EQ(hofilerot[30], 0);
}

// ---------------------------------------------------------------- the panels
TEST_F(HiddenObject, TheStartPanelOpensOnceAtGameFrame50AndFadesOutAfterOK) {
    gameframe = 50;
    frame();
    EXPECT_EQ(scenestartpopup, 2) << "opened and stepped";
    EXPECT_EQ(gameframe, 51);
    EXPECT_EQ(soundplayed[5], 1);
    EXPECT_EQ(buttongroup, 2);
    // The state climbs by one a frame from 2 to 20 and rests there until OK is clicked.
    frames(30);
    EXPECT_EQ(scenestartpopup, 20);
    // OK at (centerx, bobbing centre + 65)
    mousex = 512;
    mousey = 384 + 65;
    frame(true);
    EXPECT_EQ(scenestartpopup, 100);
    frame();
    EXPECT_NEAR(scenepopupalpha(scenestartpopup), 0.95f, 1e-5);
    // From 101, 18 frames lead to 119; the next would be 120, at which the panel closes and the
    // state returns to 0.
    frames(18);
    EXPECT_EQ(scenestartpopup, 119);
    frame();
    EXPECT_EQ(scenestartpopup, 0) << "closed in the frame it reaches 120";
    EXPECT_EQ(gameframe, 51) << "the frozen counter opens it only once";
    frame();
    EXPECT_EQ(scenestartpopup, 0);
}

TEST_F(HiddenObject, OKWhileThePanelFadesInFadesItOutFrom095) {
    // The panel is still short of 20, the fully shown state, when OK is clicked. The fade-out
    // starts from 100 all the same, so its first step has alpha 0.95 whatever the fade-in had
    // reached.
    scenestartpopup = 18;
    mousex = 512;
    mousey = 384 + 65;
    frame(true);
    EXPECT_EQ(scenestartpopup, 100);
    frame();
    EXPECT_EQ(scenestartpopup, 101);
    EXPECT_NEAR(scenepopupalpha(scenestartpopup), 0.95f, 1e-5);
}

TEST_F(HiddenObject, ThePanelAndItsTextsAreDrawnUnmirroredAfterTheMirroredFish) {
    scenestartpopup = 20;
    DrawCapture cap;
    showscenestartpopup();
    bool fish = false, panel = false;
    for (auto &r : cap.records()) {
        if (r.img == speakerimg[1][scenepopupfishframe()]) {
            fish = true;
            // A scale of -1 mirrors the fish. It must be 1 again before the panel is drawn, or the
            // panel and its texts would be mirrored too.
            EXPECT_FLOAT_EQ(r.scalex, -1);
            EXPECT_FLOAT_EQ(r.x, 512 - 170);
        } else {
            if (r.img == tooltipimage) panel = true;
            EXPECT_FLOAT_EQ(r.scalex, 1) << "everything after the fish";
        }
    }
    EXPECT_TRUE(fish);
    EXPECT_TRUE(panel);
}

TEST_F(HiddenObject, TheEndPanelShowsTheScenesCompanion) {
    // slot1 says whether the picture from speakerimg[1] is expected; a scale above 0 says that the
    // one from speakerimg[2] is, at that scale and offset. Level 86 shows neither.
    struct Case { int level; bool slot1; float scale, dx, dy; } cases[] = {
        {4, false, 0.8f, 250, 0}, {14, false, 0.7f, 0, -193}, {45, false, 0.7f, 0, -193},
        {57, true, 0, 0, 0}, {86, false, 0, 0, 0}, {115, true, 0, 0, 0}};
    for (auto &c : cases) {
        gamelevel = c.level;
        sceneendpopup = 20;
        DrawCapture cap;
        showsceneendpopup();
        Image f1 = speakerimg[1][scenepopupfishframe()], f2 = speakerimg[2][scenepopupfishframe()];
        bool s1 = false, s2 = false;
        // The panel bobs, so its height is taken from its own record first, and the companion's dy
        // is measured from that.
        float y = 0;
        for (auto &r : cap.records())
            if (r.img == tooltipimage) y = r.y;
        for (auto &r : cap.records()) {
            if (r.img == f1) s1 = true;
            if (r.img == f2) {
                s2 = true;
                EXPECT_FLOAT_EQ(r.scalex, c.scale) << c.level;
                EXPECT_FLOAT_EQ(r.x, 512 + c.dx) << c.level;
                EXPECT_FLOAT_EQ(r.y, y + c.dy) << c.level;
            }
        }
        EXPECT_EQ(s1, c.slot1) << c.level;
        EXPECT_EQ(s2, c.scale > 0) << c.level;
    }
}

TEST_F(HiddenObject, TheEndPanelsOKClosesTheLevelOnceAndAsksForTheMap) {
    playerlevel[1] = playerprogress[1] = 4;
    placeall();
    // One frame short of the opening, so the first of the 21 frames opens the panel and the others
    // bring it to its full 20.
    adventuresolved = 149;
    frames(21);
    ASSERT_EQ(sceneendpopup, 20);
    mousex = 512;
    mousey = 384 + 65;
    frame(true);
    EXPECT_EQ(sceneendpopup, 100);
    frames(19);
    EXPECT_EQ(sceneendpopup, 119);
    EXPECT_EQ(playerprogress[1], 4) << "not before the fade-out ends";
    frame();
    EXPECT_EQ(sceneendpopup, 0);
    EXPECT_EQ(playerprogress[1], 5);
    EXPECT_EQ(fadestate, 2);
    EXPECT_EQ(nextscreen, 13);
    // the skip popup's Yes in the same level closes nothing more
    winreset();
    EXPECT_EQ(playerprogress[1], 5);
    // a new entry may close its level again
    winresetstate();
    winreset();
    EXPECT_EQ(playerprogress[1], 6);
}

TEST_F(HiddenObject, SkipRestsWhileTheSceneIsSolved) {
    screen = SCREEN_GAME;
    // Any value of adventuresolved above 0 rests the button, from the first solved frame on; with
    // 0 the same click at (592, 51) opens popup 550.
    struct Case { int solved; int popup; } cases[] = {{0, 550}, {1, 0}, {120, 0}};
    for (auto &c : cases) {
        adventuresolved = c.solved;
        // Each row starts with no popup and a fresh click, so that the popup found afterwards
        // comes from this drawgamehud call alone.
        popup = popupopen = 0;
        wincounter = 0;
        buttongroup = 1;
        mousex = 512 + 80;
        mousey = 51;
        mousehit1 = 1;
        drawgamehud();
        EXPECT_EQ(popup, c.popup) << c.solved;
        popup = popupopen = 0;
    }
}

}  // namespace
