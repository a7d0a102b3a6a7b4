// Drawing for the software renderer: images are put straight into a back buffer of the logical
// size, one pass over the destination pixels they cover. Each screen pixel takes the image pixel
// under its centre (turned and scaled about the handle, nearest pixel), tinted by the colour and
// combined by the blend mode. SDL's own software blits of scaled, turned or tinted textures
// allocate and filter per draw and cost several times more.
//
// Pixels are 32-bit words 0xAARRGGBB (the window's own layout, so presenting is a copy).
#include "platform/p_video_int.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const uint32_t OPAQUE = 0xFF000000u;

// Channel-wise x * a / 255 (rounded) of the red and blue lanes, or of the green lane.
inline uint32_t scalerb(uint32_t p, uint32_t a) {
    uint32_t t = (p & 0xFF00FFu) * a;
    return ((t + 0x800080u + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}
inline uint32_t scaleg(uint32_t p, uint32_t a) {
    uint32_t t = ((p >> 8) & 0xFFu) * a;
    return ((t + 0x80u + (t >> 8)) & 0xFF00u);
}
inline uint32_t scale(uint32_t p, uint32_t a) { return scalerb(p, a) | scaleg(p, a); }

// s over d with weight a (0..255).
inline uint32_t over(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia;
    g = (g + 0x80u + (g >> 8)) & 0xFF00u;
    return OPAQUE | rb | g;
}

// d + s, each channel saturating at 255.
inline uint32_t addsat(uint32_t d, uint32_t s) {
    uint32_t rb = (d & 0xFF00FFu) + (s & 0xFF00FFu);
    uint32_t g = (d & 0xFF00u) + (s & 0xFF00u);
    uint32_t orb = rb & 0x01000100u, og = g & 0x010000u;
    rb = (rb | (orb - (orb >> 8))) & 0xFF00FFu;
    g = (g | (og - (og >> 8))) & 0xFF00u;
    return OPAQUE | rb | g;
}

struct Tint {
    uint32_t r, g, b;
    inline uint32_t apply(uint32_t s) const {
        uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        auto mul = [](uint32_t x, uint32_t c) {
            uint32_t t = x * c;
            return (t + 128 + (t >> 8)) >> 8;
        };
        return (s & 0xFF000000u) | (mul(sr, r) << 16) | (mul(sg, g) << 8) | mul(sb, b);
    }
};

// One blend mode: put(d, s) combines one source pixel into one destination pixel.
template <int BLEND, bool TINTED, bool FULLALPHA>
struct Put {
    Tint tint;
    uint32_t am;   // alpha 0..255
    inline void operator()(uint32_t &d, uint32_t s) const {
        uint32_t sa = s >> 24;
        if (BLEND == BLEND_MASK) {
            if (sa < 128) return;
            d = OPAQUE | (TINTED ? tint.apply(s) : s);
            return;
        }
        if (TINTED) s = tint.apply(s);
        if (BLEND == BLEND_SOLID) {
            d = OPAQUE | s;
            return;
        }
        uint32_t a = FULLALPHA ? sa : ((sa * am + 128 + ((sa * am) >> 8)) >> 8);
        if (BLEND == BLEND_LIGHT) {
            d = addsat(d, scale(s, a));
            return;
        }
        if (a == 0) return;
        if (BLEND == BLEND_SHADE) {
            // multiply, respecting the source alpha: s * d + d * (1 - a), per channel
            uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
            auto ch = [a](uint32_t sc, uint32_t dc) {
                uint32_t t = sc * dc + dc * (255 - a);
                t = (t + 128 + (t >> 8)) >> 8;
                return t > 255 ? 255u : t;
            };
            d = OPAQUE | (ch(sr, dr) << 16) | (ch(sg, dg) << 8) | ch(sb, db);
        } else {
            d = a == 255 ? (OPAQUE | s) : over(d, s, a);
        }
    }
};

// The source pixels of a frame in the buffer's layout, made on the first draw.
const uint32_t *framepixels(PImage *img, int frame) {
    size_t n = (size_t)img->w * img->h;
    if (img->soft.size() != n * img->frames) {
        img->soft.resize(n * img->frames);
        const uint8_t *p = img->pixels.data();
        for (size_t i = 0; i < img->soft.size(); i++, p += 4)
            img->soft[i] = ((uint32_t)p[3] << 24) | ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
    }
    return img->soft.data() + n * frame;
}

struct Job {
    uint32_t *buf;
    int bw;
    const uint32_t *src;
    int w, h;
    double x, y, c, s, sx, sy, hx, hy;
    int x0, y0, x1, y1;   // the covered box, clipped
};

template <class P>
void raster(const Job &j, const P &put) {
    if (j.s == 0) {
        // Not turned: the image column depends on the screen column only, the row on the row. The
        // columns whose centre falls inside the image form one run.
        static thread_local std::vector<int> cols;
        cols.resize((size_t)(j.x1 - j.x0));
        int first = -1, last = -1;
        for (int px = j.x0; px < j.x1; px++) {
            double ix = (j.c * (px + 0.5 - j.x)) / j.sx + j.hx;
            int col = (ix >= 0 && ix < j.w) ? (int)ix : -1;
            cols[(size_t)(px - j.x0)] = col;
            if (col >= 0) {
                if (first < 0) first = px;
                last = px;
            }
        }
        if (first < 0) return;
        const int *cp = cols.data() - j.x0;
        bool straight = cp[last] - cp[first] == last - first;   // one image column per screen column
        for (int py = j.y0; py < j.y1; py++) {
            double iy = (j.c * (py + 0.5 - j.y)) / j.sy + j.hy;
            if (!(iy >= 0 && iy < j.h)) continue;
            const uint32_t *row = j.src + (size_t)(int)iy * j.w;
            uint32_t *d = j.buf + (size_t)py * j.bw;
            if (straight) {
                const uint32_t *sp = row + cp[first];
                for (int px = first; px <= last; px++) put(d[px], *sp++);
            } else {
                for (int px = first; px <= last; px++) put(d[px], row[cp[px]]);
            }
        }
        return;
    }
    // Turned: walk each row in 16.16 fixed point and keep the pixels whose centre falls inside.
    const double dix = j.c / j.sx, diy = -j.s / j.sy;
    const int32_t fdix = (int32_t)std::lround(dix * 65536.0), fdiy = (int32_t)std::lround(diy * 65536.0);
    const uint32_t fw = (uint32_t)j.w << 16, fh = (uint32_t)j.h << 16;
    for (int py = j.y0; py < j.y1; py++) {
        double vy = py + 0.5 - j.y;
        double vx0 = j.x0 + 0.5 - j.x;
        double ix0 = (j.c * vx0 + j.s * vy) / j.sx + j.hx, iy0 = (-j.s * vx0 + j.c * vy) / j.sy + j.hy;
        double lo = 0, hi = j.x1 - j.x0;
        auto clipspan = [&](double v0, double dv, double limit) {
            if (dv == 0) {
                if (!(v0 >= 0 && v0 < limit)) hi = -1;
                return;
            }
            double a = (0 - v0) / dv, b = (limit - v0) / dv;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::floor(a) - 1);
            hi = std::min(hi, std::ceil(b) + 1);
        };
        clipspan(ix0, dix, j.w);
        clipspan(iy0, diy, j.h);
        if (hi <= lo) continue;
        int k0 = std::max(0, (int)lo), k1 = std::min(j.x1 - j.x0, (int)hi);
        uint32_t *d = j.buf + (size_t)py * j.bw + j.x0;
        int32_t fx = (int32_t)std::floor((ix0 + dix * k0) * 65536.0);
        int32_t fy = (int32_t)std::floor((iy0 + diy * k0) * 65536.0);
        for (int k = k0; k < k1; k++, fx += fdix, fy += fdiy) {
            if ((uint32_t)fx < fw && (uint32_t)fy < fh) put(d[k], j.src[(size_t)(fy >> 16) * j.w + (fx >> 16)]);
        }
    }
}

template <int BLEND>
void rastermode(const Job &j, const Tint &t, uint32_t am, bool tinted) {
    if (tinted) {
        if (am == 255) raster(j, Put<BLEND, true, true>{t, am});
        else raster(j, Put<BLEND, true, false>{t, am});
    } else {
        if (am == 255) raster(j, Put<BLEND, false, true>{t, am});
        else raster(j, Put<BLEND, false, false>{t, am});
    }
}

}  // namespace

void SoftDraw(uint32_t *buf, int bw, int bh, PImage *img, int frame, float x, float y, const SoftState &st) {
    if (!buf || !img || frame < 0 || frame >= img->frames || st.sx == 0 || st.sy == 0) return;
    uint32_t am = (uint32_t)std::max(0, std::min(255, st.alpha255));
    if (st.blend != BLEND_MASK && st.blend != BLEND_SOLID && am == 0) return;
    Job j;
    j.buf = buf;
    j.bw = bw;
    j.w = img->w;
    j.h = img->h;
    j.x = x;
    j.y = y;
    // Screen point p shows image point ((c vx + s vy) / sx + hx, (-s vx + c vy) / sy + hy), v = p - (x, y).
    double rad = (double)st.rot * M_PI / 180.0;
    j.c = st.rot == 0 ? 1 : std::cos(rad);
    j.s = st.rot == 0 ? 0 : std::sin(rad);
    j.sx = st.sx;
    j.sy = st.sy;
    j.hx = img->hx;
    j.hy = img->hy;
    // the covered box: the four corners forward
    double minx = 1e30, miny = 1e30, maxx = -1e30, maxy = -1e30;
    const double cu[4] = {0, (double)j.w, 0, (double)j.w}, cv[4] = {0, 0, (double)j.h, (double)j.h};
    for (int k = 0; k < 4; k++) {
        double ux = (cu[k] - j.hx) * j.sx, uy = (cv[k] - j.hy) * j.sy;
        double px = x + j.c * ux - j.s * uy, py = y + j.s * ux + j.c * uy;
        minx = std::min(minx, px), maxx = std::max(maxx, px);
        miny = std::min(miny, py), maxy = std::max(maxy, py);
    }
    if (!(maxx > -1e9 && minx < 1e9 && maxy > -1e9 && miny < 1e9)) return;
    j.x0 = std::max({st.clipx0, 0, (int)std::floor(minx) - 1});
    j.x1 = std::min({st.clipx1, bw, (int)std::ceil(maxx) + 1});
    j.y0 = std::max({st.clipy0, 0, (int)std::floor(miny) - 1});
    j.y1 = std::min({st.clipy1, bh, (int)std::ceil(maxy) + 1});
    if (j.x0 >= j.x1 || j.y0 >= j.y1) return;
    j.src = framepixels(img, frame);
    Tint t{(uint32_t)st.r, (uint32_t)st.g, (uint32_t)st.b};
    bool tinted = st.r != 255 || st.g != 255 || st.b != 255;
    switch (st.blend) {
    case BLEND_MASK: rastermode<BLEND_MASK>(j, t, am, tinted); break;
    case BLEND_SOLID: rastermode<BLEND_SOLID>(j, t, am, tinted); break;
    case BLEND_LIGHT: rastermode<BLEND_LIGHT>(j, t, am, tinted); break;
    case BLEND_SHADE: rastermode<BLEND_SHADE>(j, t, am, tinted); break;
    default: rastermode<BLEND_ALPHA>(j, t, am, tinted); break;
    }
}
