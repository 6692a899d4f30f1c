/*
 * Renders one tune's tracks alone through the loopback device and keeps, for each pair of those
 * renders that can sound together, the sums of their sample products, so that any cycle's figures
 * come from additions instead of a new render. The constructor fills stems_ and index_ as renders
 * find new stems, then products_ pair by pair; Figures finds the stems a cycle plays and adds
 * their products, since the energy of a sum is the sum of every pairwise product. All queries need
 * the constructor to have finished; Of throws from map::at for a pair never multiplied.
 */
#include "tests/tracker/cycle_stems.h"

#include <cmath>
#include <complex>
#include <stdexcept>

#include "game/tracker/tunes.h"

namespace music {

namespace {

constexpr char kChords[] = {'q', 'j', 'z'};
// Integer division: frames past the last whole window fall in no window and so add to neither the
// window sums nor the channel totals.
constexpr int kWindows = kCycleFrames / kWindow;

// The patterns a track of a tune plays: those with a text.
int PatternsOf(int tune, int track) {
  // Counts up from pattern 0 until QxTuneText returns null, so a track with no text for pattern 0
  // has 0 patterns.
  int patterns = 0;
  while (QxTuneText(tune, patterns, track)) ++patterns;
  return patterns;
}

// A track whose first row steps to the next pattern plays its first pattern
// on the first pass of every arrangement and its second on the second pass,
// whichever the arranger draws; any other track plays the pattern drawn.
bool StepsThroughPatterns(int tune, int track) {
  constexpr int kPatternStep = 27;
  const char* text = QxTuneText(tune, 0, track);
  // Null is checked before the third character is read; that character's offset from 'A' is
  // compared with kPatternStep.
  return text && text[2] - 'A' == kPatternStep;
}

// A stem's sound over one steady cycle, with its band values.
struct StemSound {
  // Interleaved left and right, kCycleFrames frames, copied from the render's second or third
  // cycle.
  std::vector<float> frames;
  std::vector<std::complex<double>> lowBand;
};

}  // namespace

TuneStems::TuneStems(LoopbackAudio& loopback, int tune) : tune_(tune) {
  // Indexed in step with stems_: sounds[i] is the sound of stems_[i].
  std::vector<StemSound> sounds;
  const std::vector<double> bandWeights = LowBandWeights(kCycleFrames);
  // Renders the track alone for three cycles and keeps each pattern it
  // plays after the first cycle, which starts from silence.
  auto render = [&](int track, int variant, char chord) {
    const bool steps = StepsThroughPatterns(tune, track);
    // A stepping track needs one render, since its two passes give both patterns; any other track
    // is rendered once per pattern, forced through how.pattern.
    for (int held = 0; held < (steps ? 1 : PatternsOf(tune, track)); ++held) {
      Listening how = Listening::Alone(track);
      how.variants[track] = variant;
      // Drum stems are stored with chord 0 but rendered with 'q'.
      how.chord = chord ? chord : 'q';
      if (!steps) how.pattern = held;
      const Played p = Play(loopback, tune, tune, 3, how);
      // Cycles 1 and 2 only; a stepping track yields pattern 0 from one and pattern 1 from the
      // other.
      for (int c = 1; c < 3; ++c) {
        const CyclePlayed& cycle = p.cycles[c];
        const int pattern = cycle.tracks[track] - '0';
        // The first render of a key wins; later repeats add nothing, so stem indices follow first
        // appearance.
        if (Find(track, variant, pattern, chord) >= 0) continue;
        index_[{track, variant, pattern, chord}] = int(stems_.size());
        stems_.push_back({track, variant, pattern, chord});
        StemSound s;
        s.frames.assign(p.frames.begin() + 2 * cycle.from, p.frames.begin() + 2 * (cycle.from + kCycleFrames));
        s.lowBand = LowBand(s.frames, 0, kCycleFrames);
        sounds.push_back(std::move(s));
      }
    }
  };
  // Callers pass a <= b, matching Of's key order; a filled entry is left as it is.
  auto multiply = [&](int a, int b) {
    Products& p = products_[{a, b}];
    if (!p.windows.empty()) return;
    const std::vector<float>& x = sounds[a].frames;
    const std::vector<float>& y = sounds[b].frames;
    p.windows.assign(kWindows, 0.0);
    for (int w = 0; w < kWindows; ++w) {
      double left = 0, right = 0;
      for (int i = w * kWindow; i < (w + 1) * kWindow; ++i)
        left += double(x[2 * i]) * y[2 * i], right += double(x[2 * i + 1]) * y[2 * i + 1];
      p.windows[w] = left + right;
      p.left += left, p.right += right;
    }
    // Weighted like LowBand's overlapping Hann quarters, so lowBandSeen is the total energy those
    // windows see.
    for (int i = 0; i < kCycleFrames; ++i)
      p.lowBandSeen += bandWeights[i] * (double(x[2 * i]) * y[2 * i] + double(x[2 * i + 1]) * y[2 * i + 1]);
    // For a == b this sums the band's squared magnitudes; for a != b it is the cross energy the
    // two stems add to the band.
    for (size_t k = 0; k < sounds[a].lowBand.size(); ++k)
      p.lowBand += std::real(sounds[a].lowBand[k] * std::conj(sounds[b].lowBand[k]));
  };

  for (int track = 0; track < 2; ++track)
    for (int v = 1; v <= kVariants[track]; ++v) render(track, v, 0);
  // Every drum stem comes before any melodic one, so indices below drums are the drum stems.
  const size_t drums = stems_.size();
  // Pairs each stem from `from` on with the drum stems and with itself and later stems; e.g. with
  // 4 drum stems and from = 10, stem 5 is skipped and stem 2 pairs with 10 onward.
  auto multiplyAll = [&](size_t from) {
    for (size_t a = 0; a < stems_.size(); ++a) {
      if (a >= drums && a < from) continue;  // another chord's
      for (size_t b = std::max(a, from); b < stems_.size(); ++b)
        if (a == b || stems_[a].track != stems_[b].track) multiply(int(a), int(b));
    }
  };
  multiplyAll(0);
  for (char chord : kChords) {
    const size_t first = stems_.size();
    for (int track = 2; track < kTracks; ++track)
      for (int v = 1; v <= kVariants[track]; ++v) render(track, v, chord);
    multiplyAll(first);
    // The melodic stems of this chord are done with: free their sound.
    for (size_t a = first; a < sounds.size(); ++a) sounds[a] = StemSound();
  }
  // Each track, variant, pattern and chord must have been heard, or Figures could not find it.
  for (int track = 0; track < kTracks; ++track)
    for (int v = 1; v <= kVariants[track]; ++v)
      for (int pattern = 0; pattern < PatternsOf(tune, track); ++pattern)
        for (char chord : kChords)
          if (Find(track, v, pattern, track < 2 ? 0 : chord) < 0) throw std::runtime_error("a stem was never played");
}

int TuneStems::Find(int track, int variant, int pattern, char chord) const {
  const auto it = index_.find({track, variant, pattern, chord});
  return it == index_.end() ? -1 : it->second;
}

int TuneStems::Patterns(int track) const { return PatternsOf(tune_, track); }

std::pair<double, double> TuneStems::Alone(int track, int pattern) const {
  // With no matching stem the result stays (999, -999).
  std::pair<double, double> range(999, -999);
  for (size_t i = 0; i < stems_.size(); ++i) {
    if (stems_[i].track != track || stems_[i].pattern != pattern) continue;
    const Products& p = Of(int(i), int(i));
    // Mean square over both channels, floored at 1e-30 so silence gives -300 dB instead of minus
    // infinity.
    const double rms = 10 * std::log10(std::max((p.left + p.right) / (2.0 * kCycleFrames), 1e-30));
    range = {std::min(range.first, rms), std::max(range.second, rms)};
  }
  return range;
}

const TuneStems::Products& TuneStems::Of(int a, int b) const { return products_.at({std::min(a, b), std::max(a, b)}); }

CycleFigures TuneStems::Figures(const CyclePlayed& cycle, const int variants[kTracks]) const {
  std::vector<int> in;
  for (int x = 0; x < kTracks; ++x)
    if (cycle.tracks[x] != '-') in.push_back(Find(x, variants[x], cycle.tracks[x] - '0', x < 2 ? 0 : cycle.chord));
  std::vector<double> windows(kWindows, 0.0);
  double left = 0, right = 0, band = 0, seen = 0;
  for (size_t i = 0; i < in.size(); ++i)
    for (size_t j = i; j < in.size(); ++j) {
      const Products& p = Of(in[i], in[j]);
      // Cross pairs count twice: (x + y)² = x² + 2xy + y².
      const double twice = i == j ? 1 : 2;
      for (int w = 0; w < kWindows; ++w) windows[w] += twice * p.windows[w];
      left += twice * p.left, right += twice * p.right;
      band += twice * p.lowBand, seen += twice * p.lowBandSeen;
    }
  int silent = 0;
  for (double e : windows) silent += e < NearSilentWindowEnergy();
  CycleFigures f;
  f.rms = 10 * std::log10(std::max((left + right) / (2.0 * kCycleFrames), 1e-30));
  f.balance = 10 * std::log10(std::max(left, 1e-30) / std::max(right, 1e-30));
  f.silent = 100.0 * silent / kWindows;
  // Band energy over the weighted total, both floored so a silent cycle gives 0 dB.
  f.lowBand = 10 * std::log10(std::max(band, 1e-30) / std::max(seen, 1e-30));
  return f;
}

}  // namespace music
