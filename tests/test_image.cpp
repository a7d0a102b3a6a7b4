// Image loading: PNG colour types, JPEG, black masking, animation cells,
// handles, damaged files.
#include "video_test_util.h"

#include <array>

#include "platform/p_video_int.h"

namespace {

using vt::TempDir;

// Waits for the pixels with ImageReady, then reads them straight from the image's buffer. Frames
// lie one after another, each h rows of w pixels at 4 bytes. In an image of 4 x 4 frames, frame 1
// at x 2, y 3 is pixel (1 * 4 + 3) * 4 + 2 = 30, so byte 120. There is no range check: the image
// must not be null and the frame and position must lie inside it.
std::array<int, 4> Px(Image img, int frame, int x, int y) {
    ImageReady(img);
    const uint8_t *p = img->pixels.data() + (((size_t)frame * img->h + y) * img->w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct Expect {
    int x, y;
    std::array<int, 4> rgba;
};

// One file to build and the pixels to look up in it. The cases start from {"name", {}, {}}, so the
// order of the members matters.
struct PngCase {
    const char *name;
    vt::PngSpec spec;
    std::vector<Expect> expect;   // with the default flags (masked, filtered)
};

std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    {   // RGB without tRNS: exact black becomes transparent, near-black does not
        PngCase c{"rgb8", {}, {}};
        c.spec.w = 3;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_RGB;
        // Plain samples, left to right: nine bytes make three RGB pixels. The middle pixel differs
        // from black by 1 in blue alone, so a mask with any tolerance would fail here.
        c.spec.rows = {0, 0, 0, 0, 0, 1, 200, 100, 50};
        c.expect = {{0, 0, {0, 0, 0, 0}}, {1, 0, {0, 0, 1, 255}}, {2, 0, {200, 100, 50, 255}}};
        cases.push_back(c);
    }
    {   // RGBA: its own alpha; black stays opaque
        PngCase c{"rgba8", {}, {}};
        c.spec.w = 3;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_RGB_ALPHA;
        // The last pixel is fully transparent white. Its colour must come through as 255, not be
        // cleared or multiplied by the alpha.
        c.spec.rows = {0, 0, 0, 255, 10, 20, 30, 77, 255, 255, 255, 0};
        c.expect = {{0, 0, {0, 0, 0, 255}}, {1, 0, {10, 20, 30, 77}}, {2, 0, {255, 255, 255, 0}}};
        cases.push_back(c);
    }
    {   // palette without tRNS: black entry is masked
        PngCase c{"palette", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_PALETTE;
        c.spec.palette = {{0, 0, 0}, {40, 80, 120}};
        // Row bytes are palette indexes here, so the mask has to look at the colour behind index 0
        // and not at the index.
        c.spec.rows = {0, 1};
        c.expect = {{0, 0, {0, 0, 0, 0}}, {1, 0, {40, 80, 120, 255}}};
        cases.push_back(c);
    }
    {   // palette with tRNS: alphas from the chunk; black opaque
        PngCase c{"palette+trns", {}, {}};
        c.spec.w = 3;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_PALETTE;
        c.spec.palette = {{0, 0, 0}, {40, 80, 120}, {9, 9, 9}};
        c.spec.trnsalpha = {255, 100};   // entry 2 has no alpha: opaque
        c.spec.rows = {0, 1, 2};
        c.expect = {{0, 0, {0, 0, 0, 255}}, {1, 0, {40, 80, 120, 100}}, {2, 0, {9, 9, 9, 255}}};
        cases.push_back(c);
    }
    {   // 4-bit palette, packed two pixels a byte
        PngCase c{"palette4", {}, {}};
        c.spec.w = 3;
        c.spec.h = 1;
        c.spec.depth = 4;
        c.spec.colortype = PNG_COLOR_TYPE_PALETTE;
        c.spec.palette = {{0, 0, 0}, {1, 2, 3}, {250, 0, 0}};
        // The high half of a byte is the left pixel: 0x12 gives entries 1 and 2, and 0x00 gives
        // entry 0 plus four padding bits, as the row has only three pixels.
        c.spec.rows = {0x12, 0x00};
        c.expect = {{0, 0, {1, 2, 3, 255}}, {1, 0, {250, 0, 0, 255}}, {2, 0, {0, 0, 0, 0}}};
        cases.push_back(c);
    }
    {   // gray without alpha: black masked
        PngCase c{"gray8", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_GRAY;
        c.spec.rows = {0, 128};
        c.expect = {{0, 0, {0, 0, 0, 0}}, {1, 0, {128, 128, 128, 255}}};
        cases.push_back(c);
    }
    {   // 1-bit gray expands to 0 and 255
        PngCase c{"gray1", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.depth = 1;
        c.spec.colortype = PNG_COLOR_TYPE_GRAY;
        // 0x40 is 01000000 in binary. The two highest bits are the pixels, 0 and 1, and the other
        // six are padding.
        c.spec.rows = {0x40};
        c.expect = {{0, 0, {0, 0, 0, 0}}, {1, 0, {255, 255, 255, 255}}};
        cases.push_back(c);
    }
    {   // gray with a tRNS key: the key is transparent, black is not
        PngCase c{"gray+trns", {}, {}};
        c.spec.w = 3;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_GRAY;
        c.spec.graytrns = true;
        c.spec.trnskey.gray = 50;
        // 50 is the key itself and 51 its neighbour, so only an exact match may turn transparent.
        // The keyed pixel keeps its gray of 50, and the 0 shows that a file with its own
        // transparency isn't masked for black as well.
        c.spec.rows = {0, 50, 51};
        c.expect = {{0, 0, {0, 0, 0, 255}}, {1, 0, {50, 50, 50, 0}}, {2, 0, {51, 51, 51, 255}}};
        cases.push_back(c);
    }
    {   // gray + alpha
        PngCase c{"grayalpha", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.colortype = PNG_COLOR_TYPE_GRAY_ALPHA;
        c.spec.rows = {0, 255, 90, 127};
        c.expect = {{0, 0, {0, 0, 0, 255}}, {1, 0, {90, 90, 90, 127}}};
        cases.push_back(c);
    }
    {   // RGBA 16 bits a sample (big-endian)
        PngCase c{"rgba16", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.depth = 16;
        c.spec.colortype = PNG_COLOR_TYPE_RGB_ALPHA;
        // Both bytes of a sample are equal, so dropping the low byte and scaling by 257 give the
        // same result: 0x8080 is 32896, and 32896 / 257 is 128. The expected values don't depend
        // on which way the decoder goes.
        c.spec.rows = {0xFF, 0xFF, 0, 0, 0x80, 0x80, 0x80, 0x80, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        c.expect = {{0, 0, {255, 0, 128, 128}}, {1, 0, {0, 0, 0, 255}}};
        cases.push_back(c);
    }
    {   // RGB 16 bits: no alpha, black masked
        PngCase c{"rgb16", {}, {}};
        c.spec.w = 2;
        c.spec.h = 1;
        c.spec.depth = 16;
        c.spec.colortype = PNG_COLOR_TYPE_RGB;
        c.spec.rows = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80};
        c.expect = {{0, 0, {0, 0, 0, 0}}, {1, 0, {255, 0, 128, 255}}};
        cases.push_back(c);
    }
    {   // interlaced RGBA, rows of 5 pixels and 3 rows
        PngCase c{"rgba-interlaced", {}, {}};
        c.spec.w = 5;
        c.spec.h = 3;
        c.spec.colortype = PNG_COLOR_TYPE_RGB_ALPHA;
        c.spec.interlaced = true;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) {
                // The alpha runs from 10 to 24 and differs in all 15 pixels, so a pixel put in the
                // wrong place shows. At (4, 2) it is 10 + 4 + 10 = 24.
                uint8_t v[4] = {(uint8_t)(x * 50), (uint8_t)(y * 100), 7, (uint8_t)(10 + x + 5 * y)};
                c.spec.rows.insert(c.spec.rows.end(), v, v + 4);
            }
        // In PNG's seven-pass interlacing these three pixels belong to passes 1, 5 and 7, so early
        // and late passes are both looked at. With only three rows, pass 3 is empty and has to be
        // skipped.
        c.expect = {{0, 0, {0, 0, 7, 10}}, {4, 2, {200, 200, 7, 24}}, {2, 1, {100, 100, 7, 17}}};
        cases.push_back(c);
    }
    return cases;
}

TEST(ImageLoad, EveryPngColourTypeGivesTheRightColoursAndAlpha) {
    vt::StartPlatform();
    TempDir d;
    SetAutoCentreHandle(false);
    for (const PngCase &c : PngCases()) {
        std::string name = std::string(c.name) + ".png";
        d.write(name, vt::MakePNG(c.spec));
        Image img = LoadImage(d.file(name));
        // An assertion that stops the test, because Px below would read through a null image.
        ASSERT_NE(img, nullptr) << c.name;
        EXPECT_EQ(ImageWidth(img), c.spec.w) << c.name;
        EXPECT_EQ(ImageHeight(img), c.spec.h) << c.name;
        EXPECT_EQ(ImageFrames(img), 1) << c.name;
        for (const Expect &e : c.expect) {
            EXPECT_EQ(Px(img, 0, e.x, e.y), e.rgba) << c.name << " at " << e.x << "," << e.y;
            // The public query has to agree with the alpha that Px took from the buffer.
            EXPECT_EQ(ImagePixelAlpha(img, 0, e.x, e.y), e.rgba[3]) << c.name;
        }
        FreeImage(img);
    }
}

TEST(ImageLoad, UnmaskedImagesKeepTheirBlack) {
    vt::StartPlatform();
    TempDir d;
    vt::PngSpec s;
    s.w = 2;
    s.h = 1;
    s.rows = {0, 0, 0, 5, 5, 5};
    d.write("rgb.png", vt::MakePNG(s));
    Image masked = LoadImage(d.file("rgb.png"));
    // Giving flags replaces the default ones, so IMAGE_FILTERED alone leaves the black mask out.
    // The same file then has alpha 255 where the first load has 0.
    Image plain = LoadImage(d.file("rgb.png"), IMAGE_FILTERED);
    ASSERT_TRUE(masked && plain);
    EXPECT_EQ(ImagePixelAlpha(masked, 0, 0, 0), 0);
    EXPECT_EQ(ImagePixelAlpha(plain, 0, 0, 0), 255);
    EXPECT_EQ(ImagePixelAlpha(plain, 0, 1, 0), 255);
    FreeImage(masked);
    FreeImage(plain);
}

TEST(ImageLoad, JpegLoadsAndOnlyExactBlackIsMasked) {
    vt::StartPlatform();
    TempDir d;
    // 16 x 8: a flat black block and a flat white block (flat 8x8 blocks decode exactly).
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (int y = 0; y < 8; y++)
        for (int x = 8; x < 16; x++)
            for (int k = 0; k < 3; k++) rgb[(y * 16 + x) * 3 + k] = 255;
    d.write("pic.jpg", vt::MakeJPEG(16, 8, 3, rgb));
    std::vector<uint8_t> gray(8 * 8, 128);
    d.write("gray.jpeg", vt::MakeJPEG(8, 8, 1, gray));

    Image img = LoadImage(d.file("pic.jpg"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageWidth(img), 16);
    EXPECT_EQ(ImageHeight(img), 8);
    // Exact values are possible only because the blocks are flat. Had black decoded to 1, the mask
    // would pass it by and the alpha would be 255.
    EXPECT_EQ(Px(img, 0, 3, 3), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Px(img, 0, 12, 4), (std::array<int, 4>{255, 255, 255, 255}));
    Image plain = LoadImage(d.file("pic.jpg"), 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ImagePixelAlpha(plain, 0, 3, 3), 255);

    Image g = LoadImage(d.file("gray.jpeg"));
    ASSERT_NE(g, nullptr);
    auto p = Px(g, 0, 4, 4);
    // One step of tolerance for the lossy coding. The three channels must still be equal, as they
    // are all spread from the one gray component.
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_EQ(p[3], 255);
    FreeImage(img);
    FreeImage(plain);
    FreeImage(g);
}

TEST(ImageLoad, GamePathsResolveWithBackslashesAndAnyCase) {
    vt::StartPlatform();
    TempDir d;
    // The folder is made as UI and asked for below as ui, so on a case-sensitive file system the
    // load succeeds only if the loader matches names without regard to case.
    system(("mkdir -p '" + d.path + "/data/UI'").c_str());
    d.write("data/UI/Cursor.png", vt::MakeRGBAPNG(2, 2, vt::Fill(2, 2, 1, 2, 3)));
    Image img = LoadImage(d.path + "\\data\\ui\\cursor.PNG");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageWidth(img), 2);
    FreeImage(img);
}

TEST(ImageLoad, DamagedAndMissingFilesGiveNoneAndAreNoted) {
    vt::StartPlatform();
    TempDir d;
    std::vector<uint8_t> png = vt::MakeRGBAPNG(32, 32, vt::Fill(32, 32, 9, 8, 7));
    std::vector<uint8_t> rgb(64 * 64 * 3);
    for (size_t i = 0; i < rgb.size(); i++) rgb[i] = (uint8_t)(i * 37 % 251);   // noisy: much scan data
    std::vector<uint8_t> jpg = vt::MakeJPEG(64, 64, 3, rgb);
    // the undamaged files load
    d.write("good.png", png);
    d.write("good.jpg", jpg);
    // The control: if these didn't load, the null results further down would prove nothing about
    // the damage.
    for (const char *name : {"good.png", "good.jpg"}) {
        Image good = LoadImage(d.file(name));
        ASSERT_NE(good, nullptr) << name;
        FreeImage(good);
    }

    // Both helpers take the bytes by value, so png and jpg stay whole for the next case. The
    // length must not exceed the size, or resize would pad with zeros instead of cutting.
    auto cut = [](std::vector<uint8_t> v, size_t n) { v.resize(n); return v; };
    auto flip = [](std::vector<uint8_t> v, size_t at) { v[at] ^= 0x5A; return v; };
    // find the first IDAT's data in the PNG to damage it
    size_t idat = 8;
    // A PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, hence
    // the step of 12 plus the length. From the 8-byte signature, the 13-byte IHDR leads to 8 + 12
    // + 13 = 33. The loop stops on the length field of the IDAT, so its data starts at idat + 8.
    while (idat + 8 < png.size() && std::string(png.begin() + idat + 4, png.begin() + idat + 8) != "IDAT")
        idat += 12 + ((png[idat] << 24) | (png[idat + 1] << 16) | (png[idat + 2] << 8) | png[idat + 3]);
    ASSERT_LT(idat + 8, png.size());
    struct Bad { const char *name; std::vector<uint8_t> bytes; };
    // The PNG cuts fall after the signature, inside the IHDR (which ends at 33), six bytes into
    // the picture data, and 30 bytes before the end, which takes more than the 12-byte IEND. In
    // crc.png one data byte changes while the stored CRC stays, so the two disagree. The JPEG cuts
    // go down to just the two bytes of the end marker.
    const Bad bad[] = {
        {"empty.png", {}},
        {"signature.png", cut(png, 8)},
        {"header.png", cut(png, 30)},
        {"half.png", cut(png, idat + 8 + 6)},
        {"noend.png", cut(png, png.size() - 30)},
        {"crc.png", flip(png, idat + 10)},
        {"garbage.png", std::vector<uint8_t>(100, 0x42)},
        {"header.jpg", cut(jpg, 40)},
        {"half.jpg", cut(jpg, jpg.size() / 2)},
        {"noeoi.jpg", cut(jpg, jpg.size() - 2)},
        {"soi.jpg", {0xFF, 0xD8, 0xFF}},
        {"text.jpg", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Bad &b : bad) {
        d.write(b.name, b.bytes);
        int before = MissingFileCount();
        // The null must come from the load call itself, so this damage has to be noticed before
        // any pixel is asked for. Damaged data with matching checksums is another matter: that
        // gives a clear image.
        EXPECT_EQ(LoadImage(d.file(b.name)), nullptr) << b.name;
        EXPECT_EQ(LoadAnimImage(d.file(b.name), 4, 4, 1), nullptr) << b.name;
        // Two failed loads of one path add a single entry, so the list holds distinct paths. The
        // count is read before the first load, as that is the one that adds it.
        EXPECT_EQ(MissingFileCount(), before + 1) << b.name;
        EXPECT_EQ(MissingFiles().back(), d.file(b.name));
    }
    EXPECT_EQ(LoadImage(d.file("nothere.png")), nullptr);
    EXPECT_EQ(MissingFiles().back(), d.file("nothere.png"));
    EXPECT_EQ(LoadImage(d.path), nullptr);   // a folder
}

TEST(ImageLoad, AnimationCellsAreCutRowByRowAndTooFewCellsGiveNone) {
    vt::StartPlatform();
    TempDir d;
    SetAutoCentreHandle(false);
    // 13 x 9 with 4 x 4 cells: 3 per row, 2 rows; the odd column and row are ignored.
    std::vector<uint8_t> px = vt::Fill(13, 9, 0, 0, 0, 0);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 13; x++) {
            // Cells are numbered row by row: (5, 6) is in cell 1 * 3 + 1 = 4, with red 80. The
            // leftover column and row get 9, so red 180, which none of the six frames may show.
            int cell = (x < 12 && y < 8) ? (y / 4) * 3 + x / 4 : 9;
            uint8_t *p = &px[(y * 13 + x) * 4];
            p[0] = (uint8_t)(cell * 20);
            p[1] = (uint8_t)(x % 4);
            p[2] = (uint8_t)(y % 4);
            p[3] = 255;
        }
    d.write("anim.png", vt::MakeRGBAPNG(13, 9, px));
    Image img = LoadAnimImage(d.file("anim.png"), 4, 4, 6);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageFrames(img), 6);
    EXPECT_EQ(ImageWidth(img), 4);
    EXPECT_EQ(ImageHeight(img), 4);
    // Red names the cell, green and blue the place inside it, so a wrong cell order and a shifted
    // cut both fail.
    for (int f = 0; f < 6; f++)
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                ASSERT_EQ(Px(img, f, x, y), (std::array<int, 4>{f * 20, x, y, 255})) << f << " " << x << "," << y;
    Image fewer = LoadAnimImage(d.file("anim.png"), 4, 4, 4);
    ASSERT_NE(fewer, nullptr);
    EXPECT_EQ(ImageFrames(fewer), 4);
    EXPECT_EQ(Px(fewer, 3, 0, 0)[0], 60);   // second row, first cell
    // Read after the two good loads, so that only the refused calls below can raise it.
    int before = MissingFileCount();
    // The picture holds 3 * 2 = 6 whole cells, so a seventh can't be cut. The load gives nothing
    // at all rather than the six that exist.
    EXPECT_EQ(LoadAnimImage(d.file("anim.png"), 4, 4, 7), nullptr);
    EXPECT_EQ(LoadAnimImage(d.file("anim.png"), 14, 4, 1), nullptr);   // wider than the picture
    // A cell width of 0 has to be refused before the picture's width is divided by it.
    EXPECT_EQ(LoadAnimImage(d.file("anim.png"), 0, 4, 1), nullptr);
    EXPECT_EQ(LoadAnimImage(d.file("anim.png"), 4, 4, 0), nullptr);
    EXPECT_EQ(MissingFileCount(), before + 1);   // one distinct path
    FreeImage(img);
    FreeImage(fewer);
}

TEST(ImageLoad, HandlesFollowTheAutoCentreFlagAtLoadTime) {
    vt::StartPlatform();
    TempDir d;
    d.write("odd.png", vt::MakeRGBAPNG(7, 5, vt::Fill(7, 5, 1, 1, 1)));
    d.write("cells.png", vt::MakeRGBAPNG(10, 6, vt::Fill(10, 6, 1, 1, 1)));
    SetAutoCentreHandle(true);
    EXPECT_TRUE(GetAutoCentreHandle());
    Image centred = LoadImage(d.file("odd.png"));
    // The sheet is 10 x 6 and holds exactly four cells of 5 x 3. Centring on the sheet would give
    // 5 and 3, centring on a frame gives 2 and 1.
    Image cells = LoadAnimImage(d.file("cells.png"), 5, 3, 4);
    std::vector<uint8_t> px = vt::Fill(9, 4, 1, 1, 1);
    Image made = CreateImageRGBA(px.data(), 9, 4);
    SetAutoCentreHandle(false);
    // The same file as centred, loaded with the flag off: the handle belongs to the image, not to
    // the file.
    Image corner = LoadImage(d.file("odd.png"));
    ASSERT_TRUE(centred && cells && made && corner);
    EXPECT_EQ(ImageHandleX(centred), 3);   // 7 div 2
    EXPECT_EQ(ImageHandleY(centred), 2);   // 5 div 2
    EXPECT_EQ(ImageHandleX(cells), 2);     // of one frame
    EXPECT_EQ(ImageHandleY(cells), 1);
    EXPECT_EQ(ImageHandleX(made), 4);
    EXPECT_EQ(ImageHandleY(made), 2);
    EXPECT_EQ(ImageHandleX(corner), 0);
    EXPECT_EQ(ImageHandleY(corner), 0);
    // the flag only matters while loading
    EXPECT_EQ(ImageHandleX(centred), 3);
    // A handle may be fractional or lie outside the picture. CentreImageHandle then replaces both
    // values whatever the flag says, as it is off here.
    SetImageHandle(corner, 1.5f, -2);
    EXPECT_EQ(ImageHandleX(corner), 1.5f);
    EXPECT_EQ(ImageHandleY(corner), -2);
    CentreImageHandle(corner);
    EXPECT_EQ(ImageHandleX(corner), 3);
    EXPECT_EQ(ImageHandleY(corner), 2);
    // none is harmless
    SetImageHandle(nullptr, 1, 1);
    CentreImageHandle(nullptr);
    EXPECT_EQ(ImageWidth(nullptr), 0);
    EXPECT_EQ(ImageFrames(nullptr), 0);
    EXPECT_EQ(ImagePixelAlpha(nullptr, 0, 0, 0), 0);
    // x = 7 is one past the last column, and frame 1 is one past the only frame. Both must answer
    // 0 instead of reading outside the buffer.
    EXPECT_EQ(ImagePixelAlpha(centred, 0, 7, 0), 0);
    EXPECT_EQ(ImagePixelAlpha(centred, 1, 0, 0), 0);
    FreeImage(nullptr);
    for (Image i : {centred, cells, made, corner}) FreeImage(i);
}

TEST(ImageLoad, CreateImageRgbaRejectsBadSizes) {
    vt::StartPlatform();
    // All black and opaque, so a black mask applied to given pixels would show as alpha 0 in the
    // last check.
    std::vector<uint8_t> px = vt::Fill(2, 2, 0, 0, 0, 255);
    EXPECT_EQ(CreateImageRGBA(nullptr, 2, 2), nullptr);
    EXPECT_EQ(CreateImageRGBA(px.data(), 0, 2), nullptr);
    EXPECT_EQ(CreateImageRGBA(px.data(), 2, -1), nullptr);
    Image img = CreateImageRGBA(px.data(), 2, 2);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImagePixelAlpha(img, 0, 1, 1), 255);   // given pixels keep their black
    FreeImage(img);
}

}  // namespace
