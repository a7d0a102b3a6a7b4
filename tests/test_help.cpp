// The help popup: the example boards' geometry and drawing state, the Prev / Next links from the
// game menu and from a level start, and the buttons that move between pages and close it.
#include <gtest/gtest.h>

#include <vector>

#include "frame/button.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame_fixture.h"
#include "game/board.h"
#include "game/particles.h"
#include "menus/help.h"
#include "menus/menu.h"

namespace {

// Every picture the boards use gets a stand-in of its own, so that records tell them apart.
struct Pictures {
    // Codes count from 1, so each array has an extra slot 0 that is neither filled nor swapped:
    // item[1] to item[20] stand for item codes 1 to 20.
    Image niner, dirt, lava, oil, mark, cursor, button, panel;
    Image glow[10], item[21], arrow[9];
};

struct HelpPopup : ::testing::Test {
    Pictures mine{}, saved{};
    static void SetUpTestSuite() { EnsureTestDisplay(); }

    static void swap(Pictures &p) {
        std::swap(p.niner, ninerimage);
        std::swap(p.dirt, dirtimage);
        std::swap(p.lava, lavaimages[1]);
        std::swap(p.oil, oilimage);
        std::swap(p.mark, cellmarkimage);
        std::swap(p.cursor, cursorimage);
        std::swap(p.button, buttonimages[3]);
        std::swap(p.panel, popupbigimage);
        for (int k = 1; k <= 9; k++) std::swap(p.glow[k], gloimages[k]);
        for (int k = 1; k <= 20; k++) std::swap(p.item[k], itemimages[k]);
        for (int k = 1; k <= 8; k++) std::swap(p.arrow[k], arrowimages[k]);
    }

    void SetUp() override {
        // Made once and shared by all tests of the fixture; niner doubles as the sign that the
        // pictures exist. Each picture is a separate image even where sizes agree, so dirt, lava,
        // oil and the mark can be told apart by handle.
        static Pictures made{};
        if (!made.niner) {
            made.niner = SolidImage(150, 150);
            made.dirt = SolidImage(48, 48);
            made.lava = SolidImage(48, 48);
            made.oil = SolidImage(48, 48);
            made.mark = SolidImage(48, 48);
            made.cursor = SolidImage(20, 30);
            // With the handle at the top left corner, the recorded position of the cursor is the
            // position of its tip.
            SetImageHandle(made.cursor, 0, 0);
            made.button = SolidImage(150, 40);
            made.panel = SolidImage(800, 560);
            for (int k = 1; k <= 9; k++) made.glow[k] = SolidImage(50, 50);
            for (int k = 1; k <= 20; k++) made.item[k] = SolidImage(44, 44);
            for (int k = 1; k <= 8; k++) made.arrow[k] = SolidImage(20, 20);
        }
        mine = made;
        swap(mine);   // the stand-ins in, the real pictures kept in `mine`
        saved = mine;
        // The click positions and board centres in the tests are worked out from this size: Prev
        // lies at 512 - 170 = 342 and Next at 512 + 170 = 682, both at y 384 + 228 = 612.
        screenw = 1024;
        screenh = 768;
        centerx = 512;
        centery = 384;
        brightness = 256;
        SetColor(256, 256, 256);
        SetAlpha(1);
        SetDrawScale(1, 1);
        SetDrawRotation(0);
        fadestate = 1;
        paused = -1;
        buttongroup = 2;
        popup = POPUP_HELP;
        popupopen = 16;
        popupstate = 1;
        mousehit1 = 0;
        // The pointer waits off the screen, so a frame drawn without a click has no button under
        // it.
        mousex = mousey = -100;
        keyesc = 0;
    }
    void TearDown() override {
        // `saved` holds the real pictures since SetUp, so this exchange brings them back into the
        // globals, where code run after this test expects them.
        swap(saved);
        popup = POPUP_NONE;
        popupopen = 0;
    }
};

// Board values in the order the boards are written down: items, marks, tiles, links, cursor.
std::vector<int> board(std::vector<int> items, std::vector<int> marks, std::vector<int> tiles,
                       std::vector<int> links, int cursor) {
    // The 40 values are items in 0 to 8, marks in 9 to 17, tiles in 18 to 26, links in 27 to 38
    // and the cursor's cell in 39. A short list leaves zeros behind it and values past a section's
    // end are dropped: tiles {1, 12} set v[18] = 1 and v[19] = 12.
    std::vector<int> v(40, 0);
    for (size_t i = 0; i < 9 && i < items.size(); i++) v[i] = items[i];
    for (size_t i = 0; i < 9 && i < marks.size(); i++) v[9 + i] = marks[i];
    for (size_t i = 0; i < 9 && i < tiles.size(); i++) v[18 + i] = tiles[i];
    for (size_t i = 0; i < 12 && i < links.size(); i++) v[27 + i] = links[i];
    v[39] = cursor;
    return v;
}

// Keeps the order of drawing, which lets a caller match the n-th record of a picture with the n-th
// cell that shows it.
std::vector<DrawRecord> drawsof(const std::vector<DrawRecord> &recs, Image img) {
    std::vector<DrawRecord> out;
    for (auto &r : recs)
        if (r.img == img) out.push_back(r);
    return out;
}

struct Spot {
    float x, y;
};

// Cell k of a board centred at (x, y), row by row, 48 pixels apart.
const Spot cells[10] = {{0, 0},   {-48, -48}, {0, -48}, {48, -48}, {-48, 0},
                        {0, 0},   {48, 0},    {-48, 48}, {0, 48},  {48, 48}};

// The board centre has a half pixel in y, so a position rounded to whole pixels anywhere on the
// way would fail. Cell 6, for example, must come out at (448, 300.5).
TEST_F(HelpPopup, CellsTilesGlowsItemsMarksAndCursorLieOnTheGrid) {
    // item k and glow code 10 + k on cell k; dirt, lava and oil on cells 1, 2 and 3; every cell marked
    std::vector<int> v = board({1, 2, 3, 4, 5, 7, 10, 13, 18}, {1, 1, 1, 1, 1, 1, 1, 1, 1},
                               {1, 2, 3, 11, 12, 13, 14, 15, 19}, {}, 6);
    DrawCapture cap;
    drawhelpgrid(400, 300.5f, v.data());
    const auto &recs = cap.records();
    auto niner = drawsof(recs, ninerimage);
    ASSERT_EQ(niner.size(), 1u);
    EXPECT_FLOAT_EQ(niner[0].x, 400);
    EXPECT_FLOAT_EQ(niner[0].y, 300.5f);
    // Expected picture for each tile value: 1, 2 and 3 are dirt, lava and oil, and 11 to 19 take
    // the glow picture of the value less 10, so 19 on cell 9 gives gloimages[9].
    struct Tile {
        Image img;
        int cell;
    } tiles[] = {{dirtimage, 1}, {lavaimages[1], 2}, {oilimage, 3}, {gloimages[1], 4}, {gloimages[2], 5},
                 {gloimages[3], 6}, {gloimages[4], 7}, {gloimages[5], 8}, {gloimages[9], 9}};
    for (const Tile &t : tiles) {
        auto d = drawsof(recs, t.img);
        ASSERT_EQ(d.size(), 1u) << "tile of cell " << t.cell;
        EXPECT_FLOAT_EQ(d[0].x, 400 + cells[t.cell].x) << t.cell;
        EXPECT_FLOAT_EQ(d[0].y, 300.5f + cells[t.cell].y) << t.cell;
    }
    // The item list from above with a 0 in front, so that the index is the cell number. No code
    // occurs twice, hence exactly one draw per item picture.
    const int codes[10] = {0, 1, 2, 3, 4, 5, 7, 10, 13, 18};
    for (int k = 1; k <= 9; k++) {
        auto d = drawsof(recs, itemimages[codes[k]]);
        ASSERT_EQ(d.size(), 1u) << "item of cell " << k;
        EXPECT_FLOAT_EQ(d[0].x, 400 + cells[k].x);
        EXPECT_FLOAT_EQ(d[0].y, 300.5f + cells[k].y);
    }
    // All nine marks share one picture, so only their order tells them apart: record k - 1 must
    // belong to cell k, row by row.
    auto marks = drawsof(recs, cellmarkimage);
    ASSERT_EQ(marks.size(), 9u);
    for (int k = 1; k <= 9; k++) {
        EXPECT_FLOAT_EQ(marks[k - 1].x, 400 + cells[k].x);
        EXPECT_FLOAT_EQ(marks[k - 1].y, 300.5f + cells[k].y);
    }
    auto cursor = drawsof(recs, cursorimage);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_FLOAT_EQ(cursor[0].x, 448);   // the pointer's tip on the centre of cell 6
    EXPECT_FLOAT_EQ(cursor[0].y, 300.5f);
}

TEST_F(HelpPopup, EveryLinkHasItsArrowAtItsMidpoint) {
    // link n (in the order 1-2, 2-3, 1-4, 2-5, 3-6, 4-5, 5-6, 4-7, 5-8, 6-9, 7-8, 8-9) and its midpoint
    const Spot mid[13] = {{0, 0},    {-24, -48}, {24, -48}, {-48, -24}, {0, -24}, {48, -24}, {-24, 0},
                          {24, 0},   {-48, 24},  {0, 24},   {48, 24},   {-24, 48}, {24, 48}};
    const int codes[] = {1, 3, 4};   // right, down, up
    for (int code : codes) {
        // One link is set at a time, so a single arrow is expected. Link 3 joins cell 1 at (-48,
        // -48) to cell 4 at (-48, 0); its midpoint is (-48, -24), which on a board centred at
        // (300, 200) is (252, 176).
        for (int n = 1; n <= 12; n++) {
            std::vector<int> links(12, 0);
            links[n - 1] = code;
            std::vector<int> v = board({}, {}, {}, links, 0);
            DrawCapture cap;
            drawhelpgrid(300, 200, v.data());
            auto d = drawsof(cap.records(), arrowimages[code]);
            ASSERT_EQ(d.size(), 1u) << "code " << code << " link " << n;
            EXPECT_FLOAT_EQ(d[0].x, 300 + mid[n].x) << "code " << code << " link " << n;
            EXPECT_FLOAT_EQ(d[0].y, 200 + mid[n].y) << "code " << code << " link " << n;
        }
    }
}

// Code 2 on link 1 or link 7 puts its arrow between the cells of a diagonal, not at the link's own
// midpoint: link 1 gives (500 - 24, 400 - 24) = (476, 376), halfway from cell 1 to cell 5. On the
// other links tried here it draws nothing.
TEST_F(HelpPopup, CodeTwoDrawsOnlyTheTwoDiagonalsOfAPathOneFiveThree) {
    struct Case {
        int link;                 // 1..12
        Image expected;           // nullptr: nothing drawn
        float dx, dy;
    } cases[] = {
        {1, nullptr, -24, -24},   // link 1-2: the right-down arrow out of cell 1 (filled in below)
        {7, nullptr, 24, -24},    // link 5-6: the right-up arrow into cell 3
        {2, nullptr, 0, 0}, {3, nullptr, 0, 0}, {6, nullptr, 0, 0}, {12, nullptr, 0, 0},
    };
    cases[0].expected = arrowimages[5];
    cases[1].expected = arrowimages[6];
    for (const Case &c : cases) {
        std::vector<int> links(12, 0);
        links[c.link - 1] = 2;
        std::vector<int> v = board({}, {}, {}, links, 0);
        DrawCapture cap;
        drawhelpgrid(500, 400, v.data());
        int arrows = 0;
        // All eight arrow pictures are counted, so an unexpected arrow of another direction is
        // noticed as well as a missing one.
        for (int k = 1; k <= 8; k++) arrows += (int)drawsof(cap.records(), arrowimages[k]).size();
        if (!c.expected) {
            EXPECT_EQ(arrows, 0) << "link " << c.link;
            continue;
        }
        ASSERT_EQ(arrows, 1) << "link " << c.link;
        auto d = drawsof(cap.records(), c.expected);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_FLOAT_EQ(d[0].x, 500 + c.dx);
        EXPECT_FLOAT_EQ(d[0].y, 400 + c.dy);
    }
    // codes without an arrow of their own draw nothing
    for (int code : {5, 6, 9}) {
        // The code is put on all twelve links at once, so one board covers every link position.
        std::vector<int> v = board({}, {}, {}, std::vector<int>(12, code), 0);
        DrawCapture cap;
        drawhelpgrid(500, 400, v.data());
        int arrows = 0;
        for (int k = 1; k <= 8; k++) arrows += (int)drawsof(cap.records(), arrowimages[k]).size();
        EXPECT_EQ(arrows, 0) << "code " << code;
    }
}

// A mark's alpha is a share of the caller's: 0.5 * 0.75 = 0.375. Afterwards the alpha is the
// caller's 0.5 again, but the scale is 1 and not the 0.6 of the call, so a caller that goes on
// drawing at its own scale must set it again.
TEST_F(HelpPopup, MarksAtThreeQuartersOfTheAlphaAndTheStateLeftAsFound) {
    std::vector<int> v = board({1, 2, 3}, {1, 0, 1}, {1, 12}, {1}, 2);
    SetAlpha(0.5f);
    SetDrawScale(0.6f, 0.6f);
    DrawCapture cap;
    drawhelpgrid(512, 384, v.data());
    for (auto &r : cap.records()) {
        float expected = r.img == cellmarkimage ? 0.375f : 0.5f;
        EXPECT_NEAR(r.alpha, expected, 1e-4) << (r.img == cellmarkimage ? "mark" : "other picture");
    }
    // the tiles keep the scale the board was called with, glows and items are drawn at scale 1
    auto dirt = drawsof(cap.records(), dirtimage);
    ASSERT_EQ(dirt.size(), 1u);
    EXPECT_FLOAT_EQ(dirt[0].scalex, 0.6f);
    auto items = drawsof(cap.records(), itemimages[2]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].scalex, 1);
    EXPECT_NEAR(GetAlpha(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(GetDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(GetDrawScaleY(), 1);
}

// The tile values are placed so that drawing cell by cell would give lava, oil, dirt. The expected
// list therefore holds only if each kind is drawn over the whole board before the next; the cursor
// comes last and lies on top.
TEST_F(HelpPopup, LayersAreDrawnInOrder) {
    // dirt on cell 3, lava on cell 1, oil on cell 2: all dirt first, then lava, then oil
    std::vector<int> v = board({1}, {1}, {2, 3, 1, 11}, {0, 0, 3}, 1);
    DrawCapture cap;
    drawhelpgrid(512, 384, v.data());
    std::vector<Image> order;
    for (auto &r : cap.records()) order.push_back(r.img);
    std::vector<Image> expected = {ninerimage, dirtimage, lavaimages[1], oilimage, gloimages[1],
                                   itemimages[1], cellmarkimage, arrowimages[3], cursorimage};
    EXPECT_EQ(order, expected);
}

TEST_F(HelpPopup, BoardsOfThePagesShowTheirPaths) {
    struct Arrow {
        int page, board, code;
        float dx, dy;
    } arrows[] = {
        {1, 1, 4, 48, 24},                                          // up from cell 9 to cell 6
        {1, 2, 3, -48, -24}, {1, 2, 3, -48, 24},                    // down 1-4 and 4-7
        {1, 2, 1, -24, 48},  {1, 2, 1, 24, 48},                     // right 7-8 and 8-9
        {12, 3, 5, -24, -24}, {12, 3, 6, 24, -24},                  // diagonals from 1 down to 5, up to 3
        {13, 3, 5, -24, -24}, {13, 3, 6, 24, -24},
    };
    // helpboard fills the 40 values and the offset of the board's centre from the popup's centre,
    // and returns 1 when the page has such a board. The offset is added to the expected arrow
    // place too, so the table's dx and dy count from the board's centre.
    for (const Arrow &a : arrows) {
        int v[40], dx = 0, dy = 0;
        ASSERT_EQ(helpboard(a.page, a.board, v, dx, dy), 1) << "page " << a.page << " board " << a.board;
        DrawCapture cap;
        drawhelpgrid(512 + dx, 384 + dy, v);
        bool found = false;
        // A board may hold several arrows of one code, so the search takes any that lies at the
        // place. The exact comparison works because these positions are small whole numbers, which
        // a float holds exactly.
        for (auto &r : drawsof(cap.records(), arrowimages[a.code]))
            if (r.x == 512 + dx + a.dx && r.y == 384 + dy + a.dy) found = true;
        EXPECT_TRUE(found) << "page " << a.page << " board " << a.board << " arrow " << a.code << " at " << a.dx
                           << "," << a.dy;
    }
    // the board of the second page's right side: the path ends on cell 9, under the pointer
    int v[40], dx = 0, dy = 0;
    ASSERT_EQ(helpboard(2, 2, v, dx, dy), 1);
    EXPECT_EQ(dx, 260);
    EXPECT_EQ(dy, 60);
    EXPECT_EQ(v[39], 9);
    // pages without a board: 6 and 7
    EXPECT_EQ(helpboard(6, 1, v, dx, dy), 0);
    EXPECT_EQ(helpboard(7, 1, v, dx, dy), 0);
}

// What a frame of the popup shows of Prev (x - 170) and Next (x + 170): 0 hidden, 1 dimmed, 2 live.
struct Shown {
    int prev, next;
};
// Draws one frame and reads the look of both buttons from its records, by place and by colour. A
// button that leaves no record at its place keeps the 0 for hidden.
Shown buttonsshown() {
    DrawCapture cap;
    showhelp();
    Shown s{0, 0};
    for (auto &r : drawsof(cap.records(), buttonimages[3])) {
        int look = r.r < 200 ? 1 : 2;   // a button of another group is drawn at half colour
        if (r.x == centerx - 170) s.prev = look;
        if (r.x == centerx + 170) s.next = look;
    }
    return s;
}

// From the game menu the pages form one row from 1 to 15, with a dimmed button at each end. From a
// level only the pairs 1-2 and 7-8 are linked: each page of a pair dims the button that leads out
// of it, and other pages, such as 5, show neither.
TEST_F(HelpPopup, PrevAndNextFromTheGameMenuAndFromALevel) {
    struct Case {
        int fromgame, page;
        Shown shown;
    } cases[] = {
        {1, 1, {1, 2}},  {1, 2, {2, 2}}, {1, 7, {2, 2}}, {1, 8, {2, 2}}, {1, 15, {2, 1}}, {1, 5, {2, 2}},
        {0, 1, {1, 2}},  {0, 2, {2, 1}}, {0, 7, {1, 2}}, {0, 8, {2, 1}}, {0, 15, {0, 0}}, {0, 5, {0, 0}},
    };
    for (const Case &c : cases) {
        helpfromgame = c.fromgame;
        helppage = c.page;
        Shown s = buttonsshown();
        EXPECT_EQ(s.prev, c.shown.prev) << "from game " << c.fromgame << " page " << c.page;
        EXPECT_EQ(s.next, c.shown.next) << "from game " << c.fromgame << " page " << c.page;
        // Without a click, drawing the frame must leave the page alone.
        EXPECT_EQ(helppage, c.page);
    }
}

// Rows whose result equals their page click a dimmed button, such as Prev on page 7 from a level,
// which must not lead to page 6. No row may close the popup, so popupstate stays 1.
TEST_F(HelpPopup, NextAndPrevMoveBetweenLinkedPages) {
    struct Click {
        int fromgame, page, dx, result;
    } clicks[] = {
        {0, 1, 170, 2}, {0, 2, -170, 1}, {0, 2, 170, 2}, {0, 7, 170, 8}, {0, 8, -170, 7}, {0, 7, -170, 7},
        {1, 1, -170, 1}, {1, 1, 170, 2}, {1, 9, -170, 8}, {1, 14, 170, 15}, {1, 15, 170, 15},
    };
    for (const Click &c : clicks) {
        helpfromgame = c.fromgame;
        helppage = c.page;
        mousex = centerx + c.dx;
        mousey = centery + 228;
        // Set again for each row, so that no row depends on what the frame before it left in
        // mousehit1.
        mousehit1 = 1;
        showhelp();
        EXPECT_EQ(helppage, c.result) << "from game " << c.fromgame << " page " << c.page << " click " << c.dx;
        EXPECT_EQ(popupstate, 1);
    }
}

TEST_F(HelpPopup, PrevOnPageTwoShowsPageOneWithItsNextInTheSameFrame) {
    helpfromgame = 0;
    helppage = 2;
    mousex = centerx - 170;
    mousey = centery + 228;
    mousehit1 = 1;
    DrawCapture cap;
    // A single call must both take the click and draw, because the records are read straight after
    // it.
    showhelp();
    EXPECT_EQ(helppage, 1);
    bool next = false;
    for (auto &r : drawsof(cap.records(), buttonimages[3]))
        if (r.x == centerx + 170) next = true;
    EXPECT_TRUE(next);
}

TEST_F(HelpPopup, CloseOrEscClosesOnAnyPage) {
    // The odd pages run as opened from the game menu and the even ones as opened from a level,
    // since helpfromgame is page % 2.
    for (int page : {1, 2, 8, 15}) {
        for (int how = 0; how < 2; how++) {
            helpfromgame = page % 2;
            helppage = page;
            // The round before left this at 2, which would let the next one pass without closing
            // anything.
            popupstate = 1;
            if (how == 0) {
                mousex = centerx;
                mousey = centery + 228;
                mousehit1 = 1;
            } else {
                keyesc = 1;
            }
            showhelp();
            EXPECT_EQ(popupstate, 2) << "page " << page << (how ? " Esc" : " Close");
            EXPECT_EQ(helppage, page);
            // Both inputs are cleared after each round. In the Esc round the pointer still rests
            // on Close, but with mousehit1 at 0 only the key can be what closes the popup.
            mousehit1 = 0;
            keyesc = 0;
        }
    }
}

// The page is held to 1 to 15 and written back to helppage, so -7 becomes 1 and 1000 becomes 15.
TEST_F(HelpPopup, APageOutsideTheBookShowsTheNearestPage) {
    helpfromgame = 1;
    const int cases[][2] = {{0, 1}, {-7, 1}, {16, 15}, {1000, 15}};
    for (auto &c : cases) {
        helppage = c[0];
        showhelp();
        EXPECT_EQ(helppage, c[1]) << c[0];
    }
}

}  // namespace
