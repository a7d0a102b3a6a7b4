// Audio layer: decoding, channel states and handles, on SDL's dummy audio
// device (which really consumes samples) and on the null mixer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/p_internal.h"

namespace {

// Scratch directory that lives as long as the object, so every test starts with an empty one and a
// failed assertion still cleans up.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/cv2sound-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string &name) const { return path + "/" + name; }
    void write(const std::string &name, const std::vector<uint8_t> &bytes) const {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file. A LoadSound right after this call therefore sees all the bytes.
        std::ofstream(file(name), std::ios::binary).write((const char *)bytes.data(), bytes.size());
    }
    std::vector<uint8_t> read(const std::string &name) const {
        std::ifstream f(file(name), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
};

// WAV fields are little-endian, so the low byte goes first: 0x01020304 is stored as 04 03 02 01,
// whatever the host's byte order.
void Put32(std::vector<uint8_t> &v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back((uint8_t)(x >> (8 * i)));
}
void Put16(std::vector<uint8_t> &v, uint16_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}

// A PCM WAV of a 440 Hz sine at the given amplitude (of 32767).
std::vector<uint8_t> MakeWav(int rate, int channels, int bits, int ms, int amplitude = 16000) {
    // The product is formed in 64 bits before the division. 22050 Hz for 500 ms gives 11025
    // frames.
    int frames = (int)((int64_t)rate * ms / 1000);
    int bytesper = bits / 8;
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; i++) {
        double s = std::sin(2 * M_PI * 440.0 * i / rate) * amplitude;
        for (int c = 0; c < channels; c++) {
            // The cast to uint16_t keeps the two's complement bits, so a sample of -1 is written
            // as FF FF.
            if (bits == 16) Put16(data, (uint16_t)(int16_t)std::lround(s));
            else data.push_back((uint8_t)(128 + std::lround(s / 256)));
        }
    }
    std::vector<uint8_t> w;
    for (char c : std::string("RIFF")) w.push_back((uint8_t)c);
    // The RIFF size leaves out the tag and the size field themselves: the 44-byte header less 8 is
    // 36, plus the samples.
    Put32(w, (uint32_t)(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) w.push_back((uint8_t)c);
    Put32(w, 16);
    // Format tag 1 is plain PCM. It lands at byte 20 with the channel count at byte 22, offsets
    // that the damaged-file test patches directly.
    Put16(w, 1);
    Put16(w, (uint16_t)channels);
    Put32(w, (uint32_t)rate);
    Put32(w, (uint32_t)(rate * channels * bytesper));
    // Bytes per frame, all channels together: 4 for 16-bit stereo. The field before it is this
    // value times the rate.
    Put16(w, (uint16_t)(channels * bytesper));
    Put16(w, (uint16_t)bits);
    for (char c : std::string("data")) w.push_back((uint8_t)c);
    Put32(w, (uint32_t)data.size());
    w.insert(w.end(), data.begin(), data.end());
    return w;
}

bool HaveOggenc() { return access("/usr/bin/oggenc", X_OK) == 0; }

// Encodes dir/wavname into dir/oggname; false when the encoder failed.
bool Oggenc(const TempDir &d, const std::string &wavname, const std::string &oggname) {
    std::string cmd = "/usr/bin/oggenc -Q -o '" + d.file(oggname) + "' '" + d.file(wavname) + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Compares whole strings, so the path must be spelled exactly as it was passed to LoadSound.
bool Noted(const std::string &path) {
    const std::vector<std::string> &m = MissingFiles();
    return std::find(m.begin(), m.end(), path) != m.end();
}

// ---------------------------------------------------------------- both mixers

enum Mode { DEVICE, NULLMIXER };

// Each TEST_P below runs once per Mode with the same expectations on the handle functions. Checks
// that ask SDL_mixer directly are wrapped in device(), because the null mixer has no SDL channels
// behind its handles.
class SoundTest : public ::testing::TestWithParam<Mode> {
protected:
    TempDir dir;
    // Both start as null because a failed assertion in SetUp leaves them unset while TearDown
    // still runs and passes them to FreeSound, which accepts null.
    Sound loop = nullptr;    // 0.5 s, looped
    Sound shot = nullptr;    // 0.05 s, one-shot

    void SetUp() override {
        // SDL looks at this variable when the audio subsystem starts, so it has to be set before
        // AudioInit.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformOptions opt;
        opt.noaudio = GetParam() == NULLMIXER;
        PlatformConfigure(opt);
        AudioInit();
        if (GetParam() == DEVICE) {
            ASSERT_TRUE(AudioAvailable()) << "the dummy audio device did not open";
        } else {
            ASSERT_FALSE(AudioAvailable());
        }
        dir.write("loop.wav", MakeWav(22050, 1, 16, 500));
        dir.write("shot.wav", MakeWav(44100, 2, 16, 50));
        loop = LoadSound(dir.file("loop.wav"), SOUND_LOOPED);
        shot = LoadSound(dir.file("shot.wav"), 0);
        ASSERT_NE(loop, nullptr);
        ASSERT_NE(shot, nullptr);
    }
    // Sounds are freed while the mixer is still open, and the options go back to their defaults so
    // that noaudio does not leak into the next test.
    void TearDown() override {
        FreeSound(loop);
        FreeSound(shot);
        AudioShutdown();
        PlatformConfigure(PlatformOptions());
    }
    bool device() const { return GetParam() == DEVICE; }
    // In the real mixer: is the channel behind c started, and paused?
    int MixPlaying(Channel c) { return Mix_Playing(ChannelMixerIndex(c)); }
    int MixPaused(Channel c) { return Mix_Paused(ChannelMixerIndex(c)); }
};

TEST_P(SoundTest, DecodesWavOfAnyRateAndWidthToItsLength) {
    struct Case { int rate, channels, bits, ms; };
    const Case cases[] = {{22050, 1, 16, 500}, {44100, 2, 16, 250}, {11025, 2, 8, 400}, {48000, 1, 16, 1000}};
    for (const Case &c : cases) {
        dir.write("t.wav", MakeWav(c.rate, c.channels, c.bits, c.ms, 16000));
        Sound s = LoadSound(dir.file("t.wav"), 0);
        ASSERT_NE(s, nullptr) << c.rate << "/" << c.bits;
        EXPECT_NEAR(SoundLengthMs(s), c.ms, 2) << c.rate << "/" << c.bits;
        // The peak is on the 16-bit scale for 8-bit files too. There one step is 256, so rounding
        // alone can move 16000 to 15872 or 16128, well within the tolerance.
        EXPECT_NEAR(SoundPeak(s), 16000, 1200) << c.rate << "/" << c.bits;
        FreeSound(s);
    }
}

TEST_P(SoundTest, DecodesOggVorbisThroughTheFileLayer) {
    if (!HaveOggenc()) GTEST_SKIP() << "no /usr/bin/oggenc to make a test file";
    struct Case { int rate, channels, ms; };
    const Case cases[] = {{44100, 2, 300}, {22050, 1, 700}};
    for (const Case &c : cases) {
        dir.write("src.wav", MakeWav(c.rate, c.channels, 16, c.ms, 20000));
        ASSERT_TRUE(Oggenc(dir, "src.wav", "Tune.ogg"));
        // a game path: other case, other separators
        Sound s = LoadSound(dir.path + "\\\\tune.OGG", SOUND_LOOPED);
        // The file on disk is Tune.ogg, but the path asked for has two backslashes and a different
        // case. A sound comes back only if the file layer resolves both.
        ASSERT_NE(s, nullptr) << c.rate;
        EXPECT_NEAR(SoundLengthMs(s), c.ms, 3) << c.rate;
        // Vorbis is lossy and can overshoot or flatten the sine, hence a wider margin than for
        // WAV.
        EXPECT_NEAR(SoundPeak(s), 20000, 2500) << c.rate;
        FreeSound(s);
    }
}

TEST_P(SoundTest, MissingOrDamagedFilesGiveNoSoundAndAreNoted) {
    std::vector<uint8_t> wav = MakeWav(22050, 1, 16, 200);
    std::vector<uint8_t> badfmt = wav;
    // Bytes 20 and 21 are the format tag, low byte first, so it reads 0x7755 while the rest of the
    // header stays valid.
    badfmt[20] = 0x55;   // format tag nobody knows
    badfmt[21] = 0x77;
    std::vector<uint8_t> nochannels = wav;
    // The high byte at 23 is already 0, so clearing the low byte makes the channel count 0.
    nochannels[22] = 0;
    // Header only: the data chunk still announces 8820 bytes (4410 frames of 2 bytes), but none
    // follow.
    std::vector<uint8_t> nodata(wav.begin(), wav.begin() + 44);
    // Ends two bytes into the byte-rate field, inside the format chunk.
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + 30);
    std::vector<uint8_t> garbage;
    // A fixed formula instead of random numbers, so a failure can be repeated. It starts 11, 48,
    // 85 and has no Ogg signature.
    for (int i = 0; i < 4000; i++) garbage.push_back((uint8_t)(i * 37 + 11));
    // The right signature in front of the same garbage gets past a check of the first four bytes
    // and fails only when the page is parsed.
    std::vector<uint8_t> fakeogg = {'O', 'g', 'g', 'S'};
    fakeogg.insert(fakeogg.end(), garbage.begin(), garbage.end());
    struct Case { const char *name; std::vector<uint8_t> bytes; };
    std::vector<Case> cases = {
        {"badfmt.wav", badfmt}, {"nochannels.wav", nochannels}, {"nodata.wav", nodata}, {"cut.wav", cut},
        {"garbage.ogg", garbage}, {"fake.ogg", fakeogg}, {"empty.ogg", {}},
    };
    if (HaveOggenc()) {
        dir.write("src.wav", wav);
        ASSERT_TRUE(Oggenc(dir, "src.wav", "good.ogg"));
        std::vector<uint8_t> ogg = dir.read("good.ogg");
        // The two damaged copies below touch bytes up to 199, so a shorter file must stop the test
        // here.
        ASSERT_GT(ogg.size(), 200u);
        cases.push_back({"headonly.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 100)});
        std::vector<uint8_t> smashed = ogg;
        // The first 28 bytes, the Ogg page header with its one-entry segment table, stay intact.
        // XOR with a non-zero value changes each byte after them.
        for (size_t i = 28; i < 200; i++) smashed[i] ^= 0x5A;   // the identification header
        cases.push_back({"smashed.ogg", smashed});
    }
    for (const Case &c : cases) {
        dir.write(c.name, c.bytes);
        EXPECT_EQ(LoadSound(dir.file(c.name), 0), nullptr) << c.name;
        EXPECT_TRUE(Noted(dir.file(c.name))) << c.name;
    }
    EXPECT_EQ(LoadSound(dir.file("none.ogg"), 0), nullptr);
    EXPECT_TRUE(Noted(dir.file("none.ogg")));
    // Loaded successfully in SetUp. This shows that only failures are listed, and that Noted does
    // not simply find everything.
    EXPECT_FALSE(Noted(dir.file("loop.wav")));
}

// A cued channel counts as paused, not as playing, although nothing has been started yet. Volume
// set in this state has to survive the start.
TEST_P(SoundTest, CuedChannelIsSilentUntilResumed) {
    Channel c = CueSound(loop);
    ASSERT_NE(c, 0u);
    EXPECT_FALSE(ChannelPlaying(c));
    EXPECT_TRUE(ChannelPaused(c));
    PauseChannel(c);   // pausing a cued channel keeps it cued
    EXPECT_TRUE(ChannelPaused(c));
    if (device()) {
        EXPECT_EQ(MixPlaying(c), 0);   // not even started in the mixer
    }
    ChannelVolume(c, 0.25f);
    ResumeChannel(c);
    EXPECT_TRUE(ChannelPlaying(c));
    EXPECT_FALSE(ChannelPaused(c));
    EXPECT_FLOAT_EQ(ChannelGetVolume(c), 0.25f);
    if (device()) {
        EXPECT_EQ(MixPlaying(c), 1);
        // SDL_mixer volumes run from 0 to 128, so 0.25 becomes 32. Passing -1 reads the volume
        // without changing it.
        EXPECT_EQ(Mix_Volume(ChannelMixerIndex(c), -1), 32);
    }
}

TEST_P(SoundTest, PauseResumeStop) {
    Channel c = PlaySound(loop);
    ASSERT_NE(c, 0u);
    EXPECT_TRUE(ChannelPlaying(c));
    PauseChannel(c);
    EXPECT_FALSE(ChannelPlaying(c));
    EXPECT_TRUE(ChannelPaused(c));
    if (device()) {
        EXPECT_EQ(MixPaused(c), 1);
    }
    ResumeChannel(c);
    EXPECT_TRUE(ChannelPlaying(c));
    if (device()) {
        EXPECT_EQ(MixPaused(c), 0);
    }
    StopChannel(c);
    // Stopped is a third state, neither playing nor paused. Code that tests only ChannelPlaying
    // cannot tell it from a pause.
    EXPECT_FALSE(ChannelPlaying(c));
    EXPECT_FALSE(ChannelPaused(c));
    ResumeChannel(c);   // a stopped channel stays stopped
    EXPECT_FALSE(ChannelPlaying(c));
    if (device()) {
        EXPECT_EQ(MixPlaying(c), 0);
    }
    // stopping while paused: resume does not bring it back either
    Channel p = PlaySound(loop);
    PauseChannel(p);
    StopChannel(p);
    ResumeChannel(p);
    EXPECT_FALSE(ChannelPlaying(p));
    EXPECT_FALSE(ChannelPaused(p));
}

TEST_P(SoundTest, OneShotFinishesAndStaysFinished) {
    Channel c = PlaySound(shot);
    ASSERT_NE(c, 0u);
    if (device()) {
        // the dummy device consumes the 50 ms sound at its real pace
        for (int i = 0; i < 500 && ChannelPlaying(c); i++) SDL_Delay(10);
    }
    // On the null mixer nothing has been waited for, so a one-shot must count as finished as soon
    // as PlaySound returns. On the device the loop above gives up after 500 waits of 10 ms, about
    // 5 s.
    EXPECT_FALSE(ChannelPlaying(c));
    // Pausing a finished channel must not mark it as paused, or the resume would play the sound
    // again.
    PauseChannel(c);
    ResumeChannel(c);
    EXPECT_FALSE(ChannelPlaying(c));
    EXPECT_FALSE(ChannelPaused(c));
}

TEST_P(SoundTest, IdleChannelHasNoSoundAndIgnoresControls) {
    Channel c = AllocChannel();
    ASSERT_NE(c, 0u);
    EXPECT_FALSE(ChannelPlaying(c));
    EXPECT_FALSE(ChannelPaused(c));
    ResumeChannel(c);
    EXPECT_FALSE(ChannelPlaying(c));
    PauseChannel(c);
    EXPECT_FALSE(ChannelPaused(c));
    StopChannel(c);
    ResumeChannel(c);
    EXPECT_FALSE(ChannelPlaying(c));
    // Volume belongs to the channel, not to a sound, so it can be set and read back while nothing
    // is loaded.
    ChannelVolume(c, 0.5f);
    EXPECT_FLOAT_EQ(ChannelGetVolume(c), 0.5f);
    // the "no channel" handle and nonsense handles are harmless
    for (Channel bad : {(Channel)0, (Channel)0xffff, ~(Channel)0, (Channel)12345 << 16}) {
        ResumeChannel(bad);
        PauseChannel(bad);
        StopChannel(bad);
        ChannelVolume(bad, 1);
        ChannelPan(bad, 1);
        EXPECT_FALSE(ChannelPlaying(bad));
        EXPECT_FALSE(ChannelPaused(bad));
    }
    EXPECT_EQ(PlaySound(nullptr), 0u);
    EXPECT_EQ(CueSound(nullptr), 0u);
    FreeSound(nullptr);
}

// A handle names one use of a mixer channel, not the channel itself. Once the channel is handed
// out again, the old handle must neither change nor report on the new use.
TEST_P(SoundTest, StaleHandleCannotControlReusedChannel) {
    Channel old = PlaySound(loop);
    ASSERT_NE(old, 0u);
    // Read while the handle is still valid. After the reuse it gives -1, as checked below.
    int slot = ChannelMixerIndex(old);
    StopChannel(old);
    std::vector<Channel> others;
    Channel reuse = 0;
    // Sounds that land on other channels are looped and left running, so their channels stay taken
    // and the search has to come round to the freed one. The loop can test reuse directly because
    // 0 is never a valid handle.
    for (int i = 0; i < 2000 && !reuse; i++) {
        Channel c = PlaySound(loop);
        ASSERT_NE(c, 0u);
        if (ChannelMixerIndex(c) == slot) reuse = c;
        else others.push_back(c);
    }
    ASSERT_NE(reuse, 0u) << "the mixer channel was never handed out again";
    EXPECT_NE(reuse, old);
    ChannelVolume(reuse, 0.75f);
    ChannelPan(reuse, -0.5f);
    StopChannel(old);
    PauseChannel(old);
    ChannelVolume(old, 0.1f);
    ChannelPan(old, 1);
    EXPECT_TRUE(ChannelPlaying(reuse));
    EXPECT_FALSE(ChannelPlaying(old));
    EXPECT_EQ(ChannelMixerIndex(old), -1);
    EXPECT_FLOAT_EQ(ChannelGetVolume(reuse), 0.75f);
    EXPECT_FLOAT_EQ(ChannelGetPan(reuse), -0.5f);
    if (device()) {
        EXPECT_EQ(MixPlaying(reuse), 1);
        // 0.75 of 128 is 96. Had the 0.1 sent through the old handle got through, this would be
        // about 12.
        EXPECT_EQ(Mix_Volume(slot, -1), 96);
    }
    for (Channel c : others) EXPECT_TRUE(ChannelPlaying(c));
}

TEST_P(SoundTest, ChannelsGrowWhenAllAreBusy) {
    std::vector<Channel> chans;
    std::vector<int> slots;
    for (int i = 0; i < 150; i++) {
        // Every third channel is only cued, giving 50 cued and 100 playing. SDL_mixer sees a cued
        // channel as free, so the audio layer itself must keep it from being handed out twice.
        Channel c = i % 3 == 0 ? CueSound(loop) : PlaySound(loop);
        ASSERT_NE(c, 0u) << i;
        chans.push_back(c);
        slots.push_back(ChannelMixerIndex(c));
    }
    std::sort(slots.begin(), slots.end());
    // std::unique only compares neighbours, hence the sort. It returns the old end exactly when no
    // two handles share a mixer channel.
    EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end());
    for (size_t i = 0; i < chans.size(); i++) {
        EXPECT_EQ(ChannelPlaying(chans[i]), i % 3 != 0) << i;
        EXPECT_EQ(ChannelPaused(chans[i]), i % 3 == 0) << i;
    }
}

TEST_P(SoundTest, VolumeAndPanAreClamped) {
    Channel c = PlaySound(loop);
    struct Case { float in, vol, pan; };
    // The same input goes to both controls, but volume is limited to 0..1 and pan to -1..1, so
    // -0.25 becomes 0 as a volume and stays -0.25 as a pan. NaN, which fails every ordered
    // comparison, has to end up as 0 in both.
    const Case cases[] = {{2.0f, 1.0f, 1.0f}, {-3.0f, 0.0f, -1.0f}, {0.5f, 0.5f, 0.5f},
                          {-0.25f, 0.0f, -0.25f}, {NAN, 0.0f, 0.0f}, {INFINITY, 1.0f, 1.0f}};
    for (const Case &k : cases) {
        ChannelVolume(c, k.in);
        ChannelPan(c, k.in);
        EXPECT_FLOAT_EQ(ChannelGetVolume(c), k.vol) << k.in;
        EXPECT_FLOAT_EQ(ChannelGetPan(c), k.pan) << k.in;
        if (device()) {
            EXPECT_EQ(Mix_Volume(ChannelMixerIndex(c), -1), (int)std::lround(k.vol * 128)) << k.in;
        }
    }
    // Values passed to PlaySound go through the same limits as the setters.
    Channel d = PlaySound(loop, 7.0f, -9.0f);
    EXPECT_FLOAT_EQ(ChannelGetVolume(d), 1.0f);
    EXPECT_FLOAT_EQ(ChannelGetPan(d), -1.0f);
}

TEST_P(SoundTest, FreeSoundHaltsItsChannels) {
    // A sound of its own, so that freeing it leaves loop alone and the channel in keep can show
    // that only the channels of the freed sound are halted.
    dir.write("extra.wav", MakeWav(22050, 1, 16, 300));
    Sound s = LoadSound(dir.file("extra.wav"), SOUND_LOOPED);
    ASSERT_NE(s, nullptr);
    Channel playing = PlaySound(s);
    Channel cued = CueSound(s);
    Channel paused = PlaySound(s);
    PauseChannel(paused);
    Channel keep = PlaySound(loop);
    // Taken before FreeSound so that the mixer can be asked about this very channel afterwards,
    // whatever the handle then reports.
    int slot = ChannelMixerIndex(playing);
    FreeSound(s);
    for (Channel c : {playing, cued, paused}) {
        EXPECT_FALSE(ChannelPlaying(c));
        EXPECT_FALSE(ChannelPaused(c));
        // The cued and the paused channel are the critical ones: starting them now would play
        // samples that no longer exist.
        ResumeChannel(c);
        EXPECT_FALSE(ChannelPlaying(c));
    }
    EXPECT_TRUE(ChannelPlaying(keep));
    if (device()) {
        EXPECT_EQ(Mix_Playing(slot), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Mixers, SoundTest, ::testing::Values(DEVICE, NULLMIXER),
                         [](const ::testing::TestParamInfo<Mode> &i) {
                             return std::string(i.param == DEVICE ? "DummyDevice" : "NullMixer");
                         });

// ---------------------------------------------------------------- what the device hears

std::mutex g_capmutex;
std::vector<int16_t> g_captured;   // interleaved stereo after mixing

// SDL calls this on its audio thread, hence the lock around the shared buffer. The length is in
// bytes, so half of it is the number of 16-bit samples, left and right counted separately.
void SDLCALL Capture(void *, Uint8 *stream, int len) {
    std::lock_guard<std::mutex> lock(g_capmutex);
    const int16_t *s = (const int16_t *)stream;
    g_captured.insert(g_captured.end(), s, s + len / 2);
}

class MixOutput : public ::testing::Test {
protected:
    TempDir dir;
    Sound tone = nullptr;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatformConfigure(PlatformOptions());
        AudioInit();
        ASSERT_TRUE(AudioAvailable());
        int freq, chans;
        Uint16 fmt;
        Mix_QuerySpec(&freq, &fmt, &chans);
        // Capture and Levels read the stream as interleaved 16-bit pairs, so another format cannot
        // be measured. The skip comes before the hook is installed, and TearDown still runs.
        if (fmt != AUDIO_S16SYS || chans != 2) GTEST_SKIP() << "device is not 16-bit stereo";
        dir.write("tone.wav", MakeWav(44100, 1, 16, 500, 20000));
        tone = LoadSound(dir.file("tone.wav"), SOUND_LOOPED);
        ASSERT_NE(tone, nullptr);
        // The post-mix hook gets the finished sum of all channels, with volume and pan applied,
        // just before it goes to the device.
        Mix_SetPostMix(Capture, nullptr);
    }
    void TearDown() override {
        // Unhooked first, so that Capture is no longer called while the sound and the device are
        // taken down.
        Mix_SetPostMix(nullptr, nullptr);
        FreeSound(tone);
        AudioShutdown();
    }
    // Captures at least frames stereo frames from now on.
    std::vector<int16_t> Listen(size_t frames) {
        {
            std::lock_guard<std::mutex> lock(g_capmutex);
            g_captured.clear();
        }
        for (int i = 0; i < 1000; i++) {
            {
                // The lock is held only for the check and the copy, not during the delay.
                // Otherwise Capture would block and the buffer could not fill. The result may hold
                // more than was asked for.
                std::lock_guard<std::mutex> lock(g_capmutex);
                if (g_captured.size() >= frames * 2) return g_captured;
            }
            SDL_Delay(5);
        }
        ADD_FAILURE() << "the dummy device mixed nothing";
        return {};
    }
    // Finds the largest absolute sample of each side, even indexes being left and odd ones right.
    static void Levels(const std::vector<int16_t> &v, int &left, int &right) {
        left = right = 0;
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            left = std::max(left, std::abs((int)v[i]));
            right = std::max(right, std::abs((int)v[i + 1]));
        }
    }
};

TEST_F(MixOutput, PanLawAndVolumeReachTheDevice) {
    struct Case { float volume, pan, left, right; };
    // Pan lowers only the side it moves away from, linearly, and volume scales both. Volume 0.5
    // with pan -0.5 leaves the left at 0.5 and the right at 0.5 * 0.5 = 0.25, a peak of 5000 out
    // of 20000.
    const Case cases[] = {{1, 0, 1, 1}, {1, -1, 1, 0}, {1, 1, 0, 1}, {1, 0.5f, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 0.25f}};
    for (const Case &k : cases) {
        Channel c = PlaySound(tone, k.volume, k.pan);
        ASSERT_TRUE(ChannelPlaying(c));
        Listen(2048);   // let what was mixed before the start pass
        int l, r;
        Levels(Listen(8192), l, r);
        EXPECT_NEAR(l, 20000 * k.left, 700) << k.volume << " " << k.pan;
        EXPECT_NEAR(r, 20000 * k.right, 700) << k.volume << " " << k.pan;
        // Without this the looped tone would be added to the one of the next case.
        StopChannel(c);
    }
}

TEST_F(MixOutput, NothingIsHeardOfCuedOrSilentChannels) {
    Channel cued = CueSound(tone);
    // Unlike the cued channel, this one really runs in the mixer, at volume 0. Both must give
    // exact zeros, not just low levels.
    Channel silent = PlaySound(tone, 0, 0);
    int l, r;
    Levels(Listen(8192), l, r);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
    ResumeChannel(cued);
    Listen(2048);
    Levels(Listen(8192), l, r);
    EXPECT_GT(l, 15000);
    EXPECT_GT(r, 15000);
    StopChannel(cued);
    StopChannel(silent);
}

// ---------------------------------------------------------------- no device

TEST(SoundNoDevice, FailedOrRefusedDeviceGivesTheNullMixer) {
    TempDir dir;
    dir.write("a.wav", MakeWav(22050, 1, 16, 200));
    struct Case { const char *driver; bool headless; };
    // Two ways to end up without a device: a driver that SDL cannot find, and a working driver
    // that the headless option keeps from being used.
    const Case cases[] = {{"nosuchdriver", false}, {"dummy", true}};
    for (const Case &k : cases) {
        setenv("SDL_AUDIODRIVER", k.driver, 1);
        PlatformOptions opt;
        opt.headless = k.headless;
        PlatformConfigure(opt);
        AudioInit();
        EXPECT_FALSE(AudioAvailable()) << k.driver;
        Sound s = LoadSound(dir.file("a.wav"), SOUND_LOOPED);
        ASSERT_NE(s, nullptr) << k.driver;
        EXPECT_NEAR(SoundLengthMs(s), 200, 2);
        // the music pattern: cue, set the volume, resume once it is not playing
        Channel m = CueSound(s);
        ChannelVolume(m, 0.3f);
        EXPECT_FALSE(ChannelPlaying(m));
        ResumeChannel(m);
        EXPECT_TRUE(ChannelPlaying(m));
        PauseChannel(m);
        EXPECT_TRUE(ChannelPaused(m));
        ResumeChannel(m);
        EXPECT_TRUE(ChannelPlaying(m));
        EXPECT_FLOAT_EQ(ChannelGetVolume(m), 0.3f);
        FreeSound(s);
        EXPECT_FALSE(ChannelPlaying(m));
        AudioShutdown();
    }
    // The last case leaves headless switched on, so driver and options are put back for the tests
    // that follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformConfigure(PlatformOptions());
}

TEST(SoundNoDevice, SoundsOutliveTheDeviceSilently) {
    TempDir dir;
    dir.write("a.wav", MakeWav(22050, 1, 16, 200));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlatformConfigure(PlatformOptions());
    AudioInit();
    ASSERT_TRUE(AudioAvailable());
    Sound s = LoadSound(dir.file("a.wav"), SOUND_LOOPED);
    ASSERT_NE(s, nullptr);
    Channel before = PlaySound(s);
    AudioShutdown();
    // Shutting down ends the channels but not the sound: s stays valid and is played again after
    // the second AudioInit.
    EXPECT_FALSE(ChannelPlaying(before));
    AudioInit();
    Channel c = PlaySound(s);   // no samples any more: plays silently
    EXPECT_TRUE(ChannelPlaying(c));
    // The handle reports playing while the SDL channel behind it was never started, so game code
    // waiting on the handle behaves as it would with audible sound.
    EXPECT_EQ(Mix_Playing(ChannelMixerIndex(c)), 0);
    FreeSound(s);
    AudioShutdown();
}

}  // namespace
