// Button widget.
#pragma once
#include <string>
#include "platform/platform.h"

extern Image buttonimages[31]; // slots 1..30 by button style, loaded by loadmenustuff
extern int buttonhover;        // set to 1 whenever a button reports hover; never cleared here
// When set, told the centre of every button drawn in the active group (for test drivers).
extern void (*buttonspothook)(float x, float y);

// 0 idle or inactive, 2 hovered, 3 clicked (click consumed), 4 knob held (style 5 on the options popup)
int dobutton(float x, float y, int style, int group, const std::string &label);
