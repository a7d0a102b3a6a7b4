// Program start, the main loop, the start-up loading of every subsystem and the frame body.
#pragma once

int runprogram();       // program entry: platform start-up, then mainprogram; a second call returns at once
int mainprogram();      // start-up, main loop, end; a second call returns at once
int loadall();          // settings, player profiles and best times, before the display exists
int instmain();         // start-up state, static images and texts, level tables, map points, first screen
int loadmaingraphics(); // the static images and the text tables
int doall();            // one frame of the game

// Pieces of the start-up and of one loop iteration, for drivers and tests.
int startupprogram();   // mainprogram's steps up to and including instmain
int mainloopframe();    // one loop iteration: clear, checkinput, doall, present, wait
int drawpauseoverlay(); // doall's pause overlay step
int drawgamecursor();   // doall's game cursor step
