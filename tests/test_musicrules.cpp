// Sound effects and music: once per slot and frame, volume rules, pan, the
// live music volume and its fade.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/mainloop.h"
#include "frame/screens.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame_fixture.h"
#include "menus/menu.h"

namespace {

// A short WAV of a sine tone.
std::string ToneWav() {
    // The static path makes the temporary directory and the file once; later calls, such as the
    // second LoadSound in SetUp, return the same path.
    static std::string path;
    if (!path.empty()) return path;
    char tmpl[] = "/tmp/cv2tone-XXXXXX";
    path = std::string(mkdtemp(tmpl)) + "/tone.wav";
    WriteToneWav(path, 4410, 8000, 420);
    return path;
}

struct MusicRules : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestDisplay(); }
    void SetUp() override {
        soundtable[13] = LoadSound(ToneWav(), 0);
        soundtable[5] = LoadSound(ToneWav(), 0);
        // The per-slot flags are globals that outlive a test, so a 1 left behind would make PlayS
        // treat the effect as already started in this frame.
        for (int i = 0; i <= 90; i++) soundplayed[i] = 0;
        soundvolume = 280;
        centerx = 512;
        screen = SCREEN_MENU;
        nextscreen = SCREEN_MENU;
        previousscreen = SCREEN_LOADING;
        brightness = 256;
        // The pause flag is -1 while the game runs and 1 while it is paused, so 0 is neither.
        paused = -1;
    }
};

TEST_F(MusicRules, AnEffectStartsAtMostOncePerFrame) {
    ASSERT_NE(soundtable[13], nullptr);
    PlayS(13, 512);
    PlayS(13, 512);
    PlayS(13, 512);
    EXPECT_EQ(soundplayed[13], 1);
    musicvolume = 0;
    updatemusic();   // clears the per-frame flags
    EXPECT_EQ(soundplayed[13], 0);
    screen = SCREEN_INTRO;     // not on the intro screen
    PlayS(13, 512);
    updatemusic();
    // On the intro screen updatemusic leaves the flags standing, so the 1 set by PlayS is still
    // there afterwards.
    EXPECT_EQ(soundplayed[13], 1);
}

// The flag tells whether the effect was started: at volume 10 PlayS leaves it 0, at 11 it sets it.
// The second call plays 400 pixels to the right of centerx.
TEST_F(MusicRules, VolumeThresholdAndPan) {
    soundvolume = 10;
    PlayS(5, 512);
    EXPECT_EQ(soundplayed[5], 0);
    soundvolume = 11;
    PlayS(5, 912);
    EXPECT_EQ(soundplayed[5], 1);
}

TEST_F(MusicRules, LiveVolumeStepsTowardTheSetting) {
    musicsound = nullptr;
    playmusic("/music/nothere.ogg");   // a missing track plays nothing
    musicvolume = 203;
    musicvolumenow = 0;
    // A hundred updates are enough to climb from 0. The live volume settles on 200 and not on 203,
    // so the steps do not end exactly on the setting.
    for (int f = 0; f < 100; f++) updatemusic();
    EXPECT_EQ(musicvolumenow, 200);
    musicvolume = 5;
    updatemusic();
    // One update takes the live volume from 200 to 0 for a setting of 5, so the way down is not
    // walked in small steps here.
    EXPECT_EQ(musicvolumenow, 0);
}

TEST_F(MusicRules, TitleMusicKeepsItsVolumeBetweenMenuAndMap) {
    musicvolume = 280;
    musicvolumenow = 280;
    musicchannel = CueSound(soundtable[13]);
    brightness = 128;
    screen = SCREEN_MENU;
    nextscreen = SCREEN_MAP;
    updatemusic();
    // Half brightness (128 of 256) would halve the volume, but between menu and map the channel
    // stays at 280/280 = 1.
    EXPECT_NEAR(ChannelGetVolume(musicchannel), 1.0f, 1e-3);
    screen = SCREEN_MAP;
    nextscreen = SCREEN_STORY;
    previousscreen = SCREEN_MENU;
    updatemusic();
    // Leaving the map for the story does follow the brightness: 1 x 128/256 = 0.5.
    EXPECT_NEAR(ChannelGetVolume(musicchannel), 0.5f, 1e-3);
    screen = SCREEN_GAME;
    nextscreen = SCREEN_GAME;
    previousscreen = SCREEN_MAP;
    updatemusic();
    // Coming from the map into the game the music is still tied to the brightness, now on the way
    // in.
    EXPECT_NEAR(ChannelGetVolume(musicchannel), 0.5f, 1e-3);
}

TEST_F(MusicRules, MusicStaysPausedUnderThePauseOverlay) {
    musicvolume = 280;
    musicchannel = CueSound(soundtable[13]);
    paused = 1;
    updatemusic();
    EXPECT_TRUE(ChannelPaused(musicchannel));
    paused = -1;
    // The same channel has to run again after one update, so the pause is undone by updatemusic
    // itself and needs no new cue.
    updatemusic();
    EXPECT_FALSE(ChannelPaused(musicchannel));
}

}  // namespace
