// Hidden-object scenes.
#include "modes/hiddenobject.h"

#include <cmath>
#include <vector>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "game/backgrounds.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/particles.h"
#include "game/players.h"
#include "menus/intro.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/scenepopups.h"

// The arrays are indexed by part 1..30 and entry 0 is unused. A part is described by its state in
// the player's hostate (0 hidden, 1..99 flying, 999 placed) together with hoflash. Each frame
// updatehoparts changes these from the mouse, the drawing functions pick their parts by them,
// dohohint points at a part that is still hidden, and dohocomplete starts the reveal when all have
// landed.
int hoactive[31];
// Relative to the scene's origin (hooriginx, hooriginy), not to the screen.
int hotargetx[31], hotargety[31];
// While a part is hidden or flying its x leaves out uioffsetx, which is added for drawing and hit
// tests. drawhoplaced overwrites x with a full screen coordinate once the part is placed.
float hopartx[31], hoparty[31];
float hopartrot[31];
float hopartalpha[31];
float hoflytox[31], hoflytoy[31];
// 0 until the part has landed, 1..29 during its flash, 30 when the flash is over. Resumed parts
// start at 30.
int hoflash[31];
// The hidden places as the positions file holds them. They are kept apart from the live positions
// so that saving can write back unchanged values for parts that have already moved.
int hofilex[31], hofiley[31], hofilerot[31];
Image hopartimages[31];

int hoobjectw, hoobjecth;
int hoobjectx, hoobjecty;
int hooriginx, hooriginy;
int horevealx, horevealy;
int hinttimer;
// 0 means no bubble, up to 1000 it grows, and above 1000 it is ready to be clicked.
int hintstate;
int hinthover;
int hintpart;
int hintcircle;
float hohintx, hohinty;
int hopartclicked;
int hohintclicked;
// The right button's frame count as of the previous frame; comparing it with the current one shows
// the release.
int hoeditlastheld;
int hoeditgrabx, hoeditgraby;
int hoeditpart;
int hoeditmoved;

Image houi1024, houi1280, houi1366;
Image hohintbubble;
Image hoblockimage;
Image hoobjectimage;
Image hoobjectstrips;

namespace {

// Per scene 1..9: object size, part count, slot-2 companion, object y above the bottom, origin
// offset from the outline centre, reveal centre offset.
struct SceneRow {
    // The width is used in halves, because object.png is also cut into strips two pixels wide: 322
    // gives 161 strips. Keep it even.
    int w, h, parts;
    const char *fish;
    int bottom, ox, oy, rx, ry;
};
// Row 0 is a filler, so that the scene number is the index. An empty fish name means that no
// second companion is loaded.
const SceneRow scenes[10] = {
    {0, 0, 0, "", 0, 0, 0, 0, 0},
    {322, 124, 12, "shark", 80, -215, -101, 2, -3},
    {228, 174, 12, "crab", 100, -113, -90, 2, -3},
    {200, 208, 8, "seahorse", 110, -128, -130, 2, -3},
    {200, 208, 8, "blowfish", 110, -128, -130, 2, -3},
    {200, 208, 8, "seahorse", 110, -128, -130, 2, -3},
    {200, 208, 8, "blowfish", 110, -128, -130, 2, -3},
    {156, 200, 8, "", 110, -112, -128, 3, -4},
    {192, 196, 8, "", 110, -120, -147, 0, -12},
    {146, 192, 8, "", 110, -120, -147, -2, -4},
};

// Targets of parts 1..K relative to the object origin.
const int targets1[12][2] = {{354, 113}, {328, 126}, {339, 83}, {281, 120}, {296, 61}, {239, 90},
                             {198, 104}, {179, 90},  {143, 107}, {119, 108}, {85, 106}, {76, 120}};
const int targets2[12][2] = {{159, 112}, {193, 94}, {130, 64}, {191, 35}, {133, 34}, {117, 128},
                             {70, 52},   {75, 103}, {52, 50},  {32, 112}, {24, 75}, {32, 26}};
const int targets3[8][2] = {{76, 99}, {82, 160}, {106, 194}, {192, 161}, {184, 102}, {179, 46}, {81, 49}, {130, 112}};
const int targets7[8][2] = {{90, 63}, {95, 120}, {124, 118}, {112, 146}, {104, 177}, {161, 158}, {154, 191}, {94, 205}};
const int targets8[8][2] = {{47, 188}, {131, 212}, {169, 184}, {98, 178}, {51, 115}, {119, 142}, {177, 126}, {142, 73}};
const int targets9[8][2] = {{162, 96}, {109, 70}, {170, 170}, {113, 125}, {73, 109}, {64, 174}, {129, 181}, {89, 196}};

bool validscene(int n) { return n >= 1 && n <= 9; }

// A player number outside 1..16 uses slot 0, so the per-player arrays are indexed within one known
// range.
int playerslot() { return currentplayer >= 1 && currentplayer <= 16 ? currentplayer : 0; }

// Returns a reference, so assigning to the result changes the current player's stored progress.
int &hst(int i) { return hostate[playerslot()][i]; }

void release(Image &img) {
    if (img) FreeImage(img);
    img = nullptr;
}

std::string folder(int n) { return "data\\hiddenobject\\" + std::to_string(n) + "\\"; }

// True when the hidden part i overlaps the pointer's disc mask.
bool underpointer(int i) {
    // Without the part's picture or the mask there is no hit.
    if (!hopartimages[i] || !coll3image) return false;
    // Sets the scale and rotation the part is drawn with, and hopartscreenx adds its sway, so the
    // test matches what the player sees. The rotation stays set afterwards.
    SetDrawScale(1, 1);
    SetDrawRotation(hopartrot[i]);
    bool hit = ImagesOverlap(hopartimages[i], (float)TruncToInt(hopartscreenx(i)), (float)TruncToInt(hoparty[i]), 0,
                             coll3image, (float)mousex, (float)mousey, 0);
    return hit;
}

// True just while the right button is held, so code that reacts to the release has to test
// developermode itself.
bool editoron() { return developermode == 1 && mousedown2frames > 0 && screenw == 1366; }

bool panelshown() { return scenestartpopup > 0 || sceneendpopup > 0; }

}  // namespace

// ---------------------------------------------------------------- pieces
int hoscene() {
    // 0 when the running level is not a hidden-object level or its scene number is outside 1..9;
    // callers treat that as a scene without parts.
    if (gamelevel < 1 || gamelevel > 200 || leveltype[gamelevel] != 3) return 0;
    int n = levelscene[gamelevel];
    return validscene(n) ? n : 0;
}

int hopartcount(int scene) { return validscene(scene) ? scenes[scene].parts : 0; }

// Sets x and y to 0 even when it fails. The part is checked against the scene's own count, which
// keeps part - 1 inside the chosen table.
int hoscenetarget(int scene, int part, int &x, int &y) {
    x = y = 0;
    if (part < 1 || part > hopartcount(scene)) return 0;
    // Scenes 3 to 6 share one table, just as their rows share size and offsets.
    const int(*t)[2] = scene == 1 ? targets1 : scene == 2 ? targets2 : scene <= 6 ? targets3
                     : scene == 7 ? targets7 : scene == 8 ? targets8 : targets9;
    x = t[part - 1][0];
    y = t[part - 1][1];
    return 1;
}

// Turns the row's offsets into screen places. Scene 1 with centerx 683 and screenh 768: object at
// 683, 688; origin at 468, 587; so part 1 with target 354, 113 lands at 822, 700.
int sethoscenevalues() {
    int n = hoscene();
    if (!validscene(n)) return 0;
    const SceneRow &r = scenes[n];
    hoobjectx = centerx;
    hoobjecty = screenh - r.bottom;
    hooriginx = hoobjectx + r.ox;
    hooriginy = hoobjecty + r.oy;
    horevealx = hoobjectx + r.rx;
    horevealy = hoobjecty + r.ry;
    return 0;
}

std::string hopositionspath(int scene) { return folder(scene) + "positions.txt"; }

float hopartscreenx(int i) {
    float x = hopartx[i];
    // Hidden parts sway by up to 3 pixels. Adding the part's y to the angle puts parts at
    // different heights out of step. The stored x is left alone, so the sway never adds up.
    if (hst(i) == 0 && animatedbackground == 1) x += 3 * SinDeg((float)framecount + hoparty[i]);
    return x + uioffsetx;
}

int hostateof(int part) { return part >= 1 && part <= 30 ? hst(part) : 0; }

int hocomplete() {
    int active = 0;
    for (int i = 1; i <= 30; i++) {
        if (hoactive[i] <= 0) continue;
        active++;
        // 20 and not 30, so the scene counts as complete while the last part's flash is still
        // fading.
        if (hoflash[i] < 20) return 0;
    }
    return active > 0 ? 1 : 0;   // a scene without parts is never complete (Skip leaves it)
}

// ---------------------------------------------------------------- loading
int loadhiddenobjectstuff_dynamic() {
    // The caller's setting is kept and must be put back on both ways out, the early return for a
    // missing scene included.
    bool centre = GetAutoCentreHandle();
    SetAutoCentreHandle(true);
    houi1024 = loadimg("data\\ui\\ho-ui-down-1024.png");
    houi1280 = loadimg("data\\ui\\ho-ui-down-1280.png");
    houi1366 = loadimg("data\\ui\\ho-ui-down-1366.png");
    if (houi1024) SetImageHandle(houi1024, 512, 0);
    if (houi1280) SetImageHandle(houi1280, 640, 0);
    if (houi1366) SetImageHandle(houi1366, 684, 0);
    hohintbubble = loadimg("data\\hiddenobject\\hintbubble1.png");
    if (hohintbubble) SetImageHandle(hohintbubble, 60, 120);
    int n = hoscene();
    if (!validscene(n)) {
        SetAutoCentreHandle(centre);
        return 0;
    }
    const SceneRow &r = scenes[n];
    // Set before the strips are loaded, since their size and count come from these values.
    hoobjectw = r.w;
    hoobjecth = r.h;
    for (int f = 1; f <= 3; f++) {
        speakerimg[1][f] = loadimg("data\\story\\clownfish" + std::to_string(f) + ".png");
        if (r.fish[0]) speakerimg[2][f] = loadimg("data\\story\\" + std::string(r.fish) + std::to_string(f) + ".png");
    }
    if (n == 8) {
        hobg16image = loadimg("data\\bg\\bg16\\bg.jpg");
        // 192 strips of 4 pixels make up the full height of 768.
        hobg16strips = loadanimimg("data\\bg\\bg16\\bg.jpg", 1366, 4, 192);
        if (hobg16image) CentreImageHandle(hobg16image);
        if (hobg16strips) CentreImageHandle(hobg16strips);
    }
    std::string dir = folder(n);
    hoblockimage = loadimg(dir + "block.png");
    // The same picture is loaded twice: as strips for the band of light that crosses it and whole
    // for the reveal.
    hoobjectstrips = loadanimimg(dir + "object.png", 2, hoobjecth, hoobjectw / 2);
    hoobjectimage = loadimg(dir + "object.png");
    // Slots above the scene's part count are not filled here.
    for (int i = 1; i <= r.parts; i++) hopartimages[i] = loadimg(dir + "part" + std::to_string(i) + ".png");
    SetAutoCentreHandle(centre);
    return 0;
}

// The companions in speakerimg are shared with the stories and the adventure scenes, so they go as
// well.
int deletehiddenobjectstuff_dynamic() {
    release(houi1024);
    release(houi1280);
    release(houi1366);
    release(hohintbubble);
    release(hoblockimage);
    release(hoobjectimage);
    release(hoobjectstrips);
    for (int i = 1; i <= 30; i++) release(hopartimages[i]);
    release(hobg16image);
    release(hobg16strips);
    for (int s = 1; s <= 10; s++)
        for (int f = 1; f <= 10; f++) release(speakerimg[s][f]);
    return 0;
}

// ---------------------------------------------------------------- the positions file
int loadhopositions() {
    int n = hoscene();
    std::vector<uint8_t> data;
    // 90 short lines; anything larger than 64 KB is not a positions file
    bool found = validscene(n) && ReadWholeFile(hopositionspath(n), data, (size_t)64 << 10);
    if (!found)
        DebugLine("loadhopositions: no positions file for scene " + std::to_string(n) +
                  (validscene(n) ? " (positions.txt " + ReadProblem() + ")" : std::string()));
    // Splits at line feeds and drops carriage returns, so files with either line ending read the
    // same. A last line without an ending is kept.
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t c : data) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += (char)c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    // Reading past the end gives 0 instead of failing, which lets the loop below ask for all 90
    // values.
    auto value = [&](size_t k) { return k < lines.size() ? TextToInt(lines[k]) : 0; };
    // 90 number lines; what is missing or no number reads as 0, what follows them is not read.
    if (found) {
        size_t nonumber = 0;
        // Counted for the log and nothing else: a line without a single digit is reported, but
        // loading goes on.
        for (size_t k = 0; k < lines.size() && k < 90; k++)
            if (lines[k].find_first_of("0123456789") == std::string::npos) nonumber++;
        std::string file = "loadhopositions: positions.txt of scene " + std::to_string(n);
        if (lines.size() < 90 || (!data.empty() && data.back() != '\n'))
            DebugLine(file + " is short (" + std::to_string(lines.size()) + " of 90 lines" +
                      (data.empty() || data.back() == '\n' ? "" : ", the last one cut") + "); the rest reads as 0");
        if (nonumber > 0)
            DebugLine(file + " is damaged (" + std::to_string(nonumber) + " lines are not numbers); they read as 0");
        if (lines.size() > 90)
            DebugLine(file + " is longer than 90 lines; the rest is not read");
    }
    for (int i = 1; i <= 30; i++) {
        // Three lines per part, in the order x, y, rotation: part 2 takes the lines at index 3, 4
        // and 5.
        size_t k = (size_t)(i - 1) * 3;
        hofilex[i] = value(k);
        hofiley[i] = value(k + 1);
        hofilerot[i] = value(k + 2);
    }
    return 0;
}

// Writes all 30 parts, used or not, in the order loadhopositions expects. A failed write is logged
// and the return value stays 0.
int savehopositions() {
    int n = hoscene();
    if (!validscene(n)) return 0;
    std::string text;
    for (int i = 1; i <= 30; i++) {
        text += std::to_string(hofilex[i]) + "\r\n";
        text += std::to_string(hofiley[i]) + "\r\n";
        text += std::to_string(hofilerot[i]) + "\r\n";
    }
    std::vector<uint8_t> data(text.begin(), text.end());
    if (!WriteFileAtomic(hopositionspath(n), data)) DebugLine("savehopositions: could not write " + hopositionspath(n));
    return 0;
}

// ---------------------------------------------------------------- set-up
int sethopart(int part, float targetx, float targety, float x, float y, float rotation) {
    // Parts outside 1..30 are ignored. A new part is partly transparent (0.7) and gains the rest
    // during its flight.
    if (part < 1 || part > 30) return 0;
    hoactive[part] = 1;
    hotargetx[part] = TruncToInt(targetx);
    hotargety[part] = TruncToInt(targety);
    hopartx[part] = x;
    hoparty[part] = y;
    hopartrot[part] = rotation;
    hopartalpha[part] = 0.7f;
    return 0;
}

int preparelevelhiddenobject() {
    // 1: the scene's counters and panels
    scenestartpopup = sceneendpopup = 0;
    hoeditlastheld = 0;
    hoeditpart = hoeditmoved = 0;
    adventuresolved = 0;
    hinttimer = hintstate = hinthover = hintcircle = 0;
    // 2: parts found before are placed, without a flash
    int p = playerslot();
    for (int i = 1; i <= 30; i++) {
        hoactive[i] = 0;
        hoflash[i] = 0;
        // Without a resume mark all stored progress is dropped.
        if (playerresume[p] == 0 || hostate[p][i] < 0) {
            hostate[p][i] = 0;   // a damaged file's negative state counts as hidden
        } else if (hostate[p][i] > 0) {
            // A part that was still in flight, say at state 40, counts as found. hoflash 30 puts
            // it straight among the placed parts, and drawhoplaced then gives it its final
            // position.
            hostate[p][i] = 999;
            hoflash[i] = 30;
        }
    }
    // 3: a scene is resumed once
    playerresume[p] = 0;
    // 4, 5: the parts' hidden places from their file, then the parts
    loadhopositions();
    // hoactive was cleared for all 30 above, so just the parts of this scene become active again.
    int n = hoscene();
    for (int i = 1; i <= hopartcount(n); i++) {
        int tx, ty;
        hoscenetarget(n, i, tx, ty);
        sethopart(i, (float)tx, (float)ty, (float)hofilex[i], (float)hofiley[i], (float)hofilerot[i]);
        // A part whose picture is missing or damaged could never be found and the scene never
        // end: it counts as placed from the start, without a flash.
        if (!ImageHasSolid(hopartimages[i]) && hostate[p][i] != 999) {
            // Needs the pictures to be loaded already, so loadhiddenobjectstuff_dynamic has to run
            // before this function.
            hostate[p][i] = 999;
            hoflash[i] = 30;
            DebugLine("hidden-object scene " + std::to_string(n) + ": the picture of part " + std::to_string(i) +
                      " (" + folder(n) + "part" + std::to_string(i) + ".png) is missing or damaged; the part counts as placed");
        }
    }
    sethoscenevalues();
    return 0;
}

// ---------------------------------------------------------------- one frame
int showhiddenobject() {
    // The order sets the layers: hidden parts lie under the fish, then come the block, the placed
    // parts and on top the flying ones. The update goes first so that a part found in this frame
    // is already drawn as flying.
    updatehoparts();
    drawhohidden();
    drawfishes(0);
    drawhoblock();
    drawhoplaced();
    drawhoflying();
    dohohint();
    // Must follow updatehoparts and dohohint, whose flags tell it whether this frame's click was
    // used.
    playhomisssound();
    dohocomplete();
    if (hoscene() == 9 && framecount % 150 == 0) PlayS_vol(SND_SONAR, centerx, 0.7f);
    showscenestartpopup();
    showsceneendpopup();
    return 0;
}

int updatehoparts() {
    // Cleared each frame; playhomisssound reads it later in the same frame.
    hopartclicked = 0;
    // the editor takes the topmost hidden part under the pointer when the right button goes down
    if (editoron() && mousedown2frames == 1) {
        hoeditpart = 0;
        // Searches downwards because drawhohidden draws upwards, so the highest number lies on
        // top.
        for (int i = 30; i >= 1 && hoeditpart == 0; i--) {
            if (hoactive[i] <= 0 || hoflash[i] != 0 || hst(i) != 0) continue;
            if (!underpointer(i)) continue;
            hoeditpart = i;
            // Remembers where inside the part it was grabbed, so that it does not jump to the
            // pointer. The missing uioffsetx cancels out when the offset is subtracted again.
            hoeditgrabx = TruncToInt(mousex - hopartx[i]);
            hoeditgraby = TruncToInt(mousey - hoparty[i]);
        }
    }
    for (int i = 1; i <= 30; i++) {
        // Landed parts are skipped here; drawhoplaced looks after them from then on.
        if (hoactive[i] <= 0 || hoflash[i] != 0) continue;
        // 1: the part's rotation and alpha
        SetDrawRotation(hopartrot[i]);
        SetAlpha(hopartalpha[i]);
        // 2, 3: finding
        if (hst(i) == 0 && mousehit1 == 1 && buttongroup == 1 && popupopen == 0 && paused == -1 &&
            !panelshown() && gameframe > 150 && underpointer(i)) {
            // The flight code below sees the new state at once, so the first step is taken in the
            // same frame.
            hst(i) = 1;
            // uioffsetx is taken off because a flying part's x is stored without it.
            hoflytox[i] = (float)(hotargetx[i] + hooriginx - uioffsetx);
            hoflytoy[i] = (float)(hotargety[i] + hooriginy);
            // Adds a full turn that the flight then unwinds, odd and even parts in opposite
            // directions. Part 1 lying at 10 degrees starts from 370 and is at 351.5 after the
            // first step.
            hopartrot[i] += (i % 2 == 1) ? 360.0f : -360.0f;
            PlayS(SND_TURNUP, mousex);
            hopartclicked = 1;
            addbubbleburst(hopartx[i] + uioffsetx, hoparty[i], 3, 1);
        }
        // 4: the position editor drags one part
        if (editoron() && i == hoeditpart && hst(i) == 0) {
            SetDrawRotation(0);
            drawtext("edit object " + std::to_string(i), 100, 400, 1, 1);
            float nx = (float)(mousex - hoeditgrabx), ny = (float)(mousey - hoeditgraby);
            // A right click without movement leaves this at 0, so the file is not rewritten for
            // it.
            if (nx != hopartx[i] || ny != hoparty[i]) hoeditmoved = 1;
            hopartx[i] = nx;
            hoparty[i] = ny;
            if (IsKeyDown(VK_LEFT)) {
                hopartrot[i] -= 1;
                hoeditmoved = 1;
            }
            if (IsKeyDown(VK_RIGHT)) {
                hopartrot[i] += 1;
                hoeditmoved = 1;
            }
        }
        // 5: the flight
        int &s = hst(i);
        if (s > 0 && s < 999) {
            hopartalpha[i] += 0.01f;
            if (hopartalpha[i] > 1) hopartalpha[i] = 1;
            // Each step covers 7 percent of the remaining way, fast at first and slower towards
            // the end.
            hopartx[i] -= (hopartx[i] - hoflytox[i]) * 0.07f;
            hoparty[i] -= (hoparty[i] - hoflytoy[i]) * 0.07f;
            float angle = 2.0f * s + 30.0f * i;
            // Adds a spiral that shrinks from 4.9 pixels at s = 1 to nothing at s = 50, leaving
            // the second half of the flight smooth.
            float radius = (100 - 2 * s) * 0.05f;
            if (radius < 0) radius = 0;
            hopartx[i] += radius * CosDeg(angle);
            hoparty[i] += radius * SinDeg(angle);
            hopartrot[i] -= hopartrot[i] * 0.05f;
            s++;
            // After 99 steps less than a thousandth of the way is left, so the part is set exactly
            // on its target. State 999 and hoflash 1 must be set together: they move the part from
            // the flying to the placed drawing.
            if (s >= 100) {
                s = 999;
                hoflash[i] = 1;
                hopartx[i] = hoflytox[i];
                hoparty[i] = hoflytoy[i];
                hopartrot[i] = 0;
                PlayS(SND_HOLAYDOWN, TruncToInt(hopartx[i] + uioffsetx));
                addbubbleburst(hopartx[i] + uioffsetx, hoparty[i], 3, 1);
            }
        }
    }
    SetDrawRotation(0);
    // 6: releasing the right button writes the file, when a part was moved or turned
    bool released = mousedown2frames == 0 && hoeditlastheld > 0;
    // Stored after the comparison above; the other way round a release would never be seen.
    hoeditlastheld = mousedown2frames;
    if (released) {
        // editoron is false by now because the button is up, so developer mode is tested directly.
        if (developermode == 1 && hoeditmoved == 1) {
            for (int i = 1; i <= 30; i++) {
                if (hoactive[i] <= 0 || hst(i) != 0) continue;   // placed, flying and unused parts keep the file's values
                hofilex[i] = TruncToInt(hopartx[i]);
                hofiley[i] = TruncToInt(hoparty[i]);
                hofilerot[i] = TruncToInt(hopartrot[i]);
            }
            savehopositions();
        }
        hoeditmoved = 0;
        hoeditpart = 0;
    }
    return 0;
}

// ---------------------------------------------------------------- drawing
int drawhohidden() {
    // Hidden parts are drawn in this fade state and no other; the drawing state below is put back
    // either way.
    if (fadestate == 1) {
        SetDrawScale(1, 1);
        for (int i = 1; i <= 30; i++) {
            if (hoactive[i] <= 0 || hst(i) != 0) continue;
            SetDrawRotation(hopartrot[i]);
            SetAlpha(hopartalpha[i]);
            drawimg(hopartimages[i], hopartscreenx(i), hoparty[i]);
        }
    }
    SetBlend(BLEND_ALPHA);
    SetAlpha(screenalpha);
    SetDrawRotation(0);
    return 0;
}

int drawhoblock() {
    // Worked out again each frame, before drawhoplaced uses the origin, so the places follow
    // centerx and screenh.
    sethoscenevalues();
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    SetBlend(BLEND_ALPHA);
    SetAlpha(screenalpha);
    drawimg(hoblockimage, (float)hoobjectx, (float)hoobjecty);
    return 0;
}

int drawhoplaced() {
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    for (int i = 1; i <= 30; i++) {
        if (hoactive[i] <= 0 || hoflash[i] <= 0) continue;
        // Set from the target each frame, so placed parts stay on the block if the origin changes.
        // From here on x includes the screen offset, which is why none is added when drawing.
        hopartx[i] = (float)(hotargetx[i] + hooriginx);
        hoparty[i] = (float)(hotargety[i] + hooriginy);
        hopartrot[i] = 0;
        SetBlend(BLEND_ALPHA);
        SetAlpha(screenalpha);
        drawimg(hopartimages[i], hopartx[i], hoparty[i]);
        if (hoflash[i] > 0 && hoflash[i] < 30) {
            SetBlend(BLEND_LIGHT);
            // The light rises to full at hoflash 15 (6 x 15 = 90 degrees) and is gone at 30, where
            // the count stops.
            SetAlpha(SinDeg(6.0f * hoflash[i]));
            drawimg(hopartimages[i], hopartx[i], hoparty[i]);
            hoflash[i]++;
        }
    }
    SetBlend(BLEND_ALPHA);
    SetAlpha(screenalpha);
    return 0;
}

int drawhoflying() {
    SetDrawScale(1, 1);
    for (int i = 1; i <= 30; i++) {
        int s = hst(i);
        // hoflash tells flying from placed parts, as both have a state above 0.
        if (hoactive[i] <= 0 || s <= 0 || hoflash[i] != 0) continue;
        SetDrawRotation(hopartrot[i]);
        SetAlpha(hopartalpha[i]);
        drawimg(hopartimages[i], hopartx[i] + uioffsetx, hoparty[i]);
    }
    SetDrawRotation(0);
    SetAlpha(screenalpha);
    return 0;
}

// ---------------------------------------------------------------- the hint
int dohohint() {
    // 1: the bubble's place
    hohintclicked = 0;
    if (screenw == 1280 || screenw == 1366) hohintx = (float)(screenw - 140);
    else hohintx = (float)(screenw - 110);
    hohinty = (float)(screenh - 10);
    // Drawing uses the handle at the bottom of the bubble, while bursts and the pointer test need
    // this point 60 pixels higher.
    float bx = hohintx, by = hohinty - 60;   // the bubble's middle (its handle is at the bottom)
    // 2: the hint runs only while the scene is in play and no fade runs
    bool runs = paused != 1 && popupopen == 0 && !panelshown() && gameframe >= 150 && brightness >= 255;
    // 3: the timer and the growth
    // the bubble starts in the frame the timer is full and grows from the next one on, so that it
    // is ready 1200 running frames after the start (200 of timer, 1000 of growth)
    if (runs && hinttimer < 200) hinttimer++;
    // Growing comes before starting, so the frame that sets 1 does not also count as a step of
    // growth. While the game is paused or a panel shows, the bubble keeps its size.
    if (runs && hintstate > 0) hintstate++;
    if (hinttimer >= 200 && hintstate == 0) hintstate = 1;
    // 4: the bubble, always upright
    SetDrawRotation(0);
    SetBlend(BLEND_ALPHA);
    float s = hintstate * 0.001f;
    if (s > 1) s = 1;
    // Width and height swing by 5 percent a quarter turn apart, so the bubble wobbles instead of
    // just growing and shrinking.
    float sx = s * (1 + 0.05f * CosDeg(5.0f * framecount));
    float sy = s * (1 + 0.05f * SinDeg(5.0f * framecount));
    // Fully opaque at hintstate 200, long before it has reached full size at 1000.
    float a = hintstate * 0.005f;
    if (a > 1) a = 1;
    SetDrawScale(sx, sy);
    SetAlpha(a * screenalpha);
    drawimg(hohintbubble, hohintx, hohinty);
    // 5: the ready bubble pulses; a click on it points at a hidden part
    if (runs) {
        if (hintstate == 1000) addbubbleburst(bx, by, 5, 1);
        if (hintstate > 1000) {
            SetBlend(BLEND_LIGHT);
            SetAlpha((0.1f + 0.1f * SinDeg(3.0f * (hintstate - 1000))) * screenalpha);
            drawimg(hohintbubble, hohintx, hohinty);
            int dx = TruncToInt(hohintx) - mousex;
            int dy = TruncToInt(hohinty - 60) - mousey;
            int d = TruncToInt(SquareRoot((float)(dx * dx + dy * dy)));
            // A circle of 60 pixels round the middle. hinthover moves by one per frame between 0
            // and 10, which fades the glow in and out.
            if (d < 60) {
                if (hinthover < 10) hinthover++;
            } else if (hinthover > 0) {
                hinthover--;
            }
            // The click goes by the glow and not by the distance, so it still counts for up to 9
            // frames after the pointer has left the circle.
            if (hinthover > 0) {
                SetAlpha(hinthover * 0.05f * screenalpha);
                drawimg(hohintbubble, hohintx, hohinty);
                if (mousehit1 == 1) {
                    // Using the hint sets both counters back, so the next one takes the full 1200
                    // running frames again.
                    hintstate = 0;
                    hinttimer = 0;
                    addbubbleburst(bx, by, 5, 2);
                    hohintclicked = 1;
                    // Draws random numbers until one names a hidden part. The limit ends the
                    // search when none is left; the bubble is then used up without a circle.
                    for (int tries = 0; tries < 1001; tries++) {
                        int k = RandomInt(1, 30);
                        if (hoactive[k] > 0 && hst(k) == 0 && hoflash[k] == 0) {
                            hintpart = k;
                            hintcircle = 1;
                            break;
                        }
                    }
                }
            }
        }
    }
    // 6: the circle round the hinted part
    if (hintcircle > 0) {
        // Falls back to part 1 if no valid part was chosen, which keeps the index within the
        // arrays.
        int k = hintpart >= 1 && hintpart <= 30 ? hintpart : 1;
        float px = hopartx[k] + uioffsetx, py = hoparty[k];
        if (hintcircle == 1) {
            PlayS(SND_BLUBBER2, TruncToInt(px));
            PlayS(SND_HOHINT, TruncToInt(px));
        }
        hintcircle++;
        int c = hintcircle;
        // Two trails mirrored in x, with the x angle running twice as fast as the y angle. At c =
        // 15 they are at 80 pixels left and right of the part and 80 below it.
        addparticle(px + 80 * CosDeg(12.0f * c), py + 80 * SinDeg(6.0f * c), 21000, 0, 0);
        addparticle(px - 80 * CosDeg(12.0f * c), py + 80 * SinDeg(6.0f * c), 21000, 0, 0);
        if (hintcircle >= 30) hintcircle = 0;
    }
    // 7: the drawing state put back
    SetDrawScale(1, 1);
    SetAlpha(screenalpha);
    SetBlend(BLEND_ALPHA);
    return 0;
}

int playhomisssound() {
    // Read before it is cleared: it tells whether this click belongs to a button.
    int hovered = buttonhover;
    buttonhover = 0;   // the buttons drawn after this frame's scene report afresh
    if (mousehit1 != 1 || hopartclicked != 0 || hohintclicked != 0) return 0;
    // Clicks in the top 70 pixels, on a button, during the first 150 frames or while the game is
    // held up are not misses.
    if (popupopen != 0 || paused != -1 || panelshown() || mousey <= 70 || gameframe <= 150 || hovered != 0) return 0;
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    // A click on the block where the parts are collected is no miss either, so it stays silent.
    if (ImagesOverlap(coll2image, (float)mousex, (float)mousey, 0, hoblockimage, (float)hoobjectx, (float)hoobjecty, 0))
        return 0;
    PlayS(SND_HOFAIL, mousex);
    return 0;
}

int dohocomplete() {
    // 1, 2: the scene is complete once every part is placed
    if (hocomplete() == 1 && adventuresolved == 0 && popupopen == 0 && paused == -1) {
        // Starts at 1, where the adventure scenes start at 100, which leaves time for the reveal.
        // The increment below already makes it 2 in this frame.
        adventuresolved = 1;
        PlayS(SND_HOFINISHED, centerx);
    }
    // 3: the reveal
    if (adventuresolved > 0) {
        adventuresolved++;
        int s = adventuresolved;
        SetDrawRotation(0);
        SetDrawScale(1, 1);
        SetBlend(BLEND_ALPHA);
        // The finished object begins to show at s = 32 and is fully opaque at 51.
        float a = (s - 31) * 0.05f;
        if (a > 1) a = 1;
        if (a > 0) {
            SetAlpha(a * screenalpha);
            drawimg(hoobjectimage, (float)horevealx, (float)horevealy);
        }
        SetBlend(BLEND_LIGHT);
        // A flash of light over the object, brightest at s = 45; the limit stops it at 90, where
        // the sine would turn negative.
        if (s < 90) {
            SetAlpha(SinDeg(2.0f * s) * screenalpha);
            drawimg(hoobjectimage, (float)horevealx, (float)horevealy);
        }
        for (int j = 0; j <= hoobjectw / 2 - 1; j++) {
            // A band of light runs from left to right by two strips, or 4 pixels, a frame. At s =
            // 50 the strips 85 to 100 have k from 15 down to 0, brightest in the middle. With 161
            // strips the band has left the object at s = 88.
            int k = 2 * s - j;
            float la = (k >= 0 && k <= 15) ? SinDeg(12.0f * k) : 0;
            if (la > 0.01f) {
                SetAlpha(la * screenalpha);
                // Strip j is drawn at its own place in the picture, 2 x j from the left edge, so
                // the lit strips lie exactly over the object.
                drawimgframe(hoobjectstrips, (float)(horevealx - hoobjectw / 2 + 2 * j), (float)horevealy, j,
                             hoobjectw / 2 - 1);
            }
        }
        SetAlpha(screenalpha);
        SetBlend(BLEND_ALPHA);
    }
    return 0;
}
