// The map editor (developer mode): places the level points of the shown map section and writes
// them to the points file.
#include "modes/mapeditor.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/textdraw.h"
#include "menus/menu.h"
#include "modes/map.h"

// Whether the point in slot i of section s lies under the pointer, tested with a pointer mask at
// the editor's enlarged scale.
static bool pointundermouse(int s, int i, Image mask) {
    int t = mappointtype[s][i];
    if (t <= 0) return false;
    if (t != 1 && t != 3 && t != 5) t = 1;
    int px = TruncToInt(mappointx[s][i] * mapscalex);
    int py = TruncToInt(mappointy[s][i] * mapscaley);
    SetDrawScale(1.2f, 1.2f);
    bool hit = ImagesOverlap(mappointimages[t], (float)px, (float)py, 0, mask, (float)mousex, (float)mousey, 0);
    SetDrawScale(1, 1);
    return hit;
}

int domapeditor() {
    int s = mapsection;
    if (s < 1 || s > 5) return 0;
    int grab = 0;
    // 1: grab, or add on empty ground
    if (mousedown1 == 1) {
        bool mayadd = true;
        int mx = TruncToInt(mousex * mapmousescalex);
        int my = TruncToInt(mousey * mapmousescaley);
        for (int i = 1; i <= 100; i++)
            if (pointundermouse(s, i, coll3image)) {
                mayadd = false;
                grab = i;
            }
        // the two edge tabs and the bar are no ground for points
        SetDrawScale(1, 1);
        if (ImagesOverlap(buttonimages[6], 50, (float)centery, 0, coll2image, (float)mousex, (float)mousey, 0) ||
            ImagesOverlap(buttonimages[4], (float)(screenw - 50), (float)centery, 0, coll2image, (float)mousex,
                          (float)mousey, 0) ||
            mousey > screenh - 60)
            mayadd = false;
        if (mayadd && mousehit1 == 1) addmappoint(mx, my, 1);
        // 2: a grabbed point follows the pointer
        if (grab > 0) {
            mappointx[s][grab] = mx;
            mappointy[s][grab] = my;
        }
    }
    // 3: Esc deletes what lies under the pointer
    bool deleted = false;
    if (keyesc == 1)
        for (int i = 1; i <= 100; i++)
            if (pointundermouse(s, i, coll2image)) {
                mappointtype[s][i] = 0;
                deleted = true;
            }
    // 4: the right button turns a point into the next kind
    if (mousehit2 == 1)
        for (int i = 1; i <= 100; i++)
            if (pointundermouse(s, i, coll2image)) {
                int &t = mappointtype[s][i];
                t = t == 1 ? 3 : t == 3 ? 5 : t == 5 ? 1 : t;
            }
    // 5: close the gaps, keeping the order of the points
    if (deleted) {
        int wt[101] = {0}, wx[101] = {0}, wy[101] = {0};
        int n = 0;
        for (int i = 1; i <= 100; i++)
            if (mappointtype[s][i] > 0) {
                n++;
                wt[n] = mappointtype[s][i];
                wx[n] = mappointx[s][i];
                wy[n] = mappointy[s][i];
            }
        for (int i = 1; i <= 100; i++) {
            mappointtype[s][i] = wt[i];
            mappointx[s][i] = wx[i];
            mappointy[s][i] = wy[i];
            if (i > n) mappointglow[s][i] = 0;
        }
        mappointcount[s] = n;
    }
    // 6: the editor's status lines
    drawtext("MAP - Editor active", 120, 50, 1, 1);
    drawtext("mi: " + std::to_string(mappointcount[s]), 120, 70, 1, 1);
    drawtext("di: " + std::to_string(grab), 120, 90, 1, 1);
    return 0;
}
