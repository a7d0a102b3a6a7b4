// Bitmap fonts: the two character orders with every glyph width, the
// per-character metrics built from them, the font pictures and the glyph queues.
#include "frame/fonts.h"

#include "frame/images.h"
#include "platform/platform.h"

Image fontimages[8];
Image efffontimages[3];
Image colornumbersimage;
Image colornumbersbigimage;

int glyphframe[8][1501];
int glyphadvance[8][1501];
int effglyphframe[5][1501];
int effglyphadvance[5][1501];

int fontcellcode[1501];
int fontcellwidth[1501];
int fontcellcount;

int glyphqueuecode[201];
float glyphqueuex[201];
float glyphqueuey[201];
int glyphqueuefont[201];
int glyphqueueframe[201];
int glyphqueuepos;
int effqueuecode[201];
float effqueuex[201];
float effqueuey[201];
int effqueueframe[201];
int effqueuepos;

namespace {

struct Cell {
    int code;             // 0 = empty cell
    int medium, large, small;
};

// The 260-cell order of the ordinary fonts (codes are Unicode code points;
// codes of 1500 and more are never mapped).
const Cell ordinary[261] = {
    {0, 0, 0, 0},
    {'A', 14, 16, 11}, {'B', 14, 16, 11}, {'C', 13, 14, 11}, {'D', 16, 17, 13}, {'E', 13, 13, 9},
    {'F', 13, 15, 11}, {'G', 17, 18, 14}, {'H', 14, 15, 11}, {'I', 6, 7, 6}, {'J', 11, 13, 10},
    {'K', 13, 15, 11}, {'L', 10, 11, 9}, {'M', 16, 18, 14}, {'N', 13, 14, 11}, {'O', 14, 16, 12},
    {'P', 14, 17, 12}, {'Q', 15, 17, 13}, {'R', 14, 15, 12}, {'S', 15, 16, 12}, {'T', 13, 14, 11},
    {'U', 14, 16, 12}, {'V', 14, 16, 11}, {'W', 16, 20, 14}, {'X', 14, 16, 10}, {'Y', 13, 14, 10},
    {'Z', 13, 14, 11}, {0xC4, 13, 16, 11}, {0xD6, 14, 16, 12}, {0xDC, 14, 15, 12}, {'a', 13, 15, 11},
    {'b', 13, 15, 11}, {'c', 13, 15, 11}, {'d', 14, 15, 11}, {'e', 12, 13, 10}, {'f', 12, 12, 10},
    {'g', 15, 16, 13}, {'h', 13, 15, 11}, {'i', 7, 7, 6}, {'j', 8, 8, 6}, {'k', 12, 13, 11},
    {'l', 10, 12, 9}, {'m', 17, 19, 13}, {'n', 13, 15, 12}, {'o', 14, 16, 12}, {'p', 13, 14, 11},
    {'q', 15, 18, 13}, {'r', 13, 14, 11}, {'s', 14, 15, 12}, {'t', 13, 14, 11}, {'u', 14, 16, 12},
    {'v', 15, 17, 11}, {'w', 18, 20, 14}, {'x', 13, 15, 11}, {'y', 14, 15, 12}, {'z', 14, 16, 12},
    {0xE4, 14, 15, 11}, {0xF6, 14, 16, 12}, {0xFC, 15, 16, 12}, {'0', 12, 13, 11}, {'1', 9, 9, 9},
    {'2', 11, 13, 10}, {'3', 11, 13, 10}, {'4', 11, 13, 10}, {'5', 11, 12, 9}, {'6', 12, 12, 10},
    {'7', 11, 12, 9}, {'8', 12, 12, 10}, {'9', 12, 12, 10}, {0xDF, 14, 15, 12}, {'!', 9, 9, 8},
    {'"', 8, 10, 6}, {0xA7, 11, 13, 9}, {'%', 12, 13, 10}, {'&', 16, 17, 13}, {'/', 11, 12, 9},
    {'(', 6, 6, 6}, {')', 6, 6, 6}, {'=', 10, 11, 8}, {'?', 14, 15, 12}, {',', 7, 7, 6},
    {'.', 7, 7, 6}, {'-', 10, 12, 10}, {'#', 12, 12, 8}, {'+', 11, 11, 10}, {';', 9, 9, 9},
    {':', 7, 9, 7}, {'_', 14, 15, 11}, {'\'', 6, 6, 6}, {'*', 7, 7, 6}, {'~', 9, 11, 8},
    {'<', 10, 11, 8}, {'>', 9, 11, 8}, {'|', 5, 5, 5}, {0, 0, 0, 0}, {8364, 14, 15, 11},
    {'{', 8, 9, 7}, {'[', 11, 12, 10}, {']', 8, 10, 7}, {'}', 8, 9, 7}, {'\\', 11, 12, 9},
    {'$', 12, 15, 10}, {0xAA, 9, 10, 8}, {0xBA, 9, 10, 8}, {0xB4, 10, 10, 8}, {0xC1, 14, 15, 11},
    {0xE1, 13, 15, 11}, {0xC9, 12, 13, 10}, {0xE9, 12, 13, 10}, {0xCD, 6, 8, 6}, {0xED, 6, 8, 6},
    {0xD3, 14, 17, 12}, {0xF3, 15, 17, 12}, {0xDA, 14, 15, 12}, {0xFA, 14, 15, 12}, {0xDD, 13, 14, 10},
    {0xFD, 14, 15, 12}, {352, 15, 16, 12}, {353, 14, 14, 12}, {0xB8, 9, 9, 7}, {0xC7, 13, 14, 12},
    {0xE7, 14, 16, 11}, {0xA8, 9, 12, 9}, {0xCB, 13, 13, 10}, {0xEB, 12, 13, 10}, {0xCF, 8, 8, 7},
    {0xEF, 8, 8, 7}, {376, 13, 13, 10}, {0xFF, 13, 16, 12}, {0xC0, 14, 15, 11}, {0xE0, 13, 14, 11},
    {0xC8, 12, 14, 10}, {0xE8, 12, 14, 12}, {0xCC, 6, 8, 6}, {0xEC, 6, 8, 6}, {0xD2, 15, 17, 13},
    {0xF2, 14, 15, 12}, {0xD9, 14, 15, 12}, {0xF9, 15, 16, 12}, {0xC6, 17, 19, 14}, {0xE6, 17, 19, 14},
    {338, 20, 23, 16}, {339, 20, 24, 17}, {0xAF, 11, 11, 10}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {305, 6, 8, 5}, {0xC5, 14, 15, 11}, {0xE5, 14, 16, 11}, {0xD8, 14, 15, 12}, {0xF8, 12, 16, 12},
    {0xC3, 13, 16, 11}, {0xE3, 13, 16, 11}, {0xD1, 14, 15, 12}, {0xF1, 14, 16, 12}, {0xD5, 14, 16, 12},
    {0xF5, 14, 15, 12}, {0xC2, 14, 15, 11}, {0xE2, 13, 15, 11}, {0xCA, 12, 13, 10}, {0xEA, 12, 13, 10},
    {0xCE, 6, 9, 6}, {0xEE, 6, 9, 6}, {0xD4, 14, 15, 11}, {0xF4, 14, 15, 12}, {0xDB, 14, 15, 12},
    {0xFB, 13, 15, 11}, {0xB6, 13, 14, 11}, {0xA1, 9, 9, 7}, {0xBF, 14, 15, 12}, {0, 0, 0, 0},
    {0xAB, 14, 15, 11}, {0xBB, 16, 18, 13}, {8216, 8, 9, 7}, {8217, 8, 9, 7}, {8218, 8, 9, 7},
    {8220, 12, 13, 10}, {8221, 12, 14, 10}, {8222, 12, 13, 8}, {8226, 10, 10, 8}, {8249, 8, 9, 7},
    {8250, 11, 12, 9}, {0xA4, 13, 13, 12}, {0xA2, 11, 13, 10}, {8364, 14, 15, 12}, {0xA3, 13, 13, 12},
    {0xA5, 12, 12, 11}, {'$', 12, 14, 10}, {0xDE, 13, 14, 11}, {0xFE, 13, 14, 11}, {0xD0, 14, 15, 11},
    {0xF0, 16, 19, 13}, {383, 13, 11, 8},
    // 193..256: the Cyrillic capitals and small letters in pairs
    {1040, 12, 12, 12}, {1072, 11, 11, 11}, {1041, 12, 12, 12}, {1073, 11, 11, 11}, {1042, 12, 12, 12},
    {1074, 12, 12, 12}, {1043, 10, 10, 10}, {1075, 10, 10, 10}, {1044, 14, 14, 14}, {1076, 12, 12, 12},
    {1045, 10, 10, 10}, {1077, 11, 11, 11}, {1046, 16, 16, 16}, {1078, 15, 15, 15}, {1047, 11, 11, 11},
    {1079, 10, 10, 10}, {1048, 12, 12, 12}, {1080, 11, 11, 11}, {1049, 12, 12, 12}, {1081, 11, 11, 11},
    {1050, 12, 12, 12}, {1082, 11, 11, 11}, {1051, 12, 12, 12}, {1083, 11, 11, 11}, {1052, 15, 15, 15},
    {1084, 15, 15, 15}, {1053, 12, 12, 12}, {1085, 12, 12, 12}, {1054, 12, 12, 12}, {1086, 11, 11, 11},
    {1055, 12, 12, 12}, {1087, 11, 11, 11}, {1056, 11, 11, 11}, {1088, 11, 11, 11}, {1057, 11, 11, 11},
    {1089, 9, 9, 9}, {1058, 10, 10, 10}, {1090, 15, 15, 15}, {1059, 13, 13, 13}, {1091, 12, 12, 12},
    {1060, 16, 16, 16}, {1092, 16, 16, 16}, {1061, 13, 13, 13}, {1093, 11, 11, 11}, {1062, 13, 13, 13},
    {1094, 12, 12, 12}, {1063, 12, 12, 12}, {1095, 11, 11, 11}, {1064, 17, 17, 17}, {1096, 16, 16, 16},
    {1065, 18, 18, 18}, {1097, 17, 17, 17}, {1066, 14, 14, 14}, {1098, 13, 13, 13}, {1067, 16, 16, 16},
    {1099, 15, 15, 15}, {1068, 12, 12, 12}, {1100, 12, 12, 12}, {1069, 11, 11, 11}, {1101, 9, 9, 9},
    {1070, 17, 17, 17}, {1102, 16, 16, 16}, {1071, 12, 12, 12}, {1103, 10, 10, 10},
    {'@', 16, 18, 14}, {0, 0, 0, 0}, {0, 0, 0, 0}, {' ', 6, 7, 5},
};

struct EffCell {
    int code;
    int width;
};

// The 110-cell order of the effect fonts.
const EffCell effect[111] = {
    {0, 0},
    {'A', 58}, {'B', 65}, {'C', 56}, {'D', 65}, {'E', 56}, {'F', 56}, {'G', 61}, {'H', 62}, {'I', 35}, {'J', 39},
    {'K', 62}, {'L', 52}, {'M', 82}, {'N', 65}, {'O', 65}, {'P', 61}, {'Q', 72}, {'R', 65}, {'S', 54}, {'T', 63},
    {'U', 69}, {'V', 69}, {'W', 86}, {'X', 77}, {'Y', 72}, {'Z', 56}, {0xC4, 58}, {0xD6, 65}, {0xDC, 69},
    {'0', 65}, {'1', 41}, {'2', 62}, {'3', 62}, {'4', 62}, {'5', 62}, {'6', 62}, {'7', 62}, {'8', 62},
    {'9', 62}, {0xDF, 65}, {'!', 35}, {'"', 55}, {'%', 90}, {'&', 70}, {'/', 55}, {'(', 45}, {')', 45},
    {'=', 87}, {'?', 57}, {',', 32}, {'.', 32}, {'-', 47}, {'+', 88}, {':', 32}, {'*', 55}, {' ', 55},
    {0xAA, 55}, {0xBA, 55}, {0xB4, 60}, {0xC1, 60}, {0xC9, 53}, {0xCD, 35}, {0xD3, 65}, {0xDA, 69},
    {0xDD, 72}, {352, 54}, {0xC7, 56}, {0xA8, 64}, {0xCB, 53}, {0xCF, 35}, {376, 72}, {0xC0, 60},
    {0xC8, 53}, {0xCC, 35}, {0xD2, 65}, {0xD9, 69}, {0xC6, 82}, {338, 82}, {0xAF, 64}, {305, 35},
    {0xC5, 60}, {0xD8, 65}, {0xC3, 60}, {0xD1, 65}, {0xD5, 65}, {0xC2, 60}, {0xCA, 53}, {0xCE, 35},
    {0xD4, 65}, {0xDB, 69}, {0xA1, 33}, {0xBF, 58}, {0, 0}, {0xAB, 68}, {0xBB, 68}, {8216, 34},
    {8217, 34}, {8218, 35}, {8220, 47}, {8221, 57}, {8222, 59}, {8226, 76}, {8249, 43}, {8250, 43},
    {0xA4, 92}, {0xA2, 62}, {8364, 62}, {0xDE, 62}, {0xD0, 65}, {383, 67},
};

void definechars(int column) {
    fontcellcount = 260;
    for (int j = 1; j <= 260; j++) {
        fontcellcode[j] = ordinary[j].code;
        fontcellwidth[j] = column == 0 ? ordinary[j].medium : column == 1 ? ordinary[j].large : ordinary[j].small;
    }
}

}  // namespace

void definechars_medium() { definechars(0); }
void definechars_large() { definechars(1); }
void definechars_small() { definechars(2); }

void definechars_eff() {
    fontcellcount = 110;
    for (int j = 1; j <= 110; j++) {
        fontcellcode[j] = effect[j].code;
        fontcellwidth[j] = effect[j].width;
    }
}

void setupfont(int font, int cellw, int cellh) {
    if (font < 1 || font > 7) return;
    for (int j = 1; j <= fontcellcount; j++) {
        int code = fontcellcode[j];
        if (code <= 0 || code >= 1500) continue;
        glyphframe[font][code] = j;
        glyphadvance[font][code] = fontcellwidth[j] - ((font == 3 || font == 4) ? 1 : 2);
    }
}

void setupefffont(int font, int cellw, int cellh) {
    if (font < 1 || font > 4) return;
    for (int j = 1; j <= fontcellcount; j++) {
        int code = fontcellcode[j];
        if (code <= 0 || code >= 1500) continue;
        int w = fontcellwidth[j];
        if (font == 2) w = TruncToInt(w * 0.5f);
        effglyphframe[font][code] = j;
        effglyphadvance[font][code] = w - 2;
    }
}

void clearglyph(int i) {
    glyphqueuecode[i] = -1;
    glyphqueuefont[i] = 0;
    glyphqueueframe[i] = 0;
}

void clearglypheff(int i) {
    effqueuecode[i] = -1;
    effqueueframe[i] = 0;
}

void clearglyphqueues() {
    for (int i = 1; i <= 200; i++) {
        clearglyph(i);
        clearglypheff(i);
    }
    glyphqueuepos = 0;
    effqueuepos = 0;
}

void loadfonts() {
    definechars_medium();
    setupfont(1, 26, 26);
    setupfont(2, 26, 26);
    definechars_large();
    setupfont(3, 28, 28);
    setupfont(4, 28, 28);
    definechars_small();
    setupfont(6, 20, 19);
    setupfont(7, 20, 19);
    definechars_eff();
    setupefffont(1, 92, 166);
    setupefffont(2, 46, 83);
    clearglyphqueues();

    SetAutoCentreHandle(false);
    fontimages[1] = loadanimimg("data\\/texts/fbuttonsmall.png", 26, 26, 260);
    fontimages[2] = loadanimimg("data\\/texts/ftext.png", 26, 26, 260);
    fontimages[3] = loadanimimg("data\\/texts/fbuttonbig.png", 28, 28, 260);
    fontimages[4] = loadanimimg("data\\/texts/fhead.png", 28, 28, 260);
    fontimages[6] = loadanimimg("data\\/texts/ftext3.png", 20, 19, 260);
    fontimages[7] = loadanimimg("data\\/texts/ftext2.png", 20, 19, 260);
    efffontimages[1] = loadanimimg("data\\/texts/efftext3.png", 92, 166, 110);
    if (efffontimages[1]) SetImageHandle(efffontimages[1], 30, 80);
    efffontimages[2] = loadanimimg("data\\/texts/efftext2.png", 46, 83, 110);
    if (efffontimages[2]) SetImageHandle(efffontimages[2], 15, 40);
    colornumbersimage = loadanimimg("data\\/texts/colornumbers.png", 30, 30, 117);
    colornumbersbigimage = loadanimimg("data\\/texts/colornumbersbig.png", 40, 40, 108);
    SetAutoCentreHandle(true);
}
