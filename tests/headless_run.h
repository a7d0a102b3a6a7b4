// Runs a script through the headless runner and collects what it printed.
#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace headlessrun {

struct Result {
    int exitcode = -1;
    std::vector<std::pair<std::string, std::string>> values;   // name=value lines in order
    std::string last;                                          // the last line printed
    std::string errors;                                        // what the runner wrote to stderr
    std::string text;                                          // every line printed, in order
    // The last value printed under a name ("" when none).
    std::string get(const std::string &name) const {
        std::string v;
        for (auto &kv : values)
            if (kv.first == name) v = kv.second;
        return v;
    }
    int num(const std::string &name) const { return std::atoi(get(name).c_str()); }
    std::vector<int> series(const std::string &name) const {
        std::vector<int> out;
        for (auto &kv : values)
            if (kv.first == name) out.push_back(std::atoi(kv.second.c_str()));
        return out;
    }
};

inline std::string tempfolder() {
    char tmpl[] = "/tmp/cv2game-XXXXXX";
    return mkdtemp(tmpl);
}

inline std::string readfile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a script with a given runner executable; `env` is put before the command as it stands
// (e.g. "CORALVANE_DESKTOP_W=1366 ").
inline Result runwith(const std::string &exe, const std::string &script, const std::string &xdg,
                      const std::string &env = "") {
    std::string dir = tempfolder();
    std::string sp = dir + "/script.txt";
    std::ofstream(sp) << script;
    std::string cmd = env + "XDG_DATA_HOME='" + xdg + "' '" + exe + "' '" + sp + "' 2>'" + dir + "/err.txt'";
    Result r;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::string line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        r.text += line + "\n";
        r.last = line;
        size_t eq = line.find('=');
        if (eq != std::string::npos) r.values.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    int st = pclose(p);
    r.exitcode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.errors = readfile(dir + "/err.txt");
    std::system(("rm -rf '" + dir + "'").c_str());
    return r;
}

inline Result run(const std::string &script, const std::string &xdg) { return runwith(CORALVANE_HEADLESS, script, xdg); }

// The script line of a pointer click at (x, y).
inline std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// Whether the generated level files are in this build (level 1 at its full size).
inline bool havelevels() {
    struct stat st;
    std::string f = std::string(CORALVANE_BUILD_DIR) + "/data/levelz/lvla001.lvl";
    return stat(f.c_str(), &st) == 0 && st.st_size == 1200;
}

// The logical screen size the game starts with under an XDG data folder.
struct Screen {
    int w = 0, h = 0;
};

inline Screen screensize(const std::string &xdg) {
    Result r = run("wait 2\nprint screenw\nprint screenh\n", xdg);
    Screen s;
    s.w = r.num("screenw");
    s.h = r.num("screenh");
    return s;
}

// The folder of the player files under an XDG data folder.
inline std::string userfolder(const std::string &xdg) { return xdg + "/Velmorhaus/Coralvane 2-v-0-0-12/"; }

// Scalar field k (1-based, in file order) of a player file.
inline int playerfield(const std::string &file, int k) {
    std::string d = readfile(file);
    size_t o = (size_t)(k - 1) * 4;
    if (d.size() < o + 4) return -12345;
    const unsigned char *b = (const unsigned char *)d.data() + o;
    return (int)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
}

// A settings file under an XDG data folder: fullscreen in display mode `mode`, `player` the
// current player slot (-1 none), `levelhelp` 1 shows the level-start help, 0 leaves it off.
inline void writesettings(const std::string &xdg, int mode, int player, int levelhelp) {
    std::string folder = userfolder(xdg);
    std::system(("mkdir -p '" + folder + "'").c_str());
    std::ofstream(folder + "settings.txt", std::ios::binary) << "1\r\n" << mode << "\r\n200\r\n280\r\n" << player
                                                             << "\r\n0\r\n1\r\n" << levelhelp << "\r\n1\r\n1\r\n";
}

inline std::string artefactfolder() {
    std::string dir = std::string(CORALVANE_BUILD_DIR) + "/artefacts";
    mkdir(dir.c_str(), 0755);
    return dir;
}

}  // namespace headlessrun
