// Intro (branding pages) and loading screens, and the animated logo.
#include "menus/intro.h"

#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/particles.h"
#include "menus/menu.h"

std::string introfile[7];
int introtime[7];
int introskip[7];
Image introimage[7];
int intropages;
int intropage;
int introframe;

int loadprogress;
int logoclock;
float loadbary;
Image loadbarimage;
Image loadfillimage;
int loadfillcount = 164;
int developermode;

static const int INTROMAXPAGES = 6;
static const int INTROMAXLINES = 29;
static const int INTRODEFAULTTIME = 150;   // frames, for a page whose time is missing, 0 or negative

// A page's picture is a plain file name inside the branding folder.
static bool plainfilename(const std::string &v) {
    if (v.empty() || v == "." || v == "..") return false;
    for (char ch : v)
        if (ch == '/' || ch == '\\' || ch == ':' || (unsigned char)ch < 32) return false;
    return true;
}

int readintrosettingsfile(const std::string &gamepath) {
    for (int p = 0; p <= INTROMAXPAGES; p++) {
        introfile[p] = "";
        introtime[p] = 0;
        introskip[p] = 0;
    }
    intropages = 0;
    TextReader in;
    // a few short lines; anything larger than 64 KB is not a splash configuration
    if (!in.open(gamepath, (size_t)64 << 10)) {
        // No branding file: no pages, and page 1 ends in its first frame (the loading screen follows).
        DebugLine("splash configuration " + gamepath + " " + ReadProblem() + ": no branding pages");
        introtime[1] = 1;
        return 0;
    }
    int page = 1;
    for (int line = 1; line <= INTROMAXLINES && !in.eof(); line++) {
        std::string s = in.readline();
        std::string key = s.substr(0, 4);
        std::string value = s.size() > 5 ? s.substr(5) : "";
        if (key == ";---") {
            page++;
            continue;
        }
        if (page > INTROMAXPAGES) continue;   // pages beyond the sixth are ignored
        if (key == "file") {
            introfile[page] = plainfilename(value) ? value : "";
        } else if (key == "time") {
            introtime[page] = TextToInt(value);
        } else if (key == "skip") {
            introskip[page] = value == "true" ? 1 : 0;
        }
    }
    if (in.eof() && !in.data.empty() && in.data.back() != '\n')
        DebugLine("splash configuration " + gamepath + " ends inside a line (cut short?): what it holds is used");
    if (!in.eof())
        DebugLine("splash configuration " + gamepath + " is longer than " + std::to_string(INTROMAXLINES) +
                  " lines: the rest is not read");
    // A page begun by a separator that names no picture is said (a file cut short ends so).
    for (int p = 2; p <= page && p <= INTROMAXPAGES; p++)
        if (introfile[p].empty())
            DebugLine("splash configuration " + gamepath + ": page " + std::to_string(p) +
                      " names no picture (damaged or cut short?) and is left out");
    // The counted pages (those with a picture file that is not "none") move to the front in their order;
    // when none is counted, page 1 stays as the file gave it and is shown blank for its time.
    int n = 0;
    for (int p = 1; p <= INTROMAXPAGES; p++) {
        if (introfile[p].empty() || introfile[p] == "none") continue;
        n++;
        if (n != p) {
            introfile[n] = introfile[p];
            introtime[n] = introtime[p];
            introskip[n] = introskip[p];
        }
    }
    for (int p = n + 1; p <= INTROMAXPAGES && n > 0; p++) {
        introfile[p] = "";
        introtime[p] = 0;
        introskip[p] = 0;
    }
    intropages = n;
    // No page stays for ever: a missing, zero or negative time gets the default.
    for (int p = 1; p <= INTROMAXPAGES; p++)
        if ((p <= n || p == 1) && introtime[p] <= 0) introtime[p] = INTRODEFAULTTIME;
    // A file that names no page at all (empty, or only other lines) is a file without pages.
    bool anyfile = false;
    for (int p = 1; p <= INTROMAXPAGES; p++)
        if (!introfile[p].empty()) anyfile = true;
    if (!anyfile) {
        DebugLine("splash configuration " + gamepath + " names no picture (empty or damaged): no branding pages");
        introtime[1] = 1;
    }
    return 0;
}

int readintrosettings() { return readintrosettingsfile("data\\/branding/splashconfig.txt"); }

static bool validpage(int p) { return p >= 1 && p <= INTROMAXPAGES; }

int deleteintrostuff_dynamic() {
    for (int i = 1; i <= INTROMAXPAGES; i++) {
        FreeImage(introimage[i]);
        introimage[i] = nullptr;
    }
    return 0;
}

int instintro(int page) {
    readintrosettings();
    SetMouseVisible(false);
    if (page == 1) {
        deleteintrostuff_dynamic();
        SetAutoCentreHandle(true);
        for (int i = 1; i <= intropages; i++) introimage[i] = loadimg("data\\branding\\" + introfile[i]);
    }
    screen = SCREEN_INTRO;
    intropage = page;
    introframe = 0;
    startfadein();
    return 0;
}

int showintro() {
    introframe++;
    int p = validpage(intropage) ? intropage : 1;
    bool ends = false;
    if (introskip[p] == 1 && fadestate != 2 &&
        (mousehit1 == 1 || IsKeyDown(VK_ESCAPE) || IsKeyDown(VK_RETURN) || IsKeyDown(VK_SPACE)))
        ends = true;
    if (introframe == introtime[p] && fadestate != 2) ends = true;
    // a page the file no longer lists (it changed between two pages) ends at once
    if (fadestate != 2 && !(validpage(intropage) && (intropage <= intropages || intropage == 1))) ends = true;
    if (ends) {
        if (intropage < intropages) changescreen(SCREEN_INTRO, intropage + 1, 0);
        else changescreen(SCREEN_LOADING, 0, 0);
    }
    if (keyf3 == 1) developermode = 1;
    if (validpage(intropage)) drawimg(introimage[intropage], centerx, centery);
    return 0;
}

int loadloadstuff_dynamic() {
    deleteloadstuff_dynamic();
    SetAutoCentreHandle(true);
    loadgamebg_dynamic(SCREEN_LOADING, 0, 0);
    loadbarimage = loadimg("data\\ui\\loadbar.png");
    loadfillimage = loadanimimg("data\\ui\\loadfill.png", 2, 78, loadfillcount);
    return 0;
}

int deleteloadstuff_dynamic() {
    FreeImage(loadbarimage);
    loadbarimage = nullptr;
    FreeImage(loadfillimage);
    loadfillimage = nullptr;
    return 0;
}

int instload() {
    SetMouseVisible(false);
    loadbary = screenh + 100;
    loadprogress = 0;
    logoclock = 0;
    deleteintrostuff_dynamic();
    loadloadstuff_dynamic();
    clearbubbles();
    PlayS(SND_LOADING, centerx);
    screen = SCREEN_LOADING;
    startfadein();
    return 0;
}

bool loadadvances(int c) {
    return !((c >= 1 && c <= 29) || (c >= 61 && c <= 69) || (c >= 111 && c <= 139) || (c >= 171 && c <= 179));
}

int showload() {
    // 1 background and bubbles
    SetBlend(BLEND_ALPHA);
    drawgamebg();
    if (RandomInt(1, 8) == 1) addbubble(RandomInt(1, 400), screenh, RandomInt(1, 10));
    if (RandomInt(1, 8) == 1) addbubble(screenw - RandomInt(1, 400), screenh, RandomInt(1, 10));
    drawbubbles();
    // 2 progress on the logo's clock
    logoclock++;
    if (loadadvances(logoclock)) loadprogress++;
    // 3 the logo
    drawlogo();
    // 4 the bar rises into view, fills, and sinks away once nearly full
    loadbary -= (loadbary - 720) * 0.1f;
    if (loadprogress > 250) loadbary -= (loadbary - 870) * 0.17f;
    float b = loadbary + 4 * SinDeg(2.0f * framecount);
    drawimg(loadbarimage, centerx, b);
    int last = loadfillcount - 1;
    for (int i = 1; i <= loadfillcount; i++)
        if (loadprogress > i) drawimgframe(loadfillimage, centerx - 164 + 2 * i, b, i, last);
    int n = loadprogress < 0 ? 0 : (loadprogress > loadfillcount ? loadfillcount : loadprogress);
    if (n <= last) {
        SetBlend(BLEND_LIGHT);
        drawimgframe(loadfillimage, centerx - 164 + 2 * n, b, n, last);
    }
    SetBlend(BLEND_ALPHA);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    // 5 the loading line
    drawtext(menutext(11, 1), centerx, b - 18, 3, 1);
    SetAlpha(1);
    // 6 the menu takes over in this frame, at full brightness
    if (loadprogress == 300) instmenu();
    // 7 effects; F3 held switches developer mode on
    draweff();
    if (keyf3 == 1) developermode = 1;
    return 0;
}

// One logo part: alpha, a base scale and a wobble around it.
static void drawlogopart(Image img, float x, float y, float alpha, float s, float w) {
    SetAlpha(alpha);
    SetDrawScale(s + 0.2f * w * SinDeg(2.0f * framecount), s + 0.2f * w * CosDeg(2.0f * framecount));
    drawimg(img, x, y);
}

int drawlogo() {
    SetBlend(BLEND_ALPHA);
    SetDrawRotation(0);
    // the middle part and the top part settle the same way, 30 frames apart
    const int clocks[2] = {logoclock - 30, logoclock};
    Image parts[2] = {logoimages[2], logoimages[1]};
    const float ys[2] = {250, 130};
    for (int k = 0; k < 2; k++) {
        int c = clocks[k];
        if (c <= 0) continue;
        float s = c <= 45 ? SinDeg(2.0f * c) : 1.0f;
        float w = c <= 90 ? 1.05f - SinDeg((float)c) : 0.05f;
        drawlogopart(parts[k], centerx, ys[k], limitone(0.02f * c), s, w);
        if (c == 1) PlayS(SND_LOGOAPPEAR, centerx);
    }
    // the front part drops in from a large scale, with a flash and a few bubbles
    int c = logoclock - 80;
    if (c > 0) {
        float x0 = centerx - 5;
        float s = c <= 25 ? 3.0f - 0.08f * c : 1.0f;
        SetDrawRotation(4.0f * SinDeg((float)framecount));
        drawlogopart(logoimages[3], x0, 270, limitone(0.04f * c), s, 0.25f);
        if (c == 1) PlayS(SND_LOGOGEM, centerx);
        if (c == 25) {
            PlayS(SND_BLUBBER, centerx);
            PlayS(SND_BLUBBER2, centerx);
            for (int i = 0; i < 10; i++)
                addparticle(x0 + RandomInt(-40, 40), 270 + RandomInt(-60, 60), 21000, RandomInt(-50, 50) * 0.2f,
                            RandomInt(-50, 50) * 0.2f);
        }
        if (c > 25 && RandomInt(1, 20) == 1)
            addparticle(x0 + RandomInt(-40, 40), 270 + RandomInt(-60, 60), 21000, RandomInt(-50, 50) * 0.2f,
                        RandomInt(-50, 50) * 0.2f);
        float flash = 0;
        if (c >= 25 && c <= 29) flash = 0.2f * (c - 24);
        else if (c >= 30) flash = limitzero((55 - c) * 0.04f);
        if (c < 55 && flash > 0) {
            SetBlend(BLEND_LIGHT);
            SetAlpha(flash);
            drawimg(logoimages[3], x0, 270);
        }
    }
    resetdrawstate();
    return 0;
}
