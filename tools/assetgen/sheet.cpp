// Sheet assembly and output.
#include "sheet.h"

namespace {

// Ceiling division: 10 frames in 4 columns take 3 rows.
int rowsOf(const SheetSpec& s) { return (s.frames + s.columns - 1) / s.columns; }

Canvas blankSheet(const SheetSpec& s, int factor) {
  return Canvas(s.columns * s.frameW * factor, rowsOf(s) * s.frameH * factor);
}

void place(Canvas& sheet, const SheetSpec& s, int index, int factor, const Canvas& frame) {
  // Frame i goes to column i % columns and row i / columns, with offsets in pixels of this factor.
  sheet.paste(frame, (index % s.columns) * s.frameW * factor, (index / s.columns) * s.frameH * factor);
}

// factorOneOnly sheets get only the 1x image; all others get one image per entry in kFactors.
size_t factorCount(const SheetSpec& s) { return s.factorOneOnly ? 1 : kFactors.size(); }

}  // namespace

Sheet pixelSheet(const SheetSpec& spec, const PixelFrameFn& draw) {
  Canvas one = blankSheet(spec, 1);
  for (int i = 0; i < spec.frames; ++i) {
    Canvas frame(spec.frameW, spec.frameH);
    draw(frame, i);
    place(one, spec, i, 1, frame);
  }
  Sheet sheet{spec, {}};
  // The frames are drawn once at 1x. Slot 0 is that image, and the 2x and 4x slots are whole-pixel
  // enlargements of it.
  for (size_t f = 0; f < factorCount(spec); ++f) sheet.images.push_back(f == 0 ? one : one.scaled(kFactors[f]));
  return sheet;
}

Sheet drawnSheet(const SheetSpec& spec, const DrawnFrameFn& draw) {
  Sheet sheet{spec, {}};
  // At every factor, each frame is repainted on a frame-sized canvas through a Painter of that
  // scale, so draw works in factor-1 coordinates.
  for (size_t f = 0; f < factorCount(spec); ++f) {
    int factor = kFactors[f];
    Canvas all = blankSheet(spec, factor);
    for (int i = 0; i < spec.frames; ++i) {
      Canvas frame(spec.frameW * factor, spec.frameH * factor);
      Painter p(frame, float(factor));
      draw(p, i);
      place(all, spec, i, factor, frame);
    }
    sheet.images.push_back(all);
  }
  return sheet;
}

Canvas frameOf(const Sheet& sheet, int index, size_t factorSlot) {
  const SheetSpec& s = sheet.spec;
  // factorSlot indexes both kFactors and images; sheets made with factorOneOnly have only slot 0.
  int f = kFactors[factorSlot];
  return sheet.images[factorSlot].crop((index % s.columns) * s.frameW * f, (index / s.columns) * s.frameH * f,
                                       s.frameW * f, s.frameH * f);
}
