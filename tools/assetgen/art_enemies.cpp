// Enemies, 32 x 32, white and greys for tinting, one row of four frames per
// design (frame = 4 x row + phase), all facing right (the game mirrors them).
// Rows 0..7 walk with their feet on the frame's bottom edge; rows 8..15 fly
// or move up and down and sit centred. Bodies are about 16 pixels wide, the
// size the game's hit test assumes. Each design is a drawn body plus a way
// of moving it: stepping legs, rolling wheels, hopping, flapping wings and
// the like.
#include <cmath>

#include "art.h"
#include "pixelart.h"

namespace {

// Draws the enemy sheet: makeEnemies turns frame i into design row i / 4 and phase i % 4 for
// drawEnemy. drawEnemy paints the row's letter grid through kPal at a position set by its Motion
// and a per-phase bob. It then adds that motion's moving parts with plain rectangle fills and
// outlines the result in kEdge. Only the spiked mine skips all of this and is drawn pixel by
// pixel.
const Palette kPal = {{'W', grey(255)}, {'L', grey(215)}, {'M', grey(165)},
                      {'D', grey(115)}, {'K', grey(45)},  {'E', grey(255)}};
const Rgba kEdge = grey(30);

// Motion picks the body's bob, its ground gap and the parts drawn after it.
enum class Motion { Legs, Hop, Wheels, Crab, Wings, Buzz, Wave, Spin, Blink, Propeller };

struct Design {
  Motion motion;
  Grid body;
};

// Indexed by sheet row; drawEnemy stands rows 0..7 on the ground and centres the rest, and Spin
// ignores the empty grid.
const Design kDesigns[16] = {
    // 0 robot
    {Motion::Legs,
     {"......W.......", "......D.......", "..WWWWWWWWWW..", ".WLLLLLLLLLLM.", ".WLKKKKKKKKLM.", ".WLKKKKKWEKLM.",
      ".WLKKKKKKKKLM.", ".WLLLLLLLLLLM.", "..MMMMMMMMMM..", "..WLLLLLLLLM..", "..WLDLDLDLLM..", "..WLLLLLLLLM..",
      "..MMMMMMMMMM.."}},
    // 1 slime
    {Motion::Hop,
     {".....WWWWW......", "...WWLLLLLLM....", "..WLLLLLLLLLM...", ".WLLLLLLEKLEKM..", ".WLLLLLLEKLEKM..",
      "WLLLLLLLLLLLLLM.", "WLLLLLLLLKKKLLM.", "WLLLLLLLLLLLLLLM", "WLLLLLLLLLLLLLLM", ".MMMMMMMMMMMMMM."}},
    // 2 mushroom
    {Motion::Legs,
     {"....WWWWWWW.....", "..WWLLWWLLLLM...", ".WLLLWWWLLWWLM..", "WLWWLLLLLLWWLLM.", "WLWWLLLLWLLLLLM.",
      "MMMMMMMMMMMMMMMM", "....WLLLLEKM....", "....WLLLLEKM....", "....WLLLLLLM....", "....WLLKKLLM....",
      ".....MMMMMM....."}},
    // 3 round bird
    {Motion::Legs,
     {".....WWWWW.....", "...WWLLLLLM....", "..WLLLLLLEKM...", ".WLLLLLLLEKMDD.", ".WLLMMLLLLLMDDD",
      "WLLMDDMLLLLLM..", "WLLMDDMLLLLLM..", "WLLLMMLLLLLLM..", ".WLLLLLLLLLM...", "..MLLLLLLLM....",
      "...MMMMMMM....."}},
    // 4 tracked tank
    {Motion::Wheels,
     {"........WWWW...", ".......WLLLLM..", ".......WLEKLMDDD", "..WWWWWWLLLLM...", ".WLLLLLLLLLLLM..",
      ".WLDDLLLDDLLLM..", ".WLLLLLLLLLLLM..", "..MMMMMMMMMMM..."}},
    // 5 crab
    {Motion::Crab,
     {"WW..........WW..", "WLW........WLW..", ".WM...WW...MW...", "..M.WWLLWW.M....", "..WWLLLLLLWW....",
      ".WLLLEKLEKLLM...", "WLLLLLLLLLLLLM..", "WLLLLKKKKLLLLM..", ".MMMMMMMMMMMM..."}},
    // 6 cactus
    {Motion::Hop,
     {".....WWWW.....", "....WLLLLM....", "..W.WLEKLM.W..", ".WL.WLEKLM.LM.", ".WL.WLLLLM.LM.",
      ".WLLWLLLLMLLM.", "..MMWLKKLMMM..", "....WLLLLM....", "....WLLLLM....", "....WLLLLM....",
      "....WLLLLM....", "...MMMMMMMM..."}},
    // 7 helmet knight
    {Motion::Legs,
     {"......WW.......", ".....WLLW......", ".....WLW.......", "...WWWWWWWW....", "..WLLLLLLLLM...",
      "..WLLKKKKKKM...", "..WLLLLLLLLM...", "..WLLKKKKKKM...", "..WLLLLLLLLM...", "...MMMMMMMM....",
      "...WLLDDLLM....", "...WLLDDLLM....", "....MMMMMM....."}},
    // 8 bat
    {Motion::Wings,
     {"..W...W..", "..WW.WW..", "..WLLLM..", ".WLEKEKM.", ".WLLLLLM.", "..WKWKM..", "..WLLLM..",
      "...MMM..."}},
    // 9 bee
    {Motion::Buzz,
     {"....WWWW....", "...WLLLLM...", "..WKKLKKKM..", ".WLLLLLLEKM.", ".WKKLKKKEKMD", ".WLLLLLLLLM.",
      "..WKKLKKKM..", "...MMMMMM..."}},
    // 10 ghost
    {Motion::Wave,
     {"....WWWWWW....", "..WWLLLLLLWW..", ".WLLLLLLLLLLM.", ".WLLLLLEKLEKM.", "WLLLLLLEKLEKLM",
      "WLLLLLLLLLLLLM", "WLLLLLLLKKLLLM", "WLLLLLLLLLLLLM", "WLLLLLLLLLLLLM", "WLLLLLLLLLLLLM"}},
    // 11 winged eye
    {Motion::Wings,
     {"...WWWWW...", ".WWLLLLLWM.", "WLLLKKKLLLM", "WLLKKKEKLLM", "WLLKKKKKLLM", "WLLLKKKLLLM",
      ".MLLLLLLLM.", "...MMMMM..."}},
    // 12 saucer
    {Motion::Blink,
     {"......WWWW......", ".....WEKLLM.....", "....WLLLLLLM....", "..WWWWWWWWWWWW..", ".WLLLLLLLLLLLLM.",
      "WLLLLLLLLLLLLLLM", ".MMMMMMMMMMMMMM.", "...DDDDDDDDDD..."}},
    // 13 jellyfish
    {Motion::Wave,
     {".....WWWWW.....", "...WWLLLLLWW...", "..WLLLLLLLLLM..", ".WLLLLLEKLEKLM.", ".WLLLLLLLLLLLM.",
      ".MMMMMMMMMMMMM."}},
    // 14 spiked mine
    {Motion::Spin, {}},
    // 15 propeller drone
    {Motion::Propeller,
     {"......WW......", "......DM......", "...WWWWWWWW...", "..WLLLLLLLLM..", "..WLLLLLEKLM..",
      "..WLLLLLEKLM..", "..WLLLLLLLLM..", "...MMMMMMMM...", "....D....D....", "...DD....DD..."}},
};

void px(Canvas& c, int x, int y, int w, int h, Rgba col) { c.fillRect(x, y, w, h, col); }

// Two stepping legs under a body whose bottom row is at y, centre cx.
void legs(Canvas& c, int cx, int y, int phase) {
  // The second leg uses negated swing and lift half a cycle later, so the first leg lifts at phase
  // 1 and the second at phase 3.
  const int swing[4] = {-2, 0, 2, 0};
  const int lift[4] = {0, 1, 0, 0};
  for (int side = 0; side < 2; ++side) {
    int s = side ? -swing[phase] : swing[phase];
    int l = side ? lift[(phase + 2) % 4] : lift[phase];
    // Odd swings are halved and truncated: at phase 0 with cx 16, the first leg sits at x 11 and
    // the second at x 18.
    int x = cx - 4 + side * 5 + s / 2;
    px(c, x, y, 2, 4 - l, grey(side ? 165 : 120));
    // The foot is one row at the leg's bottom, shifted a further s / 2 in the swing's direction.
    px(c, x + s / 2, y + 4 - l - 1, 3, 1, grey(side ? 215 : 165));
  }
}

void wheels(Canvas& c, int cx, int phase) {
  // The tread fills rows 26..30, which is why wheeled designs keep a five-row ground gap.
  px(c, cx - 7, 26, 14, 5, grey(120));
  px(c, cx - 7, 26, 14, 1, grey(215));
  for (int i = 0; i < 4; ++i) {
    int wx = cx - 6 + i * 4;
    px(c, wx, 27, 2, 2, grey(255));
    px(c, wx + ((phase + i) % 2), 28 + ((phase + i) % 2), 1, 1, grey(45));
  }
  // Every third column gets a dark tick, and the phase slides the ticks along the tread.
  for (int x = cx - 7; x < cx + 7; ++x)
    if ((x + phase) % 3 == 0) c.set(x, 30, grey(60));
}

void wing(Canvas& c, int x, int y, int phase, bool left) {
  // Wing up, level, down, level: a simple flap.
  const int dy[4] = {-4, -1, 2, -1};
  int tipY = y + dy[phase];
  for (int i = 0; i < 7; ++i) {
    int wx = left ? x - i : x + i;
    // Integer steps from the root to the tip: at phase 0, column 3 sits at y - 2.
    int wy = y + (tipY - y) * i / 6;
    // The last two columns are two pixels tall instead of three, tapering the tip.
    px(c, wx, wy - 1, 1, 3 - (i > 4), i % 2 ? grey(215) : grey(255));
  }
}

void spikedMine(Canvas& c, int phase) {
  float turn = phase * 0.3927f;  // an eighth of the gap between spikes per frame
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Eight spikes stand out from a 6.5-pixel core, since |cos(4a)| peaks eight times per turn,
      // with heights up to 5 pixels.
      float dx = x + 0.5f - 16, dy = y + 0.5f - 16, r = std::hypot(dx, dy);
      float a = std::atan2(dy, dx) + turn;
      float spike = 5.0f * std::pow(std::fabs(std::cos(a * 4)), 6.0f);
      // The core is shaded by the diagonal, light toward the top left and darker toward the bottom
      // right.
      if (r < 6.5f)
        c.set(x, y, (dx + dy < -3) ? grey(255) : (dx + dy > 4) ? grey(165) : grey(215));
      else if (r < 6.0f + spike + 1.0f)
        c.set(x, y, spike > 2.5f ? grey(215) : grey(150));
    }
  px(c, 17, 14, 2, 2, grey(255));
  px(c, 18, 14, 1, 2, grey(45));
}

void drawEnemy(Canvas& c, int row, int phase) {
  const Design& d = kDesigns[row];
  // Returns before the outline pass, so the mine gets no kEdge rim.
  if (d.motion == Motion::Spin) return spikedMine(c, phase);
  int w = gridWidth(d.body), h = int(d.body.size());
  bool walker = row < 8;
  // Centres the grid: a 14-wide body starts at x 9.
  int x = 16 - w / 2;
  int bob = 0;
  if (d.motion == Motion::Hop) bob = (const int[]){0, -2, -3, -2}[phase];
  if (d.motion == Motion::Wings || d.motion == Motion::Buzz || d.motion == Motion::Wave) bob = (const int[]){0, -1, 0, 1}[phase];
  int groundGap = (d.motion == Motion::Legs || d.motion == Motion::Crab) ? 4 : d.motion == Motion::Wheels ? 5 : 0;
  // The robot (h 13, gap 4) spans rows 15..27, leaving rows 28..31 for legs. Hop designs have no
  // gap and rest on the bottom row.
  int y = walker ? 32 - groundGap - h + bob : 16 - h / 2 + bob;
  Grid body = d.body;
  // On odd phases the dark K cells turn white, lighting the saucer's windows.
  if (d.motion == Motion::Blink && phase % 2) body = recolour(body, 'K', 'W');
  drawGrid(c, x, y, body, kPal);
  switch (d.motion) {
    // The legs are fixed at y 28 whatever the bob, so they stay on the ground.
    case Motion::Legs: legs(c, 16, 28, phase); break;
    case Motion::Crab:
      for (int i = 0; i < 3; ++i) {
        int s = ((phase + i) % 2) ? 1 : 0;
        // Three legs on each side shuffle on alternate phases; the middle one starts a row lower
        // and is a row shorter.
        px(c, 11 - i * 2 - s, 28 + (i == 1), 1, 3 - (i == 1), grey(165));
        px(c, 19 + i * 2 + s, 28 + (i == 1), 1, 3 - (i == 1), grey(120));
      }
      break;
    case Motion::Wheels: wheels(c, 16, phase); break;
    // Each wing roots one column outside the body, three rows down.
    case Motion::Wings: wing(c, x - 1, y + 3, phase, true), wing(c, x + w, y + 3, phase, false); break;
    case Motion::Buzz:
      // Five translucent columns above the body jitter one pixel with the phase, the middle one
      // raised.
      for (int i = 0; i < 5; ++i) px(c, x + 3 + i - (phase % 2), y - 3 + (phase % 2) - (i == 2), 1, 3, grey(255, 200));
      break;
    case Motion::Wave:
      for (int i = 0; i < w; i += 3) {
        // Tails hang every third column below the body, alternating between 3 and 5 pixels long as
        // the phase advances.
        int len = 3 + ((i / 3 + phase) % 2) * 2;
        px(c, x + i + ((phase + i / 3) % 2), y + h, 2, len, grey(i % 2 ? 215 : 165));
      }
      break;
    // A light steps three columns per phase along the grid's row 6.
    case Motion::Blink: px(c, x + 3 + phase * 3, y + 6, 2, 1, grey(255)); break;
    case Motion::Propeller: {
      // The blade narrows 12, 6, 2, 6 and stays centred on column 16 one row above the body.
      int span = (const int[]){12, 6, 2, 6}[phase];
      px(c, 16 - span / 2, y - 1, span, 1, grey(255));
      break;
    }
    default: break;
  }
  // Runs after the parts so legs, wings and tails share the rim.
  outlineSprite(c, kEdge);
}

}  // namespace

Sheet makeEnemies() {
  return pixelSheet({"enemy", 32, 32, 64, 4, Colouring::Tinted},
                    [](Canvas& c, int i) { drawEnemy(c, i / 4, i % 4); });
}
