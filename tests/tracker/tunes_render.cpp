// Renders the built-in tunes through the tracker and OpenAL Soft's loopback
// device into WAV files, and prints what a listener checks by ear: levels
// and headroom, the balance of the five tracks, the balance of left and
// right, note onsets against the row grid, and clicks.
//
// usage: tunes_render [OUTDIR] [CYCLES]
//   OUTDIR  where tune0.wav ... tune3.wav go (default: "tunes" in the
//           working folder)
//   CYCLES  64-row cycles rendered per tune (default 8)
//
// Each tune is played as the game starts it for its first level, then with
// all five tracks on, and then with each track alone (the others held
// muted), so the figures show every part on its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/tracker/qx_player.h"
#include "modules/tarn/audio.h"
#include "tests/audio/loopback_audio.h"
#include "tests/audio/sound_fixtures.h"

namespace {

constexpr int kRate = LoopbackAudio::kRate;
constexpr int kUpdateFrames = kRate / 60;  // the game updates 60 times a second
constexpr int kSpeed = 4;                  // the game's tune speed: a row every 5 updates
constexpr int kTracks = 5;
const char* const kTrackNames[kTracks] = {"drums A", "drums B", "lead", "accomp.", "bass"};

struct Render {
  std::vector<float> frames;  // interleaved left, right
  std::vector<int> rowStarts; // frame at which each played row begins
};

// Plays tune `tune` from its start; solo -1 plays the arrangement as the
// game does, solo 5 plays every track, 0..4 plays that track alone.
Render Play(LoopbackAudio& loopback, int tune, int seed, int cycles, int solo) {
  c_QxPlayer player;
  player.m_new()->p_Qx_Init(32, 4, 3, 3, 4);
  player.p_Qx_StartTune(tune, seed, kSpeed);
  while (player.Qx_Loader > 0) player.p_Qx_LoadChunk();
  Render out;
  int rows = 0;
  while (rows < cycles * 64) {
    if (solo >= 0)
      for (int x = 0; x < kTracks; ++x) {
        player.Qx_Mute[x] = (solo < kTracks && x != solo) ? 1 : 0;
        player.Qx_NextMute[x] = player.Qx_Mute[x];
        player.Qx_NextMuteOn[x] = 0;
      }
    int beat = player.Qx_Beat;
    player.p_Qx_Alive_U(0, 1);
    if (player.Qx_Beat != beat) {
      out.rowStarts.push_back(int(out.frames.size() / 2));
      ++rows;
    }
    Mix m = loopback.Render(kUpdateFrames);
    out.frames.insert(out.frames.end(), m.frames.begin(), m.frames.end());
  }
  player.p_Qx_Stop(1);
  loopback.Render(kUpdateFrames);
  return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& frames) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = uint32_t(frames.size() * 2);
  f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(kRate),
      u32(kRate * 4), u16(4), u16(16), f.write("data", 4), u32(bytes);
  for (float v : frames) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  return bool(f);
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -999; }

struct Levels {
  float peak = 0;
  double rms = 0, left = 0, right = 0;
  int clipped = 0;
};

Levels Measure(const std::vector<float>& frames) {
  Levels l;
  size_t n = frames.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    float a = frames[2 * i], b = frames[2 * i + 1];
    l.peak = std::max({l.peak, std::fabs(a), std::fabs(b)});
    l.clipped += (std::fabs(a) > 1.0f) + (std::fabs(b) > 1.0f);
    l.left += double(a) * a, l.right += double(b) * b;
  }
  l.rms = std::sqrt((l.left + l.right) / (2.0 * std::max<size_t>(n, 1)));
  l.left = std::sqrt(l.left / std::max<size_t>(n, 1)), l.right = std::sqrt(l.right / std::max<size_t>(n, 1));
  return l;
}

// Onsets: 2 ms frames whose energy jumps 8 dB over the 10 ms before, and
// where each lies after the nearest row start.
struct Onsets {
  int found = 0, onGrid = 0;
  double worstMs = 0;
};

Onsets FindOnsets(const Render& r) {
  constexpr int kHop = kRate / 500;
  std::vector<double> energy;
  for (size_t i = 0; i + kHop <= r.frames.size() / 2; i += kHop) {
    double e = 0;
    for (size_t j = i; j < i + kHop; ++j) e += double(r.frames[2 * j]) * r.frames[2 * j] + double(r.frames[2 * j + 1]) * r.frames[2 * j + 1];
    energy.push_back(e / kHop);
  }
  Onsets o;
  for (size_t h = 5; h < energy.size(); ++h) {
    double before = 0;
    for (size_t k = h - 5; k < h; ++k) before = std::max(before, energy[k]);
    if (energy[h] < 1e-6 || energy[h] < before * 6.3) continue;
    ++o.found;
    int frame = int(h * kHop);
    auto it = std::upper_bound(r.rowStarts.begin(), r.rowStarts.end(), frame);
    double ms = it == r.rowStarts.begin() ? 1e9 : (frame - *(it - 1)) * 1000.0 / kRate;
    if (ms <= 12) ++o.onGrid;
    else o.worstMs = std::max(o.worstMs, ms);
    h += 10;  // one onset per note
  }
  return o;
}

// The largest jump of the signal's second difference against its peak: a
// smooth instrument stays well under it, a cut or start that clicks jumps.
double ClickRatio(const std::vector<float>& frames, int* at) {
  float peak = 0, jump = 0;
  for (size_t i = 2; i < frames.size() / 2; ++i) {
    float x = frames[2 * i] + frames[2 * i + 1], y = frames[2 * i - 2] + frames[2 * i - 1],
          z = frames[2 * i - 4] + frames[2 * i - 3];
    peak = std::max(peak, std::fabs(x));
    float d = std::fabs(x - 2 * y + z);
    if (d > jump) jump = d, *at = int(i);
  }
  return peak > 0 ? jump / peak : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir = argc > 1 ? argv[1] : "tunes";
  int cycles = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
  if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: tunes_render [OUTDIR] [CYCLES]\n");
    return 2;
  }
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::filesystem::create_directories(outDir);
  fixtures::Game();
  LoopbackAudio loopback;
  bb_audio_SetAudioDevice(&loopback.audio());

  for (int tune = 0; tune < 4; ++tune) {
    // Tune t is what the game plays on level t of the first game type.
    int seed = tune;
    Render game = Play(loopback, tune, seed, cycles, -1);
    std::string path = outDir + "/tune" + std::to_string(tune) + ".wav";
    WriteWav(path, game.frames);
    Levels l = Measure(game.frames);
    Onsets o = FindOnsets(game);
    std::printf("tune %d (seed %d, %d cycles) -> %s\n", tune, seed, cycles, path.c_str());
    std::printf("  as arranged: peak %.1f dBFS, rms %.1f dBFS, left-right %+.1f dB, %d samples over full scale\n",
                Db(l.peak), Db(l.rms), Db(l.left) - Db(l.right), l.clipped);
    std::printf("  onsets: %d, %d within 12 ms after a row start, latest other %.1f ms after one\n", o.found,
                o.onGrid, o.worstMs);
    Render all = Play(loopback, tune, seed, 2, kTracks);
    Levels la = Measure(all.frames);
    std::printf("  all tracks on: peak %.1f dBFS, rms %.1f dBFS, %d samples over full scale\n", Db(la.peak),
                Db(la.rms), la.clipped);
    for (int x = 0; x < kTracks; ++x) {
      Render solo = Play(loopback, tune, seed, 2, x);
      Levels ls = Measure(solo.frames);
      Onsets os = FindOnsets(solo);
      int at = 0;
      double click = ClickRatio(solo.frames, &at);
      auto row = std::upper_bound(solo.rowStarts.begin(), solo.rowStarts.end(), at);
      int since = row == solo.rowStarts.begin() ? -1 : at - *(row - 1);
      std::printf("  %-8s alone: rms %6.1f dBFS, peak %6.1f, left-right %+5.1f dB, onsets %3d/%3d on grid,"
                  " largest jump %.3f of peak %d frames after a row\n",
                  kTrackNames[x], Db(ls.rms), Db(ls.peak), Db(ls.left) - Db(ls.right), os.onGrid, os.found,
                  click, since);
    }
  }
  bb_audio_SetAudioDevice(nullptr);
  return 0;
}
