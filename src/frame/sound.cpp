// Sound effects, story sounds and music.
#include "frame/sound.h"

Sound soundtable[91] = {};
int soundplayed[91] = {};
Sound storysoundtable[61] = {};
Sound musicsound = nullptr;
Channel musicchannel = 0;
int musicvolumenow = 0;

// placeholder: no sounds are loaded yet.
void initsound() {}
// placeholder: no music plays yet.
void updatemusic() {}
