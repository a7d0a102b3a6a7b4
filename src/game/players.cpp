// Player profiles, player files and best times.
#include "game/players.h"

int playerresume[17] = {};

// placeholder: player files are not read yet.
int loadplayers(int flag) { (void)flag; return 0; }
// placeholder: the best-times file is not read yet.
int loadbesttimes(int flag) { (void)flag; return 0; }
// placeholder: player files are not written yet.
int saveplayer(int slot) { (void)slot; return 0; }
// placeholder: nothing to sort yet.
int sortplayers() { return 0; }
