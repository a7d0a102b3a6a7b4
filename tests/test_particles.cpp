// The particle pool, the bursts, the background bubbles and the effect pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_testkit.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame_fixture.h"
#include "game/particlekinds.h"
#include "game/particles.h"

namespace {

// Exercises the particle and bubble arrays through their globals: a test adds entries, then reads
// the slots back by index. That works because the base fixture empties both pools first, so the
// slot numbers are predictable. The bubble drawing tests place bubbles by hand and compare the
// captured draw records with the values left in the arrays. The picture tests move the working
// directory, because the loader finds its files relative to it, and move it back afterwards.
const int NORULE = 500;   // a kind the pass leaves alone, to keep slots busy

// A slot is free when its kind is 0, so zeroing the arrays empties the pool. Index 0 is cleared
// too, although the particles live in 1..1000.
struct Pool : ::testing::Test {
    void SetUp() override {
        boardkit::resetworld();
        for (int i = 0; i <= 1000; i++) {
            partkind[i] = partage[i] = partrot[i] = parttarget[i] = parttargetrow[i] = parttargetcol[i] = 0;
            partx[i] = party[i] = partvx[i] = partvy[i] = 0;
        }
        clearbubbles();
        framecount = 1000;
    }
    // The hook is a global that outlives the fixture, so one left set would carry over into the
    // next test.
    void TearDown() override { boardsoundhook = nullptr; }
    static int count(int kind) {
        int n = 0;
        for (int i = 1; i <= 1000; i++)
            if (partkind[i] == kind) n++;
        return n;
    }
};

TEST_F(Pool, TakesTheFirstFreeSlotAndReplacesSlot1000WhenFull) {
    // ASSERT stops at the first wrong slot, since the later checks rely on 1..999 being full and
    // 1000 being the one free slot.
    for (int k = 1; k <= 999; k++) ASSERT_EQ(addparticle(0, 0, NORULE, 0, 0), k);
    EXPECT_EQ(addparticle(10, 20, 300, 1, 2), 1000);
    // Slot 1000 now holds kind 300, yet it is handed out again: with no free slot the newest
    // particle overwrites the last one, and the caller still gets a valid index.
    EXPECT_EQ(addparticle(30, 40, 301, 3, 4), 1000);
    EXPECT_EQ(partkind[1000], 301);
    EXPECT_FLOAT_EQ(partx[1000], 30);
    EXPECT_FLOAT_EQ(partvy[1000], 4);
    EXPECT_EQ(count(NORULE), 999);   // nothing else was touched
    partkind[5] = 0;
    EXPECT_EQ(addparticle(0, 0, 302, 0, 0), 5);
    EXPECT_EQ(addparticle(0, 0, 303, 0, 0), 1000);
    // With holes at 2 and 998 the lower one is taken, so the search runs upward from slot 1.
    partkind[998] = 0;
    partkind[2] = 0;
    EXPECT_EQ(addparticle(0, 0, 304, 0, 0), 2);
}

TEST_F(Pool, NewParticleForgetsWhatTheSlotCarriedBefore) {
    int s = addparticle(1, 2, 13004, 3, 4);
    parttarget[s] = 7;
    parttargetrow[s] = 3;
    parttargetcol[s] = 2;
    partage[s] = 77;
    // Freeing changes the kind alone. The target fields and the age 77 stay behind, so addparticle
    // has to clear them itself or the next particle would inherit a target.
    partkind[s] = 0;
    ASSERT_EQ(addparticle(5, 6, 400, 0, 0), s);
    EXPECT_EQ(parttarget[s], 0);
    EXPECT_EQ(parttargetrow[s], 0);
    EXPECT_EQ(parttargetcol[s], 0);
    EXPECT_EQ(partage[s], 0);
    // The rotation is random, so a range is checked; 0 is not a legal result.
    EXPECT_GE(partrot[s], 1);
    EXPECT_LE(partrot[s], 360);
}

TEST_F(Pool, KindsBelow200StartPartWayThroughTheirLife) {
    struct Case { int kind; bool random; };
    // The pairs 199 and 200 pin the boundary: a random starting age below 200, age 0 from 200 up.
    const Case cases[] = {{1, true}, {101, true}, {150, true}, {199, true},
                          {200, false}, {839, false}, {2000, false}, {21000, false}};
    for (const Case &c : cases) {
        int lo = 1000, hi = -1;
        // If ages are spread evenly over 0..50, the chance that 300 draws all miss 0..5 is
        // (45/51)^300, far too small to make this test fail by luck.
        for (int k = 0; k < 300; k++) {
            clearparticles();
            int s = addparticle(0, 0, c.kind, 0, 0);
            lo = std::min(lo, partage[s]);
            hi = std::max(hi, partage[s]);
        }
        if (c.random) {
            EXPECT_GE(lo, 0) << c.kind;
            EXPECT_LE(hi, 50) << c.kind;
            EXPECT_LE(lo, 5) << c.kind;    // the whole range is used
            EXPECT_GE(hi, 45) << c.kind;
        } else {
            EXPECT_EQ(lo, 0) << c.kind;
            EXPECT_EQ(hi, 0) << c.kind;
        }
    }
}

TEST_F(Pool, ClearingFreesEverySlotOnly) {
    // The first 999 calls fill slots 1..999 and the remaining 201 all land in slot 1000, which
    // ends up with x 1199.
    for (int k = 0; k < 1200; k++) addparticle((float)k, 0, 300 + k % 50, 0, 0);
    float x1000 = partx[1000];
    clearparticles();
    EXPECT_EQ(countparticles(), 0);
    // Clearing resets the kind and leaves the position, so stale coordinates in a free slot mean
    // nothing.
    EXPECT_FLOAT_EQ(partx[1000], x1000);
    EXPECT_EQ(addparticle(0, 0, 300, 0, 0), 1);
}

TEST_F(Pool, BubbleBurstPlaysItsSoundAndAddsRisingBubbles) {
    struct Case { int count, sound, slot; };
    // Sound 2 maps to slot 17 and sound 1 to slot 18, while 0 and 7 are silent. The row with count
    // 0 shows that the sound does not depend on a bubble being made.
    const Case cases[] = {{3, 2, 17}, {5, 1, 18}, {4, 0, 0}, {0, 2, 17}, {2, 7, 0}};
    for (const Case &c : cases) {
        clearparticles();
        // Called anew for each case, because the check below expects exactly one entry in the log.
        boardkit::watchsounds();
        addbubbleburst(123.7f, 50, c.count, c.sound);
        EXPECT_EQ(count(21000), c.count) << c.sound;
        if (c.slot) {
            ASSERT_EQ(boardkit::soundlog().size(), 1u);
            EXPECT_EQ(boardkit::soundlog()[0].first, c.slot);
            // The logged position is the x of the burst cut to a whole number: 123.7 gives 123,
            // not 124.
            EXPECT_EQ(boardkit::soundlog()[0].second, 123);
        } else {
            EXPECT_TRUE(boardkit::soundlog().empty()) << c.sound;
        }
    }
}

TEST_F(Pool, StarBurstAddsFiveStarsAndTwentyGlowsAroundThePoint) {
    addstarburst(400, 300, 9);
    EXPECT_EQ(count(849), 5);
    EXPECT_EQ(count(109), 20);
    EXPECT_EQ(countparticles(), 25);
    // The pool was empty, so the 25 particles sit in slots 1..25 without gaps.
    for (int i = 1; i <= 25; i++) {
        float dx = partx[i] - 400, dy = party[i] - 300;
        EXPECT_GE(dx, -20);
        EXPECT_LE(dx, 20);
        EXPECT_GE(dy, -20);
        EXPECT_LE(dy, 6);
        // Speed is proportional to the offset: a particle 20 to the right gets 6, one 10 to the
        // left gets -3.
        EXPECT_NEAR(partvx[i], dx * 0.3f, 1e-4);   // flying outward from the point
        EXPECT_NEAR(partvy[i], dy * 0.3f, 1e-4);
    }
}

TEST_F(Pool, OilSplashAddsDropsAndSplats) {
    addoilsplash(200, 100);
    EXPECT_EQ(count(108), 20);
    EXPECT_EQ(count(839), 5);
    for (int i = 1; i <= 25; i++) {
        float dx = partx[i] - 200, dy = party[i] - 100;
        EXPECT_GE(dy, -20);
        EXPECT_LE(dy, 10);
        EXPECT_LE(std::fabs(dx), 20);
        if (partkind[i] == 108) {
            // Drops fly out at a tenth of their offset, so 20 gives 2; the splats below have no
            // sideways speed at all.
            EXPECT_NEAR(partvx[i], dx * 0.1f, 1e-4);
        }
        if (partkind[i] == 839) {
            EXPECT_FLOAT_EQ(partvx[i], 0);
        }
    }
}

// ---------------------------------------------------------------- background bubbles

TEST_F(Pool, NinetyNineBubblesAtMostAndSlot100StaysFree) {
    // Using k as the x position reveals which call filled a slot: call k goes to slot k + 1, hence
    // 98 in slot 99.
    for (int k = 0; k < 120; k++) addbubble(k, 700, 3);
    EXPECT_EQ(countbubbles(), 99);
    EXPECT_EQ(bubbleactive[100], 0);
    EXPECT_FLOAT_EQ(bubblex[99], 98);   // the 100th and later calls made nothing
    for (int j = 1; j <= 99; j++) {
        EXPECT_GE(bubblelayer[j], 2);
        EXPECT_LE(bubblelayer[j], 30);
        EXPECT_EQ(bubblesize[j], 3);
    }
    // A full pool accepts a bubble again as soon as one slot is released.
    bubbleactive[7] = 0;
    addbubble(555, 600, 1);
    EXPECT_FLOAT_EQ(bubblex[7], 555);
    EXPECT_EQ(bubblesize[7], 1);
}

struct DrawnBubbles : Pool {
    Image img = nullptr;
    void SetUp() override {
        Pool::SetUp();
        EnsureTestDisplay();
        img = SolidImage(16, 16);
        ASSERT_NE(img, nullptr) << "no display";
        bubbleimage = img;
    }
    // The global is cleared before the image is freed so that it never points at a dead picture.
    // TearDown also runs when the ASSERT in SetUp fails, hence the null check.
    void TearDown() override {
        bubbleimage = nullptr;
        if (img) FreeImage(img);
        ResetPlatformDrawState();
        Pool::TearDown();
    }
    // Writes the slot directly, because addbubble picks the layer itself and these tests need
    // known layers.
    int place(int slot, int layer, float y) {
        bubbleactive[slot] = 1;
        bubblelayer[slot] = layer;
        bubblex[slot] = 300;
        bubbley[slot] = y;
        bubblesize[slot] = 0;
        return slot;
    }
};

TEST_F(DrawnBubbles, DeeperLayersAreDrawnFirstFainterAndSlower) {
    // The slot order is the reverse of the layer order, so drawing in plain slot order would fail
    // here.
    place(1, 30, 500);
    place(2, 2, 500);
    SetAlpha(0.8f);
    SetDrawRotation(0);
    DrawCapture cap;
    drawbubbles();
    ASSERT_EQ(cap.records().size(), 2u);
    // Drawn where it stood, before this frame's rise of 0.1 is applied.
    EXPECT_FLOAT_EQ(cap.records()[0].y, 500);
    // Alpha is the caller's alpha times 0.033 per layer: 2 gives 0.066 and 30 gives 0.99. The rise
    // is a twentieth of the layer, so 30 moves 1.5 and 2 moves 0.1.
    EXPECT_NEAR(cap.records()[0].alpha, 0.8f * 0.066f, 1e-4);   // layer 2 first
    EXPECT_NEAR(cap.records()[1].alpha, 0.8f * 0.99f, 1e-4);
    EXPECT_NEAR(bubbley[1], 500 - 1.5f, 1e-4);
    EXPECT_NEAR(bubbley[2], 500 - 0.1f, 1e-4);
    // The active value counts up while the bubble lives, so code must test it against 0 and not
    // against 1.
    EXPECT_EQ(bubbleactive[1], 2);
    // the drawing state is put back
    EXPECT_FLOAT_EQ(GetAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(GetDrawRotation(), 0);
}

TEST_F(DrawnBubbles, FreedInTheFrameItRisesAbove40PixelsOverTheTop) {
    place(1, 20, -39);     // rises 1 pixel a frame: lands exactly on -40 and stays
    place(2, 20, -39.5f);  // lands on -40.5 and goes
    drawbubbles();
    EXPECT_GT(bubbleactive[1], 0);
    EXPECT_EQ(bubbleactive[2], 0);
    // The second frame takes bubble 1 from -40 to -41, past the limit.
    drawbubbles();
    EXPECT_EQ(bubbleactive[1], 0);
}

// ---------------------------------------------------------------- the effect pictures

struct EffectImages : Pool {
    // The working directory belongs to the whole process, so a test that leaves it changed would
    // affect those after it.
    std::string oldcwd;
    void SetUp() override {
        Pool::SetUp();
        EnsureTestDisplay();
        char buf[4096];
        oldcwd = getcwd(buf, sizeof buf) ? buf : ".";
    }
    void TearDown() override {
        if (chdir(oldcwd.c_str()) != 0) ADD_FAILURE() << "chdir back";
        Pool::TearDown();
    }
    // Returns addresses rather than images, so the caller sees what each global holds after the
    // latest load. Index 0 of the series is left out because it stays null.
    static std::vector<Image *> all() {
        std::vector<Image *> v = {&glowerimage, &bombflareimage, &bubbleimage, &dynamiteimage, &oilsplatimage,
                                  &fireimage};
        for (int n = 1; n <= 9; n++) {
            v.push_back(&glbimages[n]);
            v.push_back(&gloimages[n]);
            v.push_back(&dirtimages[n]);
            v.push_back(&effectstarimages[n]);
        }
        return v;
    }
};

TEST_F(EffectImages, EveryPictureLoadsWithTheSizeItIsDrawnAt) {
    std::string data = std::string(CORALVANE_BUILD_DIR) + "/data/effects/glb1.png";
    ASSERT_EQ(access(data.c_str(), R_OK), 0) << "the data folder was not generated";
    ASSERT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
    // Has to precede the load, as the handle checks below expect the centre: the 50 wide fire
    // picture gets 25.
    SetAutoCentreHandle(true);   // as the game starts up
    loadeffects();
    for (Image *img : all()) EXPECT_NE(*img, nullptr);
    // A failed EXPECT lets the test run on, so this leaves before sizes are asked of pictures that
    // did not load.
    if (!glowerimage) return;
    struct Size { Image img; int w, h, frames; };
    const Size sizes[] = {{glowerimage, 320, 320, 1},  {bombflareimage, 200, 200, 1}, {bubbleimage, 128, 128, 1},
                          {dynamiteimage, 64, 64, 1},  {oilsplatimage, 64, 40, 1},    {fireimage, 50, 70, 12},
                          {glbimages[3], 40, 40, 1},   {gloimages[9], 64, 64, 1},     {dirtimages[8], 24, 24, 1},
                          {effectstarimages[7], 40, 40, 1}};
    for (const Size &s : sizes) {
        EXPECT_EQ(ImageWidth(s.img), s.w);
        EXPECT_EQ(ImageHeight(s.img), s.h);
        EXPECT_EQ(ImageFrames(s.img), s.frames);
        EXPECT_FLOAT_EQ(ImageHandleX(s.img), s.w / 2.0f);   // centred
    }
    // element 0 of each series stays none, so index 0 draws nothing
    EXPECT_EQ(glbimages[0], nullptr);
    EXPECT_EQ(gloimages[0], nullptr);
    EXPECT_EQ(dirtimages[0], nullptr);
    EXPECT_EQ(effectstarimages[0], nullptr);
    // a second load replaces every picture; where the files are missing they become none
    char tmpl[] = "/tmp/cv2effects-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the template is a writable
    // array.
    std::string empty = mkdtemp(tmpl);
    ASSERT_EQ(chdir(empty.c_str()), 0);
    loadeffects();
    for (Image *img : all()) EXPECT_EQ(*img, nullptr);
    rmdir(empty.c_str());
}

}  // namespace
