// Popup frame.
#include "frame/popup.h"

#include "frame/input.h"
#include "menus/popups.h"

int popup = 0;
int popupopen = 0;
int popupstate = 0;
int buttongroup = 0;
int draggingsound = 0;
int draggingmusic = 0;

// placeholder: opens a popup without sound, saves or fade.
int openpopup(int id) {
    keyenter = 0;
    keyesc = 0;
    popupopen = 1;
    popupstate = 1;
    popup = id;
    return 0;
}

// placeholder: runs only the quit body; no fade, no dimming.
int showpopup() {
    if (popupopen == 0) {
        popup = 0;
        return 0;
    }
    if (popup == 99) showquitconfirm();
    return 0;
}

// placeholder: no panel drawn yet.
float drawpopupsmall(int x, float y, const std::string &title) { (void)x; (void)title; return y; }
// placeholder: no panel drawn yet.
float drawpopupmedium(int x, float y, const std::string &title) { (void)x; (void)title; return y; }
