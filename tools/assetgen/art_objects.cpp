// The second tile sheet (IckleBriks2), 16 x 16, white and greys for tinting:
// 0..2 floor hazards standing on the bottom edge (drawn flipped for the
// ceiling), 8..10 keys, 16..23 door designs that tile over a 2 x 2 door,
// 24..27 a conveyor belt whose treads move left as the frames advance.
// Other frames stay empty.
#include <cmath>

#include "art.h"
#include "pixelart.h"

namespace {

const Palette kPal = {{'W', grey(255)}, {'L', grey(215)}, {'M', grey(170)}, {'D', grey(120)}, {'K', grey(55)}};

const Grid kHazards[3] = {
    {
        // a row of spikes
        "................", "................", "................", "................",  //
        "................", "..W.....W.....W.", "..W.....W.....W.", ".WLD...WLD...WLD",  //
        ".WLD...WLD...WLD", ".WLD...WLD...WLD", "WLLMD.WLLMD.WLLM", "WLLMD.WLLMD.WLLM",  //
        "WLLMDDWLLMDDWLLM", "WLLMMDWLLMMDWLLM", "KKKKKKKKKKKKKKKK", "DDDDDDDDDDDDDDDD",  //
    },
    {
        // a thorny bush
        "................", "................", "................", "......W.........",  //
        ".....WLW..W.....", "..W..LML.WLW....", ".WLW.LMLLLML..W.", "..LMLLMMLMML.WLW",  //
        "W.LMMLMKMMMLLLM.", "LWLMKMMMMKMMMLL.", ".LMMMMKMMMMKMMW.", "W.LMMKMMMKMMMMLW",  //
        ".LMMMMMKMMMMKML.", "..DMMMMDMMMMMD..", "...DDDDKDDDDD...", "....KKKKKKKK....",  //
    },
    {
        // a flame
        "................", "........W.......", ".......WL.......", "......WLL.......",  //
        "...W..WLLM..W...", "..WL.WLLLM.WL...", "..WLLWLWLLMWLM..", ".WLLLLWWWLLLLM..",  //
        ".WLLLWWWWWLLLLM.", ".WLLWWWWWWWLLLM.", ".WLLWWWWWWWLLLM.", "..WLLWWWWWLLLM..",  //
        "..WLLLWWWLLLLM..", "...MLLLLLLLLM...", "....DMMMMMMD....", "......KKKK......",  //
    },
};

const Grid kKeys[3] = {
    {
        // an old key
        "................", "................", "................", "................",  //
        "..LWWL..........", ".WL..LW.........", ".W....WWWWWWWWL.", ".L....LMMMMMMMMD",  //
        ".WL..LW....WD.WD", "..LMMD.....MD.MD", "............D...", "................",  //
        "................", "................", "................", "................",  //
    },
    {
        // a cut gem
        "................", "................", "................", "....WWWWWWWW....",  //
        "...WLWLLLWLLM...", "..WLLWLLLWLLLM..", ".WWWWWWWWWWWWMM.", "..WLLLWLLWLLLM..",  //
        "...WLLLWLWLLM...", "....WLLWLWLM....", ".....WLLWLM.....", "......WLLM......",  //
        ".......WM.......", "................", "................", "................",  //
    },
    {
        // a star
        "................", "................", ".......W........", ".......WL.......",  //
        "......WLLM......", "......WLLM......", ".WWWWWWLLLLMMMD.", "...WLLLLLLLLMD..",  //
        "....WLLLLLLMD...", ".....WLLLLLM....", "....WLLMMLLLM...", "....WLM..WLLM...",  //
        "...WLM....WLM...", "...WD......MD...", "................", "................",  //
    },
};

void door(Canvas& c, int design) {
  auto put = [&](int x, int y, Rgba col) { c.set(x & 15, y & 15, col); };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Rgba col = kPal.at('M');
      switch (design) {
        case 0:  // vertical planks
          col = (x % 4 == 0) ? kPal.at('K') : (x % 4 == 1) ? kPal.at('W') : kPal.at('L');
          if (y == 3 || y == 12) col = kPal.at('D');
          break;
        case 1:  // portcullis
          col = (x % 5 == 2 || y % 5 == 2) ? kPal.at('L') : kPal.at('K');
          break;
        case 2:  // framed panel
          col = (x == 0 || y == 0) ? kPal.at('W') : (x == 15 || y == 15) ? kPal.at('K')
              : (x >= 3 && x <= 12 && y >= 3 && y <= 12) ? ((x == 3 || y == 3) ? kPal.at('D') : kPal.at('L'))
                                                          : kPal.at('M');
          break;
        case 3:  // diamond lattice
          col = ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) ? kPal.at('W') : kPal.at('D');
          break;
        case 4:  // horizontal slats
          col = (y % 4 == 0) ? kPal.at('W') : (y % 4 == 3) ? kPal.at('K') : kPal.at('M');
          break;
        case 5:  // checkerboard
          col = ((x / 4 + y / 4) % 2) ? kPal.at('W') : kPal.at('D');
          break;
        case 6: {  // rings
          float d = std::hypot(x - 7.5f, y - 7.5f);
          col = (int(d) % 4 < 2) ? kPal.at('L') : kPal.at('K');
          break;
        }
        default:  // studded sheet
          col = ((x % 8 == 3 || x % 8 == 4) && (y % 8 == 3 || y % 8 == 4)) ? kPal.at('W') : kPal.at('M');
          if ((x % 8 == 4 && y % 8 == 4)) col = kPal.at('K');
          break;
      }
      put(x, y, col);
    }
}

// Belt on rollers: the treads shift 4 pixels left per frame, one tread
// period over the four frames, so the animation loops.
void conveyor(Canvas& c, int step) {
  const Rgba W = kPal.at('W'), L = kPal.at('L'), M = kPal.at('M'), D = kPal.at('D'), K = kPal.at('K');
  for (int x = 0; x < 16; ++x) {
    int u = (x + step * 4) % 16;
    c.set(x, 0, W);
    c.set(x, 1, (u % 8) < 4 ? L : D);
    c.set(x, 2, (u % 8) < 4 ? M : K);
    c.set(x, 3, K);
    c.set(x, 8, D);
    c.set(x, 9, K);
  }
  for (int r = 0; r < 2; ++r) {
    float cx = 4 + r * 8;
    for (int y = 3; y < 9; ++y)
      for (int x = 0; x < 16; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - 6);
        if (d < 2.6f) {
          // Spokes turn with the belt.
          float a = std::atan2(y + 0.5f - 6, x + 0.5f - cx) + step * 0.785f;
          c.set(x, y, std::fmod(a + 6.2832f * 2, 1.5708f) < 0.6f ? W : M);
        }
      }
  }
}

}  // namespace

Sheet makeObjects() {
  return pixelSheet({"IckleBriks2", 16, 16, 64, 8, Colouring::Tinted}, [](Canvas& c, int i) {
    if (i <= 2)
      drawGrid(c, 0, 0, kHazards[i], kPal);
    else if (i >= 8 && i <= 10)
      drawGrid(c, 0, 0, kKeys[i - 8], kPal);
    else if (i >= 16 && i <= 23)
      door(c, i - 16);
    else if (i >= 24 && i <= 27)
      conveyor(c, i - 24);
  });
}
