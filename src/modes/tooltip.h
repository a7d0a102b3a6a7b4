// The level tooltip of the adventure map.
#pragma once

// Draws the panel of the hovered level beside its point, as opaque as the point's glow times
// alpha; leaves scale 1 and alpha 1.
int drawleveltooltip(float alpha);
