// Input polling and suspend: once per frame the mouse and the keys are read
// into globals, the close button opens the quit popup, and losing activation
// pauses the game; a signal asking the program to end saves and ends it.
#include "frame/input.h"

#include "frame/display.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/texts.h"
#include "game/players.h"
#include "platform/platform.h"

int mousex, mousey;
int mousehit1, mousehit2;
int mousedown1, mousedown2;
int mousedown1frames, mousedown2frames;
int keyenter;
int keyesc;
int escguard;
int escpressed;
static int escwasdown;
int keyf1, keyf2, keyf3, keyf4;
int keyf7;
int key1, key2, key3;
int inputenabled;
int appsuspended;

// Window pixels to logical units. The 1024 x 600 mode uses the factor 1.33398.
static int scalemouse(int v, int logical, int physical, bool mode4x) {
    if (physical <= 0 || logical == physical) return v;
    if (mode4x) return TruncToInt((float)v * 1.33398f);
    return (int)((long long)v * logical / physical);
}

// Asked to end by a signal (a logout, `kill`, Ctrl+C, the terminal closed): saved as the quit
// popup's Yes saves (the player, then the settings the popup's opening saves), and the program
// ends with status 0. The window's close box still asks first.
int endonsignal() {
    if (currentplayer > -1) saveplayer(currentplayer, 1);
    savesettings(0);
    DebugLine("Coralvane 2 ends on signal " + std::to_string(EndSignal()) + ", the game saved.");
    EndProgram(0);
}

int checkinput() {
    mousehit1 = mousehit2 = 0;
    mousedown1 = mousedown2 = 0;
    keyenter = 0;
    keyesc = 0;
    keyf1 = keyf2 = keyf3 = keyf4 = keyf7 = 0;

    // A key or button tapped between two polls reads down in this frame only.
    InputPoll();

    if (inputenabled == 1) {
        int wx = GetMouseX(), wy = GetMouseY();
        bool mode4x = windoww == 1024 && windowh == 600 && screenw == 1366;
        mousex = scalemouse(wx, screenw, windoww, mode4x);
        mousey = scalemouse(wy, screenh, windowh, false);
        mousehit1 = MousePressCount(1);
        mousehit2 = MousePressCount(2);
        mousedown1 = IsMouseDown(1) ? 1 : 0;
        mousedown2 = IsMouseDown(2) ? 1 : 0;
        mousedown1frames = mousedown1 ? mousedown1frames + 1 : 0;
        mousedown2frames = mousedown2 ? mousedown2frames + 1 : 0;
    }

    keyenter = IsKeyDown(VK_RETURN) ? 1 : 0;

    if (escguard > 0) escguard--;
    keyesc = IsKeyDown(VK_ESCAPE) ? 1 : 0;
    if (keyesc == 1 && escguard == 0) escguard = 30;
    // Released and pressed again between two polls is a new press too.
    int escpresses = KeyPressCount(VK_ESCAPE);
    escpressed = keyesc == 1 && (escwasdown == 0 || escpresses > 0) ? 1 : 0;
    escwasdown = keyesc;

    keyf4 = IsKeyDown(VK_F4) ? 1 : 0;
    keyf3 = IsKeyDown(VK_F3) ? 1 : 0;
    keyf2 = IsKeyDown(VK_F2) ? 1 : 0;
    keyf1 = IsKeyDown(VK_F1) ? 1 : 0;
    keyf7 = IsKeyDown(VK_F7) ? 1 : 0;

    key1 = KeyPressCount(VK_1) != 0 ? 1 : 0;
    key2 = KeyPressCount(VK_2) != 0 ? 1 : 0;
    key3 = KeyPressCount(VK_3) != 0 ? 1 : 0;

    if (keyf7 == 1) {
        loadmenutexts();
        loadstorytexts();
        loadgametexts();
    }

    if (EndSignal() != 0) endonsignal();
    if (CloseRequested()) openpopup(POPUP_QUIT);

    for (int ev = PollEvent(); ev != EVENT_NONE; ev = PollEvent()) {
        if (ev == EVENT_SUSPEND) appsuspended = 1;
        else if (ev == EVENT_RESUME) appsuspended = 0;
    }

    if (appsuspended == 1 && paused == -1) {
        appsuspended = 2;
        paused = 1;
        if (currentplayer > -1 && (screen == SCREEN_GAME || screen <= SCREEN_MENU)) saveplayer(currentplayer, 1);
        savesettings(0);
        minimizewindow(mainwindow);
        if (musicchannel) PauseChannel(musicchannel);
    }
    return 0;
}
