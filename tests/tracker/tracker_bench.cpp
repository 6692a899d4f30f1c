// Tracker benchmark: the CPU time the music costs the main thread, with the
// game's real tunes and instrument samples on OpenAL Soft (loopback device,
// so no sound card is needed and no mixer thread runs).
//   - an update that plays a row (five cells through the note player);
//   - each render of a tune's load (up to three loader steps: sample files
//     read, decoded and handed to OpenAL, patterns decoded), the worst one
//     being the frame a tune start could stall.
// Usage: tracker_bench [loads]   (default 40 loads of each tune)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/tracker/qx_player.h"
#include "tests/audio/loopback_audio.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/tracker/recording_screen.h"

namespace {

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Stats {
  std::vector<double> samples;
  void Add(double v) { samples.push_back(v); }
  double Mean() const {
    double sum = 0;
    for (double v : samples) sum += v;
    return samples.empty() ? 0 : sum / samples.size();
  }
  double Max() const { return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()); }
  double Median() const {
    std::vector<double> s = samples;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[s.size() / 2];
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  setenv("ALSOFT_DRIVERS", "null", 1);
  fixtures::Game();
  LoopbackAudio loopback;
  bb_audio_SetAudioDevice(&loopback.audio());
  RecordingScreen screen;

  c_QxPlayer player;
  player.p_Qx_Init(32, 4, 3, 3, 4);

  // Renders of a load, by render number; every start draws other samples.
  std::vector<Stats> renders(24);
  Stats row_updates, quiet_updates;
  for (int load = 0; load < loads; ++load) {
    for (int tune = 0; tune < 4; ++tune) {
      player.p_Qx_StartTune(tune, load * 4 + tune, 4);
      for (int render = 0; render < 24; ++render) {
        screen.device.calls.clear();
        const double t0 = ThreadMicros();
        player.p_Qx_Alive_R();
        renders[render].Add(ThreadMicros() - t0);
      }
      // Half a cycle of play.
      for (int update = 0; update < 160; ++update) {
        const int beat = player.Qx_Beat;
        const double t0 = ThreadMicros();
        player.p_Qx_Alive_U(0, 1);
        const double spent = ThreadMicros() - t0;
        (player.Qx_Beat != beat ? row_updates : quiet_updates).Add(spent);
        if (update % 4 == 0) loopback.Render(LoopbackAudio::kRate / 15);
      }
    }
  }

  int worst = 0;
  for (int r = 0; r < 24; ++r) {
    if (renders[r].Mean() > renders[worst].Mean()) worst = r;
  }
  Stats all_renders;
  for (const Stats& s : renders)
    for (double v : s.samples) all_renders.Add(v);
  std::printf("tracker: %d loads of each of the 4 tunes, CPU time of the main thread\n", loads);
  std::printf("  update that plays a row   mean %7.1f us  median %7.1f us  max %7.1f us  (%zu rows)\n",
              row_updates.Mean(), row_updates.Median(), row_updates.Max(), row_updates.samples.size());
  std::printf("  update between rows       mean %7.1f us\n", quiet_updates.Mean());
  std::printf("  worst loading render (#%d, steps %d-%d)  mean %7.1f us  median %7.1f us  max %7.1f us\n",
              worst + 1, 3 * worst + 1, 3 * worst + 3, renders[worst].Mean(), renders[worst].Median(),
              renders[worst].Max());
  std::printf("  any loading render        max %7.1f us\n", all_renders.Max());
  std::printf("  per render (mean us):");
  for (int r = 0; r < 24; ++r) std::printf(" %.0f", renders[r].Mean());
  std::printf("\n");

  bb_audio_SetAudioDevice(nullptr);
  return 0;
}
