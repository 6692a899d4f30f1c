// Image buttons: queue one frame of an image slot and say whether a finger
// (or the mouse) is on it. The box is the frame at the size it is drawn,
// rotation ignored; a touch exactly on its edge does not count.
#include "game/myapp.h"

namespace {

bool Touches(const c_MyApp& app, int touch, float fx, float fy, float half_w, float half_h) {
  const float x = static_cast<float>(app.tx[touch]), y = static_cast<float>(app.ty[touch]);
  return fx - half_w < x && x < fx + half_w && fy - half_h < y && y < fy + half_h;
}

}  // namespace

int c_MyApp::p_Button(int fi, float fx, float fy, int ff) {
  p_DrawImg(fi, fx, fy, static_cast<float>(ff));
  const float half_w = imgd[3 * fi] * Q_RetinaD * Q_Scale_X / 2;
  const float half_h = imgd[3 * fi + 1] * Q_RetinaD * Q_Scale_Y / 2;
  o = 0;
  if (mdAll >= 1) {
    for (int k = 0; k < tx.Length() && o == 0; ++k) o = Touches(*this, k, fx, fy, half_w, half_h) ? 1 : 0;
  }
  return o;
}

// The on-screen pad's buttons listen to the first finger only.
int c_MyApp::p_Button0(int fi, float fx, float fy, int ff) {
  p_DrawImg(fi, fx, fy, static_cast<float>(ff));
  const float half_w = imgd[3 * fi] * Q_RetinaD * Q_Scale_X / 2;
  const float half_h = imgd[3 * fi + 1] * Q_RetinaD * Q_Scale_Y / 2;
  o = mdAll >= 1 && Touches(*this, 0, fx, fy, half_w, half_h) ? 1 : 0;
  return o;
}
