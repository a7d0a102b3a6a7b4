// Coralvane 2 platform layer: the only code that talks to the operating system,
// SDL2, SDL2_mixer, libpng, libjpeg and libvorbisfile. Game code includes this
// header (never SDL) and uses the calls below under these names.
//
// Conventions:
//  - Game texts are std::string holding one byte per character (Latin-1).
//  - Game paths use "\" or "/" and any case; the file layer resolves them.
//  - Handles: Image, Sound are pointers (nullptr = none); Channel is a value
//    handle (0 = none) that a reused mixer channel can never confuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- start / end
struct PlatformOptions {
    bool headless = false;     // SDL dummy video, virtual clock, no audio device
    bool virtualclock = false; // every timer wait advances time by one loop tick
    bool noaudio = false;      // do not open an audio device (null mixer)
};
void PlatformConfigure(const PlatformOptions &opt);  // by the entry point, before runprogram
void PlatformInit();                                // once, by mainprogram (uses the options)
const PlatformOptions &PlatformGetOptions();
void SetAppTitle(const std::string &title);
const std::string &GetAppTitle();
[[noreturn]] void EndProgram(int code = 0);     // closes display and audio, exits
// The signal (SIGTERM, SIGINT or SIGHUP) that asked the program to end, 0 while none came.
// The window's close box is not one: it stays a close request (CloseRequested).
int EndSignal();
void DebugLine(const std::string &line);        // one diagnostic line to stdout

// Hooks for drivers (headless runner, tests). Called by the platform.
extern void (*PlatformFrameHook)();   // at every WaitTimer, after the wait
extern void (*PlatformExitHook)();    // in EndProgram, before shutting down
// After WriteFileAtomic put a file in place: its resolved path and what it holds.
extern void (*PlatformWriteHook)(const std::string &path, const std::vector<uint8_t> &data);
// Files the game tried and failed to load (images, sounds), distinct paths.
int MissingFileCount();
const std::vector<std::string> &MissingFiles();
void NoteMissingFile(const std::string &gamepath);
// The same for a file that could not be read at all: why (ReadProblem) goes into the stdout line.
void NoteUnreadFile(const std::string &gamepath);

// ---------------------------------------------------------------- display
enum { BLEND_MASK = 1, BLEND_SOLID = 2, BLEND_ALPHA = 3, BLEND_LIGHT = 4, BLEND_SHADE = 5 };

int GetDesktopWidth();
int GetDesktopHeight();
bool DisplayModeExists(int w, int h, int depth, int hertz);  // hertz 0 = any
// depth 0: a centred window whose client area is w x h; depth 32: fullscreen
// (a desktop-sized fullscreen window showing the w x h picture scaled to fit).
// Opening again replaces the previous display; images stay valid.
// Returns false when nothing could be opened.
bool OpenDisplay(int w, int h, int depth, int hertz);
bool DisplayIsOpen();
void SetResolution(int logicalw, int logicalh);  // logical size stretched over the display
int LogicalWidth();
int LogicalHeight();
int PhysicalWidth();   // the nominal size given to OpenDisplay
int PhysicalHeight();
void GetWindowOuterRect(int &l, int &t, int &r, int &b);   // frame included
void GetDesktopRect(int &l, int &t, int &r, int &b);
void SetWindowIconFromFile(const std::string &gamepath);   // ICO entry 0; missing = no icon
void MinimizeWindow();
void ClearScreen();                 // the logical back buffer to black
// Presents the frame; returns "" on success, else a text error (device lost).
std::string Present();
// Reads the current logical frame as RGBA rows (for screenshots).
bool ReadScreenPixels(std::vector<uint8_t> &rgba, int &w, int &h);
bool SaveScreenshotPNG(const std::string &realpath);

// Drawing state (kept across calls and frames).
void SetColor(int r, int g, int b);     // clamped 0..255
int GetColorRed();
int GetColorGreen();
int GetColorBlue();
void SetAlpha(float a);                 // clamped 0..1
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetDrawRotation(float degrees);    // clockwise about the handle
float GetDrawRotation();
void SetDrawScale(float sx, float sy);  // about the handle; negative mirrors
float GetDrawScaleX();
float GetDrawScaleY();
void SetViewport(int x, int y, int w, int h);   // clip rectangle, logical units
void ResetPlatformDrawState();          // the initial state: MASK, white, alpha 1, rot 0, scale 1

// ---------------------------------------------------------------- images
struct PImage;
typedef PImage *Image;
enum { IMAGE_MASKED = 1, IMAGE_FILTERED = 2, IMAGE_DEFAULT = IMAGE_MASKED | IMAGE_FILTERED };

void SetAutoCentreHandle(bool on);
bool GetAutoCentreHandle();
Image LoadImage(const std::string &gamepath, int flags = IMAGE_DEFAULT);   // nullptr on failure
// cells cut row by row from the top-left; nullptr when fewer than count cells
Image LoadAnimImage(const std::string &gamepath, int cellw, int cellh, int count,
                    int flags = IMAGE_DEFAULT);
// Build an image from RGBA pixels (w x h, one frame) - used for generated pictures.
Image CreateImageRGBA(const uint8_t *rgba, int w, int h, int flags = IMAGE_DEFAULT);
void FreeImage(Image img);
int ImageWidth(Image img);     // one frame
int ImageHeight(Image img);
int ImageFrames(Image img);
void SetImageHandle(Image img, float x, float y);
void CentreImageHandle(Image img);
float ImageHandleX(Image img);
float ImageHandleY(Image img);
// Draws the frame with its handle at (x, y) under the current drawing state.
// None or a frame outside 0..frames-1 draws nothing.
void DrawImage(Image img, float x, float y, int frame = 0);
// Pixel-exact overlap of two images placed by their handles under the
// current scale and rotation (solid = alpha >= 128). False when either is none.
bool ImagesOverlap(Image a, float ax, float ay, int aframe, Image b, float bx, float by, int bframe);
// Alpha of one pixel of a frame (0 outside) - for tests and masks.
int ImagePixelAlpha(Image img, int frame, int x, int y);
// Whether a frame has a pixel that ImagesOverlap counts as solid (false for none, and for the
// clear picture a damaged file gives).
bool ImageHasSolid(Image img, int frame = 0);
// The images alive now and the bytes their pixels hold (the decoded pixels and the drawing's own
// copy of them), for the soak's memory lines.
int LiveImageCount();
int64_t LiveImageBytes();
// The files more than one live image came from, with how many came from each, most first.
std::vector<std::pair<std::string, int>> LiveImageDuplicates();

// Draw recording, for tests: every DrawImage that draws is recorded with the
// drawing state in force while recording is on.
struct DrawRecord {
    Image img;
    float x, y;
    int frame;
    int r, g, b;
    float alpha;
    int blend;
    float rotation, scalex, scaley;
};
void SetDrawRecording(bool on);
const std::vector<DrawRecord> &DrawRecords();
void ClearDrawRecords();

// ---------------------------------------------------------------- sound
struct PSound;
typedef PSound *Sound;
typedef uint64_t Channel;   // 0 = no channel
enum { SOUND_LOOPED = 1 };

Sound LoadSound(const std::string &gamepath, int flags);   // Ogg Vorbis or WAV; nullptr on failure
void FreeSound(Sound s);
// The sounds alive now and the bytes of their decoded samples (for the soak's memory lines).
int LiveSoundCount();
int64_t LiveSoundBytes();
Channel PlaySound(Sound s);       // audible at once on a new channel (volume 1, centred)
// The same, starting at this volume and pan (clamped): no sample is mixed before they apply.
Channel PlaySound(Sound s, float volume, float pan);
Channel CueSound(Sound s);        // a paused channel: silent until resumed
Channel AllocChannel();           // a valid idle channel with no sound
void ChannelVolume(Channel c, float v);   // clamped 0..1
void ChannelPan(Channel c, float p);      // clamped -1..1
void PauseChannel(Channel c);
void ResumeChannel(Channel c);    // a stopped channel stays stopped
void StopChannel(Channel c);
bool ChannelPlaying(Channel c);   // paused, cued, stopped or finished = false
bool AudioAvailable();
// For tests: what the last started channel was given.
float ChannelGetVolume(Channel c);
float ChannelGetPan(Channel c);
bool ChannelPaused(Channel c);

// ---------------------------------------------------------------- input
// Virtual-key codes as the game uses them.
enum {
    VK_BACK = 8, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_1 = 49, VK_2 = 50, VK_3 = 51,
    VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F7 = 118
};
enum { EVENT_NONE = 0, EVENT_SUSPEND = 1, EVENT_RESUME = 2, EVENT_OTHER = 3 };

void PumpEvents();                // once per frame (called by WaitTimer and PollInput)
int GetMouseX();                  // window pixels of the nominal physical size
int GetMouseY();
int MousePressCount(int button);  // 1 left, 2 right; presses since the last query
// The input poll of a frame (once, before the frame reads the keys and buttons): a key or
// button pressed since the previous poll reads down until the next one, even when it was
// already released (a tap is seen down in exactly one frame and up in the next).
void InputPoll();
bool IsMouseDown(int button);     // held, or pressed before the last poll and after the one before
void MoveMouse(int x, int y);     // window pixels
void SetMouseVisible(bool on);
bool IsKeyDown(int vk);           // held, or pressed before the last poll and after the one before
int KeyPressCount(int vk);        // presses (no repeats) since the last query
void FlushKeyboard();             // held keys, press counts and typed chars; not the mouse
int NextTypedChar();              // code point, 0 when none; Enter 13, Backspace 8
bool CloseRequested();            // true once per request
int PollEvent();                  // EVENT_* of the next queued app event, EVENT_NONE when empty

// Driver injection (headless runner): window-pixel coordinates.
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button, bool down);
void InjectKey(int vk, bool down);          // vk as above, or a letter/digit code
void InjectText(const std::string &utf8);
void InjectClose();
void InjectAppEvent(int ev);                // EVENT_SUSPEND / EVENT_RESUME
int KeyNameToVK(const std::string &name);   // SDL key names: Return, Escape, F1, 1, Left...
// Logical <-> window pixel mapping of the current display.
void LogicalToWindow(int lx, int ly, int &wx, int &wy);

// ---------------------------------------------------------------- timers, time, numbers
struct PTimer;
typedef PTimer *Timer;
Timer CreateTimer(int hertz);
int TimerTicks(Timer t);          // ticks since creation
void WaitTimer(Timer t);          // returns once a tick came since the previous wait (no catch-up)
int64_t Milliseconds();           // the wall clock in ms (virtual clock in headless mode)
void AdvanceVirtualClock(int ms); // headless: move the virtual clock
int64_t ResidentBytes();          // the process's resident memory now (0 where it cannot be read)
void SeedRandom(int64_t seed);
int RandomInt(int lo, int hi);    // inclusive; reversed bounds are ordered
float RandomFloat();              // 0 <= r < 1
float SinDeg(float deg);
float CosDeg(float deg);
float SquareRoot(float x);
int TruncToInt(float x);          // toward zero, saturating
int TextToInt(const std::string &s);   // blanks, sign, digits; saturates to 32 bits
std::string UpperCaseLatin1(const std::string &s);

// ---------------------------------------------------------------- files
// Resolves a game path against the program folder: "\" and "/" separate,
// repeated separators collapse, a component not found exactly is matched
// without regard to case. Absolute paths (user folder) are resolved the same way,
// except that a folder taken from the environment (SpecialDataFolder's) at the start
// of a path is taken as it is: a "\" in it is part of a name there.
std::string ResolvePath(const std::string &gamepath);
bool FileExists(const std::string &gamepath);
bool FolderExists(const std::string &gamepath);
bool CreateFolderPath(const std::string &gamepath);   // with its parents
// Reads a whole regular file of at most maxbytes bytes (the largest valid file of its kind,
// with room to spare). The file is opened without blocking and checked after it was opened:
// a FIFO, a device, a socket or a folder gives false at once, without a read that could hang
// or never end, and so does a file larger than maxbytes. ReadProblem says why.
const size_t READCAP_ANY = (size_t)64 << 20;
const size_t READCAP_PICTURE = (size_t)32 << 20;   // the largest picture is about 0.5 MB
const size_t READCAP_SOUND = (size_t)64 << 20;     // the largest sound is about 1.4 MB
const size_t READCAP_ICON = (size_t)1 << 20;
bool ReadWholeFile(const std::string &gamepath, std::vector<uint8_t> &out, size_t maxbytes = READCAP_ANY);
enum {
    READ_OK = 0, READ_MISSING, READ_FOLDER, READ_BROKENLINK, READ_NOTREGULAR, READ_TOOLARGE, READ_FAILED
};
// Why this thread's last ReadWholeFile gave nothing (READ_OK after one that worked), and the
// same as words: "missing", "a folder", "a broken link", "a FIFO, not a regular file",
// "larger than 65536 bytes, not read", "unreadable (...)".
int ReadProblemKind();
const std::string &ReadProblem();
// Writes to a temporary file in the same folder, flushes and renames it over the
// old one. Returns false (and leaves the old file) on any failure.
bool WriteFileAtomic(const std::string &gamepath, const std::vector<uint8_t> &data);
bool RenameFile(const std::string &from, const std::string &to);
// What is at a path: for telling a missing file from one that cannot be read.
enum { PATH_NONE = 0, PATH_FILE = 1, PATH_FOLDER = 2, PATH_BROKENLINK = 3, PATH_OTHER = 4 };
int PathKind(const std::string &gamepath);
const char *PathKindText(int kind);   // "missing", "a folder", "a broken link", ...
// Removes the temporary files WriteFileAtomic leaves behind when a write is cut
// short (".NAME.tmpXXXXXX", regular files only) from a folder; returns how many.
int RemoveStaleTempFiles(const std::string &gamefolder);
std::string SpecialDataFolder();     // $XDG_DATA_HOME or ~/.local/share, with a trailing "\"
// Makes the folder that holds the data folder current: the executable's own, or for an installed
// game the prefix's share/coralvane2 when no data folder lies beside the executable.
void SetProgramFolderAsCurrent(const char *argv0);

// Text lines: read up to LF (a CR before it is dropped, a NUL ends the line);
// past the end gives "". Written lines end with CR LF.
struct TextReader {
    std::vector<uint8_t> data;
    size_t pos = 0;
    bool open(const std::string &gamepath, size_t maxbytes = READCAP_ANY);   // false (and empty) when missing
    std::string readline();
    bool eof() const { return pos >= data.size(); }
};
struct TextWriter {
    std::vector<uint8_t> data;
    void writeline(const std::string &s);
    bool save(const std::string &gamepath) { return WriteFileAtomic(gamepath, data); }
};
// Binary: 32-bit little-endian integers and fixed-length byte strings.
struct BinReader {
    std::vector<uint8_t> data;
    size_t pos = 0;
    bool open(const std::string &gamepath, size_t maxbytes = READCAP_ANY);
    int32_t readint();                 // 0 past the end
    std::string readbytes(size_t n);   // shorter past the end
    bool eof() const { return pos >= data.size(); }
    size_t size() const { return data.size(); }
};
struct BinWriter {
    std::vector<uint8_t> data;
    void writeint(int32_t v);
    void writebytes(const std::string &s);
    bool save(const std::string &gamepath) { return WriteFileAtomic(gamepath, data); }
};
