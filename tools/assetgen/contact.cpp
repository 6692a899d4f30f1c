// Contact sheet layout.
#include "contact.h"

#include <algorithm>

#include "art.h"
#include "glyphs.h"
#include "png.h"

namespace {

// kLabelH is the height of the strip above each cell that holds the frame number; kGap is the
// space between cells and around the page edge.
constexpr int kLabelH = 10;
constexpr int kGap = 4;
const Rgba kBack = rgb(92, 96, 104);
const Rgba kCell = rgb(110, 114, 122);
const Rgba kDark = rgb(24, 24, 32);

// Frames whose larger side is at most 32 are shown 3x; otherwise 2x when the width is at most 64,
// else 1x. For example, a 48 x 80 frame has a larger side of 80, and its width of 48 passes the
// second test, so it gets zoom 2.
int zoomFor(const SheetSpec& s) { return std::max(s.frameW, s.frameH) <= 32 ? 3 : (s.frameW <= 64 ? 2 : 1); }

// Lays out frames in a grid; paint draws frame i (already zoomed) at x, y.
template <typename Paint>
Canvas gridPage(const SheetSpec& s, int zoom, Rgba back, Rgba cell, Paint paint) {
  // Rows come from ceiling division, so 10 frames in 4 columns take 3 rows.
  int cols = std::min(s.columns, 16);
  int rows = (s.frames + cols - 1) / cols;
  // Cell pitch is the zoomed frame plus a gap, plus the label strip vertically. For example, a 16
  // x 16 frame at zoom 3 gives cw = 52 and ch = 48 + 10 + 4 = 62.
  int cw = s.frameW * zoom + kGap, ch = s.frameH * zoom + kLabelH + kGap;
  // The extra kGap gives the right and bottom edges the same margin as the left and top.
  Canvas page(cols * cw + kGap, rows * ch + kGap);
  page.fillRect(0, 0, page.width(), page.height(), back);
  for (int i = 0; i < s.frames; ++i) {
    // Frames fill the grid row by row, in the order the sheet stores them.
    int x = kGap + (i % cols) * cw, y = kGap + (i / cols) * ch;
    drawText(page, x, y, std::to_string(i), rgb(230, 230, 230));
    page.fillRect(x, y + kLabelH, s.frameW * zoom, s.frameH * zoom, cell);
    // paint receives the top-left of the cell area below the label, which is already filled with
    // the cell colour.
    paint(page, i, x, y + kLabelH);
  }
  return page;
}

// Sheet names with folders become flat file names, so "common/icons" is written as "common_icons".
std::string fileName(const std::string& name) {
  std::string out = name;
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

// Linear search by spec name that returns the first match, or nullptr when nothing matches;
// drawScaled accepts that nullptr.
const Sheet* find(const std::vector<const Sheet*>& sheets, const std::string& name) {
  for (const Sheet* s : sheets)
    if (s->spec.name == name) return s;
  return nullptr;
}

// Draws frame of sheet centred at (cx, cy) at the given scale, sampling the
// 2x file nearest-neighbour, as a 640 x 480 window shows it.
void drawScaled(Canvas& dst, const Sheet* sheet, int frame, float cx, float cy, float scale) {
  // A sheet that was not found simply draws nothing.
  if (!sheet) return;
  Canvas src = frameOf(*sheet, frame, 1);
  // Slot 1 is the 2x picture, so k converts its pixels to screen pixels. At scale 1.5, k = 0.75,
  // and a 64-pixel-wide 2x frame covers 48 screen pixels.
  float k = scale / 2;
  int w = int(src.width() * k), h = int(src.height() * k);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dst.blend(int(cx - w / 2.0f) + x, int(cy - h / 2.0f) + y, src.get(int(x / k), int(y / k)));
}

// The title screen roughly as the game lays it out on a 640 x 480 screen.
Canvas titleMockup(const std::vector<const Sheet*>& sheets) {
  Canvas c(640, 480);
  c.fillRect(0, 0, 640, 480, rgb(0, 0, 176));
  const Sheet* menu = find(sheets, "menu");
  drawScaled(c, menu, 2, 250, 240, 1.5f);
  drawScaled(c, menu, 1, 320, 240, 2.0f);
  drawScaled(c, find(sheets, "logo"), 0, 250, 115, 1.5f);
  // A translucent black panel with alpha 115 of 255 darkens the right 140 columns behind the logo
  // and icon.
  c.blendRect(500, 0, 140, 480, rgb(0, 0, 0, 115));
  drawScaled(c, find(sheets, "common/PlovLogo"), 0, 570, 32, 0.25f);
  drawScaled(c, find(sheets, "common/icons"), 3, 570, 432, 4.0f);
  const Sheet* buttons = find(sheets, "common/Buttons");
  // Frames 8, 9 and 10 are blended on top of each other at the same centre.
  for (int f : {8, 9, 10}) drawScaled(c, buttons, f, 38, 416, 1.5f);
  for (int d = 0; d < 3; ++d) {
    // Angles go 0 up and clockwise: d = 0 sits at 48 degrees on radius 176 and is drawn at scale
    // 2; d = 1 and d = 2 sit at 80 and 112 degrees on radius 116.
    Vec2 at = onCircle(38, 416, d == 0 ? 176.0f : 116.0f, float(d * 32 + 48));
    drawScaled(c, buttons, d, at.x, at.y, d == 0 ? 2.0f : 1.0f);
  }
  return c;
}

}  // namespace

bool writeContactSheets(const std::vector<const Sheet*>& sheets, const std::string& dir) {
  // ok is and-ed with every write, so one failed file does not stop the rest, but it does make the
  // result false.
  bool ok = true;
  std::vector<Canvas> tintedPages;
  for (const Sheet* sheet : sheets) {
    const SheetSpec& s = sheet->spec;
    int zoom = zoomFor(s);
    // frameOf with its default slot gives the factor-1 frame, which is then enlarged by whole
    // pixels to the page zoom.
    Canvas page = gridPage(s, zoom, kBack, kCell, [&](Canvas& pg, int i, int x, int y) {
      pg.draw(frameOf(*sheet, i).scaled(zoom), x, y);
    });
    ok &= writePng(page, dir + "/" + fileName(s.name) + ".png");
    if (s.colouring == Colouring::Tinted) {
      // The game draws these over dark level backgrounds in one ink each.
      tintedPages.push_back(gridPage(s, zoom, kDark, rgb(40, 40, 52), [&](Canvas& pg, int i, int x, int y) {
        // The ink cycles through 1..7 by frame number; frame 9, for example, uses ink 9 % 7 + 1 =
        // 3.
        pg.draw(frameOf(*sheet, i).tinted(inkColour(i % 7 + 1)).scaled(zoom), x, y);
      }));
    }
  }
  int w = 0, h = 0;
  // The stacked page is as wide as the widest tinted page and as tall as all of them together,
  // each followed by a gap; with no tinted sheets, both stay 0.
  for (const Canvas& c : tintedPages) w = std::max(w, c.width()), h += c.height() + kGap;
  Canvas tinted(w, h);
  tinted.fillRect(0, 0, w, h, kDark);
  int y = 0;
  // Each page is pasted at the left edge, and the next one starts one gap below it.
  for (const Canvas& c : tintedPages) tinted.paste(c, 0, y), y += c.height() + kGap;
  ok &= writePng(tinted, dir + "/tinted.png");
  ok &= writePng(titleMockup(sheets), dir + "/title.png");
  return ok;
}
