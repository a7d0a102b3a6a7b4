// Input layer: key and button tables, typed characters, close latch and
// activation events, fed by SDL events and by the driver's Inject calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/p_internal.h"

namespace {

// The helpers push hand-made SDL events into the queue, PumpEvents carries them into the input
// state, and the tests then query that state. Inject calls skip the queue and take effect at once,
// without a pump. No window is opened; the events subsystem is enough.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Options are global to the platform, so each test starts from the defaults.
        PlatformConfigure(PlatformOptions());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        // Events left in the queue from earlier would otherwise be counted by the first pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        InputInit();
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        // Undoes the headless option for whatever test runs next.
        PlatformConfigure(PlatformOptions());
    }
    // Only the scancode is filled in and the key symbol stays 0, so a mapping that went by symbol
    // would fail these tests.
    static void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        // SDL returns 1 only when the event was really queued. A failure here is recorded but
        // leaves just the helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A button event carries its own position, which also moves the mouse.
    static void Button(int sdlbutton, bool down, int x = 5, int y = 6) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = (Uint8)sdlbutton;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void Text(const char *utf8) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        // The event's text buffer has a fixed size. Copying one byte less keeps the zero from the
        // memset as terminator; longer text would be cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void Window(int ev) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = (Uint8)ev;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void Plain(Uint32 type) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Drains the queue of characters. 0 means empty, so it can never stand for a typed character.
    static std::vector<int> Typed() {
        std::vector<int> v;
        while (int c = NextTypedChar()) v.push_back(c);
        return v;
    }
    static std::vector<int> Events() {
        std::vector<int> v;
        while (int e = PollEvent()) v.push_back(e);
        return v;
    }
};

// Keys go by position on the keyboard, and two physical keys may share one game code.
TEST_F(InputTest, KeysMapByScancodeToGameCodes) {
    struct Case { SDL_Scancode sc; int vk; };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_SPACE, VK_SPACE}, {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38}, {SDL_SCANCODE_RIGHT, 39}, {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F4, 115}, {SDL_SCANCODE_F7, 118}, {SDL_SCANCODE_F12, 123}, {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
    };
    for (const Case &c : cases) {
        Key(c.sc, true);
        PumpEvents();
        EXPECT_TRUE(IsKeyDown(c.vk)) << c.vk;
        // Reading a count clears it, which is why Return and then keypad Enter, with the same
        // code, each give 1.
        EXPECT_EQ(KeyPressCount(c.vk), 1) << c.vk;
        Key(c.sc, false);
        PumpEvents();
        EXPECT_FALSE(IsKeyDown(c.vk)) << c.vk;
    }
    // the keypad digits are not the game's digit keys
    Key(SDL_SCANCODE_KP_1, true);
    PumpEvents();
    EXPECT_FALSE(IsKeyDown('1'));
    EXPECT_EQ(KeyPressCount('1'), 0);
    // Return and keypad Enter held together: releasing one leaves Enter down
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_KP_ENTER, true);
    Key(SDL_SCANCODE_RETURN, false);
    PumpEvents();
    EXPECT_TRUE(IsKeyDown(VK_RETURN));
    // Two physical presses add up under the shared code.
    EXPECT_EQ(KeyPressCount(VK_RETURN), 2);
    // unknown codes are harmless
    EXPECT_FALSE(IsKeyDown(0));
    EXPECT_FALSE(IsKeyDown(9999));
    // Negative and oversized codes must be turned away before they are used as an index.
    EXPECT_EQ(KeyPressCount(-5), 0);
    EXPECT_EQ(KeyPressCount(300), 0);
}

// The first press counts 1, its five repeats nothing, the second press 1 and the injected one 1,
// which makes 3. The count gathers across pumps until it is read.
TEST_F(InputTest, PressCountsIgnoreRepeatsAndLastUntilQueried) {
    Key(SDL_SCANCODE_1, true);
    for (int i = 0; i < 5; i++) Key(SDL_SCANCODE_1, true, true);
    Key(SDL_SCANCODE_1, false);
    PumpEvents();
    Key(SDL_SCANCODE_1, true);
    Key(SDL_SCANCODE_1, false);
    PumpEvents();
    PumpEvents();   // a second pump in the frame loses nothing
    InjectKey('1', true);
    InjectKey('1', false);
    EXPECT_EQ(KeyPressCount('1'), 3);
    EXPECT_EQ(KeyPressCount('1'), 0);
    EXPECT_EQ(KeyPressCount('2'), 0);
}

// A flush clears held keys, press counts and typed characters, yet mouse position, held buttons
// and clicks stay.
TEST_F(InputTest, FlushForgetsKeysButNotTheMouse) {
    InjectMouseMove(123, 45);
    InjectMouseButton(1, true);
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_2, true);
    Text("ab");
    PumpEvents();
    ASSERT_TRUE(IsKeyDown(VK_SPACE));
    FlushKeyboard();
    EXPECT_FALSE(IsKeyDown(VK_SPACE));
    EXPECT_EQ(KeyPressCount('2'), 0);
    EXPECT_EQ(NextTypedChar(), 0);
    EXPECT_EQ(GetMouseX(), 123);
    EXPECT_EQ(GetMouseY(), 45);
    EXPECT_TRUE(IsMouseDown(1));
    EXPECT_EQ(MousePressCount(1), 1);
    // the key is still held: its repeats do not bring it back
    Key(SDL_SCANCODE_SPACE, true, true);
    // Backspace is the hard case, because its repeats normally type: after the flush they must
    // stay silent until the key has been let go.
    Key(SDL_SCANCODE_BACKSPACE, true);
    PumpEvents();
    FlushKeyboard();
    Key(SDL_SCANCODE_BACKSPACE, true, true);   // nor type for it
    PumpEvents();
    EXPECT_FALSE(IsKeyDown(VK_SPACE));
    EXPECT_FALSE(IsKeyDown(VK_BACK));
    EXPECT_EQ(NextTypedChar(), 0);
    // released and pressed again: down
    Key(SDL_SCANCODE_SPACE, false);
    // The release before this press makes it a fresh one, so it counts again.
    Key(SDL_SCANCODE_SPACE, true);
    PumpEvents();
    EXPECT_TRUE(IsKeyDown(VK_SPACE));
    EXPECT_EQ(KeyPressCount(VK_SPACE), 1);
}

// The game numbers left as 1 and right as 2, while SDL has right as 3 and middle as 2. Passed
// through untranslated, the middle click would be counted as a right click.
TEST_F(InputTest, MouseButtonsPositionAndCounts) {
    for (int i = 0; i < 3; i++) {
        Button(SDL_BUTTON_RIGHT, true, 40 + i, 50);
        Button(SDL_BUTTON_RIGHT, false, 40 + i, 50);
    }
    Button(SDL_BUTTON_MIDDLE, true);
    Button(SDL_BUTTON_LEFT, true, 300, 200);
    PumpEvents();
    int x = 300, y = 200;
    // Converts the pair in place. The last button event decides the position, so the expected
    // point starts from 300, 200.
    WindowToNominal(x, y);   // whatever the display does to window pixels
    EXPECT_EQ(GetMouseX(), x);
    EXPECT_EQ(GetMouseY(), y);
    EXPECT_TRUE(IsMouseDown(1));
    EXPECT_FALSE(IsMouseDown(2));
    EXPECT_EQ(MousePressCount(2), 3);   // accumulated while nobody asked
    EXPECT_EQ(MousePressCount(2), 0);
    EXPECT_EQ(MousePressCount(1), 1);
    EXPECT_EQ(MousePressCount(3), 0);
    EXPECT_EQ(MousePressCount(0), 0);
    EXPECT_FALSE(IsMouseDown(3));
    Button(SDL_BUTTON_LEFT, false, 300, 200);
    PumpEvents();
    EXPECT_FALSE(IsMouseDown(1));
    // injected, in window pixels of the nominal size
    InjectMouseMove(640, 480);
    InjectMouseButton(2, true);
    EXPECT_TRUE(IsMouseDown(2));
    InjectMouseButton(2, false);
    InjectMouseButton(2, true);
    InjectMouseButton(2, false);
    // There is no such button: the call must change nothing.
    InjectMouseButton(7, true);
    // The earlier clicks were already read, so only the two injected presses remain.
    EXPECT_EQ(MousePressCount(2), 2);
    EXPECT_EQ(GetMouseX(), 640);
    EXPECT_EQ(GetMouseY(), 480);
    MoveMouse(12, 34);
    EXPECT_EQ(GetMouseX(), 12);
    EXPECT_EQ(GetMouseY(), 34);
}

// Text comes from text events, but Return and Backspace come from key events as 13 and 8. Both
// kinds must land in one queue in the order they happened.
TEST_F(InputTest, TypedCharactersInOrder) {
    Text("ab");
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, true, true);   // a held Return confirms once
    Text("\xc3\xa9\xe2\x82\xac");           // e acute, euro sign
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_BACKSPACE, true, true);   // a held Backspace keeps deleting
    Key(SDL_SCANCODE_KP_ENTER, true);
    // Four UTF-8 bytes must become the single code 0x1F41F and not two surrogate halves.
    Text("\xf0\x9f\x90\x9f");   // outside the BMP
    PumpEvents();
    // Return gives one 13 in spite of its repeat, while Backspace gives two 8s. The two bytes C3
    // A9 decode to (3 << 6) + 0x29 = 0xE9.
    EXPECT_EQ(Typed(), (std::vector<int>{'a', 'b', 13, 0xE9, 0x20AC, 8, 8, 13, 0x1F41F}));
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_KP_ENTER, false);
    Key(SDL_SCANCODE_BACKSPACE, false);
    PumpEvents();
    EXPECT_EQ(KeyPressCount(VK_BACK), 1);   // the repeat typed, but did not count
    // injected: malformed bytes, overlong forms, surrogates and controls are dropped
    InjectText(std::string("x\xff\xc0\xafy\xed\xa0\x80z\x01\x7f\xc3", 13));
    InjectKey(VK_RETURN, true);
    InjectKey(VK_BACK, true);
    InjectKey(VK_BACK, true);   // a second down while held: a repeat
    InjectKey(VK_BACK, false);
    // Of the injected bytes only x, y and z remain. FF is never valid, C0 AF is an overlong slash,
    // ED A0 80 is a surrogate, 01 and 7F are controls, and the final C3 lacks its second byte.
    EXPECT_EQ(Typed(), (std::vector<int>{'x', 'y', 'z', 13, 8, 8}));
    EXPECT_EQ(NextTypedChar(), 0);
    // The injected Return was never released, so it is still held.
    EXPECT_TRUE(IsKeyDown(VK_RETURN));
    EXPECT_EQ(KeyPressCount(VK_BACK), 1);
}

// The request is a latch: set by a close event, cleared by reading. Both events of one click
// arrive before the first read and so collapse into one report; a later request sets it again.
TEST_F(InputTest, CloseIsReportedOncePerRequest) {
    EXPECT_FALSE(CloseRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    Plain(SDL_QUIT);   // one click on the close box gives both
    PumpEvents();
    EXPECT_TRUE(CloseRequested());
    EXPECT_FALSE(CloseRequested());
    Plain(SDL_QUIT);
    PumpEvents();
    EXPECT_TRUE(CloseRequested());
    EXPECT_FALSE(CloseRequested());
    InjectClose();
    EXPECT_TRUE(CloseRequested());
    EXPECT_FALSE(CloseRequested());
}

// Losing focus or entering the background means suspend, and the opposites mean resume. Events are
// queued one by one without merging, and others, such as a window move, leave no trace.
TEST_F(InputTest, FocusEventsBecomeSuspendAndResumeInOrder) {
    EXPECT_EQ(PollEvent(), EVENT_NONE);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Plain(SDL_APP_DIDENTERFOREGROUND);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    Window(SDL_WINDOWEVENT_MOVED);
    PumpEvents();
    EXPECT_EQ(Events(), (std::vector<int>{EVENT_SUSPEND, EVENT_RESUME, EVENT_SUSPEND, EVENT_RESUME, EVENT_SUSPEND}));
    InjectAppEvent(EVENT_RESUME);
    InjectAppEvent(EVENT_SUSPEND);
    // An unknown event code is dropped and does not reach the queue.
    InjectAppEvent(99);
    EXPECT_EQ(Events(), (std::vector<int>{EVENT_RESUME, EVENT_SUSPEND}));
}

// Once the focus is gone the release may go to another window, and a key or button still marked as
// held would stick.
TEST_F(InputTest, RealFocusLossReleasesWhatIsHeld) {
    InjectMouseButton(1, true);
    InjectKey(VK_ESCAPE, true);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    PumpEvents();
    EXPECT_FALSE(IsMouseDown(1));
    EXPECT_FALSE(IsKeyDown(VK_ESCAPE));
    EXPECT_EQ(MousePressCount(1), 1);   // the click itself still counts
    // an injected suspend leaves the held state to the driver
    InjectMouseButton(1, true);
    // Held input is cleared only by the window event, so a driver can keep a button down across a
    // suspend.
    InjectAppEvent(EVENT_SUSPEND);
    EXPECT_TRUE(IsMouseDown(1));
}

// Here real focus and background events are ignored, so the desktop cannot disturb a driven run;
// injected ones still pass.
TEST_F(InputTest, HeadlessTrustsOnlyInjectedActivationEvents) {
    PlatformOptions opt;
    opt.headless = true;
    // Takes effect after InputInit has already run: the option must be looked at when events are
    // handled.
    PlatformConfigure(opt);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    PumpEvents();
    EXPECT_EQ(PollEvent(), EVENT_NONE);
    InjectAppEvent(EVENT_SUSPEND);
    EXPECT_EQ(Events(), std::vector<int>{EVENT_SUSPEND});
}

// Names are matched without regard to case. Function keys run from F1 to F12 with no leading zero,
// so f7 gives 112 + 6 = 118. A name without a game code gives 0, even one that SDL knows, such as
// Tab.
TEST_F(InputTest, KeyNamesAsSdlWritesThem) {
    struct Case { const char *name; int vk; };
    const Case cases[] = {
        {"Return", VK_RETURN}, {"Enter", VK_RETURN}, {"Keypad Enter", VK_RETURN}, {"return", VK_RETURN},
        {"Escape", VK_ESCAPE}, {"Space", VK_SPACE}, {"Backspace", VK_BACK}, {"Left", 37}, {"Up", 38},
        {"Right", 39}, {"Down", 40}, {"F1", 112}, {"f7", 118}, {"F10", 121}, {"F12", 123}, {"0", '0'},
        {"1", '1'}, {"9", '9'}, {"A", 'A'}, {"q", 'Q'}, {"Z", 'Z'},
        {"", 0}, {"F0", 0}, {"F13", 0}, {"F01", 0}, {"Fx", 0}, {"Tab", 0}, {"?", 0}, {"Keypad", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(KeyNameToVK(c.name), c.vk) << c.name;
    // every named key can be injected and read back
    for (const Case &c : cases) {
        // 0 means no key, so there is nothing to inject.
        if (!c.vk) continue;
        InjectKey(c.vk, true);
        EXPECT_TRUE(IsKeyDown(c.vk)) << c.name;
        // Several names share one code; without this release the next of them would start with the
        // key already down.
        InjectKey(c.vk, false);
        EXPECT_FALSE(IsKeyDown(c.vk)) << c.name;
    }
}

// MapLogicalToWindow must undo the game's scale, window * logical / physical with the fraction cut
// off. Cutting off in both directions fails: 513 of 1024 on 800 pixels gives 400, which maps back
// to 512. Pixel 401 is right, as 401 * 1024 / 800 = 513.28.
TEST(LogicalToWindow, GameScaleGivesBackEveryLogicalPosition) {
    struct Size { int lw, lh, pw, ph; };
    const Size sizes[] = {
        {1024, 768, 800, 600}, {1366, 768, 1024, 600}, {1024, 768, 600, 450},   // the game's stretched modes
        {800, 600, 1024, 768}, {1024, 768, 1024, 768}, {640, 480, 1366, 768},
    };
    for (const Size &s : sizes) {
        for (int axis = 0; axis < 2; axis++) {
            int lsize = axis ? s.lh : s.lw, psize = axis ? s.ph : s.pw;
            // the logical values some window pixel gives under the game's truncating scale
            std::vector<bool> reachable(lsize, false);
            // On a smaller screen some values are skipped. With 1024 on 800, pixel 3 gives 3 and
            // pixel 4 gives 5, so no pixel gives 4.
            for (int w = 0; w < psize; w++) reachable[(int64_t)w * lsize / psize] = true;
            for (int l = 0; l < lsize; l++) {
                int wx, wy;
                // One axis is tested at a time, with the other held at 0.
                MapLogicalToWindow(axis ? 0 : l, axis ? l : 0, s.lw, s.lh, s.pw, s.ph, wx, wy);
                int w = axis ? wy : wx;
                ASSERT_GE(w, 0);
                ASSERT_LT(w, psize);
                int back = (int)((int64_t)w * lsize / psize);
                // A value that some pixel can give must come back exactly; a skipped one must come
                // back as a direct neighbour.
                if (reachable[l]) ASSERT_EQ(back, l) << s.lw << "x" << s.lh << " on " << s.pw << "x" << s.ph;
                else ASSERT_EQ(std::abs(back - l), 1) << s.lw << "x" << s.lh << " on " << s.pw << "x" << s.ph;
            }
        }
        // positions off the screen go to its edge
        int wx, wy, ex, ey;
        // Both coordinates are off the screen on opposite sides, and must land where logical 0 and
        // the last row land.
        MapLogicalToWindow(-50, s.lh + 70, s.lw, s.lh, s.pw, s.ph, wx, wy);
        MapLogicalToWindow(0, s.lh - 1, s.lw, s.lh, s.pw, s.ph, ex, ey);
        EXPECT_EQ(wx, ex);
        EXPECT_EQ(wy, ey);
    }
    // the samples the game's own mouse scaling is checked with
    int wx, wy;
    MapLogicalToWindow(513, 385, 1024, 768, 800, 600, wx, wy);
    EXPECT_EQ(wx * 1024 / 800, 513);
    EXPECT_EQ(wy * 768 / 600, 385);
    // These divide evenly: 512 * 600 / 1024 = 300 and 384 * 450 / 768 = 225, so no rounding up may
    // push them a pixel further.
    MapLogicalToWindow(512, 384, 1024, 768, 600, 450, wx, wy);
    EXPECT_EQ(wx, 300);
    EXPECT_EQ(wy, 225);
    // the current display's sizes
    if (PhysicalWidth() > 0 && PhysicalHeight() > 0 && LogicalWidth() > 200 && LogicalHeight() > 200) {
        // Reached only when a display has sizes; the condition also keeps the divisions below from
        // dividing by zero and the point inside the logical screen.
        LogicalToWindow(100, 200, wx, wy);
        EXPECT_EQ(wx * LogicalWidth() / PhysicalWidth(), 100);
        EXPECT_EQ(wy * LogicalHeight() / PhysicalHeight(), 200);
    }
}

}  // namespace
