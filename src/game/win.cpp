// Level-won sequence.
#include "game/win.h"

#include <string>

#include "frame/button.h"
#include "frame/display.h"
#include "frame/floating.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/textdraw.h"
#include "frame/texts.h"
#include "game/board.h"
#include "game/fishswarm.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "game/orders.h"
#include "game/particles.h"
#include "game/players.h"
#include "game/points.h"
#include "menus/trophies.h"
#include "modes/map.h"

// Once makewin finds the level won, it drives the whole sequence from wincounter: count-up below
// frame 450, rating above it, then the trophy panel and the buttons. Phases act on exact frames,
// so jumps forward land on a frame that still has to do its work, such as 350, where the points
// are paid. winclock runs on its own and is not moved by the jumps, which keeps the text effects
// smooth. The buttons call winreset, which folds the level into the player's profile and saves it;
// winresetstate makes the next level winnable again.
int wincounter;
int winresetdone;
int winclosedfishes, winclosedtime;
int winclock;
int winorderstotal, winorderscount;
int wintilestotal, wintilescount;
int wintilesdone;
float winorderpanelx = -250, wintilepanelx = 1616;
float winline1x = -500, winline2x = -500, winline3x = -500;
int wintime;
int winstars;

// The panels' fish and tiles bob by 3 pixels on the sine and cosine of the frame counter (one
// turn in 360 frames), each from its own phase.
float winbobx(int phase) { return 3 * SinDeg((float)(framecount + phase)); }
// A quarter turn ahead of winbobx, so the two together move a picture on a circle of radius 3.
float winboby(int phase) { return 3 * CosDeg((float)(framecount + phase)); }

// Times on the panel read as the HUD's clock does: two-digit minutes and seconds.
std::string wintimetext(int seconds) {
    // One zero is added to a text shorter than five characters: 0:27 becomes 00:27, while 12:05
    // stays as it is.
    std::string t = timestring_ms(seconds);
    return t.size() < 5 ? "0" + t : t;
}

// Border and tile share one offset, so they move as a single piece.
void drawborderedtile(Image tile, float x, float y, int phase) {
    float bx = x + winbobx(phase);
    float by = y + winboby(phase);
    drawimg(borderimage, bx, by);
    drawimg(tile, bx, by);
}

namespace {

// Guards the index into the per-player arrays; slot 0 is not a player.
bool validplayer(int p) { return p >= 1 && p <= 15; }

// Guards the index into the per-level tables. Callers fall back to fixed limits or skip the step
// when it fails.
bool validlevel(int l) { return l >= 1 && l <= 200; }

void setcolour(int c) { SetColor(c, c, c); }

// A moving panel eases by a share of its distance per frame.
void ease(float &x, float target, float share) { x += (target - x) * share; }

// Takes the tile total of the level (at frame 100, or at an earlier jump to 350).
void taketiles(int p) {
    // The count restarts with the new total, so the count-up does not begin from an older value.
    wintilescount = 0;
    wintilestotal = addsat(playerdirtcleared[p], playerlavaoilcleared[p]);
}

void effecttext(const std::string &text, float x, float y, int alignment, int now, int start, int end, float glow,
                float r, float g, float b) {
    draweffecttext(2, text, x, y, alignment, 1.0f, now, start, end, glow, r, g, b);
}

void drawordersfish(int kind, float x, float y, int phase, bool mirrored) {
    if (kind < 1 || kind > 20) return;
    // Four pictures, numbered 1..4, each held for three frames: framecount 0..2 shows 1, 3..5
    // shows 2, and 12 starts again at 1.
    int frame = (framecount / 3) % 4 + 1;
    float bx = x + winbobx(phase);
    float by = y + winboby(phase);
    SetDrawScale(mirrored ? -1.0f : 1.0f, 1.0f);
    drawimg(fishimages[kind][frame], bx, by);
    // The scale is shared drawing state; without this reset the mirroring would carry over to what
    // is drawn next.
    SetDrawScale(1, 1);
}


void drawpanels() {
    // the served orders: fish facing the middle of the panel
    float x = winorderpanelx, y = (float)(centery + 20);
    drawordersfish(8, x + 180, y - 80, 0, true);
    drawordersfish(13, x + 130, y - 40, 70, true);
    drawordersfish(14, x + 160, y + 20, 140, true);
    drawordersfish(15, x - 180, y - 80, 210, false);
    drawordersfish(16, x - 120, y - 40, 280, false);
    drawordersfish(7, x - 170, y + 20, 350, false);
    effecttext(gametext(1, 5), x, y - 60, 3, winclock, 0, 600, 0.3f, 0, 1, 1);
    effecttext(std::to_string(winorderstotal), x, y + 20, 3, winclock, 0, 600, 0.3f, 1, 1, 1);
    // The product is formed in 64 bits, so a large count cannot overflow before it becomes text.
    effecttext(std::to_string((long long)winorderscount * 20) + " " + gametext(1, 7), x, y + 110, 3, winclock, 0, 600, 0.3f, 0, 1,
               1);
    // the cleared tiles
    x = wintilepanelx;
    drawborderedtile(dirtimage, x - 180, y - 80, 30);
    drawborderedtile(oilimage, x - 130, y - 30, 100);
    drawborderedtile(lavaimages[1], x - 180, y + 20, 170);
    drawborderedtile(lavaimages[1], x + 180, y - 80, 240);
    drawborderedtile(dirtimage, x + 130, y - 30, 310);
    drawborderedtile(oilimage, x + 180, y + 20, 20);
    effecttext(gametext(1, 6), x, y - 60, 3, winclock, 50, 600, 0.3f, 0, 1, 1);
    effecttext(std::to_string(wintilestotal), x, y + 20, 3, winclock, 50, 600, 0.3f, 1, 1, 1);
    effecttext(std::to_string((long long)wintilescount * 10) + " " + gametext(1, 7), x, y + 110, 3, winclock, 50, 600, 0.3f, 0,
               1, 1);
}

// The count-up phase (frames 1..449).
void countupphase(int p) {
    // The total is taken before clicks are accepted at frame 51, so a skip finds it ready.
    if (wincounter == 40) {
        winorderscount = 0;
        winorderstotal = playerfishes[p];
        PlayS(SND_TURNUP, 200);
    }
    if (wincounter > 140) {
        // Noted before counting, so the step that reaches the total can still give its sound and
        // burst.
        bool below = winorderscount < winorderstotal;
        wincountup(winorderscount, winorderstotal);
        // The orders sound on remainder 0 and the tiles on remainder 2, so the two count-ups do
        // not play in the same frame.
        if (below && wincounter % 5 == 0) {
            PlayS(SND_WINPOINTS, TruncToInt(winorderpanelx));
            addstarburst(TruncToInt(winorderpanelx) - 50 + RandomInt(-100, 100), centery + 90, RandomInt(1, 6));
        }
    }
    // The panel closes a tenth of the remaining distance per frame: 100 pixels away becomes 90,
    // then 81. After frame 400 it leaves by the same rule toward a place beyond the left edge.
    if (wincounter > 400) ease(winorderpanelx, -850, 0.1f);
    else if (wincounter > 40) ease(winorderpanelx, (float)(centerx - 250), 0.1f);

    if (wincounter == 100) {
        taketiles(p);
        PlayS(SND_TURNUP, screenw - 200);
    }
    if (wincounter > 400) ease(wintilepanelx, (float)(screenw + 850), 0.1f);
    else if (wincounter > 100) ease(wintilepanelx, (float)(centerx + 250), 0.1f);
    if (wincounter > 200) {
        bool below = wintilescount < wintilestotal;
        wincountup(wintilescount, wintilestotal);
        if (below && wincounter % 5 == 2) {
            PlayS(SND_WINPOINTS, TruncToInt(wintilepanelx));
            addstarburst(TruncToInt(wintilepanelx) + 50 + RandomInt(-100, 100), centery + 90, RandomInt(1, 6));
        }
        // The "reached" test belongs to the count-up itself: before frame 200 the total may still be
        // the previous level's.
        if (wintilesdone == 0 && wintilescount >= wintilestotal) {
            // When counting ends early the wait is cut short. With 100 tiles, counting starts at
            // frame 201 and takes 52 frames, so the total is reached at 252 and the sequence goes
            // straight to 350. A total of 0 jumps at 201.
            wintilesdone = 1;
            if (wincounter < 350) {
                wincounter = 350;
                wintilesdone = 2;
            }
        }
    }
    drawpanels();
    if (mousehit1 > 0 && wincounter > 50 && wincounter < 350) {
        mousehit1 = 0;
        // A skip before frame 100 would jump over the frame that takes the tile total, so it is
        // taken here.
        if (wincounter < 100) taketiles(p);
        wincounter = 350;
    }
    // Paid from the totals, so skipping costs nothing: 12 orders and 40 tiles give 240 + 400 =
    // 640. This test must follow the jumps above, since makewin moves the counter to 351 before
    // the next call and 350 would be missed.
    if (wincounter == 350)
        playerscore[p] = addsat(playerscore[p], (long long)winorderstotal * 20 + (long long)wintilestotal * 10);
}

// The stars hang on the third line and slide with it: with the line at 600 they stand at 800, 880
// and 960.
int starx(int i) { return TruncToInt(winline3x + 120 + 80 * i); }

// The rating phase (frames 451..).
void ratingphase(int p) {
    int level = validlevel(gamelevel) ? gamelevel : 1;
    int limit2 = validlevel(gamelevel) ? levellimits[gamelevel][2] : 210;
    int limit3 = validlevel(gamelevel) ? levellimits[gamelevel][3] : 180;
    // The clock is copied once, because winreset later sets playertime to 0 while the panel is
    // still drawn. No jump passes over this frame: the count-up skips to 350, and clicks here are
    // read after it.
    if (wincounter == 451) {
        wintime = playertime[p];
        PlayS(SND_TURNUP, 200);
        winstars = winstarsfor(wintime, level);
    }
    float cx = (float)centerx;
    // With a trophy pending, the three lines leave to the right 20 frames apart, making room
    // before the trophy panel starts to fade in after frame 850.
    if (pendingtrophy > 0 && wincounter > 750) {
        if (winline1x < 2000) winline1x += 10;
    } else {
        ease(winline1x, cx, 0.1f);
    }
    if (pendingtrophy > 0 && wincounter > 770) {
        if (winline2x < 2000) winline2x += 10;
    } else {
        ease(winline2x, cx, 0.07f);
    }
    if (pendingtrophy > 0 && wincounter > 790) {
        if (winline3x < 2000) winline3x += 10;
    } else {
        ease(winline3x, cx, 0.04f);
    }
    float y1 = (float)(centery - 30), y2 = (float)(centery + 50), y3 = (float)(centery + 130);
    effecttext(gametext(1, 8) + ":", winline1x - 380, y1, 1, winclock, 0, 99999, 0, 1, 1, 1);
    effecttext(wintimetext(limit2) + "/" + wintimetext(limit3), winline1x + 380, y1, 2, winclock, 0, 99999, 0, 1, 1,
               1);
    effecttext(gametext(1, 9) + ":", winline2x - 380, y2, 1, winclock, 0, 99999, 0, 1, 1, 1);
    effecttext(wintimetext(wintime), winline2x + 380, y2, 2, winclock, 0, 99999, 0, 1, 1, 1);
    effecttext(gametext(1, 10) + ":", winline3x - 380, y3, 1, winclock, 0, 99999, 0.2f, 1, 1, 1);
    // the stars
    int sy = centery + 100;
    for (int i = 1; i <= 3; i++) {
        int x = starx(i);
        SetAlpha(1);
        SetDrawScale(1, 1);
        drawimg(starimages[1], x, sy);
        if (winstars < i) continue;
        // Star i flies in over 20 frames from frame 500 + 40 * i: star 1 from 540 to 560. Over
        // that time it shrinks from double to normal size and drops 50 pixels into its slot.
        float t = (wincounter - 500 - 40 * i) * 0.05f;
        if (t > 1) t = 1;
        float dx = i == 1 ? -100 + 100 * t : i == 3 ? 100 - 100 * t : 0;
        Image img = (winstars == 3 && wincounter >= 701) ? starimages[3] : starimages[2];
        SetAlpha(t);   // below 0 it clamps: invisible before its frame
        SetDrawScale(2 - t, 2 - t);
        drawimg(img, x + dx, sy - 50 + 50 * t);
        SetDrawScale(1, 1);
        SetAlpha(1);
        // The burst belongs to the frame in which t reaches 1: 560, 600 and 640 for the three
        // stars.
        if (wincounter == 520 + 40 * i) {
            addstarburst(x, sy, 2);
            addbubbleburst((float)x, (float)sy, 3, 2);
            PlayS(SND_WINSTAR1 - 1 + i, x);
        }
        if (winstars == 3 && wincounter == 701) {
            addstarburst(x, sy, 4);
            if (i == 1) PlayS(SND_WINSTRIKE, x);
        }
    }
    if (mousehit1 > 0 && wincounter > 350 && wincounter < 700) {
        mousehit1 = 0;
        // Landing on 700 passes over the bursts of stars still to come, but the next frame is 701,
        // so the three-star finish still plays.
        wincounter = 700;
    }
}

void trophypanel() {
    // Fades in over 20 frames: 0 at frame 850, full from 870.
    float a = (wincounter - 850) * 0.05f;
    if (a < 0) a = 0;
    if (a > 1) a = 1;
    SetAlpha(a);
    float y = centery + 25 + 3 * SinDeg((float)(3 * framecount));
    SetDrawScale(0.8f, 0.8f);
    SetDrawRotation((float)framecount);
    drawimg(glowerimage, centerx, y);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    if (pendingtrophy >= 1 && pendingtrophy <= 20) drawimg(trophyimages[pendingtrophy], centerx, y);
    draweffecttext(2, menutext(24, 29), centerx, centery - 40, 3, 1.0f, wincounter, 850, 99999, 0.3f, 1, 1, 1);
    draweffecttext(2, menutext(24, 8 + pendingtrophy), centerx, centery + 170, 3, 1.0f, wincounter, 900, 99999, 0.3f,
                   1, 1, 1);
}

void winbuttons() {
    // With a trophy pending, the buttons wait until its panel has appeared.
    int from = pendingtrophy > 0 ? 900 : 700;
    if (wincounter <= from) return;
    float a = (wincounter - from) * 0.05f;
    if (a > 1) a = 1;
    SetAlpha(a);
    float y = centery + 220 + 2 * SinDeg(1.5f * framecount + 90);
    if (pendingtrophy > 0) {
        if (dobutton(centerx - 150, y, 1, 1, gametext(1, 11)) == 3) {
            // 1500 is the resting end of the counter. Being nonzero, it keeps makewin from
            // starting the sequence again on the level just closed.
            wincounter = 1500;
            winreset();
            changescreen(SCREEN_TROPHIES, 0, 0);
            return;
        }
    }
    float cx = pendingtrophy > 0 ? centerx + 150 : centerx;
    std::string label = gamelevel == 124 ? gametext(1, 12) : gametext(1, 3);
    if (dobutton(cx, y, 1, 1, label) == 3) {
        wincounter = 1500;
        // The level is closed and saved before the screen changes or level 125 starts.
        winreset();
        if (gamelevel < 124) changescreen(SCREEN_MAP, 0, 0);
        else startlevel(125);
    }
    SetAlpha(1);
}

}  // namespace

// Setting wincounter to 0 lets makewin look for a win again, and clearing winresetdone lets
// winreset close the next level. The order and tile totals are not reset here; they are taken
// afresh during the count-up.
int winresetstate() {
    winresetdone = 0;
    winorderpanelx = -250;
    wintilepanelx = 1616;
    winline1x = winline2x = winline3x = -500;
    winorderscount = 0;
    wintilescount = 0;
    winstars = 0;
    wintilesdone = 0;
    wincounter = 0;
    winclock = 0;
    pendingtrophy = 0;
    return 0;
}

// Both limits are inclusive. With the fallback limits, 180 seconds gives 3 stars, 181 to 210 gives
// 2, and 211 gives 1.
int winstarsfor(int seconds, int level) {
    int limit2 = validlevel(level) ? levellimits[level][2] : 210;
    int limit3 = validlevel(level) ? levellimits[level][3] : 180;
    int stars = 2;
    if (seconds > limit2) stars = 1;
    if (seconds <= limit3) stars = 3;
    return stars;
}

// Counts by 7 until the last 50, then by 1, and cannot pass the total. For 100: eight steps reach
// 56, then 44 single steps, 52 frames in all.
int wincountup(int &count, int total) {
    if (count < total - 50) {
        count += 7;
        return 1;
    }
    if (count < total) {
        count += 1;
        return 1;
    }
    return 0;
}

int makewin() {
    // A win needs no tiles left and enough fish, and starts only from counter 0, so the conditions
    // are not looked at again once the sequence runs.
    int p = boardplayer();
    if (gamelevelkind() == 1 && tilesleft <= 0 && wincounter == 0 && playerfishes[p] >= ordertarget &&
        playerresume[p] == 0) {
        wincounter = 1;
        winclock = 0;
    }
    if (wincounter <= 0) return 0;
    setcolour(brightness);
    // 1: the win music
    if (wincounter == 1 && paused == -1) playmusic("/music/win.wav");
    // 2: while paused nothing advances and only the buttons are drawn
    if (paused == -1) {
        // 3: the sequence's counter; the trophy check in its second frame
        if (wincounter < 1500) wincounter++;
        // The counter has just moved from 1 to 2, and pausing stops it, so this runs once per win.
        // A trophy set here in pendingtrophy shifts the later timing of the lines and buttons.
        if (wincounter == 2) givetrophy(0, 1);
        // 4: the title
        winclock++;
        SetBlend(BLEND_ALPHA);
        SetAlpha(1);
        SetDrawRotation(0);
        draweffecttext(1, gametext(1, 4), centerx, centery - 170, 3, 1.0f, winclock, 0, 50000, 0.3f, 1, 1, 1);
        // 5: served orders and cleared tiles counted up and paid
        if (wincounter < 450) countupphase(p);
        // 6: the rating
        if (wincounter > 450) ratingphase(p);
        // 7: a level keeps its best rating
        if (validlevel(gamelevel) && winstars > playerstars[p][gamelevel]) playerstars[p][gamelevel] = winstars;
        // 8: the trophy panel
        if (pendingtrophy > 0 && wincounter > 850) trophypanel();
    }
    // 9: the drawing state reset
    resetdrawstate();
    // 10: also while paused (the buttons ignore clicks then)
    winbuttons();
    resetdrawstate();
    // Leaves the dimmed colour set for whatever is drawn after the win sequence.
    setcolour(windim);
    return 0;
}

int winreset() {
    DebugLine("winreset()");
    // a level is closed once: the scene end panel and the skip popup may both ask for it
    if (winresetdone == 1) return 0;
    // The flag is set after the player check, so a call without a valid player leaves the level
    // open for a later one.
    int p = currentplayer;
    if (!validplayer(p)) return 0;
    winresetdone = 1;
    // Copied before the fields below are cleared.
    winclosedfishes = playerfishes[p];
    winclosedtime = playertime[p];
    // 2: the level's clock and resume mark cleared
    playerlavaoilcleared[p] = 0;
    playertime[p] = 0;
    playerresume[p] = 0;
    // 3: only the newest level unlocks the next one; nothing lies past the final story's 125
    // (a profile saved beyond it would be set aside by the loader at the next start)
    if (playerlevel[p] == playerprogress[p] && playerprogress[p] < 125) {
        // Replaying level 4 with progress at 7 changes nothing; finishing level 7 moves both level
        // and progress to 8.
        chosenlevel++;
        playerlevel[p]++;
        playerprogress[p]++;
    }
    // 4: the order slots emptied
    playerreserved20[p] = 0;
    for (int o = 1; o <= 20; o++) {
        ordersize[p][o] = 0;
        orderwait[p][o] = 0;
        for (int w = 1; w <= 3; w++) {
            orderwish[p][o][w] = 0;
            orderdelivery[p][o][w] = 0;
            orderwishreserved[p][o][w] = 0;
        }
        orderreserved9[p][o] = 0;
        orderreserved10[p][o] = 0;
        orderreserved11[p][o] = 0;
        orderkind[p][o] = 0;
        orderreserved13[p][o] = 0;
        orderx[p][o] = 0;
        ordery[p][o] = 0;
    }
    playerfishes[p] = 0;
    // 5: the level's points join the score
    long long score = (long long)playerscore[p] + levelscore;
    // The sum is formed in 64 bits and held at the largest int, so a huge score stays there
    // instead of turning negative. Clearing levelscore keeps the points from being added twice.
    playerscore[p] = score > 2147483647LL ? 2147483647 : (int)score;
    levelscore = 0;
    // 6: the level's counters and the hidden-object parts cleared
    playeritemsremoved[p] = 0;
    playerdirtcleared[p] = 0;
    playerfishfreed[p] = 0;
    for (int i = 1; i <= 30; i++) hostate[p][i] = 0;
    // 7: the level-end save never marks the level resumable
    saveplayer(p, 0);
    // The save above comes last so that it stores the cleared counters, the new score and the
    // unlocked level together.
    return 0;
}
