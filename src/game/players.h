// Player profiles, player files and best times.
#pragma once

extern int playerresume[17];   // per player slot 1..15: 1 when the running level was saved during play

int loadplayers(int flag);     // flag 9999: every player file is first written fresh
int loadbesttimes(int flag);   // flag 9999: the best-times file is first written fresh
int saveplayer(int slot);
int sortplayers();
