// The player popups: typing a name, the slots New and Delete take, the list's Esc.
#include <sys/stat.h>

#include "frame/textdraw.h"
#include "menus/playerpopups.h"
#include "popups_testkit.h"

namespace {

using popuptest::PopupTest;

const std::vector<popuptest::Section> kTexts = {
    {4, {"Players", "Level", "", "New", "Delete", "OK", "points", "Choose"}},
    {5, {"New player", "Type your name:", "OK", "Cancel", "Pearl"}},
    {6, {"Delete player?", "Gone", "for good", "Delete", "Keep"}},
};

// creatingplayer and previousplayer are globals that steer what Cancel goes back to, so they must
// not leak from one test into the next.
struct PlayerPopups : PopupTest {
    void SetUp() override {
        PopupTest::SetUp();
        popuptest::loadmenusections(kTexts);
        creatingplayer = 0;
        previousplayer = -1;
    }
    // Fills the slot in memory and writes no file. The id is set to the slot number to keep it
    // predictable.
    void name(int s, const std::string &n) {
        playername[s] = n;
        playerid[s] = s;
    }
    bool fileexists(int s) {
        struct stat st;
        return stat(playerfilename(s).c_str(), &st) == 0;
    }
};

// ---------------------------------------------------------------- the typed name
TEST_F(PlayerPopups, TypedSequencesGiveTheName) {
    // Letters are accepted by their glyph in font 1, so without a loaded font the cases below
    // would fail for the wrong reason.
    ASSERT_NE(glyphframe[1]['W'], 0);
    struct Case {
        const char *what;
        std::vector<int> codes;
        std::string name;   // as stored, before OK
    } cases[] = {
        {"letters", {'A', 'n', 'n'}, "Ann"},
        {"nothing typed (0) adds nothing", {0, 'B', 0, 'o'}, "Bo"},
        {"codes of 256 and above are not stored", {'K', 1040, 256, 0x1F600, 'i'}, "Ki"},
        {"control codes below 32 are not stored", {'a', 9, 27, 31, 'b'}, "ab"},
        {"a Latin-1 letter with a glyph is kept", {'J', 233}, "J\xe9"},
        {"a ninth character is refused", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}, "abcdefgh"},
        {"Backspace on an empty name does nothing", {8, 8, 'x'}, "x"},
        {"Backspace removes the last character", {'a', 'b', 8, 'c'}, "ac"},
        {"blanks are typed as they are", {' ', ' '}, "  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        currentplayer = 3;
        playername[3] = "";
        int enter = 0;
        // The return value reports Enter. Summing it shows that none of these codes, Backspace
        // included, confirms the name.
        for (int code : c.codes) enter += typenamechar(code);
        EXPECT_EQ(playername[3], c.name);
        // namelength is shared between cases and has to follow the current name: "Ann" leaves 3,
        // and the next case must end at 2.
        EXPECT_EQ(namelength, (int)c.name.size());
        EXPECT_EQ(enter, 0);
    }
}

TEST_F(PlayerPopups, TypingStopsAtHundredFortyPixels) {
    // No eight Latin-1 letters of font 1 reach 140 pixels, so the test widens one: with 30
    // pixels a letter, four make 120 (a fifth may follow) and five make 150 (no sixth).
    int saved = glyphadvance[1]['W'];
    glyphadvance[1]['W'] = 30;
    currentplayer = 2;
    playername[2] = "";
    for (int i = 0; i < 8; i++) typenamechar('W');
    EXPECT_EQ(playername[2], "WWWWW");
    EXPECT_EQ(namelength, 5);
    // Five characters are below the limit of eight, so it is the width of 150 that refuses even a
    // narrow letter.
    typenamechar('i');
    EXPECT_EQ(playername[2], "WWWWW");
    // Four letters are 120 pixels wide again, so the next character fits.
    typenamechar(8);   // below the limit again
    typenamechar('i');
    EXPECT_EQ(playername[2], "WWWWi");
    // The glyph table is shared by everything that measures text. The checks above are EXPECTs, so
    // this line is reached even when one fails.
    glyphadvance[1]['W'] = saved;
}

// Surrounding blanks are trimmed on confirming, so "  Bo " is saved as "Bo". A name with nothing
// left becomes the last text of section 5, "Pearl".
TEST_F(PlayerPopups, EnterConfirmsAndBlankNamesGetTheDefault) {
    struct Case {
        std::string typed, saved;
    } cases[] = {{"Ann", "Ann"}, {"", "Pearl"}, {"   ", "Pearl"}, {"  Bo ", "Bo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        currentplayer = 4;
        playername[4] = "";
        show(105);
        frame();   // the first frame of the entry
        InjectText(c.typed);
        InjectKey(VK_RETURN, true);
        InjectKey(VK_RETURN, false);
        // Text and Enter may take several frames to be consumed, so this waits for the state to
        // leave 1, with 12 frames as the bound.
        for (int i = 0; i < 12 && popupstate == 1; i++) frame();
        EXPECT_EQ(popupstate, 2);
        EXPECT_EQ(playername[4], c.saved);
        EXPECT_EQ(loadplayer(4), 0);   // the file holds the name as saved
        EXPECT_EQ(playername[4], c.saved);
        EXPECT_EQ(settingsline(5), "4");
    }
}

TEST_F(PlayerPopups, WhatWasTypedBeforeTheEntryOpenedIsDropped) {
    currentplayer = 1;
    // Goes into the input queue before the popup exists; the entry has to empty that queue when it
    // opens.
    InjectText("Old");   // and an Enter, say on the loading screen
    InjectKey(VK_RETURN, true);
    InjectKey(VK_RETURN, false);
    show(105);
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(playername[1], "");
    // Had the early Enter survived, it would have confirmed a blank name, and the state would be
    // 2.
    EXPECT_EQ(popupstate, 1);
    InjectText("Neo");
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(playername[1], "Neo");
}

TEST_F(PlayerPopups, KeysActOnlyWhileFullyOpenOnAValidSlot) {
    struct Case {
        const char *what;
        int slot, open, state;
    } cases[] = {{"opening", 5, 8, 1}, {"closing", 5, 16, 2}, {"no player", -1, 16, 1}, {"slot 16", 16, 16, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One named slot among blanks: the check over all 15 also catches a letter stored in the
        // wrong slot.
        for (int s = 1; s <= 15; s++) playername[s] = s == 5 ? "Kai" : "";
        currentplayer = c.slot;
        show(105);
        frame();   // opened in an earlier frame
        // Forced after show and the first frame, since those set the values themselves.
        popupopen = c.open;
        popupstate = c.state;
        InjectText("Z");
        InjectKey(VK_RETURN, true);
        InjectKey(VK_RETURN, false);
        // The entry is called directly so that it sees exactly the forced values; the frame
        // counter therefore has to be advanced by hand.
        framecount++;
        showplayernameentry();
        for (int s = 1; s <= 15; s++) EXPECT_EQ(playername[s], s == 5 ? "Kai" : "") << s;
        EXPECT_EQ(popupstate, c.state);
        // Input that was ignored may still be queued and would otherwise be typed into the next
        // case.
        while (NextTypedChar() != 0) {
        }
    }
}

TEST_F(PlayerPopups, CancellingTheFirstProfileLeavesNoPlayer) {
    currentplayer = 1;
    // Marks a profile being created while previousplayer is still -1, so Cancel has nobody to go
    // back to and must end with no player.
    creatingplayer = 1;
    show(105);
    frame();
    InjectText("Ab");
    frame();
    frame();
    keyesc = 1;
    framecount++;
    showpopup();
    EXPECT_EQ(currentplayer, -1);
    EXPECT_EQ(creatingplayer, 0);
    // The "Ab" typed so far is thrown away, which leaves slot 1 free again.
    EXPECT_EQ(playername[1], "");
    EXPECT_EQ(popupstate, 2);
}

// ---------------------------------------------------------------- New and Delete
TEST_F(PlayerPopups, NewTakesTheLowestFreeSlotAfresh) {
    struct Case {
        const char *what;
        std::vector<int> named;
        int current, taken;
    } cases[] = {
        {"a gap", {1, 3}, 3, 2},
        {"after the last", {1, 2, 3}, 1, 4},
        {"slots 13..15 do not count", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 5, 12},
        {"twelve profiles", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 7, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 1; s <= 15; s++) resetplayer(s);
        for (int s : c.named) name(s, "P" + std::to_string(s));
        // leftovers of an earlier profile in every free slot
        for (int s = 1; s <= 12; s++)
            if (playername[s].empty()) {
                // A free slot is recognised by its empty name alone, so old progress, score and
                // stars can linger there and must be wiped when it is taken.
                playerprogress[s] = 40;
                playerscore[s] = 777;
                playerstars[s][3] = 2;
            }
        currentplayer = c.current;
        previousplayer = -1;
        int done = startnewplayer();
        if (c.taken < 0) {
            // With twelve profiles nothing is free: the call returns 0 and player 7 stays
            // selected.
            EXPECT_EQ(done, 0);
            EXPECT_EQ(currentplayer, c.current);
            continue;
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(currentplayer, c.taken);
        // Remembered so that Cancel can select this player again.
        EXPECT_EQ(previousplayer, c.current);
        EXPECT_EQ(playername[c.taken], "");
        EXPECT_EQ(playerprogress[c.taken], 0);
        EXPECT_EQ(playerscore[c.taken], 0);
        EXPECT_EQ(playerstars[c.taken][3], 0);
        // The id is not predictable, so its range is checked.
        EXPECT_GE(playerid[c.taken], 0);
        EXPECT_LE(playerid[c.taken], 100000);
        EXPECT_EQ(namelength, 0);
    }
}

TEST_F(PlayerPopups, NewThenCancelReselectsThePreviousPlayer) {
    name(1, "Ann");
    name(2, "Bo");
    currentplayer = 2;
    // The list shows the sorted order, so it has to be built after the names are set and before
    // the list opens.
    sortplayers();
    show(103);
    clickat(-170, 170);   // New
    EXPECT_EQ(popup, 105);
    // Going from the list to the entry skips the opening phase, so typing works at once.
    EXPECT_EQ(popupopen, 16);
    EXPECT_EQ(currentplayer, 3);
    frame();
    InjectText("Cy");
    frame();
    frame();
    EXPECT_EQ(playername[3], "Cy");
    clickat(-82, 120);   // Cancel
    EXPECT_EQ(popup, 103);
    // Cancel empties slot 3, returns to slot 2 and stores that choice in the settings, so the
    // abandoned slot is not selected at the next start.
    EXPECT_EQ(currentplayer, 2);
    EXPECT_EQ(playername[3], "");
    EXPECT_EQ(settingsline(5), "2");
}

TEST_F(PlayerPopups, DeleteSelectsTheFirstNamedSlotOrClosesWithNone) {
    struct Case {
        const char *what;
        std::vector<int> named;
        int current, next, popupafter, stateafter;
    } cases[] = {
        {"another before", {2, 5}, 5, 2, 103, 1},
        {"another after", {4, 9}, 4, 9, 103, 1},
        {"the last one", {6}, 6, -1, 106, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 1; s <= 15; s++) resetplayer(s);
        for (int s : c.named) name(s, "P" + std::to_string(s));
        playerprogress[c.current] = 12;
        currentplayer = c.current;
        show(106);
        frame();
        clickat(82, 120);   // Yes
        // The remaining named slot may lie before or after the deleted one: deleting 5 selects 2,
        // deleting 4 selects 9. With no name left the result is -1, and the popup closes instead
        // of showing the list.
        EXPECT_EQ(currentplayer, c.next);
        EXPECT_EQ(popup, c.popupafter);
        EXPECT_EQ(popupstate, c.stateafter);
        EXPECT_EQ(playername[c.current], "");
        // the slot's file is an empty profile now
        EXPECT_TRUE(fileexists(c.current));
        // A value the file cannot contain; reading 0 afterwards proves that it came from disk and
        // not from memory.
        playerprogress[c.current] = 99;
        loadplayer(c.current);
        EXPECT_EQ(playername[c.current], "");
        EXPECT_EQ(playerprogress[c.current], 0);
        EXPECT_EQ(settingsline(5), std::to_string(c.next));
    }
}

TEST_F(PlayerPopups, AfterTheLastIsDeletedASecondYesDoesNothing) {
    name(3, "Solo");
    currentplayer = 3;
    show(106);
    frame();
    clickat(82, 120);
    ASSERT_EQ(currentplayer, -1);
    ASSERT_EQ(popupstate, 2);
    name(3, "Back");   // a profile that must not be touched by the closing panel
    // The popup number stays 106 while it closes, so a click can still reach it. With no current
    // player it must not delete anything.
    clickat(82, 120);
    EXPECT_EQ(playername[3], "Back");
    EXPECT_EQ(currentplayer, -1);
    clickat(-82, 120);   // No while closing: the list does not come back
    EXPECT_EQ(popup, 106);
}

TEST_F(PlayerPopups, HeldEscDoesNotCloseTheListAgain) {
    name(1, "Ann");
    currentplayer = 1;
    sortplayers();
    show(106);
    frame();
    // keyesc says the key is down, escpressed that it was just pressed. The list must close on the
    // second alone, or the press that dismissed the delete question would close it too.
    keyesc = 1;   // a fresh press closes the delete popup and shows the list
    escpressed = 1;
    frame();
    EXPECT_EQ(popup, 103);
    EXPECT_EQ(popupstate, 1);
    for (int i = 0; i < 70; i++) {   // held: the key stays down, the guard re-arms
        keyesc = 1;
        // Over 70 frames the guard is set back to 30 at i = 0, 30 and 60, so the hold outlasts
        // several guard periods.
        escguard = i % 30 == 0 ? 30 : 29;
        frame();
    }
    EXPECT_EQ(popup, 103);
    EXPECT_EQ(popupstate, 1);
    escpressed = 1;   // a second press closes it
    frame();
    EXPECT_EQ(popupstate, 2);
}

TEST_F(PlayerPopups, ARowClickSelectsOnlyWhenFullyOpen) {
    name(1, "Ann");
    name(2, "Bo");
    playerscore[1] = 100;
    playerscore[2] = 900;   // Bo is listed first
    currentplayer = 1;
    sortplayers();
    show(103);
    // Part way open, below 16: the same click that selects Bo later must be ignored now.
    popupopen = 10;
    popupstate = 1;
    // row 1 spans the text line from y - 188 + 26 + 1 to + 23
    clickat(0, -188 + 26 + 12);
    EXPECT_EQ(currentplayer, 1);
    popupopen = 16;
    clickat(0, -188 + 26 + 12);
    EXPECT_EQ(currentplayer, 2);
    // Rows are 26 pixels apart: y -150 falls in row 1 (Bo), and -124 in row 2 (Ann).
    clickat(0, -188 + 52 + 12);
    EXPECT_EQ(currentplayer, 1);
}

}  // namespace
