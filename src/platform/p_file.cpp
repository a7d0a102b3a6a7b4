// Files: game path resolution, whole-file reads, atomic writes, folders.
#include "platform/p_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// The installed data folder as seen from the installed executable's folder (set by the build).
#ifndef CORALVANE_SHARE_FROM_BIN
#define CORALVANE_SHARE_FROM_BIN "../share/coralvane2"
#endif

// Takes a path that is already resolved. stat follows links, so a link to a folder counts as one;
// any error counts as no.
static bool IsDir(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A link whose target is missing counts as absent here.
static bool Exists(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// Finds the entry of folder dir whose name equals comp without regard to case.
static bool FindCaseless(const std::string &dir, const std::string &comp, std::string &found) {
    // An empty dir stands for the current folder.
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    while (struct dirent *e = readdir(d)) {
        if (strcasecmp(e->d_name, comp.c_str()) == 0) {
            found = e->d_name;
            ok = true;
            // An exact match ends the search. Otherwise the last match read wins, and readdir
            // promises no order.
            if (comp == e->d_name) break;
        }
    }
    closedir(d);
    return ok;
}

// Folders taken from the environment (XDG_DATA_HOME, HOME), as SpecialDataFolder gave them.
static std::vector<std::string> g_envfolders;

// Each folder is kept once, so repeated calls don't grow the list.
static void NoteEnvFolder(const std::string &folder) {
    for (const std::string &f : g_envfolders)
        if (f == folder) return;
    g_envfolders.push_back(folder);
}

// The longest environment folder that gamepath starts with, followed by a separator or the end.
static size_t EnvFolderPrefix(const std::string &gamepath) {
    size_t best = 0;
    for (const std::string &f : g_envfolders) {
        if (f.size() <= best || gamepath.compare(0, f.size(), f) != 0) continue;
        // The match must end at a component boundary: "/srv/data" is a prefix of "/srv/data/x" but
        // not of "/srv/database". A folder that itself ends in '/' needs no further separator.
        if (f.back() == '/' || gamepath.size() == f.size() || gamepath[f.size()] == '/' ||
            gamepath[f.size()] == '\\')
            best = f.size();
    }
    return best;
}

// Builds the path one component at a time, correcting the case of each against the folder found so
// far. With "Data/story" on disk, "data\\Story\\new.png" becomes "Data/story/new.png": the missing
// last part keeps the caller's spelling.
std::string ResolvePath(const std::string &gamepath) {
    // A folder from the environment is taken as it is; only the game's own part after it is split.
    size_t root = EnvFolderPrefix(gamepath);
    // split on both separators; repeated separators collapse
    std::vector<std::string> comps;
    std::string cur;
    // A prefix from the environment already carries its own root.
    bool absolute = root == 0 && !gamepath.empty() && (gamepath[0] == '/' || gamepath[0] == '\\');
    for (size_t k = root; k < gamepath.size(); k++) {
        char c = gamepath[k];
        if (c == '/' || c == '\\') {
            if (!cur.empty()) comps.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) comps.push_back(cur);
    std::string path = root > 0 ? gamepath.substr(0, root) : absolute ? "/" : "";
    if (root > 0 && !comps.empty() && path.back() != '/') path += "/";
    bool matching = true;   // stop searching once a component is missing
    for (size_t i = 0; i < comps.size(); i++) {
        const std::string &c = comps[i];
        std::string next = path + c;
        // The exact name is tried first, which saves reading the folder. After the first component
        // with no match, the rest is appended as given, so paths of files yet to be created also
        // resolve.
        if (c != "." && c != ".." && matching && !Exists(next)) {
            std::string found;
            std::string dir = path.empty() ? "." : path;
            if (FindCaseless(dir, c, found)) next = path + found;
            else matching = false;
        }
        path = next;
        if (i + 1 < comps.size()) path += "/";
    }
    // Empty input means the current folder.
    if (path.empty()) path = ".";
    return path;
}

bool FileExists(const std::string &gamepath) {
    std::string p = ResolvePath(gamepath);
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string &gamepath) { return IsDir(ResolvePath(gamepath)); }

// Creates each missing folder from the top down: for "a/b" first "a", then "a/b". Folders made
// before a failure stay.
bool CreateFolderPath(const std::string &gamepath) {
    std::string p = ResolvePath(gamepath);
    std::string acc;
    size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        acc = "/";
        i = 1;
    }
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string comp = p.substr(i, j - i);
        if (!comp.empty()) {
            acc += comp;
            // EEXIST is accepted because another process may create the folder between the test
            // and mkdir. If the name belongs to something other than a folder, a later mkdir or
            // the final check fails.
            if (!IsDir(acc) && mkdir(acc.c_str(), 0755) != 0 && errno != EEXIST) return false;
            acc += "/";
        }
        i = j + 1;
    }
    return IsDir(p);
}

// Kept per thread, and describes that thread's latest ReadWholeFile only; the next read overwrites
// it.
static thread_local int t_readkind = READ_OK;
static thread_local std::string t_readwhy;

int ReadProblemKind() { return t_readkind; }
const std::string &ReadProblem() { return t_readwhy; }

// Drops whatever was read so far, so a failed read never hands over partial content. It returns
// false so that callers can report and leave in one statement.
static bool ReadFails(std::vector<uint8_t> &out, int kind, const std::string &why) {
    out.clear();
    out.shrink_to_fit();
    t_readkind = kind;
    t_readwhy = why;
    return false;
}

static std::string NotRegularText(mode_t m) {
    const char *what = S_ISFIFO(m)   ? "a FIFO"
                       : S_ISCHR(m)  ? "a character device"
                       : S_ISBLK(m)  ? "a block device"
                       : S_ISSOCK(m) ? "a socket"
                                     : "something";
    return std::string(what) + ", not a regular file";
}

// On success out holds the whole file, which may be empty; on failure out is empty and
// ReadProblemKind and ReadProblem tell why.
bool ReadWholeFile(const std::string &gamepath, std::vector<uint8_t> &out, size_t maxbytes) {
    out.clear();
    t_readkind = READ_OK;
    t_readwhy.clear();
    std::string p = ResolvePath(gamepath);
    // O_NONBLOCK: opening a FIFO with no writer (or a device) must not wait; what was opened
    // is looked at before a byte is read.
    int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since the lstat and stat calls below may overwrite errno.
        int e = errno;
        struct stat st;
        // open follows links, so a missing target also gives ENOENT; only lstat sees the link
        // itself.
        if (e == ENOENT && lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return ReadFails(out, READ_BROKENLINK, "a broken link");
        if (e == ENOENT || e == ENOTDIR) return ReadFails(out, READ_MISSING, "missing");
        if (e == EISDIR) return ReadFails(out, READ_FOLDER, "a folder");
        // Some things can't be opened although they exist, such as a socket; naming what it is
        // says more than the error text.
        if (stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return ReadFails(out, S_ISDIR(st.st_mode) ? READ_FOLDER : READ_NOTREGULAR,
                             S_ISDIR(st.st_mode) ? "a folder" : NotRegularText(st.st_mode));
        return ReadFails(out, READ_FAILED, std::string("unreadable (") + std::strerror(e) + ")");
    }
    struct stat st;
    // Asks the open descriptor rather than the path, so the answer holds for the very file being
    // read even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        int e = errno;
        close(fd);
        return ReadFails(out, READ_FAILED, std::string("unreadable (") + std::strerror(e) + ")");
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        if (S_ISDIR(st.st_mode)) return ReadFails(out, READ_FOLDER, "a folder");
        return ReadFails(out, READ_NOTREGULAR, NotRegularText(st.st_mode));
    }
    std::string toolarge = "larger than " + std::to_string(maxbytes) + " bytes, not read";
    // Refuses a file known to be too large before any memory is reserved for it.
    if ((uint64_t)st.st_size > (uint64_t)maxbytes) {
        close(fd);
        return ReadFails(out, READ_TOOLARGE, toolarge);
    }
    // A regular file does not block; the flag is dropped all the same. The size may change
    // while it is read: reading stops one byte past the cap.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.reserve((size_t)st.st_size);
    uint8_t buf[65536];
    for (;;) {
        size_t want = sizeof buf;
        // The one extra byte tells a file of exactly maxbytes from a longer one. With a cap of
        // 100000, the first read asks for 65536 bytes and, if that is filled, the second for
        // 34465; reaching 100001 means too large.
        if (out.size() + want > maxbytes + 1) want = maxbytes + 1 - out.size();
        ssize_t n = read(fd, buf, want);
        if (n < 0) {
            // A signal interrupted the read before any data came; just try again.
            if (errno == EINTR) continue;
            int e = errno;
            close(fd);
            return ReadFails(out, READ_FAILED, std::string("unreadable (") + std::strerror(e) + ")");
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
        if (out.size() > maxbytes) {
            close(fd);
            return ReadFails(out, READ_TOOLARGE, toolarge);
        }
    }
    close(fd);
    return true;
}

// Writes a temporary file beside the target and renames it over the target at the end, so a reader
// sees either the old content or the new, never half of it. It must be in the same folder, as
// rename can't cross file systems.
bool WriteFileAtomic(const std::string &gamepath, const std::vector<uint8_t> &data) {
    std::string p = ResolvePath(gamepath);
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? "." : p.substr(0, slash);
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    // IsOwnTempName recognises this pattern; change both together.
    std::string tmp = dir + "/." + base + ".tmpXXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, NUL-terminated buffer, which
    // afterwards holds the real name.
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back(0);
    int fd = mkstemp(tmpl.data());
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < data.size()) {
        // write may take fewer bytes than asked, hence the loop over the remainder.
        ssize_t w = write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += (size_t)w;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && fsync(fd) != 0) ok = false;
    // mkstemp creates the file readable by its owner only.
    fchmod(fd, 0644);
    // close can still report a write error, so it counts before the rename.
    if (close(fd) != 0) ok = false;
    if (ok && rename(tmpl.data(), p.c_str()) != 0) ok = false;
    if (!ok) unlink(tmpl.data());
    // Runs only once the file is in place, and gets the resolved path.
    if (ok && PlatformWriteHook) PlatformWriteHook(p, data);
    return ok;
}

int PathKind(const std::string &gamepath) {
    std::string p = ResolvePath(gamepath);
    struct stat st;
    if (stat(p.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return PATH_FILE;
        if (S_ISDIR(st.st_mode)) return PATH_FOLDER;
        return PATH_OTHER;
    }
    // stat failed, so a link found here has a target that can't be reached.
    if (lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return PATH_BROKENLINK;
    // Other errors, such as a denied folder, don't prove that nothing is there, so they give
    // PATH_OTHER.
    return errno == ENOENT || errno == ENOTDIR ? PATH_NONE : PATH_OTHER;
}

const char *PathKindText(int kind) {
    switch (kind) {
    case PATH_NONE: return "missing";
    case PATH_FILE: return "unreadable";
    case PATH_FOLDER: return "a folder";
    case PATH_BROKENLINK: return "a broken link";
    default: return "not a regular file";
    }
}

// The names mkstemp makes from WriteFileAtomic's template: "." + base + ".tmp" + six letters or digits.
static bool IsOwnTempName(const char *name) {
    size_t n = std::strlen(name);
    // The shortest such name has 12 characters: the dot, one of the base, ".tmp" and six more, as
    // in ".a.tmpX1y2Z3".
    if (n < 1 + 1 + 4 + 6 || name[0] != '.') return false;
    if (std::strncmp(name + n - 10, ".tmp", 4) != 0) return false;
    for (size_t i = n - 6; i < n; i++)
        if (!std::isalnum((unsigned char)name[i])) return false;
    return true;
}

// Clears what an interrupted WriteFileAtomic left in this one folder, not in its subfolders, and
// returns how many files went. It must not run while a write is under way there, whose temporary
// file it would take.
int RemoveStaleTempFiles(const std::string &gamefolder) {
    std::string dir = ResolvePath(gamefolder);
    DIR *d = opendir(dir.c_str());
    if (!d) return 0;
    // Names are collected first and deleted after closedir, so the folder doesn't change while it
    // is being read.
    std::vector<std::string> stale;
    while (struct dirent *e = readdir(d)) {
        if (!IsOwnTempName(e->d_name)) continue;
        std::string full = dir + "/" + e->d_name;
        struct stat st;
        // lstat keeps links and folders with a matching name from being removed.
        if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) stale.push_back(full);
    }
    closedir(d);
    int removed = 0;
    for (const std::string &f : stale)
        if (unlink(f.c_str()) == 0) removed++;
    return removed;
}

// Both names go through the caseless lookup, so a target differing only in case from an existing
// entry means that entry. An existing target file is replaced.
bool RenameFile(const std::string &from, const std::string &to) {
    return rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

// Returns the base folder with a separator at its end, ready for a name to be appended, or "" when
// no home is known.
std::string SpecialDataFolder() {
    const char *xdg = getenv("XDG_DATA_HOME");
    std::string base;
    // A relative value is ignored in favour of the home folder.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char *home = getenv("HOME");
        // Without a usable HOME, the user database supplies the folder.
        if (!home || !home[0]) {
            struct passwd *pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !home[0]) return "";
        base = std::string(home) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Noted so that ResolvePath takes this part literally; a backslash within a folder's name
    // would otherwise split it.
    NoteEnvFolder(base);
    // The backslash is a separator to ResolvePath, so the result has to pass through it before any
    // system call.
    return base == "/" ? base : base + "\\";
}

void SetProgramFolderAsCurrent(const char *argv0) {
    char buf[PATH_MAX];
    // readlink adds no NUL, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe;
    if (n > 0) {
        buf[n] = 0;
        exe = buf;
    } else if (argv0) {
        exe = argv0;
    }
    size_t slash = exe.rfind('/');
    // A bare program name has no folder part, and the current folder then stays.
    if (slash != std::string::npos) {
        std::string dir = exe.substr(0, slash);
        // The executable lies directly in the root folder.
        if (dir.empty()) dir = "/";
        // An installed game keeps its data in the prefix's shared folder (bin/../share/coralvane2);
        // a data folder beside the executable (the build folder, an unpacked copy) comes first.
        std::string shared = dir + "/" CORALVANE_SHARE_FROM_BIN;
        // Moves to the shared folder only if it really has data; otherwise the executable's own
        // folder is used.
        if (!IsDir(dir + "/data") && IsDir(shared + "/data")) dir = shared;
        if (chdir(dir.c_str()) != 0) perror("chdir");
    }
}

// ---------------------------------------------------------------- readers and writers
bool TextReader::open(const std::string &gamepath, size_t maxbytes) {
    pos = 0;
    return ReadWholeFile(gamepath, data, maxbytes);
}

// Returns "" both for an empty line and at the end of the data, so the result alone can't tell
// them apart.
std::string TextReader::readline() {
    std::string line;
    if (pos >= data.size()) return line;
    size_t lf = pos;
    while (lf < data.size() && data[lf] != '\n') lf++;
    size_t end = lf;
    // Accepts CR LF as well as LF endings; just one CR is dropped.
    if (end > pos && data[end - 1] == '\r') end--;
    for (size_t i = pos; i < end; i++) {
        if (data[i] == 0) break;   // a NUL ends the line; the rest up to LF is dropped
        line += (char)data[i];
    }
    // Steps over the LF; a last line without one leaves pos at the end.
    pos = lf < data.size() ? lf + 1 : lf;
    return line;
}

void TextWriter::writeline(const std::string &s) {
    data.insert(data.end(), s.begin(), s.end());
    data.push_back('\r');
    data.push_back('\n');
}

bool BinReader::open(const std::string &gamepath, size_t maxbytes) {
    pos = 0;
    return ReadWholeFile(gamepath, data, maxbytes);
}

int32_t BinReader::readint() {
    // With fewer than four bytes left the remainder is skipped, so later reads give 0 as well.
    if (pos + 4 > data.size()) {
        pos = data.size();
        return 0;
    }
    // Lowest byte first whatever the machine's order: 01 02 00 00 reads as 513.
    uint32_t v = (uint32_t)data[pos] | ((uint32_t)data[pos + 1] << 8) | ((uint32_t)data[pos + 2] << 16) |
                 ((uint32_t)data[pos + 3] << 24);
    pos += 4;
    return (int32_t)v;
}

std::string BinReader::readbytes(size_t n) {
    // Near the end the result is shorter than n, and empty once nothing is left.
    size_t take = std::min(n, data.size() - std::min(pos, data.size()));
    std::string s(data.begin() + pos, data.begin() + pos + take);
    pos += take;
    return s;
}

// The counterpart of readint: -2 is stored as FE FF FF FF.
void BinWriter::writeint(int32_t v) {
    uint32_t u = (uint32_t)v;
    data.push_back((uint8_t)(u & 0xff));
    data.push_back((uint8_t)((u >> 8) & 0xff));
    data.push_back((uint8_t)((u >> 16) & 0xff));
    data.push_back((uint8_t)((u >> 24) & 0xff));
}

// No length is stored, so a reader must know how many bytes to ask for.
void BinWriter::writebytes(const std::string &s) { data.insert(data.end(), s.begin(), s.end()); }
