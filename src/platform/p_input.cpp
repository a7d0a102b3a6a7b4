// Keyboard, mouse, typed text, close requests and activation events.
//
// The state the game reads is kept in our own tables, built from the SDL
// events taken in PumpEvents and from the driver's Inject calls (which act at
// once, exactly as the matching event would). Nothing is read back from SDL's
// own keyboard or mouse state, so injected input works on the dummy driver.
//
// Keys are held by scancode and read by the game's virtual-key codes: Return
// and keypad Enter are both 13, the digits are those of the main keyboard.
// Key repeats never count as presses and never change the held state, so a
// key held across FlushKeyboard reads up until it is released and pressed
// again. Typed characters are the code points of text input, plus 13 for a
// Return or keypad Enter press and 8 for a Backspace press or repeat
// (holding Backspace keeps deleting; holding Return confirms once).
// The mouse position is kept in window pixels of the nominal physical size.
//
// Taps: a key or button that went down and came up again between two input
// polls (InputPoll, once per frame) still reads down from that poll until the
// next one, and up after it: seen down in exactly one frame, never lost.
#include "platform/p_internal.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <deque>

static const int MAXPRESSES = 1000000;   // press counters saturate here
static const size_t MAXTYPED = 256;      // typed characters kept while nobody reads them
static const size_t MAXAPPEVENTS = 64;

static bool g_keyheld[SDL_NUM_SCANCODES];
static bool g_keywentdown[SDL_NUM_SCANCODES];   // pressed since the last poll
static bool g_keypolldown[SDL_NUM_SCANCODES];   // pressed between the last two polls
static int g_keypresses[256];            // by virtual-key code
static std::deque<int> g_typed;
static int g_mousex = 0, g_mousey = 0;   // window pixels of the nominal size
static bool g_mouseheld[3];              // [1] left, [2] right
static bool g_mousewentdown[3];
static bool g_mousepolldown[3];
static int g_mousepresses[3];
static bool g_closerequested = false;
static std::deque<int> g_appevents;

// ---------------------------------------------------------------- key tables

static int ScancodeToVK(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    default: return 0;
    }
}

// The main scancode of a virtual-key code (0 when the game has no such key).
static int VKToScancode(int vk) {
    if (vk >= 'A' && vk <= 'Z') return SDL_SCANCODE_A + (vk - 'A');
    if (vk >= '1' && vk <= '9') return SDL_SCANCODE_1 + (vk - '1');
    if (vk >= VK_F1 && vk <= VK_F1 + 11) return SDL_SCANCODE_F1 + (vk - VK_F1);
    switch (vk) {
    case '0': return SDL_SCANCODE_0;
    case VK_RETURN: return SDL_SCANCODE_RETURN;
    case VK_ESCAPE: return SDL_SCANCODE_ESCAPE;
    case VK_SPACE: return SDL_SCANCODE_SPACE;
    case VK_BACK: return SDL_SCANCODE_BACKSPACE;
    case VK_LEFT: return SDL_SCANCODE_LEFT;
    case VK_UP: return SDL_SCANCODE_UP;
    case VK_RIGHT: return SDL_SCANCODE_RIGHT;
    case VK_DOWN: return SDL_SCANCODE_DOWN;
    default: return 0;
    }
}

static void PushTyped(int cp) {
    if (g_typed.size() < MAXTYPED) g_typed.push_back(cp);
}

static void HandleKey(int sc, bool down, bool repeat) {
    if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return;
    int vk = ScancodeToVK(sc);
    if (!down) {
        g_keyheld[sc] = false;
        return;
    }
    if (repeat) {
        if (vk == VK_BACK && g_keyheld[sc]) PushTyped(8);   // not for a press from before a flush
        return;
    }
    if (vk == VK_RETURN) PushTyped(13);
    if (vk == VK_BACK) PushTyped(8);
    g_keyheld[sc] = true;
    g_keywentdown[sc] = true;
    if (vk > 0 && g_keypresses[vk] < MAXPRESSES) g_keypresses[vk]++;
}

// Code points of UTF-8 text; malformed bytes, overlong forms, surrogates and
// control characters are dropped.
static void PushText(const char *s, size_t n) {
    size_t i = 0;
    while (i < n) {
        unsigned char b = (unsigned char)s[i];
        int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > n) {
            i++;
            continue;
        }
        int cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; k++) {
            unsigned char c = (unsigned char)s[i + k];
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        static const int minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            i++;
            continue;
        }
        i += len;
        if (cp < 32 || cp == 127) continue;
        PushTyped(cp);
    }
}

static void PushAppEvent(int ev) {
    if (g_appevents.size() >= MAXAPPEVENTS) g_appevents.pop_front();   // the later ones decide
    g_appevents.push_back(ev);
}

static void MouseButton(int b, bool down) {
    if (b < 1 || b > 2) return;
    g_mouseheld[b] = down;
    if (down) g_mousewentdown[b] = true;
    if (down && g_mousepresses[b] < MAXPRESSES) g_mousepresses[b]++;
}

// Losing activation for real: what is held now will not be seen released.
static void FocusLost() {
    std::memset(g_keyheld, 0, sizeof g_keyheld);
    g_mouseheld[1] = g_mouseheld[2] = false;
    PushAppEvent(EVENT_SUSPEND);
}

// A focus loss that arrives while the window in fact has the input focus
// (display switches and minimising produce such stale ones) is ignored.
static bool FocusLossIsReal() {
    if (PlatformGetOptions().headless) return false;   // the driver's events decide
    SDL_Window *w = PlatformWindow();
    if (!w) return true;
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) == 0;
}

static void TakeEvent(const SDL_Event &e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_TEXTINPUT:
        PushText(e.text.text, strnlen(e.text.text, sizeof e.text.text));
        break;
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        WindowToNominal(x, y);
        g_mousex = x;
        g_mousey = y;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int x = e.button.x, y = e.button.y;
        WindowToNominal(x, y);
        g_mousex = x;
        g_mousey = y;
        int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_QUIT:
        g_closerequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_closerequested = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (FocusLossIsReal()) FocusLost();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (!PlatformGetOptions().headless) PushAppEvent(EVENT_RESUME);
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (!PlatformGetOptions().headless) FocusLost();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (!PlatformGetOptions().headless) PushAppEvent(EVENT_RESUME);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- game calls

void InputInit() {
    std::memset(g_keyheld, 0, sizeof g_keyheld);
    std::memset(g_keywentdown, 0, sizeof g_keywentdown);
    std::memset(g_keypolldown, 0, sizeof g_keypolldown);
    std::memset(g_keypresses, 0, sizeof g_keypresses);
    g_typed.clear();
    g_mousex = g_mousey = 0;
    std::memset(g_mouseheld, 0, sizeof g_mouseheld);
    std::memset(g_mousewentdown, 0, sizeof g_mousewentdown);
    std::memset(g_mousepolldown, 0, sizeof g_mousepolldown);
    std::memset(g_mousepresses, 0, sizeof g_mousepresses);
    g_closerequested = false;
    g_appevents.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

// Takes every pending event; calling it again in the same frame only takes
// what arrived since, and counts stay until the game queries them.
void PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive()) SDL_StartTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        TakeEvent(e);
        VideoHandleEvent(&e);
    }
}

int GetMouseX() { return g_mousex; }
int GetMouseY() { return g_mousey; }

int MousePressCount(int button) {
    if (button < 1 || button > 2) return 0;
    int n = g_mousepresses[button];
    g_mousepresses[button] = 0;
    return n;
}

bool IsMouseDown(int button) {
    return button >= 1 && button <= 2 && (g_mouseheld[button] || g_mousepolldown[button]);
}

void InputPoll() {
    std::memcpy(g_keypolldown, g_keywentdown, sizeof g_keypolldown);
    std::memset(g_keywentdown, 0, sizeof g_keywentdown);
    std::memcpy(g_mousepolldown, g_mousewentdown, sizeof g_mousepolldown);
    std::memset(g_mousewentdown, 0, sizeof g_mousewentdown);
}

// The smallest real window coordinate whose nominal value reaches target on
// one axis (the video layer's mapping only goes from real to nominal).
static int NominalToReal(int target, int realsize, bool xaxis) {
    int lo = 0, hi = realsize - 1;
    if (hi < 0) return target;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int x = xaxis ? mid : 0, y = xaxis ? 0 : mid;
        WindowToNominal(x, y);
        if ((xaxis ? x : y) >= target) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

void MoveMouse(int x, int y) {
    g_mousex = x;
    g_mousey = y;
    SDL_Window *w = PlatformWindow();
    if (!w) return;
    int rw = 0, rh = 0;
    SDL_GetWindowSize(w, &rw, &rh);
    SDL_WarpMouseInWindow(w, NominalToReal(x, rw, true), NominalToReal(y, rh, false));
}

void SetMouseVisible(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

bool IsKeyDown(int vk) {
    int sc = VKToScancode(vk);
    if (sc == 0) return false;
    if (g_keyheld[sc] || g_keypolldown[sc]) return true;
    return vk == VK_RETURN && (g_keyheld[SDL_SCANCODE_KP_ENTER] || g_keypolldown[SDL_SCANCODE_KP_ENTER]);
}

int KeyPressCount(int vk) {
    if (vk <= 0 || vk >= 256) return 0;
    int n = g_keypresses[vk];
    g_keypresses[vk] = 0;
    return n;
}

void FlushKeyboard() {
    std::memset(g_keyheld, 0, sizeof g_keyheld);
    std::memset(g_keywentdown, 0, sizeof g_keywentdown);
    std::memset(g_keypolldown, 0, sizeof g_keypolldown);
    std::memset(g_keypresses, 0, sizeof g_keypresses);
    g_typed.clear();
}

int NextTypedChar() {
    if (g_typed.empty()) return 0;
    int c = g_typed.front();
    g_typed.pop_front();
    return c;
}

bool CloseRequested() {
    bool r = g_closerequested;
    g_closerequested = false;
    return r;
}

int PollEvent() {
    if (g_appevents.empty()) return EVENT_NONE;
    int ev = g_appevents.front();
    g_appevents.pop_front();
    return ev;
}

// ---------------------------------------------------------------- driver injection

void InjectMouseMove(int x, int y) {
    g_mousex = x;
    g_mousey = y;
}

void InjectMouseButton(int button, bool down) { MouseButton(button, down); }

void InjectKey(int vk, bool down) {
    int sc = VKToScancode(vk);
    if (sc == 0) return;
    HandleKey(sc, down, down && g_keyheld[sc]);   // a second down while held is a repeat
}

void InjectText(const std::string &utf8) { PushText(utf8.data(), utf8.size()); }

void InjectClose() { g_closerequested = true; }

void InjectAppEvent(int ev) {
    if (ev == EVENT_SUSPEND || ev == EVENT_RESUME) PushAppEvent(ev);
}

int KeyNameToVK(const std::string &name) {
    std::string n;
    for (char c : name) n += (char)std::tolower((unsigned char)c);
    if (n.empty()) return 0;
    if (n.size() == 1) {
        char c = n[0];
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= '0' && c <= '9') return c;
        return 0;
    }
    if (n[0] == 'f' && n.size() <= 3) {
        int k = 0;
        for (size_t i = 1; i < n.size(); i++) {
            if (n[i] < '0' || n[i] > '9') return 0;
            k = k * 10 + (n[i] - '0');
        }
        return k >= 1 && k <= 12 && n[1] != '0' ? VK_F1 + k - 1 : 0;
    }
    static const struct { const char *name; int vk; } names[] = {
        {"return", VK_RETURN}, {"enter", VK_RETURN}, {"keypad enter", VK_RETURN},
        {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"backspace", VK_BACK},
        {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP}, {"down", VK_DOWN},
    };
    for (const auto &e : names)
        if (n == e.name) return e.vk;
    return 0;
}

// ---------------------------------------------------------------- logical <-> window

// On one axis: the game takes w * lsize / psize truncated. Of the window
// pixels that give l, the middle one is chosen (the smallest when only one
// does); a logical value no pixel gives maps to the pixel of the next one.
// Positions outside the screen are taken to its edge.
static int AxisToWindow(int l, int lsize, int psize) {
    if (lsize <= 0 || psize <= 0) return l;
    if (l < 0) l = 0;
    if (l > lsize - 1) l = lsize - 1;
    if (lsize == psize) return l;
    int64_t lo = ((int64_t)l * psize + lsize - 1) / lsize;             // first w reaching l
    int64_t hi = (((int64_t)l + 1) * psize + lsize - 1) / lsize - 1;   // last w below l + 1
    int64_t w = hi < lo ? lo : lo + (hi - lo) / 2;
    if (w > psize - 1) w = psize - 1;
    return (int)w;
}

void MapLogicalToWindow(int lx, int ly, int lw, int lh, int pw, int ph, int &wx, int &wy) {
    wx = AxisToWindow(lx, lw, pw);
    wy = AxisToWindow(ly, lh, ph);
}

void LogicalToWindow(int lx, int ly, int &wx, int &wy) {
    MapLogicalToWindow(lx, ly, LogicalWidth(), LogicalHeight(), PhysicalWidth(), PhysicalHeight(), wx, wy);
}
