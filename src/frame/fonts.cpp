// Bitmap fonts, glyph tables and glyph queues.
#include "frame/fonts.h"

// placeholder: no fonts are loaded yet.
void loadfonts() {}
// placeholder: the queues are not built yet.
void clearglyphqueues() {}
