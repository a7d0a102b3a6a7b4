// Sound effects, story sounds and music.
#pragma once
#include <string>
#include "platform/platform.h"

extern Sound soundtable[91];       // slots 1..73 (21 empty)
extern int soundplayed[91];        // 1 when the slot was started in this frame
extern Sound storysoundtable[61];  // slots 1, 2, 4..15
extern Sound musicsound;           // the current music track
extern Channel musicchannel;       // the channel that plays it
extern int musicvolumenow;         // live music volume 0..280

Sound loadsnd(const std::string &name, int flags);       // "data\sound\" + name
Sound loadstorysnd(const std::string &name, int flags);  // "data\sound\story\" + name
void initsound();
void loadadventuresounds();
void freeadventuresounds();
void PlayS(int slot, int x);
void PlayS_vol(int slot, int x, float factor);
void PlayS_story(int slot, int x);
void PlayS_story_loud(int slot, int x, float factor);
void playmusic(const std::string &path);
void stopmusic();
void updatemusic();
