// The popup frame: opening and closing counts, alpha, dimming.
#include <gtest/gtest.h>

#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "menus/menu.h"

namespace {

// These tests step the popup frame by calling showpopup once per drawn frame and watch popupopen,
// the opening level from 0 to 16. openpopup starts it at 1, and popupstate 2 turns the count
// downwards.
struct PopupFrame : ::testing::Test {
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        blackimage = SolidImage(200, 200, 128);
    }
    void SetUp() override {
        popup = POPUP_NONE;
        popupopen = 0;
        screen = SCREEN_MENU;
        currentplayer = -1;
        SetAlpha(1);
        // mkdtemp writes the final name into this buffer, so it has to be a writable array.
        char tmpl[] = "/tmp/cv2popup-XXXXXX";
        userpath = std::string(mkdtemp(tmpl)) + "/";
    }
};

TEST_F(PopupFrame, OpensInFifteenCallsAndClosesInSixteen) {
    openpopup(POPUP_HUDHELP);   // no dimming, and a body that only draws
    EXPECT_EQ(popupopen, 1);
    for (int call = 1; call <= 15; call++) showpopup();
    EXPECT_EQ(popupopen, 16);
    showpopup();
    EXPECT_EQ(popupopen, 16);
    popupstate = 2;
    // The popup keeps its id while the level falls to 0; only the call after that clears it.
    for (int call = 1; call <= 16; call++) {
        showpopup();
        EXPECT_EQ(popupopen, 16 - call);
        EXPECT_EQ(popup, 4370);
    }
    showpopup();
    EXPECT_EQ(popup, 0);
}

TEST_F(PopupFrame, DimsUnderTheOpeningAlphaAndRestoresIt) {
    openpopup(POPUP_RANKING);
    SetAlpha(0.5f);
    DrawCapture cap;
    showpopup();   // level 2
    int dims = 0;
    for (const DrawRecord &r : cap.records())
        if (r.img == blackimage) {
            dims++;
            // The first call raises the level from 1 to 2, so the dimming has alpha 0.5 * 2 / 16 =
            // 0.0625.
            EXPECT_NEAR(r.alpha, 0.5f * 2 / 16, 1e-5);
        }
    EXPECT_EQ(dims, 28);
    EXPECT_NEAR(GetAlpha(), 0.5f, 1e-6);
}

TEST_F(PopupFrame, HudHelpHasNoDimming) {
    openpopup(POPUP_HUDHELP);
    DrawCapture cap;
    showpopup();
    for (const DrawRecord &r : cap.records()) EXPECT_NE(r.img, blackimage);
}

TEST_F(PopupFrame, QuitPopupSavesTheSettings) {
    openpopup(POPUP_QUIT);
    // userpath is a new folder for each test, so the file can only come from this openpopup.
    EXPECT_TRUE(FileExists(userpath + "settings.txt"));
    EXPECT_EQ(popup, 99);
    EXPECT_EQ(popupstate, 1);
}

}  // namespace
