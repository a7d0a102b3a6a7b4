// Between the platform's own modules only; game code never includes this.
#pragma once
#include "platform/platform.h"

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

// Records one draw when draw recording is on (called by DrawImage).
void RecordDraw(Image img, float x, float y, int frame);
