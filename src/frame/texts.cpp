// Text tables: menu, story and game texts.
#include "frame/texts.h"

#include <vector>

#include "platform/platform.h"

std::string menutexts[301];
std::string storytexts[1001];
std::string gametexts[301];
int menutextsection[101] = {};
int storytextsection[101] = {};
int gametextsection[101] = {};

static const int MENULINES = 300;
static const int STORYLINES = 1000;
static const int GAMELINES = 300;

// "---001---" .. "---027---" in the first nine characters: the section number, else 0.
static int markersection(const std::string &line) {
    if (line.size() < 9) return 0;
    if (line.compare(0, 3, "---") != 0 || line.compare(6, 3, "---") != 0) return 0;
    int n = 0;
    for (int i = 3; i < 6; i++) {
        char c = line[i];
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return (n >= 1 && n <= 27) ? n : 0;
}

// The text of a line: from character 14 on, without leading and trailing codes 0..32, cut to
// TEXTLINECHARS characters (no box or banner shows more; longer lines only come from damaged files).
static std::string linetext(const std::string &line) {
    if (line.size() <= 13) return "";
    size_t b = 13, e = line.size();
    if (e - b > (size_t)TEXTLINECHARS) e = b + TEXTLINECHARS;
    while (b < e && (unsigned char)line[b] <= 32) b++;
    while (e > b && (unsigned char)line[e - 1] <= 32) e--;
    return line.substr(b, e - b);
}

void loadtexttable(const std::string &gamepath, int n, std::string *texts, int *sections) {
    TextReader r;
    r.open(gamepath);   // a missing file reads like an empty one
    std::vector<std::string> raw(n + 1);
    for (int i = 1; i <= n; i++) raw[i] = r.readline();
    for (int i = 1; i <= n; i++) {
        int s = markersection(raw[i]);
        if (s > 0) sections[s] = i;   // a later marker of the same number wins
        texts[i] = linetext(raw[i]);
    }
}

void loadmenutexts() { loadtexttable("data\\texts/menutexts.txt", MENULINES, menutexts, menutextsection); }
void loadstorytexts() { loadtexttable("data\\texts/storytexts.txt", STORYLINES, storytexts, storytextsection); }
void loadgametexts() { loadtexttable("data\\texts/gametexts.txt", GAMELINES, gametexts, gametextsection); }

static std::string lookup(const std::string *texts, const int *sections, int n, int section, int k) {
    if (section < 0 || section > 100) return "";
    long idx = (long)sections[section] + k;
    if (idx < 1 || idx > n) return "";
    return texts[idx];
}

std::string menutext(int section, int k) { return lookup(menutexts, menutextsection, MENULINES, section, k); }
std::string gametext(int section, int k) { return lookup(gametexts, gametextsection, GAMELINES, section, k); }
std::string storytext(int section, int k) { return lookup(storytexts, storytextsection, STORYLINES, section, k); }
