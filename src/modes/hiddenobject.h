// Hidden-object scenes: an object broken into parts that lie hidden over the scene; found parts
// spiral into the outline at the bottom, the complete object is revealed with a light sweep, a
// hint bubble circles a part still hidden, and in developer mode the hidden positions can be
// edited and written back.
#pragma once
#include <string>
#include "platform/platform.h"

// ---------------------------------------------------------------- parts 1..30 (a scene uses 1..K)
extern int hoactive[31];            // 1 when the part belongs to the scene
extern int hotargetx[31], hotargety[31];   // the part's place in the object, from the object origin
extern float hopartx[31], hoparty[31];     // position; while hidden in the 1366 layout (+ uioffsetx)
extern float hopartrot[31];         // rotation in degrees
extern float hopartalpha[31];       // 0.7 while hidden, rising to 1 in flight
extern float hoflytox[31], hoflytoy[31];   // flight target
extern int hoflash[31];             // 0 not placed; 1..29 placing flash; 30 and up placed and settled
extern int hofilex[31], hofiley[31], hofilerot[31];   // hidden position and rotation of the file
extern Image hopartimages[31];      // "data\hiddenobject\N\partI.png"

// ---------------------------------------------------------------- the scene
extern int hoobjectw, hoobjecth;    // object size
extern int hoobjectx, hoobjecty;    // centre of the outline (every frame, drawhoblock)
extern int hooriginx, hooriginy;    // object origin on screen
extern int horevealx, horevealy;    // centre of the revealed object
extern int hinttimer;               // frames toward the next hint, 0..200
extern int hintstate;               // 0 none; 1..999 growing; 1000 ready; above clickable
extern int hinthover;               // hover glow 0..10
extern int hintpart;                // the part circled by the hint
extern int hintcircle;              // frames of the circle animation 1..29; 0 none
extern float hohintx, hohinty;      // hint bubble position
extern int hopartclicked;           // 1 when a click found a part this frame
extern int hohintclicked;           // 1 when a click took the hint this frame
extern int hoeditlastheld;          // position editor: right-button frames of the previous frame
extern int hoeditgrabx, hoeditgraby;   // grab offset of the dragged part
extern int hoeditpart;              // the part the editor drags (the topmost under the press), 0 none
extern int hoeditmoved;             // 1 once a part was moved or turned since the file was written

extern Image houi1024, houi1280, houi1366;   // bottom bars (left halves), drawn by the HUD
extern Image hohintbubble;          // "data\hiddenobject\hintbubble1.png", handle (60, 120)
extern Image hoblockimage;          // the outline
extern Image hoobjectimage;         // the whole object
extern Image hoobjectstrips;        // the object as strips 2 pixels wide

int loadhiddenobjectstuff_dynamic();
int deletehiddenobjectstuff_dynamic();
int loadhopositions();
int savehopositions();
int sethopart(int part, float targetx, float targety, float x, float y, float rotation);
int preparelevelhiddenobject();
int showhiddenobject();
int updatehoparts();
int drawhohidden();
int drawhoblock();
int drawhoplaced();
int drawhoflying();
int dohohint();
int playhomisssound();
int dohocomplete();

// ---------------------------------------------------------------- pieces, for callers and tests
int hoscene();                      // levelscene of gamelevel on a hidden-object level, else 0
int hopartcount(int scene);         // K: 12 for scenes 1 and 2, 8 for 3..9, 0 otherwise
int hoscenetarget(int scene, int part, int &x, int &y);   // the table's target of a part
int sethoscenevalues();             // outline centre, origin and reveal centre for this frame
std::string hopositionspath(int scene);
float hopartscreenx(int part);      // where a hidden part is drawn and tested (sway included)
int hostateof(int part);            // hostate of the current player (slot 0 when there is none)
int hocomplete();                   // 1 when every part of the scene is placed and flashed long enough
