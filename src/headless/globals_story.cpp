// The story screen's globals for the headless runner's `print`.
#include <string>

#include "headless/globals_table.h"
#include "modes/story.h"

namespace {

// Turns the story screen's counters and line arrays into printable text. The adder registers the
// entries before main, and the array entries share one helper that joins a range of elements.
std::string list(const int *v, int from, int to) {
    std::string s;
    // Both ends are included: from 1 to 3 gives v[1],v[2],v[3], so v must reach index to.
    for (int i = from; i <= to; i++) s += (i > from ? "," : "") + std::to_string(v[i]);
    return s;
}

HeadlessGlobalsAdder storyglobals({
    {"storynr", [] { return std::to_string(storynr); }},
    {"storyclock", [] { return std::to_string(storyclock); }},
    {"storyend", [] { return std::to_string(storyend); }},
    {"storyending", [] { return std::to_string(storyending); }},
    {"chapterbanner", [] { return std::to_string(chapterbanner); }},
    {"textfieldy", [] { return std::to_string((int)textfieldy); }},
    {"linestart", [] { return list(linestart, 1, 20); }},
    {"lineend", [] { return list(lineend, 1, 20); }},
    {"talkcounter", [] { return list(talkcounter, 1, 10); }},
});

}  // namespace
