// Where a picture holds paint, and where it is opaque, so that the renderer
// can draw a large picture over only those pixels of the window that can
// show some of it, and without blending where it hides what lies below.
//
// A texel that is fully transparent holds no paint: colours are
// premultiplied, so alpha 0 means colour 0, and such a texel adds nothing
// under either blend, whatever the vertex colour. A texel of alpha 255
// drawn with a vertex alpha of 1 replaces what lies below: the blend adds
// nothing of the window, so blending it or not writes the same bytes.
//
// The map keeps both for cells of 8 x 8 texels. Textures are sampled
// nearest, so a window pixel shows the texel its centre falls on.
// Rasterisers place that point to within a tiny fraction of a texel, so a
// pixel next to a cell's edge may show a texel just across it, and so may a
// pixel that a rounding of the map's own puts on the wrong side of the
// edge. A cell therefore counts as painted when it or any of its eight
// neighbours holds paint, and as opaque only when it and all eight are
// opaque: a pixel whose centre falls in a cell without paint shows a
// transparent texel for certain, one in an opaque cell an opaque texel.
//
// Limits: the map answers only for pictures drawn upright (scaled or
// mirrored, not turned).
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

class PaintMap {
 public:
  static constexpr int kCell = 8;  // texels
  // Drawing costs are counted in 1/kBlendCost of a blended pixel.
  static constexpr long kBlendCost = 256;
  // Window positions beyond this are not worked out.
  static constexpr float kFarOut = 1e7f;

  // A rectangle of window pixels, top left origin: x0 <= x < x1, y0 <= y < y1.
  struct Rect {
    int x0, y0, x1, y1;
  };
  // A rectangle of the window to draw the picture over, and whether every
  // pixel in it shows an opaque texel.
  struct Part {
    Rect rect;
    bool opaque;
  };

  // Knows nothing: every part of the picture may hold paint.
  PaintMap() = default;
  // From premultiplied pixels of 1 to 4 bytes; pictures without alpha (1 or
  // 3 bytes) are opaque throughout.
  PaintMap(const unsigned char* pixels, int width, int height, int depth);

  bool Known() const { return columns > 0; }
  // A rectangle of texels written afterwards may hold anything.
  void Paint(int x, int y, int w, int h);

  // The texels srcx, srcy, srcw x srch drawn upright with texel corner
  // (srcx, srcy) at window point (x0, y0) and corner (srcx + srcw,
  // srcy + srch) at (x1, y1) (x1 < x0 or y1 < y0 mirror it): disjoint parts
  // within clip, in rows from the top, that hold every pixel of the drawing
  // that can show paint. Opaque parts are found only when opaque_ok. Parts
  // are joined where a draw call (call_cost pixels) costs more than the
  // pixels joining them adds; an opaque pixel costs opaque_cost /
  // kBlendCost of a blended one. False when the map cannot tell; then the
  // whole drawing is to be drawn, blended.
  bool Cover(int srcx, int srcy, int srcw, int srch, float x0, float y0, float x1, float y1, const Rect& clip,
             bool opaque_ok, long call_cost, long opaque_cost, std::vector<Part>* out) const;

  // What a cell holds, its neighbours' texels included.
  enum Kind : std::uint8_t { kClear = 0, kPaint = 1, kOpaque = 2 };

 private:
  // A drawing Cover was asked about, and what it answered. A picture drawn
  // in the same place frame after frame (a title's backdrop) is worked out
  // once.
  struct Question {
    int srcx, srcy, srcw, srch;
    float x0, y0, x1, y1;
    int clip_x0, clip_y0, clip_x1, clip_y1;
    bool opaque_ok;
    long call_cost, opaque_cost;
    auto Tied() const {
      return std::tie(srcx, srcy, srcw, srch, x0, y0, x1, y1, clip_x0, clip_y0, clip_x1, clip_y1, opaque_ok,
                      call_cost, opaque_cost);
    }
    bool operator==(const Question& o) const { return Tied() == o.Tied(); }
  };
  struct Answer {
    Question question;
    bool known;
    std::vector<Part> parts;
  };
  static constexpr size_t kAnswersKept = 4;

  bool Work(const Question& question, std::vector<Part>* out) const;
  Kind At(int column, int row) const {
    return static_cast<Kind>(cells[static_cast<std::size_t>(row) * columns + column]);
  }

  int columns = 0, rows = 0;
  std::vector<std::uint8_t> cells;  // a Kind per cell, row by row
  mutable std::vector<Answer> answers;  // the latest, oldest first
};
