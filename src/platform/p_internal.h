// Between the platform's own modules only; game code never includes this.
#pragma once
#include "platform/platform.h"

#include <atomic>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;

void VideoInit();        // SDL video subsystem (dummy driver in headless mode)
void VideoShutdown();
void AudioInit();        // SDL2_mixer, or the null mixer when no device opens
void AudioShutdown();
void InputInit();
void PlatformShutdown(); // video, audio, SDL_Quit

SDL_Window *PlatformWindow();     // nullptr before OpenDisplay
// Called by the input layer with each SDL event it takes from the queue, so
// the video layer can see window and render-device events.
void VideoHandleEvent(const void *sdlevent);
// Converts real window coordinates into the nominal physical size.
void WindowToNominal(int &x, int &y);
// The reverse: a point of the nominal physical size to real window coordinates
// (for warping the pointer).
void NominalToWindow(int &x, int &y);

// For tests of the audio layer: a sound's decoded length in milliseconds and
// its largest absolute sample (0..32767; 0 when the device format is not
// 16-bit), and the mixer channel behind a live handle (-1 when stale or none).
int SoundLengthMs(Sound s);
int SoundPeak(Sound s);
int ChannelMixerIndex(Channel c);

// For tests of the input layer: the window pixel (of the physical size pw x ph)
// that the game's truncating scale maps back to logical (lx, ly) of lw x lh.
void MapLogicalToWindow(int lx, int ly, int lw, int lh, int pw, int ph, int &wx, int &wy);

// Notes bytes of pictures or sounds just freed; once 32 MiB have been freed since the last time,
// malloc gives the free pages inside its heap back to the system (p_system.cpp).
void NoteMemoryFreed(int64_t bytes);

// Records one draw when draw recording is on (called by DrawImage).
void RecordDraw(Image img, float x, float y, int frame);

// Work for the platform's few decoding threads (pictures and sounds, p_image.cpp).
struct PoolJob {
    std::atomic<int> state{0};   // 0 waiting, 1 running, 2 done (or dropped)
    virtual ~PoolJob() = default;
    virtual void Run() = 0;
};
// Queues a job; false (nothing queued) when this machine has no second core to decode on.
bool PoolSubmit(const std::shared_ptr<PoolJob> &job);
// Runs the job on this thread if no worker has taken it yet, else waits until it is done.
void PoolFinish(PoolJob &job);
// A job no worker has taken yet is never run.
void PoolDrop(PoolJob &job);
