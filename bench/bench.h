// Benchmark cases of coralvane2-bench. Each file of bench/ may add cases with BENCH_CASE; the
// one main() in bench_main.cpp runs them all, or those named on its command line, in the order
// they were registered. A case prints its own results, one "name: value" line each.
#pragma once

#include <string>

typedef void (*BenchFunction)();
int registerbench(const char *name, BenchFunction fn);

#define BENCH_CASE(ident, label)                                  \
    static void ident();                                          \
    static const int ident##_registered = registerbench(label, ident); \
    static void ident()

// Shared by the cases: the program folder given to main (the build folder with data/).
extern std::string benchprogramfolder;

// A new folder under /tmp named after stem; every one made is removed when the benchmark ends.
std::string benchtempfolder(const char *stem);
