// The draw queue: the game never draws while it updates. Each drawing call
// appends one 15-float record to sprt, stamped with the current scale,
// rotation, colour and alpha; every render replays the queue of the latest
// update (render_pass.cpp). Queuing allocates nothing.
//
// The record's slots are named in draw_record.h; a call writes only its
// own slots, and none writes the blend.
#include "game/myapp.h"

namespace {

struct Ink {
  float r, g, b;
};
// Inks 1..8: red, orange, yellow, green, cyan, blue, magenta, white; any
// other number is grey.
constexpr Ink kInks[] = {{255, 80, 80},  {255, 175, 80}, {255, 255, 80}, {80, 255, 80},
                         {80, 255, 255}, {120, 120, 255}, {255, 80, 255}, {255, 255, 255}};
constexpr Ink kGreyInk = {100, 100, 100};

float Channel(float value) {
  if (value < 0) return 0;
  if (value > 255) return 255;
  return value;
}

}  // namespace

int c_MyApp::p_ResetDraw() {
  Q_Scale_X = Q_Scale_Y = 1;
  Q_Rot = 0;
  Q_R = Q_G = Q_B = 255;
  Q_A = 1;
  return 0;
}

int c_MyApp::p_CLS2D(float fr, float fg, float fb, float fa) {
  if (fr > kNotGiven) {
    Q_CLS_R = fr;
    Q_CLS_G = fg;
    Q_CLS_B = fb;
    Q_CLS_A = fa;
  }
  p_ResetDraw();
  sprtup = 0;
  return 0;
}

int c_MyApp::p_SetSize(float fx, float fy) {
  Q_Scale_X = Q_Scale_Y = fx;
  if (fy > kNotGiven) Q_Scale_Y = fy;
  return 0;
}

int c_MyApp::p_Alpha(float fa) {
  Q_A = fa;
  return 0;
}

int c_MyApp::p_SetCol(float fr, float fg, float fb, float fa) {
  Q_R = fr;
  Q_G = fg;
  Q_B = fb;
  if (fa > kNotGiven) Q_A = fa;
  return 0;
}

int c_MyApp::p_SetRot(float fr) {
  Q_Rot = -fr;
  return 0;
}

int c_MyApp::p_Ink(int fn, float fbright, int /*DefDo*/) {
  const Ink ink = fn >= 1 && fn <= 8 ? kInks[fn - 1] : kGreyInk;
  return p_SetCol(Channel(ink.r * fbright), Channel(ink.g * fbright), Channel(ink.b * fbright), kNotGiven);
}

int c_MyApp::QueueRecord(float kind, float fx, float fy, float s4, float s5, float frame) {
  // A full queue drops the call: 2499 records are the most a frame shows.
  if (sprtup >= kQueueLimit) return 0;
  float* record = &sprt[sprtup];
  record[DrawRecord::kKind] = kind;
  record[DrawRecord::kX] = fx;
  record[DrawRecord::kY] = fy;
  record[DrawRecord::kRotation] = Q_Rot;
  record[DrawRecord::kSizeX] = s4;
  record[DrawRecord::kSizeY] = s5;
  record[DrawRecord::kFrame] = frame;
  record[DrawRecord::kAlpha] = Q_A;
  record[DrawRecord::kRed] = Q_R;
  record[DrawRecord::kGreen] = Q_G;
  record[DrawRecord::kBlue] = Q_B;
  sprtup += kRecordFloats;
  return 0;
}

int c_MyApp::p_DrawImg(int fi, float fx, float fy, float ff) {
  return QueueRecord(static_cast<float>(fi), fx, fy, Q_Scale_X, Q_Scale_Y, ff);
}

int c_MyApp::p_Rect(float fx, float fy, float fw, float fh) { return QueueRecord(kDrawRect, fx, fy, fw, fh, 0); }

// fx, fy is the centre and fw, fh the radii.
int c_MyApp::p_Oval(float fx, float fy, float fw, float fh) { return QueueRecord(kDrawOval, fx, fy, fw, fh, 0); }
