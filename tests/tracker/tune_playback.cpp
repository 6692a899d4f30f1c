/*
 * Runs the tracker as the game does and records what it plays: a Session wraps one c_QxPlayer,
 * starts a tune, finishes loading at once, then steps it update by update, applying the Listening
 * overrides before each update and noting row starts, cycles and solo notes in a Played. Play
 * renders the device after every update and keeps the mix from the first row on; Arrange steps the
 * same Session with no audio device, so only the arrangement is recorded. The other functions play
 * single sample files through channel 0 and measure or save the result.
 */
#include "tests/tracker/tune_playback.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "game/tracker/qx_player.h"
#include "modules/tarn/audio.h"
#include "tests/tracker/music_figures.h"

namespace music {

const char* const kTrackNames[kTracks] = {"drums A", "drums B", "lead", "accomp.", "bass"};
const int kVariants[kTracks] = {4, 4, 3, 3, 4};

namespace {

constexpr int kSpeed = 4;  // the game's tune speed: a row every 5 updates

// The chord letters move every melodic note by these factors: none, a tone
// down, an octave down. Equal-tempered, so the tracker's rounded rates are
// measured against true pitches.
double ChordFactor(int letter) {
  // Any letter other than these three gives 0, which makes a solo note's recorded pitch 0 Hz; 'j'
  // gives about 0.891.
  switch (letter) {
    case 'q': return 1.0;
    case 'j': return std::pow(2.0, -2.0 / 12.0);
    case 'z': return 0.5;
    default: return 0.0;
  }
}

// The tracker started as the game starts it, then stepped update by update,
// noting where rows and cycles begin.
class Session {
 public:
  // The whole load runs here, chunk by chunk, so the first Update already plays; out.variants then
  // holds the samples actually used, drawn or overridden.
  Session(int tune, int seed, const Listening& how) : how_(how) {
    player_.m_new()->p_Qx_Init(32, kVariants[0], kVariants[2], kVariants[3], kVariants[4]);
    player_.p_Qx_StartTune(tune, seed, kSpeed);
    // The loader reads the variant numbers when it loads the samples.
    for (int x = 0; x < kTracks; ++x)
      if (how.variants[x] > 0) player_.Qx_Instrument_Use[x + 1] = how.variants[x];
    while (player_.Qx_Loader > 0) player_.p_Qx_LoadChunk();
    for (int x = 0; x < kTracks; ++x) out.variants[x] = player_.Qx_Instrument_Use[x + 1];
  }
  // Stopping starts the channels' fade; Play renders a tenth of a second afterwards so the fade
  // ends before the next render.
  ~Session() { player_.p_Qx_Stop(1); }

  // One game update at `frame`; true when it played a row.
  bool Update(int frame) {
    // Overrides go in before the beat and chord are read, so this update plays under them.
    Hold();
    const int beat = player_.Qx_Beat;
    // The chord letter is taken before the update, because the update may move the progression on;
    // an empty progression counts as 'q'.
    const int letter = player_.Qx_ChordStructure.Length() ? int(player_.Qx_ChordStructure.At(0)) : 'q';
    player_.p_Qx_Alive_U(0, 1);
    if (player_.Qx_Beat == beat) return false;
    // The row just played was row 0, so a new cycle begins: the previous cycle ends at this frame,
    // and tracks reads like "01-20", one pattern digit or '-' per track.
    if (beat == 0) {
      if (!out.cycles.empty()) out.cycles.back().to = frame;
      CyclePlayed c;
      c.chord = char(letter);
      c.from = frame;
      for (int x = 0; x < kTracks; ++x) c.tracks += player_.Qx_Mute[x] ? '-' : char('0' + player_.Qx_Pattern_Use[x]);
      out.cycles.push_back(c);
    }
    out.rowStarts.push_back(frame);
    const int solo = how_.tracks == Listening::Solo ? how_.solo : -1;
    // Only tracks 2 to 4 are melodic; a note of 0 is no note. Example: lead note 25 is 523.25 Hz ×
    // 2 = 1046.5 Hz, and 523.25 Hz under 'z'.
    if (solo >= 2) {
      const int note = player_.Qx_Data[c_QxPlayer::Cell(player_.Qx_Pattern_Use[solo], solo, beat, 0)];
      if (note > 0)
        out.notes.push_back({frame, SampleC(solo) * std::pow(2.0, (note - 13) / 12.0) * ChordFactor(letter)});
    }
    return true;
  }

  Played out;

 private:
  // Outside Arranged the mutes are rewritten on every update with nothing pending, so the
  // arranger's mute changes never take hold.
  void Hold() {
    if (how_.chord) player_.Qx_ChordStructure = String(std::string(1, how_.chord).c_str());
    if (how_.tracks == Listening::Arranged) return;
    for (int x = 0; x < kTracks; ++x) {
      player_.Qx_Mute[x] = how_.tracks == Listening::Solo && x != how_.solo ? 1 : 0;
      player_.Qx_NextMute[x] = player_.Qx_Mute[x];
      player_.Qx_NextMuteOn[x] = 0;
    }
    if (how_.tracks == Listening::Solo && how_.pattern >= 0) player_.Qx_Pattern_Use[how_.solo] = how_.pattern;
  }

  const Listening how_;
  c_QxPlayer player_;
};

}  // namespace

std::vector<GameTune> FirstHeard() {
  return {{"endless, first game", 1, 0},
          {"story, first game", 2, 0},
          {"survivor, first game", 3, 0},
          {"story, level 2", 2, 2}};
}

std::vector<GameTune> GameLevels(int first, int last) {
  static const char* const kTypes[] = {"", "endless", "story", "survivor"};
  std::vector<GameTune> out;
  for (int type = 1; type <= 3; ++type)
    for (int level = first; level <= last; ++level)
      out.push_back({std::string(kTypes[type]) + " level " + std::to_string(level), type, level});
  return out;
}

std::string Played::Samples() const {
  return "kits " + std::to_string(variants[0]) + " and " + std::to_string(variants[1]) + ", lead" +
         std::to_string(variants[2]) + ", accompany" + std::to_string(variants[3]) + ", bass" +
         std::to_string(variants[4]);
}

double SampleC(int track) {
  // C3 is about 130.81 Hz, so the lead's C is 523.25 Hz and the accompaniment's 261.63 Hz.
  const double c3 = 440.0 * std::pow(2.0, -21.0 / 12.0);
  return c3 * (track == 2 ? 4 : track == 3 ? 2 : 1);
}

Played Play(LoopbackAudio& loopback, int tune, int seed, int cycles, const Listening& how) {
  Played out;
  {
    Session s(tune, seed, how);
    std::vector<float>& frames = s.out.frames;
    // Nothing sounds before the first row: the recording starts there. The
    // last row gets its five updates, so that the last cycle is whole.
    int after = 0;
    // `after` starts on the update that plays the last wanted row and counts its five updates;
    // frames.size() / 2 is the frame index, since the mix is stereo.
    while (after < 5) {
      const bool row = s.Update(int(frames.size() / 2));
      const Mix m = loopback.Render(kUpdateFrames);
      // Updates before the first row add no sound to the recording, so frame 0 is the first row's
      // start.
      if (!s.out.rowStarts.empty()) frames.insert(frames.end(), m.frames.begin(), m.frames.end());
      if (int(s.out.rowStarts.size()) == cycles * kRowsPerCycle && (row || after > 0)) ++after;
    }
    if (!s.out.cycles.empty()) s.out.cycles.back().to = s.out.Frames();
    out = std::move(s.out);
  }
  // The stop fades the channels out before the next render uses the device.
  loopback.Render(kRate / 10);
  return out;
}

Played Arrange(int tune, int seed, int cycles) {
  // With no device the samples load and the player runs silently; the device is restored
  // afterwards, and every frame passed is 0.
  gxtkAudio* device = bb_audio_device;
  bb_audio_SetAudioDevice(nullptr);
  Played out;
  {
    Session s(tune, seed, {});
    while (int(s.out.rowStarts.size()) < cycles * kRowsPerCycle) s.Update(0);
    out = std::move(s.out);
  }
  bb_audio_SetAudioDevice(device);
  return out;
}

std::vector<float> PlayBass(LoopbackAudio& loopback, int variant, double hertz) {
  constexpr double kSampleSeconds = 2.5;  // every bass sample's length
  // Example: 55 Hz is a rate of about 0.42, so 2.5 s of sample lasts about 5.95 s, plus 0.1 s.
  const double rate = hertz / SampleC(4);
  return PlayFile(loopback, "inst/bass" + std::to_string(variant) + ".wav", kSampleSeconds / rate + 0.1, rate);
}

BassFigures MeasureBass(LoopbackAudio& loopback, int variant) {
  BassFigures b;
  const std::vector<float> low = PlayBass(loopback, variant, kLowestBassHz);
  // Each loss is measured over the first half of the render.
  b.lost55 = SmallSpeakerLossDb(low, 0, int(low.size() / 2));
  const std::vector<float> e = PlayBass(loopback, variant, kLowBassEHz);
  b.lost82 = SmallSpeakerLossDb(e, 0, int(e.size() / 2));
  const std::vector<float> own = PlayBass(loopback, variant, SampleC(4));
  b.above1500 = ShareAboveDb(own, 0, int(own.size() / 2), 1500);
  constexpr int kRingFrames = kRate * 2 / 5;
  const std::vector<double> levels = HarmonicLevelsDb(own, 0, kRingFrames, SampleC(4), 6);
  // The first level is the fundamental itself and is left out.
  std::copy(levels.begin() + 1, levels.end(), b.harmonics);
  return b;
}

std::vector<std::string> TonalDrumFiles() {
  std::vector<std::string> files;
  for (int kit = 1; kit <= kVariants[0]; ++kit)
    for (int drum : {1, 5, 6}) files.push_back("inst/d" + std::to_string(kit) + "-" + std::to_string(drum) + ".wav");
  return files;
}

std::vector<GameEffect> GameplayEffects() {
  return {{"sfx/001.wav", "key"}, {"sfx/002.wav", "death"}, {"sfx/004.wav", "jump"}, {"sfx/005.wav", "landing"}};
}

std::vector<float> PlayFile(LoopbackAudio& loopback, const std::string& path, double seconds, double rate) {
  constexpr int kChannel = 0;
  std::unique_ptr<c_Sound> sound(bb_audio_LoadSound(String::FromUtf8(path)));
  // A file that does not load gives an empty vector, which the tests reject.
  if (!sound) return {};
  bb_audio_PlaySound(sound.get(), kChannel, 0);
  bb_audio_SetChannelVolume(kChannel, 1);
  bb_audio_SetChannelPan(kChannel, 0);
  bb_audio_SetChannelRate(kChannel, float(rate));
  std::vector<float> out = loopback.Render(int(seconds * kRate)).frames;
  bb_audio_StopChannel(kChannel);
  loopback.Render(kRate / 10);
  return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& frames) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes per interleaved sample; the header's byte rate and block align assume two channels
  // of 16 bits.
  const uint32_t bytes = uint32_t(frames.size() * 2);
  f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(kRate), u32(kRate * 4),
      u16(4), u16(16), f.write("data", 4), u32(bytes);
  // Each sample is clamped to ±1 before scaling, so louder input clips rather than wrapping.
  for (float v : frames) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  return bool(f);
}

}  // namespace music
