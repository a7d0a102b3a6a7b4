// Images: loading, frames, handles, device textures and pixel-exact overlap.
//
// Every image keeps its decoded RGBA pixels for its whole life. Device
// textures are made from them on the first draw of a frame and again after a
// display switch or a renderer reset, so an image never goes stale.
#include "platform/p_video_int.h"

#include <algorithm>
#include <cmath>

static bool g_autocentre = false;
static PImage *g_images = nullptr;   // every live image, for dropping textures

void SetAutoCentreHandle(bool on) { g_autocentre = on; }
bool GetAutoCentreHandle() { return g_autocentre; }

// ---------------------------------------------------------------- building
static void ComputeSolidBoxes(PImage *img) {
    img->solid.assign(img->frames, SolidBox{0, 0, 0, 0});
    for (int f = 0; f < img->frames; f++) {
        const uint8_t *px = img->pixels.data() + (size_t)f * img->w * img->h * 4;
        int x0 = img->w, y0 = img->h, x1 = 0, y1 = 0;
        for (int y = 0; y < img->h; y++) {
            const uint8_t *row = px + (size_t)y * img->w * 4;
            for (int x = 0; x < img->w; x++) {
                if (row[x * 4 + 3] >= 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            }
        }
        if (x1 > x0) img->solid[f] = SolidBox{x0, y0, x1, y1};
    }
}

// Cuts count cells of cw x ch from a picture of pw x ph, row by row from the top-left.
static PImage *BuildImage(const std::vector<uint8_t> &pic, int pw, int ph, int cw, int ch, int count,
                          int flags) {
    PImage *img = new PImage;
    img->w = cw;
    img->h = ch;
    img->frames = count;
    img->flags = flags;
    img->pixels.resize((size_t)count * cw * ch * 4);
    int perrow = pw / cw;
    for (int f = 0; f < count; f++) {
        int cx = (f % perrow) * cw, cy = (f / perrow) * ch;
        uint8_t *dst = img->pixels.data() + (size_t)f * cw * ch * 4;
        for (int y = 0; y < ch; y++)
            std::copy_n(pic.data() + ((size_t)(cy + y) * pw + cx) * 4, (size_t)cw * 4,
                        dst + (size_t)y * cw * 4);
    }
    img->tex.assign(count, nullptr);
    img->masktex.assign(count, nullptr);
    ComputeSolidBoxes(img);
    if (g_autocentre) {
        img->hx = (float)(cw / 2);
        img->hy = (float)(ch / 2);
    }
    img->next = g_images;
    if (g_images) g_images->prev = img;
    g_images = img;
    return img;
}

// Reads and decodes a picture file; masked pictures without transparency
// of their own lose their exactly black pixels.
static bool LoadPicture(const std::string &gamepath, int flags, std::vector<uint8_t> &rgba, int &w,
                        int &h) {
    std::vector<uint8_t> file;
    if (!ReadWholeFile(gamepath, file)) return false;
    bool hasalpha = false;
    bool ok;
    if (file.size() >= 8 && file[0] == 0x89 && file[1] == 'P' && file[2] == 'N' && file[3] == 'G')
        ok = DecodePNG(file.data(), file.size(), rgba, w, h, hasalpha);
    else
        ok = DecodeJPEG(file.data(), file.size(), rgba, w, h);
    if (!ok) return false;
    if ((flags & IMAGE_MASKED) && !hasalpha) {
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
    }
    return true;
}

Image LoadImage(const std::string &gamepath, int flags) {
    std::vector<uint8_t> rgba;
    int w, h;
    if (!LoadPicture(gamepath, flags, rgba, w, h)) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    return BuildImage(rgba, w, h, w, h, 1, flags);
}

Image LoadAnimImage(const std::string &gamepath, int cellw, int cellh, int count, int flags) {
    std::vector<uint8_t> rgba;
    int w, h;
    if (cellw <= 0 || cellh <= 0 || count <= 0 || !LoadPicture(gamepath, flags, rgba, w, h)) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    int64_t cells = (int64_t)(w / cellw) * (h / cellh);
    if (cells < count) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    return BuildImage(rgba, w, h, cellw, cellh, count, flags);
}

Image CreateImageRGBA(const uint8_t *rgba, int w, int h, int flags) {
    if (!rgba || w <= 0 || h <= 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE ||
        (uint64_t)w * h > IMAGE_MAX_PIXELS)
        return nullptr;
    std::vector<uint8_t> pic(rgba, rgba + (size_t)w * h * 4);
    return BuildImage(pic, w, h, w, h, 1, flags);
}

static void DropTextures(PImage *img) {
    for (SDL_Texture *&t : img->tex)
        if (t) SDL_DestroyTexture(t), t = nullptr;
    for (SDL_Texture *&t : img->masktex)
        if (t) SDL_DestroyTexture(t), t = nullptr;
}

void FreeImage(Image img) {
    if (!img) return;
    DropTextures(img);
    if (img->prev) img->prev->next = img->next;
    else g_images = img->next;
    if (img->next) img->next->prev = img->prev;
    delete img;
}

void ImageDropAllTextures() {
    for (PImage *i = g_images; i; i = i->next) DropTextures(i);
}

SDL_Texture *ImageFrameTexture(PImage *img, int frame, bool mask) {
    SDL_Renderer *r = VideoRenderer();
    if (!r || !img || frame < 0 || frame >= img->frames) return nullptr;
    SDL_Texture *&slot = mask ? img->masktex[frame] : img->tex[frame];
    if (slot) return slot;
    SDL_Texture *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->w, img->h);
    if (!t) return nullptr;
    const uint8_t *src = img->pixels.data() + (size_t)frame * img->w * img->h * 4;
    if (mask) {
        std::vector<uint8_t> m(src, src + (size_t)img->w * img->h * 4);
        for (size_t i = 3; i < m.size(); i += 4) m[i] = m[i] >= 128 ? 255 : 0;
        SDL_UpdateTexture(t, nullptr, m.data(), img->w * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, src, img->w * 4);
    }
    SDL_SetTextureScaleMode(t, (img->flags & IMAGE_FILTERED) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    slot = t;
    return t;
}

// ---------------------------------------------------------------- queries and handles
int ImageWidth(Image img) { return img ? img->w : 0; }
int ImageHeight(Image img) { return img ? img->h : 0; }
int ImageFrames(Image img) { return img ? img->frames : 0; }

void SetImageHandle(Image img, float x, float y) {
    if (!img) return;
    img->hx = x;
    img->hy = y;
}

void CentreImageHandle(Image img) {
    if (!img) return;
    img->hx = (float)(img->w / 2);
    img->hy = (float)(img->h / 2);
}

float ImageHandleX(Image img) { return img ? img->hx : 0.0f; }
float ImageHandleY(Image img) { return img ? img->hy : 0.0f; }

int ImagePixelAlpha(Image img, int frame, int x, int y) {
    if (!img || frame < 0 || frame >= img->frames || x < 0 || y < 0 || x >= img->w || y >= img->h) return 0;
    return img->pixels[(((size_t)frame * img->h + y) * img->w + x) * 4 + 3];
}

// ---------------------------------------------------------------- overlap
// Both images are drawn under the same scale and rotation T, so image A's
// pixel space maps onto image B's by a pure translation:
//   q = p - hA + hB + T^-1 (posA - posB).
// Pixel cells that only touch along an edge do not overlap.
static inline bool Solid(const PImage *img, int frame, int x, int y) {
    return img->pixels[(((size_t)frame * img->h + y) * img->w + x) * 4 + 3] >= 128;
}

// Snaps a coordinate that is an integer but for rounding noise (cos 90 is not 0 in floats).
static double Snap(double v) {
    double r = std::round(v);
    return std::fabs(v - r) < 1e-4 ? r : v;
}

// Overlap of A's solid pixels, shifted by (dx, dy) into B's space, with B's.
static bool OverlapShifted(const PImage *a, int af, const PImage *b, int bf, double dx, double dy) {
    const SolidBox &sa = a->solid[af], &sb = b->solid[bf];
    if (sa.x1 <= sa.x0 || sb.x1 <= sb.x0) return false;
    // Cell i of A spans (i + dx, i + 1 + dx) in B's space.
    // It meets B's solid box with a positive length when lo < i < hi (touching does not count).
    double lox = sb.x0 - dx - 1, hix = sb.x1 - dx;
    double loy = sb.y0 - dy - 1, hiy = sb.y1 - dy;
    if (hix < sa.x0 || lox > sa.x1 || hiy < sa.y0 || loy > sa.y1) return false;
    int ix0 = (int)std::floor(lox) + 1, ix1 = (int)std::ceil(hix) - 1;
    int iy0 = (int)std::floor(loy) + 1, iy1 = (int)std::ceil(hiy) - 1;
    ix0 = std::max(ix0, sa.x0);
    iy0 = std::max(iy0, sa.y0);
    ix1 = std::min(ix1, sa.x1 - 1);
    iy1 = std::min(iy1, sa.y1 - 1);
    if (ix0 > ix1 || iy0 > iy1) return false;
    bool intx = dx == std::floor(dx), inty = dy == std::floor(dy);
    int ox = (int)std::floor(dx), oy = (int)std::floor(dy);
    for (int iy = iy0; iy <= iy1; iy++) {
        int by0 = iy + oy, by1 = inty ? by0 : by0 + 1;
        for (int ix = ix0; ix <= ix1; ix++) {
            if (!Solid(a, af, ix, iy)) continue;
            int bx0 = ix + ox, bx1 = intx ? bx0 : bx0 + 1;
            for (int by = by0; by <= by1; by++) {
                if (by < sb.y0 || by >= sb.y1) continue;
                for (int bx = bx0; bx <= bx1; bx++)
                    if (bx >= sb.x0 && bx < sb.x1 && Solid(b, bf, bx, by)) return true;
            }
        }
    }
    return false;
}

bool ImagesOverlap(Image a, float ax, float ay, int aframe, Image b, float bx, float by, int bframe) {
    if (!a || !b || aframe < 0 || aframe >= a->frames || bframe < 0 || bframe >= b->frames) return false;
    double sx = GetDrawScaleX(), sy = GetDrawScaleY();
    if (!(sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy))) return false;
    double rad = (double)GetDrawRotation() * M_PI / 180.0;
    double c = std::cos(rad), s = std::sin(rad);
    // T = R S; T^-1 v = S^-1 R^-1 v.
    double vx = (double)ax - bx, vy = (double)ay - by;
    double rx = c * vx + s * vy, ry = -s * vx + c * vy;
    double dx = Snap(rx / sx - a->hx + b->hx);
    double dy = Snap(ry / sy - a->hy + b->hy);
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    // Walk the smaller image's pixels.
    if ((int64_t)a->w * a->h <= (int64_t)b->w * b->h) return OverlapShifted(a, aframe, b, bframe, dx, dy);
    return OverlapShifted(b, bframe, a, aframe, -dx, -dy);
}
