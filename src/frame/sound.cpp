// Sound effects, story sounds and the one music track.
#include "frame/sound.h"

#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "platform/platform.h"

// PlayS_vol takes slots 1..90, while initsound fills none past 73; a null entry is silent.
Sound soundtable[91];
// Set by PlayS_vol once a sound has started, and cleared by updatemusic, so several requests for
// one slot between two clearings give one sound.
int soundplayed[91];
Sound storysoundtable[61];
Sound musicsound;
// First a bare channel from initsound, then whatever playmusic puts in its place.
Channel musicchannel;
// Moved toward musicvolume in steps by updatemusic; loadsettings sets it equal to musicvolume, so
// there is no ramp at the start.
int musicvolumenow;

// The index is the slot number, so order matters: the null entries at 0 and 21 hold their places,
// and removing one would shift the names behind it.
static constexpr const char *soundnames[74] = {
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

// Indexed by story slot in the same way, with slots 0 and 3 empty.
static constexpr const char *storysoundnames[16] = {
    nullptr, "stone", "dynamite1", nullptr, "largeexplosion", "rockdebris", "iron", "iron2", "rockroll",
    "broom1", "broom2", "wheel1", "wheel2", "wheel3", "wheel4", "bucket",
};

// Each named slot plays the file it is named after.
static constexpr bool samename(const char *a, const char *b) {
    // Compares character by character and succeeds when both strings end together: "iron" against
    // "iron2" agrees for four characters, then the terminator meets '2' and the result is false.
    return *a == *b && (*a == 0 || samename(a + 1, b + 1));
}
// Checked while compiling: an entry inserted before "click" would put "mo" at slot 13 and the
// SND_CLICK line would stop the build. A slot holding nullptr cannot be asserted, because reading
// through null is no constant expression.
static_assert(samename(soundnames[SND_SELECTPU], "selectPU"));
static_assert(samename(soundnames[SND_PEARLADD], "pearladd"));
static_assert(samename(soundnames[SND_MARK1], "mark1"));
static_assert(samename(soundnames[SND_MARK2], "mark2"));
static_assert(samename(soundnames[SND_TURNUP], "turnup"));
static_assert(samename(soundnames[SND_TURNDOWN], "turndown"));
static_assert(samename(soundnames[SND_POINTSADD], "pointsadd"));
static_assert(samename(soundnames[SND_PUADD], "puadd"));
static_assert(samename(soundnames[SND_HINT], "hint"));
static_assert(samename(soundnames[SND_FAILURE], "failure"));
static_assert(samename(soundnames[SND_GAMEBUTT1], "gamebutt1"));
static_assert(samename(soundnames[SND_MO], "mo"));
static_assert(samename(soundnames[SND_CLICK], "click"));
static_assert(samename(soundnames[SND_BOMB], "bomb"));
static_assert(samename(soundnames[SND_NINJA1], "ninja1"));
static_assert(samename(soundnames[SND_PUCOLLECT], "pucollect"));
static_assert(samename(soundnames[SND_BLUBBER], "blubber"));
static_assert(samename(soundnames[SND_BLUBBER2], "blubber2"));
static_assert(samename(soundnames[SND_MATCH], "match"));
static_assert(samename(soundnames[SND_PUREADY], "puready"));
static_assert(samename(soundnames[SND_PUCOLLECT2], "pucollect2"));
static_assert(samename(soundnames[SND_CHAIN], "chain"));
static_assert(samename(soundnames[SND_HOLAYDOWN], "holaydown"));
static_assert(samename(soundnames[SND_EXPLOSION], "explosion"));
static_assert(samename(soundnames[SND_LOGOAPPEAR], "logoappear"));
static_assert(samename(soundnames[SND_LOGOGEM], "logogem"));
static_assert(samename(soundnames[SND_PU2START], "pu2start"));
static_assert(samename(soundnames[SND_PUHIT], "puhit"));
static_assert(samename(soundnames[SND_TAKEPU], "takepu"));
static_assert(samename(soundnames[SND_HOFINISHED], "hofinished"));
static_assert(samename(soundnames[SND_LEVELSELECTION], "levelselection"));
static_assert(samename(soundnames[SND_OILOUT], "oilout"));
static_assert(samename(soundnames[SND_PU1START], "pu1start"));
static_assert(samename(soundnames[SND_STONE2], "stone2"));
static_assert(samename(soundnames[SND_FREEFISH], "freefish"));
static_assert(samename(soundnames[SND_OCTOPUS_WHOOSH], "octopus_whoosh"));
static_assert(samename(soundnames[SND_OCTOPUS_SWAPALL], "octopus_swapall"));
static_assert(samename(soundnames[SND_NEWMISSION], "newmission"));
static_assert(samename(soundnames[SND_GLASS], "glass"));
static_assert(samename(soundnames[SND_LOADING], "loading"));
static_assert(samename(soundnames[SND_SMALLBOMB], "smallbomb"));
static_assert(samename(soundnames[SND_HORSE1], "horse1"));
static_assert(samename(soundnames[SND_WINPOINTS], "winpoints"));
static_assert(samename(soundnames[SND_PUNO], "puno"));
static_assert(samename(soundnames[SND_OILAPPEAR], "oilappear"));
static_assert(samename(soundnames[SND_WASTEOUT], "wasteout"));
static_assert(samename(soundnames[SND_HOHINT], "hohint"));
static_assert(samename(soundnames[SND_LAVAAPPEAR], "lavaappear"));
static_assert(samename(soundnames[SND_SELECT], "select"));
static_assert(samename(soundnames[SND_LAVAOUT], "lavaout"));
static_assert(samename(soundnames[SND_WINSTAR1], "winstar1"));
static_assert(samename(soundnames[SND_WINSTAR2], "winstar2"));
static_assert(samename(soundnames[SND_WINSTAR3], "winstar3"));
static_assert(samename(soundnames[SND_CHANGEMODE], "changemode"));
static_assert(samename(soundnames[SND_WINSTRIKE], "winstrike"));
static_assert(samename(soundnames[SND_HOFAIL], "hofail"));
static_assert(samename(soundnames[SND_ZOMBIEGROWL1], "zombiegrowl1"));
static_assert(samename(soundnames[SND_ZOMBIEGROWL2], "zombiegrowl2"));
static_assert(samename(soundnames[SND_M3], "m3"));
static_assert(samename(soundnames[SND_M4], "m4"));
static_assert(samename(soundnames[SND_M5], "m5"));
static_assert(samename(soundnames[SND_M6], "m6"));
static_assert(samename(soundnames[SND_M7], "m7"));
static_assert(samename(soundnames[SND_M8], "m8"));
static_assert(samename(soundnames[SND_TROPHYWIN], "trophywin"));
static_assert(samename(soundnames[SND_SONAR], "sonar"));
static_assert(samename(soundnames[SND_APP], "app"));
static_assert(samename(soundnames[SND_SCREAM1], "scream1"));
static_assert(samename(soundnames[SND_SCREAM2], "scream2"));
static_assert(samename(soundnames[SND_SCREAM3], "scream3"));
static_assert(samename(soundnames[SND_SCREAM4], "scream4"));
static_assert(samename(soundnames[SND_SCREAM5], "scream5"));
static_assert(samename(storysoundnames[STORYSND_STONE], "stone"));
static_assert(samename(storysoundnames[STORYSND_DYNAMITE1], "dynamite1"));
static_assert(samename(storysoundnames[STORYSND_LARGEEXPLOSION], "largeexplosion"));
static_assert(samename(storysoundnames[STORYSND_ROCKDEBRIS], "rockdebris"));
static_assert(samename(storysoundnames[STORYSND_IRON], "iron"));
static_assert(samename(storysoundnames[STORYSND_IRON2], "iron2"));
static_assert(samename(storysoundnames[STORYSND_ROCKROLL], "rockroll"));
static_assert(samename(storysoundnames[STORYSND_BROOM1], "broom1"));
static_assert(samename(storysoundnames[STORYSND_BROOM2], "broom2"));
static_assert(samename(storysoundnames[STORYSND_WHEEL1], "wheel1"));
static_assert(samename(storysoundnames[STORYSND_WHEEL2], "wheel2"));
static_assert(samename(storysoundnames[STORYSND_WHEEL3], "wheel3"));
static_assert(samename(storysoundnames[STORYSND_WHEEL4], "wheel4"));
static_assert(samename(storysoundnames[STORYSND_BUCKET], "bucket"));

// Turns a 0..280 setting into a 0..1 volume: 140 gives 0.5.
static const float VOLUMESTEP = 0.00357143f;   // 1/280

Sound loadsnd(const std::string &name, int flags) { return LoadSound("data\\sound\\" + name, flags); }

Sound loadstorysnd(const std::string &name, int flags) { return LoadSound("data\\sound\\story\\" + name, flags); }

// Has to run before the effects can be heard. When the probe below fails, the table stays empty
// and PlayS_vol drops the requests.
void initsound() {
    // Allocated ahead of the probe, so the music functions have a channel even when the effects
    // are not loaded.
    musicchannel = AllocChannel();
    // A trial load of one known file decides whether the other effects are loaded at all.
    Sound test = loadsnd("click.ogg", SOUND_LOOPED);
    bool enabled = test != nullptr;
    FreeSound(test);
    for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
    if (!enabled) return;
    for (int slot = 1; slot <= 73; slot++)
        if (soundnames[slot]) soundtable[slot] = loadsnd(std::string(soundnames[slot]) + ".ogg", 0);
}

// May be called again without a free in between: the old sound of a slot is released before its
// replacement is loaded.
void loadadventuresounds() {
    for (int slot = 1; slot <= 15; slot++) {
        if (!storysoundnames[slot]) continue;
        FreeSound(storysoundtable[slot]);
        storysoundtable[slot] = loadstorysnd(std::string(storysoundnames[slot]) + ".ogg", 0);
    }
}

// Goes through all 60 usable slots, not just the 15 that loadadventuresounds knows.
void freeadventuresounds() {
    for (int slot = 1; slot <= 60; slot++) {
        FreeSound(storysoundtable[slot]);
        // Without the null, playstory would take the freed handle for a loaded sound.
        storysoundtable[slot] = nullptr;
    }
}

// Shared by effects and story sounds. The pan is 0.00085 per pixel from centerx, so x 400 to the
// right gives 0.34. A soundvolume of 140 with factor 0.5 plays at 0.25.
static void startsound(Sound s, int x, float factor) {
    // volume and pan are in place before the first sample is mixed
    PlaySound(s, soundvolume * VOLUMESTEP * factor, (x - centerx) * 0.0017f * 0.5f);
}

void PlayS_vol(int slot, int x, float factor) {
    if (slot < 1 || slot > 90 || !soundtable[slot]) return;
    // A setting of 10 or less counts as off. The second test keeps many matches in one frame from
    // stacking the same sound.
    if (soundvolume <= 10 || soundplayed[slot] == 1) return;
    startsound(soundtable[slot], x, factor);
    // Marked only after a real start; a request refused above leaves the slot free.
    soundplayed[slot] = 1;
}

void PlayS(int slot, int x) { PlayS_vol(slot, x, 1.0f); }

// Unlike PlayS_vol this has no once-per-frame limit, but it is silent unless paused is -1, and an
// empty or out-of-range slot is logged. The text in diag tells the log which of the two public
// functions was called.
static void playstory(int slot, int x, float factor, const char *diag) {
    if (slot < 1 || slot > 60 || !storysoundtable[slot]) {
        DebugLine(std::string(diag) + std::to_string(slot));
        return;
    }
    if (soundvolume > 10 && paused == -1) startsound(storysoundtable[slot], x, factor);
}

void PlayS_story(int slot, int x) { playstory(slot, x, 1.0f, "Error PlayS_story() :"); }

void PlayS_story_loud(int slot, int x, float factor) { playstory(slot, x, factor, "Error PlayS_story_loud() :"); }

// The track stays loaded in musicsound; playmusic frees it when the next one is asked for.
void stopmusic() { StopChannel(musicchannel); }

// The path is joined straight to "data", so it must bring its own leading separator.
void playmusic(const std::string &path) {
    // The channel is stopped first, so that the sound freed next is not still being played.
    stopmusic();
    // the stopped track is freed before the next one is loaded
    FreeSound(musicsound);
    musicsound = LoadSound("data" + path, SOUND_LOOPED);
    // If the track cannot be loaded, a bare channel stands in and the calls on musicchannel still
    // have a target.
    musicchannel = musicsound ? CueSound(musicsound) : AllocChannel();
    // Set before updatemusic resumes the channel, so the track does not begin at some other level.
    ChannelVolume(musicchannel, musicvolumenow * VOLUMESTEP);
    DebugLine(path);
}

// Meant to run once per frame: it steps the volume, applies the screen fade, clears the effect
// marks and restarts a channel that is not playing.
void updatemusic() {
    // On the intro screen nothing below happens, neither the volume steps nor the clearing of
    // soundplayed.
    if (screen == SCREEN_INTRO) return;
    // From 0 to 200 takes 40 calls. A target off the steps does not make the level swing: with 200
    // and a target of 203, this line gives 205 and the next takes it back to 200 within the same
    // call.
    if (musicvolumenow < musicvolume) musicvolumenow += 5;
    if (musicvolumenow > musicvolume) musicvolumenow -= 5;
    // A setting below 10 cuts the music at once instead of stepping down.
    if (musicvolume < 10) musicvolumenow = 0;
    // 0.00390625 is 1/256, so a brightness of 256 leaves the volume whole and 128 halves it: the
    // music fades with the picture.
    float v = musicvolumenow * VOLUMESTEP * brightness * 0.00390625f;
    // Going between the menu and the map in either direction, the music holds its level through
    // both fades. The nextscreen tests cover the fade-out and the previousscreen tests the
    // fade-in.
    bool titlestays = (screen == SCREEN_MENU && nextscreen == SCREEN_MAP) ||
                      (nextscreen == SCREEN_MENU && screen == SCREEN_MAP) ||
                      (screen == SCREEN_MENU && previousscreen == SCREEN_MAP) ||
                      (previousscreen == SCREEN_MENU && screen == SCREEN_MAP);
    if (titlestays) v = musicvolumenow * VOLUMESTEP;
    // Must come after the line above: a map entered from the menu still counts as titlestays, yet
    // the way into a story has to fade.
    if (screen == SCREEN_MAP && nextscreen == SCREEN_STORY) v = musicvolumenow * VOLUMESTEP * brightness * 0.00390625f;
    // Opens every slot again for the coming frame.
    for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
    ChannelVolume(musicchannel, v);
    // Starts a freshly cued track as well as one that was halted, but not while the game is
    // paused.
    if (paused == -1 && !ChannelPlaying(musicchannel)) ResumeChannel(musicchannel);
}
