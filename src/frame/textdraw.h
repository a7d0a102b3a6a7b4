// Text drawing: lines, wrapped boxes and animated banners.
#pragma once
#include <string>

extern std::string textboxlines[11]; // drawtextbox's lines 1..10

int charwidth(const std::string &ch, int font);      // "" counts as a space
int textwidth(const std::string &text, int font);
int charwidtheff(const std::string &ch, int font);
int textwidtheff(const std::string &text, int font);
int queueglyph(float x, float y, const std::string &ch, int font);     // returns the advance
int queueglypheff(float x, float y, const std::string &ch, int font);  // returns the effect advance
void flushglyphs();
void drawtext(const std::string &text, float x, float y, int alignment, int font);  // 1 left, 2 right, 3 centre
void drawtextbox(const std::string &text, float x, float y, int boxwidth, int lineheight, int alignment, int font);
void draweffecttext(int font, const std::string &text, float x, float y, int alignment, float scale,
                    int now, int start, int end, float glow, float r, float g, float b);
