// Weak stand-ins for what the board needs from modules that are not written yet. A real
// definition anywhere in the program replaces each of them.
#include "game/placeholders_board.h"

#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "game/levels.h"
#include "game/orders.h"
#include "game/players.h"
#include "game/playmodes.h"
#include "game/points.h"

#define WEAK __attribute__((weak))

// placeholder: power-up bar
WEAK int powerupactive;
WEAK int puactive[7];
WEAK int pu1recent, pu4recent, pu6recent;
