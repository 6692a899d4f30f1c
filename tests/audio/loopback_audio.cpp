/*
 * Drives a gxtkAudio over an OpenAL loopback device, so that tests pull its mix into memory on
 * demand rather than hearing it. The constructor opens the loopback device through an extension
 * entry point and gives it to gxtkAudio with attributes that ask for stereo float frames at kRate.
 * Render asks the mixer for a number of frames and passes them to Measure, which sums their
 * squares per channel for the RMS and keeps the largest magnitude of either channel as the peak.
 * Part and LeftCycles work over the interleaved frames a Render returned.
 */
#include "tests/audio/loopback_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <stdexcept>

namespace {

// The loopback functions are extensions, so they are looked up at run time; a null result means
// the library does not offer them.
LPALCLOOPBACKOPENDEVICESOFT OpenLoopback() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

LPALCRENDERSAMPLESSOFT RenderSamples() {
  return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

Mix Measure(std::vector<float> frames) {
  Mix mix;
  mix.frames = std::move(frames);
  const int n = mix.Frames();
  for (int i = 0; i < n; ++i) {
    const float l = mix.frames[2 * i], r = mix.frames[2 * i + 1];
    mix.left_rms += double(l) * l;
    mix.right_rms += double(r) * r;
    mix.peak = std::fmax(mix.peak, std::fmax(std::fabs(l), std::fabs(r)));
  }
  // An empty render leaves both RMS values at zero rather than dividing by zero.
  if (n) {
    mix.left_rms = std::sqrt(mix.left_rms / n);
    mix.right_rms = std::sqrt(mix.right_rms / n);
  }
  return mix;
}

}  // namespace

int Mix::LeftCycles() const {
  int cycles = 0;
  for (int i = 1; i < Frames(); ++i) {
    if (frames[2 * (i - 1)] < 0 && frames[2 * i] >= 0) ++cycles;
  }
  return cycles;
}

Mix Mix::Part(int from, int to) const {
  return Measure(std::vector<float>(frames.begin() + 2 * from, frames.begin() + 2 * to));
}

void* LoopbackAudio::OpenDevice() {
  LPALCLOOPBACKOPENDEVICESOFT open = OpenLoopback();
  if (!open) throw std::runtime_error("OpenAL has no loopback device");
  ALCdevice* device = open(nullptr);
  if (!device) throw std::runtime_error("loopback device did not open");
  return device;
}

LoopbackAudio::LoopbackAudio() {
  static const int kAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT, ALC_FREQUENCY, kRate, 0};
  audio_ = std::make_unique<gxtkAudio>(OpenDevice(), kAttributes);
}

LoopbackAudio::~LoopbackAudio() = default;

Mix LoopbackAudio::Render(int frames) {
  std::vector<float> out(2 * size_t(frames));
  // The device handle is the one the audio device was given: the current
  // context's device.
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  RenderSamples()(device, out.data(), frames);
  return Measure(std::move(out));
}
