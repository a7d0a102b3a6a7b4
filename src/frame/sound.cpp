// Sound effects, story sounds and the one music track.
#include "frame/sound.h"

#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "platform/platform.h"

Sound soundtable[91];
int soundplayed[91];
Sound storysoundtable[61];
Sound musicsound;
Channel musicchannel;
int musicvolumenow;

static const char *const soundnames[74] = {
    nullptr,
    "selectPU", "pearladd", "mark1", "mark2", "turnup", "turndown", "pointsadd", "puadd", "hint", "failure",
    "gamebutt1", "mo", "click", "bomb", "ninja1", "pucollect", "blubber", "blubber2", "match", "puready",
    nullptr, "pucollect2", "chain", "holaydown", "explosion", "logoappear", "logogem", "pu2start", "puhit",
    "takepu", "hofinished", "levelselection", "oilout", "pu1start", "stone2", "freefish", "octopus_whoosh",
    "octopus_swapall", "newmission", "glass", "loading", "smallbomb", "horse1", "winpoints", "puno",
    "oilappear", "wasteout", "hohint", "lavaappear", "select", "lavaout", "winstar1", "winstar2", "winstar3",
    "changemode", "winstrike", "hofail", "zombiegrowl1", "zombiegrowl2", "m3", "m4", "m5", "m6", "m7", "m8",
    "trophywin", "sonar", "app", "scream1", "scream2", "scream3", "scream4", "scream5",
};

static const char *const storysoundnames[16] = {
    nullptr, "stone", "dynamite1", nullptr, "largeexplosion", "rockdebris", "iron", "iron2", "rockroll",
    "broom1", "broom2", "wheel1", "wheel2", "wheel3", "wheel4", "bucket",
};

static const float VOLUMESTEP = 0.00357143f;   // 1/280

Sound loadsnd(const std::string &name, int flags) { return LoadSound("data\\sound\\" + name, flags); }

Sound loadstorysnd(const std::string &name, int flags) { return LoadSound("data\\sound\\story\\" + name, flags); }

void initsound() {
    musicchannel = AllocChannel();
    Sound test = loadsnd("click.ogg", SOUND_LOOPED);
    bool enabled = test != nullptr;
    FreeSound(test);
    for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
    if (!enabled) return;
    for (int slot = 1; slot <= 73; slot++)
        if (soundnames[slot]) soundtable[slot] = loadsnd(std::string(soundnames[slot]) + ".ogg", 0);
}

void loadadventuresounds() {
    for (int slot = 1; slot <= 15; slot++) {
        if (!storysoundnames[slot]) continue;
        FreeSound(storysoundtable[slot]);
        storysoundtable[slot] = loadstorysnd(std::string(storysoundnames[slot]) + ".ogg", 0);
    }
}

void freeadventuresounds() {
    for (int slot = 1; slot <= 60; slot++) {
        FreeSound(storysoundtable[slot]);
        storysoundtable[slot] = nullptr;
    }
}

static void startsound(Sound s, int x, float factor) {
    // volume and pan are in place before the first sample is mixed
    PlaySound(s, soundvolume * VOLUMESTEP * factor, (x - centerx) * 0.0017f * 0.5f);
}

void PlayS_vol(int slot, int x, float factor) {
    if (slot < 1 || slot > 90 || !soundtable[slot]) return;
    if (soundvolume <= 10 || soundplayed[slot] == 1) return;
    startsound(soundtable[slot], x, factor);
    soundplayed[slot] = 1;
}

void PlayS(int slot, int x) { PlayS_vol(slot, x, 1.0f); }

static void playstory(int slot, int x, float factor, const char *diag) {
    if (slot < 1 || slot > 60 || !storysoundtable[slot]) {
        DebugLine(std::string(diag) + std::to_string(slot));
        return;
    }
    if (soundvolume > 10 && paused == -1) startsound(storysoundtable[slot], x, factor);
}

void PlayS_story(int slot, int x) { playstory(slot, x, 1.0f, "Error PlayS_story() :"); }

void PlayS_story_loud(int slot, int x, float factor) { playstory(slot, x, factor, "Error PlayS_story_loud() :"); }

void stopmusic() { StopChannel(musicchannel); }

void playmusic(const std::string &path) {
    stopmusic();
    // the stopped track is freed before the next one is loaded
    FreeSound(musicsound);
    musicsound = LoadSound("data" + path, SOUND_LOOPED);
    musicchannel = musicsound ? CueSound(musicsound) : AllocChannel();
    ChannelVolume(musicchannel, musicvolumenow * VOLUMESTEP);
    DebugLine(path);
}

void updatemusic() {
    if (screen == SCREEN_INTRO) return;
    if (musicvolumenow < musicvolume) musicvolumenow += 5;
    if (musicvolumenow > musicvolume) musicvolumenow -= 5;
    if (musicvolume < 10) musicvolumenow = 0;
    float v = musicvolumenow * VOLUMESTEP * brightness * 0.00390625f;
    bool titlestays = (screen == SCREEN_MENU && nextscreen == SCREEN_MAP) ||
                      (nextscreen == SCREEN_MENU && screen == SCREEN_MAP) ||
                      (screen == SCREEN_MENU && previousscreen == SCREEN_MAP) ||
                      (previousscreen == SCREEN_MENU && screen == SCREEN_MAP);
    if (titlestays) v = musicvolumenow * VOLUMESTEP;
    if (screen == SCREEN_MAP && nextscreen == SCREEN_STORY) v = musicvolumenow * VOLUMESTEP * brightness * 0.00390625f;
    for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
    ChannelVolume(musicchannel, v);
    if (paused == -1 && !ChannelPlaying(musicchannel)) ResumeChannel(musicchannel);
}
