// The audio device over OpenAL: channels, their sources, samples and the
// deferred deletion of released buffers.
#include "native/gxtk_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "native/bbgame.h"
#include "native/data_faults.h"
#include "native/runtime/error.h"

gxtkAudio* gxtkAudio::audio = nullptr;

namespace {

// Buffers of released samples, deleted once no source holds them.
std::vector<ALuint> g_discarded;

// Counts the OpenAL contexts handed back, so that a sample outliving its
// device does not put a dead buffer name on the list of the next one.
int g_generation = 0;

ALCdevice* AsDevice(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* AsContext(void* context) { return static_cast<ALCcontext*>(context); }

// The mixer's clock, which moves on at the end of each mixing period.
LPALCGETINTEGER64VSOFT DeviceClockQuery() {
  static const auto query =
      reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(nullptr, "alcGetInteger64vSOFT"));
  return query;
}

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// OpenAL buffer format for bytes per sample and channels; 0 for none.
ALenum BufferFormat(int bytes_per_sample, int channels) {
  if (bytes_per_sample == 1 && channels == 1) return AL_FORMAT_MONO8;
  if (bytes_per_sample == 1 && channels == 2) return AL_FORMAT_STEREO8;
  if (bytes_per_sample == 2 && channels == 1) return AL_FORMAT_MONO16;
  if (bytes_per_sample == 2 && channels == 2) return AL_FORMAT_STEREO16;
  return 0;
}

std::string LayoutText(int bytes_per_sample, int channels) {
  return std::to_string(channels) + (channels == 1 ? " channel of " : " channels of ") +
         std::to_string(bytes_per_sample * 8) + "-bit samples";
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening and closing

gxtkAudio::gxtkAudio(Opening opening) : _waiting(true) {
  audio = this;
  if (opening == kOpenNow) OpenDevice();
}

void gxtkAudio::OpenDevice() {
  if (!_waiting) return;
  _waiting = false;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) device = alcOpenDevice("Generic Hardware");
  if (!device) device = alcOpenDevice("Generic Software");
  Open(device, nullptr);
}

gxtkAudio::gxtkAudio(void* device, const int* context_attributes) { Open(device, context_attributes); }

void gxtkAudio::Open(void* device, const int* context_attributes) {
  audio = this;
  _device = device;
  if (_device) {
    _context = alcCreateContext(AsDevice(_device), context_attributes);
    if (!_context) {
      bbPrint("OpenAl error: alcCreateContext failed");
    } else if (!alcMakeContextCurrent(AsContext(_context))) {
      bbPrint("OpenAl error: alcMakeContextCurrent failed");
      alcDestroyContext(AsContext(_context));
      _context = nullptr;
    }
  } else {
    bbPrint("OpenAl error: alcOpenDevice failed");
  }
  // Sounds are panned by direction only, never faded by distance.
  if (_context) alDistanceModel(AL_NONE);
  _can_fade = _context && alcIsExtensionPresent(AsDevice(_device), "ALC_SOFT_device_clock") && DeviceClockQuery();
  AL_Source(kMusicChannel);

  static bool release_registered = false;
  if (!release_registered) {
    bbAtExit(&ReleaseAtExit);
    release_registered = true;
  }
}

gxtkAudio::~gxtkAudio() {
  _music.reset();
  if (_context) {
    for (gxtkChannel& channel : _channels) {
      if (!channel.source) continue;
      alSourceStop(channel.source);
      alSourcei(channel.source, AL_BUFFER, 0);
      alDeleteSources(1, &channel.source);
    }
    for (const Fading& fading : _fading) Recycle(fading.source);
    for (ALuint source : _spares) alDeleteSources(1, &source);
    FlushDiscarded();
  }
  for (gxtkChannel& channel : _channels) channel = gxtkChannel();
  _fading.clear();
  _spares.clear();
  Release();
  if (audio == this) audio = nullptr;
}

void gxtkAudio::Release() {
  if (_context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(_context));
  }
  if (_device) alcCloseDevice(AsDevice(_device));
  _context = nullptr;
  _device = nullptr;
  _can_fade = false;
  _fading.clear();
  _spares.clear();
  g_discarded.clear();
  ++g_generation;
}

// The mixer runs on OpenAL's own thread: the device is closed on the way out
// so that the system's sound service sees an orderly end, never from a static
// destructor, after which OpenAL itself may already be gone.
void gxtkAudio::ReleaseAtExit() {
  if (audio) audio->Release();
}

// ---------------------------------------------------------------------------
// Channels and their sources

gxtkChannel& gxtkAudio::At(int channel) {
  OpenDevice();
  if (channel < 0 || channel >= kChannels) bbError("Array index out of range");
  return _channels[channel];
}

unsigned int gxtkAudio::AL_Source(int channel) {
  gxtkChannel& chan = At(channel);
  if (chan.source || !_context) return chan.source;
  if (const ALuint source = TakeSource()) {
    chan.source = source;
    return source;
  }
  // Out of sources: borrow the source of a sound channel that is done.
  for (int other = 0; other < kSoundChannels; ++other) {
    gxtkChannel& donor = _channels[other];
    if (!donor.source || ChannelState(other) != kStopped) continue;
    chan.source = donor.source;
    donor.source = 0;
    return chan.source;
  }
  return 0;
}

// A spare source, or a new one; 0 when OpenAL has none left.
unsigned int gxtkAudio::TakeSource() {
  if (!_spares.empty()) {
    const ALuint source = _spares.back();
    _spares.pop_back();
    return source;
  }
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  return alGetError() == AL_NO_ERROR ? source : 0;
}

// Sets the channel's sounding source fading and gives the channel a fresh
// one with the same volume, pan and rate. False when there is nothing to
// fade (the source is paused, stopped or ended) or it cannot fade (no device
// clock, no source to spare): the caller then stops the source outright.
bool gxtkAudio::FadeOut(gxtkChannel& chan) {
  if (!_can_fade || !chan.source || SourceState(chan.source) != AL_PLAYING) return false;
  const ALuint fresh = TakeSource();
  if (!fresh) return false;
  ALfloat gain = 1.0f, pitch = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;
  alGetSourcef(chan.source, AL_GAIN, &gain);
  alGetSourcef(chan.source, AL_PITCH, &pitch);
  alGetSource3f(chan.source, AL_POSITION, &x, &y, &z);
  alSourcef(fresh, AL_GAIN, gain);
  alSourcef(fresh, AL_PITCH, pitch);
  alSource3f(fresh, AL_POSITION, x, y, z);
  alSourcef(chan.source, AL_GAIN, 0.0f);
  if (static_cast<int>(_fading.size()) >= kMaxFading) {
    Recycle(_fading.front().source);
    _fading.erase(_fading.begin());
  }
  // The clock is read after the gain is set: a mixing period under way is
  // waited for, so any period that moves the clock on starts with gain 0.
  _fading.push_back({chan.source, DeviceClock()});
  chan.source = fresh;
  return true;
}

void gxtkAudio::FinishFades() {
  if (_fading.empty()) return;
  const long long now = DeviceClock();
  auto faded = std::stable_partition(_fading.begin(), _fading.end(),
                                     [now](const Fading& fading) { return fading.clock >= now; });
  for (auto it = faded; it != _fading.end(); ++it) Recycle(it->source);
  _fading.erase(faded, _fading.end());
}

// Stops a source, lets go of its buffer and puts it back to OpenAL's
// defaults, so a channel that gets it starts as with a new one.
void gxtkAudio::Recycle(unsigned int source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alSourcef(source, AL_GAIN, 1.0f);
  alSourcef(source, AL_PITCH, 1.0f);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  _spares.push_back(source);
}

long long gxtkAudio::DeviceClock() const {
  ALCint64SOFT clock = 0;
  DeviceClockQuery()(AsDevice(_device), ALC_DEVICE_CLOCK_SOFT, 1, &clock);
  return clock;
}

int gxtkAudio::Suspend() {
  for (gxtkChannel& chan : _channels) {
    if (chan.state == kPlaying && chan.source && SourceState(chan.source) == AL_PLAYING) alSourcePause(chan.source);
  }
  return 0;
}

int gxtkAudio::Resume() {
  for (gxtkChannel& chan : _channels) {
    if (chan.state == kPlaying && chan.source && SourceState(chan.source) == AL_PAUSED) alSourcePlay(chan.source);
  }
  return 0;
}

int gxtkAudio::PlaySample(gxtkSample* sample, int channel, int flags) {
  if (!sample) return -1;
  FinishFades();
  FlushDiscarded();
  if (!AL_Source(channel)) return -1;
  gxtkChannel& chan = At(channel);
  // A sound cut by the next one on its channel dies away on a source of its
  // own.
  if (!FadeOut(chan)) alSourceStop(chan.source);
  alSourcei(chan.source, AL_BUFFER, static_cast<ALint>(sample->Buffer()));
  // Set both ways: a one-shot after a loop on the same channel must not loop.
  alSourcei(chan.source, AL_LOOPING, flags ? AL_TRUE : AL_FALSE);
  alSourcePlay(chan.source);
  chan.sample = sample;
  chan.flags = flags;
  chan.state = kPlaying;
  return 0;
}

int gxtkAudio::StopChannel(int channel) {
  gxtkChannel& chan = At(channel);
  if (chan.state == kStopped) return 0;
  FinishFades();
  if (chan.source && !FadeOut(chan)) alSourceStop(chan.source);
  chan.state = kStopped;
  return 0;
}

int gxtkAudio::PauseChannel(int channel) {
  gxtkChannel& chan = At(channel);
  if (chan.state != kPlaying) return 0;
  if (!chan.source || SourceState(chan.source) == AL_STOPPED) {
    chan.state = kStopped;
  } else {
    alSourcePause(chan.source);
    chan.state = kPaused;
  }
  return 0;
}

int gxtkAudio::ResumeChannel(int channel) {
  gxtkChannel& chan = At(channel);
  if (chan.state != kPaused) return 0;
  if (chan.source) alSourcePlay(chan.source);
  chan.state = kPlaying;
  return 0;
}

int gxtkAudio::ChannelState(int channel) {
  gxtkChannel& chan = At(channel);
  if (chan.state == kPlaying && (!chan.source || SourceState(chan.source) == AL_STOPPED)) chan.state = kStopped;
  return chan.state;
}

int gxtkAudio::SetVolume(int channel, float volume) {
  if (const ALuint source = AL_Source(channel)) alSourcef(source, AL_GAIN, volume);
  return 0;
}

int gxtkAudio::SetPan(int channel, float pan) {
  // The pan is an angle in radians around the listener, 0 straight ahead.
  if (const ALuint source = AL_Source(channel)) alSource3f(source, AL_POSITION, std::sin(pan), 0.0f, -std::cos(pan));
  return 0;
}

int gxtkAudio::SetRate(int channel, float rate) {
  // OpenAL has no meaning for a rate that is not positive: the channel keeps
  // the rate it had.
  if (!(rate > 0.0f) || !std::isfinite(rate)) return 0;
  if (const ALuint source = AL_Source(channel)) alSourcef(source, AL_PITCH, rate);
  return 0;
}

// ---------------------------------------------------------------------------
// Samples

gxtkSample* gxtkAudio::LoadSample(const String& path) {
  FinishFades();
  FlushDiscarded();
  auto sample = std::make_unique<gxtkSample>();
  if (!LoadSample__UNSAFE__(sample.get(), path)) return nullptr;
  return sample.release();
}

bool gxtkAudio::LoadSample__UNSAFE__(gxtkSample* sample, const String& path) {
  OpenDevice();
  BBGame* game = BBGame::Game();
  if (!game) return false;
  int length = 0, channels = 0, format = 0, hertz = 0;
  unsigned char* data = game->LoadAudioData(path, &length, &channels, &format, &hertz);
  if (!data) return false;
  const int64_t bytes = int64_t(length) * channels * format;
  if (length < 0 || channels <= 0 || format <= 0 || hertz <= 0 || bytes > INT32_MAX) {
    std::free(data);
    return false;
  }
  // OpenAL would take any other layout as an empty buffer, a sound that
  // loads and plays silence: refused like any other unusable file.
  const ALenum buffer_format = BufferFormat(format, channels);
  if (!buffer_format) {
    std::free(data);
    const String& file = game->OpenedFile();
    bbReportDataFault(file.Empty() ? path : file,
                      "has " + LayoutText(format, channels) + "; the game plays 8- or 16-bit mono or stereo");
    return false;
  }
  ALuint buffer = 0;
  if (_context) {
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
      buffer = 0;
    } else {
      alBufferData(buffer, buffer_format, data, static_cast<ALsizei>(bytes), hertz);
      alGetError();
    }
  }
  std::free(data);
  sample->SetBuffer(buffer);
  return true;
}

void gxtkAudio::FlushDiscarded() {
  if (g_discarded.empty() || !_context) return;
  // A stopped source still holds its buffer; let go of the discarded ones.
  for (gxtkChannel& chan : _channels) {
    if (!chan.source) continue;
    const ALint state = SourceState(chan.source);
    if (state != AL_STOPPED && state != AL_INITIAL) continue;
    ALint buffer = 0;
    alGetSourcei(chan.source, AL_BUFFER, &buffer);
    if (buffer && std::find(g_discarded.begin(), g_discarded.end(), ALuint(buffer)) != g_discarded.end()) {
      alSourcei(chan.source, AL_BUFFER, 0);
    }
  }
  // A buffer that a playing, paused or fading source still holds refuses
  // deletion and waits for the next flush.
  std::vector<ALuint> kept;
  for (ALuint buffer : g_discarded) {
    if (!alIsBuffer(buffer)) continue;
    alGetError();
    alDeleteBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) kept.push_back(buffer);
  }
  g_discarded.swap(kept);
}

void gxtkAudio::ForgetSample(const gxtkSample* sample) {
  for (gxtkChannel& chan : _channels) {
    if (chan.sample == sample) chan.sample = nullptr;
  }
}

int gxtkAudio::DiscardedBuffers() { return static_cast<int>(g_discarded.size()); }

gxtkSample::~gxtkSample() {
  Discard();
  if (gxtkAudio::audio) gxtkAudio::audio->ForgetSample(this);
}

void gxtkSample::SetBuffer(unsigned int buffer) {
  _buffer = buffer;
  _generation = g_generation;
}

void gxtkSample::Discard() {
  if (_buffer && _generation == g_generation) g_discarded.push_back(_buffer);
  _buffer = 0;
}

// ---------------------------------------------------------------------------
// Music: channel 32 with a sample of its own

int gxtkAudio::PlayMusic(const String& path, int flags) {
  StopMusic();
  std::unique_ptr<gxtkSample> sample(LoadSample(path));
  if (!sample) return -1;
  _music = std::move(sample);
  return PlaySample(_music.get(), kMusicChannel, flags);
}

int gxtkAudio::StopMusic() { return StopChannel(kMusicChannel); }

int gxtkAudio::PauseMusic() { return PauseChannel(kMusicChannel); }

int gxtkAudio::ResumeMusic() { return ResumeChannel(kMusicChannel); }

int gxtkAudio::MusicState() { return ChannelState(kMusicChannel); }

int gxtkAudio::SetMusicVolume(float volume) { return SetVolume(kMusicChannel, volume); }
