// Text drawing: single lines, wrapped boxes and animated banners in the
// bitmap fonts, through the two glyph queues.
#include "frame/textdraw.h"

#include <vector>

#include "frame/fonts.h"
#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/display.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "game/particles.h"
#include "platform/platform.h"

std::string textboxlines[11];

namespace {

int codeof(unsigned char c) { return c; }

// Simple upper-case mapping of a Latin-1 character to its capital's code point
// (the sharp s stays).
int uppercode(int c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Small accented letters lie 32 above their capitals, so 233 becomes 201. 0xF7 is the division
    // sign in the middle of that range and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capitals of 0xFF and 0xB5 lie outside Latin-1, which is why codes are held as int and
    // not as characters.
    if (c == 0xFF) return 376;
    if (c == 0xB5) return 924;
    return c;
}

bool validfont(int font) { return font >= 1 && font <= 7; }
bool valideff(int font) { return font >= 1 && font <= 2; }

// An unknown font or code takes no room, so widths and pen steps can be added up without checks by
// the callers.
int advanceof(int code, int font) {
    if (!validfont(font) || code < 0 || code >= 1500) return 0;
    return glyphadvance[font][code];
}

int effadvanceof(int code, int font) {
    if (!valideff(font) || code < 0 || code >= 1500) return 0;
    return effglyphadvance[font][code];
}

// Finds the next free entry after pos, free meaning a code of -1. Entries run 1..200, so 0 can
// stand for a full queue; pos is then left unchanged.
int nextentry(int *codes, int &pos) {
    int i = pos + 1;
    while (i <= 200 && codes[i] != -1) i++;
    if (i > 200) return 0;
    pos = i;
    return i;
}

// Returns how far the pen moves, or 0 when the glyph was not queued.
int queuecode(float x, float y, int code, int font) {
    if (code > 1500) return 0;
    int i = nextentry(glyphqueuecode, glyphqueuepos);
    if (!i) return 0;   // the queue holds 200 glyphs; later ones are not queued
    int c = code < 1500 ? code : 0;
    // Frame 0 means no picture; flushglyphs skips it.
    glyphqueueframe[i] = validfont(font) ? glyphframe[font][c] : 0;
    glyphqueuefont[i] = font;
    glyphqueuecode[i] = code;
    glyphqueuex[i] = x;
    glyphqueuey[i] = y - 4;
    return advanceof(code, font);
}

// The effect queue stores no font per entry, so one batch has to be in a single font.
int queuecodeeff(float x, float y, int code, int font) {
    if (code > 1500) return 0;
    int i = nextentry(effqueuecode, effqueuepos);
    if (!i) return 0;
    int c = code < 1500 ? code : 0;
    effqueueframe[i] = valideff(font) ? effglyphframe[font][c] : 0;
    effqueuecode[i] = code;
    effqueuex[i] = x;
    effqueuey[i] = y - 4;
    return effadvanceof(code, font);
}

void clearqueue() {
    for (int i = 1; i <= 200; i++) clearglyph(i);
    glyphqueuepos = 0;
}

void clearqueueeff() {
    for (int i = 1; i <= 200; i++) clearglypheff(i);
    effqueuepos = 0;
}

}  // namespace

// Only the first byte counts, and an empty string is measured as a space.
int charwidth(const std::string &ch, int font) {
    int code = ch.empty() ? ' ' : codeof((unsigned char)ch[0]);
    return advanceof(code, font);
}

int textwidth(const std::string &text, int font) {
    long long w = 0;   // held wide and capped: a damaged text may be very long
    for (unsigned char c : text) w += advanceof(c, font);
    // The cap keeps the total within an int, and the callers can still add to it.
    return w > 1000000000LL ? 1000000000 : (int)w;
}

int charwidtheff(const std::string &ch, int font) {
    int code = ch.empty() ? ' ' : codeof((unsigned char)ch[0]);
    return effadvanceof(code, font);
}

int textwidtheff(const std::string &text, int font) {
    long long w = 0;   // held wide and capped: a damaged text may be very long
    for (unsigned char c : text) w += effadvanceof(c, font);
    return w > 1000000000LL ? 1000000000 : (int)w;
}

// Only queues: nothing appears until flushglyphs runs, or a drawtext call that flushes these
// glyphs with its own.
int queueglyph(float x, float y, const std::string &ch, int font) {
    int code = ch.empty() ? ' ' : codeof((unsigned char)ch[0]);
    return queuecode(x, y, code, font);
}

int queueglypheff(float x, float y, const std::string &ch, int font) {
    int code = ch.empty() ? ' ' : codeof((unsigned char)ch[0]);
    return queuecodeeff(x, y, code, font);
}

void flushglyphs() {
    // Entry 1 tells whether the queue holds anything.
    if (glyphqueuecode[1] != -1) {
        int f = glyphqueuefont[1];
        // If the first glyph's font has no picture, the whole batch is dropped; otherwise each
        // glyph is drawn from its own font.
        Image img = validfont(f) ? fontimages[f] : nullptr;
        if (img) {
            for (int i = 1; i <= 200; i++) {
                if (glyphqueuecode[i] == -1) continue;
                int fr = glyphqueueframe[i];
                // Frames are counted from 1 here and from 0 in DrawImage, hence the fr - 1 below.
                // Glyphs 40 or more pixels past the left edge are left out.
                if (fr < 1 || fr > 257 || glyphqueuex[i] <= -40) continue;
                Image gi = validfont(glyphqueuefont[i]) ? fontimages[glyphqueuefont[i]] : nullptr;
                DrawImage(gi, glyphqueuex[i], glyphqueuey[i], fr - 1);
            }
        }
    }
    // Runs even when nothing was drawn, so no glyph is carried over into the next text.
    clearqueue();
}

// Alignment 1 starts at x, 2 ends there and 3 centres on it: a text 100 wide at x 400 starts at
// 400, 300 or 350. Any other value draws nothing.
void drawtext(const std::string &text, float x, float y, int alignment, int font) {
    glyphqueuepos = 0;
    if (alignment < 1 || alignment > 3) {
        clearqueue();
        return;
    }
    int w = textwidth(text, font);
    int pen = 0;
    for (unsigned char c : text) {
        float px = alignment == 1 ? x + pen : alignment == 2 ? x + pen - w : x + pen - (w / 2);
        pen += queuecode(px, y, c, font);
    }
    flushglyphs();
}

// Fills each line with as many characters as fit and breaks after a space. Text beyond ten lines
// is not drawn.
void drawtextbox(const std::string &text, float x, float y, int boxwidth, int lineheight, int alignment, int font) {
    int len = (int)text.size();
    int i = 0;   // characters consumed
    int k = 0;   // lines made
    while (i < len && k < 10) {
        k++;
        int start = i;
        int n = 0, width = 0;
        // Stops one character too late, so on overflow the last one taken is the one that did not
        // fit.
        while (i < len && width <= boxwidth) {
            width += charwidth(text.substr(i, 1), font);
            i++;
            n++;
        }
        if (width > boxwidth) {
            // back off to the last space of the line
            int nn = n;
            while (nn > 0 && text[start + nn - 1] != ' ') nn--;
            // "abc def" overflowing at the f has n 7 and nn 4: the line keeps "abc " with its
            // space, and i goes back 3 to the d.
            if (nn > 0) {
                i -= n - nn;
                n = nn;
            } else if (n > 1) {
                // a word wider than the box: break it where it no longer fits
                i--;
                // A single character wider than the box stays on its line; giving it back too
                // would repeat the loop without progress.
                n--;
            }
        }
        textboxlines[k] = text.substr(start, n);
    }
    // Clears what a longer text left behind from an earlier call.
    for (int j = k + 1; j <= 10; j++) textboxlines[j].clear();
    for (int j = 1; j <= k; j++) drawtext(textboxlines[j], x, y + (float)lineheight * (j - 1), alignment, font);
}

// Draws a banner whose letters appear one after another, wobble into shape and then bob until end.
// It keeps no state of its own, so it has to be called every frame with the current now.
void draweffecttext(int font, const std::string &text, float x, float y, int alignment, float scale, int now,
                    int start, int end, float glow, float r, float g, float b) {
    if (!(start < now && now < end) || !valideff(font)) return;
    effqueuepos = 0;
    y = y - 40 * scale;
    x = x + 30 * scale;
    if (font == 2) x = x - 20;
    float a0 = GetAlpha();
    float fade = a0;
    // Over the last 20 ticks the banner fades out: 10 before end the alpha is 0.5.
    if (now > end - 20) fade = (end - now) * 0.05f;

    std::vector<int> codes;
    for (unsigned char c : text) {
        if (codes.size() >= 200) break;   // the glyph queue holds no more letters than this
        codes.push_back(uppercode(c));
    }
    int wsum = 0;
    for (int c : codes) wsum += effadvanceof(c, font);
    // The width is rounded down once but each pen step separately: three advances of 15 at scale
    // 0.5 give w 22 and a pen of 21.
    int w = TruncToInt(wsum * scale);
    int pen = 0;
    for (int c : codes) {
        float px = alignment == 1 ? x + pen : alignment == 2 ? x + pen - w : x + pen - (w / 2);
        if (alignment < 1 || alignment > 3) break;
        pen += TruncToInt(queuecodeeff(px, y, c, font) * scale);
    }
    int len = (int)codes.size();
    // Longer texts get shorter gaps so that they do not take much longer to appear: 6 letters need
    // 60 ticks, 12 need 48.
    int step = len <= 6 ? 10 : len <= 9 ? 7 : len <= 12 ? 4 : 3;

    Image img = efffontimages[font];
    if (img) {
        for (int j = 1; j <= 200; j++) {
            if (effqueuecode[j] == -1) continue;
            int fr = effqueueframe[j];
            if (fr < 1 || fr > 110) continue;
            float ex = effqueuex[j], ey = effqueuey[j];
            if (!(ex > -100 && ex < screenw + 100)) continue;
            // Letter j stays hidden until now has passed this tick.
            int t = start + step * j;
            if (now <= t) continue;
            int a = now - t;
            // No new particles are made behind an open popup or while paused.
            if (popupopen == 0 && paused == -1) {
                // A new letter throws off particles at 1 in 30 per frame for its first 50 ticks,
                // later at 1 in 200.
                bool bubble = now < t + 50 ? RandomInt(1, 30) == 1 : (now > t + 50 && RandomInt(1, 200) == 1);
                if (bubble)
                    addparticle(ex + RandomInt(-20, 20), ey + RandomInt(-40, 40), 21000, RandomInt(-50, 50) * 0.2f,
                                RandomInt(-50, 50) * 0.2f);
            }
            float la = fade * limitone(a * 0.1f);
            float gr = limitone(a * 0.1f);
            // The wobble's strength, falling as the letter ages; a * 0.01f reaches 1 after 100
            // ticks, while the growth term reaches it after 10.
            float q = 1 - limitone(a * 0.01f);
            // Width and height swing a quarter turn apart, so the letter stretches one way while
            // it shrinks the other. At 12 degrees a frame a swing lasts 30 frames.
            float sx = scale * gr + q * 0.2f * CosDeg(framecount * 12.0f + j * 24.0f);
            float sy = scale * gr + q * 0.2f * SinDeg(framecount * 12.0f + j * 24.0f);
            float bob = font == 1 ? 5.0f : 2.0f;
            float dy = ey + bob * SinDeg(framecount * 2.0f + j * 50.0f) * scale;
            SetAlpha(la);
            SetDrawScale(sx, sy);
            DrawImage(img, ex, dy, fr - 1);
            // A tint below full in any channel is drawn over the plain letter; multiplying by
            // brightness keeps it in step with the screen fade.
            if (!(r >= 1 && g >= 1 && b >= 1)) {
                SetColor(TruncToInt(brightness * r), TruncToInt(brightness * g), TruncToInt(brightness * b));
                DrawImage(img, ex, dy, fr - 1);
            }
            if (glow > 0.01f) {
                SetBlend(BLEND_LIGHT);
                SetAlpha(la * glow);
                DrawImage(img, ex, dy, fr - 1);
            }
            SetAlpha(la);
            // Blend and colour go back here, or the next letter's plain pass would be tinted or
            // drawn as light.
            SetBlend(BLEND_ALPHA);
            SetColor(brightness, brightness, brightness);
        }
    }
    // Needed even without a font picture, since the letters were queued before that test.
    clearqueueeff();
    SetAlpha(a0);
    SetDrawScale(1, 1);
}
