// Game images and backgrounds.
#include "game/backgrounds.h"

int currentbg = 0;   // placeholder: backgrounds are not built yet
