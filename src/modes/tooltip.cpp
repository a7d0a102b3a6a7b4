// The level tooltip of the adventure map: which level a point is and what waits there.
#include "modes/tooltip.h"

#include <string>

#include "frame/display.h"
#include "frame/images.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "frame/settings.h"
#include "game/levels.h"
#include "game/match3.h"
#include "game/players.h"
#include "menus/menu.h"
#include "modes/map.h"

// Works from the map's shared hover state (level, section, slot and position). Without a valid
// hovered point it draws nothing and leaves the drawing state alone.
int drawleveltooltip(float alpha) {
    int level = hoverlevel;
    // These ranges guard the table lookups below.
    if (level < 1 || level > 200 || mapsection < 1 || mapsection > 5 || hoverslot < 1 || hoverslot > 100) return 0;
    // 1: beside the point, kept on the screen
    int tx = hoverx + 220;
    // With screenw 1024 and hoverx 900, tx is 1120, beyond 804, so the panel flips to the left
    // side at 680.
    if (tx < 220) tx = 220;
    int ty = hovery;
    if (ty < 150) ty = 150;
    if (tx > screenw - 220) tx = hoverx - 220;
    if (ty > screenh - 150) ty = screenh - 150;
    // 2: as opaque as the point glows
    int g = mappointglow[mapsection][hoverslot];
    SetBlend(BLEND_ALPHA);
    // At alpha 1 a glow of 20 gives full opacity.
    SetAlpha(alpha * g * 0.05f);
    // 3: the panel
    SetDrawScale(0.5f, 0.4f);
    drawimg(popupmediumimage, (float)tx, (float)ty);
    SetDrawScale(1, 1);
    // 4: what the level holds
    int n = levelscene[level];
    std::string c = "- " + menutext(14, 2) + " " + std::to_string(level);
    int kind = leveltype[level];
    if (kind == 1) {
        draw_map_match3(tx, ty);
        drawtext(c + " -", (float)tx, (float)(ty - 113), 3, 7);
        int r = currentplayer >= 1 && currentplayer <= 15 ? playerstars[currentplayer][level] : 0;
        // Entry 0 is unused. Two stars give images 2, 2, 1; three stars switch all of them to
        // image 3.
        int img[4] = {0, 1, 1, 1};
        if (r == 1) img[1] = 2;
        if (r == 2) img[1] = img[2] = 2;
        if (r == 3) img[1] = img[2] = img[3] = 3;
        SetDrawScale(0.4f, 0.4f);
        for (int k = 1; k <= 3; k++) drawimg(starimages[img[k]], (float)(tx + 35 + 30 * k), (float)(ty - 105));
    } else if (kind == 3) {
        // Texts come in groups of four per scene, the title second: scene 3 reads item 10.
        drawtext(c + " - " + gametext(5, 4 * n - 2), (float)tx, (float)(ty - 113), 3, 7);
        drawimg(mappreviewimage, (float)tx, (float)(ty - 7));
        SetDrawScale(0.6f, 0.6f);
        // Drawn after the preview so that the object lies on top of it.
        drawimg(mappreviewobjectimage, (float)tx, (float)(ty - 7));
    } else if (kind == 2) {
        drawtext(c + " - " + gametext(6, 4 * n - 2), (float)tx, (float)(ty - 113), 3, 7);
        drawimg(mappreviewimage, (float)tx, (float)(ty - 7));
    }
    // 5: the drawing state put back
    SetDrawScale(1, 1);
    SetAlpha(1);
    return 0;
}
