// Temporary weak no-op definitions until the SDL2_mixer layer lands.
// Delete this file once p_sound.cpp defines everything.
#include "platform/p_internal.h"
#define W __attribute__((weak))
W void AudioInit() {}
W void AudioShutdown() {}
W Sound LoadSound(const std::string &p, int) { NoteMissingFile(p); return nullptr; }
W void FreeSound(Sound) {}
W Channel PlaySound(Sound) { return 0; }
W Channel CueSound(Sound) { return 0; }
W Channel AllocChannel() { return 0; }
W void ChannelVolume(Channel, float) {}
W void ChannelPan(Channel, float) {}
W void PauseChannel(Channel) {}
W void ResumeChannel(Channel) {}
W void StopChannel(Channel) {}
W bool ChannelPlaying(Channel) { return false; }
W bool AudioAvailable() { return false; }
W float ChannelGetVolume(Channel) { return 0; }
W float ChannelGetPan(Channel) { return 0; }
W bool ChannelPaused(Channel) { return false; }
