// The second tile sheet (IckleBriks2), 16 x 16, white and greys for tinting:
// 0..2 floor hazards standing on the bottom edge (drawn flipped for the
// ceiling), 8..10 keys, 16..23 door designs that tile over a 2 x 2 door,
// 24..27 a conveyor belt whose treads move left as the frames advance.
// Other frames stay empty.
#include <cmath>

#include "art.h"
#include "pixelart.h"

namespace {

const Palette kPal = {{'W', grey(255)}, {'L', grey(215)}, {'M', grey(170)},
                      {'D', grey(120)}, {'K', grey(55)},   {'X', grey(16)}};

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

// Door designs, one cell each. The game draws the same cell four times,
// 2 x 2, so the cell's edges are also the door's middle: the near-black
// outline of the sides and the foot, which every tint leaves dark, sets the
// door apart from walls of its own colour and parts it into two leaves; the
// darker top row is the lintel and the rail across the middle.
const Grid kDoors[8] = {
    {
        // narrow boards, a lock plate at each meeting edge
        "XKKKKKKKKKKKKKKX", "XWWWWWWWWWWWWWWX", "XWMDWMDWMDWMDWWX", "XWMDWMDWMDWMDWWX",  //
        "XWMDWMDWMDWMDWWX", "XKKDWMDWMDWMKKWX", "XLWKWMDWMDWKWLWX", "XLKKWMDWMDWKKLWX",  //
        "XLWKWMDWMDWKWLWX", "XKKDWMDWMDWMKKWX", "XWMDWMDWMDWMDWWX", "XWMDWMDWMDWMDWWX",  //
        "XWMDWMDWMDWMDWWX", "XWMDWMDWMDWMDWWX", "XWMDWMDWMDWMDWWX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // portcullis: bars over the dark beyond
        "XKKKKKKKKKKKKKKX", "XLKWLKKWLKKWLKMX", "XLKWLKKWLKKWLKMX", "XLKWLKKWLKKWLKMX",  //
        "XWWWWWWWWWWWWWWX", "XMMMMMMMMMMMMMMX", "XLKWLKKWLKKWLKMX", "XLKWLKKWLKKWLKMX",  //
        "XLKWLKKWLKKWLKMX", "XLKWLKKWLKKWLKMX", "XWWWWWWWWWWWWWWX", "XMMMMMMMMMMMMMMX",  //
        "XLKWLKKWLKKWLKMX", "XLKWLKKWLKKWLKMX", "XMKMMKKMMKKMMKMX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // a tall sunk panel, a knob at each meeting edge
        "XKKKKKKKKKKKKKKX", "XWWWWWWWWWWWWWWX", "XWLDDDDDDDDDLLWX", "XWLDMMMMMMMMWLWX",  //
        "XWLDMLLLLLLMWLWX", "XWLDMLLLLLLMWLWX", "XWLDMLLLLLLMWLWX", "XWLDMLLLLLLMWLWX",  //
        "XWLDMLLLLLLMWLWX", "XWLDMLLLLLLMWLWX", "XWLDMLLLLLLMWLWX", "XWLDMMMMMMMMWLWX",  //
        "XWLDWWWWWWWWWLWX", "XKWLLLLLLLLLLWKX", "XWLLLLLLLLLLLLDX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // studded planks
        "XKKKKKKKKKKKKKKX", "XWWWWWWWWWWWWWWX", "XWWMDWLWMDWLWMWX", "XWLKDWLLKDWLLKWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWWMDWLWMDWLWMWX", "XWLKDWLLKDWLLKWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWWMDWLWMDWLWMWX", "XWLKDWLLKDWLLKWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // planks, ring pulls at the meeting edges
        "XKKKKKKKKKKKKKKX", "XWWWWWWWWWWWWWWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX",  //
        "XKLMDWLLMDWLLMKX", "XLKMDWLLMDWLLKWX", "XLKMDWLLMDWLLKWX", "XKLMDWLLMDWLLMKX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // a trellis gate over the dark beyond
        "XKKKKKKKKKKKKKKX", "XKKKWMKKKKKWMKKX", "XKKWMWMKKKWMWMKX", "XKWMKKWMKWMKKWMX",  //
        "XWMKKKKWWMKKKKWX", "XWMKKKKWWMKKKKWX", "XKWMKKWMKWMKKWMX", "XKKWMWMKKKWMWMKX",  //
        "XKKKWMKKKKKWMKKX", "XKKWMWMKKKWMWMKX", "XKWMKKWMKWMKKWMX", "XWMKKKKWWMKKKKWX",  //
        "XWMKKKKWWMKKKKWX", "XKWMKKWMKWMKKWMX", "XKKWMWMKKKWMWMKX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // a grille over a lit leaf
        "XKKKKKKKKKKKKKKX", "XWLLLLLLLLLLLLWX", "XLWKLWKLWKLWKLWX", "XLKWLKWLKWLKWLWX",  //
        "XLWKLWKLWKLWKLWX", "XLLLLLLLLLLLLLWX", "XWWWWWWWWWWWWWDX", "XMMMMMMMMMMMMMWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX",  //
        "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XWLMDWLLMDWLLMWX", "XXXXXXXXXXXXXXXX",  //
    },
    {
        // corrugated iron
        "XKKKKKKKKKKKKKKX", "XWWWWWWWWWWWWWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX",  //
        "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX",  //
        "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX",  //
        "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XWDWDWDWDWDWDWWX", "XXXXXXXXXXXXXXXX",  //
    },
};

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
      drawGrid(c, 0, 0, kDoors[i - 16], kPal);
    else if (i >= 24 && i <= 27)
      conveyor(c, i - 24);
  });
}
