// The button widget: one immediate-mode call per button and frame draws the
// button, its label and its hover highlight, and reports hover and clicks.
#include "frame/button.h"

#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "platform/platform.h"

// Draws a button and tests the pointer against it in the same call, so no state is kept per button
// between frames. Buttons whose group differs from buttongroup are drawn at half brightness and
// ignore the mouse. A click is consumed by clearing mousehit1, so where two buttons overlap the
// one called first takes it.
Image buttonimages[31];
int buttonhover;
void (*buttonspothook)(float x, float y) = nullptr;

namespace {

struct ButtonStyle {
    int labeloffset;
    int labelfont;
};

ButtonStyle styleof(int style) {
    switch (style) {
    case 1: return {-18, 3};
    case 2: return {-17, 1};
    case 3: return {-17, 1};
    case 5: return {-15, 1};
    case 7: return {60, 2};
    case 8: return {53, 2};
    case 9: return {53, 2};
    case 11: return {-5, 6};
    case 21: case 22: case 23: return {-15, 1};
    default: return {-17, 1};
    }
}

bool silentstyle(int style) { return style >= 21 && style <= 24; }

}  // namespace

int dobutton(float x, float y, int style, int group, const std::string &label) {
    int result = 0;
    // The caller's colour is taken to be grey: red stands for all three channels when it is
    // restored at the end.
    int c = GetColorRed();
    float a = GetAlpha();
    Image img = (style >= 0 && style <= 30) ? buttonimages[style] : nullptr;
    ButtonStyle st = styleof(style);

    // With no image both extents stay 0 and the strict comparisons below cannot all hold, so the
    // result is 0.
    int extent = 0, hh = 0;
    if (img) {
        int hw = ImageWidth(img) / 2;
        hh = ImageHeight(img) / 2;
        // Each side loses 10 pixels: a 200 pixel wide image reacts within 90 of its centre, or
        // within 100 for style 5.
        extent = style == 5 ? hw : hw - 10;
    }
    if (buttonspothook && img && buttongroup == group) buttonspothook(x, y);
    bool inside = x - extent < mousex && mousex < x + extent && y - hh < mousey && mousey < y + hh;
    if (inside && buttongroup == group && fadestate == 1 && paused == -1) {
        buttonhover = 1;
        result = 2;
        if (mousehit1 == 1) {
            result = 3;
            mousehit1 = 0;
            if (!silentstyle(style)) PlayS(SND_CLICK, TruncToInt(x));
        }
        // Tested after the click, so on the frame of the press 4 replaces 3, though the click is
        // already consumed.
        if (popup == POPUP_OPTIONS && mousedown1 == 1 && style == 5) result = 4;
    }

    if (!silentstyle(style)) SetDrawScale(1, 1);
    if (group == buttongroup) SetColor(c, c, c);
    else {
        int h = TruncToInt(c * 0.5f);
        SetColor(h, h, h);
    }
    drawimgvisible(img, x, y);
    if (!label.empty()) drawtext(label, x - 2, y + st.labeloffset, 3, st.labelfont);
    if (result > 0) {
        SetBlend(BLEND_LIGHT);
        SetAlpha(a * 0.15f);
        drawimg(img, x, y);
        if (!label.empty()) drawtext(label, x - 2, y + st.labeloffset, 3, st.labelfont);
        SetBlend(BLEND_ALPHA);
    }
    SetColor(c, c, c);
    SetAlpha(a);
    SetDrawScale(1, 1);
    return result;
}
