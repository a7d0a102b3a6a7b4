// User-data folder and settings file.
#include "frame/settings.h"

#include "frame/display.h"
#include "frame/sound.h"
#include "platform/platform.h"

std::string userpath;
int userpathcreated = 0;

int fullscreen = 0;
int graphicsmode = 0;
int musicvolume = 0;
int soundvolume = 0;
int currentplayer = 0;
int setting6 = 0;
int gamecursor = 0;
int levelhelp = 0;
int setting9 = 0;
int animatedbackground = 0;

static const char *SETTINGSFILE = "settings.txt";
// Ten short lines are some 50 bytes: anything larger than this is no settings file and is not read.
static const size_t MAXSETTINGSFILE = (size_t)64 << 10;
// 1 while a damaged settings file that could not be copied aside is left in place: no save
// replaces it, the settings hold until the game ends.
static int settingsleftdamaged = 0;

std::string getspecialfolder(int csidl) {
    // Only the all-users application-data folder is ever asked for.
    if (csidl != 35) return "";
    return SpecialDataFolder();
}

void makepath() {
    userpathcreated = 0;
    userpath = getspecialfolder(35) + "Velmorhaus\\" + GetAppTitle() + "-v-0-0-12\\";
    if (!FolderExists(userpath)) {
        CreateFolderPath(userpath);
        userpathcreated = 1;
    }
    if (!FolderExists(userpath)) {
        // a file (or anything else) standing where a folder of the path should be, looked for
        // along the resolved path (whose separators are all "/")
        std::string why = "it could not be made";
        std::string p = ResolvePath(userpath);
        for (size_t k = 1; k <= p.size(); k++) {
            if (k < p.size() && p[k] != '/') continue;
            int kind = PathKind(p.substr(0, k));
            if (kind == PATH_FOLDER) continue;
            if (kind != PATH_NONE)
                why = p.substr(0, k) + " is " + (kind == PATH_FILE ? std::string("a file") : std::string(PathKindText(kind)));
            break;
        }
        DebugLine("user folder " + p + " not made (" + why + "): the saves go to data\\saves\\ instead");
        userpathcreated = 0;
        userpath = "data\\saves\\";
        if (!FolderExists(userpath)) {
            CreateFolderPath(userpath);
            userpathcreated = 1;
        }
    }
    DebugLine(userpath);
    // A save cut short (the game killed mid-write) leaves its temporary file behind.
    int stale = RemoveStaleTempFiles(userpath);
    if (stale > 0)
        DebugLine("removed " + std::to_string(stale) + " temporary file(s) left by an interrupted save");
}

void setdefaultsettings() {
    fullscreen = 1;
    graphicsmode = 1;
    musicvolume = 200;
    soundvolume = 280;
    currentplayer = -1;
    setting6 = 0;
    gamecursor = 1;
    levelhelp = 1;
    setting9 = 1;
    animatedbackground = 1;
}

static int clampvolume(int v) { return v < 0 ? 0 : (v > 280 ? 280 : v); }

void normalisesettings() {
    if (fullscreen != 0) fullscreen = 1;
    // bestmode is 0 before the mode table is made; the display set-up raises it then.
    if (graphicsmode < 1 || graphicsmode > 6) graphicsmode = bestmode;
    musicvolume = clampvolume(musicvolume);
    soundvolume = clampvolume(soundvolume);
    // Progress saved for a slot that is never loaded again would be lost.
    if (currentplayer < 1 || currentplayer > 15) currentplayer = -1;
    // The options only negate these two; 0 could never be switched back.
    if (gamecursor != -1) gamecursor = 1;
    if (animatedbackground != -1) animatedbackground = 1;
}

// The first of "settings.txt.damaged", "settings.txt.damaged2", ... that nothing has yet ("" when none).
static std::string freedamagedname() {
    for (int n = 1; n <= 99; n++) {
        std::string cand = userpath + SETTINGSFILE + ".damaged" + (n == 1 ? "" : std::to_string(n));
        if (PathKind(cand) == PATH_NONE) return cand;
    }
    return "";
}

// A settings file is at most ten short lines of numbers; lines past its end read as 0. Anything
// else (garbage, a file of another kind) is copied aside before the next save replaces it.
static void keepdamagedsettings(const std::vector<uint8_t> &data) {
    std::string why;
    if (data.size() > 1024) why = std::to_string(data.size()) + " bytes";
    TextReader r;
    r.data = data;
    for (int line = 1; line <= 10 && why.empty() && !r.eof(); line++) {
        std::string t = r.readline();
        size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
        std::string v = a == std::string::npos ? "" : t.substr(a, b - a + 1);
        size_t k = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
        bool number = k < v.size();
        for (; k < v.size(); k++)
            if (v[k] < '0' || v[k] > '9') number = false;
        if (!number) why = "line " + std::to_string(line) + " is not a number";
    }
    if (why.empty()) {
        int lines = 0;
        TextReader c;
        c.data = data;
        while (!c.eof() && lines < 10) {
            c.readline();
            lines++;
        }
        if (lines < 10)
            DebugLine(std::string("settings file ") + SETTINGSFILE + " has " + std::to_string(lines) +
                      " of 10 lines: the missing ones read as 0");
        return;
    }
    std::string kept = freedamagedname();
    bool saved = !kept.empty() && WriteFileAtomic(kept, data);
    size_t slash = kept.find_last_of("\\/");
    // A copy that cannot be made (a full disk): the damaged file stays as it is, unwritten.
    if (!saved) settingsleftdamaged = 1;
    DebugLine(std::string("settings file ") + SETTINGSFILE + " damaged (" + why + "): " +
              (saved ? "kept as " + kept.substr(slash + 1)
                     : std::string("could not be copied aside, so it is left in place and not written over")) +
              ", what can be read is used");
}

void loadsettings() {
    TextReader r;
    settingsleftdamaged = 0;
    bool read = r.open(userpath + SETTINGSFILE, MAXSETTINGSFILE);
    if (!read && ReadProblemKind() == READ_TOOLARGE) {
        // far too large to be read: set aside whole, the defaults take its place
        std::string kept = freedamagedname();
        bool moved = !kept.empty() && RenameFile(userpath + SETTINGSFILE, kept);
        if (!moved) settingsleftdamaged = 1;
        size_t slash = kept.find_last_of("\\/");
        DebugLine(std::string("settings file ") + SETTINGSFILE + " damaged (" + ReadProblem() + "): " +
                  (moved ? "kept as " + kept.substr(slash + 1) : std::string("left in place")) +
                  ", the default settings are used");
        setdefaultsettings();
        savesettings(0);
    } else if (!read || r.data.empty()) {
        if (!read && ReadProblemKind() != READ_MISSING)
            DebugLine(std::string("settings file ") + SETTINGSFILE + " is " + ReadProblem() +
                      ": the default settings are used");
        else if (read)
            DebugLine(std::string("settings file ") + SETTINGSFILE + " is empty: the default settings are used");
        // No settings yet (or an empty file): the defaults, written when the folder allows it.
        setdefaultsettings();
        savesettings(0);
    } else {
        keepdamagedsettings(r.data);
        fullscreen = TextToInt(r.readline());
        graphicsmode = TextToInt(r.readline());
        musicvolume = TextToInt(r.readline());
        soundvolume = TextToInt(r.readline());
        currentplayer = TextToInt(r.readline());
        setting6 = TextToInt(r.readline());
        gamecursor = TextToInt(r.readline());
        levelhelp = TextToInt(r.readline());
        setting9 = TextToInt(r.readline());
        animatedbackground = TextToInt(r.readline());
    }
    normalisesettings();
    musicvolumenow = musicvolume;
}

std::string settingsfiletext() {
    TextWriter w;
    const int values[10] = {fullscreen, graphicsmode, musicvolume, soundvolume, currentplayer,
                            setting6, gamecursor, levelhelp, setting9, animatedbackground};
    for (int v : values) w.writeline(std::to_string(v));
    return std::string(w.data.begin(), w.data.end());
}

void savesettings(int defaults) {
    if (defaults == 1) setdefaultsettings();
    std::string text = settingsfiletext();
    // A folder, a link to nowhere or anything else but a file in the file's place is left as it is.
    if (settingsleftdamaged) {
        static int told = 0;
        if (!told) DebugLine(std::string("settings file ") + SETTINGSFILE +
                             " not written: the damaged file is left in place; the settings hold until the game ends");
        told = 1;
        return;
    }
    int kind = PathKind(userpath + SETTINGSFILE);
    if (kind != PATH_NONE && kind != PATH_FILE) {
        static int said = 0;
        if (!said) DebugLine(std::string("settings file ") + SETTINGSFILE + " not written: " + PathKindText(kind) +
                             " is in its place; the settings hold until the game ends");
        said = 1;
        return;
    }
    // A folder that cannot be written keeps the settings in memory; the game goes on.
    if (!WriteFileAtomic(userpath + SETTINGSFILE, std::vector<uint8_t>(text.begin(), text.end())))
        DebugLine(std::string("settings file ") + SETTINGSFILE + " could not be written" +
                  (PathKind(userpath + SETTINGSFILE) == PATH_FOLDER ? " (a folder is in its place)" : "") +
                  ": the settings hold until the game ends");
}
