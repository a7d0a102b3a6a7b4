#include "menus/placeholderbody.h"

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"

// placeholder: stands in for the popup bodies until they are built.
int showplaceholderpopup() {
    drawpopupsmall(centerx, centery, "");
    if (popupstate == 1 && (mousehit1 == 1 || (keyesc == 1 && escguard == 30))) {
        mousehit1 = 0;
        keyesc = 0;
        popupstate = 2;
    }
    return 0;
}
