// Image helpers and drawing state.
#pragma once
#include <string>
#include "platform/platform.h"

float limitone(float x);    // x when x <= 1, else 1
float limitzero(float x);   // x when x >= 0, else 0
Image loadimg(const std::string &path);
Image loadanimimg(const std::string &path, int cellw, int cellh, int count);
int drawimg(Image img, float x, float y);
int drawimgframe(Image img, float x, float y, int frame, int lastframe);
int drawimgvisible(Image img, float x, float y);
int setdrawstate(float rotation, float scalex, float scaley, int blend, float alpha);
int resetdrawstate();

// drawimgvisible's test for a frame of framew x frameh with a centred handle at (x, y).
bool imageboxvisible(int framew, int frameh, float x, float y, float scalex, float scaley);
