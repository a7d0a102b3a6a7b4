// What the power-ups leave on the board reads as what it is: the ink ring of the shock ring is a
// ring of ink blobs fading as it grows, thrown dynamite is never drawn tiny.
#include <cmath>

#include "game_testkit.h"
#include "game/hazards.h"
#include "game/particlekinds.h"
#include "game/particles.h"

using namespace gamekit;

namespace {

TEST(InkRing, BlobsSitOnTheCircleTheRingHasReached) {
    resetscreen();
    solidboardpictures();
    Image blob = SolidImage(40, 40);
    Image keep = glbimages[2];
    glbimages[2] = blob;
    centerx = 512;
    centery = 384;
    struct Case { int ring; bool drawn; };
    const Case cases[] = {{15, true}, {200, true}, {585, true}, {0, false}, {-5, false}, {600, false}};
    float lastalpha = 2;
    for (const Case &k : cases) {
        shockring = k.ring;
        DrawCapture cap;
        drawshockring();
        int blobs = 0;
        float alpha = 0;
        for (const auto &r : cap.records()) {
            if (r.img != blob) continue;
            blobs++;
            float d = std::hypot(r.x - 512, r.y - 384);
            EXPECT_NEAR(d, (float)k.ring, 0.6f) << "ring " << k.ring;
            if (r.blend != BLEND_LIGHT) alpha = r.alpha;
        }
        if (k.drawn) {
            EXPECT_EQ(blobs, 2 * SHOCKRINGBLOBS) << "ring " << k.ring << ": a closed ring of ink";
            EXPECT_GT(alpha, 0.0f) << "ring " << k.ring;
            EXPECT_LT(alpha, lastalpha) << "ring " << k.ring << ": it fades as it grows";
            lastalpha = alpha;
        } else {
            EXPECT_EQ(blobs, 0) << "ring " << k.ring << ": no ring runs";
        }
        EXPECT_EQ(GetBlend(), BLEND_ALPHA);
        EXPECT_EQ(GetDrawScaleX(), 1);
    }
    shockring = 0;
    glbimages[2] = keep;
    FreeImage(blob);
}

}  // namespace

namespace {

// Thrown dynamite is drawn at least at 0.8 of its picture, so the stick and its fuse show.
TEST(ThrownDynamite, StickIsNeverDrawnTiny) {
    resetscreen();
    solidboardpictures();
    Image stick = SolidImage(64, 64);
    Image keep = dynamiteimage;
    dynamiteimage = stick;
    clearparticles();
    // far from any item: it only flies (its target slot holds an item far away)
    itemtype[150] = 1;
    itemx[150] = 960;
    itemy[150] = 700;
    int s = addparticle(100, 100, 13205, 0.5f, 0.5f);
    ASSERT_GT(s, 0);
    parttarget[s] = 150;
    float smallest = 10;
    for (int f = 0; f < 60 && partkind[s] == 13205; f++) {
        DrawCapture cap;
        runparticlekind(s, 1.0f);
        for (const auto &r : cap.records())
            if (r.img == stick) smallest = std::min(smallest, r.scalex);
    }
    EXPECT_GE(smallest, 0.8f - 1e-4f);
    EXPECT_LE(smallest, 1.3f + 1e-4f);
    partkind[s] = 0;
    itemtype[150] = 0;
    dynamiteimage = keep;
    FreeImage(stick);
}

}  // namespace
