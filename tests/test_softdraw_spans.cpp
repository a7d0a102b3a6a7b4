// The software drawing skips the clear pixels of a picture (its clear rows, the clear ends of its
// rows, the clear margins around it) in every blend but solid, where clear pixels are drawn in
// their own colour: a picture with clear margins, rows and a hole gives, in every blend and under
// shifts, scales, mirrors and turns, each screen pixel its blend formula of the background pixel
// and the picture pixel under its centre, and leaves the background elsewhere.
#include "video_test_util.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

Image make(int w, int h, const std::vector<uint8_t> &px) { return CreateImageRGBA(px.data(), w, h, 0); }

// 29 x 17: clear margins of 3 columns left, 5 right, 2 rows at the top, 1 at the bottom, a clear
// row through the middle and a clear hole; inside, colours and alphas of every kind.
std::vector<uint8_t> sprite(int w, int h) {
    std::vector<uint8_t> px((size_t)w * h * 4, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool clear = x < 3 || x >= w - 5 || y < 2 || y >= h - 1 || y == 8 || (x >= 10 && x < 14 && y >= 4 && y < 7);
            uint8_t *p = &px[((size_t)y * w + x) * 4];
            p[0] = (uint8_t)(40 + 7 * x), p[1] = (uint8_t)(200 - 9 * y), p[2] = (uint8_t)(90 + 13 * (x ^ y));
            p[3] = clear ? 0 : (uint8_t)((x * 37 + y * 11) % 3 == 0 ? 255 : (x * 53 + y * 29) % 256);
        }
    return px;
}

int blend(int mode, int d, int s, int a) {
    auto div = [](double t) { return (int)std::lround(t / 255.0); };
    switch (mode) {
    case BLEND_SOLID: return s;
    case BLEND_MASK: return a >= 128 ? s : d;
    case BLEND_LIGHT: return std::min(255, d + div(s * a));
    case BLEND_SHADE: return a == 0 ? d : std::min(255, div(s * d + d * (255 - a)));
    default: return div(s * a + d * (255 - a));
    }
}

struct SpanTest : ::testing::Test {
    const int W = 120, H = 90;
    void SetUp() override {
        ASSERT_TRUE(vt::OpenSmallDisplay(W, H)) << "no display";
        ResetPlatformDrawState();
    }
    void TearDown() override { ResetPlatformDrawState(); }
};

TEST_F(SpanTest, ClearPixelsChangeNothingButInSolidBlending) {
    const int iw = 29, ih = 17;
    std::vector<uint8_t> px = sprite(iw, ih), bg((size_t)W * H * 4);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            uint8_t *p = &bg[((size_t)y * W + x) * 4];
            p[0] = (uint8_t)(30 + x), p[1] = (uint8_t)(60 + y), p[2] = (uint8_t)(100 + (x + y) % 120), p[3] = 255;
        }
    Image pic = make(iw, ih, px), back = make(W, H, bg);
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(back, nullptr);
    const float hx = 14.5f, hy = 8.25f;
    SetImageHandle(pic, hx, hy);
    SetImageHandle(back, 0, 0);
    struct Shape { float rot, sx, sy, x, y; };
    const Shape shapes[] = {{0, 1, 1, 60.3f, 44.6f},     {0, 1.04f, 1, 59.7f, 45.2f},   {0, 0.95f, 1.1f, 60.6f, 44.1f},
                            {0, 2.2f, 1.7f, 58.2f, 46.3f}, {0, -1, 1, 61.4f, 43.7f},    {0, -1.8f, 2.4f, 60.1f, 44.9f},
                            {21, 1, 1, 60.2f, 45.3f},     {-63, 1.6f, 0.9f, 59.4f, 44.2f}, {90.5f, -2, 2, 60.7f, 45.6f}};
    const int modes[] = {BLEND_ALPHA, BLEND_LIGHT, BLEND_MASK, BLEND_SHADE, BLEND_SOLID};
    for (int mode : modes)
        for (const Shape &c : shapes) {
            ClearScreen();
            SetBlend(BLEND_SOLID);
            DrawImage(back, 0, 0);
            SetBlend(mode);
            SetDrawRotation(c.rot);
            SetDrawScale(c.sx, c.sy);
            DrawImage(pic, c.x, c.y);
            SetDrawRotation(0);
            SetDrawScale(1, 1);
            std::vector<uint8_t> s;
            int w, h;
            ASSERT_TRUE(ReadScreenPixels(s, w, h));
            double rad = c.rot * M_PI / 180.0, co = std::cos(rad), si = std::sin(rad);
            int wrong = 0, clearinside = 0;
            for (int py = 0; py < h; py++)
                for (int qx = 0; qx < w; qx++) {
                    double vx = qx + 0.5 - c.x, vy = py + 0.5 - c.y;
                    double ix = (co * vx + si * vy) / c.sx + hx, iy = (-si * vx + co * vy) / c.sy + hy;
                    auto edge = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
                    if (edge(ix) || edge(iy)) continue;
                    const uint8_t *d = &bg[((size_t)py * W + qx) * 4];
                    int want[3] = {d[0], d[1], d[2]};
                    if (ix >= 0 && iy >= 0 && ix < iw && iy < ih) {
                        const uint8_t *p = &px[((size_t)(int)iy * iw + (int)ix) * 4];
                        if (p[3] == 0) clearinside++;
                        for (int k = 0; k < 3; k++) want[k] = blend(mode, d[k], p[k], p[3]);
                    }
                    const uint8_t *g = &s[((size_t)py * w + qx) * 4];
                    for (int k = 0; k < 3; k++)
                        if (std::abs(g[k] - want[k]) > 1) {
                            if (++wrong <= 3)
                                ADD_FAILURE() << "blend " << mode << " rot " << c.rot << " scale " << c.sx << "," << c.sy
                                              << " at " << qx << "," << py << " channel " << k << ": " << (int)g[k]
                                              << " want " << want[k];
                            break;
                        }
                }
            EXPECT_GT(clearinside, 0);   // the clear parts were under the picture
            EXPECT_EQ(wrong, 0) << "blend " << mode << " rot " << c.rot << " scale " << c.sx << "," << c.sy;
        }
    FreeImage(pic);
    FreeImage(back);
}

}  // namespace
