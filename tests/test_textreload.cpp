// Holding F7 reads the text files again in every frame it is held.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include "frame/input.h"
#include "frame/texts.h"
#include "frame_fixture.h"

namespace {

void WriteMenuTexts(const std::string &dir, const std::string &pause) {
    std::ofstream f(dir + "/data/texts/menutexts.txt", std::ios::binary);
    // The first 13 characters of an item line are its label, here 010-001 and six spaces, so the
    // text begins at the 14th.
    f << "---010---\r\n010-001      " << pause << "\r\n";
}

TEST(TextReload, F7HeldReloadsTheTablesEveryFrame) {
    EnsureTestDisplay();
    char cwd[PATH_MAX];
    // The loaders use paths relative to the working directory, so the test moves into its own
    // folder and needs the old one to return to.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    char tmpl[] = "/tmp/cv2f7-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::system(("mkdir -p '" + dir + "/data/texts'").c_str());
    WriteMenuTexts(dir, "Paused");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    loadmenutexts();
    EXPECT_EQ(menutext(10, 1), "Paused");
    WriteMenuTexts(dir, "Resting");
    PumpEvents();
    checkinput();   // F7 not held: nothing is read
    EXPECT_EQ(menutext(10, 1), "Paused");
    InjectKey(VK_F7, true);
    PumpEvents();
    checkinput();
    EXPECT_EQ(keyf7, 1);
    EXPECT_EQ(menutext(10, 1), "Resting");
    WriteMenuTexts(dir, "Still");
    // No new key event was pumped since the last call, so this reload comes from the key being
    // held, not from it being pressed.
    checkinput();
    EXPECT_EQ(menutext(10, 1), "Still");
    InjectKey(VK_F7, false);
    PumpEvents();
    checkinput();
    EXPECT_EQ(keyf7, 0);
    ASSERT_EQ(chdir(cwd), 0);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
