// The trophy room: the places on the strip, the entry page, the unlock at room frame 81 with its
// bursts and sounds, the lock's fading alpha, the page and exit buttons, the developer cheat and
// the lock picture given back when it is loaded again.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame_fixture.h"
#include "game/backgrounds.h"
#include "game/particles.h"
#include "game/players.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "menus/trophies.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
static size_t heapinuse() { return __sanitizer_get_current_allocated_bytes(); }
#else
static size_t heapinuse() { return mallinfo2().uordblks; }
#endif

namespace {

struct TrophyRoom : ::testing::Test {
    Image savedlock = nullptr, savedpanel = nullptr, savedbutton = nullptr, savedtrophies[21] = {};
    Sound savedsounds[2] = {};
    static Image lock, panel, button, medal[21];
    static Sound tone;

    static void SetUpTestSuite() {
        EnsureTestDisplay();
        if (lock) return;
        lock = SolidImage(128, 128);
        panel = SolidImage(800, 560);
        button = SolidImage(150, 40);
        for (int t = 1; t <= 20; t++) medal[t] = SolidImage(128, 128);
        char tmpl[] = "/tmp/cv2tone-XXXXXX";
        std::string wav = std::string(mkdtemp(tmpl)) + "/tone.wav";
        WriteToneWav(wav, 4410, 8000, 420);
        tone = LoadSound(wav, 0);
    }
    void SetUp() override {
        savedpanel = popupbigimage;
        savedbutton = buttonimages[3];
        for (int t = 1; t <= 20; t++) savedtrophies[t] = trophyimages[t];
        savedsounds[0] = soundtable[23];
        savedsounds[1] = soundtable[66];
        popupbigimage = panel;
        buttonimages[3] = button;
        for (int t = 1; t <= 20; t++) trophyimages[t] = medal[t];
        soundtable[23] = soundtable[66] = tone;
        soundvolume = 280;
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        fps = 50;
        framecount = 100;
        currentplayer = 1;
        playername[1] = "Tester";
        for (int t = 0; t <= 30; t++) playertrophies[1][t] = 0;
        developermode = 0;
        keyenter = 0;
        popup = POPUP_NONE;
        popupopen = 0;
        paused = -1;
        mousehit1 = 0;
        mousex = mousey = -100;
        clearparticles();
        screen = SCREEN_MENU;
    }
    void TearDown() override {
        // the room keeps its own lock picture; the stand-in is not the room's to free
        if (trophylockimage == lock) trophylockimage = nullptr;
        popupbigimage = savedpanel;
        buttonimages[3] = savedbutton;
        for (int t = 1; t <= 20; t++) trophyimages[t] = savedtrophies[t];
        soundtable[23] = savedsounds[0];
        soundtable[66] = savedsounds[1];
        developermode = 0;
        keyenter = 0;
        screen = SCREEN_MENU;
    }
    // Enters the room from `from` as the fade does, with the stand-in lock.
    void enter(int from) {
        if (trophylockimage == lock) trophylockimage = nullptr;
        screen = from;
        insttrophies();
        deletetrophystuff_dynamic();
        trophylockimage = lock;
        brightness = 256;
        fadestate = 1;
        buttongroup = 1;
    }
    // One frame of the room; returns whether sounds 23 and 66 were started in it.
    void frame(bool *chain = nullptr, bool *chime = nullptr) {
        for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
        framecount++;
        showtrophies();
        if (chain) *chain = soundplayed[23] == 1;
        if (chime) *chime = soundplayed[66] == 1;
    }
    int particles(int kind) {
        int n = 0;
        for (int s = 1; s <= 1000; s++) n += partkind[s] == kind ? 1 : 0;
        return n;
    }
};
Image TrophyRoom::lock = nullptr;
Image TrophyRoom::panel = nullptr;
Image TrophyRoom::button = nullptr;
Image TrophyRoom::medal[21] = {};
Sound TrophyRoom::tone = nullptr;

TEST_F(TrophyRoom, PlacesOnTheStripOfThreePages) {
    settrophyplaces();
    struct Place {
        int t;
        float x, y;
    } places[] = {{1, -300, 250},  {2, 0, 250},    {3, 300, 250},    {4, -300, 500}, {6, 300, 500},
                  {7, 1000, 250},  {11, 1300, 500}, {12, 1600, 500}, {13, 2300, 250}, {18, 2900, 500}};
    for (const Place &p : places) {
        EXPECT_FLOAT_EQ(trophyx[p.t], p.x) << "trophy " << p.t;
        EXPECT_FLOAT_EQ(trophyy[p.t], p.y) << "trophy " << p.t;
    }
}

TEST_F(TrophyRoom, OpensOnThePageOfTheHighestNewTrophy) {
    struct Case {
        std::vector<std::pair<int, int>> states;   // trophy, state
        int page;
    } cases[] = {
        {{}, 1},
        {{{6, 1}}, 1},
        {{{7, 1}}, 2},
        {{{8, 1}}, 2},
        {{{12, 1}}, 2},
        {{{13, 1}}, 3},
        {{{18, 1}}, 3},
        {{{3, 1}, {14, 1}}, 3},
        {{{2, 1}, {18, 20}, {17, 5}}, 1},   // only a newly won trophy counts
        {{{19, 1}, {20, 1}}, 1},            // trophies without a place in the room
    };
    for (const Case &c : cases) {
        for (int t = 0; t <= 30; t++) playertrophies[1][t] = 0;
        for (auto &s : c.states) playertrophies[1][s.first] = s.second;
        enter(0);
        EXPECT_EQ(trophypage, c.page);
        // the strip starts to the right and slides in across the earlier pages
        EXPECT_FLOAT_EQ(trophyscroll, 1300.0f * (c.page - 1));
        EXPECT_EQ(trophyframe, 0);
        EXPECT_EQ(screen, 16);
        EXPECT_EQ(trophyfromgame, 0);
    }
    currentplayer = -1;
    enter(12);
    EXPECT_EQ(trophypage, 1);
    EXPECT_EQ(trophyfromgame, 1);
}

TEST_F(TrophyRoom, NewTrophiesUnlockAtFrameEightyOneWithOneChimePerFrame) {
    playertrophies[1][8] = 1;
    playertrophies[1][14] = 1;
    playertrophies[1][3] = 20;
    playertrophies[1][5] = -3;   // states a damaged player file may hold: left as they are
    playertrophies[1][6] = 57;
    enter(12);
    std::vector<int> chimeframes, chainframes;
    for (int f = 1; f <= 120; f++) {
        bool chain = false, chime = false;
        int before = particles(2000);
        frame(&chain, &chime);
        ASSERT_EQ(trophyframe, f);
        if (chime) chimeframes.push_back(f);
        if (chain) chainframes.push_back(f);
        if (f == 80) {
            EXPECT_EQ(playertrophies[1][8], 1);
            EXPECT_EQ(playertrophies[1][14], 1);
            EXPECT_EQ(particles(2000), 0);
        }
        if (f == 81) {
            EXPECT_EQ(playertrophies[1][8], 2);
            EXPECT_EQ(playertrophies[1][14], 2);
            EXPECT_EQ(trophyunlocked, 1);
            EXPECT_EQ(particles(2000) - before, 2);   // a burst for each of the two
        } else {
            EXPECT_EQ(trophyunlocked, 0) << "frame " << f;
        }
        if (f == 84) {
            EXPECT_EQ(playertrophies[1][8], 5);
        }
    }
    EXPECT_EQ(chimeframes, std::vector<int>{81});
    EXPECT_EQ(chainframes, std::vector<int>{81});
    EXPECT_EQ(playertrophies[1][8], 20);
    EXPECT_EQ(playertrophies[1][14], 20);
    EXPECT_EQ(playertrophies[1][3], 20);
    EXPECT_EQ(playertrophies[1][1], 0);
    EXPECT_EQ(playertrophies[1][5], -3);
    EXPECT_EQ(playertrophies[1][6], 57);
}

TEST_F(TrophyRoom, TheLockFadesAndTheRestKeepsTheRoomsAlpha) {
    // page 1 with the states 0, 1, 2, 3, 4, 5 on trophies 1..6
    for (int t = 1; t <= 6; t++) playertrophies[1][t] = t - 1;
    enter(0);
    SetAlpha(1);
    DrawCapture cap;
    frame();
    struct Lock {
        int t;
        float alpha;   // < 0: no lock
    } locks[] = {{1, 1.0f}, {2, 0.8f}, {3, 0.6f}, {4, 0.4f}, {5, 0.2f}, {6, -1}};
    for (const Lock &l : locks) {
        float x = 512 + trophyx[l.t] + trophyscroll;
        std::vector<float> found;
        for (auto &r : cap.records())
            if (r.img == lock && std::abs(r.x - x) < 0.01f && std::abs(r.y - (trophyy[l.t] - 70)) < 3) found.push_back(r.alpha);
        if (l.alpha < 0) {
            EXPECT_TRUE(found.empty()) << "trophy " << l.t;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << "trophy " << l.t;
        EXPECT_NEAR(found[0], l.alpha, 1e-4) << "trophy " << l.t;
    }
    // plaques and pictures of every trophy, also the ones drawn after a fading lock, at alpha 1
    int plaques = 0, pictures = 0;
    for (auto &r : cap.records()) {
        if (r.img == panel) {
            plaques++;
            EXPECT_NEAR(r.alpha, 1.0f, 1e-4);
            EXPECT_FLOAT_EQ(r.scalex, 0.3f);
        }
        for (int t = 1; t <= 18; t++)
            if (r.img == medal[t]) {
                pictures++;
                EXPECT_NEAR(r.alpha, 1.0f, 1e-4) << "trophy " << t;
            }
    }
    EXPECT_GE(plaques, 6);
    EXPECT_GE(pictures, 6);
    for (auto &r : cap.records()) EXPECT_NE(r.img, medal[19]);
    for (auto &r : cap.records()) EXPECT_NE(r.img, medal[20]);
}

// Which screen a click on the room's lower bar leads to: -1 none.
struct ExitCase {
    int from, frame, dx, target;
};

TEST_F(TrophyRoom, ExitButtonsWorkFromFrameOneHundred) {
    const ExitCase cases[] = {
        {12, 99, -78, -1}, {12, 99, 78, -1}, {12, 100, -78, 0}, {12, 100, 78, 13}, {12, 100, 0, -1},
        {0, 99, 0, -1},    {0, 100, 0, 0},   {0, 100, 78, -1},  {0, 150, -78, -1},
    };
    for (const ExitCase &c : cases) {
        enter(c.from);
        while (trophyframe < c.frame - 1) frame();
        nextscreen = SCREEN_LOADING;
        mousex = 512 + c.dx;
        mousey = 768 - 23;
        mousehit1 = 1;
        frame();
        ASSERT_EQ(trophyframe, c.frame);
        if (c.target < 0) {
            EXPECT_EQ(fadestate, 1) << "from " << c.from << " frame " << c.frame << " at " << c.dx;
        } else {
            EXPECT_EQ(fadestate, 2) << "from " << c.from << " frame " << c.frame << " at " << c.dx;
            EXPECT_EQ(nextscreen, c.target) << "from " << c.from << " at " << c.dx;
        }
        fadestate = 1;
        mousehit1 = 0;
    }
}

TEST_F(TrophyRoom, PageButtonsStopAtTheFirstAndLastPage) {
    enter(0);
    struct Click {
        int dx, page;
    } clicks[] = {{-235, 1}, {235, 2}, {235, 3}, {235, 3}, {-235, 2}, {-235, 1}, {-235, 1}};
    for (const Click &c : clicks) {
        mousex = 512 + c.dx;
        mousey = 768 - 21;
        mousehit1 = 1;
        DrawCapture cap;
        frame();
        EXPECT_EQ(trophypage, c.page) << "click at " << c.dx;
        // both page buttons show over the lower bar: drawn after it
        int lastbar = -1, firstbutton = -1;
        const auto &recs = cap.records();
        for (int i = 0; i < (int)recs.size(); i++) {
            if (recs[i].img == uidown1024 && uidown1024) lastbar = i;
            if (recs[i].img == button && recs[i].y == 768 - 21 && firstbutton < 0) firstbutton = i;
        }
        ASSERT_GE(firstbutton, 0);
        EXPECT_GT(firstbutton, lastbar);
    }
    mousehit1 = 0;
    // the strip eases back to the first page
    for (int k = 0; k < 200; k++) frame();
    EXPECT_NEAR(trophyscroll, 0.0f, 1.0f);
}

TEST_F(TrophyRoom, EnterChangesNothingWithoutDeveloperMode) {
    for (int t = 1; t <= 20; t++) playertrophies[1][t] = 20;
    playertrophies[1][5] = 0;
    enter(0);
    keyenter = 1;
    for (int f = 0; f < 150; f++) frame();
    for (int t = 1; t <= 20; t++) EXPECT_EQ(playertrophies[1][t], t == 5 ? 0 : 20) << "trophy " << t;
    developermode = 1;
    frame();
    int renewed = 0;
    for (int t = 1; t <= 20; t++) renewed += playertrophies[1][t] == 1 ? 1 : 0;
    EXPECT_GE(renewed, 1);   // in developer mode held Enter lets trophies unlock again
}

// The room frees the other screens' images on entry, the game screen's power-up pictures too,
// whichever screen it is entered from.
TEST_F(TrophyRoom, EnteringFreesTheGameScreensPowerupPictures) {
    for (int from : {12, 13, 0}) {
        for (int i = 1; i <= 6; i++) {
            pushellimages[i] = SolidImage(8, 8);
            pufaceimages[i][1][1] = SolidImage(8, 8);
            pufaceimages[i][2][1] = SolidImage(8, 8);
        }
        pusignimages[0] = SolidImage(8, 8);
        enter(from);
        for (int i = 1; i <= 6; i++) {
            EXPECT_EQ(pushellimages[i], nullptr) << "from " << from << ", shell " << i;
            EXPECT_EQ(pufaceimages[i][1][1], nullptr) << "from " << from;
            EXPECT_EQ(pufaceimages[i][2][1], nullptr) << "from " << from;
        }
        EXPECT_EQ(pusignimages[0], nullptr) << "from " << from;
        EXPECT_EQ(trophyfromgame, from == 12 ? 1 : 0);
    }
}

// The room's water has the menu's bubbles: two independent chances a frame, each bubble with a
// size of its own (size 1 for one draw in a hundred, else 0).
TEST_F(TrophyRoom, TheTwoBubblesOfAFrameEachGetTheirOwnSize) {
    enter(0);
    SeedRandom(31);
    int frames = 0, pairs = 0, differing = 0, large = 0, bubbles = 0;
    for (int f = 0; f < 5000; f++) {
        clearbubbles();
        frame();
        frames++;
        std::vector<int> sizes;
        for (int j = 1; j <= 99; j++)
            if (bubbleactive[j] > 0) sizes.push_back(bubblesize[j]);
        bubbles += (int)sizes.size();
        for (int z : sizes) large += z == 1 ? 1 : 0;
        if (sizes.size() == 2) {
            pairs++;
            if (sizes[0] != sizes[1]) differing++;
        }
        ASSERT_LE(sizes.size(), 2u);
    }
    EXPECT_NEAR(bubbles, frames / 4, frames / 40) << "two chances of one in eight";
    EXPECT_GT(pairs, 50);
    EXPECT_GT(large, 0);
    EXPECT_LT(large, bubbles / 25);
    EXPECT_GT(differing, 0) << "two bubbles of one frame do not share one size";
}

TEST_F(TrophyRoom, LoadingTheLockAgainGivesTheOldOneBack) {
    char tmpl[] = "/tmp/cv2lock-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::system(("mkdir -p '" + dir + "/data/trophies'").c_str());
    std::vector<uint8_t> px(128 * 128 * 4, 200);
    ASSERT_TRUE(WriteTestPNG(dir + "/data/trophies/lock.png", 128, 128, px));
    char buf[4096];
    std::string old = getcwd(buf, sizeof buf) ? buf : ".";
    ASSERT_EQ(chdir(dir.c_str()), 0);
    trophylockimage = nullptr;
    loadtrophystuff_dynamic();
    ASSERT_NE(trophylockimage, nullptr);
    EXPECT_EQ(ImageWidth(trophylockimage), 128);
    EXPECT_FLOAT_EQ(ImageHandleX(trophylockimage), 64);   // centred
    // pictures decode on worker threads; reading a pixel waits for this one's, so no decoding
    // is still under way while the heap is measured
    ImagePixelAlpha(trophylockimage, 0, 64, 64);
    size_t start = heapinuse();
    for (int k = 0; k < 20; k++) {   // twenty visits without leaving by the menu
        loadtrophystuff_dynamic();
        ImagePixelAlpha(trophylockimage, 0, 64, 64);
    }
    size_t grown = heapinuse() > start ? heapinuse() - start : 0;
    EXPECT_LT(grown, (size_t)128 * 128 * 4) << "each load keeps the lock of the visit before";
    deletetrophystuff_dynamic();
    EXPECT_EQ(trophylockimage, nullptr);
    deletetrophystuff_dynamic();   // nothing left to free
    EXPECT_EQ(chdir(old.c_str()), 0);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
