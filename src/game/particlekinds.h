// Particle kinds: the motion, look and lifetime of every kind, and the game effects of the kinds
// that act when they arrive (charge flights, deliveries, power-up shots, dynamite).
#pragma once

// One frame of the particle in `slot` under the rule of its kind: move, age, draw, free, act.
// `a` is the alpha in force when the pass began. A kind without a rule is left untouched.
int runparticlekind(int slot, float a);

// A live particle is about to be replaced (slot 1000 of a full pool): whatever it carried is lost.
// A delivery gives its wish back, so that a later removal of the colour can serve it.
int loseparticle(int slot);

// pieces, for the pass, tests and tools
int hasparticlerule(int kind);   // 1 when the pass has a rule for the kind
int decorativekind(int kind);    // 1 for the kinds that are only decoration
int droppedatlowfps(int kind);   // 1 for the decoration freed at once below 10 frames per second
int effectplayer();              // currentplayer when it is a player slot 1..15, else 0
