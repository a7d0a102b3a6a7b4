// A display on SDL's dummy driver for tests of the frame's drawing code.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "frame/display.h"
#include "platform/platform.h"

inline void EnsureTestDisplay() {
    static bool done = false;
    if (done) return;
    done = true;
    PlatformOptions opt;
    opt.headless = true;
    opt.virtualclock = true;
    opt.noaudio = true;
    PlatformConfigure(opt);
    PlatformInit();
    OpenDisplay(1024, 768, 0, 60);
    screenw = 1024;
    screenh = 768;
}

// A solid image of w x h pixels (one frame, or cols x rows cells of cw x ch).
inline Image SolidImage(int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 50;
        px[i + 3] = alpha;
    }
    return CreateImageRGBA(px.data(), w, h);
}

struct DrawCapture {
    DrawCapture() {
        ClearDrawRecords();
        SetDrawRecording(true);
    }
    ~DrawCapture() {
        SetDrawRecording(false);
        ClearDrawRecords();
    }
    const std::vector<DrawRecord> &records() const { return DrawRecords(); }
};

#include <zlib.h>

#include <cstdio>
#include <string>

// Writes an RGBA picture as a PNG file (for loaders under test).
inline bool WriteTestPNG(const std::string &path, int w, int h, const std::vector<uint8_t> &rgba) {
    auto be32 = [](std::string &s, uint32_t v) {
        s += (char)(v >> 24);
        s += (char)(v >> 16);
        s += (char)(v >> 8);
        s += (char)v;
    };
    auto chunk = [&](std::string &out, const char *type, const std::string &data) {
        be32(out, (uint32_t)data.size());
        std::string td = std::string(type, 4) + data;
        out += td;
        be32(out, (uint32_t)crc32(0, (const Bytef *)td.data(), (uInt)td.size()));
    };
    std::string raw;
    for (int y = 0; y < h; y++) {
        raw += '\0';
        raw.append((const char *)rgba.data() + (size_t)y * w * 4, (size_t)w * 4);
    }
    uLongf zlen = compressBound(raw.size());
    std::string z(zlen, '\0');
    if (compress2((Bytef *)&z[0], &zlen, (const Bytef *)raw.data(), raw.size(), 6) != Z_OK) return false;
    z.resize(zlen);
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += (char)8;
    ihdr += (char)6;
    ihdr += std::string(3, '\0');
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    return true;
}

// A picture of cols x rows opaque cells of cw x ch, loaded as an animation image.
inline Image CellImage(int cw, int ch, int cols, int rows, int count) {
    std::vector<uint8_t> px((size_t)cw * cols * ch * rows * 4, 255);
    char tmpl[] = "/tmp/cv2cells-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    std::string path = std::string(tmpl) + ".png";
    WriteTestPNG(path, cw * cols, ch * rows, px);
    Image img = LoadAnimImage(path, cw, ch, count);
    std::remove(path.c_str());
    std::remove(tmpl);
    return img;
}

#include <cmath>

// Writes a mono 16-bit 44.1 kHz WAV of n samples of a sine tone.
inline void WriteToneWav(const std::string &path, int n, double amplitude, double hz) {
    std::string d = "RIFF";
    auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) d += (char)(v >> (8 * i)); };
    auto le16 = [&](uint16_t v) { d += (char)v; d += (char)(v >> 8); };
    le32(36 + n * 2);
    d += "WAVEfmt ";
    le32(16); le16(1); le16(1); le32(44100); le32(88200); le16(2); le16(16);
    d += "data";
    le32(n * 2);
    for (int i = 0; i < n; i++) le16((uint16_t)(int16_t)(amplitude * std::sin(i * 2 * M_PI * hz / 44100)));
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
}
