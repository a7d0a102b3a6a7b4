// Pictures decoded on worker threads: whatever reads a picture first (drawing, pixel queries,
// overlap, freeing) sees exactly the file's pixels, in any order of loading, freeing and use;
// a file whose structure is whole but whose picture data is damaged gives a clear picture of
// its size and is noted as missing.
#include "video_test_util.h"

#include <zlib.h>

#include <array>

#include "platform/p_video_int.h"

namespace {

using vt::TempDir;

std::array<int, 4> Px(Image img, int frame, int x, int y) {
    ImageReady(img);
    const uint8_t *p = img->pixels.data() + (((size_t)frame * img->h + y) * img->w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

uint32_t Be32(const uint8_t *p) { return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3]; }

// A picture of w x h whose every pixel tells its image number and position.
std::vector<uint8_t> Numbered(int n, int w, int h) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *p = &px[((size_t)y * w + x) * 4];
            p[0] = (uint8_t)(n * 7), p[1] = (uint8_t)x, p[2] = (uint8_t)y, p[3] = (uint8_t)(x < w / 2 ? 255 : 0);
        }
    return px;
}

TEST(ImageLoadAsync, EveryPictureIsItsFileWhateverTheOrderOfLoadingFreeingAndUse) {
    vt::StartPlatform();
    TempDir d;
    struct Pic { int w, h; };
    const Pic pics[] = {{3, 2}, {64, 40}, {200, 120}, {17, 91}, {1, 1}, {256, 256}, {90, 7}, {33, 33}};
    const int n = (int)(sizeof pics / sizeof pics[0]);
    for (int k = 0; k < n; k++)
        d.write("p" + std::to_string(k) + ".png", vt::MakeRGBAPNG(pics[k].w, pics[k].h, Numbered(k, pics[k].w, pics[k].h)));
    for (int round = 0; round < 3; round++) {
        std::vector<Image> img(n);
        for (int k = 0; k < n; k++) {
            img[k] = LoadImage(d.file("p" + std::to_string(k) + ".png"), 0);
            ASSERT_NE(img[k], nullptr) << k;
            // the size is known at once, before the pixels are in
            EXPECT_EQ(ImageWidth(img[k]), pics[k].w);
            EXPECT_EQ(ImageHeight(img[k]), pics[k].h);
        }
        // every other one freed unread (round 1: the odd ones, else the even ones)
        for (int k = round % 2; k < n; k += 2) FreeImage(img[k]), img[k] = nullptr;
        // the others read from the last to the first
        for (int k = n - 1; k >= 0; k--) {
            if (!img[k]) continue;
            const Pic &p = pics[k];
            const int xs[] = {0, p.w / 2, p.w - 1}, ys[] = {0, p.h - 1};
            for (int x : xs)
                for (int y : ys)
                    EXPECT_EQ(Px(img[k], 0, x, y), (std::array<int, 4>{k * 7 % 256, x % 256, y % 256, x < p.w / 2 ? 255 : 0}))
                        << k << " at " << x << "," << y;
            EXPECT_EQ(ImagePixelAlpha(img[k], 0, 0, 0), p.w / 2 > 0 ? 255 : 0);
            FreeImage(img[k]);
        }
    }
}

TEST(ImageLoadAsync, DrawingAndOverlapRightAfterLoadingSeeThePicture) {
    ASSERT_TRUE(vt::OpenSmallDisplay(64, 48));
    TempDir d;
    SetAutoCentreHandle(false);
    d.write("red.png", vt::MakeRGBAPNG(20, 10, vt::Fill(20, 10, 250, 10, 20)));
    d.write("cells.png", vt::MakeRGBAPNG(8, 4, vt::Fill(8, 4, 0, 0, 200)));
    Image red = LoadImage(d.file("red.png"));
    ASSERT_NE(red, nullptr);
    ResetPlatformDrawState();
    ClearScreen();
    DrawImage(red, 10, 5, 0);
    std::vector<uint8_t> px;
    int w, h;
    ASSERT_TRUE(ReadScreenPixels(px, w, h));
    auto at = [&](int x, int y) { return std::array<int, 3>{px[(y * w + x) * 4], px[(y * w + x) * 4 + 1], px[(y * w + x) * 4 + 2]}; };
    EXPECT_EQ(at(10, 5), (std::array<int, 3>{250, 10, 20}));
    EXPECT_EQ(at(29, 14), (std::array<int, 3>{250, 10, 20}));
    EXPECT_EQ(at(30, 5), (std::array<int, 3>{0, 0, 0}));
    Image a = LoadAnimImage(d.file("cells.png"), 4, 4, 2);
    Image b = LoadAnimImage(d.file("cells.png"), 4, 4, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(ImagesOverlap(a, 0, 0, 1, b, 3, 3, 0));
    EXPECT_FALSE(ImagesOverlap(a, 0, 0, 1, b, 4, 0, 0));   // touching edges only
    FreeImage(a);
    FreeImage(b);
    FreeImage(red);
}

// A PNG whose compressed picture data is damaged, with every checksum made right again.
std::vector<uint8_t> DamagedButWhole(std::vector<uint8_t> png) {
    size_t pos = 8;
    while (pos + 12 <= png.size()) {
        uint32_t len = Be32(&png[pos]);
        if (std::string(png.begin() + pos + 4, png.begin() + pos + 8) == "IDAT") {
            for (uint32_t i = 2; i < len; i++) png[pos + 8 + i] ^= 0xA5;   // past the zlib header
            uint32_t crc = (uint32_t)crc32(0, &png[pos + 4], len + 4);
            for (int b = 0; b < 4; b++) png[pos + 8 + len + b] = (uint8_t)(crc >> (24 - 8 * b));
            break;
        }
        pos += 12 + len;
    }
    return png;
}

TEST(ImageLoadAsync, WholeFileWithDamagedPictureDataGivesAClearPictureNotedMissing) {
    vt::StartPlatform();
    TempDir d;
    std::vector<uint8_t> good = vt::MakeRGBAPNG(24, 16, vt::Fill(24, 16, 9, 8, 7));
    d.write("bad.png", DamagedButWhole(good));
    struct Case { const char *what; int cw, ch, count; int frames, w, h; };
    const Case cases[] = {{"whole picture", 0, 0, 1, 1, 24, 16}, {"cells", 8, 8, 5, 5, 8, 8}};
    for (const Case &c : cases) {
        Image img = c.cw ? LoadAnimImage(d.file("bad.png"), c.cw, c.ch, c.count) : LoadImage(d.file("bad.png"));
        ASSERT_NE(img, nullptr) << c.what;
        EXPECT_EQ(ImageFrames(img), c.frames) << c.what;
        EXPECT_EQ(ImageWidth(img), c.w) << c.what;
        EXPECT_EQ(ImageHeight(img), c.h) << c.what;
        for (int f = 0; f < c.frames; f++)
            for (int y = 0; y < c.h; y++)
                for (int x = 0; x < c.w; x++) ASSERT_EQ(ImagePixelAlpha(img, f, x, y), 0) << c.what;
        EXPECT_EQ(MissingFiles().back(), d.file("bad.png")) << c.what;
        EXPECT_FALSE(ImagesOverlap(img, 0, 0, 0, img, 0, 0, 0)) << c.what;
        FreeImage(img);
    }
    // too few cells for the header's size: no image, as before
    int before = MissingFileCount();
    d.write("bad2.png", DamagedButWhole(good));
    EXPECT_EQ(LoadAnimImage(d.file("bad2.png"), 8, 8, 7), nullptr);
    EXPECT_EQ(MissingFileCount(), before + 1);
}

}  // namespace
