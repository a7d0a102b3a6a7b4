// Temporary weak no-op definitions until the SDL display and image layer lands.
// Delete this file once p_video.cpp / p_image.cpp define everything.
#include "platform/p_internal.h"
// Weak symbols may coexist with the ordinary definitions of the same functions without a
// duplicate-symbol error, and calls then bind to the ordinary ones.
#define W __attribute__((weak))
W void VideoInit() {}
W void VideoShutdown() {}
W SDL_Window *PlatformWindow() { return nullptr; }
W void VideoHandleEvent(const void *) {}
// Leaves both coordinates as passed in, which amounts to a one-to-one mapping.
W void WindowToNominal(int &, int &) {}
W int GetDesktopWidth() { return 1366; }
W int GetDesktopHeight() { return 768; }
W bool DisplayModeExists(int, int, int, int) { return true; }
// Success is reported without a window: PlatformWindow still gives nullptr, and DisplayIsOpen is
// true even before this call.
W bool OpenDisplay(int, int, int, int) { return true; }
W bool DisplayIsOpen() { return true; }
W void SetResolution(int, int) {}
W int LogicalWidth() { return 1024; }
W int LogicalHeight() { return 768; }
W int PhysicalWidth() { return 1024; }
W int PhysicalHeight() { return 768; }
W void GetWindowOuterRect(int &l, int &t, int &r, int &b) { l = t = 0; r = 800; b = 600; }
W void GetDesktopRect(int &l, int &t, int &r, int &b) { l = t = 0; r = 1366; b = 768; }
W void SetWindowIconFromFile(const std::string &) {}
W void MinimizeWindow() {}
W void ClearScreen() {}
// The empty string means success, so a frame loop carries on.
W std::string Present() { return ""; }
// The size is zeroed even on failure, so callers never read unset values; the pixel vector keeps
// what it held.
W bool ReadScreenPixels(std::vector<uint8_t> &, int &w, int &h) { w = h = 0; return false; }
W bool SaveScreenshotPNG(const std::string &) { return false; }
W void SetColor(int, int, int) {}
// The setters discard their values, so this getter and those below always report the state
// ResetPlatformDrawState describes: white, alpha 1, BLEND_MASK, rotation 0, scale 1.
W int GetColorRed() { return 255; }
W int GetColorGreen() { return 255; }
W int GetColorBlue() { return 255; }
W void SetAlpha(float) {}
W float GetAlpha() { return 1; }
W void SetBlend(int) {}
W int GetBlend() { return BLEND_MASK; }
W void SetDrawRotation(float) {}
W float GetDrawRotation() { return 0; }
W void SetDrawScale(float, float) {}
W float GetDrawScaleX() { return 1; }
W float GetDrawScaleY() { return 1; }
W void SetViewport(int, int, int, int) {}
W void ResetPlatformDrawState() {}
W void SetAutoCentreHandle(bool) {}
W bool GetAutoCentreHandle() { return false; }
// Notes the path without looking for the file, so even one that exists is reported as missing.
W Image LoadImage(const std::string &p, int) { NoteMissingFile(p); return nullptr; }
W Image LoadAnimImage(const std::string &p, int, int, int, int) { NoteMissingFile(p); return nullptr; }
W Image CreateImageRGBA(const uint8_t *, int, int, int) { return nullptr; }
W void FreeImage(Image) {}
W int ImageWidth(Image) { return 0; }
W int ImageHeight(Image) { return 0; }
W int ImageFrames(Image) { return 0; }
W void SetImageHandle(Image, float, float) {}
W void CentreImageHandle(Image) {}
W float ImageHandleX(Image) { return 0; }
W float ImageHandleY(Image) { return 0; }
// Recording needs no display, so draws can still be checked; the frame number is passed on without
// a range check.
W void DrawImage(Image img, float x, float y, int frame) { if (img) RecordDraw(img, x, y, frame); }
W bool ImagesOverlap(Image, float, float, int, Image, float, float, int) { return false; }
W int ImagePixelAlpha(Image, int, int, int) { return 0; }
