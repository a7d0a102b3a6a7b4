// Particle pool, bubbles and effect images.
#include "game/particles.h"

#include <cmath>
#include <string>

#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/sound.h"
#include "game/board.h"
#include "game/particlekinds.h"

// Runs two fixed pools of moving pictures, foreground particles and background bubbles, and loads
// the images they use. A slot is free while its key array holds 0, so adding scans for a zero and
// clearing only writes zeros. The burst functions feed the particle pool through addparticle, and
// draweff then hands each live slot to runparticlekind, which holds the rules per kind. Bubbles
// need no such rules: drawbubbles moves, draws and frees them itself. Arrays are indexed from 1.
int partkind[1001];
float partx[1001], party[1001];
float partvx[1001], partvy[1001];
int partage[1001];
int partrot[1001];
int parttarget[1001];
int parttargetrow[1001];
int parttargetcol[1001];

int bubbleactive[101];
float bubblex[101], bubbley[101];
int bubblelayer[101];
int bubblesize[101];

Image glowerimage, bombflareimage, bubbleimage, dynamiteimage, oilsplatimage;
Image fireimage;
Image glbimages[10];
Image gloimages[10];
Image dirtimages[10];
Image effectstarimages[10];

// ---------------------------------------------------------------- images

// A new picture replaces the one the global held.
static void replaceimage(Image &slot, Image img) {
    // The inequality test keeps a picture that is assigned to itself from being freed while still
    // in use.
    if (slot && slot != img) FreeImage(slot);
    slot = img;
}

// Can be called again to reload, because replaceimage frees each picture that is replaced.
int loadeffects() {
    replaceimage(glowerimage, loadimg("data\\effects\\glower.png"));
    replaceimage(bombflareimage, loadimg("data\\effects\\bombflare.png"));
    replaceimage(bubbleimage, loadimg("data\\effects\\bubble.png"));
    replaceimage(dynamiteimage, loadimg("data\\effects\\dynamite.png"));
    replaceimage(oilsplatimage, loadimg("data\\effects\\oilsplat.png"));
    replaceimage(fireimage, loadanimimg("data\\effects\\fire.png", 50, 70, 12));
    for (int n = 1; n <= 9; n++) {
        // One suffix serves four families: n = 3 gives glb3.png, glo3.png, dirt3.png and
        // star3.png.
        std::string k = std::to_string(n) + ".png";
        replaceimage(glbimages[n], loadimg("data\\effects\\glb" + k));
        replaceimage(gloimages[n], loadimg("data\\effects\\glo" + k));
        replaceimage(dirtimages[n], loadimg("data\\effects\\dirt" + k));
        replaceimage(effectstarimages[n], loadimg("data\\effects\\star" + k));
    }
    return 0;
}

// ---------------------------------------------------------------- the pool

int clearparticles() {
    // Only the kind is cleared, since addparticle rewrites the other fields when it takes a slot.
    // loseparticle is not called, so carried deliveries are not given back here.
    for (int i = 1; i <= 1000; i++) partkind[i] = 0;
    return 0;
}

// Target fields start at 0, so a caller that needs them must set them afterwards through the
// returned slot.
int addparticle(float x, float y, int kind, float vx, float vy) {
    int i = 1;
    while (i < 1000 && partkind[i] != 0) i++;
    // slot 1000 may still hold a live particle: it is replaced, and whatever it carried is lost
    if (i == 1000 && partkind[i] != 0) loseparticle(i);
    partkind[i] = kind;
    partx[i] = x;
    party[i] = y;
    partvx[i] = vx;
    partvy[i] = vy;
    partage[i] = 0;
    parttarget[i] = 0;
    parttargetrow[i] = 0;
    parttargetcol[i] = 0;
    partrot[i] = RandomInt(1, 360);
    // small glows start part-way through their life
    if (kind < 200) partage[i] = RandomInt(0, 50);
    return i;
}

int countparticles() {
    int n = 0;
    for (int i = 1; i <= 1000; i++)
        if (partkind[i] != 0) n++;
    return n;
}

int draweff() {
    float a = GetAlpha();
    // Slots run in ascending order: a particle added during the pass runs in this same pass if its
    // slot lies ahead, otherwise in the next one.
    for (int slot = 1; slot <= 1000; slot++) {
        if (partkind[slot] <= 0) continue;
        // Scale is reset per particle so that one kind's scaling cannot carry over to the next.
        SetDrawScale(1, 1);
        runparticlekind(slot, a);
    }
    SetDrawScale(1, 1);
    SetAlpha(a);
    SetBlend(BLEND_ALPHA);
    return 0;
}

// ---------------------------------------------------------------- bursts

int addbubbleburst(float x, float y, int count, int sound) {
    if (sound == 2) boardsound(SND_BLUBBER, TruncToInt(x));
    else if (sound == 1) boardsound(SND_BLUBBER2, TruncToInt(x));
    // Any sound value other than 1 or 2 gives a silent burst.
    for (int k = 1; k <= count; k++) addparticle(x, y, 21000, 0, 0);
    return 0;
}

int addoilsplash(int x, int y) {
    for (int k = 1; k <= 20; k++) {
        int dx = RandomInt(-20, 20), dy = RandomInt(-20, 10);
        // Speed follows the offset, so drops fly away from the centre: dx = 20 gives 2 pixels per
        // frame. Kind 108 is below 200, so each also starts at a random age.
        addparticle((float)(x + dx), (float)(y + dy), 108, dx * 0.1f, dy * 0.1f);
    }
    for (int k = 1; k <= 5; k++) {
        int dx = RandomInt(-20, 20), dy = RandomInt(-20, 10);
        addparticle((float)(x + dx), (float)(y + dy), 839, 0, 0);
    }
    return 0;
}

int addstarburst(int x, int y, int colour) {
    for (int k = 1; k <= 5; k++) {
        int dx = RandomInt(-20, 20), dy = RandomInt(-20, 6);
        // The colour selects the kind: colour 3 gives 843 here and 103 in the loop below.
        addparticle((float)(x + dx), (float)(y + dy), 840 + colour, dx * 0.3f, dy * 0.3f);
    }
    for (int k = 1; k <= 20; k++) {
        int dx = RandomInt(-20, 20), dy = RandomInt(-20, 6);
        addparticle((float)(x + dx), (float)(y + dy), 100 + colour, dx * 0.3f, dy * 0.3f);
    }
    return 0;
}

// ---------------------------------------------------------------- background bubbles

int clearbubbles() {
    for (int j = 1; j <= 100; j++) bubbleactive[j] = 0;
    return 0;
}

int addbubble(int x, int y, int size) {
    for (int j = 1; j <= 99; j++) {
        if (bubbleactive[j] != 0) continue;
        bubblex[j] = (float)x;
        bubbley[j] = (float)y;
        bubblelayer[j] = RandomInt(2, 30);
        bubbleactive[j] = 1;
        bubblesize[j] = size;
        return 0;
    }
    return 0;   // all 99 busy: the bubble is not made
}

int countbubbles() {
    int n = 0;
    for (int j = 1; j <= 100; j++)
        if (bubbleactive[j] > 0) n++;
    return n;
}

// An angle of the frame counter, kept small so it stays precise however long the game runs.
static float degrees(double a) { return (float)std::fmod(a, 360.0); }

int drawbubbles() {
    float a = GetAlpha();
    // back to front: the deeper layers first
    for (int L = 1; L <= 30; L++) {
        for (int j = 1; j <= 100; j++) {
            if (bubbleactive[j] <= 0 || bubblelayer[j] != L) continue;
            // Counting up keeps the key positive, so the bubble stays in use until it leaves the
            // screen.
            bubbleactive[j]++;
            SetAlpha(a * L * 0.033f);
            float s = L * 0.033f * (0.5f + bubblesize[j] * 0.05f);
            // Smaller sizes wobble faster: size 5 turns 4 degrees per frame count, while size 15
            // does not wobble at all.
            float w = degrees((double)framecount * (15 - bubblesize[j]) * 0.4);
            // Cosine for width and sine for height put the two out of step, so the bubble squashes
            // and stretches.
            SetDrawScale(0.3f * s * (0.9f + 0.1f * CosDeg(w)), 0.3f * s * (0.9f + 0.1f * SinDeg(w)));
            drawimg(bubbleimage, bubblex[j], bubbley[j]);
            // The slot number varies the sway rate and phase, so bubbles do not drift in unison. j
            // starts at 1, which keeps the remainder valid.
            bubblex[j] += 0.02f * L * SinDeg(degrees((double)framecount * (10 + (30 % j)) * 0.1 + j * 33));
            // Nearer layers rise faster: 1.5 pixels per call in layer 30, 0.1 in layer 2. Bubbles
            // stand still when this function is not called.
            bubbley[j] -= 0.05f * L;
            if (bubbley[j] < -40) bubbleactive[j] = 0;
        }
    }
    SetDrawRotation(0);
    SetAlpha(a);
    SetDrawScale(1, 1);
    return 0;
}
