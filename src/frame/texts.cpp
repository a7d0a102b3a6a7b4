// Text tables: menu, story and game texts.
#include "frame/texts.h"

#include <map>
#include <vector>

#include "platform/platform.h"

// Loads three text files into tables indexed by line number from 1, and notes the line on which
// each numbered section begins. A lookup adds the item number to that line, so callers need not
// know where a section sits in its file. The loaders must run first; until then each lookup gives
// an empty string.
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
    // Characters 4 to 6 must all be digits: "---012---" gives 12, while "---028---" is out of
    // range and gives 0.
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

void loadtexttable(const std::string &gamepath, int n, std::string *texts, int *sections,
                   const std::vector<int> &used) {
    TextReader r;
    // A missing or unreadable file reads like an empty one: every text "". What is wrong with
    // a file is said once per path and finding (F7 reloads the tables in every frame it is held).
    static std::map<std::string, std::string> said;
    std::vector<std::string> why;
    // the largest table is some 15 KB; a table with a line of millions of letters is still read
    // (the line is cut), anything beyond 16 MB is no text table
    if (!r.open(gamepath, (size_t)16 << 20)) why.push_back(ReadProblem());
    else if (r.data.empty()) why.push_back("empty");
    std::vector<std::string> raw(n + 1);
    for (int i = 1; i <= n; i++) raw[i] = r.readline();
    if (!r.eof()) why.push_back("longer than " + std::to_string(n) + " lines (the rest is not read)");
    bool found[28] = {};
    for (int i = 1; i <= n; i++) {
        int s = markersection(raw[i]);
        if (s > 0) {
            sections[s] = i;   // a later marker of the same number wins
            found[s] = true;
        }
        texts[i] = linetext(raw[i]);
    }
    if (why.empty() || r.data.size() > 0) {
        std::string absent;
        for (int s : used)
            if (s >= 1 && s <= 27 && !found[s]) absent += (absent.empty() ? "" : ",") + std::to_string(s);
        if (!absent.empty()) why.push_back("damaged: no marker for section " + absent);
    }
    std::string text;
    for (const std::string &w : why) text += (text.empty() ? "" : "; ") + w;
    if (!text.empty() && said[gamepath] != text)
        DebugLine("text file " + gamepath + " " + text + ": the texts it lacks are left out");
    said[gamepath] = text;
}

// The sections each table's readers use.
static const std::vector<int> MENUSECTIONS = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 23, 24};
static const std::vector<int> GAMESECTIONS = {1, 2, 3, 5, 6, 7, 12, 14};
static std::vector<int> storysections() {
    std::vector<int> v;
    for (int s = 1; s <= 24; s++) v.push_back(s);
    return v;
}

void loadmenutexts() {
    loadtexttable("data\\texts/menutexts.txt", MENULINES, menutexts, menutextsection, MENUSECTIONS);
}
void loadstorytexts() {
    loadtexttable("data\\texts/storytexts.txt", STORYLINES, storytexts, storytextsection, storysections());
}
void loadgametexts() {
    loadtexttable("data\\texts/gametexts.txt", GAMELINES, gametexts, gametextsection, GAMESECTIONS);
}

static std::string lookup(const std::string *texts, const int *sections, int n, int section, int k) {
    if (section < 0 || section > 100) return "";
    long idx = (long)sections[section] + k;
    if (idx < 1 || idx > n) return "";
    return texts[idx];
}

std::string menutext(int section, int k) { return lookup(menutexts, menutextsection, MENULINES, section, k); }
std::string gametext(int section, int k) { return lookup(gametexts, gametextsection, GAMELINES, section, k); }
std::string storytext(int section, int k) { return lookup(storytexts, storytextsection, STORYLINES, section, k); }
