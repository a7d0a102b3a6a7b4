// Options, credits and ranking popups.
#include "menus/options.h"

#include "frame/button.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/players.h"
#include "menus/menu.h"
#include "platform/platform.h"

// Draws the options, credits and ranking popups and handles their input, a frame at a time. The
// options popup works on the shared settings directly, so a dragged knob or a clicked box takes
// effect before the popup closes; closing it also saves them. For its check boxes it asks the
// optionbox functions in turn whether a box is shown, where it sits, what a click does and whether
// it is checked. The ranking is rebuilt from the player arrays on every call, so it needs no
// refresh. Closing sets popupstate to 2 and leaves the rest to the popup code.
std::string rankname[13];
int ranklevel[13];
int rankscore[13];

// A volume doubles as the knob's offset in pixels along the track: 0 is the left end, 280 the
// right.
static int clampvolume(int v) { return v < 0 ? 0 : v > 280 ? 280 : v; }

// ---------------------------------------------------------------- the check boxes
// Box 1 asks for the lowest wide fullscreen mode the display offers, box 2 for 1024 x 768
// (else 800 x 600); a box without such a mode is not shown.
int optionboxmode(int box) {
    if (box == 1) {
        for (int m : {1, 2, 4})
            if (modeavailable[m] == 1) return m;
        return 0;
    }
    if (box == 2) {
        if (modeavailable[3] == 1) return 3;
        if (modeavailable[5] == 1) return 5;
        return 0;
    }
    return 0;
}

int optionboxshown(int box) {
    if (box == 1 || box == 2) return optionboxmode(box) > 0 ? 1 : 0;
    return box >= 3 && box <= 5 ? 1 : 0;
}

int optionboxposition(int box, float &dx, float &dy) {
    static const float xs[6] = {0, -180, -40, 100, 100, -180};
    static const float ys[6] = {0, 10, 10, 10, 60, 60};
    if (box < 1 || box > 5) {
        dx = dy = 0;
        return 0;
    }
    dx = xs[box];
    dy = ys[box];
    // Only box 2 moves: box 3 stays at 100, so the middle place is then left empty.
    if (box == 2 && optionboxshown(1) == 0) dx = -180;   // takes the first place
    return 0;
}

// The check mark goes by these groups, not by the mode a click would pick: running fullscreen in
// mode 4 checks box 1 even where mode 1 is available, and a click then changes nothing.
static bool widemode(int m) { return m == 1 || m == 2 || m == 4; }
static bool squaremode(int m) { return m == 3 || m == 5; }

int optionboxchecked(int box) {
    switch (box) {
    case 1: return fullscreen == 1 && widemode(graphicsmode) ? 1 : 0;
    case 2: return fullscreen == 1 && squaremode(graphicsmode) ? 1 : 0;
    case 3: return fullscreen == 0 ? 1 : 0;
    case 4: return gamecursor == 1 ? 1 : 0;
    case 5: return animatedbackground == 1 ? 1 : 0;
    }
    return 0;
}

int optionboxclick(int box) {
    switch (box) {
    case 1:
    case 2:
        // The display pauses the game behind and saves the settings; every picture survives
        // the switch, so nothing is loaded again.
        if (optionboxchecked(box) == 0 && optionboxmode(box) > 0) togglescreensize(optionboxmode(box), 1);
        break;
    case 3:
        if (fullscreen != 0) togglescreensize(0, 0);
        break;
    case 4:
        // The flag is 1 for on and -1 for off; another value, such as 0, turns on with the first
        // click.
        gamecursor = gamecursor == 1 ? -1 : 1;
        // The system pointer shows exactly when the game's own is off.
        SetMouseVisible(gamecursor == -1);
        break;
    case 5:
        animatedbackground = animatedbackground == 1 ? -1 : 1;
        break;
    }
    return 0;
}

// One volume row: heading, track, end labels and the knob; the row's centre is at y + row.
static void volumerow(float y, float row, int &volume, int &dragging, int other, int headingitem) {
    drawtext(menutext(7, headingitem), centerx, y + row - 38, 3, 2);
    drawimg(optionstrackimage, centerx, y + row);
    drawtext(menutext(7, 5), centerx - 190, y + row - 12, 3, 7);
    drawtext(menutext(7, 4), centerx + 190, y + row - 12, 3, 7);
    // Clamped before the knob is placed, so a stored value out of range cannot put it off the
    // track.
    volume = clampvolume(volume);
    // A drag starts only while the other knob is free, so one mouse press never moves both
    // volumes.
    if (dobutton(centerx - 140 + volume, y + row + 3, 5, 2, "") == 4 && other == 0) dragging = 1;
    // The inverse of the knob's position: a mouse at centerx + 60 gives 200. It depends on the
    // flag alone, so the drag goes on when the pointer slips off the knob.
    if (dragging == 1) volume = clampvolume(mousex - centerx + 140);
}

// POPUP_OPTIONS: volumes, display mode, pointer and background.
int showoptions() {
    float y = drawpopupmedium(centerx, centery, menutext(7, 1));
    volumerow(y, -160, musicvolume, draggingmusic, draggingsound, 2);
    volumerow(y, -80, soundvolume, draggingsound, draggingmusic, 3);
    drawtext(menutext(7, 13), centerx, y - 50, 3, 2);

    static const int labels[6] = {0, 7, 8, 9, 10, 18};
    for (int box = 1; box <= 5; box++) {
        if (optionboxshown(box) == 0) continue;
        float dx, dy;
        optionboxposition(box, dx, dy);
        float bx = centerx + dx, by = y + dy;
        float a = GetAlpha();
        drawimg(checkboximage, bx, by);
        // No box lights up or takes a click while a knob is dragged across it.
        bool hot = draggingmusic == 0 && draggingsound == 0 && mousex > bx - 20 && mousex < bx + 20 &&
                    mousey > by - 20 && mousey < by + 20;
        if (hot) {
            SetBlend(BLEND_LIGHT);
            drawimg(checkboximage, bx, by);
            SetBlend(BLEND_ALPHA);
            SetAlpha(a);
            // a box reacts when a button of the popup could, and takes the click
            if (mousehit1 == 1 && paused == -1 && fadestate == 1 && buttongroup == 2) {
                // Used up here, so no later box or button in this frame sees the same click.
                mousehit1 = 0;
                optionboxclick(box);
            }
        }
        // Read after the click was handled, so a toggled box shows its new state in the same
        // frame.
        if (optionboxchecked(box) == 1) drawimg(checkmarkimage, bx, by);
        drawtext(menutext(7, labels[box]), bx + 25, by - 8, 1, 7);
    }
    // The only place a drag ends; both flags drop once the mouse button is up.
    if (mousedown1 == 0) draggingmusic = draggingsound = 0;

    bool close;
    if (screen == SCREEN_MENU) {
        // Credits is offered only from the main menu; on other screens Close stands alone in the
        // centre.
        if (dobutton(centerx - 90, y + 170, 3, 2, menutext(12, 4)) == 3) {
            popup = POPUP_CREDITS;
            return 0;
        }
        close = dobutton(centerx + 90, y + 170, 3, 2, menutext(7, 16)) == 3;
    } else {
        close = dobutton(centerx, y + 170, 3, 2, menutext(7, 16)) == 3;
    }
    if (keyesc == 1) {
        keyesc = 0;
        close = true;
    }
    if (close) {
        savesettings(0);
        popupstate = 2;
    }
    return 0;
}

// POPUP_CREDITS: what the game is made with, ten lines in two fonts.
int showcredits() {
    float y = drawpopupmedium(centerx, centery, menutext(23, 1));
    // The three tables run in parallel from index 1: i = 7 draws text 9 at y + 6 in font 2.
    static const int items[11] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    static const int offsets[11] = {0, -195, -165, -128, -98, -61, -31, 6, 36, 73, 103};
    static const int fonts[11] = {0, 2, 2, 2, 7, 2, 7, 2, 7, 2, 7};
    for (int i = 1; i <= 10; i++) drawtext(menutext(23, items[i]), centerx, y + offsets[i], 3, fonts[i]);
    bool close = dobutton(centerx, y + 170, 3, 2, menutext(23, 13)) == 3;
    if (keyesc == 1) {
        keyesc = 0;
        close = true;
    }
    if (close) popupstate = 2;
    return 0;
}

int makeranking() {
    // Rows left over after the scan keep these values.
    for (int r = 1; r <= 12; r++) {
        rankname[r] = "";
        ranklevel[r] = -1;
        rankscore[r] = 0;
    }
    int row = 0;
    // Scanning progress downward sorts without a sort, and equal progress keeps slot order: slots
    // 2, 3 and 5 with progress 8, 20 and 8 rank as 3, 2, 5. Progress outside 0 to 151 is not
    // listed.
    for (int p = 151; p >= 0; p--)
        for (int s = 1; s <= 12; s++)
            if (playerprogress[s] == p && row < 12) {
                row++;
                rankname[row] = playername[s];
                // Progress is the level reached, so 8 means 7 completed; a slot with progress 0
                // gets -1, the same as an empty row.
                ranklevel[row] = playerprogress[s] - 1;
                rankscore[row] = playerscore[s];
            }
    return 0;
}

// POPUP_RANKING: the seven profiles furthest on.
int showranking() {
    makeranking();
    float y = drawpopupmedium(centerx, centery, menutext(19, 1));
    drawtext(menutext(19, 4), centerx - 188, y - 211, 3, 7);
    drawtext(menutext(19, 5), centerx - 56, y - 211, 3, 7);
    drawtext(menutext(19, 6), centerx + 102, y - 211, 3, 7);
    drawtext(menutext(19, 7), centerx + 188, y - 211, 3, 7);
    drawimg(scoresimage, centerx + 3, y - 28);
    for (int r = 1; r <= 7; r++) {
        float t = y - 172 + 46 * (r - 1);
        drawtext(std::to_string(r), centerx - 190, t, 3, 7);
        // A profile needs progress of at least 2 to appear; one still on its first level shows
        // dashes.
        bool shown = ranklevel[r] > 0;
        drawtext(shown ? rankname[r] : "---", centerx - 150, t, 1, 7);
        drawtext(shown ? std::to_string(rankscore[r]) : "---", centerx + 140, t, 2, 7);
        drawtext(shown ? std::to_string(ranklevel[r]) : "---", centerx + 205, t, 2, 7);
    }
    bool close = dobutton(centerx, y + 170, 3, 2, menutext(19, 10)) == 3;
    if (keyesc == 1) {
        keyesc = 0;
        close = true;
    }
    if (close) popupstate = 2;
    return 0;
}
