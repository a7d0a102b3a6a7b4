// Drawing for the software renderer: images are put straight into a back buffer of the logical
// size, one pass over the destination pixels they cover. Each screen pixel takes the image pixel
// under its centre (turned and scaled about the handle, nearest pixel), tinted by the colour and
// combined by the blend mode. SDL's own software blits of scaled, turned or tinted textures
// allocate and filter per draw and cost several times more.
//
// Pixels are 32-bit words 0xXXRRGGBB (the window's own layout, so presenting is a copy).
#include "platform/p_video_int.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool g_opaquecopy = true;
int64_t g_copied = 0;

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

// Four pixels at a time (SSE2): s over d, or d + s, with the source alpha times am.
inline __m128i alphas(__m128i half, uint32_t am) {
    // the alpha lane of each of the two pixels in 16-bit lanes, copied into its four lanes
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, 0xFF), 0xFF);
    if (am != 255) {
        __m128i t = _mm_mullo_epi16(a, _mm_set1_epi16((short)am));
        a = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)), 8);
    }
    return a;
}
inline __m128i div255x(__m128i t) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)), 8);
}

void rowover_sse2(uint32_t *d, const uint32_t *s, int n, uint32_t am) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32((int)OPAQUE);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i S = _mm_loadu_si128((const __m128i *)(s + i));
        __m128i sa = _mm_srli_epi32(S, 24);
        int none = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero));
        if (none == 0xFFFF) continue;   // four clear pixels
        if (am == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128((__m128i *)(d + i), _mm_or_si128(S, opaque));
            continue;
        }
        __m128i D = _mm_loadu_si128((const __m128i *)(d + i));
        __m128i sl = _mm_unpacklo_epi8(S, zero), sh = _mm_unpackhi_epi8(S, zero);
        __m128i dl = _mm_unpacklo_epi8(D, zero), dh = _mm_unpackhi_epi8(D, zero);
        __m128i al = alphas(sl, am), ah = alphas(sh, am);
        __m128i rl = div255x(_mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(full, al))));
        __m128i rh = div255x(_mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(full, ah))));
        _mm_storeu_si128((__m128i *)(d + i), _mm_or_si128(_mm_packus_epi16(rl, rh), opaque));
    }
    for (; i < n; i++) {
        uint32_t sp = s[i], sa = sp >> 24;
        uint32_t a = am == 255 ? sa : ((sa * am + 128 + ((sa * am) >> 8)) >> 8);
        if (a == 0) continue;
        d[i] = a == 255 ? (OPAQUE | sp) : over(d[i], sp, a);
    }
}

void rowadd_sse2(uint32_t *d, const uint32_t *s, int n, uint32_t am) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32((int)OPAQUE);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i S = _mm_loadu_si128((const __m128i *)(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(S, 24), zero)) == 0xFFFF) continue;
        __m128i D = _mm_loadu_si128((const __m128i *)(d + i));
        __m128i sl = _mm_unpacklo_epi8(S, zero), sh = _mm_unpackhi_epi8(S, zero);
        __m128i tl = div255x(_mm_mullo_epi16(sl, alphas(sl, am)));
        __m128i th = div255x(_mm_mullo_epi16(sh, alphas(sh, am)));
        _mm_storeu_si128((__m128i *)(d + i), _mm_or_si128(_mm_adds_epu8(D, _mm_packus_epi16(tl, th)), opaque));
    }
    for (; i < n; i++) {
        uint32_t sp = s[i], sa = sp >> 24;
        uint32_t a = am == 255 ? sa : ((sa * am + 128 + ((sa * am) >> 8)) >> 8);
        d[i] = addsat(d[i], scale(sp, a));
    }
}

// The same blends eight pixels at a time where the processor has AVX2: the 256-bit unpacks and
// packs work within each 128-bit half, so the pixels come back in their order, and every lane
// does the arithmetic of the four-pixel version exactly. The last one to seven pixels of a row are
// loaded and stored masked, with the same arithmetic.
__attribute__((target("avx2"))) inline __m256i alphas8(__m256i half, uint32_t am) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(half, 0xFF), 0xFF);
    if (am != 255) {
        __m256i t = _mm256_mullo_epi16(a, _mm256_set1_epi16((short)am));
        a = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), _mm256_srli_epi16(t, 8)), 8);
    }
    return a;
}
__attribute__((target("avx2"))) inline __m256i div255x8(__m256i t) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) void rowover_avx2(uint32_t *d, const uint32_t *s, int n, uint32_t am) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i opaque = _mm256_set1_epi32((int)OPAQUE), all = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i S = _mm256_loadu_si256((const __m256i *)(s + i));
        __m256i sa = _mm256_srli_epi32(S, 24);
        if ((unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == 0xFFFFFFFFu) continue;
        if (am == 255 && (unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, all)) == 0xFFFFFFFFu) {
            _mm256_storeu_si256((__m256i *)(d + i), _mm256_or_si256(S, opaque));
            continue;
        }
        __m256i D = _mm256_loadu_si256((const __m256i *)(d + i));
        __m256i sl = _mm256_unpacklo_epi8(S, zero), sh = _mm256_unpackhi_epi8(S, zero);
        __m256i dl = _mm256_unpacklo_epi8(D, zero), dh = _mm256_unpackhi_epi8(D, zero);
        __m256i al = alphas8(sl, am), ah = alphas8(sh, am);
        __m256i rl = div255x8(_mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al))));
        __m256i rh = div255x8(_mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah))));
        _mm256_storeu_si256((__m256i *)(d + i), _mm256_or_si256(_mm256_packus_epi16(rl, rh), opaque));
    }
    if (i < n) {
        // the last one to seven pixels: the same arithmetic on the lanes that are there
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        __m256i S = _mm256_maskload_epi32((const int *)(s + i), mask);
        __m256i D = _mm256_maskload_epi32((const int *)(d + i), mask);
        __m256i sl = _mm256_unpacklo_epi8(S, zero), sh = _mm256_unpackhi_epi8(S, zero);
        __m256i dl = _mm256_unpacklo_epi8(D, zero), dh = _mm256_unpackhi_epi8(D, zero);
        __m256i al = alphas8(sl, am), ah = alphas8(sh, am);
        __m256i rl = div255x8(_mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al))));
        __m256i rh = div255x8(_mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah))));
        _mm256_maskstore_epi32((int *)(d + i), mask, _mm256_or_si256(_mm256_packus_epi16(rl, rh), opaque));
    }
    _mm256_zeroupper();
}

__attribute__((target("avx2"))) void rowadd_avx2(uint32_t *d, const uint32_t *s, int n, uint32_t am) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32((int)OPAQUE);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i S = _mm256_loadu_si256((const __m256i *)(s + i));
        if ((unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(S, 24), zero)) == 0xFFFFFFFFu) continue;
        __m256i D = _mm256_loadu_si256((const __m256i *)(d + i));
        __m256i sl = _mm256_unpacklo_epi8(S, zero), sh = _mm256_unpackhi_epi8(S, zero);
        __m256i tl = div255x8(_mm256_mullo_epi16(sl, alphas8(sl, am)));
        __m256i th = div255x8(_mm256_mullo_epi16(sh, alphas8(sh, am)));
        _mm256_storeu_si256((__m256i *)(d + i), _mm256_or_si256(_mm256_adds_epu8(D, _mm256_packus_epi16(tl, th)), opaque));
    }
    if (i < n) {
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        __m256i S = _mm256_maskload_epi32((const int *)(s + i), mask);
        __m256i D = _mm256_maskload_epi32((const int *)(d + i), mask);
        __m256i sl = _mm256_unpacklo_epi8(S, zero), sh = _mm256_unpackhi_epi8(S, zero);
        __m256i tl = div255x8(_mm256_mullo_epi16(sl, alphas8(sl, am)));
        __m256i th = div255x8(_mm256_mullo_epi16(sh, alphas8(sh, am)));
        _mm256_maskstore_epi32((int *)(d + i), mask, _mm256_or_si256(_mm256_adds_epu8(D, _mm256_packus_epi16(tl, th)), opaque));
    }
    _mm256_zeroupper();
}

typedef void (*RowFn)(uint32_t *, const uint32_t *, int, uint32_t);
const bool g_avx2 = __builtin_cpu_supports("avx2");
const RowFn rowover = g_avx2 ? rowover_avx2 : rowover_sse2;
const RowFn rowadd = g_avx2 ? rowadd_avx2 : rowadd_sse2;

// One blend mode: put(d, s) combines one source pixel into one destination pixel.
template <int BLEND, bool TINTED, bool FULLALPHA>
struct Put {
    Tint tint;
    uint32_t am;   // alpha 0..255
    static constexpr bool solid = BLEND == BLEND_SOLID;
    // an opaque source pixel is put as it is: an opaque run may be copied
    static constexpr bool copies = BLEND == BLEND_ALPHA && !TINTED && FULLALPHA;
    // n source pixels onto n consecutive destination pixels (a clear source pixel changes
    // nothing, except in solid blending)
    inline void row(uint32_t *d, const uint32_t *s, int n) const {
        if (!TINTED && BLEND == BLEND_ALPHA) rowover(d, s, n, am);
        else if (!TINTED && BLEND == BLEND_LIGHT) rowadd(d, s, n, am);
        else
            for (int i = 0; i < n; i++) (*this)(d[i], s[i]);
    }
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

// Asks for the cache lines of n pixels from p (the next row of a draw: rows of the back buffer lie
// a page or more apart, further than the processor looks ahead by itself).
inline void prefetchrow(const uint32_t *p, int n) {
    const char *a = (const char *)p, *e = (const char *)(p + n);
    for (; a < e; a += 64) _mm_prefetch(a, _MM_HINT_T0);
    _mm_prefetch(e - 1, _MM_HINT_T0);
}

// The source pixels of a frame in the buffer's layout, made on the first draw, with each row's
// span of pixels that are not clear and the box around them (clear pixels change nothing but in
// solid blending, so the other blends draw only these).
const uint32_t *framepixels(PImage *img, int frame) {
    ImageReady(img);
    size_t n = (size_t)img->w * img->h;
    if (img->soft.size() != n * img->frames) {
        img->soft.resize(n * img->frames);
        const uint8_t *p = img->pixels.data();
        for (size_t i = 0; i < img->soft.size(); i++, p += 4)
            img->soft[i] = ((uint32_t)p[3] << 24) | ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
        img->softspan.assign((size_t)img->frames * img->h * 2, 0);
        img->softopaque.assign((size_t)img->frames * img->h, 0);
        img->softrun.assign((size_t)img->frames * img->h * 2, 0);
        img->softbox.assign(img->frames, SolidBox{0, 0, 0, 0});
        for (int f = 0; f < img->frames; f++) {
            SolidBox b{img->w, img->h, 0, 0};
            for (int y = 0; y < img->h; y++) {
                const uint32_t *row = img->soft.data() + n * f + (size_t)y * img->w;
                int a = 0, e = img->w;
                bool opaque = true;
                for (int x = 0; x < img->w && opaque; x++) opaque = (row[x] >> 24) == 255;
                img->softopaque[(size_t)f * img->h + y] = opaque;
                int32_t *run = &img->softrun[((size_t)f * img->h + y) * 2];
                for (int x = 0; x < img->w;) {
                    if ((row[x] >> 24) != 255) {
                        x++;
                        continue;
                    }
                    int x0 = x;
                    while (x < img->w && (row[x] >> 24) == 255) x++;
                    if (x - x0 > run[1] - run[0]) run[0] = x0, run[1] = x;
                }
                while (a < e && (row[a] >> 24) == 0) a++;
                while (e > a && (row[e - 1] >> 24) == 0) e--;
                int32_t *sp = &img->softspan[((size_t)f * img->h + y) * 2];
                sp[0] = a, sp[1] = e;
                if (a < e) b.x0 = std::min(b.x0, a), b.x1 = std::max(b.x1, e), b.y0 = std::min(b.y0, y), b.y1 = y + 1;
            }
            if (b.x0 < b.x1) img->softbox[f] = b;
        }
        // the words hold every byte of the RGBA pixels: one copy of a picture is kept, not two
        std::vector<uint8_t>().swap(img->pixels);
    }
    return img->soft.data() + n * frame;
}

struct Job {
    uint32_t *buf;
    int stride;
    const uint32_t *src;
    int w, h;
    const int32_t *span;   // per row of the frame: the columns [span[2 y], span[2 y + 1]) that are drawn
    const int32_t *run;    // per row of the frame: its longest opaque run (nullptr: nothing is copied)
    SolidBox box;          // the box around them
    const uint8_t *opaque;   // per row of the frame: every pixel opaque (nullptr: none counts)
    bool replaces;           // an opaque pixel replaces what is under it (alpha 255, mask, solid)
    SoftRows *rows;          // rows still to be cleared, or nullptr
    // Before a draw writes the run [a, b) of screen row py from image row iy (-1: a turned draw):
    // a row still to be cleared is cleared first unless the run replaces every pixel it covers
    // and joins what the row has covered so far.
    inline void touch(int py, int iy, int a, int b) const {
        if (!rows || !rows->pending[(size_t)py]) return;
        int &lo = rows->lo[(size_t)py], &hi = rows->hi[(size_t)py];
        if (replaces && iy >= 0 && (!opaque || opaque[iy]) && (lo >= hi || (a <= hi && b >= lo))) {
            if (lo >= hi) lo = a, hi = b;
            else lo = std::min(lo, a), hi = std::max(hi, b);
            return;
        }
        SoftRowFlush(*rows, buf, stride, bufw, py);
    }
    int bufw;
    double x, y, c, s, sx, sy, hx, hy;
    int x0, y0, x1, y1;   // the covered box, clipped
};

// Source columns [c0, c1) of image row iy onto d (where column c0 lands): the row's opaque run is
// copied where the blend puts opaque pixels as they are, the rest blended.
template <class P>
inline void putrun(const Job &j, const P &put, uint32_t *d, const uint32_t *row, int iy, int c0, int c1) {
    if (P::copies && j.run) {
        int a = std::max(c0, j.run[(size_t)iy * 2]), b = std::min(c1, j.run[(size_t)iy * 2 + 1]);
        if (b - a >= 8) {
            if (a > c0) put.row(d, row + c0, a - c0);
            std::memcpy(d + (a - c0), row + a, (size_t)(b - a) * sizeof(uint32_t));
            g_copied += b - a;
            if (c1 > b) put.row(d + (b - c0), row + b, c1 - b);
            return;
        }
    }
    put.row(d, row + c0, c1 - c0);
}

template <class P>
void raster(const Job &j, const P &put) {
    if (j.s == 0) {
        // Not turned: the image column depends on the screen column only, the row on the row.
        // The columns whose centre falls inside the image form one run.
        const double k = j.c / j.sx, k0 = k * (0.5 - j.x) + j.hx;   // ix = k0 + k px
        static thread_local std::vector<int> cols;
        static thread_local std::vector<int> starts;   // runs: their first screen columns, then last + 1
        int first = -1, last = -1;
        bool straight = false, runs = false;
        // a picture squeezed below a thousandth of its width covers no pixel centre worth drawing,
        // and its fixed-point steps would overflow
        if (!(std::fabs(k) < 1000.0) || !(std::fabs(k0) < 1e6)) return;
        if (k == 1) {
            // unscaled: one image column per screen column
            first = std::max(j.x0, (int)std::ceil(-k0));
            last = std::min(j.x1 - 1, (int)std::ceil(j.w - k0) - 1);
            if (first > last) return;
            straight = true;
        } else if (k > 0.9 && k < 1.1) {
            // nearly unscaled (the waving strips): straight runs of image columns, each ending where
            // a column repeats (k < 1) or is skipped (k > 1); found in 32.32 fixed point
            const int64_t one = (int64_t)1 << 32;
            const int64_t fk = (int64_t)std::llround(k * 4294967296.0), e = fk - one;
            const int64_t fxs = (int64_t)std::floor((k0 + k * j.x0) * 4294967296.0);
            const int64_t fw = (int64_t)j.w << 32;
            int64_t n0 = fxs >= 0 ? 0 : (-fxs + fk - 1) / fk;           // first px inside
            int64_t n1 = fxs >= fw ? -1 : (fw - 1 - fxs) / fk;          // last px inside
            first = (int)std::max<int64_t>(j.x0, j.x0 + n0);
            last = (int)std::min<int64_t>(j.x1 - 1, j.x0 + n1);
            if (first > last) return;
            runs = true;
            starts.clear();
            cols.clear();
            int64_t f = fxs + (int64_t)(first - j.x0) * fk;
            for (int px = first; px <= last;) {
                int64_t frac = f & (one - 1);
                int64_t len = e < 0 ? frac / (-e) + 1 : e > 0 ? (one - 1 - frac) / e + 1 : (int64_t)(last - px + 1);
                len = std::min<int64_t>(len, last - px + 1);
                starts.push_back(px);
                cols.push_back((int)(f >> 32));
                px += (int)len;
                f += len * fk;
            }
            starts.push_back(last + 1);
        } else {
            cols.resize((size_t)(j.x1 - j.x0));
            // 32.32 fixed point: the error over a screen row stays far below a pixel
            const int64_t fk = (int64_t)std::llround(k * 4294967296.0);
            int64_t fx = (int64_t)std::floor((k0 + k * j.x0) * 4294967296.0);
            const int64_t fw = (int64_t)j.w << 32;
            int breaks = 0, prev = -2;
            for (int px = j.x0; px < j.x1; px++, fx += fk) {
                int col = (fx >= 0 && fx < fw) ? (int)(fx >> 32) : -1;
                cols[(size_t)(px - j.x0)] = col;
                if (col >= 0) {
                    if (first < 0) first = px;
                    else if (col != prev + 1) breaks++;
                    last = px;
                }
                prev = col;
            }
            if (first < 0) return;
            straight = breaks == 0;
        }
        const int firstcol = k == 1 ? (int)(k0 + first) : runs ? 0 : cols[(size_t)(first - j.x0)];
        const double ky = j.c / j.sy, ky0 = ky * (0.5 - j.y) + j.hy;
        for (int py = j.y0; py < j.y1; py++) {
            double iy = ky0 + ky * py;
            if (!(iy >= 0 && iy < j.h)) continue;
            const uint32_t *row = j.src + (size_t)(int)iy * j.w;
            uint32_t *d = j.buf + (size_t)py * j.stride;
            if (py + 1 < j.y1) prefetchrow(d + j.stride + first, last - first + 1);
            const int s0 = j.span[(size_t)(int)iy * 2], s1 = j.span[(size_t)(int)iy * 2 + 1];
            if (s0 >= s1) continue;   // a clear row
            if (straight) {
                int c0 = std::max(firstcol, s0), c1 = std::min(firstcol + (last - first + 1), s1);
                if (c0 < c1) {
                    j.touch(py, (int)iy, first + (c0 - firstcol), first + (c1 - firstcol));
                    putrun(j, put, d + first + (c0 - firstcol), row, (int)iy, c0, c1);
                }
            } else if (runs) {
                // an opaque row is drawn whole, first to last; any other row blends
                j.touch(py, s0 == 0 && s1 == j.w ? (int)iy : -1, first, last + 1);
                for (size_t r = 0; r + 1 < starts.size(); r++) {
                    int c0 = std::max(cols[r], s0), c1 = std::min(cols[r] + (starts[r + 1] - starts[r]), s1);
                    if (c0 < c1) putrun(j, put, d + starts[r] + (c0 - cols[r]), row, (int)iy, c0, c1);
                }
            } else {
                // the columns run one way across the row: drop the ends outside the span
                const int *cl = cols.data() - j.x0;
                int pl = first, pr = last;
                while (pl <= pr && (cl[pl] < s0 || cl[pl] >= s1)) pl++;
                while (pr >= pl && (cl[pr] < s0 || cl[pr] >= s1)) pr--;
                if (pl <= pr) j.touch(py, (int)iy, pl, pr + 1);
                uint32_t g[256];   // the row's source pixels, gathered in runs
                for (int px = pl; px <= pr; px += 256) {
                    int n = std::min(256, pr - px + 1);
                    for (int q = 0; q < n; q++) g[q] = row[cl[px + q]];
                    put.row(d + px, g, n);
                }
            }
        }
        return;
    }
    // Turned: walk each row in 16.16 fixed point and keep the pixels whose centre falls inside.
    const double dix = j.c / j.sx, diy = -j.s / j.sy;
    if (!(std::fabs(dix) < 1000.0) || !(std::fabs(diy) < 1000.0) || !(std::fabs(j.s / j.sx) < 1000.0) ||
        !(std::fabs(j.c / j.sy) < 1000.0))
        return;   // squeezed below a thousandth: nothing to see, and the steps would overflow
    const double rix = dix != 0 ? 1 / dix : 0, riy = diy != 0 ? 1 / diy : 0;
    const int32_t fdix = (int32_t)std::lround(dix * 65536.0), fdiy = (int32_t)std::lround(diy * 65536.0);
    // the pixels whose centre falls inside the box of pixels that are not clear (all of the
    // picture in solid blending) are drawn; the walk itself starts as for the whole picture
    const int64_t fx0 = (int64_t)j.box.x0 << 16, fw = (int64_t)j.box.x1 << 16;
    const int64_t fy0 = (int64_t)j.box.y0 << 16, fh = (int64_t)j.box.y1 << 16;
    const int span = j.x1 - j.x0;
    // at the row start: ix = ax + bx vy, iy = ay + by vy
    const double vx0 = j.x0 + 0.5 - j.x;
    const double ax = j.c * vx0 / j.sx + j.hx, bx = j.s / j.sx;
    const double ay = -j.s * vx0 / j.sy + j.hy, by = j.c / j.sy;
    uint32_t g[256];   // the covered source pixels, clear where the centre falls outside
    for (int py = j.y0; py < j.y1; py++) {
        double vy = py + 0.5 - j.y;
        double ix0 = ax + bx * vy, iy0 = ay + by * vy;
        // the run of columns whose centres fall inside, widened by a pixel (each is tested)
        double lo = 0, hi = span;
        if (dix == 0) {
            if (!(ix0 >= 0 && ix0 < j.w)) continue;
        } else {
            double a = -ix0 * rix, b = (j.w - ix0) * rix;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a - 1), hi = std::min(hi, b + 1);
        }
        if (diy == 0) {
            if (!(iy0 >= 0 && iy0 < j.h)) continue;
        } else {
            double a = -iy0 * riy, b = (j.h - iy0) * riy;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a - 1), hi = std::min(hi, b + 1);
        }
        if (hi <= lo) continue;
        int k0 = (int)lo, k1 = std::min(span, (int)hi + 1);
        uint32_t *d = j.buf + (size_t)py * j.stride + j.x0;
        int64_t fx = (int64_t)std::floor((ix0 + dix * k0) * 65536.0);
        int64_t fy = (int64_t)std::floor((iy0 + diy * k0) * 65536.0);
        // the exact run of k in which both stay inside the box: from the widened run, drop the
        // pixels at either end whose centre falls outside
        auto inside = [&](int64_t n) {
            int64_t x = fx + fdix * n, y = fy + fdiy * n;
            return x >= fx0 && x < fw && y >= fy0 && y < fh;
        };
        int64_t a = 0, b = k1 - k0;
        while (a < b && !inside(a)) a++;
        while (b > a && !inside(b - 1)) b--;
        if (b <= a) continue;
        fx += fdix * a;
        fy += fdiy * a;
        d += k0 + a;
        int n = (int)(b - a);
        j.touch(py, -1, 0, 0);
        if (py + 1 < j.y1) prefetchrow(d + j.stride, n);
        if (P::solid) {
            for (int k = 0; k < n; k++, fx += fdix, fy += fdiy) put(d[k], j.src[(size_t)(fy >> 16) * j.w + (fx >> 16)]);
            continue;
        }
        for (int k = 0; k < n; k += 256) {
            int m = std::min(256, n - k);
            for (int q = 0; q < m; q++, fx += fdix, fy += fdiy) g[q] = j.src[(size_t)(fy >> 16) * j.w + (fx >> 16)];
            put.row(d + k, g, m);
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

void SetSoftOpaqueCopy(bool on) { g_opaquecopy = on; }
int64_t SoftCopiedPixels() { return g_copied; }

void SoftRowFlush(SoftRows &rows, uint32_t *buf, int stride, int w, int y) {
    if (!rows.pending[(size_t)y]) return;
    rows.pending[(size_t)y] = 0;
    uint32_t *p = buf + (size_t)y * stride;
    int lo = rows.lo[(size_t)y], hi = rows.hi[(size_t)y];
    if (lo >= hi) {
        std::fill(p, p + w, OPAQUE);
        return;
    }
    std::fill(p, p + std::max(0, lo), OPAQUE);
    std::fill(p + std::min(w, hi), p + w, OPAQUE);
}

void SoftDraw(uint32_t *buf, int stride, int bw, int bh, PImage *img, int frame, float x, float y,
              const SoftState &st, SoftRows *rows) {
    if (!buf || !img || frame < 0 || frame >= img->frames || st.sx == 0 || st.sy == 0) return;
    uint32_t am = (uint32_t)std::max(0, std::min(255, st.alpha255));
    if (st.blend != BLEND_MASK && st.blend != BLEND_SOLID && am == 0) return;
    Job j;
    j.buf = buf;
    j.stride = stride;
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
    j.rows = rows && (int)rows->pending.size() == bh && rows->w == bw ? rows : nullptr;
    j.bufw = bw;
    j.replaces = st.blend == BLEND_SOLID || st.blend == BLEND_MASK || (st.blend == BLEND_ALPHA && am == 255);
    j.opaque = st.blend == BLEND_SOLID ? nullptr : img->softopaque.data() + (size_t)frame * j.h;
    j.run = g_opaquecopy ? img->softrun.data() + (size_t)frame * j.h * 2 : nullptr;
    static thread_local std::vector<int32_t> fullspan;
    if (st.blend == BLEND_SOLID) {
        // every pixel counts, clear ones too
        fullspan.resize((size_t)j.h * 2);
        for (int r = 0; r < j.h; r++) fullspan[(size_t)r * 2] = 0, fullspan[(size_t)r * 2 + 1] = j.w;
        j.span = fullspan.data();
        j.box = SolidBox{0, 0, j.w, j.h};
    } else {
        j.span = img->softspan.data() + (size_t)frame * j.h * 2;
        j.box = img->softbox[frame];
        if (j.box.x0 >= j.box.x1) return;   // a clear frame
    }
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
