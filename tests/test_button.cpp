// The button widget: hit box, gating, click consumption, drawing state.
#include <gtest/gtest.h>

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame_fixture.h"

namespace {

// Images exist for styles 3, 5 and 21 only, with centred handles, so a button's position is the
// middle of its hit box. The pointer starts at 500, 300, where most buttons are placed, so they
// are hovered unless a test moves something.
struct Button : ::testing::Test {
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        buttonimages[3] = SolidImage(200, 60);
        buttonimages[5] = SolidImage(40, 40);
        buttonimages[21] = SolidImage(100, 50);
        CentreImageHandle(buttonimages[3]);
        CentreImageHandle(buttonimages[5]);
        CentreImageHandle(buttonimages[21]);
    }
    void SetUp() override {
        buttongroup = 1;
        fadestate = 1;
        paused = -1;
        popup = POPUP_NONE;
        mousehit1 = 0;
        mousedown1 = 0;
        mousex = 500;
        mousey = 300;
        // Values unlike plain white at full alpha, so the drawing test can tell a restored state
        // from a reset one.
        SetColor(200, 200, 200);
        SetAlpha(0.8f);
    }
};

// Style 3 is 200 wide but reacts only closer than 90 to its middle, 10 less than half; style 21
// likewise stops at 40 of 50. Style 5 uses its full half of 20, and style 3's height its full 30.
TEST_F(Button, HitBoxEdgesAreExclusive) {
    struct Case { int style; int mx; int my; int result; };
    const Case cases[] = {
        {3, 500 - 89, 300, 2}, {3, 500 + 89, 300, 2}, {3, 500 - 90, 300, 0}, {3, 500 + 90, 300, 0},
        {3, 500, 300 - 29, 2}, {3, 500, 300 + 30, 0}, {5, 500 + 19, 300, 2}, {5, 500 + 20, 300, 0},
        {21, 500 + 39, 300, 2}, {21, 500 + 40, 300, 0}, {4, 500, 300, 0},   // style 4 has no image here
    };
    for (const Case &c : cases) {
        mousex = c.mx;
        mousey = c.my;
        EXPECT_EQ(dobutton(500, 300, c.style, 1, ""), c.result) << "style " << c.style << " x " << c.mx;
    }
}

TEST_F(Button, ReactsOnlyInItsGroupWhenNotFadingOutOrPaused) {
    struct Case { int group; int fade; int pause; int result; };
    // The first case reacts; each of the others changes one condition from it.
    const Case cases[] = {{1, 1, -1, 2}, {2, 1, -1, 0}, {1, 2, -1, 0}, {1, 1, 1, 0}, {0, 1, -1, 0}};
    for (const Case &c : cases) {
        fadestate = c.fade;
        paused = c.pause;
        EXPECT_EQ(dobutton(500, 300, 3, c.group, "Go"), c.result);
    }
}

TEST_F(Button, FirstButtonConsumesTheClickAndTwoPressesClickNothing) {
    mousehit1 = 1;
    EXPECT_EQ(dobutton(500, 300, 3, 2, ""), 0);   // another group leaves the click alone
    EXPECT_EQ(mousehit1, 1);
    EXPECT_EQ(dobutton(500, 300, 3, 1, ""), 3);
    EXPECT_EQ(mousehit1, 0);
    EXPECT_EQ(dobutton(500, 300, 3, 1, ""), 2);   // the second one sees no click
    // Two presses in one frame are not taken as a click: the button reads as hovered and the count
    // stays.
    mousehit1 = 2;
    EXPECT_EQ(dobutton(500, 300, 3, 1, ""), 2);
    EXPECT_EQ(mousehit1, 2);
}

TEST_F(Button, KnobHeldOnTheOptionsPopupReportsFour) {
    popup = POPUP_OPTIONS;
    mousedown1 = 1;
    mousehit1 = 1;
    // Being held wins over the waiting click, which would give 3.
    EXPECT_EQ(dobutton(500, 300, 5, 1, ""), 4);
    popup = POPUP_NONE;
    EXPECT_EQ(dobutton(500, 300, 5, 1, ""), 2);
}

TEST_F(Button, DrawsDimmedWhenInactiveAndRestoresTheState) {
    {
        DrawCapture cap;
        dobutton(800, 300, 3, 2, "");   // not hovered, inactive group
        ASSERT_EQ(cap.records().size(), 1u);
        // Half of the fixture's 200.
        EXPECT_EQ(cap.records()[0].r, 100);
    }
    {
        DrawCapture cap;
        SetBlend(BLEND_ALPHA);
        EXPECT_EQ(dobutton(500, 300, 3, 1, ""), 2);   // hovered: a light pass over it
        ASSERT_EQ(cap.records().size(), 2u);
        EXPECT_EQ(cap.records()[1].blend, BLEND_LIGHT);
        EXPECT_NEAR(cap.records()[1].alpha, 0.8f * 0.15f, 1e-5);
    }
    EXPECT_EQ(GetColorRed(), 200);
    EXPECT_NEAR(GetAlpha(), 0.8f, 1e-5);
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    {
        DrawCapture cap;   // the play-mode buttons keep the caller's scale for the image
        SetDrawScale(0.5f, 0.5f);
        // At half scale the drawn image reaches only 25 from its middle, so a hit at 39 shows that
        // the box ignores the scale.
        mousex = 500 + 39;   // the hit box is the unscaled image's
        EXPECT_EQ(dobutton(500, 300, 21, 1, ""), 2);
        ASSERT_FALSE(cap.records().empty());
        EXPECT_FLOAT_EQ(cap.records()[0].scalex, 0.5f);
    }
}

}  // namespace
