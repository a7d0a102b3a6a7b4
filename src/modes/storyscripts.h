// The 24 story scripts: where each story's speakers stand and who says which line with which
// arrow, as one table, and the per-frame script that plays it.
#pragma once

// figures in drawing order: [story][figure 1..7] = {slot, dx, dy, appear time}; an appear time of
// -2 means 50 frames before the end of line 2
extern const int storyfigures[25][8][4];
extern const int storyfigurecount[25];
extern const float storyfigurescale[25];
extern const int storylinecount[25];         // L: the lines of each story
extern const int storylinespeaker[25][21];   // [story][line 1..L]: speaker slot
extern const int storylinearrow[25][21];     // [story][line 1..L]: arrow kind

int runstoryscript(int story);   // one frame of story 1..24's script
int storyscene1();
int storyscene2();
int storyscene3();
int storyscene4();
int storyscene5();
int storyscene6();
int storyscene7();
int storyscene8();
int storyscene9();
int storyscene10();
int storyscene11();
int storyscene12();
int storyscene13();
int storyscene14();
int storyscene15();
int storyscene16();
int storyscene17();
int storyscene18();
int storyscene19();
int storyscene20();
int storyscene21();
int storyscene22();
int storyscene23();
int storyscene24();
