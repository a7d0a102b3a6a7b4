// Floating texts and numbers that rise and fade, time strings and the level clock.
#include "frame/floating.h"

#include <cstdlib>

#include "frame/fonts.h"
#include "frame/images.h"
#include "frame/textdraw.h"
#include "frame/settings.h"
#include "game/players.h"
#include "platform/platform.h"

// Runs two separate pools of 20 slots, one for texts and one for numbers, and draws digit strings
// and clock times. Adding takes the first free slot; the draw functions both age and draw the
// entries, so lifetimes are counted in draw calls. A text slot is free at age 0 and a number slot
// at value 0, so adding the number 0 shows nothing. When slots 1 to 19 are taken, slot 20 is
// overwritten.
int floattextx[21];
int floattexty[21];
std::string floattext[21];
int floattextage[21];
int floatnumvalue[21];
int floatnumx[21];
float floatnumy[21];
float floatnumtargety[21];
int floatnumcolour[21];
int floatnumage[21];
int floatnumstyle[21];

void clearfloattexts() {
    for (int i = 1; i <= 20; i++) {
        floattextage[i] = 0;
        floattext[i].clear();
    }
}

void addfloattext(int x, int y, const std::string &text) {
    int s = 20;
    for (int i = 1; i <= 19; i++)
        if (floattextage[i] == 0) {
            s = i;
            break;
        }
    // Age starts at 1 because 0 marks the slot free.
    floattextage[s] = 1;
    floattext[s] = text;
    floattextx[s] = x;
    floattexty[s] = y;
}

void drawfloattexts() {
    float a = GetAlpha();
    for (int i = 1; i <= 20; i++) {
        if (floattextage[i] == 0) continue;
        floattextage[i]++;
        floattexty[i]--;
        // The fade follows a cosine of two degrees per frame: age 30 gives half the caller's alpha
        // and age 45 gives 0.
        SetAlpha(CosDeg(floattextage[i] * 2.0f) * a);
        drawtext(floattext[i], floattextx[i], floattexty[i], 3, 1);
        if (floattextage[i] >= 90) floattextage[i] = 0;
    }
    SetAlpha(a);
}

void addfloatnumber(int value, int x, float y, int colour, int style) {
    int s = 20;
    for (int i = 1; i <= 19; i++)
        if (floatnumvalue[i] == 0) {
            s = i;
            break;
        }
    floatnumvalue[s] = value;
    floatnumage[s] = 0;
    floatnumx[s] = x;
    floatnumy[s] = y;
    floatnumcolour[s] = colour;
    floatnumstyle[s] = style;
    // The number heads for 100 pixels above its start, but no higher than 20: 300 gives 200, and
    // 90 gives 20.
    floatnumtargety[s] = y - 100 < 20 ? 20 : y - 100;
}

static int numberlife(int v) {
    if (v <= 100) return 50;
    if (v <= 299) return 70;
    if (v <= 999) return 80;
    return 100;
}

void drawfloatnumbers() {
    float a0 = GetAlpha();
    for (int i = 1; i <= 20; i++) {
        if (floatnumvalue[i] == 0) continue;
        int life = numberlife(floatnumvalue[i]);
        float al = 1;
        // The last 40 frames fade out in steps of 1/40. The value 50 lives 50 frames: full until
        // age 10, half at age 30, gone at age 50.
        if (floatnumage[i] > life - 40) al = (life - floatnumage[i]) * 0.025f;
        if (al < 0) al = 0;
        if (al > 1) al = 1;
        // Covers a tenth of the remaining way per frame, so the rise slows down: from 300 towards
        // 200 it passes 290, 281 and 272.9.
        floatnumy[i] = floatnumy[i] - (floatnumy[i] - floatnumtargety[i]) * 0.1f;
        SetAlpha(al * a0);
        SetDrawScale(1, 1);
        SetBlend(BLEND_ALPHA);
        SetDrawRotation(0);
        if (floatnumstyle[i] == 2) drawnumberbig(floatnumvalue[i], floatnumx[i], TruncToInt(floatnumy[i]), floatnumcolour[i]);
        else drawnumber(floatnumvalue[i], floatnumx[i], TruncToInt(floatnumy[i]), floatnumcolour[i]);
        floatnumage[i]++;
        if (floatnumage[i] > life) floatnumvalue[i] = 0;
    }
    SetAlpha(a0);
}

// Stops at nine digits, so a larger value shows its lowest nine: 1234567890 is drawn as 234567890.
static int digitcount(long long v) {
    int n = 1;
    while (v >= 10 && n < 9) {
        v /= 10;
        n++;
    }
    return n;
}

void drawnumber(int value, int x, int y, int colour) {
    if (!colornumbersimage) return;
    // Widened first, because the absolute value of the lowest int does not fit an int.
    long long v = std::llabs((long long)value);
    int n = digitcount(v);
    // This is the rightmost digit's position. Each extra digit moves it right by half the 12 pixel
    // step, which keeps the number centred: one digit sits at x - 12, three at x - 24, x - 12 and
    // x.
    int cx = x - 18 + 6 * n;
    for (int d = 0; d < n; d++) {
        // Each colour owns 13 consecutive cells, with the minus sign at offset 12: digit 7 in
        // colour 2 is cell 20 and its minus sign is cell 25.
        drawimgframe(colornumbersimage, cx - 12 * d, y - 17, (int)(v % 10) + 13 * (colour - 1), 116);
        v /= 10;
    }
    if (value < 0) drawimgframe(colornumbersimage, cx - 12 * n, y - 17, 12 + 13 * (colour - 1), 116);
    SetDrawScale(1, 1);
}

void drawnumberbig(int value, int x, int y, int colour) {
    if (!colornumbersbigimage || value < 0) return;
    long long v = value;
    int n = digitcount(v);
    int cx = x - 18 + 7 * n;
    for (int d = 0; d < n; d++) {
        // The big set has 12 cells per colour, so colour 9 ends at cell 107.
        drawimgframe(colornumbersbigimage, cx - 14 * d, y - 19, (int)(v % 10) + 12 * (colour - 1), 107);
        v /= 10;
    }
    SetDrawScale(1, 1);
}

// Hours are dropped and minutes get no leading zero: 65 gives 1:05 and 3725 gives 2:05.
std::string timestring_ms(int seconds) {
    if (seconds < 0) seconds = 0;
    int m = (seconds / 60) % 60, s = seconds % 60;
    std::string t;
    if (m >= 10) t += (char)('0' + m / 10);
    t += (char)('0' + m % 10);
    t += ':';
    t += (char)('0' + s / 10);
    t += (char)('0' + s % 10);
    return t;
}

void drawplayertime(int x, int y) {
    drawclocktime((currentplayer >= 1 && currentplayer <= 15) ? playertime[currentplayer] : 0, x, y);
}

// Each character has a fixed place counted back from x, so the clock does not shift as digits
// change. Unlike timestring_ms it keeps the leading zero: 65 shows as 01:05.
void drawclocktime(int t, int x, int y) {
    if (t < 0) t = 0;
    int m = (t / 60) % 60, s = t % 60;
    drawtext(std::string(1, (char)('0' + s % 10)), x, y, 2, 6);
    drawtext(std::string(1, (char)('0' + s / 10)), x - 8, y, 2, 6);
    drawtext(":", x - 16, y, 2, 6);
    drawtext(std::string(1, (char)('0' + m % 10)), x - 21, y, 2, 6);
    drawtext(std::string(1, (char)('0' + m / 10)), x - 29, y, 2, 6);
}
