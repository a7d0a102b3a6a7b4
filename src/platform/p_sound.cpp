// Sounds and channels: Ogg Vorbis (libvorbisfile) and WAV (SDL) decoded fully
// and converted once to the device format, mixed by SDL2_mixer.
//
// Channels. A Channel handle is (generation << 16) | mixer channel. Every time
// a mixer channel is handed out again its generation goes up, so a handle kept
// from an earlier use (a finished effect, an old music channel) no longer
// matches and every call on it does nothing. The mixer channel count starts at
// 64 and doubles when every channel is busy (playing, paused or cued).
//
// A cued channel is only reserved: the mixer starts it on the first resume,
// with the volume and pan it has by then, so no sample of it is ever heard
// before that. A started channel gets its volume and pan before the mixer
// sees it (Mix_Volume and Mix_SetPanning on the idle mixer channel, then
// Mix_PlayChannel); PlaySound(s, volume, pan) uses that to start a sound at
// its final volume and pan.
//
// Null mixer. When no device opens (the noaudio or headless option, or
// Mix_OpenAudio fails) every call still succeeds and the channel states
// behave as they would with a device that consumes its samples instantly:
// LoadSound decodes and returns a Sound, a looped sound plays (silently)
// until it is paused or stopped, and a one-shot sound is finished as soon
// as it starts, so it never reports playing. Cue, pause, resume, volume
// and pan are kept and reported as usual.
#include "platform/p_internal.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

struct SoundJob;

struct PSound {
    Mix_Chunk *chunk;   // nullptr in the null mixer (or once the device closed)
    Uint8 *pcm;         // device-format samples owned by the sound (SDL_malloc)
    Uint32 bytes;
    int flags;
    int lengthms;
    int peak;           // largest absolute 16-bit sample, for tests
    std::shared_ptr<SoundJob> pending;   // an Ogg Vorbis stream still being decoded
    std::string gamepath;
};

enum { CH_FREE = 0, CH_IDLE = 1, CH_CUED = 2, CH_PLAYING = 3, CH_PAUSED = 4, CH_STOPPED = 5 };

static const int MAXCHANNELS = 1024;
static const int FIRSTCHANNELS = 64;
static const Uint32 MAXSOUNDBYTES = 512u << 20;   // decoded size limit of one sound

static bool g_device = false;    // a mixer device is open
static int g_devfreq = 44100;
static Uint16 g_devformat = AUDIO_S16SYS;
static int g_devchannels = 2;
static int g_numchannels = FIRSTCHANNELS;   // mixer channels in use by the tables
static int g_nextsearch = 0;     // round robin start of the free-channel search

static uint32_t g_chgen[MAXCHANNELS];
static int g_chstate[MAXCHANNELS];
static PSound *g_chsound[MAXCHANNELS];
static float g_chvolume[MAXCHANNELS];
static float g_chpan[MAXCHANNELS];
static bool g_chmixed[MAXCHANNELS];                // started in the real mixer
static std::atomic<bool> g_chfinished[MAXCHANNELS];   // set by the mixer thread

static std::set<PSound *> g_sounds;   // live sounds (a freed or foreign pointer does nothing)

// ---------------------------------------------------------------- device

// Runs on the mixer's thread (or inside Mix_HaltChannel): only the flag.
static void SDLCALL ChannelDone(int ch) {
    if (ch >= 0 && ch < MAXCHANNELS) g_chfinished[ch].store(true);
}

static void ResetChannelTables() {
    for (int i = 0; i < MAXCHANNELS; i++) {
        g_chstate[i] = CH_FREE;
        g_chsound[i] = nullptr;
        g_chvolume[i] = 1;
        g_chpan[i] = 0;
        g_chmixed[i] = false;
        g_chfinished[i].store(false);
        // generations are kept, so handles from before stay stale
    }
    g_numchannels = FIRSTCHANNELS;
    g_nextsearch = 0;
}

static void FinishAllSounds();

void AudioInit() {
    FinishAllSounds();   // their samples are made for the device format of the moment
    if (g_device) AudioShutdown();
    ResetChannelTables();
    g_devfreq = 44100;
    g_devformat = AUDIO_S16SYS;
    g_devchannels = 2;
    const PlatformOptions &opt = PlatformGetOptions();
    if (opt.noaudio || opt.headless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound (%s)\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&freq, &fmt, &chans) == 0 || freq <= 0 || chans <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    g_devfreq = freq;
    g_devformat = fmt;
    g_devchannels = chans;
    Mix_AllocateChannels(g_numchannels);
    Mix_ChannelFinished(ChannelDone);
    g_device = true;
}

void AudioShutdown() {
    FinishAllSounds();
    if (g_device) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
    }
    // Sounds stay valid handles but lose their samples: they play silently from now on.
    for (PSound *s : g_sounds) {
        if (s->chunk) Mix_FreeChunk(s->chunk);
        s->chunk = nullptr;
        SDL_free(s->pcm);
        s->pcm = nullptr;
    }
    if (g_device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_device = false;
    }
    for (int i = 0; i < MAXCHANNELS; i++) {
        if (g_chstate[i] != CH_FREE) g_chstate[i] = CH_STOPPED;
        g_chsound[i] = nullptr;
        g_chmixed[i] = false;
    }
}

bool AudioAvailable() { return g_device; }

// ---------------------------------------------------------------- decoding

// Converts interleaved samples of one format into the device format and
// appends them to out. False when SDL cannot convert that format.
static bool AppendConverted(const Uint8 *src, size_t bytes, SDL_AudioFormat fmt, int chans, int freq,
                            std::vector<Uint8> &out) {
    if (bytes == 0) return true;
    if (chans <= 0 || freq <= 0) return false;
    if (fmt == g_devformat && chans == g_devchannels && freq == g_devfreq) {
        out.insert(out.end(), src, src + bytes);
        return out.size() <= MAXSOUNDBYTES;
    }
    // One SDL_AudioCVT pass over the whole sound: it keeps the exact length
    // (a flushed SDL_AudioStream drops the resampler's tail).
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, fmt, (Uint8)chans, freq, g_devformat, (Uint8)g_devchannels, g_devfreq);
    if (built < 0 || bytes > (size_t)INT32_MAX / (size_t)(cvt.len_mult > 0 ? cvt.len_mult : 1)) return false;
    if (built == 0) {
        out.insert(out.end(), src, src + bytes);
        return out.size() <= MAXSOUNDBYTES;
    }
    cvt.len = (int)bytes;
    Uint8 *buf = (Uint8 *)SDL_malloc(bytes * (size_t)cvt.len_mult);
    if (!buf) return false;
    std::memcpy(buf, src, bytes);
    cvt.buf = buf;
    bool ok = SDL_ConvertAudio(&cvt) == 0 && cvt.len_cvt >= 0;
    if (ok) out.insert(out.end(), buf, buf + cvt.len_cvt);
    SDL_free(buf);
    ok = ok && out.size() <= MAXSOUNDBYTES;
    return ok;
}

struct MemReader {
    const std::vector<uint8_t> *data;
    size_t pos;
};

static size_t MemRead(void *ptr, size_t size, size_t nmemb, void *src) {
    MemReader *m = (MemReader *)src;
    if (size == 0) return 0;
    size_t left = m->data->size() - m->pos;
    size_t n = nmemb;
    if (n > left / size) n = left / size;
    std::memcpy(ptr, m->data->data() + m->pos, n * size);
    m->pos += n * size;
    return n;
}

static int MemSeek(void *src, ogg_int64_t off, int whence) {
    MemReader *m = (MemReader *)src;
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (ogg_int64_t)m->pos
                     : whence == SEEK_END ? (ogg_int64_t)m->data->size() : -1;
    if (base < 0) return -1;
    ogg_int64_t p = base + off;
    if (p < 0 || p > (ogg_int64_t)m->data->size()) return -1;
    m->pos = (size_t)p;
    return 0;
}

static long MemTell(void *src) { return (long)((MemReader *)src)->pos; }

// libvorbisfile reading an Ogg Vorbis stream held in memory (a MemReader).
static ov_callbacks MemCallbacks() {
    ov_callbacks cb;
    cb.read_func = MemRead;
    cb.seek_func = MemSeek;
    cb.close_func = nullptr;
    cb.tell_func = MemTell;
    return cb;
}

// Decodes the whole Ogg Vorbis stream. Chained streams may change their rate
// or channel count: each run of one format is converted on its own.
static bool DecodeOgg(const std::vector<uint8_t> &file, std::vector<Uint8> &out) {
    MemReader m{&file, 0};
    ov_callbacks cb = MemCallbacks();
    OggVorbis_File vf;
    if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return false;
    const int bigendian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    std::vector<Uint8> run;
    int runch = 0, runrate = 0;
    bool ok = true;
    char buf[16384];
    for (;;) {
        int section = 0;
        long n = ov_read(&vf, buf, sizeof buf, bigendian, 2, 1, &section);
        if (n == OV_HOLE) continue;   // a gap in the data: keep what follows
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        vorbis_info *vi = ov_info(&vf, section);
        if (!vi || vi->channels <= 0 || vi->rate <= 0) {
            ok = false;
            break;
        }
        if (vi->channels != runch || vi->rate != runrate) {
            if (!AppendConverted(run.data(), run.size(), AUDIO_S16SYS, runch, runrate, out)) {
                ok = false;
                break;
            }
            run.clear();
            runch = vi->channels;
            runrate = (int)vi->rate;
        }
        run.insert(run.end(), (Uint8 *)buf, (Uint8 *)buf + n);
        if (run.size() > MAXSOUNDBYTES) {
            ok = false;
            break;
        }
    }
    if (ok) ok = AppendConverted(run.data(), run.size(), AUDIO_S16SYS, runch, runrate, out);
    ov_clear(&vf);
    return ok;
}

static bool DecodeWav(const std::vector<uint8_t> &file, std::vector<Uint8> &out) {
    SDL_RWops *rw = SDL_RWFromConstMem(file.data(), (int)file.size());
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8 *buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
    int frame = (int)(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frame > 0) len -= len % (Uint32)frame;
    bool ok = frame > 0 && AppendConverted(buf, len, spec.format, spec.channels, spec.freq, out);
    SDL_FreeWAV(buf);
    return ok;
}

static int PeakOf(const std::vector<Uint8> &pcm) {
    if (g_devformat != AUDIO_S16SYS) return 0;
    int peak = 0;
    size_t n = pcm.size() / 2;
    for (size_t i = 0; i < n; i++) {
        int16_t v;
        std::memcpy(&v, pcm.data() + 2 * i, 2);
        int a = v < 0 ? -(int)v : v;
        if (a > peak) peak = a;
    }
    return peak > 32767 ? 32767 : peak;
}

// True when the Ogg pages from the start are whole up to one that ends the stream (bytes after
// it are not looked at). A file cut short ends inside a page or before its last page.
static bool OggEndsWhole(const std::vector<uint8_t> &f) {
    size_t pos = 0;
    bool eos = false;
    while (pos + 27 <= f.size() && std::memcmp(f.data() + pos, "OggS", 4) == 0) {
        size_t nseg = f[pos + 26];
        if (pos + 27 + nseg > f.size()) return false;
        size_t body = 0;
        for (size_t i = 0; i < nseg; i++) body += f[pos + 27 + i];
        if (pos + 27 + nseg + body > f.size()) return false;
        eos = (f[pos + 5] & 4) != 0;
        pos += 27 + nseg + body;
        if (eos) return true;
    }
    return eos;
}

// An Ogg Vorbis stream decoded on one of the platform's decoding threads (the device format is
// fixed while any is pending: AudioInit and AudioShutdown finish them first).
struct SoundJob : PoolJob {
    std::vector<uint8_t> file;
    std::vector<Uint8> pcm;
    bool ok = false;
    void Run() override {
        ok = DecodeOgg(file, pcm);
        std::vector<uint8_t>().swap(file);
    }
};

// Whether a file starts an Ogg Vorbis stream whose headers read (libvorbisfile's quick test).
static bool OggOpens(const std::vector<uint8_t> &file) {
    MemReader m{&file, 0};
    ov_callbacks cb = MemCallbacks();
    OggVorbis_File vf;
    if (ov_test_callbacks(&m, &vf, nullptr, 0, cb) != 0) return false;
    ov_clear(&vf);
    return true;
}

// Gives a sound its samples: length, peak and the mixer's chunk. False when there are none.
static bool FillSound(PSound *s, std::vector<Uint8> &pcm, const std::string &gamepath) {
    int frame = (int)(SDL_AUDIO_BITSIZE(g_devformat) / 8) * g_devchannels;
    if (frame > 0) pcm.resize(pcm.size() - pcm.size() % (size_t)frame);
    if (pcm.empty() || frame <= 0) return false;
    s->bytes = (Uint32)pcm.size();
    s->lengthms = (int)((int64_t)(pcm.size() / (size_t)frame) * 1000 / g_devfreq);
    s->peak = PeakOf(pcm);
    if (g_device) {
        s->pcm = (Uint8 *)SDL_malloc(pcm.size());
        if (s->pcm) {
            std::memcpy(s->pcm, pcm.data(), pcm.size());
            s->chunk = Mix_QuickLoad_RAW(s->pcm, s->bytes);   // the chunk borrows s->pcm
        }
        if (!s->chunk) {
            std::fprintf(stderr, "audio: cannot prepare %s (%s)\n", gamepath.c_str(), Mix_GetError());
            SDL_free(s->pcm);
            s->pcm = nullptr;
        }
    }
    return true;
}

// Waits for a sound still being decoded (or decodes it here) and gives it its samples; a stream
// that fails to decode gives a silent sound, noted as missing.
static void SoundReady(PSound *s) {
    if (!s || !s->pending) return;
    std::shared_ptr<SoundJob> j = std::move(s->pending);
    s->pending.reset();
    PoolFinish(*j);
    if (!j->ok || !FillSound(s, j->pcm, s->gamepath)) NoteMissingFile(s->gamepath);
}

static void FinishAllSounds() {
    for (PSound *s : g_sounds) SoundReady(s);
}

// Sounds are read at once; an Ogg Vorbis stream whose headers read is decoded on a decoding
// thread and waited for where it is first played or measured.
Sound LoadSound(const std::string &gamepath, int flags) {
    std::vector<uint8_t> file;
    std::vector<Uint8> pcm;
    bool read = ReadWholeFile(gamepath, file, READCAP_SOUND);
    if (!read) NoteUnreadFile(gamepath);
    bool ok = read && file.size() >= 12;
    bool later = false;
    if (ok) {
        if (std::memcmp(file.data(), "OggS", 4) == 0) {
            later = OggOpens(file);
            ok = later || DecodeOgg(file, pcm);
            if (ok && !OggEndsWhole(file)) DebugLine("sound " + gamepath + " is cut short: the part it holds is played");
        } else if (std::memcmp(file.data(), "RIFF", 4) == 0 || std::memcmp(file.data(), "RIFX", 4) == 0) {
            ok = DecodeWav(file, pcm);
        } else {
            ok = false;
        }
    }
    int frame = (int)(SDL_AUDIO_BITSIZE(g_devformat) / 8) * g_devchannels;
    if (!ok || frame <= 0) {
        NoteMissingFile(gamepath);
        return nullptr;
    }
    PSound *s = new PSound;
    s->chunk = nullptr;
    s->pcm = nullptr;
    s->bytes = 0;
    s->lengthms = 0;
    s->peak = 0;
    s->flags = flags & SOUND_LOOPED;
    s->gamepath = gamepath;
    if (later) {
        auto j = std::make_shared<SoundJob>();
        j->file.swap(file);
        if (PoolSubmit(j)) {
            s->pending = j;
            g_sounds.insert(s);
            return s;
        }
        j->file.swap(file);   // no decoding threads: decode it now
        ok = DecodeOgg(file, pcm);
    }
    if (!ok || !FillSound(s, pcm, gamepath)) {
        delete s;
        NoteMissingFile(gamepath);
        return nullptr;
    }
    g_sounds.insert(s);
    return s;
}

void FreeSound(Sound s) {
    if (!s || !g_sounds.count(s)) return;
    if (s->pending) PoolDrop(*s->pending);
    s->pending.reset();
    for (int ch = 0; ch < g_numchannels; ch++) {
        if (g_chsound[ch] != s) continue;
        if (g_chmixed[ch]) Mix_HaltChannel(ch);
        if (g_chstate[ch] == CH_CUED || g_chstate[ch] == CH_PLAYING || g_chstate[ch] == CH_PAUSED)
            g_chstate[ch] = CH_STOPPED;
        g_chsound[ch] = nullptr;
        g_chmixed[ch] = false;
    }
    if (s->chunk) Mix_FreeChunk(s->chunk);   // allocated == 0: the samples are ours
    SDL_free(s->pcm);
    g_sounds.erase(s);
    int64_t bytes = s->bytes;
    delete s;
    NoteMemoryFreed(bytes);
}

int LiveSoundCount() { return (int)g_sounds.size(); }

int64_t LiveSoundBytes() {
    int64_t b = 0;
    for (PSound *s : g_sounds) b += s->bytes;
    return b;
}

int SoundLengthMs(Sound s) {
    if (!s || !g_sounds.count(s)) return 0;
    SoundReady(s);
    return s->lengthms;
}
int SoundPeak(Sound s) {
    if (!s || !g_sounds.count(s)) return 0;
    SoundReady(s);
    return s->peak;
}

// ---------------------------------------------------------------- channels

static int ChannelIndex(Channel c) {
    if (c == 0) return -1;
    uint64_t ch = c & 0xffff;
    uint64_t gen = c >> 16;
    if (ch >= (uint64_t)g_numchannels || gen == 0 || gen != g_chgen[ch]) return -1;
    return (int)ch;
}

static bool ChannelBusy(int ch) {
    int st = g_chstate[ch];
    if (st == CH_CUED) return true;
    if (st == CH_PLAYING || st == CH_PAUSED) return !g_chfinished[ch].load();
    return false;
}

// A mixer channel nobody uses, with a new generation; -1 when all are busy.
static Channel TakeChannel(int &chout) {
    for (;;) {
        for (int i = 0; i < g_numchannels; i++) {
            int ch = (g_nextsearch + i) % g_numchannels;
            if (ChannelBusy(ch)) continue;
            g_nextsearch = (ch + 1) % g_numchannels;
            g_chgen[ch]++;
            if (g_chgen[ch] == 0) g_chgen[ch] = 1;   // after 2^32 uses: wraps, never 0
            g_chstate[ch] = CH_IDLE;
            g_chsound[ch] = nullptr;
            g_chvolume[ch] = 1;
            g_chpan[ch] = 0;
            g_chmixed[ch] = false;
            g_chfinished[ch].store(false);
            chout = ch;
            return ((Channel)g_chgen[ch] << 16) | (Channel)ch;
        }
        if (g_numchannels >= MAXCHANNELS) {
            chout = -1;
            return 0;
        }
        int grown = g_numchannels * 2 > MAXCHANNELS ? MAXCHANNELS : g_numchannels * 2;
        if (g_device && Mix_AllocateChannels(grown) != grown) {
            chout = -1;
            return 0;
        }
        g_nextsearch = g_numchannels;
        g_numchannels = grown;
    }
}

// NaN counts as 0 (silent, centred).
static float Clamp(float v, float lo, float hi) {
    if (std::isnan(v)) v = 0;
    return v < lo ? lo : v > hi ? hi : v;
}

static void ApplyVolumePan(int ch) {
    Mix_Volume(ch, (int)std::lround(g_chvolume[ch] * MIX_MAX_VOLUME));
    float p = g_chpan[ch];
    float l = 1 - p < 1 ? 1 - p : 1;
    float r = 1 + p < 1 ? 1 + p : 1;
    Mix_SetPanning(ch, (Uint8)std::lround(l * 255), (Uint8)std::lround(r * 255));
}

// Starts the channel's sound in the mixer with its current volume and pan.
static void StartChannel(int ch) {
    PSound *s = g_chsound[ch];
    SoundReady(s);
    g_chstate[ch] = CH_PLAYING;
    g_chfinished[ch].store(false);
    g_chmixed[ch] = false;
    bool looped = s && (s->flags & SOUND_LOOPED);
    if (g_device && s && s->chunk) {
        ApplyVolumePan(ch);   // the idle channel gets them before its first sample
        if (Mix_PlayChannel(ch, s->chunk, looped ? -1 : 0) == ch) {
            g_chmixed[ch] = true;
            return;
        }
    }
    // nothing mixed: a one-shot is over at once, a loop plays silently
    if (!looped) g_chfinished[ch].store(true);
}

Channel PlaySound(Sound s, float volume, float pan) {
    if (!s || !g_sounds.count(s)) return 0;
    int ch;
    Channel c = TakeChannel(ch);
    if (!c) return 0;
    g_chsound[ch] = s;
    g_chvolume[ch] = Clamp(volume, 0, 1);
    g_chpan[ch] = Clamp(pan, -1, 1);
    StartChannel(ch);
    return c;
}

Channel PlaySound(Sound s) { return PlaySound(s, 1.0f, 0.0f); }

Channel CueSound(Sound s) {
    if (!s || !g_sounds.count(s)) return 0;
    int ch;
    Channel c = TakeChannel(ch);
    if (!c) return 0;
    g_chsound[ch] = s;
    g_chstate[ch] = CH_CUED;
    return c;
}

Channel AllocChannel() {
    int ch;
    return TakeChannel(ch);   // CH_IDLE: no sound, free for reuse
}

void ChannelVolume(Channel c, float v) {
    int ch = ChannelIndex(c);
    if (ch < 0) return;
    g_chvolume[ch] = Clamp(v, 0, 1);
    if (g_chmixed[ch] && ChannelBusy(ch)) Mix_Volume(ch, (int)std::lround(g_chvolume[ch] * MIX_MAX_VOLUME));
}

void ChannelPan(Channel c, float p) {
    int ch = ChannelIndex(c);
    if (ch < 0) return;
    g_chpan[ch] = Clamp(p, -1, 1);
    if (g_chmixed[ch] && ChannelBusy(ch)) ApplyVolumePan(ch);
}

void PauseChannel(Channel c) {
    int ch = ChannelIndex(c);
    if (ch < 0 || g_chstate[ch] != CH_PLAYING || g_chfinished[ch].load()) return;
    if (g_chmixed[ch]) Mix_Pause(ch);
    g_chstate[ch] = CH_PAUSED;
}

void ResumeChannel(Channel c) {
    int ch = ChannelIndex(c);
    if (ch < 0) return;
    if (g_chstate[ch] == CH_CUED) {
        StartChannel(ch);
    } else if (g_chstate[ch] == CH_PAUSED && !g_chfinished[ch].load()) {
        if (g_chmixed[ch]) Mix_Resume(ch);
        g_chstate[ch] = CH_PLAYING;
    }
}

void StopChannel(Channel c) {
    int ch = ChannelIndex(c);
    if (ch < 0) return;
    if (g_chstate[ch] == CH_CUED || g_chstate[ch] == CH_PLAYING || g_chstate[ch] == CH_PAUSED) {
        if (g_chmixed[ch]) Mix_HaltChannel(ch);
        g_chstate[ch] = CH_STOPPED;
        g_chmixed[ch] = false;
    }
}

bool ChannelPlaying(Channel c) {
    int ch = ChannelIndex(c);
    return ch >= 0 && g_chstate[ch] == CH_PLAYING && !g_chfinished[ch].load();
}

float ChannelGetVolume(Channel c) {
    int ch = ChannelIndex(c);
    return ch < 0 ? 0.0f : g_chvolume[ch];
}

float ChannelGetPan(Channel c) {
    int ch = ChannelIndex(c);
    return ch < 0 ? 0.0f : g_chpan[ch];
}

bool ChannelPaused(Channel c) {
    int ch = ChannelIndex(c);
    if (ch < 0) return false;
    return g_chstate[ch] == CH_CUED || (g_chstate[ch] == CH_PAUSED && !g_chfinished[ch].load());
}

int ChannelMixerIndex(Channel c) { return ChannelIndex(c); }
