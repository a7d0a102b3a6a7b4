// Text tables: menu, story and game texts.
#pragma once
#include <string>

// Longest text a line of a text file gives (ten lines of a text box at the narrowest letters).
const int TEXTLINECHARS = 2000;

extern std::string menutexts[301];
extern std::string storytexts[1001];
extern std::string gametexts[301];
extern int menutextsection[101];   // sections 1..27: line of the marker, 0 none
extern int storytextsection[101];
extern int gametextsection[101];

void loadmenutexts();
void loadstorytexts();
void loadgametexts();

// Item k of section S (k >= 1; item 0 is the marker line's own text); "" outside the table.
std::string menutext(int section, int k);
std::string gametext(int section, int k);
std::string storytext(int section, int k);

// Reads one text file of n lines into a table (used by the three loaders and by tests).
void loadtexttable(const std::string &gamepath, int n, std::string *texts, int *sections);
