// The pitch table and the chord progressions.
//
// Notes 1 to 32 are playback rates over two and a half octaves: one octave of
// rounded semitone ratios, halved for notes 1..12 and doubled for 25..32, so
// note 13 plays a sample at its own pitch. The rates are these decimal values
// exactly, not computed ratios, so every tune sounds the same on every run.
// Each note also has a key character; chord letters are keys, and a chord
// transposes the melodic tracks by its rate.
#include "game/tracker/qx_player.h"

namespace {

constexpr int kNotes = 32;

constexpr float kRates[kNotes] = {
    0.5f, 0.5295f, 0.561f, 0.5945f, 0.63f, 0.6675f, 0.707f, 0.749f, 0.7935f, 0.841f, 0.891f, 0.944f,  // 1..12
    1.0f, 1.059f, 1.122f, 1.189f, 1.26f, 1.335f, 1.414f, 1.498f, 1.587f, 1.682f, 1.782f, 1.888f,      // 13..24
    2.0f, 2.118f, 2.244f, 2.378f, 2.52f, 2.67f, 2.828f, 2.996f,                                       // 25..32
};

// The key of each note, in note order from note 1.
constexpr char kKeys[kNotes + 1] = "zsxdcvgbhnjmq2w3er5t6y7ui9o0p[=]";

}  // namespace

float c_QxPlayer::p_GetPitch(int fn) {
  if (fn < 1 || fn > kNotes) return 0.0f;
  return kRates[fn - 1];
}

float c_QxPlayer::p_GetPitch_Alpha(int note) {
  for (int i = 0; i < kNotes; ++i) {
    if (kKeys[i] == note) return kRates[i];
  }
  return 0.0f;
}

// Four chord letters, one a cycle: "q" the key itself, "j" a whole tone
// down, "z" an octave down.
String c_QxPlayer::p_Qx_GetChord(int fn) {
  switch (fn) {
    case 0:
      return "qqqq";
    case 2:
      return "qqqj";
    case 3:
      return "qqzz";
    default:
      return "qqjj";
  }
}
