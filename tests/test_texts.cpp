// Text tables: columns, markers, bounds and reloading.
#include <gtest/gtest.h>

#include <vector>

#include "frame/texts.h"
#include "frame_testutil.h"

using frametest::ScopedCwd;
using frametest::TempFolder;

namespace {

// A text file of numbered lines; lines not given are empty.
std::string textfile(const std::vector<std::pair<int, std::string>> &lines, int count) {
    // One slot more than there are lines, so that the index is the line number counted from 1.
    // Slot 0 stays unused and is not written out.
    std::vector<std::string> all(count + 1);
    for (auto &l : lines) all[l.first] = l.second;
    std::string out;
    for (int i = 1; i <= count; i++) out += all[i] + "\r\n";
    return out;
}

// Texts are indexed by line number, up to 1000. Each section entry holds the line of its marker, 0
// meaning that none was found, and item n of a section is the text n lines below that marker.
struct Table {
    std::string texts[1001];
    int sections[101] = {};
};

// The first 13 characters of a line are a label column and are dropped, then spaces and tabs are
// trimmed from both ends. A marker line follows the same rule, so text after the marker becomes
// item 0.
TEST(Texts, MarkerLabelColumnAndItems) {
    TempFolder tmp;
    tmp.write("t.txt", textfile({{120, "---007---    word"},
                                 {121, "007-001      Options"},
                                 {122, "0123456789abcX"},          // 14 characters: one character of text
                                 {123, "0123456789abc"},           // 13 characters: no text
                                 {124, "label        \t  padded \t "},
                                 {125, "label           ---   "},
                                 {126, std::string("label        caf\xe9 ok")}},
                                300));
    Table t;
    loadtexttable(tmp.file("t.txt"), 300, t.texts, t.sections);
    EXPECT_EQ(t.sections[7], 120);
    EXPECT_EQ(t.texts[120], "word");        // item 0: the marker line's own text
    EXPECT_EQ(t.texts[121], "Options");
    EXPECT_EQ(t.texts[122], "X");
    EXPECT_EQ(t.texts[123], "");
    EXPECT_EQ(t.texts[124], "padded");
    EXPECT_EQ(t.texts[125], "---");
    EXPECT_EQ(t.texts[126], "caf\xe9 ok");  // Latin-1 bytes kept as they are
}

TEST(Texts, OnlyExactMarkersCount) {
    TempFolder tmp;
    tmp.write("t.txt", textfile({{2, "---001---"},
                                 {3, "---027---"},
                                 {4, "---028---"},
                                 {5, "---000---"},
                                 {6, "--- 02---"},
                                 {7, "---03----"},
                                 {8, "---04--"},
                                 {9, "-+-005---"},
                                 {10, " ---006---"}},
                                300));
    Table t;
    loadtexttable(tmp.file("t.txt"), 300, t.texts, t.sections);
    EXPECT_EQ(t.sections[1], 2);
    EXPECT_EQ(t.sections[27], 3);
    // 28 and 0 are well formed but outside the accepted range, of which 27 is still part. The
    // others break the pattern: a space or a dash in place of a digit, too few characters, a wrong
    // character among the dashes, or a marker that does not begin in the first column.
    for (int s : {0, 2, 3, 4, 5, 6, 28}) EXPECT_EQ(t.sections[s], 0) << "section " << s;
}

TEST(Texts, LaterDuplicateMarkerWins) {
    TempFolder tmp;
    tmp.write("t.txt", textfile({{40, "---012---"}, {90, "---012---"}}, 300));
    Table t;
    loadtexttable(tmp.file("t.txt"), 300, t.texts, t.sections);
    EXPECT_EQ(t.sections[12], 90);
}

TEST(Texts, MissingMarkerKeepsItsStartAcrossAReload) {
    TempFolder tmp;
    tmp.write("a.txt", textfile({{10, "---005---"}, {11, "005-001      first"}, {20, "---006---"}}, 300));
    tmp.write("b.txt", textfile({{30, "---006---"}, {11, "005-001      second"}}, 300));
    Table t;
    loadtexttable(tmp.file("a.txt"), 300, t.texts, t.sections);
    loadtexttable(tmp.file("b.txt"), 300, t.texts, t.sections);
    EXPECT_EQ(t.sections[5], 10);
    EXPECT_EQ(t.sections[6], 30);
    EXPECT_EQ(t.texts[11], "second");
    EXPECT_EQ(t.texts[20], "");   // the texts themselves are all replaced
}

// The old texts are cleared even when the file cannot be opened, so nothing stale is left to show.
TEST(Texts, MissingFileGivesEmptyTextsAndNoCrash) {
    Table t;
    t.texts[3] = "old";
    loadtexttable("/nonexistent/folder/none.txt", 300, t.texts, t.sections);
    EXPECT_EQ(t.texts[3], "");
    EXPECT_EQ(t.sections[1], 0);
}

struct DataFolder : ::testing::Test {
    TempFolder tmp;
    void SetUp() override {
        // The tables are global and a load keeps the starts of missing markers, so starts left by
        // an earlier test would otherwise show up here.
        for (int s = 0; s <= 100; s++) menutextsection[s] = storytextsection[s] = gametextsection[s] = 0;
    }
};

TEST_F(DataFolder, LoadersReadTheirLineCountsAndLookupsStayInsideTheTables) {
    // Menu: 301 lines, the last one a marker that must never be read.
    tmp.write("data/texts/menutexts.txt",
              textfile({{1, "---010---"}, {2, "010-001      Paused"}, {3, "010-002      Click to go on"},
                        {295, "---024---"}, {300, "024-005      last"}, {301, "---026---"}},
                       301));
    tmp.write("data/texts/storytexts.txt", textfile({{990, "---024---"}, {1000, "024-010      the end"}}, 1000));
    tmp.write("data/texts/gametexts.txt", textfile({{5, "---003---"}, {6, "003-001      Tiles"}}, 300));
    // The loaders open data/texts/ relative to the working directory, which is restored when this
    // goes out of scope.
    ScopedCwd cwd(tmp.path);
    loadmenutexts();
    loadstorytexts();
    loadgametexts();
    EXPECT_EQ(menutext(10, 1), "Paused");
    EXPECT_EQ(menutext(10, 2), "Click to go on");
    EXPECT_EQ(menutextsection[26], 0);        // line 301 is never read
    EXPECT_EQ(menutext(24, 5), "last");       // line 300 is
    EXPECT_EQ(storytext(24, 10), "the end");  // line 1000 of the story file is read
    EXPECT_EQ(gametext(3, 1), "Tiles");
    // Items past the end of a table, before its start, and unknown sections give "".
    EXPECT_EQ(menutext(24, 6), "");
    EXPECT_EQ(menutext(24, 29), "");
    EXPECT_EQ(storytext(24, 11), "");
    EXPECT_EQ(gametext(3, -6), "");
    EXPECT_EQ(menutext(101, 1), "");
    EXPECT_EQ(menutext(-1, 1), "");
    // A huge item number must be rejected by the bounds check, not used as an index.
    EXPECT_EQ(gametext(3, 2000000000), "");
}

}  // namespace
