// Game images and backgrounds.
#pragma once

extern int currentbg;   // number of the background now loaded, 0 none
