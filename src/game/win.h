// Level-won sequence.
#pragma once

extern int wincounter;   // frames of the running win sequence, 0 none
