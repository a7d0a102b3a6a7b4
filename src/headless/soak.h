// Random play for the headless runner: `soak FRAMES SEED` lets FRAMES frames of seeded
// random input pass (clicks, drags, right clicks, keys, typed text, suspends, resumes,
// close requests), now and then steering toward a button or starting a level or a story.
// The same seed replays the same run.
#pragma once
#include <cstdint>

// Starts a soak (prints soak-seed=SEED). False when frames < 1.
bool soakstart(long frames, uint64_t seed);
// True while a soak is running.
bool soakrunning();
// One frame of random play; called by the runner once per frame while soakrunning().
// The last frame prints the figures and the check of the user folder.
void soakframe();
// Failures found so far (a file that does not hold what the game saved, a damaged player file).
int soakreports();
