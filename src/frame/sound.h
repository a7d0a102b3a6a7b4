// Sound effects, story sounds and music.
#pragma once
#include <string>
#include "platform/platform.h"

// Sound slots, named after the file each one plays (the tables in sound.cpp tie name and slot).
constexpr int SND_SELECTPU = 1;
constexpr int SND_PEARLADD = 2;
constexpr int SND_MARK1 = 3;
constexpr int SND_MARK2 = 4;
constexpr int SND_TURNUP = 5;
constexpr int SND_TURNDOWN = 6;
constexpr int SND_POINTSADD = 7;
constexpr int SND_PUADD = 8;
constexpr int SND_HINT = 9;
constexpr int SND_FAILURE = 10;
constexpr int SND_GAMEBUTT1 = 11;
constexpr int SND_MO = 12;
constexpr int SND_CLICK = 13;
constexpr int SND_BOMB = 14;
constexpr int SND_NINJA1 = 15;
constexpr int SND_PUCOLLECT = 16;
constexpr int SND_BLUBBER = 17;
constexpr int SND_BLUBBER2 = 18;
constexpr int SND_MATCH = 19;
constexpr int SND_PUREADY = 20;
// Slot 21 has no file and no constant, hence the jump from 20.
constexpr int SND_PUCOLLECT2 = 22;
constexpr int SND_CHAIN = 23;
constexpr int SND_HOLAYDOWN = 24;
constexpr int SND_EXPLOSION = 25;
constexpr int SND_LOGOAPPEAR = 26;
constexpr int SND_LOGOGEM = 27;
constexpr int SND_PU2START = 28;
constexpr int SND_PUHIT = 29;
constexpr int SND_TAKEPU = 30;
constexpr int SND_HOFINISHED = 31;
constexpr int SND_LEVELSELECTION = 32;
constexpr int SND_OILOUT = 33;
constexpr int SND_PU1START = 34;
constexpr int SND_STONE2 = 35;
constexpr int SND_FREEFISH = 36;
constexpr int SND_OCTOPUS_WHOOSH = 37;
constexpr int SND_OCTOPUS_SWAPALL = 38;
constexpr int SND_NEWMISSION = 39;
constexpr int SND_GLASS = 40;
constexpr int SND_LOADING = 41;
constexpr int SND_SMALLBOMB = 42;
constexpr int SND_HORSE1 = 43;
constexpr int SND_WINPOINTS = 44;
constexpr int SND_PUNO = 45;
constexpr int SND_OILAPPEAR = 46;
constexpr int SND_WASTEOUT = 47;
constexpr int SND_HOHINT = 48;
constexpr int SND_LAVAAPPEAR = 49;
constexpr int SND_SELECT = 50;
constexpr int SND_LAVAOUT = 51;
constexpr int SND_WINSTAR1 = 52;
constexpr int SND_WINSTAR2 = 53;
constexpr int SND_WINSTAR3 = 54;
constexpr int SND_CHANGEMODE = 55;
constexpr int SND_WINSTRIKE = 56;
constexpr int SND_HOFAIL = 57;
constexpr int SND_ZOMBIEGROWL1 = 58;
constexpr int SND_ZOMBIEGROWL2 = 59;
constexpr int SND_M3 = 60;
constexpr int SND_M4 = 61;
constexpr int SND_M5 = 62;
constexpr int SND_M6 = 63;
constexpr int SND_M7 = 64;
constexpr int SND_M8 = 65;
constexpr int SND_TROPHYWIN = 66;
constexpr int SND_SONAR = 67;
constexpr int SND_APP = 68;
constexpr int SND_SCREAM1 = 69;
constexpr int SND_SCREAM2 = 70;
constexpr int SND_SCREAM3 = 71;
constexpr int SND_SCREAM4 = 72;
// The highest slot in use. A further one needs an entry in soundnames, a larger bound in
// initsound's loop and an assertion beside the others.
constexpr int SND_SCREAM5 = 73;

// Story sound slots (data\sound\story), loaded for the adventure scenes.
constexpr int STORYSND_STONE = 1;
constexpr int STORYSND_DYNAMITE1 = 2;
// Slot 3 is left out; its table entry is null and loadadventuresounds passes over it.
constexpr int STORYSND_LARGEEXPLOSION = 4;
constexpr int STORYSND_ROCKDEBRIS = 5;
constexpr int STORYSND_IRON = 6;
constexpr int STORYSND_IRON2 = 7;
constexpr int STORYSND_ROCKROLL = 8;
constexpr int STORYSND_BROOM1 = 9;
constexpr int STORYSND_BROOM2 = 10;
constexpr int STORYSND_WHEEL1 = 11;
constexpr int STORYSND_WHEEL2 = 12;
constexpr int STORYSND_WHEEL3 = 13;
constexpr int STORYSND_WHEEL4 = 14;
// loadadventuresounds stops at this slot, so a later one needs its loop and storysoundnames
// extended.
constexpr int STORYSND_BUCKET = 15;

// Index 0 is unused, which is why 91 entries serve slots 1..90.
extern Sound soundtable[91];       // slots 1..73 (21 empty)
extern int soundplayed[91];        // 1 when the slot was started in this frame
// Filled only between loadadventuresounds and freeadventuresounds.
extern Sound storysoundtable[61];  // slots 1, 2, 4..15
extern Sound musicsound;           // the current music track
extern Channel musicchannel;       // the channel that plays it
// This is the level before the screen fade; the fade is worked in when updatemusic sets the
// channel.
extern int musicvolumenow;         // live music volume 0..280

// The name includes its extension, as in "click.ogg". The caller keeps the handle and has to free
// it.
Sound loadsnd(const std::string &name, int flags);       // "data\sound\" + name
Sound loadstorysnd(const std::string &name, int flags);  // "data\sound\story\" + name
// Call once the platform's sound is up and before the first PlayS.
void initsound();
void loadadventuresounds();
void freeadventuresounds();
// x is a screen position and sets the pan; centerx plays in the middle.
void PlayS(int slot, int x);
// factor scales the sound setting for this one start, 0.5 being half as loud.
void PlayS_vol(int slot, int x, float factor);
// Silent while the game is paused, which PlayS is not.
void PlayS_story(int slot, int x);
void PlayS_story_loud(int slot, int x, float factor);
// Replaces the current track and loops the new one, even if the same path is already playing.
void playmusic(const std::string &path);
void stopmusic();
// Also reopens the effect slots, so without it each PlayS slot would sound just once.
void updatemusic();
