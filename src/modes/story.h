// Story engine: the story screen (SCREEN_STORY) with its speakers, timed lines, buttons, chapter banner
// and ending.
#pragma once
#include "platform/platform.h"

extern int storynr;          // story 1..24 being shown (also read by the game background)
extern int storyclock;       // story time in frames, 0 at entry
extern int storyending;      // 0 while the story runs; then rises by 1 per frame, leaves at 350
extern int storyend;         // clock value at which the story ends by itself (set by the script)
extern int chapterbanner;    // 1 while the ending shows a chapter banner
extern float storydarken;    // colour factor of the scene (0.5 under the banner)
extern float textfieldy;     // y of the text field's centre

// story lines 1..20
extern int linelength[21];   // characters of the line's text minus 13
extern int linestart[21];    // clock value at which the line starts
extern int lineend[21];      // clock value at which it is gone (= linestart of the next line)

// speaker slots 1..10 (shared with the scenes and their popups)
extern Image speakerimg[11][11];   // [slot][frame 1..3]
extern int talkcounter[11];        // 0 idle, 1..59 talking

extern Image storytextfieldimage;
extern Image storyarrowimage;

extern const char *const storyspeakernames[12];   // 1..11: file names of the cast
extern const int storyspeakers[25][8];            // [story][slot 1..7]: cast member 1..11, 0 none
extern const int storybackground[25];             // [story]: background number

int inststory(int story);
int loadstorystuff_dynamic(int story);
int deletestorystuff_dynamic();
int showstory();
int drawstoryfish(int slot, float x, float y, int appear, int unused, float scale);
int drawstorytextfield(int appear);
int drawstoryline(int speaker, int story, int line, int arrow);

// pieces, for tests
int timestorylines(int story, int count);   // times lines 1..count from the story's texts
int startstoryending();
int promotestoryplayer();
bool isbannerstory(int story);
