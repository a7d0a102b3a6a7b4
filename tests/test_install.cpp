// The installed game: `cmake --install` of this build into a temporary prefix P puts the game in
// P/bin, its data folder in P/share/coralvane2, and the desktop entry, the icons and the AppStream
// metainfo where a desktop's menu looks for them. Started from another folder, the installed game
// finds every file under P, saves under XDG_DATA_HOME and writes nothing into P; the README's
// uninstall leaves no file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"

namespace fs = std::filesystem;
using headlessrun::readfile;

namespace {

const std::string APPID = CORALVANE_APPID;

std::set<std::string> filesunder(const std::string &root) {
    std::set<std::string> out;
    std::error_code ec;
    if (!fs::exists(root, ec)) return out;
    for (auto &e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

// The value of key in the [Desktop Entry] group ("" when absent).
std::string entryvalue(const std::string &entry, const std::string &key) {
    std::istringstream in(entry);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// Width and height from a PNG's header, {0, 0} when the file is no PNG.
std::pair<int, int> pngsize(const std::string &d) {
    static const std::string sig = "\x89PNG\r\n\x1a\n";
    if (d.size() < 24 || d.compare(0, 8, sig) != 0 || d.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be = [&](size_t o) {
        return (int)((unsigned char)d[o] << 24 | (unsigned char)d[o + 1] << 16 | (unsigned char)d[o + 2] << 8 |
                     (unsigned char)d[o + 3]);
    };
    return {be(16), be(20)};
}

bool have(const char *tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct Installed : ::testing::Test {
    std::string top, prefix, log;
    void SetUp() override {
        top = headlessrun::tempfolder();
        prefix = top + "/a prefix";   // a blank in the path, as home folders may have
        log = top + "/install.log";
        std::string cmd = std::string("'") + CORALVANE_CMAKE + "' --install '" + CORALVANE_BUILD_DIR + "' --prefix '" +
                          prefix + "' >'" + log + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << readfile(log);
    }
    void TearDown() override { std::system(("rm -rf '" + top + "'").c_str()); }
    std::string share(const std::string &rel) const { return prefix + "/share/" + rel; }
    void gameanddata();
    void desktopfiles();
    void startanduninstall();
};

}  // namespace

// One install (the build's install manifest is one file, so installs do not run side by side).
TEST_F(Installed, IntoATemporaryPrefixItStartsFromAnotherFolderAndUninstallsClean) {
    {
        SCOPED_TRACE("the game, its data and the window icon");
        gameanddata();
    }
    {
        SCOPED_TRACE("the desktop entry, the icons and the metainfo");
        desktopfiles();
    }
    SCOPED_TRACE("started from another folder, then uninstalled");
    startanduninstall();
}

void Installed::gameanddata() {
    EXPECT_EQ(access((prefix + "/bin/coralvane2").c_str(), X_OK), 0);
    std::string built = std::string(CORALVANE_BUILD_DIR) + "/data";
    std::set<std::string> want = filesunder(built);
    ASSERT_GT(want.size(), 500u) << "the build's data folder is not generated";
    std::set<std::string> got = filesunder(share("coralvane2/data"));
    EXPECT_EQ(got, want);
    int differ = 0;
    for (const std::string &f : want)
        if (got.count(f) && readfile(built + "/" + f) != readfile(share("coralvane2/data/" + f))) {
            ADD_FAILURE() << f << " is not the built one";
            if (++differ > 5) break;
        }
    std::string ico = readfile(share("coralvane2/icon32.ico"));
    EXPECT_FALSE(ico.empty());
    EXPECT_EQ(ico, readfile(std::string(CORALVANE_BUILD_DIR) + "/icon32.ico"));
}

void Installed::desktopfiles() {
    std::string entryfile = share("applications/" + APPID + ".desktop");
    std::string entry = readfile(entryfile);
    ASSERT_FALSE(entry.empty()) << entryfile;
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(entryvalue(entry, "Type"), "Application");
    EXPECT_EQ(entryvalue(entry, "Name"), "Coralvane 2");
    // the installed executable by its full path, quoted for the blank in it
    EXPECT_EQ(entryvalue(entry, "Exec"), "\"" + prefix + "/bin/coralvane2\"");
    EXPECT_EQ(entryvalue(entry, "TryExec"), prefix + "/bin/coralvane2");
    EXPECT_EQ(entryvalue(entry, "Icon"), APPID);
    EXPECT_EQ(entryvalue(entry, "Terminal"), "false");
    EXPECT_EQ(entryvalue(entry, "Categories").rfind("Game;", 0), 0u) << entryvalue(entry, "Categories");

    for (int n : {48, 64, 128, 256}) {
        std::string d = std::to_string(n);
        std::string icon = readfile(share("icons/hicolor/" + d + "x" + d + "/apps/" + APPID + ".png"));
        EXPECT_EQ(pngsize(icon), std::make_pair(n, n)) << "hicolor " << d;
    }

    std::string meta = readfile(share("metainfo/" + APPID + ".metainfo.xml"));
    EXPECT_NE(meta.find("<component type=\"desktop-application\">"), std::string::npos);
    EXPECT_NE(meta.find("<id>" + APPID + "</id>"), std::string::npos);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + APPID + ".desktop</launchable>"), std::string::npos);
    EXPECT_NE(meta.find("<binary>coralvane2</binary>"), std::string::npos);

    // the validators of the desktop entry and the metainfo (scripts/setup.sh --test installs them)
    ASSERT_TRUE(have("desktop-file-validate")) << "desktop-file-utils is not installed";
    ASSERT_TRUE(have("appstreamcli")) << "appstream is not installed";
    std::string out = top + "/validate.txt";
    EXPECT_EQ(std::system(("desktop-file-validate '" + entryfile + "' >'" + out + "' 2>&1").c_str()), 0)
        << readfile(out);
    std::string metafile = share("metainfo/" + APPID + ".metainfo.xml");
    EXPECT_EQ(std::system(("appstreamcli validate --no-net '" + metafile + "' >'" + out + "' 2>&1").c_str()), 0)
        << readfile(out);
}

void Installed::startanduninstall() {
    // The runner is the game played by a script: beside the installed executable it finds the
    // data the way the game does.
    std::string runner = prefix + "/bin/coralvane2-headless";
    fs::copy_file(CORALVANE_HEADLESS, runner);
    std::set<std::string> before = filesunder(prefix);
    std::string elsewhere = top + "/elsewhere";
    std::string xdg = top + "/xdg";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(xdg.c_str(), 0755), 0);
    headlessrun::Result r = headlessrun::runwith(
        runner, "level 1\nwait 30\nprint screen\nprint gamelevel\nprint userpath\n", xdg, "cd '" + elsewhere + "' && ");
    ASSERT_EQ(r.exitcode, 0) << r.errors;
    EXPECT_EQ(r.num("screen"), 12);
    EXPECT_EQ(r.num("gamelevel"), 1);
    EXPECT_EQ(r.last, "missing-files=0") << r.errors;
    EXPECT_EQ(r.get("userpath"), xdg + "\\Velmorhaus\\Coralvane 2-v-0-0-12\\");
    std::string saves = headlessrun::userfolder(xdg);
    EXPECT_FALSE(readfile(saves + "settings.txt").empty());
    EXPECT_EQ(readfile(saves + "players1.ppp").size(), 8328u + 6);   // the test player "Tester"
    EXPECT_EQ(filesunder(prefix), before) << "the game wrote into its installed folders";
    EXPECT_TRUE(filesunder(elsewhere).empty()) << "the game wrote into the folder it was started from";
    fs::remove(runner);

    // uninstalling as the README says: the files the install made, then the game's own folder
    std::string manifest = std::string(CORALVANE_BUILD_DIR) + "/install_manifest.txt";
    ASSERT_EQ(std::system(("xargs -d '\\n' rm -f < '" + manifest + "'").c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + prefix + "/share/coralvane2'").c_str()), 0);
    EXPECT_TRUE(filesunder(prefix).empty()) << *filesunder(prefix).begin();
}
