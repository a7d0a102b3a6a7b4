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

inline Result run(const std::string &script, const std::string &xdg) {
    std::string dir = tempfolder();
    std::string sp = dir + "/script.txt";
    std::ofstream(sp) << script;
    std::string cmd =
        "XDG_DATA_HOME='" + xdg + "' '" CORALVANE_HEADLESS "' '" + sp + "' 2>'" + dir + "/err.txt'";
    Result r;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::string line = buf;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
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

inline std::string artefactfolder() {
    std::string dir = std::string(CORALVANE_BUILD_DIR) + "/artefacts";
    mkdir(dir.c_str(), 0755);
    return dir;
}

}  // namespace headlessrun
