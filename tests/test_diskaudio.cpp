// A sound played through SDL's disk audio driver: the samples written are the
// mixed sound with its volume and pan, not silence.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "frame_fixture.h"
#include "platform/p_internal.h"

namespace {


TEST(DiskAudio, PannedSoundReachesTheOutputFile) {
    char tmpl[] = "/tmp/cv2disk-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string wav = dir + "/tone.wav";
    WriteToneWav(wav, 22050, 16000, 440);   // half a second at about half scale
    std::string out = dir + "/out.raw";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // the child opens the disk driver as the real device and plays one sound
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        PlatformOptions opt;   // a real device, not the null mixer
        PlatformConfigure(opt);
        SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
        AudioInit();
        if (!AudioAvailable()) _exit(3);
        Sound s = LoadSound(wav, 0);
        if (!s) _exit(4);
        PlaySound(s, 0.8f, 0.5f);   // panned to the right: left at half, right full
        SDL_Delay(1200);
        AudioShutdown();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the disk driver did not open or the sound did not load";
    std::ifstream in(out, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(raw.size(), 4u * 22050) << "too little was written";
    const int16_t *pcm = reinterpret_cast<const int16_t *>(raw.data());
    size_t frames = raw.size() / 4;
    double el = 0, er = 0;
    int peakl = 0, peakr = 0;
    for (size_t i = 0; i < frames; i++) {
        el += (double)pcm[2 * i] * pcm[2 * i];
        er += (double)pcm[2 * i + 1] * pcm[2 * i + 1];
        peakl = std::max(peakl, std::abs((int)pcm[2 * i]));
        peakr = std::max(peakr, std::abs((int)pcm[2 * i + 1]));
    }
    ASSERT_GT(er, 0) << "only silence was written";
    // the right channel carries the tone at volume 0.8, the left one about half of that
    EXPECT_NEAR(peakr, 16000 * 0.8, 16000 * 0.8 * 0.08);
    EXPECT_NEAR(std::sqrt(el / er), 0.5, 0.08);
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
