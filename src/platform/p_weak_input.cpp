// Temporary weak no-op definitions until the SDL input layer lands.
// Delete this file once p_input.cpp defines everything.
#include "platform/p_internal.h"
// The linker drops a definition marked this way when another object file has an ordinary one with
// the same signature; the choice is made function by function.
#define W __attribute__((weak))
W void InputInit() {}
W void PumpEvents() {}
W int GetMouseX() { return 0; }
W int GetMouseY() { return 0; }
W int MousePressCount(int) { return 0; }
W bool IsMouseDown(int) { return false; }
W void MoveMouse(int, int) {}
W void SetMouseVisible(bool) {}
W bool IsKeyDown(int) { return false; }
W int KeyPressCount(int) { return 0; }
W void FlushKeyboard() {}
W int NextTypedChar() { return 0; }
W bool CloseRequested() { return false; }
// A loop that drains events until EVENT_NONE ends on its first call.
W int PollEvent() { return EVENT_NONE; }
W void InjectMouseMove(int, int) {}
W void InjectMouseButton(int, bool) {}
W void InjectKey(int, bool) {}
W void InjectText(const std::string &) {}
W void InjectClose() {}
W void InjectAppEvent(int) {}
W int KeyNameToVK(const std::string &) { return 0; }
// One to one, so logical (10, 20) gives window (10, 20); both outputs are set.
W void LogicalToWindow(int lx, int ly, int &wx, int &wy) { wx = lx; wy = ly; }
