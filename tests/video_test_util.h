// Helpers for the display and image tests: a temporary folder, the headless
// display, and writers of small PNG and JPEG fixtures.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "platform/platform.h"

namespace vt {

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/cv2video-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string &name) const { return path + "/" + name; }
    void write(const std::string &name, const std::vector<uint8_t> &bytes) const {
        std::ofstream(file(name), std::ios::binary).write((const char *)bytes.data(), (std::streamsize)bytes.size());
    }
};

// The platform on SDL's dummy driver, started once per process.
inline void StartPlatform() {
    static bool started = false;
    if (started) return;
    started = true;
    PlatformOptions o;
    o.headless = true;
    o.virtualclock = true;
    o.noaudio = true;
    PlatformConfigure(o);
    SetAppTitle("Coralvane 2 test");
    PlatformInit();
}

// A small window of w x h with the logical size w x h.
inline bool OpenSmallDisplay(int w = 64, int h = 48) {
    StartPlatform();
    if (!OpenDisplay(w, h, 0, 60)) return false;
    SetResolution(w, h);
    return DisplayIsOpen();
}

// A PNG file built from raw rows in the file's own layout.
struct PngSpec {
    int w = 0, h = 0;
    int colortype = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;         // h rows of the packed file layout
    std::vector<png_color> palette;
    std::vector<uint8_t> trnsalpha;    // palette alphas
    bool graytrns = false;             // a tRNS key for gray / RGB
    png_color_16 trnskey = {};
};

inline void PngWriteFn(png_structp p, png_bytep d, png_size_t n) {
    auto *out = (std::vector<uint8_t> *)png_get_io_ptr(p);
    out->insert(out->end(), d, d + n);
}
inline void PngFlushFn(png_structp) {}

inline std::vector<uint8_t> MakePNG(const PngSpec &s) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "fixture PNG could not be written";
        return {};
    }
    png_set_write_fn(png, &out, PngWriteFn, PngFlushFn);
    png_set_IHDR(png, info, s.w, s.h, s.depth, s.colortype,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), (int)s.palette.size());
    if (!s.trnsalpha.empty())
        png_set_tRNS(png, info, s.trnsalpha.data(), (int)s.trnsalpha.size(), nullptr);
    if (s.graytrns) png_set_tRNS(png, info, nullptr, 0, &s.trnskey);
    png_write_info(png, info);
    size_t stride = s.rows.size() / s.h;
    std::vector<png_bytep> rows(s.h);
    for (int y = 0; y < s.h; y++) rows[y] = (png_bytep)s.rows.data() + y * stride;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit RGBA PNG.
inline std::vector<uint8_t> MakeRGBAPNG(int w, int h, const std::vector<uint8_t> &rgba) {
    PngSpec s;
    s.w = w;
    s.h = h;
    s.colortype = PNG_COLOR_TYPE_RGB_ALPHA;
    s.rows = rgba;
    return MakePNG(s);
}

// A baseline JPEG of RGB (components 3) or gray (components 1) pixels.
inline std::vector<uint8_t> MakeJPEG(int w, int h, int components, const std::vector<uint8_t> &pixels,
                                     int quality = 95) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = (JSAMPROW)pixels.data() + (size_t)c.next_scanline * w * components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// A w x h picture of one colour.
inline std::vector<uint8_t> Fill(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

}  // namespace vt
