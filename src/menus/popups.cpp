// Popup bodies.
#include "menus/popups.h"

#include "frame/input.h"
#include "frame/screens.h"

// placeholder: the quit popup confirms at once on any click or Esc.
int showquitconfirm() {
    if ((mousehit1 > 0 || keyesc == 1) && !(fadestate == 2 && nextscreen == -999)) {
        mousehit1 = 0;
        keyesc = 0;
        changescreen(-999, 0, 0);
    }
    return 0;
}
