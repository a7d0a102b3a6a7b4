// File layer: game paths, text lines, binary values, atomic writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/platform.h"

namespace {

// Gives each test a folder of its own and deletes it at the end of the scope, also when an ASSERT
// leaves the test early.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal. The result is copied into path before the array goes away.
        char tmpl[] = "/tmp/cv2test-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    // An output stream does not create folders, so the parents are made first. The unnamed stream
    // closes at the end of its statement, which means the file is complete when this returns.
    void write(const std::string &rel, const std::string &bytes) {
        std::string full = path + "/" + rel;
        std::system(("mkdir -p \"$(dirname '" + full + "')\"").c_str());
        std::ofstream(full, std::ios::binary) << bytes;
    }
};

// Game paths mix both slashes, double them and vary the letter case. The result must carry the
// spelling found on disk: SELECTpu.OGG comes back as selectPU.ogg.
TEST(Files, ResolvesMixedSeparatorsAndCase) {
    TempDir d;
    d.write("data/ui/cursor.png", "x");
    d.write("data/texts/ftext.png", "y");
    d.write("data/sound/selectPU.ogg", "z");
    struct Case { const char *gamepath; const char *expect; };
    const Case cases[] = {
        {"\\data\\UI\\cursor.png", "/data/ui/cursor.png"},
        {"\\data\\/texts/ftext.png", "/data/texts/ftext.png"},
        {"/data//sound\\\\SELECTpu.OGG", "/data/sound/selectPU.ogg"},
        {"\\data\\sound\\selectPU.ogg", "/data/sound/selectPU.ogg"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResolvePath(d.path + c.gamepath), d.path + c.expect) << c.gamepath;
        EXPECT_TRUE(FileExists(d.path + c.gamepath)) << c.gamepath;
    }
    EXPECT_FALSE(FileExists(d.path + "\\data\\ui\\nothere.png"));
}

TEST(Files, TextLinesEndAtLfDropCrAndStopAtNul) {
    TempDir d;
    // The length is given because the constructor would otherwise stop at the NUL in the third
    // line. The text has 21 bytes and the 22nd is the literal's own closing NUL, so the last line
    // also ends at a NUL.
    d.write("t.txt", std::string("one\r\ntwo\nthr\0ee\r\nlast", 22));
    TextReader r;
    ASSERT_TRUE(r.open(d.path + "/t.txt"));
    EXPECT_EQ(r.readline(), "one");
    EXPECT_EQ(r.readline(), "two");
    // The rest of this line, after the NUL, is skipped up to the line feed and does not turn up as
    // a line of its own.
    EXPECT_EQ(r.readline(), "thr");
    EXPECT_EQ(r.readline(), "last");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.readline(), "");   // past the end: empty lines, no error
    TextReader missing;
    EXPECT_FALSE(missing.open(d.path + "/none.txt"));
    EXPECT_EQ(missing.readline(), "");
}

TEST(Files, WrittenLinesEndWithCrLfAndReplaceAtomically) {
    TempDir d;
    TextWriter w;
    w.writeline("1");
    w.writeline("-1");
    ASSERT_TRUE(w.save(d.path + "/s.txt"));
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadWholeFile(d.path + "/s.txt", got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "1\r\n-1\r\n");
    // a folder that cannot be written: the save fails and the old file stays
    chmod(d.path.c_str(), 0555);
    // Only the folder is read-only, the file itself is not. Writing over the old file in place
    // would still succeed here, so a failure shows that the save needs a new entry in the folder.
    TextWriter w2;
    w2.writeline("changed");
    bool saved = w2.save(d.path + "/s.txt");
    // Permissions come back before the checks, since a failing ASSERT returns at once and TempDir
    // could not empty a read-only folder.
    chmod(d.path.c_str(), 0755);
    if (geteuid() != 0) {   // root ignores the permission bits
        EXPECT_FALSE(saved);
        ASSERT_TRUE(ReadWholeFile(d.path + "/s.txt", got));
        EXPECT_EQ(std::string(got.begin(), got.end()), "1\r\n-1\r\n");
    }
    // a file inside a missing folder cannot be written
    EXPECT_FALSE(w2.save(d.path + "/nofolder/s.txt"));
}

// Three integers of four bytes and three text bytes make 15, so no length is stored with the text.
// -2 is fe ff ff ff at offsets 4 to 7, and 0x12345678 starts at offset 8 with its lowest byte, 78.
TEST(Files, LittleEndianIntegersAndByteStrings) {
    TempDir d;
    BinWriter w;
    w.writeint(1);
    w.writeint(-2);
    w.writeint(0x12345678);
    w.writebytes("abc");
    ASSERT_TRUE(w.save(d.path + "/b.bin"));
    std::vector<uint8_t> raw;
    ASSERT_TRUE(ReadWholeFile(d.path + "/b.bin", raw));
    ASSERT_EQ(raw.size(), 15u);
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[4], 0xfe);
    EXPECT_EQ(raw[7], 0xff);
    EXPECT_EQ(raw[8], 0x78);
    BinReader r;
    ASSERT_TRUE(r.open(d.path + "/b.bin"));
    EXPECT_EQ(r.readint(), 1);
    EXPECT_EQ(r.readint(), -2);
    EXPECT_EQ(r.readint(), 0x12345678);
    EXPECT_EQ(r.readbytes(5), "abc");   // shorter past the end
    // Nothing is left to read by now; an integer past the end is 0.
    EXPECT_EQ(r.readint(), 0);
}

// Two levels are missing and the path ends in a separator; both must be coped with in one call. A
// plain file in the place of a parent folder makes the call fail.
TEST(Files, CreatesFoldersWithParents) {
    TempDir d;
    std::string p = d.path + "\\Velmorhaus\\Coralvane 2-v-0-0-12\\";
    EXPECT_FALSE(FolderExists(p));
    EXPECT_TRUE(CreateFolderPath(p));
    EXPECT_TRUE(FolderExists(p));
    d.write("afile", "x");
    EXPECT_FALSE(CreateFolderPath(d.path + "/afile/sub"));
}

// Leading blanks are skipped, one sign is accepted and digits are read up to the first other
// character, so "12 34" gives 12. Text without digits gives 0. Values beyond the int range stop at
// its ends: 2147483648 becomes 2147483647.
TEST(Numbers, TextToIntIsLenientAndSaturates) {
    struct Case { const char *text; int value; };
    const Case cases[] = {
        {"  150abc", 150}, {"-1", -1}, {"+7", 7}, {"", 0}, {"abc", 0}, {"-", 0},
        {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1},
        {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1}, {"12 34", 12},
    };
    for (const Case &c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(Numbers, RandomIntIsInclusiveOrderedAndSeedable) {
    SeedRandom(42);
    bool seenlo = false, seenhi = false;
    // With three possible values, 2000 draws miss one end with a chance far too small to matter,
    // so both flags show that the bounds are included.
    for (int i = 0; i < 2000; i++) {
        int v = RandomInt(1000, 1);   // reversed bounds are ordered
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 1000);
        int w = RandomInt(-1, 1);
        seenlo |= w == -1;
        seenhi |= w == 1;
    }
    EXPECT_TRUE(seenlo && seenhi);
    SeedRandom(7);
    int a = RandomInt(0, 1 << 30);
    // The same seed again must repeat the same draw; the wide range makes a chance match very
    // unlikely.
    SeedRandom(7);
    EXPECT_EQ(RandomInt(0, 1 << 30), a);
    EXPECT_EQ(RandomInt(5, 5), 5);
}

// Truncation goes towards zero, so -2.7 gives -2 and not -3. A float beyond the int range is held
// at the limit, because a plain cast of such a value is undefined in C++.
TEST(Numbers, DegreesAndTruncation) {
    EXPECT_NEAR(SinDeg(90), 1.0f, 1e-6);
    EXPECT_NEAR(CosDeg(180), -1.0f, 1e-6);
    EXPECT_NEAR(SinDeg(-30), -0.5f, 1e-6);
    EXPECT_EQ(TruncToInt(-2.7f), -2);
    EXPECT_EQ(TruncToInt(2.7f), 2);
    EXPECT_EQ(TruncToInt(1e20f), 2147483647);
}

}  // namespace
