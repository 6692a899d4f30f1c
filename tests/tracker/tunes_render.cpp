// Renders the built-in tunes through the tracker and OpenAL Soft's loopback
// device, as the game plays them, and prints what a listener checks by ear:
// how often the music all but stops, how much of it lies below what small
// speakers play, what a laptop's speakers leave of the bass, clicks at note
// starts and in the drums' tails, the balance of the drum kits and of left
// and right, the level of every cycle and its rise from the one before,
// headroom, the sound effects against the music, tuning and timing.
//
// usage: tunes_render [OUTDIR] [CYCLES] [LEVELS] [EVERY]
//   OUTDIR  where the WAV files of the starts players hear first go
//           (default: "tunes" in the working folder)
//   CYCLES  64-row cycles of each start and level (default 40, about what
//           one level lasts with three lives)
//   LEVELS  also renders levels 1..LEVELS of every game type (default 8)
//   EVERY   and measures every cycle of levels 0..EVERY of every game type
//           from each track's sound alone (default 299)
//
// It ends with the worst figure of every kind against its target.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "modules/tarn/audio.h"
#include "tests/audio/loopback_audio.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/tracker/cycle_stems.h"
#include "tests/tracker/music_figures.h"
#include "tests/tracker/tune_playback.h"

namespace {

using namespace music;

constexpr int kSoloCycles = 8;  // a track alone: two chord progressions

// The loudest cycle seen, and where.
struct Loudest {
  double rms = -999;
  GameTune game;
  int cycle = 0;
  void See(double r, const GameTune& g, int c) {
    if (r > rms) rms = r, game = g, cycle = c;
  }
};

// The worst figure of one kind, where it was, and whether it meets its target.
struct Worst {
  enum Bound { Under, AtMost, AtLeast };
  Worst(const char* what, Bound bound, double limit) : what(what), bound(bound), limit(limit) {}

  const char* what;
  Bound bound;
  double limit;
  double value = NAN;
  std::string where;

  void See(double v, const std::string& at) {
    if (std::isnan(value) || (bound == AtLeast ? v < value : v > value)) value = v, where = at;
  }
  bool Met() const {
    return std::isnan(value) || (bound == Under ? value < limit : bound == AtMost ? value <= limit : value >= limit);
  }
  std::string Target() const {
    static const char* const kBounds[] = {"under", "at most", "at least"};
    char text[32];
    std::snprintf(text, sizeof text, "%s %g", kBounds[bound], limit);
    return text;
  }
};

struct Targets {
  Worst silent{"near-silent time of a tune, %", Worst::Under, target::kNearSilentPercent};
  Worst lowBand{"20-45 Hz band of a cycle, dB of all", Worst::AtMost, target::kLowBandDb};
  Worst attack{"attack of an instrument, ms", Worst::AtLeast, target::kAttackMs};
  Worst bassStep{"bass step at row starts, dB", Worst::AtMost, target::kBassStepDb};
  Worst kitB{"kit B against kit A, |dB|", Worst::AtMost, target::kKitBalanceDb};
  Worst bothKits{"left-right with both kits, |dB|", Worst::AtMost, target::kBalanceBothKitsDb};
  Worst oneKit{"left-right with one kit, |dB|", Worst::AtMost, target::kBalanceOneKitDb};
  Worst quietest{"quietest cycle, dBFS rms", Worst::AtLeast, target::kQuietestCycleDbfs};
  Worst rise{"rise from the cycle before, dB", Worst::AtMost, target::kRiseDb};
  Worst peak{"peak with every track on, dBFS", Worst::Under, target::kPeakDbfs};
  Worst effects{"effect rms over the loudest cycle's, dB", Worst::AtLeast, target::kEffectsOverMusicDb};
  Worst together{"loudest cycle and an effect, peak dBFS", Worst::Under, target::kTogetherPeakDbfs};
  Worst bass55{"bass at 55 Hz on a small speaker, dB lost", Worst::AtMost, target::kBassLoss55Db};
  Worst bass82{"bass at 82 Hz on a small speaker, dB lost", Worst::AtMost, target::kBassLoss82Db};
  Worst bassWarm{"bass sample above 1.5 kHz, dB of all", Worst::AtMost, target::kBassAbove1500Db};
  Worst tailStep{"steps in a tonal drum's tail, dB", Worst::AtMost, target::kTailStepDb};
  Worst cents{"pitch of a note, |cents|", Worst::AtMost, target::kCents};
  Worst onsets{"onsets off the row grid, ms", Worst::AtMost, target::kOnsetMs};

  std::vector<const Worst*> All() const {
    return {&silent, &lowBand, &attack,  &bassStep, &bass55,  &bass82,   &bassWarm, &tailStep, &kitB,
            &bothKits, &oneKit, &quietest, &rise,  &peak,  &effects, &together, &cents, &onsets};
  }

  // A cycle of music at `at`, `rise` dB louder than the one before it (NAN
  // for the first).
  void SeeCycle(const CycleFigures& f, bool bothKitsOn, double rise, const std::string& at) {
    lowBand.See(f.lowBand, at);
    quietest.See(f.rms, at);
    if (!std::isnan(rise)) this->rise.See(rise, at);
    (bothKitsOn ? bothKits : oneKit).See(std::fabs(f.balance), at);
  }
};

std::string Slug(const std::string& name) {
  std::string s;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      s += c;
    else if (!s.empty() && s.back() != '-')
      s += '-';
  }
  return s;
}

std::string CycleName(const std::string& where, size_t index, const CyclePlayed& c) {
  return where + " cycle " + std::to_string(index + 1) + " (" + c.chord + " " + c.tracks + ")";
}

bool BothKits(const CyclePlayed& c) { return c.tracks[0] != '-' && c.tracks[1] != '-'; }

void Heading(const char* text) { std::printf("\n== %s\n", text); }

// Every melodic sample in every tune, alone: its attack, the steps at row
// starts, its tuning; and every kit on both drum tracks.
void Instruments(LoopbackAudio& lb, Targets& t) {
  Heading("Instruments, each alone in every tune (4 cycles)");
  const char* const files[kTracks] = {"", "", "lead", "accompany", "bass"};
  std::printf("  sample       attack  tune: steps at row starts dB (worst row), worst cents, sounding %%\n");
  for (int track = 2; track < kTracks; ++track)
    for (int v = 1; v <= kVariants[track]; ++v) {
      const std::string name = files[track] + std::to_string(v);
      const double attack = AttackMs(PlayFile(lb, "inst/" + name + ".wav", 0.2), SampleC(track));
      t.attack.See(attack, name);
      std::printf("  %-11s %5.1f ms", name.c_str(), attack);
      for (int tune = 0; tune < kTunes; ++tune) {
        Listening alone = Listening::Alone(track);
        alone.variants[track] = v;
        const Played p = Play(lb, tune, tune, 4, alone);
        const RowSteps s = FindRowSteps(p);
        const Tuning tn = CheckTuning(p);
        const std::string at = name + " in tune " + std::to_string(tune);
        if (track == 4) t.bassStep.See(s.db, at);
        t.cents.See(std::fabs(tn.worstCents), at);
        std::printf("  %d: %+5.1f (%2d) %+4.1f %5.1f", tune, s.db, s.worstRow, tn.worstCents,
                    100 - 100 * NearSilentShare(p.frames, 0, p.Frames()));
      }
      std::printf("\n");
    }

  Heading("Basses on a small speaker (a 4th-order 180 Hz high-pass), each sample played whole");
  std::printf("  sample  lost at 55 Hz  at 82 Hz  above 1.5 kHz at its own C   harmonics 2-6 against the 1st\n");
  for (int v = 1; v <= kVariants[4]; ++v) {
    const std::string name = "bass" + std::to_string(v);
    const BassFigures b = MeasureBass(lb, v);
    t.bass55.See(b.lost55, name);
    t.bass82.See(b.lost82, name);
    t.bassWarm.See(b.above1500, name);
    std::printf("  %-6s  %9.1f dB  %5.1f dB  %8.1f dB               ", name.c_str(), b.lost55, b.lost82,
                b.above1500);
    for (double h : b.harmonics) std::printf(" %5.1f", h);
    std::printf(" dB\n");
  }

  Heading("Tonal drums: largest step in the tail against the level there (dB)");
  std::printf("  kit   kick  low tom  high tom\n");
  const std::vector<std::string> drums = TonalDrumFiles();
  for (size_t i = 0; i < drums.size(); ++i) {
    if (i % 3 == 0) std::printf("  %3zu", i / 3 + 1);
    const double step = TailStepDb(PlayFile(lb, drums[i], 0.4));
    t.tailStep.See(step, drums[i]);
    std::printf("  %+6.1f", step);
    if (i % 3 == 2) std::printf("\n");
  }

  Heading("Each kit on both drum tracks");
  std::printf("  kit  tune: rms dBFS of drums A, drums B alone, B - A\n");
  for (int kit = 1; kit <= kVariants[0]; ++kit) {
    std::printf("  %3d ", kit);
    for (int tune = 0; tune < kTunes; ++tune) {
      double rms[2];
      for (int x = 0; x < 2; ++x) {
        Listening alone = Listening::Alone(x);
        alone.variants[x] = kit;
        const Played p = Play(lb, tune, tune, 4, alone);
        rms[x] = Db(Measure(p.frames, 0, p.Frames()).rms);
      }
      t.kitB.See(std::fabs(rms[1] - rms[0]), "kit " + std::to_string(kit) + " in tune " + std::to_string(tune));
      std::printf("  %d: %5.1f %5.1f %+4.1f", tune, rms[0], rms[1], rms[1] - rms[0]);
    }
    std::printf("\n");
  }
}

// Each track of each tune alone, from the stems: the balance of the parts.
void Parts(const std::vector<std::unique_ptr<TuneStems>>& stems) {
  Heading("Each part alone, quietest and loudest cycle over its samples and chords (dBFS rms)");
  for (int tune = 0; tune < kTunes; ++tune) {
    std::printf("  tune %d:", tune);
    for (int x = 0; x < kTracks; ++x)
      for (int p = 0; p < stems[tune]->Patterns(x); ++p) {
        const std::pair<double, double> r = stems[tune]->Alone(x, p);
        std::printf("  %s%s %.1f..%.1f", kTrackNames[x], stems[tune]->Patterns(x) > 1 ? std::to_string(p).c_str() : "",
                    r.first, r.second);
      }
    std::printf("\n");
  }
}

// The figures of every cycle of a rendered level, seen by the targets.
std::vector<CycleFigures> RenderedCycles(const Played& p, const std::string& where, Targets& t) {
  std::vector<CycleFigures> out;
  for (size_t c = 0; c < p.cycles.size(); ++c) {
    out.push_back(MeasureCycle(p.frames, p.cycles[c].from, p.cycles[c].to));
    t.SeeCycle(out.back(), BothKits(p.cycles[c]), c ? out[c].rms - out[c - 1].rms : NAN,
               CycleName(where, c, p.cycles[c]));
  }
  return out;
}

double EveryTrackOnPeak(LoopbackAudio& lb, const GameTune& g, Targets& t) {
  Listening all;
  all.tracks = Listening::All;
  const Played every = Play(lb, g.Tune(), g.Seed(), kSoloCycles, all);
  const double peak = Db(Measure(every.frames, 0, every.Frames()).peak);
  t.peak.See(peak, g.name + ", every track on");
  return peak;
}

// The starts players hear first, cycle by cycle, with every track alone,
// and the cycles' figures from the stems beside the rendered ones.
void FirstHeard(LoopbackAudio& lb, const std::vector<std::unique_ptr<TuneStems>>& stems, const std::string& outDir,
                int cycles, Targets& t, Loudest& loudest) {
  Heading("What players hear first, as arranged");
  double worstRms = 0, worstBalance = 0, worstBand = 0, worstSilent = 0;
  for (const GameTune& g : music::FirstHeard()) {
    const Played p = Play(lb, g.Tune(), g.Seed(), cycles);
    const std::string path = outDir + "/" + Slug(g.name) + ".wav";
    WriteWav(path, p.frames);
    std::printf("%s: tune %d, seed %d, %s -> %s\n", g.name.c_str(), g.Tune(), g.Seed(), p.Samples().c_str(),
                path.c_str());
    std::printf("  cycle  chord tracks   rms dBFS  left-right  near-silent  20-45 Hz  rise\n");
    const std::vector<CycleFigures> figures = RenderedCycles(p, g.name, t);
    for (size_t c = 0; c < figures.size(); ++c) {
      const CycleFigures& f = figures[c];
      loudest.See(f.rms, g, int(c));
      std::printf("  %5zu  %c     %s   %7.1f     %+6.1f       %5.1f %%   %6.1f   %+5.1f\n", c + 1, p.cycles[c].chord,
                  p.cycles[c].tracks.c_str(), f.rms, f.balance, f.silent, f.lowBand,
                  c ? f.rms - figures[c - 1].rms : 0.0);
      if (c == 0) continue;  // the stems hold steady cycles, not the first from silence
      const CycleFigures e = stems[g.Tune()]->Figures(p.cycles[c], p.variants);
      worstRms = std::max(worstRms, std::fabs(e.rms - f.rms));
      worstBalance = std::max(worstBalance, std::fabs(e.balance - f.balance));
      worstBand = std::max(worstBand, std::fabs(e.lowBand - f.lowBand));
      worstSilent = std::max(worstSilent, std::fabs(e.silent - f.silent));
    }
    const double silent = 100 * NearSilentShare(p.frames, 0, p.Frames());
    const Level l = Measure(p.frames, 0, p.Frames());
    const Onsets o = FindOnsets(p);
    t.silent.See(silent, g.name);
    t.onsets.See(o.worstMs, g.name);
    std::printf("  whole: near-silent %.1f %%, rms %.1f dBFS, peak %.1f dBFS, onsets %d of %d within 10 ms of a row\n",
                silent, Db(l.rms), Db(l.peak), o.onGrid, o.found);
    std::printf("  every track on: peak %.1f dBFS\n", EveryTrackOnPeak(lb, g, t));
    for (int x = 0; x < kTracks; ++x) {
      const Played solo = Play(lb, g.Tune(), g.Seed(), kSoloCycles, Listening::Alone(x));
      const Level ls = Measure(solo.frames, 0, solo.Frames());
      std::printf("  %-8s alone: sounds %5.1f %% of the time, rms %6.1f dBFS, left-right %+5.1f dB\n", kTrackNames[x],
                  100 - 100 * NearSilentShare(solo.frames, 0, solo.Frames()), Db(ls.rms), ls.Balance());
    }
  }
  std::printf(
      "The same cycles from the stems differ from the rendered ones by at most %.1f dB in rms, %.1f dB in\n"
      "left-right, %.1f dB in the 20-45 Hz band and %.1f points of near-silence.\n",
      worstRms, worstBalance, worstBand, worstSilent);
}

// Levels of every game type, rendered: one line each with its worst cycle.
void OtherLevels(LoopbackAudio& lb, int levels, int cycles, Targets& t, Loudest& loudest) {
  Heading("Other levels the game plays, as arranged (worst cycle of each)");
  std::printf("  %-19s tune  seed  near-silent  quietest  rise  |L-R| both  one kit  20-45 Hz  all-on peak\n", "");
  for (const GameTune& g : GameLevels(1, levels)) {
    const Played p = Play(lb, g.Tune(), g.Seed(), cycles);
    const std::vector<CycleFigures> figures = RenderedCycles(p, g.name, t);
    double quietest = 0, rise = -99, both = 0, one = 0, band = -999;
    for (size_t c = 0; c < figures.size(); ++c) {
      const CycleFigures& f = figures[c];
      quietest = std::min(quietest, f.rms);
      loudest.See(f.rms, g, int(c));
      if (c) rise = std::max(rise, f.rms - figures[c - 1].rms);
      band = std::max(band, f.lowBand);
      double& balance = BothKits(p.cycles[c]) ? both : one;
      balance = std::max(balance, std::fabs(f.balance));
    }
    const double silent = 100 * NearSilentShare(p.frames, 0, p.Frames());
    t.silent.See(silent, g.name);
    t.onsets.See(FindOnsets(p).worstMs, g.name);
    std::printf("  %-19s %4d %5d   %6.1f %%   %7.1f  %+5.1f   %5.1f   %5.1f   %7.1f    %6.1f\n", g.name.c_str(),
                g.Tune(), g.Seed(), silent, quietest, rise, both, one, band, EveryTrackOnPeak(lb, g, t));
  }
}

// Every cycle of levels 0..last of every game type, from the stems.
void EveryCycle(const std::vector<std::unique_ptr<TuneStems>>& stems, int last, int cycles, Targets& t,
                Loudest& loudest) {
  Heading("Every cycle the game plays, from each track alone");
  long counted = 0;
  for (const GameTune& g : GameLevels(0, last)) {
    const Played p = Arrange(g.Tune(), g.Seed(), cycles);
    double silent = 0, before = NAN;
    for (size_t c = 0; c < p.cycles.size(); ++c) {
      const CycleFigures f = stems[g.Tune()]->Figures(p.cycles[c], p.variants);
      // The first cycle starts from silence, the others after the cycle before.
      t.SeeCycle(f, BothKits(p.cycles[c]), c ? f.rms - before : NAN, CycleName(g.name, c, p.cycles[c]));
      loudest.See(f.rms, g, int(c));
      silent += f.silent / p.cycles.size();
      before = f.rms;
      ++counted;
    }
    t.silent.See(silent, g.name);
  }
  std::printf("  levels 0 to %d of every game type, %d cycles each: %ld cycles\n", last, cycles, counted);
}

// The effects a player hears during play against the loudest cycle of
// music, as the game mixes them.
void Effects(LoopbackAudio& lb, const Loudest& loudest, Targets& t) {
  Heading("Sound effects during play against the music");
  const GameTune& g = loudest.game;
  const Played p = Play(lb, g.Tune(), g.Seed(), loudest.cycle + 2);
  const CyclePlayed& c = p.cycles[loudest.cycle];
  std::printf("  loudest cycle of music: %s cycle %d, %.1f dBFS rms (rendered %.1f), peak %.1f dBFS\n",
              g.name.c_str(), loudest.cycle + 1, loudest.rms, Db(Measure(p.frames, c.from, c.to).rms),
              Db(Measure(p.frames, c.from, c.to).peak));
  std::printf("  effect   length  rms dBFS  over the music  peak dBFS  peak with the music\n");
  for (const GameEffect& effect : GameplayEffects()) {
    const EffectOverMusic e = MeasureEffect(PlayFile(lb, effect.file, 1.0), p.frames, c.from, c.to);
    t.effects.See(e.overDb, effect.name);
    t.together.See(e.together, effect.name);
    std::printf("  %-8s %4.0f ms  %7.1f   %+7.1f dB      %6.1f     %6.1f dBFS\n", effect.name, e.lengthMs, e.rms,
                e.overDb, e.peak, e.together);
  }
}

void Summary(const Targets& t) {
  Heading("Targets: the worst figure of each kind");
  bool all = true;
  for (const Worst* w : t.All()) {
    all = all && w->Met();
    std::printf("  %-40s %7.1f  target %-12s %s  (%s)\n", w->what, w->value, w->Target().c_str(),
                w->Met() ? "met   " : "MISSED", w->where.c_str());
  }
  std::printf("  %s\n", all ? "every target met" : "some targets missed");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string outDir = argc > 1 ? argv[1] : "tunes";
  const int cycles = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
  const int levels = argc > 3 ? std::max(0, std::atoi(argv[3])) : 8;
  const int every = argc > 4 ? std::max(0, std::atoi(argv[4])) : 299;
  if (argc > 5 || (argc > 1 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: tunes_render [OUTDIR] [CYCLES] [LEVELS] [EVERY]\n");
    return 2;
  }
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::filesystem::create_directories(outDir);
  fixtures::Game();
  LoopbackAudio loopback;
  bb_audio_SetAudioDevice(&loopback.audio());

  Targets targets;
  Instruments(loopback, targets);
  std::vector<std::unique_ptr<TuneStems>> stems;
  for (int tune = 0; tune < kTunes; ++tune) stems.push_back(std::make_unique<TuneStems>(loopback, tune));
  Parts(stems);
  Loudest loudest;
  FirstHeard(loopback, stems, outDir, cycles, targets, loudest);
  OtherLevels(loopback, levels, cycles, targets, loudest);
  EveryCycle(stems, every, cycles, targets, loudest);
  Effects(loopback, loudest, targets);
  Summary(targets);

  bb_audio_SetAudioDevice(nullptr);
  return 0;
}
