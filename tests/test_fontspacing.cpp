// Word spaces in the real fonts, measured on the game's own drawing: a sentence in each font is
// drawn with drawtext into the headless renderer and read back. A blank is a run of columns
// whose light-text mass is under a quarter of the median inked column's; a blank that holds a
// space's pen position is a word space, any other blank between two letters is a gap inside a
// word. A reader sees words when the narrowest word space is clearly wider than the usual gap
// inside a word. The drawn sentences, each above the same sentence set in DejaVu Sans at the
// font's cap height, are kept in the build folder (artefacts/fontspacing.png).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/fonts.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "frame_fixture.h"

namespace {

struct Spacing {
    std::vector<int> wordspaces, innergaps;
    int letterpairs = 0;   // neighbouring letters inside words
    int narrowestspace() const {
        return wordspaces.empty() ? 0 : *std::min_element(wordspaces.begin(), wordspaces.end());
    }
    double medianinner() const {
        if (innergaps.empty()) return 0;
        std::vector<int> v = innergaps;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }
};

// Light-text mass of each column of the band y0..y1 (bright pixels only: the dark halo and
// shadow of a glyph do not count).
std::vector<double> columnmass(const std::vector<uint8_t> &px, int w, int y0, int y1) {
    std::vector<double> m(w, 0.0);
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t *p = &px[((size_t)y * w + x) * 4];
            int v = std::max({p[0], p[1], p[2]});
            if (v >= 128) m[x] += v / 255.0;
        }
    return m;
}

// Measures the text drawn left-aligned at x0 in font `font` from the column masses.
Spacing measure(const std::vector<double> &mass, const std::string &text, int x0, int font) {
    std::vector<double> inked;
    for (double v : mass)
        if (v > 0) inked.push_back(v);
    Spacing s;
    if (inked.empty()) return s;
    std::sort(inked.begin(), inked.end());
    double limit = inked[inked.size() / 2] / 4.0;
    int w = (int)mass.size();
    auto blank = [&](int x) { return x < 0 || x >= w || mass[x] < limit; };
    // pen positions: where each character starts
    std::vector<int> pen;
    int p = x0;
    for (unsigned char c : text) {
        pen.push_back(p);
        p += charwidth(std::string(1, (char)c), font);
    }
    int first = x0, last = p;
    while (first < last && blank(first)) first++;
    while (last > first && blank(last - 1)) last--;
    std::vector<std::pair<int, int>> runs;
    for (int x = first; x < last;) {
        if (!blank(x)) {
            x++;
            continue;
        }
        int a = x;
        while (x < last && blank(x)) x++;
        runs.push_back({a, x});
    }
    for (auto &r : runs) {
        bool space = false;
        for (size_t i = 0; i < text.size(); i++)
            if (text[i] == ' ' && pen[i] >= r.first && pen[i] < r.second) space = true;
        (space ? s.wordspaces : s.innergaps).push_back(r.second - r.first);
    }
    for (size_t i = 0; i + 1 < text.size(); i++)
        if (std::isalpha((unsigned char)text[i]) && std::isalpha((unsigned char)text[i + 1])) s.letterpairs++;
    return s;
}

struct Line {
    int font;
    std::string text;
    double ratio;      // the narrowest word space at least this many times the median inner gap
    double maxinner;   // the median gap inside words at most this wide
};

class FontSpacing : public ::testing::Test {
protected:
    static bool loaded;
    static void SetUpTestSuite() {
        EnsureTestDisplay();
        struct stat st;
        std::string f = std::string(CORALVANE_BUILD_DIR) + "/data/texts/ftext2.png";
        if (stat(f.c_str(), &st) != 0) return;
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd) || chdir(CORALVANE_BUILD_DIR) != 0) return;
        loadfonts();
        loadgametexts();
        loaded = chdir(cwd) == 0;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the fonts are not generated in this build";
        ClearScreen();
        SetBlend(BLEND_ALPHA);
        SetAlpha(1);
        SetColor(255, 255, 255);
        SetDrawScale(1, 1);
        brightness = 256;
    }
};
bool FontSpacing::loaded = false;

// The first line of help page 1 as the help popup wraps it (box 750 wide, font 7).
std::string helpfirstline() {
    drawtextbox(gametext(12, 5), -3000, -3000, 750, 20, 3, 7);
    std::string line = textboxlines[1];
    while (!line.empty() && line.back() == ' ') line.pop_back();   // the space the line broke at
    return line;
}

TEST_F(FontSpacing, WordSpacesStandOutFromTheGapsInsideWords) {
    const std::string help = helpfirstline();
    ASSERT_GT(help.size(), 40u) << "help page 1 has its text";
    const std::string swap = "Swap: move an item onto its neighbour so that three of a kind line up.";
    const std::string tips = "Click a little fish, like this - Level 1 - 11 jellies at the lit reef.";
    const Line lines[] = {
        {7, help, 3.0, 1.0},   {7, tips, 3.0, 1.0},  {6, help, 3.0, 1.0}, {6, tips, 3.0, 1.0},
        {2, help, 3.0, 1.0},   {2, swap, 3.0, 1.0},  {1, swap, 3.0, 1.5}, {3, swap, 2.0, 3.0},
        {4, swap, 2.0, 3.0},
    };
    const int x0 = 8, pitch = 34;
    std::system("mkdir -p '" CORALVANE_BUILD_DIR "/artefacts'");
    std::ofstream list(CORALVANE_BUILD_DIR "/artefacts/fontspacing.txt");
    int y = 12;
    std::vector<int> ys;
    for (const Line &l : lines) {
        drawtext(l.text, x0, y, 1, l.font);
        ys.push_back(y);
        list << l.font << '\t' << y - 4 << '\t' << l.text << '\n';
        y += pitch;
    }
    list.close();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadScreenPixels(px, w, h));
    for (size_t i = 0; i < std::size(lines); i++) {
        const Line &l = lines[i];
        ASSERT_LT(x0 + textwidth(l.text, l.font), w) << "the sentence fits the screen";
        Spacing s = measure(columnmass(px, w, ys[i] - 6, ys[i] + 26), l.text, x0, l.font);
        int spaces = (int)std::count(l.text.begin(), l.text.end(), ' ');
        std::printf("font %d: word spaces from %d px, gaps inside words median %.1f px (%zu gaps, %d letter pairs)\n",
                    l.font, s.narrowestspace(), s.medianinner(), s.innergaps.size(), s.letterpairs);
        EXPECT_EQ((int)s.wordspaces.size(), spaces) << "font " << l.font << ": every word space reads as a blank";
        EXPECT_GT(s.medianinner(), 0) << "font " << l.font << ": letters inside words stand apart";
        EXPECT_LE(s.medianinner(), l.maxinner) << "font " << l.font << ": letters of a word keep together";
        EXPECT_GE(s.narrowestspace(), l.ratio * s.medianinner())
            << "font " << l.font << ": \"" << l.text << "\": the narrowest word space " << s.narrowestspace()
            << " against a median gap of " << s.medianinner();
    }
    const std::string drawn = CORALVANE_BUILD_DIR "/artefacts/fontspacing-drawn.png";
    ASSERT_TRUE(SaveScreenshotPNG(drawn));
    // beside the drawing: the same sentences from DejaVu Sans at each font's cap height
    const std::string cmd = std::string(CORALVANE_PYTHON) + " '" CORALVANE_SOURCE_DIR
                            "/tools/datagen/font_compare.py' '" + drawn + "' '" CORALVANE_BUILD_DIR
                            "/artefacts/fontspacing.txt' '" CORALVANE_BUILD_DIR "/artefacts/fontspacing.png'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    struct stat st;
    EXPECT_EQ(stat(CORALVANE_BUILD_DIR "/artefacts/fontspacing.png", &st), 0);
}

// The measure itself, on made-up column masses laid out by the pens of font 7: each letter
// inks its advance less its first column, so two letters of a word stand one column apart and
// a word space is the space's advance plus that column. One letter has a faint spur reaching
// into the gap before it, under a quarter of the median: still blank.
TEST_F(FontSpacing, TheMeasureFindsWordSpacesAndGapsOfAMadeUpStrip) {
    const std::string text = "mom sees it";
    std::vector<double> mass(300, 0.0);
    int p = 20;
    for (unsigned char c : text) {
        int adv = charwidth(std::string(1, (char)c), 7);
        if (c != ' ')
            for (int x = p + 1; x < p + adv; x++) mass[x] = 6.0;
        p += adv;
    }
    int sees = 20 + textwidth("mom ", 7);
    mass[sees] = 1.0;   // the spur
    Spacing s = measure(mass, text, 20, 7);
    int space = charwidth(" ", 7);
    ASSERT_EQ(s.wordspaces.size(), 2u);
    EXPECT_EQ(s.wordspaces[0], space + 1);
    EXPECT_EQ(s.wordspaces[1], space + 1);
    EXPECT_EQ(s.innergaps.size(), 6u);   // m-o, o-m, s-e, e-e, e-s, i-t
    EXPECT_EQ(s.medianinner(), 1.0);
    EXPECT_EQ(s.letterpairs, 6);
    mass[sees] = 3.0;   // a spur as heavy as half a letter's column is ink
    s = measure(mass, text, 20, 7);
    EXPECT_EQ(s.wordspaces[0], space);
}

}  // namespace
