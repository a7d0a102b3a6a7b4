// Image helpers and drawing state.
#include "frame/images.h"

#include <cmath>

#include "frame/display.h"
#include "frame/screens.h"

// Wraps the platform's drawing calls so that a null image handle draws nothing, and tests a
// centred box against the logical screen before drawing. Blend, alpha, scale, rotation and colour
// are shared platform state: what setdrawstate sets stays in force for later draws until it is set
// again or resetdrawstate runs.
float limitone(float x) { return x <= 1.0f ? x : 1.0f; }
float limitzero(float x) { return x >= 0.0f ? x : 0.0f; }

Image loadimg(const std::string &path) { return LoadImage(path, IMAGE_DEFAULT); }

Image loadanimimg(const std::string &path, int cellw, int cellh, int count) {
    return LoadAnimImage(path, cellw, cellh, count, IMAGE_DEFAULT);
}

int drawimg(Image img, float x, float y) {
    if (img) DrawImage(img, x, y, 0);
    return 0;
}

int drawimgframe(Image img, float x, float y, int frame, int lastframe) {
    if (img && frame >= 0 && frame <= lastframe) DrawImage(img, x, y, frame);
    return 0;
}

// Drawn only when the box around a centred handle overlaps the logical screen; a
// mirrored scale gives the same box as the unmirrored one.
bool imageboxvisible(int framew, int frameh, float x, float y, float scalex, float scaley) {
    int hw = TruncToInt((float)(framew / 2) * std::fabs(scalex));
    int hh = TruncToInt((float)(frameh / 2) * std::fabs(scaley));
    // The comparisons are strict, so a box that only touches an edge is skipped: with hw 50, x =
    // -50 fails and x = -49 passes.
    return x + hw > 0 && x - hw < screenw && y + hh > 0 && y - hh < screenh;
}

int drawimgvisible(Image img, float x, float y) {
    if (!img) return 0;
    if (imageboxvisible(ImageWidth(img), ImageHeight(img), x, y, GetDrawScaleX(), GetDrawScaleY()))
        DrawImage(img, x, y, 0);
    return 0;
}

int setdrawstate(float rotation, float scalex, float scaley, int blend, float alpha) {
    SetBlend(blend);
    SetAlpha(alpha);
    SetDrawScale(scalex, scaley);
    SetDrawRotation(rotation);
    return 0;
}

int resetdrawstate() {
    SetBlend(BLEND_ALPHA);
    SetDrawScale(1, 1);
    SetAlpha(1);
    SetViewport(0, 0, screenw, screenh);
    SetDrawRotation(0);
    // The colour returns to the current fade level, not to full white, so later draws in the frame
    // keep the fade.
    SetColor(brightness, brightness, brightness);
    return 0;
}
