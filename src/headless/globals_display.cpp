// The display's and the pointer's globals that a headless script can print.
#include <string>

#include "frame/display.h"
#include "frame/input.h"
#include "headless/globals_table.h"

namespace {

std::string I(int v) { return std::to_string(v); }

HeadlessGlobalsAdder displayglobals({
    {"mousex", [] { return I(mousex); }},
    {"mousey", [] { return I(mousey); }},
    {"windoww", [] { return I(windoww); }},
    {"windowh", [] { return I(windowh); }},
});

}  // namespace
