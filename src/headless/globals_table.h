// Named game globals that a headless script can print.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

struct HeadlessGlobal {
    const char *name;
    std::function<std::string()> value;
};

const HeadlessGlobal *FindHeadlessGlobal(const std::string &name);

// Each screen's own printable globals live in a file of their own under src/headless/
// (globals_<topic>.cpp) and join the table with a static instance of this:
//   static HeadlessGlobalsAdder mapglobals({{"mapsection", [] { return std::to_string(mapsection); }}});
struct HeadlessGlobalsAdder {
    explicit HeadlessGlobalsAdder(std::initializer_list<HeadlessGlobal> entries);
};
void HeadlessRequestQuit();   // ends the main loop after the current frame
