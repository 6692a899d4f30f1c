// Contact sheet layout.
#include "contact.h"

#include <algorithm>

#include "art.h"
#include "glyphs.h"
#include "png.h"

namespace {

constexpr int kLabelH = 10;
constexpr int kGap = 4;
const Rgba kBack = rgb(92, 96, 104);
const Rgba kCell = rgb(110, 114, 122);
const Rgba kDark = rgb(24, 24, 32);

int zoomFor(const SheetSpec& s) { return std::max(s.frameW, s.frameH) <= 32 ? 3 : (s.frameW <= 64 ? 2 : 1); }

// Lays out frames in a grid; paint draws frame i (already zoomed) at x, y.
template <typename Paint>
Canvas gridPage(const SheetSpec& s, int zoom, Rgba back, Rgba cell, Paint paint) {
  int cols = std::min(s.columns, 16);
  int rows = (s.frames + cols - 1) / cols;
  int cw = s.frameW * zoom + kGap, ch = s.frameH * zoom + kLabelH + kGap;
  Canvas page(cols * cw + kGap, rows * ch + kGap);
  page.fillRect(0, 0, page.width(), page.height(), back);
  for (int i = 0; i < s.frames; ++i) {
    int x = kGap + (i % cols) * cw, y = kGap + (i / cols) * ch;
    drawText(page, x, y, std::to_string(i), rgb(230, 230, 230));
    page.fillRect(x, y + kLabelH, s.frameW * zoom, s.frameH * zoom, cell);
    paint(page, i, x, y + kLabelH);
  }
  return page;
}

std::string fileName(const std::string& name) {
  std::string out = name;
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

}  // namespace

bool writeContactSheets(const std::vector<const Sheet*>& sheets, const std::string& dir) {
  bool ok = true;
  std::vector<Canvas> tintedPages;
  for (const Sheet* sheet : sheets) {
    const SheetSpec& s = sheet->spec;
    int zoom = zoomFor(s);
    Canvas page = gridPage(s, zoom, kBack, kCell, [&](Canvas& pg, int i, int x, int y) {
      pg.draw(frameOf(*sheet, i).scaled(zoom), x, y);
    });
    ok &= writePng(page, dir + "/" + fileName(s.name) + ".png");
    if (s.colouring == Colouring::Tinted) {
      // The game draws these over dark level backgrounds in one ink each.
      tintedPages.push_back(gridPage(s, zoom, kDark, rgb(40, 40, 52), [&](Canvas& pg, int i, int x, int y) {
        pg.draw(frameOf(*sheet, i).tinted(inkColour(i % 7 + 1)).scaled(zoom), x, y);
      }));
    }
  }
  int w = 0, h = 0;
  for (const Canvas& c : tintedPages) w = std::max(w, c.width()), h += c.height() + kGap;
  Canvas tinted(w, h);
  tinted.fillRect(0, 0, w, h, kDark);
  int y = 0;
  for (const Canvas& c : tintedPages) tinted.paste(c, 0, y), y += c.height() + kGap;
  ok &= writePng(tinted, dir + "/tinted.png");
  return ok;
}
