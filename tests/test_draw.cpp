// Drawing into the logical screen on the dummy driver: state clamps, blends,
// rotation and mirroring about the handle, viewport, display switches,
// screenshots and pixel-exact overlap.
#include "video_test_util.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/p_internal.h"

namespace {

typedef std::array<int, 3> RGB;

// Four bytes per pixel, row after row from the top. at() drops the fourth byte and does no bounds
// check, so callers must stay within w and h.
struct Screen {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    RGB at(int x, int y) const {
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// Reads at the logical size, not the window's: after SetResolution(80, 60) on a 64 x 48 display
// the result is 80 wide. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
Screen Grab() {
    Screen s;
    EXPECT_TRUE(ReadScreenPixels(s.px, s.w, s.h));
    return s;
}

void ExpectNear(RGB got, RGB want, int tol, const std::string &what) {
    for (int k = 0; k < 3; k++) EXPECT_NEAR(got[k], want[k], tol) << what << " channel " << k;
}

// A fresh frame: black, the ordinary state (alpha blend) and handles at the top-left.
class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vt::OpenSmallDisplay(64, 48));
        ResetPlatformDrawState();
        // Must follow the reset, which puts the blend back to BLEND_MASK.
        SetBlend(BLEND_ALPHA);
        SetAutoCentreHandle(false);
        ClearScreen();
    }
    void TearDown() override {
        for (Image i : made) FreeImage(i);
        ResetPlatformDrawState();
    }
    // The fixture owns what this returns: each image goes into made and is freed in TearDown, so a
    // test may pass a temporary straight to DrawImage. Passing 0 for flags gives the unfiltered
    // images that exact pixel comparisons need.
    Image Make(int w, int h, const std::vector<uint8_t> &px, int flags = IMAGE_MASKED) {
        Image i = CreateImageRGBA(px.data(), w, h, flags);
        made.push_back(i);
        return i;
    }
    Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Make(w, h, vt::Fill(w, h, r, g, b, a));
    }
    // Images a test loads by itself must be pushed here too, or nothing frees them.
    std::vector<Image> made;
};

TEST(DrawState, ValuesAreClampedAndKept) {
    vt::StartPlatform();
    struct ColourCase { int in[3]; int out[3]; };
    const ColourCase colours[] = {
        {{256, -16, 128}, {255, 0, 128}},
        {{1000, 255, 0}, {255, 255, 0}},
        {{-1, 1, 254}, {0, 1, 254}},
    };
    for (const ColourCase &c : colours) {
        SetColor(c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(GetColorRed(), c.out[0]);
        EXPECT_EQ(GetColorGreen(), c.out[1]);
        EXPECT_EQ(GetColorBlue(), c.out[2]);
    }
    struct AlphaCase { float in, out; };
    // NAN has to end up as 0 rather than being stored. Exact comparison is fine because 0.25, 0
    // and 1 have exact float values.
    const AlphaCase alphas[] = {{1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {1, 1}, {0, 0}, {NAN, 0}};
    for (const AlphaCase &a : alphas) {
        SetAlpha(a.in);
        EXPECT_EQ(GetAlpha(), a.out) << a.in;
    }
    // Ends on BLEND_SHADE, which is the value the two refused numbers below must leave in place.
    for (int b : {BLEND_MASK, BLEND_SOLID, BLEND_ALPHA, BLEND_LIGHT, BLEND_SHADE}) {
        SetBlend(b);
        EXPECT_EQ(GetBlend(), b);
    }
    SetBlend(0);   // not a blend: the last one stays
    EXPECT_EQ(GetBlend(), BLEND_SHADE);
    SetBlend(6);
    EXPECT_EQ(GetBlend(), BLEND_SHADE);
    // Angles are kept as given, not reduced to one turn; negative scales are kept as well, since
    // they mean mirroring.
    SetDrawRotation(-450);
    EXPECT_EQ(GetDrawRotation(), -450);
    SetDrawScale(-1, 2.5f);
    EXPECT_EQ(GetDrawScaleX(), -1);
    EXPECT_EQ(GetDrawScaleY(), 2.5f);
    ResetPlatformDrawState();
    EXPECT_EQ(GetBlend(), BLEND_MASK);
    // Each channel is at most 255, so the sum can reach 765 only if all three are full.
    EXPECT_EQ(GetColorRed() + GetColorGreen() + GetColorBlue(), 3 * 255);
    EXPECT_EQ(GetAlpha(), 1);
    EXPECT_EQ(GetDrawRotation(), 0);
    EXPECT_EQ(GetDrawScaleX(), 1);
    EXPECT_EQ(GetDrawScaleY(), 1);
}

TEST(DrawState, FirstOpenSetsTheInitialStateAndLaterOpensKeepIt) {
    vt::StartPlatform();
    // The first open happens once per process, so if an earlier test has opened the display this
    // case can no longer be tried.
    if (DisplayIsOpen()) GTEST_SKIP() << "needs a process where the display has not opened yet";
    // Each value differs from the initial one, so the checks after the open can only pass if the
    // open itself reset the state.
    SetBlend(BLEND_LIGHT);
    SetColor(1, 2, 3);
    SetAlpha(0.5f);
    SetDrawScale(3, 3);
    SetDrawRotation(10);
    ASSERT_TRUE(OpenDisplay(64, 48, 0, 60));
    EXPECT_EQ(GetBlend(), BLEND_MASK);
    EXPECT_EQ(GetColorRed(), 255);
    EXPECT_EQ(GetColorBlue(), 255);
    EXPECT_EQ(GetAlpha(), 1);
    EXPECT_EQ(GetDrawScaleX(), 1);
    EXPECT_EQ(GetDrawRotation(), 0);
    SetBlend(BLEND_ALPHA);
    SetColor(16, 16, 16);
    // Goes to fullscreen and back to a window; neither open may touch the blend or colour set just
    // before.
    ASSERT_TRUE(OpenDisplay(32, 24, 32, 60));
    ASSERT_TRUE(OpenDisplay(64, 48, 0, 60));
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_EQ(GetColorRed(), 16);
}

// Reference: where each screen pixel centre falls in the image under the state.
RGB Expected(const std::vector<uint8_t> &img, int w, int h, float hx, float hy, float x, float y,
             float rot, float sx, float sy, int px, int py, bool &inside) {
    // Works backwards from screen to image: take the pixel's centre relative to the drawing
    // position, undo the rotation, then the scale, then add the handle. With y pointing down,
    // positive angles turn clockwise. For a 90 degree turn at (20, 10) with handle (0, 0) and
    // scale 1, pixel (18, 13) gives v = (-1.5, 3.5), hence image point (3.5, 1.5), which is image
    // pixel (3, 1).
    double rad = rot * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    double vx = px + 0.5 - x, vy = py + 0.5 - y;
    double ix = (c * vx + s * vy) / sx + hx, iy = (-s * vx + c * vy) / sy + hy;
    // Tested on the doubles before the casts below, because a cast to int turns -0.3 into 0 and
    // would let points just outside count as the first row or column. The far edges are exclusive.
    inside = ix >= 0 && iy >= 0 && ix < w && iy < h;
    if (!inside) return {0, 0, 0};
    const uint8_t *p = &img[((size_t)(int)iy * w + (int)ix) * 4];
    return {p[0], p[1], p[2]};
}

TEST_F(Draw, RotationAndMirroringTurnAboutTheHandle) {
    // 6 x 3 red, with a green top-left pixel and a blue bottom-right one, handle (1, 1).
    std::vector<uint8_t> px = vt::Fill(6, 3, 255, 0, 0);
    // Bytes 0 and 1 are red and green of the top-left pixel. The bottom-right one starts at (2 * 6
    // + 5) * 4 = 68, with blue at 70. Two different corners make a wrong turn or a missing mirror
    // visible, which a plain bar would hide.
    px[1] = 255, px[0] = 0;
    px[(2 * 6 + 5) * 4 + 0] = 0, px[(2 * 6 + 5) * 4 + 2] = 255;
    Image img = Make(6, 3, px, 0);   // unfiltered: exact pixels
    SetImageHandle(img, 1, 1);
    struct Case { float rot, sx, sy; };
    const Case cases[] = {
        {0, 1, 1}, {90, 1, 1}, {180, 1, 1}, {270, 1, 1}, {-90, 1, 1},
        {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {90, -1, 1}, {90, 1, -1}, {270, -1, 1},
        {0, 2, 2}, {90, 2, 1}, {0, -2, 3}, {180, -3, 2},
    };
    // Far enough from the borders that every case stays wholly on the 64 x 48 screen. The widest,
    // scale -3 turned by 180 degrees, covers x from 27 to 45.
    const float x = 30, y = 22;
    for (const Case &c : cases) {
        ClearScreen();
        SetDrawRotation(c.rot);
        SetDrawScale(c.sx, c.sy);
        DrawImage(img, x, y);
        Screen s = Grab();
        int wrong = 0, drawn = 0;
        for (int py = 0; py < s.h; py++)
            for (int pxl = 0; pxl < s.w; pxl++) {
                bool inside;
                RGB want = Expected(px, 6, 3, 1, 1, x, y, c.rot, c.sx, c.sy, pxl, py, inside);
                drawn += inside;
                // Every wrong pixel is counted, but only the first three are described, so one bad
                // case does not flood the log.
                if (s.at(pxl, py) != want && ++wrong <= 3)
                    ADD_FAILURE() << "rot " << c.rot << " scale " << c.sx << "," << c.sy << " pixel " << pxl << ","
                                  << py << " is " << s.at(pxl, py)[0] << "," << s.at(pxl, py)[1] << ","
                                  << s.at(pxl, py)[2] << " want " << want[0] << "," << want[1] << "," << want[2];
            }
        // This counts what the reference expects, not what was drawn: it guards against a
        // reference that covers too little and would agree with an empty screen. 18 image pixels
        // at scale -3, 2 give 108.
        EXPECT_EQ(drawn, (int)std::lround(18 * std::fabs(c.sx * c.sy)));
        EXPECT_EQ(wrong, 0) << "rot " << c.rot << " scale " << c.sx << "," << c.sy;
    }
}

TEST_F(Draw, QuarterTurnOfARedSquareLandsWhereExpected) {
    // Spelled out once: a 4 x 2 red bar with handle (0, 0) turned 90 degrees
    // clockwise at (20, 10) hangs down and to the left of the handle.
    Image bar = Make(4, 2, vt::Fill(4, 2, 255, 0, 0), 0);
    SetDrawRotation(90);
    DrawImage(bar, 20, 10);
    Screen s = Grab();
    for (int yy = 8; yy < 16; yy++)
        for (int xx = 16; xx < 24; xx++) {
            bool red = xx >= 18 && xx < 20 && yy >= 10 && yy < 14;
            EXPECT_EQ(s.at(xx, yy), (red ? RGB{255, 0, 0} : RGB{0, 0, 0})) << xx << "," << yy;
        }
    // mirrored in x, unrotated: the bar extends to the left of the handle
    ClearScreen();
    // Rotation and scale persist between draws, so the quarter turn has to be taken back before
    // the mirror is tried alone.
    SetDrawRotation(0);
    SetDrawScale(-1, 1);
    DrawImage(bar, 20, 10);
    s = Grab();
    EXPECT_EQ(s.at(16, 10), (RGB{255, 0, 0}));
    EXPECT_EQ(s.at(19, 11), (RGB{255, 0, 0}));
    EXPECT_EQ(s.at(20, 10), (RGB{0, 0, 0}));
    EXPECT_EQ(s.at(15, 10), (RGB{0, 0, 0}));
}

TEST_F(Draw, MaskBlendDrawsAlphaFrom128OpaqueAndIgnoresSetAlpha) {
    std::vector<uint8_t> px = vt::Fill(3, 1, 200, 100, 50, 127);
    // Bytes 7 and 11 are the alpha of the second and third pixel, so the row holds 127, 128 and
    // 255 from left to right.
    px[7] = 128;
    px[11] = 255;
    Image img = Make(3, 1, px, 0);
    Image bg = Solid(8, 8, 0, 0, 90);
    // Drawn while the blend is still alpha at full strength. Its blue of 90 is what shows through
    // wherever the mask drops a pixel.
    DrawImage(bg, 0, 0);
    SetBlend(BLEND_MASK);
    SetAlpha(0.3f);
    DrawImage(img, 2, 2);
    Screen s = Grab();
    EXPECT_EQ(s.at(2, 2), (RGB{0, 0, 90}));      // 127: not drawn
    EXPECT_EQ(s.at(3, 2), (RGB{200, 100, 50}));  // 128: opaque
    EXPECT_EQ(s.at(4, 2), (RGB{200, 100, 50}));
    // the colour still tints a masked draw
    SetColor(128, 255, 0);
    // 200 * 128 / 255 is about 100, green stays 100 and blue becomes 0. The background's blue of
    // 90 must be gone as well, so the tinted pixel is still opaque.
    DrawImage(img, 2, 4);
    ExpectNear(Grab().at(3, 4), {100, 100, 0}, 1, "tinted mask");
}

TEST_F(Draw, BlendModesCombineWithTheScreen) {
    Image grey = Solid(4, 4, 100, 100, 100);
    Image paint = Solid(4, 4, 50, 20, 200);
    Image clear = Solid(4, 4, 10, 20, 30, 0);
    Image half = Solid(4, 4, 128, 255, 0);
    struct Case { const char *name; int blend; float alpha; Image img; RGB want; };
    // Each case paints over a grey of 100. Light adds: 100 + 200 in blue stops at 255, and at half
    // alpha it adds 100 to make 200. Alpha at half averages: (50 + 100) / 2 = 75. Shade
    // multiplies: 100 * 128 / 255 is about 50.
    const Case cases[] = {
        {"light", BLEND_LIGHT, 1, paint, {150, 120, 255}},
        {"light half", BLEND_LIGHT, 0.5f, paint, {125, 110, 200}},
        {"alpha half", BLEND_ALPHA, 0.5f, paint, {75, 60, 150}},
        {"alpha full", BLEND_ALPHA, 1, paint, {50, 20, 200}},
        {"alpha of a clear picture", BLEND_ALPHA, 1, clear, {100, 100, 100}},
        {"solid of a clear picture", BLEND_SOLID, 1, clear, {10, 20, 30}},
        {"solid ignores alpha", BLEND_SOLID, 0.2f, paint, {50, 20, 200}},
        {"shade multiplies", BLEND_SHADE, 1, half, {50, 100, 0}},
    };
    for (const Case &c : cases) {
        ClearScreen();
        // The grey is laid down solid and at full alpha so that the previous case's blend and
        // alpha cannot change the base.
        SetBlend(BLEND_SOLID);
        SetAlpha(1);
        DrawImage(grey, 10, 10);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        DrawImage(c.img, 10, 10);
        ExpectNear(Grab().at(11, 11), c.want, 2, c.name);
    }
    // the colour multiplies the picture
    ClearScreen();
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetColor(128, 64, 255);
    DrawImage(Solid(2, 2, 255, 255, 255), 0, 0);
    ExpectNear(Grab().at(1, 1), {128, 64, 255}, 1, "colour");
}

TEST_F(Draw, ViewportClipsAndLastsAcrossFrames) {
    Image white = Solid(20, 20, 255, 255, 255);
    SetViewport(10, 12, 5, 4);
    ASSERT_EQ(Present(), "");   // a frame boundary must not lose the clip
    ClearScreen();
    DrawImage(white, 0, 0);
    Screen s = Grab();
    int lit = 0;
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) {
            bool in = x >= 10 && x < 15 && y >= 12 && y < 16;
            if (s.at(x, y) == RGB{255, 255, 255}) lit++;
            // All 20 pixels inside (5 x 4) must be white. As lit counts white over the whole
            // screen, a total of exactly 20 then proves that nothing outside was painted.
            if (in) {
                EXPECT_EQ(s.at(x, y), (RGB{255, 255, 255})) << x << "," << y;
            }
        }
    EXPECT_EQ(lit, 20);
    // an empty viewport draws nothing at all, and one off the screen neither
    for (SDL_Rect r : {SDL_Rect{0, 0, 0, 10}, SDL_Rect{5, 5, 10, -3}, SDL_Rect{100, 100, 10, 10}}) {
        ClearScreen();
        SetViewport(r.x, r.y, r.w, r.h);
        DrawImage(white, 0, 0);
        // The white image covers this pixel from (0, 0), so it stays black only if the viewport
        // held the drawing back.
        EXPECT_EQ(Grab().at(1, 1), (RGB{0, 0, 0})) << r.x << "," << r.y << "," << r.w << "," << r.h;
    }
    SetViewport(0, 0, LogicalWidth(), LogicalHeight());
    DrawImage(white, 0, 0);
    EXPECT_EQ(Grab().at(19, 19), (RGB{255, 255, 255}));
}

TEST_F(Draw, NoneOrAFrameOutsideTheImageDrawsNothing) {
    std::vector<uint8_t> px = vt::Fill(4, 8, 255, 255, 255);
    vt::TempDir d;
    d.write("two.png", vt::MakeRGBAPNG(4, 8, px));
    // The 4 x 8 picture is cut into two 4 x 4 frames, so 0 and 1 are valid, and -1 and 2 are the
    // nearest numbers outside.
    Image two = LoadAnimImage(d.file("two.png"), 4, 4, 2);
    ASSERT_NE(two, nullptr);
    made.push_back(two);
    DrawImage(nullptr, 0, 0);
    DrawImage(two, 0, 0, -1);
    DrawImage(two, 0, 0, 2);
    EXPECT_EQ(Grab().at(1, 1), (RGB{0, 0, 0}));
    // Comes after the refused draws on the same spot: it shows that a valid frame would have been
    // seen there.
    DrawImage(two, 0, 0, 1);
    EXPECT_EQ(Grab().at(1, 1), (RGB{255, 255, 255}));
    SetDrawScale(0, 1);
    DrawImage(two, 10, 10, 0);
    EXPECT_EQ(Grab().at(10, 10), (RGB{0, 0, 0}));
}

TEST_F(Draw, ImagesStillDrawAfterDisplaySwitchesAndADeviceReset) {
    Image pic = Solid(3, 3, 10, 200, 30);
    DrawImage(pic, 5, 5);
    ASSERT_EQ(Present(), "");
    ASSERT_TRUE(OpenDisplay(64, 48, 32, 60));   // fullscreen
    SetResolution(80, 60);
    EXPECT_EQ(PhysicalWidth(), 64);
    EXPECT_EQ(PhysicalHeight(), 48);
    EXPECT_EQ(LogicalWidth(), 80);
    ClearScreen();
    // (70, 50) lies beyond the 64 x 48 physical size, so it can be reached only if drawing uses
    // the 80 x 60 logical screen.
    DrawImage(pic, 70, 50);
    Screen s = Grab();
    EXPECT_EQ(s.w, 80);
    EXPECT_EQ(s.at(71, 51), (RGB{10, 200, 30}));
    ASSERT_EQ(Present(), "");
    ASSERT_TRUE(OpenDisplay(40, 30, 0, 60));   // back to a window
    EXPECT_EQ(LogicalWidth(), 40);              // the logical size starts at the physical size
    EXPECT_EQ(PhysicalWidth(), 40);
    ClearScreen();
    DrawImage(pic, 1, 1);
    EXPECT_EQ(Grab().at(2, 2), (RGB{10, 200, 30}));
    // a device reset loses every texture; images are rebuilt from their pixels
    SDL_Event e{};
    // The events are handed straight to the handler instead of waiting for a real loss. In SDL, a
    // device reset means that textures must be made again, a targets reset only that the contents
    // of render targets are gone.
    e.type = SDL_RENDER_DEVICE_RESET;
    VideoHandleEvent(&e);
    e.type = SDL_RENDER_TARGETS_RESET;
    VideoHandleEvent(&e);
    EXPECT_TRUE(DisplayIsOpen());
    ClearScreen();
    // Drawn on a cleared screen at a new spot, so pixels left from before the reset cannot satisfy
    // the check.
    DrawImage(pic, 20, 20);
    EXPECT_EQ(Grab().at(21, 21), (RGB{10, 200, 30}));
    EXPECT_EQ(Present(), "");
}

TEST_F(Draw, ScreenshotIsTheLastPresentedFrame) {
    Image pic = Solid(2, 2, 250, 40, 10);
    DrawImage(pic, 0, 0);
    SetBlend(BLEND_SOLID);
    DrawImage(Solid(1, 1, 1, 2, 3, 0), 63, 47);   // a clear pixel drawn solid: alpha must not leak
    ASSERT_EQ(Present(), "");
    vt::TempDir d;
    ASSERT_TRUE(SaveScreenshotPNG(d.file("shot.png")));
    Image shot = LoadImage(d.file("shot.png"), 0);
    ASSERT_NE(shot, nullptr);
    made.push_back(shot);
    EXPECT_EQ(ImageWidth(shot), 64);
    EXPECT_EQ(ImageHeight(shot), 48);
    EXPECT_EQ(ImagePixelAlpha(shot, 0, 63, 47), 255);
    ClearScreen();
    // Alpha blend is needed here: had the file kept an alpha of 0 at (63, 47), that pixel would
    // vanish and read black instead of 1, 2, 3.
    SetBlend(BLEND_ALPHA);
    DrawImage(shot, 0, 0);
    Screen s = Grab();
    EXPECT_EQ(s.at(1, 1), (RGB{250, 40, 10}));
    EXPECT_EQ(s.at(63, 47), (RGB{1, 2, 3}));
    EXPECT_EQ(s.at(5, 5), (RGB{0, 0, 0}));
    EXPECT_FALSE(SaveScreenshotPNG(d.file("no/such/folder/shot.png")));
}

TEST_F(Draw, LogicalScreenStretchesAndWindowPointsMapToTheNominalSize) {
    // window: the logical screen is stretched without keeping its aspect
    ASSERT_TRUE(OpenDisplay(64, 48, 0, 60));
    // The logical width is now twice the window's. Window point (10, 20) must still come back
    // unchanged, because nominal means the size passed to OpenDisplay; mapping to the logical size
    // would give x = 20.
    SetResolution(128, 48);
    int x = 10, y = 20;
    WindowToNominal(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // fullscreen: the picture is scaled to fit the desktop, centred, aspect kept
    ASSERT_TRUE(OpenDisplay(40, 40, 32, 60));
    int dw = 0, dh = 0;
    // A fullscreen window takes the desktop's size, which depends on the machine, so the expected
    // points are worked out from it. A 40 x 40 picture fills the largest centred square, and left
    // and top are the bars beside it.
    SDL_GetWindowSize(PlatformWindow(), &dw, &dh);
    ASSERT_GT(dw, 0);
    int side = std::min(dw, dh), left = (dw - side) / 2, top = (dh - side) / 2;
    struct Case { int wx, wy, nx, ny; };
    // The last point lies one pixel into the left bar. It must round down to -1; cutting off the
    // fraction would give 0 and make the bar look like part of the picture.
    const Case cases[] = {
        {left, top, 0, 0},
        {left + side / 2, top + side / 2, 20, 20},
        {left + side - 1, top + side - 1, 39, 39},
        {left - 1, top, -1, 0},
    };
    for (const Case &c : cases) {
        // The conversion overwrites its arguments, so it works on copies and the failure message
        // can still show the original point.
        int cx = c.wx, cy = c.wy;
        WindowToNominal(cx, cy);
        EXPECT_EQ(cx, c.nx) << c.wx << "," << c.wy;
        EXPECT_EQ(cy, c.ny) << c.wx << "," << c.wy;
    }
    for (int n : {0, 7, 20, 39}) {
        int cx = n, cy = 39 - n;
        // Nominal to window and back must give the same point. Using 39 - n for y keeps the two
        // coordinates different, so swapped axes would be noticed.
        NominalToWindow(cx, cy);
        WindowToNominal(cx, cy);
        EXPECT_EQ(cx, n);
        EXPECT_EQ(cy, 39 - n);
    }
    ASSERT_TRUE(OpenDisplay(64, 48, 0, 60));
}

TEST(Display, ModesExistWhenTheyFitTheDesktop) {
    vt::StartPlatform();
    // These variables replace the real desktop size, which makes the mode limits below the same on
    // every machine.
    setenv("CORALVANE_DESKTOP_W", "1280", 1);
    setenv("CORALVANE_DESKTOP_H", "1024", 1);
    EXPECT_EQ(GetDesktopWidth(), 1280);
    EXPECT_EQ(GetDesktopHeight(), 1024);
    int l, t, r, b;
    GetDesktopRect(l, t, r, b);
    EXPECT_EQ(r - l, 1280);
    EXPECT_EQ(b - t, 1024);
    struct Case { int w, h; bool exists; };
    // A mode exists if it has a size and neither side exceeds the desktop: 1280 x 1024 fits
    // exactly, and one more row does not.
    const Case cases[] = {{1366, 768, false}, {1280, 768, true}, {1024, 768, true},
                          {1280, 1024, true}, {1280, 1025, false}, {0, 600, false}};
    for (const Case &c : cases) EXPECT_EQ(DisplayModeExists(c.w, c.h, 32, 0), c.exists) << c.w << "x" << c.h;
    EXPECT_TRUE(DisplayModeExists(800, 600, 32, 60));
    // The environment belongs to the whole process, so the override is removed here; after that
    // the sizes must match what SDL reports.
    unsetenv("CORALVANE_DESKTOP_W");
    unsetenv("CORALVANE_DESKTOP_H");
    SDL_DisplayMode m;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &m), 0);
    EXPECT_EQ(GetDesktopWidth(), m.w);
    EXPECT_EQ(GetDesktopHeight(), m.h);
}

TEST(Display, WindowRectsAndIcon) {
    ASSERT_TRUE(vt::OpenSmallDisplay(64, 48));
    int l, t, r, b;
    GetWindowOuterRect(l, t, r, b);
    // At least, not exactly: the outer rectangle may include a frame around the 64 x 48 client
    // area.
    EXPECT_GE(r - l, 64);
    EXPECT_GE(b - t, 48);
    vt::TempDir d;
    // a PNG-payload icon, a 32-bit DIB icon, a damaged one and none: never a crash
    std::vector<uint8_t> png = vt::MakeRGBAPNG(2, 2, vt::Fill(2, 2, 200, 0, 0));
    std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
    // Appends the lowest byte first, so 22 becomes 22, 0, 0, 0.
    auto le32 = [](std::vector<uint8_t> &v, uint32_t x) {
        for (int k = 0; k < 4; k++) v.push_back((uint8_t)(x >> (8 * k)));
    };
    std::vector<uint8_t> pngico = ico;
    le32(pngico, (uint32_t)png.size());
    // The payload's offset: 14 bytes of common head, 4 for the size just written and 4 for this
    // number.
    le32(pngico, 22);
    pngico.insert(pngico.end(), png.begin(), png.end());
    d.write("png.ico", pngico);
    std::vector<uint8_t> dib;
    for (uint32_t v : {40u, 2u, 4u}) le32(dib, v);
    dib.insert(dib.end(), {1, 0, 32, 0});
    for (int k = 0; k < 6; k++) le32(dib, 0);
    for (int k = 0; k < 4; k++) dib.insert(dib.end(), {0, 0, 255, 255});
    for (int k = 0; k < 2; k++) le32(dib, 0);
    std::vector<uint8_t> dibico = ico;
    le32(dibico, (uint32_t)dib.size());
    le32(dibico, 22);
    dibico.insert(dibico.end(), dib.begin(), dib.end());
    d.write("dib.ico", dibico);
    std::vector<uint8_t> broken = pngico;
    // Byte 18 is the lowest byte of the offset (14 + 4), so 22 becomes 255.
    broken[18] = 0xFF;   // offset far past the end
    d.write("broken.ico", broken);
    // Ten bytes end the file before the size and offset fields are reached.
    d.write("short.ico", std::vector<uint8_t>(pngico.begin(), pngico.begin() + 10));
    int before = MissingFileCount();
    for (const char *f : {"png.ico", "dib.ico", "broken.ico", "short.ico", "none.ico"})
        SetWindowIconFromFile(d.file(f));
    // An icon that is absent must not count as a missing file either.
    EXPECT_EQ(MissingFileCount(), before);
    MinimizeWindow();
    EXPECT_TRUE(DisplayIsOpen());
}

// ---------------------------------------------------------------- overlap
class Overlap : public Draw {};

TEST_F(Overlap, TouchingEdgesDoNotOverlapAnyShiftInsideDoes) {
    Image a = Solid(4, 4, 255, 255, 255);
    Image b = Solid(4, 4, 255, 255, 255);
    Image big = Solid(10, 3, 255, 255, 255);
    struct Case { float rot, sx, sy, bx, by; bool hit; };
    // Image b lies at (bx, by) from a, and both are drawn with the same rotation and scale. For
    // plain 4 x 4 squares a shift of 4 only touches. In the 33 degree case the side is 4 * 0.7 =
    // 2.8 and the factors are the cosine and sine of 33 degrees, so b sits exactly one side along
    // the turned edge and again only touches.
    const Case cases[] = {
        {0, 1, 1, 4, 0, false}, {0, 1, 1, 3, 0, true}, {0, 1, 1, 3.5f, 3.5f, true},
        {0, 1, 1, 4, 4, false}, {0, 1, 1, -4, 0, false}, {0, 1, 1, -3.9f, 0, true},
        {0, 1, 1, 0, 4.01f, false},
        // scale about the handle
        {0, 2, 2, 8, 0, false}, {0, 2, 2, 7, 0, true}, {0, 0.5f, 0.5f, 2, 0, false},
        {0, 0.5f, 0.5f, 1.9f, 0, true}, {0, 2, 0.5f, 0, 2, false}, {0, 2, 0.5f, 7.9f, 1.9f, true},
        // mirrored: both extend to the left of their handles
        {0, -1, 1, 4, 0, false}, {0, -1, 1, 3, 0, true}, {0, -1, -1, 0, -4, false},
        // a quarter turn: the images hang down and to the left of the handle
        {90, 1, 1, 0, 4, false}, {90, 1, 1, 0, 3, true}, {90, 1, 1, 4, 0, false},
        {90, 1, 1, -3, 0, true}, {270, 1, 1, 4, 0, false}, {270, 1, 1, 3.9f, 0, true},
        // 45 degrees: the squares are diamonds, 4 * sqrt 2 = 5.66 across
        {45, 1, 1, 4.5f, 0, true}, {45, 1, 1, 5.6f, 0, true}, {45, 1, 1, 5.7f, 0, false},
        {0, 1, 1, 4.5f, 0, false},
        // scales that floats cannot hold exactly still touch without overlapping
        {0, 0.1f, 0.1f, 0.4f, 0, false}, {0, 0.1f, 0.1f, 0.39f, 0, true},
        {0, 0.3f, 0.3f, 0, 1.2f, false}, {0, 0.3f, 0.3f, 0, 1.1f, true},
        {33, 0.7f, 0.7f, 2.8f * 0.83867f, 2.8f * 0.544639f, false},
        // a degenerate scale shows nothing
        {0, 0, 1, 0, 0, false},
    };
    for (const Case &c : cases) {
        SetDrawRotation(c.rot);
        SetDrawScale(c.sx, c.sy);
        EXPECT_EQ(ImagesOverlap(a, 10, 10, 0, b, 10 + c.bx, 10 + c.by, 0), c.hit)
            << "rot " << c.rot << " scale " << c.sx << "," << c.sy << " b at +" << c.bx << ",+" << c.by;
        // The answer may not depend on which image is named first.
        EXPECT_EQ(ImagesOverlap(b, 10 + c.bx, 10 + c.by, 0, a, 10, 10, 0), c.hit) << "swapped";
    }
    // images of different sizes, handles elsewhere
    ResetPlatformDrawState();
    SetImageHandle(big, 5, 1);
    EXPECT_TRUE(ImagesOverlap(big, 20, 20, 0, a, 24, 21, 0));    // big spans x 15..25, y 19..22
    EXPECT_FALSE(ImagesOverlap(big, 20, 20, 0, a, 25, 21, 0));
    // Here a begins at y 22, exactly where big ends; half a pixel higher, at 21.5, they overlap.
    EXPECT_FALSE(ImagesOverlap(a, 16, 22, 0, big, 20, 20, 0));
    EXPECT_TRUE(ImagesOverlap(a, 16, 21.5f, 0, big, 20, 20, 0));
    EXPECT_FALSE(ImagesOverlap(nullptr, 0, 0, 0, a, 0, 0, 0));
    EXPECT_FALSE(ImagesOverlap(a, 0, 0, 0, nullptr, 0, 0, 0));
    // Both images have a single frame, so 1 and -1 are out of range and must give no overlap, as
    // must a position that is not a number.
    EXPECT_FALSE(ImagesOverlap(a, 0, 0, 1, b, 0, 0, 0));
    EXPECT_FALSE(ImagesOverlap(a, 0, 0, 0, b, 0, 0, -1));
    EXPECT_FALSE(ImagesOverlap(a, NAN, 0, 0, b, 0, 0, 0));
}

TEST_F(Overlap, FollowsTheDirectionOfTurnAndMirror) {
    // an 8 x 2 bar and a 1 x 1 dot, both with the handle at the top-left
    Image bar = Solid(8, 2, 255, 255, 255);
    Image dot = Solid(1, 1, 255, 255, 255);
    struct Case { float rot, sx, sy, dx, dy; bool hit; };
    // The bar is long in one direction only, so its place shows which way it went. Turned by 90
    // degrees it covers x 8 to 10 and y 10 to 18, which the dot at (9.5, 15) meets and the one at
    // (9.5, 5) misses. Mirrored as well, it covers y 2 to 10 and the two answers swap.
    const Case cases[] = {
        {0, 1, 1, 15, 10.5f, true},     {0, 1, 1, 5, 10.5f, false},
        {0, -1, 1, 5.5f, 10.5f, true},  {0, -1, 1, 15.5f, 10.5f, false},
        {0, 1, -1, 15, 9.5f, true},     {0, 1, -1, 15, 11.5f, false},
        {90, 1, 1, 9.5f, 15, true},     {90, 1, 1, 9.5f, 5, false},
        {270, 1, 1, 10.5f, 5, true},    {270, 1, 1, 10.5f, 15, false},
        {90, -1, 1, 9.5f, 5, true},     {90, -1, 1, 9.5f, 15, false},
    };
    for (const Case &c : cases) {
        SetDrawRotation(c.rot);
        SetDrawScale(c.sx, c.sy);
        EXPECT_EQ(ImagesOverlap(bar, 10, 10, 0, dot, c.dx, c.dy, 0), c.hit)
            << "rot " << c.rot << " scale " << c.sx << "," << c.sy << " dot " << c.dx << "," << c.dy;
        // the drawing agrees: the dot's spot is lit by the bar exactly when they overlap
        ClearScreen();
        DrawImage(bar, 10, 10);
        SetDrawRotation(0);
        SetDrawScale(1, 1);
        // Takes the pixel that holds the dot's top-left corner: 9.5 gives 9, the last column of
        // the turned bar.
        int px = (int)std::floor(c.dx), py = (int)std::floor(c.dy);
        bool lit = Grab().at(px, py) == RGB{255, 255, 255};
        EXPECT_EQ(lit, c.hit) << "drawn: rot " << c.rot << " scale " << c.sx << "," << c.sy;
    }
}

TEST_F(Overlap, OnlyPixelsOfAlphaFrom128AreSolid) {
    // a ring: a 6 x 6 frame with a clear 4 x 4 hole, and a 2 x 2 dot
    std::vector<uint8_t> ring = vt::Fill(6, 6, 255, 255, 255, 255);
    // The hole covers pixels 1 to 4 both ways. Its last corner gets 127 instead of 0, the highest
    // alpha that must still count as clear.
    for (int y = 1; y < 5; y++)
        for (int x = 1; x < 5; x++) ring[(y * 6 + x) * 4 + 3] = (x == 4 && y == 4) ? 127 : 0;
    Image r = Make(6, 6, ring);
    // The two dots differ by one step of alpha, 128 against 127, so they sit on either side of the
    // limit.
    Image dot = Solid(2, 2, 255, 255, 255, 128);
    Image faint = Solid(2, 2, 255, 255, 255, 127);
    EXPECT_FALSE(ImagesOverlap(r, 0, 0, 0, dot, 2, 2, 0));     // inside the hole
    EXPECT_FALSE(ImagesOverlap(r, 0, 0, 0, dot, 3, 3, 0));     // over the 127 pixel
    EXPECT_TRUE(ImagesOverlap(r, 0, 0, 0, dot, 3.5f, 3, 0));   // half over the right wall
    EXPECT_TRUE(ImagesOverlap(r, 0, 0, 0, dot, 0, 2, 0));
    EXPECT_FALSE(ImagesOverlap(r, 0, 0, 0, faint, 0, 2, 0));   // nothing of it is solid
    // The scale applies to both images, so the dot is now 4 x 4. At (2, 2) it covers 2 to 6 and
    // stays in the hole; at x 1.5 it reaches half a pixel into the left wall, which spans 0 to 2.
    SetDrawScale(2, 2);   // the hole doubles: 2..10
    EXPECT_FALSE(ImagesOverlap(r, 0, 0, 0, dot, 2, 2, 0));
    EXPECT_TRUE(ImagesOverlap(r, 0, 0, 0, dot, 1.5f, 2, 0));
}

}  // namespace
