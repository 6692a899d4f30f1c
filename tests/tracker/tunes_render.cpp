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

struct Note {
  int frame;        // where it starts
  double expected;  // Hz: the written note on the sample's C, moved by the chord
};

struct Render {
  std::vector<float> frames;   // interleaved left, right
  std::vector<int> rowStarts;  // frame at which each played row begins
  std::vector<Note> notes;     // the melodic track's notes, when it plays alone
  std::vector<std::string> cycles;  // what each cycle played: chord, then pattern or "-" per track
  int kits[2] = {0, 0}, lead = 0, accompaniment = 0, bass = 0;  // the samples the seed chose
};

// Each melodic sample's own pitch: lead C5, accompaniment C4, bass C3.
double SampleC(int track) { return 440.0 * std::pow(2.0, -9.0 / 12.0) * std::pow(2.0, track == 2 ? 1 : track == 3 ? 0 : -1); }

// The chord letters move every melodic note by these factors: a tone down,
// an octave down.
double ChordFactor(int letter) {
  switch (letter) {
    case 'q': return 1.0;
    case 'j': return std::pow(2.0, -2.0 / 12.0);
    case 'z': return 0.5;
    default: return 0.0;
  }
}

// Plays tune `tune` from its start; solo -1 plays the arrangement as the
// game does, solo 5 plays every track, 0..4 plays that track alone.
Render Play(LoopbackAudio& loopback, int tune, int seed, int cycles, int solo) {
  c_QxPlayer player;
  player.m_new()->p_Qx_Init(32, 4, 3, 3, 4);
  player.p_Qx_StartTune(tune, seed, kSpeed);
  while (player.Qx_Loader > 0) player.p_Qx_LoadChunk();
  Render out;
  out.kits[0] = player.Qx_Instrument_Use[1], out.kits[1] = player.Qx_Instrument_Use[2];
  out.lead = player.Qx_Instrument_Use[3], out.accompaniment = player.Qx_Instrument_Use[4];
  out.bass = player.Qx_Instrument_Use[5];
  int rows = 0;
  while (rows < cycles * 64) {
    if (solo >= 0)
      for (int x = 0; x < kTracks; ++x) {
        player.Qx_Mute[x] = (solo < kTracks && x != solo) ? 1 : 0;
        player.Qx_NextMute[x] = player.Qx_Mute[x];
        player.Qx_NextMuteOn[x] = 0;
      }
    const int beat = player.Qx_Beat;
    const int letter = player.Qx_ChordStructure.Length() ? int(player.Qx_ChordStructure.At(0)) : 'q';
    player.p_Qx_Alive_U(0, 1);
    if (player.Qx_Beat != beat) {
      if (beat == 0) {
        std::string cycle(1, char(letter));
        for (int x = 0; x < kTracks; ++x) cycle += player.Qx_Mute[x] ? '-' : char('0' + player.Qx_Pattern_Use[x]);
        out.cycles.push_back(cycle);
      }
      const int frame = int(out.frames.size() / 2);
      out.rowStarts.push_back(frame);
      ++rows;
      if (solo >= 2 && solo < kTracks) {
        int note = player.Qx_Data[c_QxPlayer::Cell(player.Qx_Pattern_Use[solo], solo, beat, 0)];
        if (note > 0)
          out.notes.push_back({frame, SampleC(solo) * std::pow(2.0, (note - 13) / 12.0) * ChordFactor(letter)});
      }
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

// Onsets: moments where the energy of the next 20 ms is at least four
// times (6 dB) that of the 20 ms before, the strongest within 40 ms; each
// is measured from the nearest row start. 20 ms spans a period of the
// lowest bass note, so a steady tone never looks like an onset.
struct Onsets {
  int found = 0, onGrid = 0;
  double worstMs = 0;
};

Onsets FindOnsets(const Render& r) {
  constexpr int kHop = kRate / 1000, kWindow = kRate / 50;
  const size_t n = r.frames.size() / 2;
  std::vector<double> sum(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i)
    sum[i + 1] = sum[i] + double(r.frames[2 * i]) * r.frames[2 * i] + double(r.frames[2 * i + 1]) * r.frames[2 * i + 1];
  const double floor = kWindow * 2 * 1e-5;  // -50 dBFS
  std::vector<double> ratio(n / kHop, 0.0);
  for (size_t h = 0; h < ratio.size(); ++h) {
    size_t t = h * kHop;
    if (t < size_t(kWindow) || t + kWindow > n) continue;
    double after = sum[t + kWindow] - sum[t], before = sum[t] - sum[t - kWindow];
    if (after > floor) ratio[h] = after / (before + floor * 0.1);
  }
  Onsets o;
  for (size_t h = 0; h < ratio.size(); ++h) {
    if (ratio[h] < 4) continue;
    bool peak = true;
    for (size_t k = h > 40 ? h - 40 : 0; k < std::min(ratio.size(), h + 41) && peak; ++k)
      if (ratio[k] > ratio[h] || (ratio[k] == ratio[h] && k < h)) peak = false;
    if (!peak) continue;
    ++o.found;
    int frame = int(h * kHop);
    auto it = std::lower_bound(r.rowStarts.begin(), r.rowStarts.end(), frame);
    double ms = 1e9;
    if (it != r.rowStarts.end()) ms = (*it - frame) * 1000.0 / kRate;
    if (it != r.rowStarts.begin()) ms = std::min(ms, (frame - *(it - 1)) * 1000.0 / kRate);
    if (ms <= 10) ++o.onGrid;
    else o.worstMs = std::max(o.worstMs, ms);
  }
  return o;
}

// Clicks: the signal's second difference (what a step in the waveform shows
// in) right at row starts, where notes start and stop, against the largest
// anywhere else, which the instrument's own sound sets. A start or stop that
// clicks stands out above that.
struct Clicks {
  float atRows = 0, elsewhere = 0;
  int worstRow = -1;  // the row (0..63) where the largest step at a row start is
};

Clicks FindClicks(const Render& r) {
  Clicks c;
  std::vector<int> nearRow(r.frames.size() / 2, 0);  // 1 + the row played there
  for (size_t row = 0; row < r.rowStarts.size(); ++row)
    for (int i = r.rowStarts[row] - 2; i <= r.rowStarts[row] + 64; ++i)
      if (i >= 0 && i < int(nearRow.size())) nearRow[i] = int(row % 64) + 1;
  for (size_t i = 2; i < nearRow.size(); ++i) {
    float x = r.frames[2 * i] + r.frames[2 * i + 1], y = r.frames[2 * i - 2] + r.frames[2 * i - 1],
          z = r.frames[2 * i - 4] + r.frames[2 * i - 3];
    float d = std::fabs(x - 2 * y + z);
    if (!nearRow[i]) {
      c.elsewhere = std::max(c.elsewhere, d);
    } else if (d > c.atRows) {
      c.atRows = d;
      c.worstRow = nearRow[i] - 1;
    }
  }
  return c;
}

// The fundamental of the mono mix over [from, from + window): the shortest
// period whose normalised autocorrelation comes within 5% of the best, so a
// strong overtone does not pass for the note; refined by a parabola.
double Fundamental(const std::vector<float>& frames, int from, int window) {
  const int minLag = kRate / 2000, maxLag = kRate / 25;
  if (from < 0 || size_t(from + window + maxLag + 1) > frames.size() / 2) return 0;
  auto x = [&](int i) { return double(frames[2 * i]) + frames[2 * i + 1]; };
  std::vector<double> r(maxLag + 2, 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (int i = from; i < from + window; ++i) xy += x(i) * x(i + lag), xx += x(i) * x(i), yy += x(i + lag) * x(i + lag);
    r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    best = std::max(best, r[lag]);
  }
  if (best < 0.5) return 0;
  for (int lag = minLag + 1; lag <= maxLag; ++lag)
    if (r[lag] >= 0.95 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      double a = r[lag - 1], b = r[lag], c = r[lag + 1], den = a - 2 * b + c;
      return kRate / (lag + (den != 0 ? 0.5 * (a - c) / den : 0.0));
    }
  return 0;
}

// Each note's pitch, 10 ms into it, against the written one: the worst
// error in cents, and how many notes gave no clear pitch.
struct Tuning {
  int measured = 0, unclear = 0;
  double worstCents = 0;
};

Tuning CheckTuning(const Render& r) {
  Tuning t;
  for (const Note& n : r.notes) {
    double f = Fundamental(r.frames, n.frame + kRate / 100, 2048);
    if (f <= 0) {
      ++t.unclear;
      continue;
    }
    ++t.measured;
    double cents = 1200 * std::log2(f / n.expected);
    if (std::fabs(cents) > std::fabs(t.worstCents)) t.worstCents = cents;
  }
  return t;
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
    std::printf("  samples: kits %d and %d, lead%d, accompany%d, bass%d\n", game.kits[0], game.kits[1], game.lead,
                game.accompaniment, game.bass);
    std::printf("  cycles (chord letter, then each track's pattern or - for muted):");
    for (const std::string& c : game.cycles) std::printf(" %s", c.c_str());
    std::printf("\n");
    std::printf("  as arranged: peak %.1f dBFS, rms %.1f dBFS, left-right %+.1f dB, %d samples over full scale\n",
                Db(l.peak), Db(l.rms), Db(l.left) - Db(l.right), l.clipped);
    std::printf("  onsets: %d, %d within 10 ms of a row start, the farthest other %.1f ms from one\n", o.found,
                o.onGrid, o.worstMs);
    Render all = Play(loopback, tune, seed, 2, kTracks);
    Levels la = Measure(all.frames);
    std::printf("  all tracks on: peak %.1f dBFS, rms %.1f dBFS, %d samples over full scale\n", Db(la.peak),
                Db(la.rms), la.clipped);
    for (int x = 0; x < kTracks; ++x) {
      // Four cycles: two on the home chord, two a tone down.
      Render solo = Play(loopback, tune, seed, 4, x);
      Levels ls = Measure(solo.frames);
      Onsets os = FindOnsets(solo);
      Clicks c = FindClicks(solo);
      std::printf("  %-8s alone: rms %6.1f dBFS, peak %6.1f, left-right %+5.1f dB, onsets %3d of %3d on the grid,"
                  " steps at row starts %+5.1f dB against elsewhere (worst on row %d)\n",
                  kTrackNames[x], Db(ls.rms), Db(ls.peak), Db(ls.left) - Db(ls.right), os.onGrid, os.found,
                  Db(c.atRows) - Db(c.elsewhere), c.worstRow);
      if (x >= 2) {
        Tuning tn = CheckTuning(solo);
        std::printf("           notes in tune: %d measured, worst %+.1f cents, %d without a clear pitch\n",
                    tn.measured, tn.worstCents, tn.unclear);
      }
    }
  }
  bb_audio_SetAudioDevice(nullptr);
  return 0;
}
