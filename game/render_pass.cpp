// The render pass: clears the window, notices a new window size (which
// reloads every asset for it), scales the 640 x 480 virtual screen to the
// window and replays the draw queue of the latest update.
//
// The larger of width / 640 and height / 480 wins, so the virtual screen
// fills the window from its top-left corner and one axis is cropped;
// bb_QLV_jscrw and bb_QLV_jscrh tell the screens how much of it shows. The
// records are replayed in queue order, but for pictures drawn together with
// others of their sheet where nothing lies between (replay_order.cpp).
#include <cmath>

#include "game/myapp.h"
#include "game/tracker/qx_player.h"
#include "modules/tarn/graphics.h"

int c_MyApp::p_OnRender() {
  // The music's loader steps run here, and it clears the window to black
  // before the game's own clear.
  if (bb_QLV_HasMusic == 1) MusicPlayer->p_Qx_Alive_R();
  if (DataGrab > 0) {
    p_GrabImageData(DataGrabImg, DataGrab);
    DataGrab = DataGrabImg = 0;
  }

  const int now = bb_app_Millisecs();
  if (now - lmsr > 0) fpsr = 1000 / (now - lmsr);
  fpsra = (fpsra * 9 + fpsr) / 10;
  lmsr = bb_app_Millisecs();

  // The window is cleared with a rectangle one pixel larger on every side;
  // its alpha is not clamped, so the title menu's alpha -1 packs to opaque.
  const int W = bb_app_DeviceWidth();
  const int H = bb_app_DeviceHeight();
  bb_graphics_SetColor(Q_CLS_R, Q_CLS_G, Q_CLS_B);
  bb_graphics_SetAlpha(Q_CLS_A);
  bb_graphics_DrawRect(-1, -1, static_cast<float>(W + 2), static_cast<float>(H + 2));
  bb_graphics_SetColor(255, 255, 255);
  bb_graphics_SetAlpha(1);

  if (Q_WW != W || Q_WH != H) {
    Q_Loader = 1;
    Q_WW = W;
    Q_WH = H;
  }

  // The delegate renders only a window with pixels, so W and H are above 0.
  scaleX = (W - 2 * bb_QLV_overscan) / bb_QLV_rawscrw;
  scaleY = (H - 2 * bb_QLV_overscan) / bb_QLV_rawscrh;
  // The side that decides the scale (both at 4:3) shows exactly the virtual
  // size. Worked out as H / (H / 480) in floats it can come out a hair under,
  // 479.99997 for a height of 512 or 1024, and the score lists would drop
  // their tenth line.
  bb_QLV_jscrw = bb_QLV_rawscrw;
  bb_QLV_jscrh = bb_QLV_rawscrh;
  if (scaleY > scaleX) {
    scaleX = scaleY;
    bb_QLV_jscrw = W / (H / bb_QLV_rawscrh);
  } else if (scaleX > scaleY) {
    scaleY = scaleX;
    bb_QLV_jscrh = H / (W / bb_QLV_rawscrw);
  }
  Orientation = bb_QLV_jscrh > bb_QLV_jscrw ? 0 : 1;

  const float ox = bb_QLV_overscan;
  const float oy = bb_QLV_overscan * H / W;
  OrderReplay(ox, oy);
  for (const int at : replayOrder) {
    const DrawRecord record(&sprt[at]);
    bb_graphics_SetAlpha(record.Alpha());
    bb_graphics_SetColor(record.Red(), record.Green(), record.Blue());
    bb_graphics_SetBlend(0);
    if (record.Additive()) bb_graphics_SetBlend(1);
    const float kind = record.Kind();
    const float x = record.X() * scaleX + ox;
    const float y = record.Y() * scaleY + oy;
    if (kind == kDrawRect) {
      bb_graphics_DrawRect(x, y, record.SizeX() * scaleX, record.SizeY() * scaleY);
    } else if (kind == kDrawOval) {
      bb_graphics_DrawEllipse(x, y, record.SizeX() * scaleX, record.SizeY() * scaleY);
    } else if (kind == kDrawLine) {
      bb_graphics_DrawLine(x, y, record.SizeX() * scaleX + ox, record.SizeY() * scaleY + oy);
    } else if (kind > -1 && kind < kImageSlots) {
      // Kinds outside the image table are skipped like empty slots. The
      // high-resolution files have 2 or 4 times the pixels, which Q_RetinaD
      // undoes, so an image covers the same virtual area at every factor.
      const std::shared_ptr<c_Image>& image = img[static_cast<int>(kind)];
      if (image) {
        bb_graphics_DrawImage2(image, x, y, record.Rotation(), record.SizeX() * scaleX * Q_RetinaD,
                               record.SizeY() * scaleY * Q_RetinaD, static_cast<int>(record.Frame()));
      }
    }
  }
  return 0;
}
