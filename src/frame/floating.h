// Floating texts, floating numbers and time strings.
#pragma once
#include <string>

// Floating texts, slots 1..20.
extern int floattextx[21];
extern int floattexty[21];
extern std::string floattext[21];
extern int floattextage[21];        // 0 free, else 1..90
// Floating numbers, slots 1..20.
extern int floatnumvalue[21];       // 0 free
extern int floatnumx[21];
extern float floatnumy[21];
extern float floatnumtargety[21];
extern int floatnumcolour[21];      // 1..9
extern int floatnumage[21];
extern int floatnumstyle[21];       // 1 small digits, 2 big digits

void clearfloattexts();
void addfloattext(int x, int y, const std::string &text);
void drawfloattexts();
void addfloatnumber(int value, int x, float y, int colour, int style);
void drawfloatnumbers();
void drawnumber(int value, int x, int y, int colour);
void drawnumberbig(int value, int x, int y, int colour);
std::string timestring_ms(int seconds);
void drawplayertime(int x, int y);
void drawclocktime(int seconds, int x, int y);   // mm:ss right-aligned at x, as drawplayertime
