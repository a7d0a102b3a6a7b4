// Story engine: the story screen (SCREEN_STORY). A story is a painted background, up to seven talking
// sea creatures and a text field in which the story's lines appear one after another, each for
// a time that follows from its length. The script of each story (storyscripts) places the
// speakers and schedules the lines; this module loads the story, runs the clock, the buttons,
// the chapter banner and the ending.
#include "modes/story.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "game/levels.h"
#include "game/players.h"
#include "menus/menu.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/map.h"
#include "modes/storyscripts.h"

int storynr;
int storyclock;
int storyending;
int storyend;
int chapterbanner;
float storydarken = 1.0f;
float textfieldy;

int linelength[21];
int linestart[21];
int lineend[21];

Image speakerimg[11][11];
int talkcounter[11];

Image storytextfieldimage;
Image storyarrowimage;

const char *const storyspeakernames[12] = {"",     "clownfish", "farmfish", "shark",    "octopus",  "crab",
                                           "courier", "queen",  "seahorse", "blowfish", "resident", "illfish"};

// cast members: 1 clownfish, 2 farmfish, 3 shark, 4 octopus, 5 crab, 6 courier, 7 queen,
// 8 seahorse, 9 blowfish, 10 resident, 11 illfish
const int storyspeakers[25][8] = {
    {},
    /* 1 */ {0, 1, 2},
    /* 2 */ {0, 1, 3},
    /* 3 */ {0, 1, 3, 4},
    /* 4 */ {0, 1, 3, 4, 5},
    /* 5 */ {0, 1, 2},
    /* 6 */ {0, 1, 6},
    /* 7 */ {0, 1, 3, 7, 8, 9},
    /* 8 */ {0, 1, 4, 8, 9},
    /* 9 */ {0, 1, 5, 8, 9},
    /* 10 */ {0, 1, 3, 8, 9},
    /* 11 */ {0, 1, 5, 8, 9},
    /* 12 */ {0, 1, 3, 7, 8, 9},
    /* 13 */ {0, 1, 8},
    /* 14 */ {0, 1, 9},
    /* 15 */ {0, 1, 3, 5, 4, 8, 9},
    /* 16 */ {0, 1, 3, 7},
    /* 17 */ {0, 1, 3},
    /* 18 */ {0, 1, 3, 10},
    /* 19 */ {0, 1, 3, 10},
    /* 20 */ {0, 1, 5, 11},
    /* 21 */ {0, 1, 3, 10},
    /* 22 */ {0, 1, 10},
    /* 23 */ {0, 1, 3},
    /* 24 */ {0, 1, 3, 4, 5, 8, 9, 10},
};

const int storybackground[25] = {0,  1,  22, 23, 24, 25, 26, 6,  28, 29, 30, 31, 6,
                                 13, 13, 13, 14, 15, 15, 16, 17, 18, 51, 52, 41};

static bool validstory(int story) { return story >= 1 && story <= 24; }
static bool validplayer(int p) { return p >= 1 && p <= 15; }

bool isbannerstory(int story) {
    return story == 1 || story == 6 || story == 12 || story == 17 || story == 20 || story == 24;
}

// The text of line k of a story, or "" when the story's section has no such line: its lines end
// at the first item that begins with "---" (the terminator) or at the next section's marker.
static std::string storylinetext(int story, int k) {
    int first = story >= 1 && story <= 27 ? storytextsection[story] : 0;
    if (first <= 0) return "";
    int next = story + 1 <= 27 ? storytextsection[story + 1] : 0;
    for (int j = 1; j <= k; j++) {
        if (next > first && first + j >= next) return "";
        if (storytext(story, j).compare(0, 3, "---") == 0) return "";
    }
    return storytext(story, k);
}

// Lines 1..count are timed back to back from clock 150: a line of c characters lasts
// 4 c + 98 frames. A line the texts lack counts as an empty one; the slots past the story's
// lines are cleared, so nothing of an earlier story lingers in them.
int timestorylines(int story, int count) {
    if (count < 1) count = 1;
    if (count > 20) count = 20;
    for (int k = 1; k <= 20; k++) {
        if (k > count) {
            linelength[k] = linestart[k] = lineend[k] = 0;
            continue;
        }
        linelength[k] = (int)storylinetext(story, k).size() - 13;
        linestart[k] = k == 1 ? 150 : lineend[k - 1];
        lineend[k] = linestart[k] + 4 * linelength[k] + 150;
    }
    return 0;
}

int loadstorystuff_dynamic(int story) {
    if (!validstory(story)) return 0;
    SetAutoCentreHandle(true);
    storytextfieldimage = loadimg("data\\story\\storytextfield.png");
    storyarrowimage = loadimg("data\\story\\arrow.png");
    loadgamebg_dynamic(SCREEN_STORY, storybackground[story], 1);
    for (int slot = 1; slot <= 7; slot++) {
        int who = storyspeakers[story][slot];
        if (who < 1 || who > 11) continue;
        for (int f = 1; f <= 3; f++)
            speakerimg[slot][f] =
                loadimg(std::string("data\\story\\") + storyspeakernames[who] + std::to_string(f) + ".png");
    }
    timestorylines(story, storylinecount[story]);
    return 0;
}

int deletestorystuff_dynamic() {
    if (storytextfieldimage) FreeImage(storytextfieldimage);
    if (storyarrowimage) FreeImage(storyarrowimage);
    storytextfieldimage = storyarrowimage = nullptr;
    for (int s = 1; s <= 10; s++)
        for (int f = 1; f <= 10; f++) {
            if (speakerimg[s][f]) FreeImage(speakerimg[s][f]);
            speakerimg[s][f] = nullptr;
        }
    return 0;
}

int inststory(int story) {
    if (!validstory(story)) story = 1;   // a request for no known story plays the first one
    storynr = story;
    previousscreen = screen;
    deletemapstuff_dynamic();
    deletegamestuff_dynamic();
    deletemenustuff_dynamic();
    deletehiddenobjectstuff_dynamic();
    deleteadventurestuff_dynamic();
    deletestorystuff_dynamic();   // speakers a scene may have left in the shared array
    loadstorystuff_dynamic(story);
    storyclock = 0;
    storyending = 0;
    popupopen = 0;
    popup = POPUP_NONE;
    textfieldy = (float)(screenh + 100);
    storydarken = 1.0f;
    chapterbanner = 0;
    for (int s = 1; s <= 10; s++) talkcounter[s] = 0;
    clearbubbles();
    screen = SCREEN_STORY;
    musicvolumenow = 0;
    playmusic("/music/story-intro.ogg");
    startfadein();
    return 0;
}

int promotestoryplayer() {
    if (!validplayer(currentplayer)) return 0;
    if (playerlevel[currentplayer] == 0) {
        playerlevel[currentplayer] = 1;
        playerprogress[currentplayer] = 1;
        chosenlevel = 1;
    }
    return 0;
}

int startstoryending() {
    if (isbannerstory(storynr)) {
        storyending = 99;
        chapterbanner = 1;
    } else {
        storyending = 349;
    }
    return 0;
}

// The banner of a story that opens a chapter: its title and the chapter's name over the darkened
// scene.
static void drawchapterbanner() {
    if (storyending == 102) PlayS(storynr == 24 ? SND_APP : SND_NEWMISSION, centerx);
    storydarken -= 0.025f;
    if (storydarken < 0.5f) storydarken = 0.5f;
    SetColor(brightness, brightness, brightness);
    int title = 1, name = 2;
    switch (storynr) {
    case 1: name = 2; break;
    case 6: name = 3; break;
    case 12: name = 4; break;
    case 17: name = 5; break;
    case 20: name = 6; break;
    case 24: title = 7; name = 8; break;
    default: break;
    }
    draweffecttext(1, gametext(2, title), (float)centerx, (float)(centery - 70), 3, 1.0f, storyending, 100, 50000, 0,
                   1, 1, 1);
    draweffecttext(2, "- " + gametext(2, name) + " -", (float)centerx, (float)(centery + 70), 3, 1.0f, storyending,
                   150, 50000, 0.3f, 1, 1, 1);
}

static void runscript(int story) {
    static int (*const scripts[25])() = {
        nullptr,      storyscene1,  storyscene2,  storyscene3,  storyscene4,  storyscene5,  storyscene6,
        storyscene7,  storyscene8,  storyscene9,  storyscene10, storyscene11, storyscene12, storyscene13,
        storyscene14, storyscene15, storyscene16, storyscene17, storyscene18, storyscene19, storyscene20,
        storyscene21, storyscene22, storyscene23, storyscene24,
    };
    if (validstory(story)) scripts[story]();
}

int showstory() {
    int c = TruncToInt((float)brightness * storydarken);
    SetColor(c, c, c);
    screenalpha = 1.0f;
    SetDrawScale(1, 1);
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    drawgamebg();
    drawbubbles();

    // The clock (and with it the ending by itself) waits while the screen fades out: a Back near
    // the story's end must reach the map, not the level.
    bool leaving = fadestate == 2;
    if (paused == -1 && popup == POPUP_NONE && storyending == 0 && !leaving) storyclock++;

    runscript(storynr);

    buttongroup = popup > POPUP_NONE ? 2 : 1;
    int group = storyending < 100 ? 1 : 0;
    SetAlpha(1);
    if (dobutton(80, (float)(screenh - 30), 3, group, menutext(20, 3)) == 3) {
        promotestoryplayer();
        changescreen(SCREEN_MAP, 0, 0);
    }
    if (dobutton((float)(screenw - 80), (float)(screenh - 30), 3, group, menutext(20, storynr == 24 ? 5 : 1)) == 3)
        startstoryending();
    if (storyending == 0 && storyclock == storyend && !leaving) startstoryending();
    if (storyending > 0) storyending++;
    if (storyending > 100 && chapterbanner == 1) drawchapterbanner();
    if (storyending == 350) {
        storyending = 351;
        promotestoryplayer();
        if (storynr == 16 && validplayer(currentplayer))
            for (int p = 1; p <= 6; p++) pucharges[currentplayer][p] = 3;
        if (storynr == 24) changescreen(SCREEN_MENU, 0, 0);
        else changescreen(SCREEN_GAME, 0, 0);
    }
    draweff();
    showpopup();
    return 0;
}

// ---------------------------------------------------------------- drawing, called by the scripts

int drawstoryfish(int slot, float x, float y, int appear, int unused, float scale) {
    (void)unused;
    if (slot < 1 || slot > 10) return 0;
    if (talkcounter[slot] > 0) talkcounter[slot]++;
    static const int frames[4] = {1, 2, 3, 2};
    int frame = frames[(talkcounter[slot] / 5) % 4];
    if (talkcounter[slot] >= 60) talkcounter[slot] = 0;
    float by = y + 6 * SinDeg((float)(2 * framecount + 90 * slot));
    if (x < centerx) SetDrawScale(-scale, scale);
    else SetDrawScale(scale, scale);
    if (storyclock > appear) {
        float a = (storyclock - appear) * 0.05f;
        SetAlpha(a < 1 ? a : 1);
        drawimg(speakerimg[slot][frame], x, by);
    }
    SetDrawScale(1, 1);
    return 0;
}

int drawstorytextfield(int appear) {
    SetAlpha(1);
    if (storyclock > appear) {
        if (storyending == 0) textfieldy -= (textfieldy - (float)(screenh - 80)) * 0.1f;
        else textfieldy += 8;
        drawimg(storytextfieldimage, (float)centerx, textfieldy);
    }
    return 0;
}

int drawstoryline(int speaker, int story, int line, int arrow) {
    if (line < 1 || line > 20) return 0;
    if (!(linestart[line] <= storyclock && storyclock < lineend[line])) return 0;
    if (storyclock == linestart[line] && speaker >= 1 && speaker <= 10) talkcounter[speaker] = 1;
    float a = (storyclock - (linestart[line] + 20)) * 0.05f;
    if (a > 1) a = 1;
    if (storyclock > lineend[line] - 20) {
        a = (lineend[line] - storyclock) * 0.05f;
        if (a < 0) a = 0;
    }
    SetAlpha(a);
    float ay = textfieldy - 82;
    switch (arrow) {
    case 1: drawimg(storyarrowimage, (float)(centerx - 150), ay); break;
    case 3: drawimg(storyarrowimage, (float)centerx, ay); break;
    case 5: drawimg(storyarrowimage, (float)(centerx + 100), ay); break;
    case 7: drawimg(storyarrowimage, (float)(centerx - 250), ay); break;
    case 2:
    case 4:
    case 8: {
        float ax = arrow == 2 ? centerx + 150 : arrow == 4 ? centerx : centerx + 250;
        SetDrawScale(-1, 1);
        drawimg(storyarrowimage, ax, ay);
        SetDrawScale(1, 1);
        break;
    }
    default: break;   // 6: no arrow
    }
    drawtextbox(storylinetext(story, line), (float)(centerx - 320), textfieldy - 55, 620, 24, 1, 2);
    if (line >= 2 || storyclock - 40 > linestart[1]) SetAlpha(1);
    int group = storyending < 100 ? 1 : 0;
    if (dobutton((float)(centerx + 277), textfieldy + 50, 3, group, menutext(20, 2)) == 3)
        storyclock = lineend[line] - 20;
    return 0;
}
