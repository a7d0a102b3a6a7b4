// Small helpers shared by the frame tests: temporary folders, environment and working folder.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace frametest {

// Each helper changes disk or process state in its constructor and puts it back in its destructor.
// Scopes unwind in reverse, so a ScopedCwd declared after the TempFolder it enters leaves that
// folder before it is deleted.
struct TempFolder {
    std::string path;
    TempFolder() {
        char tmpl[] = "/tmp/cv2frame-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string &rel) const { return path + "/" + rel; }
    // Parent folders are made first, so "a/b.txt" works in an empty folder; an existing file is
    // replaced.
    void write(const std::string &rel, const std::string &bytes) const {
        std::string full = file(rel);
        std::system(("mkdir -p \"$(dirname '" + full + "')\"").c_str());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    // A missing file reads as "", just like an empty one; exists() tells them apart.
    std::string read(const std::string &rel) const {
        std::ifstream in(file(rel), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string &rel) const {
        struct stat st;
        return stat(file(rel).c_str(), &st) == 0;
    }
};

// Sets an environment variable for one scope.
struct ScopedEnv {
    std::string name, old;
    // Separates a variable that was unset from one set to "", which old alone cannot.
    bool had;
    ScopedEnv(const char *n, const std::string &value) : name(n) {
        const char *o = getenv(n);
        had = o != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (had) old = o;
        setenv(n, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Makes a folder the working folder for one scope.
struct ScopedCwd {
    std::string old;
    explicit ScopedCwd(const std::string &dir) {
        char buf[4096];
        old = getcwd(buf, sizeof buf) ? buf : ".";
        // Stops the whole process, since relative paths would otherwise resolve in the wrong
        // folder.
        if (chdir(dir.c_str()) != 0) std::abort();
    }
    ~ScopedCwd() {
        if (chdir(old.c_str()) != 0) std::abort();
    }
};

}  // namespace frametest
