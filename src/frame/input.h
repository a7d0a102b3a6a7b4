// Input polling and suspend.
#pragma once

extern int mousex, mousey;                     // pointer in logical coordinates
extern int mousehit1, mousehit2;               // presses since the previous poll
extern int mousedown1, mousedown2;             // 1 while held
extern int mousedown1frames, mousedown2frames; // polled frames held without a break
extern int keyenter;                           // 1 while Enter is held
extern int keyesc;                             // 1 while Esc is held; consumers set it to 0
extern int escguard;                           // 30 in the frame Esc went down, then counting down
extern int escpressed;                         // 1 only in the frame Esc went down (up at the previous poll); consumers set it to 0
extern int keyf1, keyf2, keyf3, keyf4;         // 1 while held
extern int keyf7;                              // 1 while held: the text tables are reloaded
extern int key1, key2, key3;                   // 1 in the frame after the key was pressed
extern int inputenabled;                       // 1 once the mouse is polled
extern int appsuspended;                       // 0 active, 1 activation lost, 2 that loss handled

int checkinput();
int endonsignal();   // saves as the quit popup's Yes does and ends the program (status 0)
