// The audio device: 33 numbered channels that play decoded samples through
// OpenAL.
//
// Channels 0 to 31 play sounds, 32 is the music channel. The volume, pan and
// rate set on a channel stay in force across later plays on it (the music
// tracker relies on this). Sources are handed out as channels first need
// them; when OpenAL has no more, a channel takes over the source of the first
// stopped channel among 0 to 31.
//
// Stopping a sounding channel, or playing over it, must not click: OpenAL's
// own stop drops the wave to silence in one sample, while a gain change is
// ramped by its mixer over the next mixing period. So the sounding source is
// set to gain 0 and put aside to fade, and the channel goes on at once with a
// spare source carrying the same volume, pan and rate. A faded source is
// stopped for good, and becomes a spare, at the first device call after the
// mixer has run a period past it (the device clock tells). No thread and no
// timer: a mixer that stands still keeps at most kMaxFading sources aside.
//
// A sample is one OpenAL buffer, decoded whole at load time; a file in a
// layout OpenAL cannot play (more than two channels, samples other than 8 or
// 16 bits) loads as no sample and is named on standard error. When a sample is
// released while a channel still plays its buffer, the buffer waits on a
// discarded list and is deleted at a later load or play, once no source holds
// it any more (a fading one included).
//
// Without an audio device or context the device still works and every play
// is silent. The device is made once and lives for the whole run; its OpenAL
// device and context are handed back when the process ends through bbExit.
//
// Opening the OpenAL device takes about as long as drawing a first frame, so
// the game's device may wait: it opens at OpenDevice, or at the first call
// that needs it (a load, or anything done on a channel), whichever comes
// first, so no sound is ever played into a device that is not there yet.
#pragma once

#include <memory>
#include <vector>

#include "native/runtime/string.h"

class gxtkSample;

struct gxtkChannel {
  unsigned int source = 0;       // OpenAL source name; 0 = none yet. A stop may swap it
  gxtkSample* sample = nullptr;  // the sample last started here (not owned)
  int flags = 0;                 // of the last play; non-zero loops
  int state = 0;                 // gxtkAudio::kStopped, kPlaying or kPaused
};

class gxtkAudio {
 public:
  static constexpr int kChannels = 33;
  static constexpr int kSoundChannels = 32;  // 0 to 31; the others may lend them their sources
  static constexpr int kMusicChannel = 32;
  static constexpr int kMaxFading = 64;  // sources set aside to fade; more stop the oldest outright
  enum { kStopped = 0, kPlaying = 1, kPaused = 2 };

  enum Opening { kOpenNow, kOpenOnFirstUse };
  // Opens the default OpenAL device, then the named fallbacks, and reports
  // each failure on the console: at once, or with kOpenOnFirstUse at
  // OpenDevice or the first call that needs the device.
  explicit gxtkAudio(Opening opening = kOpenNow);
  // Plays through a device the caller has opened (a loopback renderer, say),
  // creating its context with the given zero-ended attribute list (may be
  // null). The device's ALCdevice* is taken over and closed on destruction.
  gxtkAudio(void* device, const int* context_attributes);
  // Stops every channel and hands back sources, buffers, context and device.
  // The game never destroys its device; tests do.
  virtual ~gxtkAudio();
  gxtkAudio(const gxtkAudio&) = delete;
  gxtkAudio& operator=(const gxtkAudio&) = delete;

  // The device in use; set by the constructor.
  static gxtkAudio* audio;

  // Opens a device that waits for its first use; nothing once it is open.
  void OpenDevice();

  // Pause and restart what plays; a device still waiting has nothing playing.
  virtual int Suspend();
  virtual int Resume();
  virtual gxtkSample* LoadSample(const String& path);  // owned by the caller
  virtual bool LoadSample__UNSAFE__(gxtkSample* sample, const String& path);
  // Returns 0, or -1 when no source could be had for the channel.
  virtual int PlaySample(gxtkSample* sample, int channel, int flags);
  virtual int StopChannel(int channel);
  virtual int PauseChannel(int channel);
  virtual int ResumeChannel(int channel);
  virtual int ChannelState(int channel);
  virtual int SetVolume(int channel, float volume);
  virtual int SetPan(int channel, float pan);
  virtual int SetRate(int channel, float rate);
  virtual int PlayMusic(const String& path, int flags);
  virtual int StopMusic();
  virtual int PauseMusic();
  virtual int ResumeMusic();
  virtual int MusicState();
  virtual int SetMusicVolume(float volume);

  // False too while the device waits for its first use.
  bool HasContext() const { return _context != nullptr; }
  const gxtkChannel& Channel(int channel) { return At(channel); }
  // Buffers of released samples not yet deleted.
  static int DiscardedBuffers();

 private:
  friend class gxtkSample;

  void Open(void* device, const int* context_attributes);
  void Release();
  static void ReleaseAtExit();
  // Every channel operation reaches its channel here, which opens a waiting
  // device first; a channel outside 0 to 32 is fatal.
  gxtkChannel& At(int channel);
  unsigned int AL_Source(int channel);
  void FlushDiscarded();
  void ForgetSample(const gxtkSample* sample);
  unsigned int TakeSource();
  bool FadeOut(gxtkChannel& chan);
  void FinishFades();
  void Recycle(unsigned int source);
  long long DeviceClock() const;

  // A source set to gain 0 and the device clock just after: once the clock
  // has moved on, the mixer has ramped it to silence.
  struct Fading {
    unsigned int source;
    long long clock;
  };

  bool _waiting = false;     // for OpenDevice or the first use
  void* _device = nullptr;   // ALCdevice*
  void* _context = nullptr;  // ALCcontext*
  bool _can_fade = false;    // the device has a clock to judge fades by
  gxtkChannel _channels[kChannels];
  std::vector<Fading> _fading;        // oldest first
  std::vector<unsigned int> _spares;  // silent, empty, at OpenAL's defaults
  std::unique_ptr<gxtkSample> _music;  // the sample of PlayMusic
};

// One loaded sample: an OpenAL buffer. Releasing it (or Discard) puts the
// buffer on the device's discarded list.
class gxtkSample {
 public:
  gxtkSample() = default;
  ~gxtkSample();
  gxtkSample(const gxtkSample&) = delete;
  gxtkSample& operator=(const gxtkSample&) = delete;

  void SetBuffer(unsigned int buffer);
  void Discard();
  unsigned int Buffer() const { return _buffer; }

 private:
  unsigned int _buffer = 0;
  int _generation = 0;  // of the OpenAL context that made the buffer
};
