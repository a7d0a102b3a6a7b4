// Frame state shared by every screen: the frame counter, the screen centre, the timers, the
// pause flag and the cursor image; the platform start-up and the frame statistics.
#include "frame/mainloop.h"

#include "platform/platform.h"

// Starts the program and runs its loop: start-up prepares the folder, settings, display and
// content, then frames repeat until quitrequested is 1. Each frame polls input before doall, so
// the screens see fresh clicks, and then presents the picture and waits on looptimer. Within doall
// the fade is stepped first, the current screen is drawn next, and the pause overlay and cursor go
// on top.
int framecount = 0;
int quitrequested = 0;
int centerx = 0;
int centery = 0;
int uioffsetx = 0;
int fps = 0;
int fpsframes = 0;
int fpslasttick = 0;
int paused = 0;
Timer looptimer = nullptr;
Timer fpstimer = nullptr;
Timer playtimer = nullptr;
Image cursorimage = nullptr;
Image logoimages[4] = {};
int cursorshownonce = 0;

int startplatform() {
    static bool started = false;
    if (!started) {
        started = true;
        PlatformInit();
    }
    return 0;
}

// Counts frames until fpstimer ticks, then publishes the count: 50 calls between two ticks give
// fps 50. If a slow frame spans several ticks, fpslasttick jumps to the newest one and the count
// covers the whole gap.
int stattime() {
    fpsframes++;
    int ticks = TimerTicks(fpstimer);
    if (ticks > fpslasttick) {
        fpslasttick = ticks;
        fps = fpsframes;
        fpsframes = 0;
    }
    return 0;
}
