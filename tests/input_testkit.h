// Shared set-up for the tests of the input polling: input on, no pause, not suspended, no Esc
// guard, a fresh user folder named after `tmpl` (a mkdtemp pattern), and one frame polled with
// nothing held.
#pragma once
#include <unistd.h>

#include <string>

#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/settings.h"
#include "platform/platform.h"

// One frame of input: the events pumped, then polled.
inline void InputFrame() {
    PumpEvents();
    checkinput();
}

inline void StartInputTest(const std::string &tmpl) {
    inputenabled = 1;
    paused = -1;
    appsuspended = 0;
    escguard = 0;
    std::string t = tmpl;
    userpath = std::string(mkdtemp(&t[0])) + "/";
    FlushKeyboard();
    InputFrame();
}
