// Display, window and drawing state.
//
// One window and one renderer serve the whole run. Every frame is drawn into
// a target texture of the logical size; Present copies it over the window,
// stretched without keeping the aspect in a window, and scaled to fit,
// centred and letterboxed in black when fullscreen (a desktop-sized window:
// the monitor's mode never changes).
#include "platform/p_video_int.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

static bool g_videoup = false;          // SDL video subsystem running
static SDL_Window *g_window = nullptr;
static SDL_Renderer *g_renderer = nullptr;
static SDL_Texture *g_target = nullptr;  // the logical back buffer
static bool g_fullscreen = false;
static bool g_everopened = false;
static int g_physw = 0, g_physh = 0;     // nominal size given to OpenDisplay
static int g_logw = 0, g_logh = 0;       // logical size
static bool g_lost = false;              // the renderer needs rebuilding
static std::string g_lostreason;

// Drawing state.
static int g_red = 255, g_green = 255, g_blue = 255;
static float g_alpha = 1;
static int g_blend = BLEND_MASK;
static float g_rotation = 0;
static float g_scalex = 1, g_scaley = 1;
static SDL_Rect g_viewport = {0, 0, 0, 0};
static bool g_viewportempty = false;      // nothing can be drawn

// With the software renderer the frame is drawn into a buffer of our own (p_softdraw.cpp) and
// handed to SDL once per frame: SDL's software blits of scaled, turned and tinted textures cost
// far more than the frame budget allows.
static bool g_softdraw = false;
static SDL_Texture *g_softtex = nullptr;  // the back buffer: a streaming texture of the logical size
static uint32_t *g_softpix = nullptr;     // its pixels while locked (0xXXRRGGBB), else nullptr
static int g_softstride = 0;              // pixels from one row to the next
static SoftRows g_softrows;               // the rows whose clear is still to come

// The back buffer's pixels, locked for drawing until the frame is presented. Where the window's
// own surface has the frame's size and layout and shows it whole (a window of the logical size,
// or fullscreen on a desktop of that size), the frame is drawn straight into that surface, which
// the software renderer presents: one full-frame copy less. Otherwise it is drawn into the
// streaming texture, which the software renderer locks in place (the pixels are the texture's
// own), and Present copies it over the window, scaled where need be. Either keeps the last frame
// until it is drawn over.
static SDL_Surface *g_direct = nullptr;   // the window surface drawn into this frame, else nullptr

static SDL_Rect PictureRect(int aw, int ah);

static SDL_Surface *DirectSurface() {
    if (!g_softdraw || !g_window || !g_renderer || g_lost) return nullptr;
    SDL_Surface *s = SDL_GetWindowSurface(g_window);
    if (!s || !s->pixels || SDL_MUSTLOCK(s) || !s->format || s->format->format != SDL_PIXELFORMAT_RGB888 ||
        s->w != g_logw || s->h != g_logh || s->pitch % 4 != 0)
        return nullptr;
    SDL_Rect p = PictureRect(s->w, s->h);
    if (p.x != 0 || p.y != 0 || p.w != s->w || p.h != s->h) return nullptr;
    return s;
}

static uint32_t *SoftPixels() {
    if (g_softpix) {
        // a window that changed size mid-frame has a new surface: the frame goes on in that one
        if (!g_direct || SDL_GetWindowSurface(g_window) == g_direct) return g_softpix;
        g_softpix = nullptr;
        g_direct = nullptr;
    }
    if (SDL_Surface *s = DirectSurface()) {
        g_direct = s;
        g_softpix = (uint32_t *)s->pixels;
        g_softstride = s->pitch / 4;
        return g_softpix;
    }
    void *px = nullptr;
    int pitch = 0;
    if (!g_softtex || SDL_LockTexture(g_softtex, nullptr, &px, &pitch) != 0) return nullptr;
    g_softpix = (uint32_t *)px;
    g_softstride = pitch / 4;
    return g_softpix;
}

// Clears the rows still to be cleared (before the frame is shown or read).
static void SoftFlushRows() {
    if (!g_softpix) return;
    for (int y = 0; y < (int)g_softrows.pending.size(); y++)
        if (g_softrows.pending[(size_t)y]) SoftRowFlush(g_softrows, g_softpix, g_softstride, g_softrows.w, y);
}

static void SoftUnlock() {
    SoftFlushRows();
    if (g_softpix && g_softtex && !g_direct) SDL_UnlockTexture(g_softtex);
    g_softpix = nullptr;
    g_direct = nullptr;
}

static void SoftFill(uint32_t value) {
    uint32_t *p = SoftPixels();
    if (!p) return;
    g_softrows.pending.assign((size_t)g_logh, 0);
    for (int y = 0; y < g_logh; y++) std::fill(p + (size_t)y * g_softstride, p + (size_t)y * g_softstride + g_logw, value);
}

// A first window asked for while the GPU probe still runs is made when the first frame needs it
// (FinishOpen), so that the game loads its pictures while the probe answers.
static bool g_openpending = false;
static std::string g_pendingicon;
static void FinishOpen();

SDL_Window *PlatformWindow() {
    FinishOpen();
    return g_window;
}
SDL_Renderer *VideoRenderer() { return g_lost ? nullptr : g_renderer; }

// ---------------------------------------------------------------- the GPU probe
// Whether OpenGL here is a real GPU or a software rasterizer is asked by a child process made
// before this process opens its own display connection: it opens a hidden window with an OpenGL
// context, writes the GL_RENDERER string to a pipe and ends. So the answer is there by the time
// the window opens, and this process loads no OpenGL library when it then draws by itself.
static pid_t g_probepid = -1;
static int g_probefd = -1;

static std::string CurrentGLRenderer();

static int g_choice = 0;               // 0 not yet decided, 1 accelerated, 2 software
static std::string g_choicereason;

// Whether this machine has a GPU device at all: a DRM node (/dev/dri/card*, renderD*) or
// NVIDIA's own device. Without one, any OpenGL here is a software rasterizer. (The folder of
// DRM nodes can be pointed elsewhere with CORALVANE_DRI_DIR, for tests.)
static bool HasGPUDevice() {
    const char *dir = std::getenv("CORALVANE_DRI_DIR");
    std::string dri = dir && dir[0] ? dir : "/dev/dri";
    if (DIR *d = opendir(dri.c_str())) {
        bool found = false;
        while (dirent *e = readdir(d))
            if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0) found = true;
        closedir(d);
        if (found) return true;
    }
    return !(dir && dir[0]) && (access("/dev/nvidiactl", F_OK) == 0 || access("/dev/nvidia0", F_OK) == 0);
}

static void StartGPUProbe() {
    const char *user = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (PlatformGetOptions().headless || (user && user[0])) return;
    if (!HasGPUDevice()) {
        g_choice = 2;
        g_choicereason = "software drawing: no GPU device here (no /dev/dri node, no NVIDIA device)";
        return;   // said once video is up (a run that cannot show a window says only that)
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        // Mesa's software rasterizer would start a thread per core for a context that draws
        // nothing, taking the processor from the game's start-up
        setenv("LP_NUM_THREADS", "0", 0);
        std::string r = "-";   // no OpenGL context could be made
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window *w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
            if (c) r = "gl:" + CurrentGLRenderer();
        }
        ssize_t n = write(fds[1], r.data(), r.size());
        (void)n;
        _exit(0);
    }
    close(fds[1]);
    g_probepid = pid;
    g_probefd = fds[0];
}

// The probe's answer: "gl:RENDERER", "-" for no OpenGL, "" when there is no answer (no probe,
// it failed or it took longer than three seconds).
static std::string GPUProbeAnswer() {
    std::string r;
    if (g_probefd < 0) return r;
    struct pollfd p = {g_probefd, POLLIN, 0};
    char buf[512];
    for (;;) {
        if (poll(&p, 1, 3000) <= 0) break;
        ssize_t n = read(g_probefd, buf, sizeof buf);
        if (n <= 0) break;
        r.append(buf, (size_t)n);
    }
    close(g_probefd);
    g_probefd = -1;
    if (p.revents == 0) kill(g_probepid, SIGKILL);
    waitpid(g_probepid, nullptr, 0);
    g_probepid = -1;
    return r;
}

// ---------------------------------------------------------------- start / end
// Whether SDL's video driver shows nothing on any screen: its off-screen and dummy drivers.
static bool InvisibleVideoDriver(const char *name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// No window can be shown (video does not start, or SDL fell back to a driver that draws
// nowhere and the user did not ask for it through SDL_VIDEODRIVER): one line saying so and how
// to give the game a display, then the program ends with status 1.
[[noreturn]] static void NeedsADisplay(const std::string &why) {
    DebugLine("Coralvane 2 needs a display (" + why + "): start it in a desktop session, or point DISPLAY (X11) "
              "or WAYLAND_DISPLAY (Wayland) at one, e.g. DISPLAY=:0 ./coralvane2");
    if (g_probepid > 0) {
        kill(g_probepid, SIGKILL);
        waitpid(g_probepid, nullptr, 0);
        g_probepid = -1;
    }
    SDL_Quit();
    std::exit(1);
}

void VideoInit() {
    if (g_videoup) return;
    bool headless = PlatformGetOptions().headless;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    const char *asked = std::getenv("SDL_VIDEODRIVER");
    bool userdriver = asked && asked[0];
    StartGPUProbe();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!headless) NeedsADisplay(std::string("video could not start: ") + SDL_GetError());
        DebugLine(std::string("Video could not start: ") + SDL_GetError());
        return;
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!headless && !userdriver && InvisibleVideoDriver(driver))
        NeedsADisplay(std::string("only SDL's ") + driver + " video driver, which shows no window, could start");
    if (g_choice == 2 && g_probepid < 0) DebugLine("Renderer: " + g_choicereason);   // no GPU device
    g_videoup = true;
}

static void DestroyRenderer() {
    ImageDropAllTextures();
    SoftUnlock();
    if (g_softtex) SDL_DestroyTexture(g_softtex);
    g_softtex = nullptr;
    if (g_target) SDL_DestroyTexture(g_target);
    g_target = nullptr;
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
}

void VideoShutdown() {
    g_openpending = false;
    DestroyRenderer();
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    if (g_videoup) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_videoup = false;
}

// ---------------------------------------------------------------- renderer and target
// Which renderer to use is decided once, when the first renderer is made: a user's own
// SDL_RENDER_DRIVER is taken as it is; otherwise an accelerated renderer that is really a
// software rasterizer (Mesa's llvmpipe, softpipe or swrast behind OpenGL), or no accelerated
// renderer at all, gives way to SDL's software renderer and the game's own drawing, which costs
// a fraction of what the emulated GPU does.
// The OpenGL renderer string of the current context, "" when there is none.
static std::string CurrentGLRenderer() {
    typedef const unsigned char *(*GetStringFn)(unsigned int);
    GetStringFn getstring = (GetStringFn)SDL_GL_GetProcAddress("glGetString");
    if (!getstring || !SDL_GL_GetCurrentContext()) return "";
    const unsigned char *r = getstring(0x1F01);   // GL_RENDERER
    return r ? std::string((const char *)r) : std::string();
}

bool RendererNameIsSoftwareRasterizer(const std::string &glrenderer) {
    std::string low;
    for (char c : glrenderer) low += (char)std::tolower((unsigned char)c);
    return low.find("llvmpipe") != std::string::npos || low.find("softpipe") != std::string::npos ||
           low.find("swrast") != std::string::npos || low.find("software rasterizer") != std::string::npos;
}

const char *RendererChoiceReason() { return g_choicereason.c_str(); }

// Takes the GPU probe's answer, once, before the first window is made.
static void DecideFromProbe() {
    if (g_choice != 0 || PlatformGetOptions().headless) return;
    std::string answer = GPUProbeAnswer();
    if (answer.compare(0, 3, "gl:") == 0 && RendererNameIsSoftwareRasterizer(answer.substr(3))) {
        g_choice = 2;
        g_choicereason = "software drawing: OpenGL runs on " + answer.substr(3) + ", a software rasterizer";
    } else if (answer.compare(0, 3, "gl:") == 0) {
        g_choice = 1;
        g_choicereason = "accelerated drawing: OpenGL on " + answer.substr(3);
    } else {
        return;   // no answer, or no OpenGL: the accelerated renderers are tried in this process
    }
    DebugLine("Renderer: " + g_choicereason);
}

static SDL_Renderer *MakeSoftwareRenderer() {
    // The software renderer shows its frames through the window's own framebuffer; without this
    // SDL would probe OpenGL once more to decide how.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

static bool CreateRenderer() {
    if (PlatformGetOptions().headless) {
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    } else if (g_choice == 2) {
        g_renderer = MakeSoftwareRenderer();
    } else {
        const char *user = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        bool userchose = user && user[0];
        if (userchose && SDL_strcasecmp(user, "software") == 0)
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        g_renderer = SDL_CreateRenderer(g_window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                            SDL_RENDERER_TARGETTEXTURE);
        // Without the probe's answer the accelerated renderer itself is asked.
        if (g_choice == 0) {
            SDL_RendererInfo info;
            std::string name = g_renderer && SDL_GetRendererInfo(g_renderer, &info) == 0 ? info.name : "";
            std::string gl = name.compare(0, 6, "opengl") == 0 ? CurrentGLRenderer() : "";
            if (userchose) {
                g_choicereason = "the renderer SDL_RENDER_DRIVER asks for (" + std::string(user) + ")";
                g_choice = 1;
            } else if (!g_renderer) {
                g_choicereason = "software drawing: no accelerated renderer";
                g_choice = 2;
            } else if (RendererNameIsSoftwareRasterizer(gl)) {
                g_choicereason = "software drawing: " + name + " runs on " + gl + ", a software rasterizer";
                g_choice = 2;
            } else {
                g_choicereason = "accelerated drawing: " + name + (gl.empty() ? "" : " on " + gl);
                g_choice = 1;
            }
            if (g_choice == 2 && g_renderer) {
                SDL_DestroyRenderer(g_renderer);
                g_renderer = nullptr;
            }
            DebugLine("Renderer: " + g_choicereason);
        }
        if (!g_renderer && !userchose) g_renderer = MakeSoftwareRenderer();
    }
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!g_renderer) return false;
    SDL_RendererInfo info;
    g_softdraw = SDL_GetRendererInfo(g_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // headless runs may ask for SDL's own software drawing, to compare
    const char *own = std::getenv("CORALVANE_SDL_SOFTWARE_DRAW");
    if (PlatformGetOptions().headless && own && own[0] == '1') g_softdraw = false;
    return true;
}

static void ApplyClip() {
    if (!g_renderer || !g_target) return;
    SDL_Rect full = {0, 0, g_logw, g_logh}, r;
    g_viewportempty = !SDL_IntersectRect(&g_viewport, &full, &r);
    // the software drawing clips by itself (DrawImage): no command for SDL's queue, where the
    // waving background's 384 clipped draws a frame would each put one
    if (!g_viewportempty && !g_softdraw) SDL_RenderSetClipRect(g_renderer, &r);
}

// Makes the logical back buffer (again) and selects it as the drawing target.
static bool CreateTarget() {
    if (g_target) SDL_DestroyTexture(g_target);
    g_target = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, g_logw, g_logh);
    if (!g_target) return false;
    SDL_SetTextureBlendMode(g_target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(g_target, SDL_ScaleModeLinear);
    if (SDL_SetRenderTarget(g_renderer, g_target) != 0) {
        SDL_DestroyTexture(g_target);
        g_target = nullptr;
        return false;
    }
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    ApplyClip();
    if (g_softdraw) {
        SoftUnlock();
        if (g_softtex) SDL_DestroyTexture(g_softtex);
        // the window's own layout: presenting is a plain copy
        g_softtex = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, g_logw, g_logh);
        if (!g_softtex) return false;
        SDL_SetTextureBlendMode(g_softtex, SDL_BLENDMODE_NONE);
        SoftFill(0xFF000000u);
    }
    return true;
}

// After a device reset or a failure: textures again, else a new renderer.
static bool Recover() {
    ImageDropAllTextures();
    if (g_renderer && CreateTarget()) {
        g_lost = false;
        return true;
    }
    DestroyRenderer();
    if (g_window && CreateRenderer() && CreateTarget()) {
        g_lost = false;
        return true;
    }
    g_lost = true;
    g_lostreason = std::string("Graphics device lost: ") + SDL_GetError();
    return false;
}

void VideoHandleEvent(const void *sdlevent) {
    const SDL_Event *e = (const SDL_Event *)sdlevent;
    if (!e || !g_renderer) return;
    if (e->type == SDL_RENDER_DEVICE_RESET) {
        // Every texture of the device is gone: rebuild them on demand.
        Recover();
    } else if (e->type == SDL_RENDER_TARGETS_RESET) {
        // The back buffer's contents are gone; the next frame draws it anew.
        if (!g_lost && SDL_SetRenderTarget(g_renderer, g_target) == 0) ApplyClip();
        else Recover();
    }
}

// ---------------------------------------------------------------- desktop
static int DesktopOverride(const char *name) {
    if (!PlatformGetOptions().headless) return 0;
    const char *v = std::getenv(name);
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 0;
}

static int DisplayIndex() {
    int i = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
    return i < 0 ? 0 : i;
}

int GetDesktopWidth() {
    if (int o = DesktopOverride("CORALVANE_DESKTOP_W")) return o;
    SDL_DisplayMode m;
    if (!g_videoup || SDL_GetDesktopDisplayMode(DisplayIndex(), &m) != 0) return 0;
    return m.w;
}

int GetDesktopHeight() {
    if (int o = DesktopOverride("CORALVANE_DESKTOP_H")) return o;
    SDL_DisplayMode m;
    if (!g_videoup || SDL_GetDesktopDisplayMode(DisplayIndex(), &m) != 0) return 0;
    return m.h;
}

// Fullscreen shows the picture scaled over the desktop, so any size that fits
// the desktop can be shown, at any colour depth and refresh rate.
bool DisplayModeExists(int w, int h, int depth, int hertz) {
    if (w <= 0 || h <= 0 || depth < 0 || depth > 32 || hertz < 0) return false;
    return w <= GetDesktopWidth() && h <= GetDesktopHeight();
}

void GetDesktopRect(int &l, int &t, int &r, int &b) {
    l = t = r = b = 0;
    SDL_Rect d = {0, 0, 0, 0};
    if (g_videoup) SDL_GetDisplayBounds(DisplayIndex(), &d);
    int ow = DesktopOverride("CORALVANE_DESKTOP_W"), oh = DesktopOverride("CORALVANE_DESKTOP_H");
    if (ow || oh) {
        d.x = d.y = 0;
        if (ow) d.w = ow;
        if (oh) d.h = oh;
    }
    l = d.x;
    t = d.y;
    r = d.x + d.w;
    b = d.y + d.h;
}

void GetWindowOuterRect(int &l, int &t, int &r, int &b) {
    l = t = r = b = 0;
    FinishOpen();
    if (!g_window) return;
    int x, y, w, h;
    SDL_GetWindowPosition(g_window, &x, &y);
    SDL_GetWindowSize(g_window, &w, &h);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    l = x - left;
    t = y - top;
    r = x + w + right;
    b = y + h + bottom;
}

// ---------------------------------------------------------------- display
bool DisplayIsOpen() { return g_openpending || (g_window && g_renderer && g_target && !g_lost); }

// The first window and its renderer, made for the renderer that will draw in it.
static bool MakeWindow(int w, int h, bool full) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // fullscreen: the desktop's place and size (see OpenDisplay)
    SDL_Rect desk = {0, 0, 0, 0};
    if (full && SDL_GetDisplayBounds(DisplayIndex(), &desk) != 0) desk = SDL_Rect{0, 0, 0, 0};
    bool deskknown = desk.w > 0 && desk.h > 0;
    int cw = full && deskknown ? desk.w : w, ch = full && deskknown ? desk.h : h;
    int cx = full && deskknown ? desk.x : (int)SDL_WINDOWPOS_CENTERED;
    int cy = full && deskknown ? desk.y : (int)SDL_WINDOWPOS_CENTERED;
    DecideFromProbe();
    // The first accelerated renderer tried is OpenGL's: a window made for it is not made a
    // second time when that renderer starts (nor when it gives way to the software one).
    const char *user = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool glfirst = !PlatformGetOptions().headless && g_choice != 2 &&
                   (!user || !user[0] || std::strcmp(user, "opengl") == 0);
    if (glfirst) g_window = SDL_CreateWindow(GetAppTitle().c_str(), cx, cy, cw, ch, flags | SDL_WINDOW_OPENGL);
    if (!g_window) g_window = SDL_CreateWindow(GetAppTitle().c_str(), cx, cy, cw, ch, flags);
    if (!g_window) {
        DebugLine(std::string("The window could not open: ") + SDL_GetError());
        return false;
    }
    if (!CreateRenderer()) {
        DebugLine(std::string("No renderer: ") + SDL_GetError());
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        return false;
    }
    return true;
}

static void FinishOpen() {
    if (!g_openpending) return;
    g_openpending = false;
    if (!MakeWindow(g_physw, g_physh, g_fullscreen)) {
        g_lost = true;   // the next Present reports it, and the game ends
        g_lostreason = "The window could not open";
        return;
    }
    SDL_SetWindowTitle(g_window, GetAppTitle().c_str());
    Recover();
    if (!g_pendingicon.empty()) SetWindowIconFromFile(g_pendingicon);
    g_pendingicon.clear();
}

bool OpenDisplay(int w, int h, int depth, int hertz) {
    if (!g_videoup || w <= 0 || h <= 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE) return false;
    bool full = depth != 0;
    FinishOpen();
    // Fullscreen covers the desktop. The window is given the desktop's place and size itself
    // before it is made fullscreen: where no window manager resizes it (a bare X server, a
    // kiosk) it would otherwise keep the mode's size while the picture is laid out for the
    // whole desktop.
    SDL_Rect desk = {0, 0, 0, 0};
    if (full && SDL_GetDisplayBounds(DisplayIndex(), &desk) != 0) desk = SDL_Rect{0, 0, 0, 0};
    bool deskknown = desk.w > 0 && desk.h > 0;
    if (!g_window) {
        if (g_probefd >= 0) g_openpending = true;   // made when the first frame needs it
        else if (!MakeWindow(w, h, full)) return false;
    } else if (full) {
        // A failure leaves the display as it was.
        if (!g_fullscreen) {
            if (deskknown) {
                SDL_SetWindowPosition(g_window, desk.x, desk.y);
                SDL_SetWindowSize(g_window, desk.w, desk.h);
            }
            if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        }
    } else {
        if (g_fullscreen) SDL_SetWindowFullscreen(g_window, 0);
        SDL_SetWindowSize(g_window, w, h);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (g_window) SDL_SetWindowTitle(g_window, GetAppTitle().c_str());
    g_fullscreen = full;
    g_physw = w;
    g_physh = h;
    SetResolution(w, h);
    if (g_window && (!g_target || g_lost)) Recover();
    if (!g_everopened) {
        g_everopened = true;
        ResetPlatformDrawState();
    }
    return DisplayIsOpen();
}

void SetResolution(int logicalw, int logicalh) {
    if (logicalw <= 0 || logicalh <= 0 || logicalw > IMAGE_MAX_SIDE || logicalh > IMAGE_MAX_SIDE) return;
    if (logicalw == g_logw && logicalh == g_logh && g_target) return;
    g_logw = logicalw;
    g_logh = logicalh;
    // A new screen size starts with the whole screen as the viewport.
    g_viewport = SDL_Rect{0, 0, g_logw, g_logh};
    if (g_renderer && !g_lost && !CreateTarget()) Recover();
}

int LogicalWidth() { return g_logw; }
int LogicalHeight() { return g_logh; }
int PhysicalWidth() { return g_physw; }
int PhysicalHeight() { return g_physh; }

// The part of an area of aw x ah that shows the picture: all of it in a
// window, the centred fit that keeps the aspect when fullscreen.
static SDL_Rect PictureRect(int aw, int ah) {
    if (!g_fullscreen || g_physw <= 0 || g_physh <= 0) return SDL_Rect{0, 0, aw, ah};
    double s = std::min((double)aw / g_physw, (double)ah / g_physh);
    int pw = (int)std::lround(g_physw * s), ph = (int)std::lround(g_physh * s);
    return SDL_Rect{(aw - pw) / 2, (ah - ph) / 2, pw, ph};
}

static int FloorDiv(int64_t a, int64_t b) { return (int)(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// The size of the area the picture is shown in, in output pixels, and the window's size in
// the units of mouse positions (they differ on high-density screens). The output size is the
// one the renderer reports, read again whenever it is needed, so a window that changes size
// (or never got the size it asked for) is followed in the picture and in the mouse alike.
// (The renderer reports the window's output only while no target is set, so the size is taken
// when a frame is presented; until then, and after the display changes, the window's own.)
static int g_outw = 0, g_outh = 0, g_outforw = 0, g_outforh = 0;

static bool OutputAndWindowSize(int &ow, int &oh, int &ww, int &wh) {
    ow = oh = ww = wh = 0;
    if (!g_window) return false;
    SDL_GetWindowSize(g_window, &ww, &wh);
    // the size presented last, while the window has the size it had then
    if (g_outw > 0 && g_outh > 0 && g_outforw == ww && g_outforh == wh) {
        ow = g_outw;
        oh = g_outh;
    }
    if (ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    return ww > 0 && wh > 0 && ow > 0 && oh > 0;
}

void WindowToNominal(int &x, int &y) {
    FinishOpen();
    if (!g_window || g_physw <= 0 || g_physh <= 0) return;
    int ow, oh, ww, wh;
    if (!OutputAndWindowSize(ow, oh, ww, wh)) return;
    SDL_Rect p = PictureRect(ow, oh);
    if (p.w <= 0 || p.h <= 0) return;
    // window units -> output pixels -> nominal pixels of the picture
    int64_t px = FloorDiv((int64_t)x * ow, ww), py = FloorDiv((int64_t)y * oh, wh);
    x = FloorDiv((px - p.x) * g_physw, p.w);
    y = FloorDiv((py - p.y) * g_physh, p.h);
}

void NominalToWindow(int &x, int &y) {
    FinishOpen();
    if (!g_window || g_physw <= 0 || g_physh <= 0) return;
    int ow, oh, ww, wh;
    if (!OutputAndWindowSize(ow, oh, ww, wh)) return;
    SDL_Rect p = PictureRect(ow, oh);
    // The centre of the nominal pixel, so that WindowToNominal gives it back.
    double px = p.x + ((double)x + 0.5) * p.w / g_physw, py = p.y + ((double)y + 0.5) * p.h / g_physh;
    x = (int)std::floor(px * ww / ow);
    y = (int)std::floor(py * wh / oh);
}

void SetWindowIconFromFile(const std::string &gamepath) {
    if (g_openpending) g_pendingicon = gamepath;
    if (!g_window) return;
    std::vector<uint8_t> file, rgba;
    int w, h;
    if (!ReadWholeFile(gamepath, file, READCAP_ICON) || !DecodeICO(file.data(), file.size(), rgba, w, h)) return;
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(g_window, s);
    SDL_FreeSurface(s);
}

void MinimizeWindow() {
    FinishOpen();
    if (g_window) SDL_MinimizeWindow(g_window);
}

void ClearScreen() {
    FinishOpen();
    if (!DisplayIsOpen()) return;
    if (g_softdraw) {
        // the clear waits, row by row, for what the frame draws (SoftRows)
        if (!SoftPixels()) return;
        g_softrows.pending.assign((size_t)g_logh, 1);
        g_softrows.lo.assign((size_t)g_logh, 0);
        g_softrows.hi.assign((size_t)g_logh, 0);
        g_softrows.w = g_logw;
        return;
    }
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
}

std::string Present() {
    FinishOpen();
    if (!g_window || !g_renderer) return g_lost ? g_lostreason : "";
    if (g_lost && !Recover()) return g_lostreason;
    if (!g_target && !Recover()) return g_lostreason;
    bool ok = SDL_SetRenderTarget(g_renderer, nullptr) == 0;
    if (ok) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(g_renderer, &ow, &oh);
        g_outw = ow;
        g_outh = oh;
        SDL_GetWindowSize(g_window, &g_outforw, &g_outforh);
        SDL_Rect dst = PictureRect(ow, oh);
        // a frame that drew nothing shows the last one, from where the frame would have been drawn
        if (g_softdraw) SoftPixels();
        // the black around a letterboxed picture (a picture that covers all needs none)
        if (!g_softdraw || dst.x != 0 || dst.y != 0 || dst.w != ow || dst.h != oh) {
            SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
            SDL_RenderClear(g_renderer);
        }
        if (g_softdraw && g_direct && g_softpix) {
            // drawn into the window's surface: presenting shows it as it is
            SDL_Surface *drawn = g_direct;
            SoftUnlock();
            if (SDL_GetWindowSurface(g_window) != drawn) SDL_RenderClear(g_renderer);   // resized meanwhile
        } else if (g_softdraw && g_softtex) {
            SoftUnlock();
            ok = SDL_RenderCopy(g_renderer, g_softtex, nullptr, &dst) == 0;
        } else {
            ok = SDL_RenderCopy(g_renderer, g_target, nullptr, &dst) == 0;
        }
        SDL_RenderPresent(g_renderer);
    }
    if (!ok || SDL_SetRenderTarget(g_renderer, g_target) != 0) {
        if (!Recover()) return g_lostreason;
    } else {
        ApplyClip();
    }
    return "";
}

bool ReadScreenPixels(std::vector<uint8_t> &rgba, int &w, int &h) {
    w = h = 0;
    rgba.clear();
    FinishOpen();
    if (!DisplayIsOpen()) return false;
    rgba.resize((size_t)g_logw * g_logh * 4);
    uint32_t *soft = g_softdraw ? SoftPixels() : nullptr;
    SoftFlushRows();
    if (soft) {
        uint8_t *o = rgba.data();
        for (int y = 0; y < g_logh; y++)
            for (int x = 0; x < g_logw; x++, o += 4) {
                uint32_t p = soft[(size_t)y * g_softstride + x];
                o[0] = (uint8_t)(p >> 16), o[1] = (uint8_t)(p >> 8), o[2] = (uint8_t)p, o[3] = 255;
            }
    } else if (SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), g_logw * 4) != 0) {
        rgba.clear();
        return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    w = g_logw;
    h = g_logh;
    return true;
}

bool SaveScreenshotPNG(const std::string &realpath) {
    std::vector<uint8_t> rgba, png;
    int w, h;
    if (!ReadScreenPixels(rgba, w, h) || !EncodePNG(rgba.data(), w, h, png)) return false;
    return WriteFileAtomic(realpath, png);
}

// ---------------------------------------------------------------- drawing state
static int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

void SetColor(int r, int g, int b) {
    g_red = Clamp255(r);
    g_green = Clamp255(g);
    g_blue = Clamp255(b);
}
int GetColorRed() { return g_red; }
int GetColorGreen() { return g_green; }
int GetColorBlue() { return g_blue; }

void SetAlpha(float a) { g_alpha = a >= 1 ? 1.0f : a > 0 ? a : 0.0f; }   // NaN gives 0
float GetAlpha() { return g_alpha; }

void SetBlend(int mode) {
    if (mode >= BLEND_MASK && mode <= BLEND_SHADE) g_blend = mode;   // others keep the blend
}
int GetBlend() { return g_blend; }

void SetDrawRotation(float degrees) { g_rotation = std::isfinite(degrees) ? degrees : 0.0f; }
float GetDrawRotation() { return g_rotation; }

void SetDrawScale(float sx, float sy) {
    g_scalex = std::isfinite(sx) ? sx : 0.0f;
    g_scaley = std::isfinite(sy) ? sy : 0.0f;
}
float GetDrawScaleX() { return g_scalex; }
float GetDrawScaleY() { return g_scaley; }

void SetViewport(int x, int y, int w, int h) {
    g_viewport = SDL_Rect{x, y, w < 0 ? 0 : w, h < 0 ? 0 : h};
    ApplyClip();
}

void ResetPlatformDrawState() {
    g_blend = BLEND_MASK;
    g_red = g_green = g_blue = 255;
    g_alpha = 1;
    g_rotation = 0;
    g_scalex = g_scaley = 1;
    SetViewport(0, 0, g_logw, g_logh);
}

// ---------------------------------------------------------------- drawing
void DrawImage(Image img, float x, float y, int frame) {
    if (!img || frame < 0 || frame >= img->frames) return;
    RecordDraw(img, x, y, frame);
    FinishOpen();
    if (!DisplayIsOpen() || g_viewportempty) return;
    if (g_scalex == 0 || g_scaley == 0) return;
    if (g_softdraw) {
        uint32_t *pix = SoftPixels();
        if (!pix) return;
        SoftState st;
        st.r = g_red, st.g = g_green, st.b = g_blue;
        st.alpha255 = (int)std::lround(g_alpha * 255.0f);
        st.blend = g_blend;
        st.rot = g_rotation, st.sx = g_scalex, st.sy = g_scaley;
        st.clipx0 = std::max(0, g_viewport.x);
        st.clipy0 = std::max(0, g_viewport.y);
        st.clipx1 = std::min(g_logw, g_viewport.x + g_viewport.w);
        st.clipy1 = std::min(g_logh, g_viewport.y + g_viewport.h);
        SoftDraw(pix, g_softstride, g_logw, g_logh, img, frame, x, y, st, &g_softrows);
        return;
    }
    bool mask = g_blend == BLEND_MASK;
    SDL_Texture *t = ImageFrameTexture(img, frame, mask);
    if (!t) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (g_blend) {
    case BLEND_SOLID: mode = SDL_BLENDMODE_NONE; break;
    case BLEND_LIGHT: mode = SDL_BLENDMODE_ADD; break;
    case BLEND_SHADE: mode = SDL_BLENDMODE_MUL; break;   // multiply, respecting the source alpha
    default: break;
    }
    if (SDL_SetTextureBlendMode(t, mode) != 0 && g_blend == BLEND_SHADE)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_MOD);   // a renderer without multiply
    SDL_SetTextureColorMod(t, (Uint8)g_red, (Uint8)g_green, (Uint8)g_blue);
    SDL_SetTextureAlphaMod(t, mask ? 255 : (Uint8)std::lround(g_alpha * 255.0f));

    // Mirroring mirrors the handle too: the handle stays on the same image point.
    float ax = std::fabs(g_scalex), ay = std::fabs(g_scaley);
    float hx = g_scalex < 0 ? img->w - img->hx : img->hx;
    float hy = g_scaley < 0 ? img->h - img->hy : img->hy;
    SDL_FPoint pivot = {hx * ax, hy * ay};
    SDL_FRect dst = {x - pivot.x, y - pivot.y, img->w * ax, img->h * ay};
    int flip = (g_scalex < 0 ? SDL_FLIP_HORIZONTAL : 0) | (g_scaley < 0 ? SDL_FLIP_VERTICAL : 0);
    if (g_rotation == 0 && flip == 0) SDL_RenderCopyF(g_renderer, t, nullptr, &dst);
    else SDL_RenderCopyExF(g_renderer, t, nullptr, &dst, g_rotation, &pivot, (SDL_RendererFlip)flip);
}
