// Text drawing.
#include "frame/textdraw.h"

// placeholder: text is not drawn yet.
void drawtext(const std::string &text, float x, float y, int alignment, int font) {
    (void)text; (void)x; (void)y; (void)alignment; (void)font;
}
