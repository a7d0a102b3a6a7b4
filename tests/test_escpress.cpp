// The fresh Esc press: 1 only in the frame the key went down, however long it is held.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "input_testkit.h"

namespace {

struct EscPress : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestDisplay(); }
    void SetUp() override { StartInputTest("/tmp/cv2esc-XXXXXX"); }
    void frame() { InputFrame(); }
};

TEST_F(EscPress, OnlyTheFrameOfThePressCounts) {
    // frames 1..70 held, 71..72 up, 73..100 held again
    std::vector<int> fresh;
    for (int f = 1; f <= 100; f++) {
        if (f == 1 || f == 73) InjectKey(VK_ESCAPE, true);
        if (f == 71) InjectKey(VK_ESCAPE, false);
        frame();
        if (escpressed == 1) fresh.push_back(f);
    }
    EXPECT_EQ(fresh, (std::vector<int>{1, 73}));
    InjectKey(VK_ESCAPE, false);
    frame();
    EXPECT_EQ(escpressed, 0);
}

}  // namespace
