// A charged power-up under the pointer shows it: it rises a little, swells and glows; without a
// charge, or away from the pointer, it sits as it was.
#include "powerup_testkit.h"

using namespace pukit;

namespace {

struct BarHover : World {};

// The creature's eye frame as drawn in normal blending: (y, scale), or (-1, -1) when not drawn.
std::pair<float, float> creature(int i) {
    std::pair<float, float> got = {-1, -1};
    for (const DrawRecord &r : DrawRecords())
        if (r.img == pufaceimages[i][1][puanim[i]] && r.blend != BLEND_LIGHT) got = {r.y, r.scalex};
    return got;
}

TEST_F(BarHover, ChargedCreatureRisesAndSwellsUnderThePointer) {
    struct Case { const char *what; int charges; bool over; bool lifted; };
    const Case cases[] = {
        {"charged, under the pointer", 2, true, true},
        {"no charge, under the pointer", 0, true, false},
        {"charged, pointer elsewhere", 2, false, false},
    };
    for (const Case &k : cases) {
        settled();
        pucharges[1][3] = k.charges;
        if (k.over) onslot(3);
        else mouseat(512, 300, false);
        for (int f = 0; f < 10; f++) gameframestep();
        ClearDrawRecords();
        SetDrawRecording(true);
        gameframestep();
        SetDrawRecording(false);
        std::pair<float, float> c = creature(3);
        ASSERT_GE(c.second, 0) << k.what << ": the creature is drawn";
        float rest = puy[3] + pubob[3];
        if (k.lifted) {
            EXPECT_FLOAT_EQ(c.first, rest - PUHOVERLIFT) << k.what;
            EXPECT_FLOAT_EQ(c.second, PUHOVERSCALE) << k.what;
        } else {
            EXPECT_FLOAT_EQ(c.first, rest) << k.what;
            EXPECT_FLOAT_EQ(c.second, 1.0f) << k.what;
        }
        EXPECT_EQ(GetDrawScaleX(), 1) << k.what << ": scale 1 afterwards";
    }
}

}  // namespace
