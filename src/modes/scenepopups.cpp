// Scene start and end panels: a small bobbing panel that names the scene and its task when the
// level opens, and one that tells the outcome when the scene is done. They keep their own
// counters rather than using the popup frame; the game screen and the scenes read the counters
// to hold the game still while a panel shows.
#include "modes/scenepopups.h"

#include "frame/button.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/win.h"
#include "menus/menu.h"
#include "modes/adventure.h"

int scenestartpopup;
int sceneendpopup;

namespace {

int scenenumber() {
    if (gamelevel < 1 || gamelevel > 200) return 0;
    return levelscene[gamelevel];
}

int scenekind() {
    if (gamelevel < 1 || gamelevel > 200) return 0;
    return leveltype[gamelevel];
}

// Steps 3 to 5 shared by both panels: the counter runs up to 20 and, after OK, from 100 to 120.
void stepcounter(int &counter) {
    buttongroup = 2;
    if (counter < 20) counter++;
    if (counter >= 100) counter++;
    SetAlpha(scenepopupalpha(counter));
}

void drawfish(int slot, float x, float y, float sx, float sy) {
    SetDrawScale(sx, sy);
    drawimg(speakerimg[slot][scenepopupfishframe()], x, y);
    SetDrawScale(1, 1);
}

// The panel picture with a title and a wrapped text, always unmirrored.
void drawpanel(float x, float y, int section, int titleitem) {
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    drawimg(tooltipimage, x, y);
    drawtext(gametext(section, titleitem), x, y - 89, 3, 2);
    drawtextbox(gametext(section, titleitem + 1), x, y - 30, 370, 20, 3, 7);
}

float panely() { return centery + 2 * SinDeg(1.5f * framecount + 45); }

}  // namespace

float scenepopupalpha(int counter) {
    if (counter < 100) return counter * 0.05f;
    return (120 - counter) * 0.05f;
}

int scenepopuptextsection() { return scenekind() == 3 ? 5 : 6; }

int scenepopupfishframe() { return 1 + (framecount / 5) % 3; }

int showscenestartpopup() {
    if (gameframe == 50) {
        scenestartpopup = 1;
        gameframe = 51;   // the counter stands still while the panel shows: open it only once
        PlayS(SND_TURNUP, centerx);
    }
    if (scenestartpopup == 0) return 0;
    float a = GetAlpha();
    stepcounter(scenestartpopup);
    float x = (float)centerx, y = panely();
    int n = scenenumber();
    drawfish(1, x - 170, y - 160, -1, 1);
    drawpanel(x, y, scenepopuptextsection(), 4 * n - 2);
    if (dobutton(x, y + 65, 11, 2, gametext(5, 1)) == 3 && scenestartpopup < 100) scenestartpopup = 100;
    if (scenestartpopup >= 120) scenestartpopup = 0;
    SetAlpha(a);
    SetDrawScale(1, 1);
    return 0;
}

int showsceneendpopup() {
    if (adventuresolved == 150 && sceneendpopup == 0) {
        sceneendpopup = 1;
        PlayS(SND_TURNUP, centerx);
        PlayS(SND_WINSTRIKE, centerx);
    }
    if (sceneendpopup == 0) return 0;
    float a = GetAlpha();
    stepcounter(sceneendpopup);
    float x = (float)centerx, y = panely();
    int n = scenenumber();
    bool ho = scenekind() == 3;
    if ((ho && (n == 7 || n == 9)) || (!ho && (n == 3 || n == 4))) drawfish(1, x - 170, y - 160, -1, 1);
    drawpanel(x, y, scenepopuptextsection(), 4 * n);
    if (ho && n == 1) drawfish(2, x + 250, y, 0.8f, 0.8f);
    if (ho && n >= 2 && n <= 6) drawfish(2, x, y - 193, 0.7f, 0.7f);
    if (!ho && n == 1) drawfish(2, x + 220, y - 140, 0.8f, 0.8f);
    if (!ho && n == 2) drawfish(2, x + 250, y - 100, 0.8f, 0.8f);
    if (dobutton(x, y + 65, 11, 2, gametext(5, 1)) == 3 && sceneendpopup < 100) sceneendpopup = 100;
    if (sceneendpopup >= 120) {
        winreset();
        sceneendpopup = 0;
        changescreen(SCREEN_MAP, 0, 0);
    }
    SetAlpha(a);
    SetDrawScale(1, 1);
    return 0;
}
