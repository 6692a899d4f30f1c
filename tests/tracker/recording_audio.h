// An audio device that writes down what the tracker asks of it, one line a
// call ("Play 31 inst/d2-1.wav", "Volume 29 0.5", "Rate 29 0.891",
// "Pan 31 -0.35", "Stop 31", "Load inst/lead1.wav"), and plays nothing.
// Samples are named after the file they were loaded from; files listed in
// `missing` fail to load. A released sample puts its buffer on the device's
// discarded list, so Released() tells a test how many have gone.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/tarn/audio.h"
#include "tests/graphics/call_line.h"

class RecordingAudio : public gxtkAudio {
 public:
  // A device without OpenAL; the base's report of the missing device is
  // kept off the test's output.
  RecordingAudio() : gxtkAudio(Quietly(), nullptr) { ::testing::internal::GetCapturedStdout(); }

  gxtkSample* LoadSample(const String& path) override {
    std::string name = path.ToUtf8();
    const std::string data = "marmox://data/";
    if (name.compare(0, data.size(), data) == 0) name.erase(0, data.size());
    calls.push_back("Load " + name);
    if (missing.count(name)) return nullptr;
    auto* sample = new gxtkSample();
    sample->SetBuffer(++loaded);
    names[loaded] = name;
    return sample;
  }
  int PlaySample(gxtkSample* sample, int channel, int flags) override {
    calls.push_back("Play " + std::to_string(channel) + " " + names.at(sample->Buffer()) + (flags ? " loop" : ""));
    return 0;
  }
  int StopChannel(int channel) override { return Log("Stop", channel); }
  int SetVolume(int channel, float volume) override { return Log("Volume", channel, volume); }
  int SetPan(int channel, float pan) override { return Log("Pan", channel, pan); }
  int SetRate(int channel, float rate) override { return Log("Rate", channel, rate); }

  // The calls since the last Take, which forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }
  int Loaded() const { return static_cast<int>(loaded); }
  static int Released() { return DiscardedBuffers(); }

  std::vector<std::string> calls;
  std::set<std::string> missing;

 private:
  static void* Quietly() {
    ::testing::internal::CaptureStdout();
    return nullptr;
  }
  template <typename... Args>
  int Log(const char* name, Args... args) {
    calls.push_back(CallLine(name, args...));
    return 0;
  }

  unsigned int loaded = 0;
  std::map<unsigned int, std::string> names;  // by buffer
};
