// An audio device whose mix the test renders itself, through OpenAL's
// loopback device: stereo float at 44100 Hz, nothing sent to a sound card.
#pragma once

#include <memory>
#include <vector>

#include "native/gxtk_audio.h"

struct Mix {
  std::vector<float> frames;  // interleaved left, right
  double left_rms = 0, right_rms = 0;
  float peak = 0;  // of both channels
  int Frames() const { return static_cast<int>(frames.size() / 2); }
  // Upward zero crossings of the left channel: the pitch of a sine.
  int LeftCycles() const;
  // The same measures over frames [from, to).
  Mix Part(int from, int to) const;
};

class LoopbackAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kPeriod = 1024;  // frames in one mixing period

  LoopbackAudio();
  ~LoopbackAudio();
  LoopbackAudio(const LoopbackAudio&) = delete;
  LoopbackAudio& operator=(const LoopbackAudio&) = delete;

  gxtkAudio& audio() { return *audio_; }
  Mix Render(int frames = kPeriod);

  // Opens a loopback device and returns it as the audio device's handle.
  static void* OpenDevice();

 private:
  std::unique_ptr<gxtkAudio> audio_;
};
