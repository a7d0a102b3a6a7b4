// Main menu and the shared interface images.
#include "menus/menu.h"
#include "menus/help.h"
#include "menus/trophies.h"

#include "frame/button.h"
#include "frame/display.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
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
#include "menus/intro.h"
#include "menus/playerpopups.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "modes/map.h"
#include "modes/story.h"

// loadmenustuff fills this group down to the game-ui images. Nothing in the menu's own enter and
// leave steps frees them, so other screens can draw them too.
Image collimage, coll2image, coll3image;
Image textfieldimage, tooltipimage;
Image popupbigimage;
Image optionstrackimage, checkboximage, checkmarkimage;
Image helparrowimage, ninerimage;
Image helptileimage, helpstoneimage, helplavaimage, helpchainimage, helpoilimage;
Image uidown1024, uidown1280, uidown1366;
Image uiup1024, uiup1280, uiup1366;
Image fieldimage1024, fieldimage1280, fieldimage1366;
Image gameuidown1024, gameuidown1280, gameuidown1366;
// Unlike the images above, these four are freed and loaded again by loadmenustuff_dynamic each
// time instmenu runs.
Image scoresimage, playerbarimage, playermenuimage, createplayerimage;

// Slots 1 to 3 are the large buttons and slot 0 is unused. showmenu moves each y towards its
// target a little every frame.
float menubuttony[4];
float menubuttontarget[4];
int menubottomy;
// Counts the frames since instmenu and drives the fade-in of the welcome line and the buttons.
int screenframes;


// The handle can only be set on an image that loaded; a failed load is passed back as it came.
static Image loadhandled(const char *path, float hx, float hy) {
    Image img = loadimg(path);
    if (img) SetImageHandle(img, hx, hy);
    return img;
}

int loadmenustuff() {
    SetAutoCentreHandle(false);
    collimage = loadimg("data\\ui\\coll.png");
    coll2image = loadimg("data\\ui\\coll2.png");
    // The centring switch is global state: off for the two images above, on for all that follow.
    // Moving a load across this line changes the setting it is loaded under.
    SetAutoCentreHandle(true);
    textfieldimage = loadimg("data\\ui\\textfield.png");
    tooltipimage = loadimg("data\\ui\\tooltip.png");
    coll3image = loadimg("data\\ui\\coll3.png");
    popupmediumimage = loadimg("data\\ui\\popupmedium.png");
    popupbigimage = loadimg("data\\ui\\popupbig.png");
    popupsmallimage = loadimg("data\\ui\\popupsmall.png");
    optionstrackimage = loadimg("data\\ui\\optionstrack.png");
    checkboximage = loadimg("data\\ui\\cb.png");
    checkmarkimage = loadimg("data\\ui\\h.png");
    helparrowimage = loadimg("data\\ui\\helparrow2.png");
    ninerimage = loadimg("data\\ui\\niner.png");
    helptileimage = loadimg("data\\ui\\helptileexpl.png");
    helpstoneimage = loadimg("data\\ui\\helpstoneexpl.png");
    helplavaimage = loadimg("data\\ui\\helplavaexpl.png");
    helpchainimage = loadimg("data\\ui\\helpchainexpl.png");
    helpoilimage = loadimg("data\\ui\\helpoilexpl.png");
    uidown1024 = loadhandled("data\\ui\\ui-down-1024.png", 512, 0);
    uidown1280 = loadhandled("data\\ui\\ui-down-1280.png", 640, 0);
    uidown1366 = loadhandled("data\\ui\\ui-down-1366.png", 684, 0);
    uiup1024 = loadhandled("data\\ui\\ui-up-1024.png", 512, 80);
    uiup1280 = loadhandled("data\\ui\\ui-up-1280.png", 640, 80);
    uiup1366 = loadhandled("data\\ui\\ui-up-1366.png", 684, 80);
    fieldimage1024 = loadimg("data\\ui\\field1024.png");
    fieldimage1280 = loadimg("data\\ui\\field1280.png");
    fieldimage1366 = loadimg("data\\ui\\field1366.png");
    gameuidown1024 = loadhandled("data\\ui\\game-ui-down-1024-2.png", 512, 0);
    gameuidown1280 = loadhandled("data\\ui\\game-ui-down-1280.png", 640, 0);
    gameuidown1366 = loadhandled("data\\ui\\game-ui-down-1366.png", 684, 0);
    static const char *const buttons[7] = {nullptr, "data\\ui\\button1.png", "data\\ui\\button2.png",
                                           "data\\ui\\button3.png", "data\\ui\\button4.png",
                                           "data\\ui\\button5.png", "data\\ui\\button6.png"};
    // Entry 0 of the table is a filler, so s is both table index and button image number. showmenu
    // passes such numbers to dobutton: 7, 8 and 9 for the large buttons, 2 for the bottom row.
    for (int s = 1; s <= 6; s++) buttonimages[s] = loadimg(buttons[s]);
    buttonimages[7] = loadimg("data\\ui\\buttonmain1.png");
    buttonimages[8] = loadimg("data\\ui\\buttonmain2.png");
    buttonimages[9] = loadimg("data\\ui\\buttonmain3.png");
    buttonimages[11] = loadimg("data\\ui\\button7.png");
    buttonimages[21] = loadimg("data\\texts\\gtbutt1.png");
    buttonimages[22] = loadimg("data\\texts\\gtbutt2.png");
    buttonimages[23] = loadimg("data\\texts\\gtbutt3.png");
    buttonimages[24] = loadimg("data\\ui\\gamemodebutton.png");
    blackimage = loadimg("data\\ui\\black.png");
    return 0;
}

// Takes the variable by reference, so the caller's image becomes null and no stale handle is left
// to draw or free again.
static void release(Image &img) {
    FreeImage(img);
    img = nullptr;
}

// Releases the previous set first, so entering the menu repeatedly does not leak images.
int loadmenustuff_dynamic() {
    deletemenustuff_dynamic();
    SetAutoCentreHandle(true);
    scoresimage = loadimg("data\\ui\\scores.png");
    playerbarimage = loadimg("data\\ui\\bar.png");
    playermenuimage = loadimg("data\\ui\\playermenu.png");
    createplayerimage = loadimg("data\\ui\\createplayer.png");
    return 0;
}

int deletemenustuff_dynamic() {
    release(scoresimage);
    release(playerbarimage);
    release(playermenuimage);
    release(createplayerimage);
    return 0;
}

// The range test comes first, so playername is not indexed with a bad slot. A selected slot with
// an empty name counts as no player, which is the state createfirstplayer leaves while a name is
// being typed.
bool menuhasplayer() {
    return currentplayer >= 1 && currentplayer <= 15 && !playername[currentplayer].empty();
}

// Distance of the outer bottom buttons from the screen edges. At width 1280 showmenu places them
// at 135 and 1145.
int menusideoffset() {
    if (screenw == 1280) return 135;
    if (screenw == 1366) return 136;
    return 144;   // 1024, and the 640 mode, which shows the 1024 layout
}

// previousscreen must be saved before screen changes, because the music and fade decisions below
// depend on it. showload calls this in the middle of its frame, after its last use of the loading
// images, which are freed here.
int instmenu() {
    // 1 the screen it came from; the system pointer when the settings choose it
    previousscreen = screen;
    if (gamecursor == -1) SetMouseVisible(true);
    // 2 the other screens' images
    deleteloadstuff_dynamic();
    deletemapstuff_dynamic();
    deletetrophystuff_dynamic();
    deletegamestuff_dynamic();
    deletestorystuff_dynamic();
    deletehiddenobjectstuff_dynamic();
    deleteadventurestuff_dynamic();
    freeadventuresounds();
    // Loaded only after the other screens' images are gone, so the two sets are not held in memory
    // together.
    loadmenustuff_dynamic();
    // 3 the menu state and the background
    helppage = 1;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    menubottomy = screenh + 100;
    loadgamebg_dynamic(SCREEN_MENU, 0, 1);
    // 4 the map plays the same title music, so coming back from it keeps the track running
    if (previousscreen != SCREEN_MAP) {
        musicvolumenow = 0;
        playmusic("/music/title.ogg");
    }
    // 5 the large buttons start below the screen
    for (int i = 1; i <= 3; i++) menubuttony[i] = menubuttontarget[i] = screenh + 50 + 50 * i;
    // 6 after the loading screen the menu is already at full brightness
    wincounter = 0;
    if (previousscreen != SCREEN_LOADING) startfadein();
    screen = SCREEN_MENU;
    return 0;
}

int drawwelcome(int x, float y) {
    float yb = y + 2 * SinDeg(2.0f * framecount + 60);
    // Full strength after 40 frames (40 * 0.025 = 1). showmenu counts the frame after this call,
    // so the first frame draws the line invisible.
    SetAlpha(limitone(screenframes * 0.025f));
    std::string who = menuhasplayer() ? playername[currentplayer] : menutext(8, 3);
    drawtext(menutext(8, 2) + " " + who, x, yb - 13, 3, 1);
    SetAlpha(1);
    return 0;
}

int createfirstplayer() {
    // Profiles that exist are chosen from the list, never overwritten by a new first one.
    bool named = false;
    for (int s = 1; s <= 15; s++)
        if (!playername[s].empty()) named = true;
    // The search ends at the first empty slot. When no profile is named, that is slot 1.
    int slot = -1;
    for (int s = 1; s <= 12 && slot < 0; s++)
        if (playername[s].empty()) slot = s;
    if (named || slot < 0) {
        openpopup(POPUP_PLAYERS);
        return 0;
    }
    // The slot is cleared and the name entry state reset before the popup opens, so typing starts
    // from an empty name with no error showing.
    resetplayer(slot);
    currentplayer = slot;
    playername[slot] = "";
    namelength = 0;
    creatingplayer = 1;
    nameerror = 0;
    openpopup(POPUP_NEWPLAYER);
    return 0;
}

// Without a valid current player this goes through createfirstplayer, which still opens the list
// if some other slot has a name.
int openplayerpopup() {
    if (menuhasplayer()) {
        openpopup(POPUP_PLAYERS);
        return 0;
    }
    PlayS(SND_CLICK, centerx);
    createfirstplayer();
    return 0;
}

// One sway takes 180 frames. At framecount 45, phase 0 gives y + 2 and phase 180 gives y - 2, so
// the trophy and ranking buttons move against each other.
static float bob(float y, float phase) { return y + 2 * SinDeg(2.0f * framecount + phase); }

int showmenu() {
    // 1 the background
    SetColor(brightness, brightness, brightness);
    screenalpha = 1;
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    drawgamebg();
    // 2 bubbles, now and then a large one
    if (RandomInt(1, 8) == 1) addbubble(RandomInt(1, 400), screenh, TruncToInt(RandomInt(1, 100) * 0.01f));
    // The product is cut to 0 for rolls 1 to 99 and reaches 1 only at 100, so about one bubble in
    // a hundred gets the larger value.
    if (RandomInt(1, 8) == 1) addbubble(screenw - RandomInt(1, 400), screenh, TruncToInt(RandomInt(1, 100) * 0.01f));
    drawbubbles();
    // 3 fish, the logo and effects
    spawnambientfishes();
    drawfishes(0);
    // The menu does not advance logoclock. showload hands over at 376 (300 advancing frames plus
    // 76 held ones), so the logo is past its entrance and only sways, with a particle now and
    // then.
    drawlogo();
    draweff();
    // 4 the welcome line
    drawwelcome(centerx, screenh - 100);
    // 5 the buttons fade in; a popup takes the clicks
    screenframes++;
    // Must be set before the dobutton calls below. A popup opened by one of them changes this
    // choice in the next frame.
    buttongroup = popupopen > 0 ? 2 : 1;
    SetAlpha(limitone(screenframes * 0.05f));
    // 6 the large buttons sink away under a popup and come back when it closes
    if (popupopen > 0) {
        menubuttontarget[1] = screenh + 300;
        menubuttontarget[2] = screenh + 250;
        menubuttontarget[3] = screenh + 350;
    } else {
        menubuttontarget[1] = 460;
        menubuttontarget[2] = 560;
        menubuttontarget[3] = 560;
    }
    // Each frame closes a tenth of the gap: from 1100 towards 460 the first step is 64, the next
    // 57.6. The motion starts fast and slows down, and can turn round at any point when the target
    // changes.
    for (int i = 1; i <= 3; i++) menubuttony[i] -= (menubuttony[i] - menubuttontarget[i]) * 0.1f;
    // The bottom row keeps its target under a popup. Cutting to a whole number takes off at least
    // one pixel per frame while above 720, so 721 becomes 720 and the row rests exactly there.
    menubottomy = TruncToInt(menubottomy - (menubottomy - 720) * 0.1f);
    // 7 the six buttons
    bool hasplayer = menuhasplayer();
    if (dobutton(centerx, bob(menubuttony[1], 90), 7, 1, menutext(12, 6)) == 3) {
        // Without a player the click leads to profile creation. A player at level 0 has nothing to
        // continue and starts level 1 directly; others are asked first.
        if (!hasplayer) createfirstplayer();
        else if (playerlevel[currentplayer] == 0) startlevel(1);
        else openpopup(POPUP_CONTINUE);
    }
    // Without a player the button gets state -1, and the click is also checked against hasplayer,
    // so the trophy screen is not entered without a profile.
    if (dobutton(centerx - 200, bob(menubuttony[2], 0), 8, hasplayer ? 1 : -1, menutext(12, 7)) == 3 && hasplayer)
        changescreen(SCREEN_TROPHIES, 0, 0);
    if (dobutton(centerx + 200, bob(menubuttony[3], 180), 9, 1, menutext(12, 8)) == 3) openpopup(POPUP_RANKING);
    int s = menusideoffset();
    if (dobutton(s, bob(menubottomy, 0), 2, 1, menutext(12, 2)) == 3) openpopup(POPUP_OPTIONS);
    if (dobutton(centerx, bob(menubottomy, 60), 2, 1, menutext(12, 5)) == 3) openplayerpopup();
    if (dobutton(screenw - s, bob(menubottomy, 120), 2, 1, menutext(12, 1)) == 3) openpopup(POPUP_QUIT);
    // 8 the popup
    SetAlpha(1);
    // Drawn last to lie over the buttons. A popup opened by a click above is already open when
    // this runs in the same frame.
    showpopup();
    return 0;
}
