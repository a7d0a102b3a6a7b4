// The software drawing copies the opaque run of each row of a picture drawn untinted at full alpha
// (unscaled, or nearly so as the waving strips are) instead of blending it. The copy must put
// exactly the bytes the blending put: every case of the table is drawn twice over the same
// background, once with the copy and once with the copy off, and the two buffers must be equal
// byte for byte, while the copy was really taken where the case has opaque runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/p_video_int.h"

namespace {

// Pictures of every shape of opaque run: all opaque, an opaque middle between soft ends, runs
// broken by a half-clear pixel at odd places, short runs below the copy's least, clear rows.
enum Kind { ALLOPAQUE, SOFTENDS, BROKEN, SHORTRUNS, MIXED };

std::vector<uint8_t> picture(Kind kind, int w, int h, unsigned seed) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    srand(seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *p = &px[((size_t)y * w + x) * 4];
            p[0] = (uint8_t)(rand() % 256), p[1] = (uint8_t)(rand() % 256), p[2] = (uint8_t)(rand() % 256);
            int a = 255;
            switch (kind) {
            case ALLOPAQUE: break;
            case SOFTENDS: a = x < 5 ? 40 * x : x >= w - 7 ? 30 * (w - 1 - x) : 255; break;
            case BROKEN: a = (x * 7 + y * 3) % 23 == 0 ? 128 : 255; break;
            case SHORTRUNS: a = x % 6 == 5 ? 0 : 255; break;
            case MIXED: a = y % 5 == 2 ? 0 : (x + y) % 17 < 11 ? 255 : rand() % 256; break;
            }
            p[3] = (uint8_t)a;
        }
    return px;
}

struct Case {
    Kind kind;
    int w, h;
    float x, y, sx, sy;   // handle at (0, 0)
    int clipx0, clipy0, clipx1, clipy1;
    bool copies;          // the copy is taken
};

const int BW = 160, BH = 90;

std::vector<uint32_t> draw(PImage *img, const Case &c, bool copy, const std::vector<uint32_t> &bg, int stride) {
    std::vector<uint32_t> buf = bg;
    SoftState st{255, 255, 255, 255, BLEND_ALPHA, 0, c.sx, c.sy, c.clipx0, c.clipy0, c.clipx1, c.clipy1};
    SetSoftOpaqueCopy(copy);
    SoftDraw(buf.data(), stride, BW, BH, img, 0, c.x, c.y, st, nullptr);
    SetSoftOpaqueCopy(true);
    return buf;
}

TEST(SoftDrawCopy, OpaqueRunsCopiedGiveTheBytesBlendingGives) {
    const Case cases[] = {
        {ALLOPAQUE, 137, 23, 3, 5, 1, 1, 0, 0, BW, BH, true},            // unscaled, odd width
        {ALLOPAQUE, 137, 23, 11.6f, 4.3f, 1, 1, 0, 0, BW, BH, true},     // between pixels
        {ALLOPAQUE, 200, 30, -25.2f, -7.5f, 1, 1, 0, 0, BW, BH, true},   // over the edges
        {SOFTENDS, 101, 19, 7.4f, 9, 1, 1, 0, 0, BW, BH, true},          // soft ends blended
        {SOFTENDS, 101, 19, 7.4f, 9, 1, 1, 30, 12, 95, 25, true},        // clipped inside the run
        {BROKEN, 150, 40, 2, 20, 1, 1, 0, 0, BW, BH, true},              // runs broken at odd places
        {SHORTRUNS, 120, 10, 4, 4, 1, 1, 0, 0, BW, BH, false},           // runs of 5: below the least
        {MIXED, 143, 50, 6.7f, 11.2f, 1, 1, 0, 0, BW, BH, true},
        {ALLOPAQUE, 150, 4, 5.3f, 40, 1.004f, 1, 0, 0, BW, BH, true},    // a waving strip, wider
        {SOFTENDS, 150, 8, 3.8f, 30, 0.996f, 1, 0, 0, BW, BH, true},     // and narrower
        {MIXED, 140, 20, -3.1f, 60, 1.03f, 1, 0, 0, BW, BH, true},
        {ALLOPAQUE, 60, 30, 10, 10, 1.5f, 1, 0, 0, BW, BH, false},       // scaled: blended throughout
        {ALLOPAQUE, 60, 30, 100, 10, -1, 1, 0, 0, BW, BH, false},        // mirrored: blended
    };
    const int stride = BW + 13;   // rows further apart than the picture is wide
    std::vector<uint32_t> bg((size_t)stride * BH);
    srand(77);
    for (uint32_t &p : bg) p = 0xFF000000u | ((uint32_t)rand() & 0xFFFFFFu);
    for (const Case &c : cases) {
        std::vector<uint8_t> rgba = picture(c.kind, c.w, c.h, (unsigned)(c.w * 31 + c.h));
        Image img = CreateImageRGBA(rgba.data(), c.w, c.h, 0);
        ASSERT_NE(img, nullptr);
        SetImageHandle(img, 0, 0);
        int64_t before = SoftCopiedPixels();
        std::vector<uint32_t> copied = draw(img, c, true, bg, stride);
        int64_t taken = SoftCopiedPixels() - before;
        std::vector<uint32_t> blended = draw(img, c, false, bg, stride);
        EXPECT_EQ(SoftCopiedPixels() - before, taken) << "the copy was off";
        EXPECT_NE(blended, bg) << "kind " << c.kind << " at " << c.x << "," << c.y << ": nothing drawn";
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < copied.size(); i++)
            if (copied[i] != blended[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "kind " << c.kind << " at " << c.x << "," << c.y << " scale " << c.sx
                              << ": first differs at " << first % stride << "," << first / stride;
        if (c.copies) EXPECT_GT(taken, 0) << "kind " << c.kind << " at " << c.x << "," << c.y << " scale " << c.sx;
        else EXPECT_EQ(taken, 0) << "kind " << c.kind << " at " << c.x << "," << c.y << " scale " << c.sx;
        FreeImage(img);
    }
}

// A pixel blends the same whatever its place in a row: the first n pixels of a 64-pixel row, drawn
// as a picture n pixels wide (its pixels all in the row's last, shorter block), give the bytes the
// long row gave them, for every n up to 19, in alpha and light blending, at full and partial alpha.
TEST(SoftDrawCopy, RowEndsBlendLikeTheirMiddles) {
    const int W = 64, H = 3;
    std::vector<uint8_t> row((size_t)W * H * 4);
    srand(4242);
    for (size_t i = 0; i < row.size(); i++) row[i] = (uint8_t)(rand() % 256);
    for (int k = 0; k < W * H; k += 5) row[(size_t)k * 4 + 3] = k % 2 ? 255 : 0;
    std::vector<uint32_t> bg((size_t)BW * BH);
    for (uint32_t &p : bg) p = 0xFF000000u | ((uint32_t)rand() & 0xFFFFFFu);
    Image whole = CreateImageRGBA(row.data(), W, H, 0);
    ASSERT_NE(whole, nullptr);
    SetImageHandle(whole, 0, 0);
    struct Mode { int blend, alpha; } modes[] = {{BLEND_ALPHA, 255}, {BLEND_ALPHA, 153}, {BLEND_LIGHT, 255}, {BLEND_LIGHT, 90}};
    for (const Mode &m : modes) {
        SoftState st{255, 255, 255, m.alpha, m.blend, 0, 1, 1, 0, 0, BW, BH};
        std::vector<uint32_t> longrow = bg;
        SoftDraw(longrow.data(), BW, BW, BH, whole, 0, 5, 7, st, nullptr);
        for (int n = 1; n <= 19; n++) {
            std::vector<uint8_t> part((size_t)n * H * 4);
            for (int y = 0; y < H; y++)
                std::copy_n(&row[(size_t)y * W * 4], (size_t)n * 4, &part[(size_t)y * n * 4]);
            Image img = CreateImageRGBA(part.data(), n, H, 0);
            ASSERT_NE(img, nullptr);
            SetImageHandle(img, 0, 0);
            std::vector<uint32_t> buf = bg;
            SoftDraw(buf.data(), BW, BW, BH, img, 0, 5, 7, st, nullptr);
            int wrong = 0;
            for (int y = 0; y < BH; y++)
                for (int x = 0; x < BW; x++) {
                    bool inside = x >= 5 && x < 5 + n && y >= 7 && y < 7 + H;
                    uint32_t want = inside ? longrow[(size_t)y * BW + x] : bg[(size_t)y * BW + x];
                    wrong += buf[(size_t)y * BW + x] != want;
                }
            EXPECT_EQ(wrong, 0) << "blend " << m.blend << " alpha " << m.alpha << " width " << n;
            FreeImage(img);
        }
    }
    FreeImage(whole);
}

// Once the software drawing has made its own words of a picture, the RGBA bytes are given up: the
// picture then holds one copy, and its alpha, its overlap and its texture (for a renderer made
// later) still come from the same pixels.
TEST(SoftDrawCopy, ADrawnPictureKeepsOneCopyAndTellsTheSameAlpha) {
    const int w = 37, h = 11;
    std::vector<uint8_t> rgba = picture(MIXED, w, h, 9);
    Image img = CreateImageRGBA(rgba.data(), w, h, 0);
    ASSERT_NE(img, nullptr);
    SetImageHandle(img, 0, 0);
    int64_t held = LiveImageBytes();
    std::vector<uint32_t> buf((size_t)BW * BH, 0xFF000000u);
    SoftState st{255, 255, 255, 255, BLEND_ALPHA, 0, 1, 1, 0, 0, BW, BH};
    SoftDraw(buf.data(), BW, BW, BH, img, 0, 2, 3, st, nullptr);
    EXPECT_TRUE(img->pixels.empty());
    // the words take the bytes' place: four bytes a pixel, plus a few per row
    EXPECT_LE(LiveImageBytes() - held, (int64_t)h * 40);
    int wrong = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            wrong += ImagePixelAlpha(img, 0, x, y) != rgba[((size_t)y * w + x) * 4 + 3];
            uint32_t p = img->soft[(size_t)y * w + x];
            const uint8_t *q = &rgba[((size_t)y * w + x) * 4];
            wrong += p != (((uint32_t)q[3] << 24) | ((uint32_t)q[0] << 16) | ((uint32_t)q[1] << 8) | q[2]);
        }
    EXPECT_EQ(wrong, 0);
    // a row of the picture that is clear (every fifth from the third) does not overlap a pixel on it
    Image dot = CreateImageRGBA(std::vector<uint8_t>{9, 9, 9, 255}.data(), 1, 1, 0);
    SetImageHandle(dot, 0, 0);
    EXPECT_FALSE(ImagesOverlap(img, 0, 0, 0, dot, 4, 2, 0));
    EXPECT_TRUE(ImagesOverlap(img, 0, 0, 0, dot, 0, 0, 0) == (rgba[3] >= 128));
    FreeImage(dot);
    FreeImage(img);
}

}  // namespace
