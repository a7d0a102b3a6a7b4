// Input polling and suspend.
#include "frame/input.h"

#include "frame/display.h"
#include "frame/popup.h"
#include "platform/platform.h"

// Polls the mouse and Esc into globals that the rest of the frame reads; mainloopframe calls
// checkinput before doall.
int mousex = 0, mousey = 0;
int mousehit1 = 0, mousehit2 = 0;
int mousedown1 = 0, mousedown2 = 0;
int mousedown1frames = 0, mousedown2frames = 0;
int keyenter = 0;
int keyesc = 0;
int escguard = 0;
int keyf1 = 0, keyf2 = 0, keyf3 = 0, keyf4 = 0;
int keyf7 = 0;
int key1 = 0, key2 = 0, key3 = 0;
int inputenabled = 0;
int appsuspended = 0;

// placeholder: the mouse, Esc and the close request only; no suspend handling.
int checkinput() {
    // Cleared even while inputenabled is 0, so no old click survives; the pointer position keeps
    // its last value.
    mousehit1 = mousehit2 = mousedown1 = mousedown2 = 0;
    if (inputenabled == 1) {
        mousex = GetMouseX();
        mousey = GetMouseY();
        // Scales window pixels to logical units, multiplying first to limit rounding loss: 100 in
        // a 683 wide window with screenw 1366 gives 200.
        if (windoww > 0 && windoww != screenw) mousex = mousex * screenw / windoww;
        if (windowh > 0 && windowh != screenh) mousey = mousey * screenh / windowh;
        mousehit1 = MousePressCount(1);
        mousehit2 = MousePressCount(2);
        mousedown1 = IsMouseDown(1) ? 1 : 0;
        mousedown2 = IsMouseDown(2) ? 1 : 0;
    }
    keyesc = IsKeyDown(VK_ESCAPE) ? 1 : 0;
    if (CloseRequested()) openpopup(99);
    while (PollEvent() != EVENT_NONE) {
    }
    return 0;
}
