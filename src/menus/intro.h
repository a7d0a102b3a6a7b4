// Intro and loading screens.
#pragma once

int instintro(int page);
int showintro();
int instload();
int showload();
