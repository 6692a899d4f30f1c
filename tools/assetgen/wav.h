// Sound files: RIFF PCM, 16-bit, mono (the music pans its channels, which
// needs mono), at 22050 or 44100 Hz.
#pragma once

#include <string>
#include <vector>

struct Sound {
  std::string name;  // path inside data/, with ".wav"
  int rate = 22050;
  std::vector<float> samples;  // -1..1
};

bool writeWav(const Sound& sound, const std::string& dataDir);
