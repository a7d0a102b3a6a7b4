// The ink ring of the shock ring is drawn as a ring: ink blobs on the circle the ring has reached,
// fading as it grows, and nothing once it is over.
#include <cmath>

#include "game_testkit.h"
#include "game/hazards.h"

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
