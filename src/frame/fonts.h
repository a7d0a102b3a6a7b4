// Bitmap fonts, glyph tables and glyph queues.
#pragma once
#include "platform/platform.h"

extern Image fontimages[8];      // fonts 1, 2, 3, 4, 6, 7; slot 5 stays none
extern Image efffontimages[3];   // effect fonts 1, 2
extern Image colornumbersimage;     // 117 cells of 30 x 30
extern Image colornumbersbigimage;  // 108 cells of 40 x 40

// Character metrics by font and character code 0..1499; 0 = no glyph.
extern int glyphframe[8][1501];
extern int glyphadvance[8][1501];
extern int effglyphframe[5][1501];
extern int effglyphadvance[5][1501];

// The character order being defined: per cell 1..260 (110 for effect fonts) its code and width; code 0 = empty cell.
extern int fontcellcode[1501];
extern int fontcellwidth[1501];
extern int fontcellcount;

// Glyph queue, entries 1..200.
extern int glyphqueuecode[201];     // -1 free
extern float glyphqueuex[201];
extern float glyphqueuey[201];
extern int glyphqueuefont[201];     // 0 when free
extern int glyphqueueframe[201];    // cell 1..260
extern int glyphqueuepos;
// Effect glyph queue, entries 1..200.
extern int effqueuecode[201];       // -1 free
extern float effqueuex[201];
extern float effqueuey[201];
extern int effqueueframe[201];      // cell 1..110
extern int effqueuepos;

void loadfonts();
void setupfont(int font, int cellw, int cellh);
void setupefffont(int font, int cellw, int cellh);
void definechars_medium();  // fills fontcellcode/fontcellwidth with the 260-cell order, medium widths
void definechars_large();
void definechars_small();
void definechars_eff();     // the 110-cell effect order
void clearglyphqueues();
void clearglyph(int i);
void clearglypheff(int i);
