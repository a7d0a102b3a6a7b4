// Images: loading, frames, handles, device textures and pixel-exact overlap.
//
// Every image keeps its decoded RGBA pixels for its whole life. Device
// textures are made from them on the first draw of a frame and again after a
// display switch or a renderer reset, so an image never goes stale.
#include "platform/p_video_int.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

static bool g_autocentre = false;
static PImage *g_images = nullptr;   // every live image, for dropping textures

void SetAutoCentreHandle(bool on) { g_autocentre = on; }
bool GetAutoCentreHandle() { return g_autocentre; }

// ---------------------------------------------------------------- building
static std::vector<SolidBox> SolidBoxes(const std::vector<uint8_t> &pixels, int w, int h, int frames) {
    std::vector<SolidBox> solid(frames, SolidBox{0, 0, 0, 0});
    for (int f = 0; f < frames; f++) {
        const uint8_t *px = pixels.data() + (size_t)f * w * h * 4;
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; y++) {
            const uint8_t *row = px + (size_t)y * w * 4;
            for (int x = 0; x < w; x++) {
                if (row[x * 4 + 3] >= 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            }
        }
        if (x1 > x0) solid[f] = SolidBox{x0, y0, x1, y1};
    }
    return solid;
}

// Cuts count cells of cw x ch from a picture of pw x ph, row by row from the top-left.
static void CutCells(std::vector<uint8_t> &pic, int pw, int cw, int ch, int count, std::vector<uint8_t> &out) {
    if (count == 1 && cw == pw && pic.size() == (size_t)cw * ch * 4) {
        out.swap(pic);   // the whole picture is the one cell
        return;
    }
    out.resize((size_t)count * cw * ch * 4);
    int perrow = pw / cw;
    for (int f = 0; f < count; f++) {
        int cx = (f % perrow) * cw, cy = (f / perrow) * ch;
        uint8_t *dst = out.data() + (size_t)f * cw * ch * 4;
        for (int y = 0; y < ch; y++)
            std::copy_n(pic.data() + ((size_t)(cy + y) * pw + cx) * 4, (size_t)cw * 4, dst + (size_t)y * cw * 4);
    }
}

// A new image of count frames of cw x ch, without pixels yet, in the list of live images.
static PImage *NewImage(int cw, int ch, int count, int flags) {
    PImage *img = new PImage;
    img->w = cw;
    img->h = ch;
    img->frames = count;
    img->flags = flags;
    img->tex.assign(count, nullptr);
    img->masktex.assign(count, nullptr);
    if (g_autocentre) {
        img->hx = (float)(cw / 2);
        img->hy = (float)(ch / 2);
    }
    img->next = g_images;
    if (g_images) g_images->prev = img;
    g_images = img;
    return img;
}

static PImage *BuildImage(std::vector<uint8_t> &pic, int pw, int ph, int cw, int ch, int count, int flags) {
    (void)ph;
    PImage *img = NewImage(cw, ch, count, flags);
    CutCells(pic, pw, cw, ch, count, img->pixels);
    img->solid = SolidBoxes(img->pixels, cw, ch, count);
    return img;
}

// Decodes a picture file; masked pictures without transparency of their own lose their exactly
// black pixels.
static bool DecodePicture(const std::vector<uint8_t> &file, int flags, std::vector<uint8_t> &rgba, int &w, int &h) {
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

// ---------------------------------------------------------------- decoding on worker threads
// Loading a picture reads its file at once and hands the decoding to a few worker threads: the
// game goes on loading while they decode, and a picture is waited for (or decoded right there,
// if no worker has taken it yet) only when its pixels are first needed. The image's size comes
// from the file's header; only a file whose structure is whole (PNG: every chunk's checksum and
// the end chunk; JPEG: the frame header and the end marker) is handed over, anything else is
// decoded at once as before, so a damaged file still loads as no image.
struct DecodeJob : PoolJob {
    std::string gamepath;
    std::vector<uint8_t> file;
    int flags = 0, pw = 0, ph = 0, cw = 0, ch = 0, count = 1;
    bool ok = false;
    std::vector<uint8_t> pixels;
    std::vector<SolidBox> solid;
    void Run() override;
};

namespace {

struct DecodePool {
    std::mutex lock;
    std::condition_variable wake, done;
    std::deque<std::shared_ptr<PoolJob>> queue;
    std::vector<std::thread> workers;
    bool stop = false;
    bool tried = false;

    ~DecodePool() {
        {
            std::lock_guard<std::mutex> l(lock);
            stop = true;
        }
        wake.notify_all();
        for (std::thread &t : workers) t.join();
    }
};

DecodePool g_pool;

void RunJob(PoolJob &j) {
    j.Run();
    std::lock_guard<std::mutex> l(g_pool.lock);
    j.state = 2;
    g_pool.done.notify_all();
}

void Work() {
    for (;;) {
        std::shared_ptr<PoolJob> j;
        {
            std::unique_lock<std::mutex> l(g_pool.lock);
            g_pool.wake.wait(l, [] { return g_pool.stop || !g_pool.queue.empty(); });
            if (g_pool.queue.empty()) return;   // stopping
            j = std::move(g_pool.queue.front());
            g_pool.queue.pop_front();
        }
        int expect = 0;
        if (j->state.compare_exchange_strong(expect, 1)) RunJob(*j);
    }
}

// Starts the workers once; false when this machine has no second core to decode on.
bool PoolRunning() {
    if (!g_pool.tried) {
        g_pool.tried = true;
        unsigned cores = std::thread::hardware_concurrency();
        int n = cores <= 1 ? 0 : (int)std::min(6u, cores - 1);
        for (int k = 0; k < n; k++) {
            try {
                g_pool.workers.emplace_back(Work);
            } catch (...) {
                break;
            }
        }
    }
    return !g_pool.workers.empty();
}

uint32_t Be32(const uint8_t *p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

bool SizeFits(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= IMAGE_MAX_SIDE && h <= IMAGE_MAX_SIDE && w * h <= IMAGE_MAX_PIXELS;
}

// The size in a whole PNG file's header: IHDR first, every chunk inside the file with a good
// checksum, image data, and the end chunk.
bool PeekPNG(const std::vector<uint8_t> &f, int &w, int &h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (f.size() < 8 + 25 || !std::equal(sig, sig + 8, f.begin())) return false;
    size_t pos = 8;
    bool first = true, data = false;
    while (pos + 12 <= f.size()) {
        uint32_t len = Be32(&f[pos]);
        if (len > f.size() - pos - 12) return false;
        const uint8_t *type = &f[pos + 4];
        uint32_t crc = (uint32_t)crc32(0, type, len + 4);
        if (crc != Be32(&f[pos + 8 + len])) return false;
        bool ihdr = std::equal(type, type + 4, "IHDR");
        if (first != ihdr) return false;
        if (ihdr) {
            if (len != 13) return false;
            uint32_t pw = Be32(type + 4), ph = Be32(type + 8);
            if (!SizeFits(pw, ph)) return false;
            w = (int)pw;
            h = (int)ph;
        }
        first = false;
        if (std::equal(type, type + 4, "IDAT")) data = true;
        if (std::equal(type, type + 4, "IEND")) return data;
        pos += 12 + (size_t)len;
    }
    return false;
}

// The size in a JPEG file's frame header, for a file that starts and ends with its markers.
bool PeekJPEG(const std::vector<uint8_t> &f, int &w, int &h) {
    size_t n = f.size();
    if (n < 4 || f[0] != 0xFF || f[1] != 0xD8 || f[n - 2] != 0xFF || f[n - 1] != 0xD9) return false;
    size_t pos = 2;
    while (pos + 4 <= n) {
        if (f[pos] != 0xFF) return false;
        uint8_t m = f[pos + 1];
        if (m == 0xFF) {   // fill byte
            pos++;
            continue;
        }
        if (m == 0xD8 || m == 0xD9 || m == 0xDA || (m >= 0xD0 && m <= 0xD7)) return false;   // no frame before the scan
        size_t len = ((size_t)f[pos + 2] << 8) | f[pos + 3];
        if (len < 2 || pos + 2 + len > n) return false;
        bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            if (len < 8) return false;
            int ph = (f[pos + 5] << 8) | f[pos + 6], pw = (f[pos + 7] << 8) | f[pos + 8];
            if (!SizeFits((uint64_t)pw, (uint64_t)ph)) return false;
            w = pw;
            h = ph;
            return true;
        }
        pos += 2 + len;
    }
    return false;
}

}  // namespace

bool PoolSubmit(const std::shared_ptr<PoolJob> &job) {
    if (!job || !PoolRunning()) return false;
    {
        std::lock_guard<std::mutex> l(g_pool.lock);
        g_pool.queue.push_back(job);
    }
    g_pool.wake.notify_one();
    return true;
}

void PoolFinish(PoolJob &job) {
    int expect = 0;
    if (job.state.compare_exchange_strong(expect, 1)) {
        RunJob(job);   // no worker has it yet: run it here rather than wait
        return;
    }
    std::unique_lock<std::mutex> l(g_pool.lock);
    g_pool.done.wait(l, [&] { return job.state.load() == 2; });
}

void PoolDrop(PoolJob &job) {
    int expect = 0;
    job.state.compare_exchange_strong(expect, 2);
}

void DecodeJob::Run() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ok = DecodePicture(file, flags, rgba, w, h) && w == pw && h == ph;
    std::vector<uint8_t>().swap(file);
    if (ok) {
        CutCells(rgba, w, cw, ch, count, pixels);
        solid = SolidBoxes(pixels, cw, ch, count);
    }
}

void ImageTakeDecoded(PImage *img) {
    std::shared_ptr<DecodeJob> j = std::move(img->pending);
    img->pending.reset();
    PoolFinish(*j);
    if (j->ok) {
        img->pixels.swap(j->pixels);
        img->solid.swap(j->solid);
    } else {
        // the rare file whose structure is whole but whose picture data is damaged: a clear
        // picture of the size its header gives, counted as missing
        img->pixels.assign((size_t)img->frames * img->w * img->h * 4, 0);
        img->solid.assign(img->frames, SolidBox{0, 0, 0, 0});
        NoteMissingFile(j->gamepath);
    }
}

// Loads count cells of cw x ch (0: the whole picture) from a picture file.
static Image LoadCells(const std::string &gamepath, int cw, int ch, int count, int flags) {
    std::vector<uint8_t> file;
    if (!ReadWholeFile(gamepath, file, READCAP_PICTURE)) {
        NoteUnreadFile(gamepath);
        return nullptr;
    }
    int pw = 0, ph = 0;
    bool whole = PeekPNG(file, pw, ph) || PeekJPEG(file, pw, ph);
    std::vector<uint8_t> rgba;
    if (!whole || !PoolRunning()) {
        if (!DecodePicture(file, flags, rgba, pw, ph)) {
            NoteMissingFile(gamepath);
            return nullptr;
        }
    }
    if (cw == 0) cw = pw, ch = ph;
    if ((int64_t)(pw / cw) * (ph / ch) < count) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    if (!rgba.empty()) {
        PImage *img = BuildImage(rgba, pw, ph, cw, ch, count, flags);
        img->gamepath = gamepath;
        return img;
    }
    PImage *img = NewImage(cw, ch, count, flags);
    img->gamepath = gamepath;
    auto j = std::make_shared<DecodeJob>();
    j->gamepath = gamepath;
    j->file.swap(file);
    j->flags = flags;
    j->pw = pw, j->ph = ph, j->cw = cw, j->ch = ch, j->count = count;
    img->pending = j;
    PoolSubmit(j);
    return img;
}

Image LoadImage(const std::string &gamepath, int flags) { return LoadCells(gamepath, 0, 0, 1, flags); }

Image LoadAnimImage(const std::string &gamepath, int cellw, int cellh, int count, int flags) {
    if (cellw <= 0 || cellh <= 0 || count <= 0) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    return LoadCells(gamepath, cellw, cellh, count, flags);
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
    if (img->pending) {
        PoolDrop(*img->pending);   // not decoded by anyone now
        img->pending.reset();
    }
    DropTextures(img);
    if (img->prev) img->prev->next = img->next;
    else g_images = img->next;
    if (img->next) img->next->prev = img->prev;
    int64_t bytes = (int64_t)(img->pixels.capacity() + img->soft.capacity() * 4);
    delete img;
    NoteMemoryFreed(bytes);
}

int LiveImageCount() {
    int n = 0;
    for (PImage *i = g_images; i; i = i->next) n++;
    return n;
}

int64_t LiveImageBytes() {
    int64_t b = 0;
    for (PImage *i = g_images; i; i = i->next) {
        b += (int64_t)(i->pixels.capacity() + i->soft.capacity() * 4 + i->softspan.capacity() * 4 +
                       i->softopaque.capacity() + i->softrun.capacity() * 4);
        // still with its decoding job: the pixels it decodes to (whether the job is done yet or not,
        // so that the same play counts the same bytes)
        if (i->pending) b += (int64_t)i->frames * i->w * i->h * 4;
    }
    return b;
}

std::vector<std::pair<std::string, int>> LiveImageDuplicates() {
    std::map<std::string, int> n;
    for (PImage *i = g_images; i; i = i->next)
        if (!i->gamepath.empty()) n[i->gamepath]++;
    std::vector<std::pair<std::string, int>> r;
    for (auto &kv : n)
        if (kv.second > 1) r.push_back(kv);
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return r;
}

void ImageDropAllTextures() {
    for (PImage *i = g_images; i; i = i->next) DropTextures(i);
}

SDL_Texture *ImageFrameTexture(PImage *img, int frame, bool mask) {
    SDL_Renderer *r = VideoRenderer();
    if (!r || !img || frame < 0 || frame >= img->frames) return nullptr;
    ImageReady(img);
    SDL_Texture *&slot = mask ? img->masktex[frame] : img->tex[frame];
    if (slot) return slot;
    SDL_Texture *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->w, img->h);
    if (!t) return nullptr;
    const size_t n = (size_t)img->w * img->h;
    std::vector<uint8_t> back;   // the RGBA bytes again, where only the software drawing's words are left
    const uint8_t *src = img->pixels.data() + frame * n * 4;
    if (img->pixels.empty()) {
        back.resize(n * 4);
        const uint32_t *w = img->soft.data() + frame * n;
        for (size_t i = 0; i < n && frame * n + i < img->soft.size(); i++) {
            uint32_t p = w[i];
            back[i * 4] = (uint8_t)(p >> 16), back[i * 4 + 1] = (uint8_t)(p >> 8), back[i * 4 + 2] = (uint8_t)p;
            back[i * 4 + 3] = (uint8_t)(p >> 24);
        }
        src = back.data();
    }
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
    ImageReady(img);
    return ImageAlphaAt(img, ((size_t)frame * img->h + y) * img->w + x);
}

bool ImageHasSolid(Image img, int frame) {
    if (!img || frame < 0 || frame >= img->frames) return false;
    ImageReady(img);
    const SolidBox &b = img->solid[frame];
    return b.x1 > b.x0 && b.y1 > b.y0;
}

// ---------------------------------------------------------------- overlap
// Both images are drawn under the same scale and rotation T, so image A's
// pixel space maps onto image B's by a pure translation:
//   q = p - hA + hB + T^-1 (posA - posB).
// Pixel cells that only touch along an edge do not overlap.
static inline bool Solid(const PImage *img, int frame, int x, int y) {
    return ImageAlphaAt(img, ((size_t)frame * img->h + y) * img->w + x) >= 128;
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
    ImageReady(a);
    ImageReady(b);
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
