// Main menu and the shared interface images.
#include "menus/menu.h"

#include "frame/button.h"
#include "frame/images.h"
#include "frame/input.h"
#include "frame/mainloop.h"
#include "frame/popup.h"
#include "frame/screens.h"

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
Image scoresimage, playerbarimage, playermenuimage, createplayerimage;

float menubuttony[4];
float menubuttontarget[4];
int menubottomy;
int screenframes;

static Image loadhandled(const char *path, float hx, float hy) {
    Image img = loadimg(path);
    if (img) SetImageHandle(img, hx, hy);
    return img;
}

int loadmenustuff() {
    SetAutoCentreHandle(false);
    collimage = loadimg("data\\ui\\coll.png");
    coll2image = loadimg("data\\ui\\coll2.png");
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

// placeholder: the menu's popup images come with the main menu.
int loadmenustuff_dynamic() { return 0; }
// placeholder: the menu's popup images come with the main menu.
int deletemenustuff_dynamic() { return 0; }

// placeholder: enters the main menu; after the loading screen without a fade-in.
int instmenu() {
    previousscreen = screen;
    inputenabled = 1;
    popupopen = 0;
    paused = -1;
    screenframes = 0;
    bool afterloading = screen == -1;
    screen = 0;
    if (!afterloading) startfadein();
    return 0;
}

// placeholder: one menu frame; only counts frames and shows popups.
int showmenu() {
    screenframes++;
    buttongroup = popupopen > 0 ? 2 : 1;
    showpopup();
    return 0;
}
