// Order fish: the fish around the board that wish for colours.
#include "game/orders.h"

#include "frame/images.h"
#include "frame/mainloop.h"
#include "frame/sound.h"
#include "game/board.h"
#include "game/gamescreen.h"
#include "game/particles.h"
#include "game/fishswarm.h"
#include "game/players.h"

// Runs the wishes of the fish around the board from arrival to departure. addorder fills a slot
// with random wishes, deliverorder reserves one wish and sends a particle towards it, and
// arriveorder clears that wish once the particle lands. updateorders ages and draws each fish,
// publishes the wish positions the particles home in on, and frees or refills a slot whose wishes
// are all gone. The link between these steps is the pair orderwish and orderdelivery of the
// current board player.
int orderlost[21];
float wishx[21][7];
float wishy[21][7];
int orderslots;
int ordertarget;

// Glow colour of a delivery by item colour 1..5.
static const int deliveryglow[6] = {0, 2, 4, 1, 9, 5};

// Colour 3, for example, has glow 4 and so gives kind 10404; arriveorder finds the colour again by
// comparing kinds.
int deliverykind(int colour) { return (colour >= 1 && colour <= 5) ? 10400 + deliveryglow[colour] : 0; }

int orderpatience(int level) {
    if (level >= 23 && level <= 49) return 1;
    if (level >= 100 && level <= 121) return 2;
    return 0;
}

// Slot 0 asks for the first empty slot of 1..19, with 20 as the fallback. An explicit slot is
// overwritten, which is how updateorders replaces a fish that has just left.
int addorder(int x, int y, int size, int slot) {
    if (size < 1 || size > 3) return 0;   // only fish of one to three wishes exist
    if (slot < 0 || slot > 20) return 0;
    int p = boardplayer();
    if (slot == 0) {
        slot = 20;
        for (int s = 1; s <= 19; s++)
            if (ordersize[p][s] == 0) {
                slot = s;
                break;
            }
    }
    orderlost[slot] = 0;
    ordersize[p][slot] = size;
    orderx[p][slot] = x;
    ordery[p][slot] = y;
    // The negative start hides the fish: updateorders skips it until the count passes zero, and
    // deliverorder ignores it as well.
    orderwait[p][slot] = -RandomInt(20, 50);
    // Unused wishes must be zero because the leaving test reads wishes 1..3 whatever the size.
    // Clearing the delivery marks makes a particle still flying to the slot's former fish arrive
    // without effect.
    for (int w = 1; w <= 6; w++) {
        orderwish[p][slot][w] = 0;
        orderdelivery[p][slot][w] = 0;
    }
    for (int w = 1; w <= size; w++) orderwish[p][slot][w] = randomcolour();
    if (size == 1) {
        int r = RandomInt(1, 5);
        orderkind[p][slot] = r <= 2 ? RandomInt(7, 8) : RandomInt(13, 16);
    } else if (size == 2) {
        orderkind[p][slot] = RandomInt(1, 2);
    } else {
        orderkind[p][slot] = RandomInt(3, 4);
    }
    if (slot > orderslots) orderslots = slot;
    return 0;
}

// Picks the longest-waiting visible fish that has an unreserved wish of this colour. The
// comparison is strict, so a tie goes to the lowest slot and, within a fish, to its first matching
// wish.
int deliverorder(int x, int y, int colour) {
    if (colour < 1 || colour > 5) return 0;   // only colours can serve a wish
    int p = boardplayer();
    int bests = 0, bestw = 0, bestwait = 0;
    for (int s = 1; s <= 20; s++) {
        if (ordersize[p][s] < 1) continue;
        for (int w = 1; w <= 3; w++)
            if (orderwish[p][s][w] == colour && orderdelivery[p][s][w] == 0 && orderwait[p][s] > bestwait) {
                bests = s;
                bestw = w;
                bestwait = orderwait[p][s];
            }
    }
    if (!bests) return 0;
    // Reserves the wish at once, so the next item of this colour serves another wish while the
    // particle is in flight.
    orderdelivery[p][bests][bestw] = 1;
    float vx = 0.005f * RandomInt(-100, 100);
    float vy = 0.005f * RandomInt(-100, 100);
    int part = addparticle((float)(x + boardx), (float)y, deliverykind(colour), vx, vy);
    if (part >= 1 && part <= 1000) {
        // The particle carries its slot and wish in these two fields; its flight and arriveorder
        // depend on them.
        parttargetrow[part] = bests;
        parttargetcol[part] = bestw;
    }
    addparticle((float)(x + boardx), (float)y, 200 + deliveryglow[colour], 0, 0);
    return 0;
}

int arriveorder(int slot, int wish, int kind) {
    if (slot < 1 || slot > 20 || wish < 1 || wish > 6) return 0;
    int colour = 0;
    for (int c = 1; c <= 5; c++)
        if (deliverykind(c) == kind) colour = c;
    int p = boardplayer();
    // The slot may have changed during the flight, so size, reservation and colour must all still
    // match.
    if (ordersize[p][slot] < 1 || orderdelivery[p][slot][wish] != 1 || orderwish[p][slot][wish] != colour ||
        colour == 0)
        return 0;
    orderwish[p][slot][wish] = 0;
    return 1;
}

static void setscale(float sx, float sy) { SetDrawScale(sx, sy); }

// Draws a flare of the patience levels with its rotation and scale, then puts them back.
static void drawflare(Image img, float x, float y, float alpha, float rot, float sx, float sy) {
    SetAlpha(alpha);
    SetDrawRotation(rot);
    setscale(sx, sy);
    drawimg(img, x, y);
    SetDrawRotation(0);
    setscale(1, 1);
}

int updateorders() {
    int p = boardplayer();
    float A = GetAlpha();
    for (int i = 1; i <= 20; i++) {
        int size = ordersize[p][i];
        if (size <= 0) continue;
        // 1..4: place, waiting and growth; nothing shows until the fish's wait begins
        float X = (float)(orderx[p][i] + boardx);
        float Y = ordery[p][i] + 2 * SinDeg((float)(3 * orderwait[p][i] + 188 * i));
        // Waiting counts frames, not seconds, and stands still for the first 100 game frames.
        if (gameframe > 100) orderwait[p][i]++;
        int wait = orderwait[p][i];
        float g = 0.05f * wait;
        if (g > 1) g = 1;
        if (wait <= 0) continue;
        // 5: wobble and facing
        float sx = g * (1 + 0.02f * SinDeg((float)(5 * wait)));
        float sy = g * (1 + 0.02f * CosDeg((float)(5 * wait)));
        float f = (orderx[p][i] > centerx) ? -1.0f : 1.0f;
        // 6: patience
        int patience = orderpatience(gamelevel);
        if (patience && size <= 3) {
            // The slot number staggers fish that arrived together. A one-wish fish in slot 3
            // starts to flare at wait 771 and gives up at wait 1670.
            int P = wait + 10 * i;
            int L = size == 1 ? 800 : (size == 2 ? 1200 : 1800);
            float k = size == 1 ? 0.42f : (size == 2 ? 0.7f : 1.0f);
            Image flare = patience == 1 ? zombieflareimage : echoflareimage;
            if (P > L) {
                float fa = 0.01f * (P - L);
                if (fa > 1) fa = 1;
                // The phase grows faster than linearly with P, so the flare pulses between 0.6 and
                // 1 ever more quickly.
                float pulse = 0.8f + 0.2f * SinDeg(0.01f * P * (float)(P - L));
                drawflare(flare, X, Y, A * fa * pulse, 60 * SinDeg((float)P), sx * f * k, sy * k);
                if (patience == 2) {
                    // One echo ring every 200 frames: over q 1..49 it grows from 1.03 to 2.47
                    // times the flare's size while fading out.
                    int q = P % 200;
                    if (q > 0 && q < 50) {
                        float s = 1 + 0.03f * q;
                        drawflare(flare, X, Y, 1 - 0.02f * q, 60 * SinDeg((float)P), sx * f * k * s, sy * k * s);
                        if (q == 1) boardsound(SND_SONAR, (int)X);
                    }
                }
                SetAlpha(A);
            }
            // Equality makes this fire once, as P rises by one per frame. Zeroing the wishes sends
            // the fish through the leaving step below in the same frame.
            if (P == L + 900) {
                addbubbleburst(X, Y, 3, 1);
                addstarburst((int)X, (int)Y, patience == 1 ? 1 : 3);
                for (int w = 1; w <= 3; w++) orderwish[p][i][w] = 0;
                orderlost[i] = 1;
                if (patience == 1) boardsound(SND_ZOMBIEGROWL1 - 1 + RandomInt(1, 2), (int)X);
                else boardsound(SND_SCREAM1 - 1 + RandomInt(1, 5), (int)X);
            }
        }
        // 7: the fish and its bubble
        int kind = orderkind[p][i];
        if (kind >= 0 && kind <= 20) {
            setscale(sx * f, sy);
            drawimg(fishimages[kind][1], X, Y);
        }
        // The bubble drops the facing factor f, so only the fish is mirrored.
        setscale(sx, sy);
        drawimg(orderbubbleimages[size], X, Y);
        setscale(1, 1);
        // 8: wish bubbles
        float r = size == 1 ? 63 * g : (size == 2 ? 86 * g : 111 * g);
        // Angles are in degrees with 90 straight below the fish, since y grows downwards.
        float ang[4] = {0, 90, 90, 90};
        int *wish = orderwish[p][i];
        if (size == 2) {
            ang[1] = 72;
            ang[2] = 108;
            if (wish[2] == 0) ang[1] = 90;
            if (wish[1] == 0) ang[2] = 90;
        } else if (size == 3) {
            ang[1] = 64;
            ang[2] = 90;
            ang[3] = 116;
            // Counts the wishes already cleared. The remaining ones close up around 90: wishes 3,
            // 0, 5 put the first at 76 and the third at 104.
            int filled = (wish[1] == 0) + (wish[2] == 0) + (wish[3] == 0);
            if (filled == 1) {
                float two[2] = {76, 104};
                int n = 0;
                for (int w = 1; w <= 3; w++)
                    if (wish[w] != 0) ang[w] = two[n++];
            } else if (filled == 2) {
                for (int w = 1; w <= 3; w++)
                    if (wish[w] != 0) ang[w] = 90;
            }
        }
        for (int w = 1; w <= size; w++) {
            int colour = wish[w];
            if (colour < 1 || colour > 99) continue;
            float a = ang[w] + 15 * SinDeg(2.2f * wait);
            // Deliveries in flight steer by these values, so they follow the sway; a cleared wish
            // keeps its last position.
            wishx[i][w] = X + r * CosDeg(a);
            wishy[i][w] = Y + r * SinDeg(a);
            int pic = colour;
            // Only the picture changes here; the wish is still matched as colour 4.
            if (pic == 4 && gamelevel >= 1 && gamelevel <= 2) pic = 11;
            setscale(0.8f * g, 0.8f * g);
            if (pic >= 1 && pic <= 20) drawimg(itemimages[pic], wishx[i][w], wishy[i][w] + 2);
            setscale(g, g);
            drawimg(pofbubbleimage, wishx[i][w], wishy[i][w]);
            setscale(1, 1);
        }
        SetAlpha(A);
        // 9: leaving
        if (wish[1] == 0 && wish[2] == 0 && wish[3] == 0) {
            // Must come before addorder, which overwrites the slot's kind and lost mark.
            addfish(TruncToInt(X), TruncToInt(Y), 10, orderkind[p][i], orderlost[i]);
            int bubbles = fps / 6 < 6 ? fps / 6 : 6;
            for (int b = 1; b <= bubbles; b++) {
                float vx = 0.05f * RandomInt(-100, 100);
                float vy = 0.05f * RandomInt(-100, 100);
                addparticle(X, Y, 21000, vx, vy);
            }
            playerfishes[p] = addsat(playerfishes[p], 1);
            boardsound(SND_FREEFISH, (int)X);
            // Stops refilling once the fish still on the board can complete the target. With
            // target 20 and 4 slots, departures up to the 16th are replaced and the 17th leaves
            // its slot empty.
            if (playerfishes[p] > ordertarget - orderslots) ordersize[p][i] = 0;
            else addorder(orderx[p][i], ordery[p][i], ordersize[p][i], i);
        }
    }
    SetAlpha(A);
    setscale(1, 1);
    return 0;
}
