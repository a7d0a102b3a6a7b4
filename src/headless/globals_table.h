// Named game globals that a headless script can print.
#pragma once
#include <functional>
#include <string>

struct HeadlessGlobal {
    const char *name;
    std::function<std::string()> value;
};

const HeadlessGlobal *FindHeadlessGlobal(const std::string &name);
void HeadlessRequestQuit();   // ends the main loop after the current frame
