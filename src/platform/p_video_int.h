// Between the display, image and codec modules of the platform only.
#pragma once
#include "platform/p_internal.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The largest picture the decoders accept (either side, and in total).
enum { IMAGE_MAX_SIDE = 16384 };
static const uint64_t IMAGE_MAX_PIXELS = 64ull * 1024 * 1024;

// Decoders: RGBA rows, top to bottom. hasalpha tells whether the file
// carried transparency (an alpha channel or a tRNS chunk). False on any
// damage; nothing is printed.
bool DecodePNG(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h,
               bool &hasalpha);
bool DecodeJPEG(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h);
// PNG (colour type RGBA, 8 bits) of RGBA rows.
bool EncodePNG(const uint8_t *rgba, int w, int h, std::vector<uint8_t> &out);
// Entry 0 of an ICO file: a PNG payload or a 32-bit DIB.
bool DecodeICO(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, int &w, int &h);

// One solid box per frame: the smallest rectangle holding every pixel with
// alpha >= 128 (x0 == x1 when the frame has none).
struct SolidBox {
    int x0, y0, x1, y1;
};

struct DecodeJob;   // a picture being decoded on a worker thread (p_image.cpp)

struct PImage {
    int w = 0, h = 0;       // one frame
    int frames = 0;
    float hx = 0, hy = 0;   // handle
    int flags = 0;
    std::vector<uint8_t> pixels;            // frames * w * h * 4, frame after frame (given up once
                                            // the software drawing has its own copy in soft)
    std::vector<SDL_Texture *> tex;         // per frame, built on first draw
    std::vector<SDL_Texture *> masktex;     // per frame, alpha thresholded at 128
    std::vector<SolidBox> solid;            // per frame
    std::vector<uint32_t> soft;             // the pixels as 0xAARRGGBB words, for the software drawing
    std::vector<int32_t> softspan;          // per frame and row: first column not clear, one past the last
    std::vector<SolidBox> softbox;          // per frame: the box of the pixels not clear
    std::vector<uint8_t> softopaque;        // per frame and row: 1 when every pixel is opaque
    std::vector<int32_t> softrun;           // per frame and row: the longest run of opaque pixels [a, b)
    std::string gamepath;                   // the file it came from ("" for a made one)
    PImage *prev = nullptr, *next = nullptr;   // list of every live image
    std::shared_ptr<DecodeJob> pending;     // until the pixels and solid boxes are in
};

// Waits for an image whose pixels are still being decoded and takes them in (pixels, solid
// boxes); every reader of pixels, solid or soft calls it first. Cheap once the image is ready.
inline void ImageReady(PImage *img) {
    void ImageTakeDecoded(PImage *);
    if (img && img->pending) ImageTakeDecoded(img);
}

// The alpha of pixel i (counted over the frames, row by row) of an image that is ready: from the
// RGBA pixels, or from the software drawing's words once they took their place.
inline uint8_t ImageAlphaAt(const PImage *img, size_t i) {
    if (!img->pixels.empty()) return img->pixels[i * 4 + 3];
    return i < img->soft.size() ? (uint8_t)(img->soft[i] >> 24) : 0;
}

SDL_Renderer *VideoRenderer();   // nullptr while no display is open
// Texture of a frame for the renderer of the moment (built lazily);
// mask = the copy whose alpha is 0 or 255. nullptr when it cannot be made.
SDL_Texture *ImageFrameTexture(PImage *img, int frame, bool mask);
// Destroys every image texture (before the renderer goes away or after a
// device reset); they are rebuilt on their next draw.
void ImageDropAllTextures();

// The software renderer's own drawing (p_softdraw.cpp): the drawing state of one draw and the
// clip rectangle [x0, x1) x [y0, y1).
struct SoftState {
    int r, g, b;      // colour 0..255
    int alpha255;     // alpha 0..255
    int blend;        // BLEND_*
    float rot, sx, sy;
    int clipx0, clipy0, clipx1, clipy1;
};
// The clear of the back buffer put off row by row: a row stays to be cleared to black until a
// draw blends over it or the frame is shown, and the draws that only put pixels of their own
// (opaque pictures) mark the run [lo, hi) they covered, which the clear then leaves out. A game
// frame whose background covers the screen never clears at all.
struct SoftRows {
    std::vector<uint8_t> pending;   // per row: 1 while it is still to be cleared
    std::vector<int> lo, hi;        // per row: the run already covered
    int w = 0;                      // the buffer's width when they were set
};
// Clears what is left of row y (of w pixels) and ends its pending state.
void SoftRowFlush(SoftRows &rows, uint32_t *buf, int stride, int w, int y);

// Draws a frame with its handle at (x, y) into a buffer of bw x bh pixels 0xXXRRGGBB, rows
// `stride` pixels apart; rows (may be nullptr) tells which rows are still to be cleared.
void SoftDraw(uint32_t *buf, int stride, int bw, int bh, PImage *img, int frame, float x, float y, const SoftState &st,
              SoftRows *rows = nullptr);

// Pictures drawn untinted at full alpha in alpha blending, unturned and unscaled or nearly so
// (the waving strips), have the longest run of opaque pixels of each row copied instead of
// blended: the same pixels, a plain copy. Off only for the tests that compare the two;
// SoftCopiedPixels counts the pixels copied so since the start.
void SetSoftOpaqueCopy(bool on);
int64_t SoftCopiedPixels();

// Whether an OpenGL renderer string names a software rasterizer (llvmpipe, softpipe, swrast).
bool RendererNameIsSoftwareRasterizer(const std::string &glrenderer);
// Why the renderer of this run was chosen, "" before the first display opened.
const char *RendererChoiceReason();
