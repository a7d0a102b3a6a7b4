// The software renderer's own drawing against a reference: every screen pixel shows the image
// pixel under its centre, for scales near 1 (the waving strips), strong scales, mirrors and
// turns; blending four pixels at a time gives what one pixel at a time would.
#include "video_test_util.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Pix {
    int r, g, b;
};

std::vector<uint8_t> grab(int &w, int &h) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(ReadScreenPixels(px, w, h));
    return px;
}

Image make(int w, int h, const std::vector<uint8_t> &px) { return CreateImageRGBA(px.data(), w, h, 0); }

// Distinct opaque colours, one per pixel.
std::vector<uint8_t> pattern(int w, int h) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *p = &px[((size_t)y * w + x) * 4];
            p[0] = (uint8_t)(20 + 17 * x);
            p[1] = (uint8_t)(30 + 23 * y);
            p[2] = (uint8_t)(5 + 11 * (x + y));
            p[3] = 255;
        }
    return px;
}

struct SoftDrawTest : ::testing::Test {
    const int W = 160, H = 120;
    void SetUp() override {
        ASSERT_TRUE(vt::OpenSmallDisplay(W, H)) << "no display";
        ResetPlatformDrawState();
        SetBlend(BLEND_ALPHA);
    }
    void TearDown() override { ResetPlatformDrawState(); }
};

TEST_F(SoftDrawTest, EveryPixelShowsTheImagePixelUnderItsCentre) {
    const int iw = 37, ih = 9;   // odd sizes: the four-pixel blocks end in tails
    std::vector<uint8_t> px = pattern(iw, ih);
    Image img = make(iw, ih, px);
    ASSERT_NE(img, nullptr);
    const float hx = 17.5f, hy = 4;
    SetImageHandle(img, hx, hy);
    struct Case { float rot, sx, sy, x, y; };
    const Case cases[] = {
        {0, 1.004f, 1, 80.3f, 60.7f},  {0, 0.97f, 1, 79.6f, 41.2f},   {0, 1.07f, 0.93f, 81.1f, 60.5f},
        {0, 2.3f, 3.1f, 70.25f, 50.5f}, {0, 0.45f, 0.6f, 60.9f, 61.1f}, {0, -1, 1, 80.5f, 60.3f},
        {0, -1.004f, 1, 81.7f, 59.3f}, {0, -2, -1.5f, 77.2f, 58.8f},  {7, 1, 1, 80.4f, 60.6f},
        {33, 1.5f, 0.8f, 79.9f, 61.3f}, {90.5f, 1, 2, 80.1f, 60.2f},  {181, -1, 1, 80.7f, 59.6f},
        {-45, 0.7f, 0.7f, 82.3f, 58.9f}, {355, 3, 1, 78.8f, 60.1f},
    };
    for (const Case &c : cases) {
        ClearScreen();
        SetDrawRotation(c.rot);
        SetDrawScale(c.sx, c.sy);
        DrawImage(img, c.x, c.y);
        SetDrawRotation(0);
        SetDrawScale(1, 1);
        int w, h;
        std::vector<uint8_t> s = grab(w, h);
        ASSERT_EQ(w, W);
        double rad = c.rot * M_PI / 180.0, co = std::cos(rad), si = std::sin(rad);
        int wrong = 0, drawn = 0;
        for (int py = 0; py < h; py++)
            for (int qx = 0; qx < w; qx++) {
                double vx = qx + 0.5 - c.x, vy = py + 0.5 - c.y;
                double ix = (co * vx + si * vy) / c.sx + hx, iy = (-si * vx + co * vy) / c.sy + hy;
                // a centre that falls on an edge between two image pixels may go either way
                auto edge = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
                if (edge(ix) || edge(iy)) continue;
                bool inside = ix >= 0 && iy >= 0 && ix < iw && iy < ih;
                Pix want{0, 0, 0};
                if (inside) {
                    const uint8_t *p = &px[((size_t)(int)iy * iw + (int)ix) * 4];
                    want = {p[0], p[1], p[2]};
                    drawn++;
                }
                const uint8_t *g = &s[((size_t)py * w + qx) * 4];
                if (g[0] != want.r || g[1] != want.g || g[2] != want.b) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "rot " << c.rot << " scale " << c.sx << "," << c.sy << " at " << qx << ","
                                      << py << ": " << (int)g[0] << "," << (int)g[1] << "," << (int)g[2] << " want "
                                      << want.r << "," << want.g << "," << want.b;
                }
            }
        EXPECT_GT(drawn, 0) << c.rot << " " << c.sx;
        EXPECT_EQ(wrong, 0) << "rot " << c.rot << " scale " << c.sx << "," << c.sy;
    }
    FreeImage(img);
}

// Alpha and light blending, with and without a global alpha, over a varied screen: the result of
// each pixel is its own formula, s a + d (1 - a) or d + s a, rounded, whatever its place in a
// block of four.
TEST_F(SoftDrawTest, BlocksOfFourBlendLikeSinglePixels) {
    const int iw = 23, ih = 5;
    std::vector<uint8_t> src((size_t)iw * ih * 4), bg((size_t)W * H * 4);
    srand(5);
    for (size_t i = 0; i < src.size(); i++) src[i] = (uint8_t)(rand() % 256);
    for (int k = 0; k < iw * ih; k += 7) src[(size_t)k * 4 + 3] = (k % 2) ? 255 : 0;   // opaque and clear ones too
    for (size_t i = 0; i < bg.size(); i++) bg[i] = (uint8_t)(i % 4 == 3 ? 255 : rand() % 256);
    Image pic = make(iw, ih, src), back = make(W, H, bg);
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(back, nullptr);
    SetImageHandle(pic, 0, 0);
    SetImageHandle(back, 0, 0);
    struct Case { int blend; float alpha; int tint; } cases[] = {
        {BLEND_ALPHA, 1, 255}, {BLEND_ALPHA, 0.6f, 255}, {BLEND_LIGHT, 1, 255}, {BLEND_LIGHT, 0.35f, 255},
        {BLEND_ALPHA, 0.8f, 128}};
    for (const Case &c : cases) {
        ClearScreen();
        SetBlend(BLEND_SOLID);
        SetAlpha(1);
        SetColor(255, 255, 255);
        DrawImage(back, 0, 0);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        SetColor(c.tint, c.tint, c.tint);
        const int x0 = 13, y0 = 7;
        DrawImage(pic, x0, y0);
        SetColor(255, 255, 255);
        int w, h;
        std::vector<uint8_t> s = grab(w, h);
        int am = (int)std::lround(c.alpha * 255);
        int worst = 0;
        for (int y = 0; y < ih; y++)
            for (int x = 0; x < iw; x++) {
                const uint8_t *sp = &src[((size_t)y * iw + x) * 4];
                const uint8_t *dp = &bg[((size_t)(y + y0) * W + x + x0) * 4];
                const uint8_t *gp = &s[((size_t)(y + y0) * W + x + x0) * 4];
                double a = sp[3] / 255.0 * am / 255.0;
                for (int ch = 0; ch < 3; ch++) {
                    double sc = sp[ch] * c.tint / 255.0;
                    double want = c.blend == BLEND_LIGHT ? std::min(255.0, dp[ch] + sc * a) : sc * a + dp[ch] * (1 - a);
                    worst = std::max(worst, (int)std::lround(std::fabs(gp[ch] - want)));
                }
            }
        EXPECT_LE(worst, 1) << "blend " << c.blend << " alpha " << c.alpha << " tint " << c.tint;
    }
    FreeImage(pic);
    FreeImage(back);
}

}  // namespace

namespace {

TEST_F(SoftDrawTest, PicturesSqueezedToNothingDrawNothing) {
    std::vector<uint8_t> px = pattern(8, 8);
    Image img = make(8, 8, px);
    ClearScreen();
    // scales that leave the picture far below a pixel, plain and turned: nothing is drawn, nothing overflows
    const float scales[] = {1e-6f, -1e-7f, 1e-30f};
    for (float s : scales) {
        SetDrawScale(s, 1);
        SetDrawRotation(0);
        DrawImage(img, 80, 60);
        SetDrawScale(1, s);
        SetDrawRotation(33);
        DrawImage(img, 80, 60);
    }
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    int w = 0, h = 0;
    std::vector<uint8_t> shot = grab(w, h);
    int lit = 0;
    for (size_t i = 0; i + 3 < shot.size(); i += 4) lit += shot[i] + shot[i + 1] + shot[i + 2] > 0;
    EXPECT_LE(lit, 2) << "a squeezed picture covered pixels";
    FreeImage(img);
}

}  // namespace
