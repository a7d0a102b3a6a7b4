// Adventure scenes: the loading, the hint line, the completion counter and scenes 1, 2 and 4.
// Every scene is a small state machine run once per frame over its own painted picture; the
// player picks objects up with a click, carries them with the pointer and uses them elsewhere.
#include "modes/adventure.h"

#include "frame/button.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/display.h"
#include "frame/popup.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/backgrounds.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/win.h"
#include "menus/menu.h"
#include "modes/hiddenobject.h"
#include "modes/scene3.h"
#include "modes/scenepopups.h"
#include "modes/story.h"

#include <cstdlib>


// A scene's progress is held in these plain variables: a state number per object plus its place.
// Each frame showadventure picks the scene by number; the scene draws from back to front, turns a
// click into a state change, counts running states up or down and sets adventuresolved to 100 when
// its goal is reached. The scenes 1, 2 and 4 set their own variables when gameframe is 1, so
// prepareleveladventure resets just the hint line, the counter and the panels.
Image adventurehintpanel;
Image adventureui1024, adventureui1280, adventureui1366;
Image adventurebgimage;
Image adventureimages[13][3];
Image adventurefront[3];

int hintframe, hintnumber, hintframes;
int adventuresolved;

int crowbarstate, crowbarx, crowbary, crowbarangle;
float rockx, rocky;
int rockstate;

int dynamitex, dynamitey, dynamitestate;
float bigrockx, bigrocky;
int bigrockstate;
int lavafade;
int lavax, lavay;

int wheel1state, wheel2state;
int wheel1x, wheel1y, wheel2x, wheel2y;
int axle1x, axle1y, axle2x, axle2y;
int bucketstate, bucketx, buckety;

namespace {

// Clears the caller's handle as well, so releasing the same slot twice does nothing the second
// time.
void release(Image &img) {
    if (img) FreeImage(img);
    img = nullptr;
}

// The handle is set after loading and so replaces the automatic centring that the loader turns on.
// A failed load leaves the handle null.
Image loadhandled(const std::string &path, float hx, float hy) {
    Image img = loadimg(path);
    if (img) SetImageHandle(img, hx, hy);
    return img;
}

// Handle at a corner given as shares of the picture's size (1, 1 = bottom right).
Image loadcorner(const std::string &path, float fx, float fy) {
    Image img = loadimg(path);
    if (img) SetImageHandle(img, fx * ImageWidth(img), fy * ImageHeight(img));
    return img;
}

// False while a scene panel shows, because showadventure sets mousehit1 to 0 for that time.
bool clicked() { return mousehit1 > 0; }

// Puts rotation, scale, blend and alpha back to neutral. The drawing state is shared, so whatever
// a scene leaves set would carry over into the next picture.
void plainstate(float alpha) { setdrawstate(0, 1, 1, BLEND_ALPHA, alpha); }

// An object drawn at (x, y) that the pointer may hover: its glowing variant over it when hovered.
bool hoverobject(Image img, Image glow, float x, float y, Image mask) {
    // Tests under the rotation that is set at the moment, so call this before the rotation is put
    // back. Callers write it before "&& click" so that the glow is drawn on hover and not just in
    // the frame of the click.
    if (!adventurehover(img, x, y, mask)) return false;
    drawimg(glow, x, y);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- pieces
int adventurescene() {
    // The range test comes first because gamelevel indexes both tables. A level of another type,
    // or a scene number outside 1..4, gives 0, for which showadventure runs no scene and the hint
    // text is empty.
    if (gamelevel < 1 || gamelevel > 200 || leveltype[gamelevel] != 2) return 0;
    int n = levelscene[gamelevel];
    return n >= 1 && n <= 4 ? n : 0;
}

// Each scene owns eight consecutive texts: hint 8 of scene 4 is item 8 + 8 x 3 = 32.
std::string adventurehinttext(int hint) {
    int n = adventurescene();
    if (n == 0 || hint < 1 || hint > 8) return "";
    return gametext(7, hint + 8 * (n - 1));
}

bool adventurepanelshown() { return scenestartpopup > 0 || sceneendpopup > 0; }

// The scenes call this after all their objects have had the click. The new hint replaces the one
// on show; when it has run out, hintframe is 0 again and a scene can put its standing hint back.
int adventurewrongclick(int hint, int frames) {
    if (popupopen != 0 || adventurepanelshown() || buttonhover != 0) return 0;
    startadventurehint(hint, frames);
    PlayS(SND_FAILURE, mousex);
    return 1;
}

// The mask is placed at the pointer without rotation or scale of its own; the object's rotation
// comes from the drawing state.
bool adventurehover(Image img, float x, float y, Image mask) {
    return ImagesOverlap(img, x, y, 0, mask, (float)mousex, (float)mousey, 0);
}

// ---------------------------------------------------------------- loading
int loadadventurestuff_dynamic() {
    // the game background is not used: the next request for one loads it again
    deletegamebg_dynamic();
    currentbg = -99;
    // Releases the previous scene first, since the loads below overwrite the handles. It also
    // empties slots that the new scene does not fill.
    deleteadventurestuff_dynamic();
    int n = adventurescene();
    // Pictures loaded with plain loadimg are centred on their drawing position; loadhandled and
    // loadcorner override that for single pictures.
    SetAutoCentreHandle(true);
    adventurehintpanel = loadimg("data\\ui\\adhohelp.png");
    adventureui1024 = loadhandled("data\\ui\\ad-ui-down-1024.png", 512, 0);
    adventureui1280 = loadhandled("data\\ui\\ad-ui-down-1280.png", 640, 0);
    adventureui1366 = loadhandled("data\\ui\\ad-ui-down-1366.png", 684, 0);
    // Without a scene the hint panel and the bottom bars are still loaded, but nothing of a scene
    // is.
    if (n == 0) return 0;
    std::string dir = "data\\adventure\\" + std::to_string(n) + "\\";
    // Scene 4 takes its picture from the backgrounds folder; the other scenes have theirs in their
    // own folder.
    adventurebgimage = loadhandled(n == 4 ? std::string("data\\bg\\bg52\\bg.jpg") : dir + "bg.jpg", 0, 0);
    for (int f = 1; f <= 3; f++) speakerimg[1][f] = loadimg("data\\story\\clownfish" + std::to_string(f) + ".png");
    if (n == 1 || n == 2) {
        std::string fish = n == 1 ? "octopus" : "farmfish";
        for (int f = 1; f <= 3; f++) speakerimg[2][f] = loadimg("data\\story\\" + fish + std::to_string(f) + ".png");
    }
    // The first index is the object number that the scene's drawing code uses, so a changed number
    // here must be changed there too.
    if (n == 1) {
        // The two handles differ although both pictures are drawn at the same x and y. Changing
        // one alone shifts the glow against the crowbar.
        adventureimages[1][1] = loadhandled(dir + "crowbar.png", 7, 151);
        adventureimages[1][2] = loadhandled(dir + "crowbar-glow.png", 12, 151);
        adventureimages[2][1] = loadimg(dir + "rock.png");
        adventurefront[1] = loadimg(dir + "front.png");
    } else if (n == 2) {
        // Anchored at the bottom left and, for front2, the bottom right corner, to match the
        // drawing at (0, screenh) and (screenw, screenh).
        adventurefront[1] = loadcorner(dir + "front1.png", 0, 1);
        adventurefront[2] = loadcorner(dir + "front2.png", 1, 1);
        adventureimages[1][1] = loadcorner(dir + "lava2.png", 1, 1);
        adventureimages[2][1] = loadimg(dir + "rock.png");
        adventureimages[2][2] = loadimg(dir + "rock-glow.png");
        adventureimages[3][1] = loadimg(dir + "dynamite.png");
        adventureimages[3][2] = loadimg(dir + "dynamite-glow.png");
        adventureimages[4][1] = loadhandled(dir + "bigrock.png", 62, 196);
    } else if (n == 3) {
        loadscene3images();
    } else {
        // The row is the object number, and rows 1 and 2 must stay the wheels because scene 4
        // indexes pictures and wheel states with the same k. An empty second name means that the
        // object has no glowing variant.
        const char *names[7][2] = {{"", ""},           {"wheel1", "wheel1-2"}, {"wheel2", "wheel2-2"},
                                   {"bucket", "bucket-2"}, {"paper", ""},       {"cap", ""},
                                   {"lights", ""}};
        for (int k = 1; k <= 6; k++) {
            adventureimages[k][1] = loadimg(dir + names[k][0] + ".png");
            if (names[k][1][0]) adventureimages[k][2] = loadimg(dir + names[k][1] + ".png");
        }
    }
    return 0;
}

// Also empties every speakerimg slot, which the stories share, so a story needs its companions
// loaded again afterwards. Handles that are already null are skipped.
int deleteadventurestuff_dynamic() {
    release(adventurehintpanel);
    release(adventureui1024);
    release(adventureui1280);
    release(adventureui1366);
    release(adventurebgimage);
    for (int k = 1; k <= 12; k++)
        for (int v = 1; v <= 2; v++) release(adventureimages[k][v]);
    for (int k = 1; k <= 2; k++) release(adventurefront[k]);
    for (int s = 1; s <= 10; s++)
        for (int f = 1; f <= 10; f++) release(speakerimg[s][f]);
    deletescene3images();
    return 0;
}

// Clearing playerresume drops the resume mark that the hidden-object set-up reads to decide
// whether found parts are kept. Adventure scenes start over at gameframe 1 instead.
int prepareleveladventure() {
    scenestartpopup = 0;
    sceneendpopup = 0;
    hintframe = 0;
    adventuresolved = 0;
    scene3release = 0;
    hoeditlastheld = 0;
    hinttimer = 0;
    hintstate = 0;
    hinthover = 0;
    hintcircle = 0;
    if (currentplayer >= 1 && currentplayer <= 15) playerresume[currentplayer] = 0;
    return 0;
}

// ---------------------------------------------------------------- the hint line
int startadventurehint(int hint, int frames) {
    // Starts at 1 because 0 means that no hint is running. A hint that is still showing is cut
    // off.
    hintnumber = hint;
    hintframe = 1;
    hintframes = frames;
    return 0;
}

// The panel is drawn each frame; the text waits until gameframe passes 150. A hint started earlier
// is held at its first frame, so no reading time is lost.
int drawadventurehint() {
    SetBlend(BLEND_ALPHA);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    drawimg(adventurehintpanel, (float)centerx, 740);
    if (hintframe > 0 && gameframe > 150) {
        hintframe++;
        // Fades in over 20 frames and out over the last 20. With hintframes 250, frame 10 gives
        // alpha 0.5, frame 240 gives (250 - 240) x 0.05 = 0.5 again, and at 251 the hint is over.
        float a = limitone(hintframe * 0.05f);
        if (hintframe > hintframes - 20) a = limitzero((hintframes - hintframe) * 0.05f);
        SetAlpha(a);
        drawtextbox(adventurehinttext(hintnumber), (float)centerx, 725, 300, 18, 3, 6);
        if (hintframe > hintframes) hintframe = 0;
    }
    SetAlpha(1);
    return 0;
}

// ---------------------------------------------------------------- one frame
int showadventure() {
    // While a scene panel shows (the frame of its OK click included) the scene takes no click and
    // no held button: the click that closes the panel does nothing else. The panel gets them back.
    int hit1 = mousehit1, down1 = mousedown1, down1frames = mousedown1frames;
    // Taken before the scene runs and kept, so that the same answer decides on hiding the mouse
    // values and on giving them back.
    bool masked = adventurepanelshown();
    if (masked) mousehit1 = mousedown1 = mousedown1frames = 0;
    switch (adventurescene()) {
    case 1: adventurescene1(); break;
    case 2: adventurescene2(); break;
    case 3: adventurescene3(); break;
    case 4: adventurescene4(); break;
    default: break;
    }
    if (masked) {
        mousehit1 = hit1;
        mousedown1 = down1;
        mousedown1frames = down1frames;
    }
    // Runs after the scene, so a scene that sets 100 leaves its frame with 101.
    if (adventuresolved > 0) adventuresolved++;
    plainstate(1);
    if (lavafade > 0) {
        // once the lava of scene 2 is gone the swarm swims in
        SetAlpha(limitone(lavafade * 0.05f));
        // The swarm is at full alpha at lavafade 20, when the lava is still half visible (1 -
        // 0.025 x 20 = 0.5), so the two cross-fade.
        drawfishes(0);
    }
    plainstate(1);
    showscenestartpopup();
    showsceneendpopup();
    plainstate(1);
    // Must come after the scene, because adventurewrongclick reads the value there. Buttons drawn
    // later in the frame can then report afresh for the next one.
    buttonhover = 0;
    return 0;
}

// ---------------------------------------------------------------- scene 1: the crowbar and the rock
int adventurescene1() {
    plainstate(1);
    drawimg(adventurebgimage, 0, 0);
    // Start values are set here and not at loading, so a restarted level begins with everything
    // back in place.
    if (gameframe == 1) {
        crowbarx = centerx + 200;
        crowbary = 450;
        crowbarangle = 20;
        crowbarstate = 0;
        rockx = 141;
        rocky = 330;
        rockstate = 0;
    }
    // One click may do one thing. Whichever object takes it sets acted, and later tests in the
    // same frame then leave it alone; otherwise the click that lifts the crowbar could also use it
    // on the rock.
    bool click = clicked();
    bool acted = false;
    // standing hints
    if (hintframe == 0) {
        // 99999 frames stands for "until replaced". When a timed hint ends, hintframe falls to 0
        // and the standing hint for the current step returns.
        if (crowbarstate == 0) startadventurehint(1, 99999);
        else if (rockstate == 0) startadventurehint(2, 99999);
    }
    Image bar = adventureimages[1][1], barglow = adventureimages[1][2];
    // the crowbar lying on the floor trembles for 360 frames every 600
    if (crowbarstate == 0) {
        int t = gameframe % 600;
        // The swing shrinks from 3.6 degrees to 0 while t goes to 360. At t = 45 it is (3.6 -
        // 0.45) x sin 90 = 3.15 degrees.
        float wobble = (t > 0 && t < 360) ? (3.6f - 0.01f * t) * SinDeg(2.0f * t) : 0;
        SetDrawRotation(crowbarangle + wobble);
        drawimg(bar, (float)crowbarx, (float)crowbary);
        if (hoverobject(bar, barglow, (float)crowbarx, (float)crowbary, coll3image) && click) {
            crowbarstate = 1;
            PlayS_story(STORYSND_IRON, mousex);
            startadventurehint(3, 250);
            acted = true;
        }
        SetDrawRotation(0);
    }
    // levering: the crowbar stands under the rock and pushes it off at levering frame 150
    if (crowbarstate > 100) {
        if (crowbarstate < 180) crowbarstate++;
        // rockstate waits at -1 until this frame; -2 is the value that lets the rolling code below
        // take over.
        if (crowbarstate == 150) {
            PlayS_story(STORYSND_ROCKROLL, mousex);
            rockstate = -2;
        }
        // Both branches meet without a jump: 20 degrees up to 149, then 150 - 130 = 20, rising to
        // 50 at 180, where the count stops.
        SetDrawRotation(crowbarstate < 150 ? 20.0f : (float)(crowbarstate - 130));
        drawimg(bar, 210, 380);
        SetDrawRotation(0);
    }
    // the octopus behind the rock
    if (rockstate < 0) {
        // The negative x scale mirrors the octopus. It fades in with the rock's count and is fully
        // visible at rockstate -50.
        setdrawstate(0, -0.6f, 0.6f, BLEND_ALPHA, limitone(-rockstate * 0.02f));
        drawimg(speakerimg[2][1], 141, 328);
        plainstate(1);
    }
    // the rock
    if (rockstate > -130 && rockstate < -1) {
        // Counts downwards, one pixel to the left per step: the 128 steps from -2 to -130 take the
        // rock from x 141 to 13.
        rockstate--;
        rockx -= 1;
        if (rockstate == -130) {
            // Stepping on to -131 takes the rock out of the range above, so the solution is
            // reported once.
            rockstate = -131;
            adventuresolved = 100;
            startadventurehint(5, 250);
        }
    }
    Image rock = adventureimages[2][1];
    // The state doubles as the angle, so the rock turns one degree left for each pixel it moves.
    SetDrawRotation((float)rockstate);
    drawimg(rock, rockx, rocky);
    SetDrawRotation(0);
    // Needs the crowbar in hand and the rock untouched. Setting 101 also ends the carrying, as the
    // carried picture is drawn below 100.
    if (crowbarstate == 1 && rockstate == 0 && !acted && click && adventurehover(rock, rockx, rocky, coll3image)) {
        crowbarstate = 101;
        rockstate = -1;
        PlayS_story(STORYSND_IRON2, mousex);
        acted = true;
    }
    drawimg(adventurefront[1], 18, 345);
    // the carried crowbar
    if (crowbarstate > 0 && crowbarstate < 100) {
        SetDrawRotation(20 + 3 * SinDeg(2.0f * framecount));
        drawimg(bar, (float)(mousex + 50), (float)(mousey + 80));
        SetDrawRotation(0);
    }
    // Reached after every object has had its chance; the hint depends on whether the crowbar has
    // been picked up yet.
    if (click && !acted) adventurewrongclick(crowbarstate == 0 ? 6 : 4, 150);
    plainstate(1);
    return 0;
}

// ---------------------------------------------------------------- scene 2: the dynamite and the big rock
int adventurescene2() {
    plainstate(1);
    drawimg(adventurebgimage, 0, 0);
    // The dynamite and the small rock share one place; the rock is drawn later and so covers the
    // dynamite.
    if (gameframe == 1) {
        lavax = 1366;
        lavay = 768;
        lavafade = 0;
        dynamitex = 170;
        dynamitey = 720;
        dynamitestate = 0;
        rockx = 170;
        rocky = 720;
        rockstate = 0;
        bigrockx = 410;
        bigrocky = 406;
        bigrockstate = 0;
    }
    bool click = clicked();
    bool acted = false;
    if (hintframe == 0) {
        if (rockstate == 0) startadventurehint(1, 99999);
        else if (dynamitestate > 0 && bigrockstate == 0) startadventurehint(4, 99999);
    }
    // the lava stream dies away once the big rock lies over the vent
    if (lavafade > 0 && lavafade < 40) {
        // lavafade is set to 1 further down, by the big rock, so the count begins in the following
        // frame. At 40 the lava has alpha 0 and the scene is solved.
        lavafade++;
        if (lavafade == 2) PlayS(SND_HOFINISHED, centerx);
        if (lavafade == 40 && adventuresolved == 0) {
            adventuresolved = 100;
            startadventurehint(7, 250);
        }
    }
    if (lavafade < 40) {
        SetAlpha(1 - 0.025f * lavafade);
        drawimg(adventureimages[1][1], (float)lavax, (float)lavay);
        SetAlpha(1);
    }
    drawimg(adventurefront[1], 0, (float)screenh);
    drawimg(adventurefront[2], (float)screenw, (float)screenh);
    // the dynamite under the small rock
    Image stick = adventureimages[3][1];
    if (dynamitestate == 0) {
        drawimg(stick, (float)dynamitex, (float)dynamitey);
        // The dynamite can be taken once rockstate is past 50. By then the small rock has moved 50
        // x 9 = 450 pixels to the left and no longer covers it.
        if (rockstate > 50 && hoverobject(stick, adventureimages[3][2], (float)dynamitex, (float)dynamitey, coll3image) &&
            click) {
            dynamitestate = 1;
            PlayS(SND_TURNUP, mousex);
            PlayS_story(STORYSND_DYNAMITE1, mousex);
            startadventurehint(4, 99999);
            addbubbleburst((float)mousex, (float)mousey, 3, 2);
            acted = true;
        }
    }
    // the small rock rolls off to the left, bouncing
    Image rock = adventureimages[2][1];
    if (rockstate > 0 && rockstate < 200) {
        rockstate++;
        rockx -= 9;
        // The sine is positive up to rockstate 45, which lifts the rock, and negative from there
        // to 90, which drops it: one bounce in 90 frames.
        rocky -= 3 * SinDeg(4.0f * rockstate);
    }
    SetDrawRotation(-10.0f * rockstate);
    drawimg(rock, rockx, rocky);
    // Tested while the rock's rotation is still set. Any state above 0 means it has been pushed,
    // so it reacts once.
    if (rockstate == 0 && !acted && hoverobject(rock, adventureimages[2][2], rockx, rocky, coll2image) && click) {
        rockstate = 1;
        PlayS(SND_TURNUP, mousex);
        PlayS_story(STORYSND_STONE, mousex);
        startadventurehint(3, 99999);
        addbubbleburst((float)mousex, (float)mousey, 3, 1);
        acted = true;
    }
    SetDrawRotation(0);
    // the big rock topples over the vent
    Image big = adventureimages[4][1];
    // The fall starts slowly and speeds up: 0 degrees at state 0, about 26 at 90 and 90 at 180.
    SetDrawRotation(90 - 90 * CosDeg(0.5f * bigrockstate));
    drawimg(big, bigrockx, bigrocky);
    if (dynamitestate > 0 && bigrockstate == 0 && !acted && click && adventurehover(big, bigrockx, bigrocky, coll2image)) {
        bigrockstate = 1;
        PlayS_story(STORYSND_LARGEEXPLOSION, mousex);
        PlayS_story(STORYSND_ROCKDEBRIS, mousex);
        // 100 means used up: the dynamite is then neither drawn on the floor nor carried.
        dynamitestate = 100;
        startadventurehint(6, 150);
        acted = true;
    }
    SetDrawRotation(0);
    if (bigrockstate > 0 && bigrockstate < 180) {
        bigrockstate++;
        bigrocky += 0.17f;
        bigrockx -= 0.02f;
        // The lava starts to die in the frame in which the rock comes to rest, about 30 pixels
        // lower than it stood.
        if (bigrockstate == 180 && lavafade == 0) lavafade = 1;
    }
    // the carried dynamite with its burning fuse
    if (dynamitestate > 0 && dynamitestate < 100) {
        // Drawn late so that the carried stick lies over the scene. The particle's place is a
        // fixed offset from the pointer too, so both offsets must be changed together.
        drawimg(stick, (float)(mousex + 73), (float)(mousey + 27));
        addparticle((float)(mousex + 101), (float)(mousey + 12), 847, RandomInt(-50, 50) * 0.05f,
                    RandomInt(0, 30) * 0.1f);
    }
    if (click && !acted) adventurewrongclick(dynamitestate == 0 ? 2 : 5, 150);
    plainstate(1);
    return 0;
}

// ---------------------------------------------------------------- scene 4: the wheels and the bucket
int adventurescene4() {
    plainstate(1);
    drawimg(adventurebgimage, 0, 0);
    // The bucket starts at the place of wheel 2 and hides it, as it is drawn after the wheels.
    if (gameframe == 1) {
        wheel1state = 0;
        wheel2state = 0;
        wheel1x = 764;
        wheel1y = 355;
        wheel2x = 450;
        wheel2y = 432;
        axle1x = 605;
        axle1y = 415;
        axle2x = 114;
        axle2y = 419;
        bucketstate = 0;
        bucketx = 450;
        buckety = 432;
    }
    bool click = clicked();
    bool acted = false;
    // the sonar and the warning lights run until both wheels turn
    if (wheel1state < 100 || wheel2state < 100) {
        if (framecount % 150 == 0) PlayS_vol(SND_SONAR, centerx, 1.0f);
        float a = 1;
        // The lights fade with whichever wheel is finished second, over its last 20 steps: at
        // state 90 alpha is 10 x 0.05 = 0.5.
        if (wheel1state == 100 && wheel2state > 80) a = limitzero((100 - wheel2state) * 0.05f);
        if (wheel2state == 100 && wheel1state > 80) a = limitzero((100 - wheel1state) * 0.05f);
        SetAlpha(a);
        drawimg(adventureimages[6][1], 415, 420);
        SetAlpha(1);
    }
    if (hintframe == 0 && wheel1state == 0 && wheel2state == 0) startadventurehint(1, 99999);
    // the lying wheels: one at a time, wheel 2 once the bucket over it has gone
    int *states[3] = {nullptr, &wheel1state, &wheel2state};
    const int lx[3] = {0, wheel1x, wheel2x}, ly[3] = {0, wheel1y, wheel2y};
    for (int k = 1; k <= 2; k++) {
        if (*states[k] != 0) continue;
        drawimg(adventureimages[k][1], (float)lx[k], (float)ly[k]);
        // Wheel 2 is drawn but cannot be taken until bucketstate 40, when the bucket has drifted
        // 39 x 3 = 117 pixels away.
        if (k == 2 && bucketstate < 40) continue;
        // The other wheel must be lying (0) or finished (100). This keeps two wheels from being
        // carried at once and also blocks picking up while the other still turns.
        int other = *states[3 - k];
        if ((other == 0 || other == 100) && !acted &&
            hoverobject(adventureimages[k][1], adventureimages[k][2], (float)lx[k], (float)ly[k], coll3image) &&
            click) {
            *states[k] = 1;
            PlayS_story(STORYSND_WHEEL1 - 1 + k, mousex);
            addbubbleburst((float)lx[k], (float)ly[k], 5, 1);
            startadventurehint(5, 250);
            acted = true;
        }
    }
    // drifting litter
    SetDrawRotation(0.5f * framecount);
    // Crosses from x -400 to 2099 and starts again, so the wrap happens outside the screen. The
    // paper bobs 30 pixels up and down.
    drawimg(adventureimages[4][1], (float)(framecount % 2500 - 400), 120 + 30 * SinDeg((float)framecount));
    SetDrawRotation(-0.25f * framecount);
    drawimg(adventureimages[5][1], (float)((framecount / 2) % 1800 - 200), 520 + 30 * CosDeg((float)(framecount / 2)));
    SetDrawRotation(0);
    // a carried wheel: the arrow shows its axle; a click there mounts it
    bool carrymiss = false;
    const int ax[3] = {0, axle1x, axle2x}, ay[3] = {0, axle1y, axle2y};
    for (int k = 1; k <= 2; k++) {
        if (*states[k] != 1) continue;
        drawimg(helparrowimage, ax[k] - 50 + 10 * SinDeg(10.0f * framecount), (float)ay[k]);
        drawimg(adventureimages[k][1], (float)(mousex + 50), (float)(mousey + 80));
        // The click that has just lifted the wheel ends here, so it counts neither as mounting nor
        // as a miss.
        if (!click || acted) continue;
        // A square reaching 49 pixels to each side of the axle: for wheel 1 at x 605 the pointer
        // must be within 556..654.
        if (std::abs(mousex - ax[k]) < 50 && std::abs(mousey - ay[k]) < 50) {
            *states[k] = 2;
            PlayS(SND_TURNUP, ax[k]);
            PlayS_story(STORYSND_WHEEL3, ax[k]);
            PlayS_story(STORYSND_WHEEL4, ax[k]);
            addbubbleburst((float)ax[k], (float)ay[k], 5, 1);
            if (*states[3 - k] == 0) startadventurehint(5, 250);
            acted = true;
        } else {
            // Just noted here; the wrong-click outcome is decided at the end, since the bucket may
            // still take this click.
            carrymiss = true;
        }
    }
    // the mounted wheels turn until they are on
    for (int k = 1; k <= 2; k++) {
        if (*states[k] < 2) continue;
        if (*states[k] < 100) (*states[k])++;
        // The state gives the angle, so a wheel stops by itself at 100, turned by 200 degrees. The
        // two wheels turn in opposite directions.
        SetDrawRotation((k == 1 ? 2.0f : -2.0f) * *states[k]);
        drawimg(adventureimages[k][1], (float)ax[k], (float)ay[k]);
        SetDrawRotation(0);
    }
    // the bucket over wheel 2 floats away when clicked
    if (bucketstate < 90) {
        if (bucketstate > 0) {
            bucketstate++;
            bucketx -= 3;
            // The result is cut to a whole pixel, so even a small rise moves the bucket: at state
            // 2, 432 - 0.21 becomes 431.
            buckety = (int)(buckety - 3 * SinDeg(2.0f * bucketstate));
        }
        // Fades over the last 20 steps and reaches 0 at state 90, after which the bucket is no
        // longer drawn.
        float a = bucketstate > 70 ? limitzero((90 - bucketstate) * 0.05f) : 1.0f;
        setdrawstate(4.0f * bucketstate, 1, 1, BLEND_ALPHA, a);
        drawimg(adventureimages[3][1], (float)bucketx, (float)buckety);
        if (bucketstate == 0 && !acted &&
            hoverobject(adventureimages[3][1], adventureimages[3][2], (float)bucketx, (float)buckety, coll3image) &&
            click) {
            bucketstate = 1;
            PlayS(SND_TURNUP, mousex);
            startadventurehint(2, 250);
            addbubbleburst((float)bucketx, (float)buckety, 5, 1);
            PlayS_story(STORYSND_BUCKET, mousex);
            acted = true;
        }
        plainstate(1);
    }
    // Both wheels stay at 100 from now on; the test of adventuresolved keeps the counter from
    // being set back to 100 each frame.
    if (wheel1state >= 100 && wheel2state >= 100 && adventuresolved == 0) {
        adventuresolved = 100;
        startadventurehint(6, 250);
    }
    // each click has one outcome: a miss with a wheel in hand, or a plain wrong click
    if (click && !acted) {
        if (carrymiss) adventurewrongclick(8, 250);
        else adventurewrongclick(3, 150);
    }
    plainstate(1);
    return 0;
}
