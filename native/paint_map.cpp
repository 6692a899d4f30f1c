#include "native/paint_map.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long kBlendCost = PaintMap::kBlendCost;

using Kind = PaintMap::Kind;

// Columns lo <= x < hi of a band, to be drawn blended or opaque.
struct Segment {
  int lo, hi;
  Kind kind;
  long Width() const { return hi - lo; }
};

// Rows of the window and the segments drawn in them, sorted and disjoint.
struct Band {
  int top, bottom;
  std::vector<Segment> segments;
  long Height() const { return bottom - top; }
};

struct Costs {
  long call, opaque;  // in 1/kBlendCost of a blended pixel

  long Of(const Band& band) const {
    long cost = 0;
    for (const Segment& s : band.segments) cost += call + s.Width() * band.Height() * PerPixel(s.kind);
    return cost;
  }
  long PerPixel(Kind kind) const { return kind == PaintMap::kOpaque ? opaque : kBlendCost; }
};

// Joins neighbours of one kind, and blended segments across a gap that
// costs less to draw than a call.
void Coalesce(Band* band, const Costs& costs) {
  const long height = band->Height();
  std::vector<Segment> joined;
  for (Segment s : band->segments) {
    if (!joined.empty()) {
      Segment& last = joined.back();
      const bool gap_pays = (s.lo - last.hi) * height * kBlendCost <= costs.call;
      if (s.kind == last.kind && (s.lo == last.hi || (s.kind == PaintMap::kPaint && gap_pays))) {
        last.hi = s.hi;
        continue;
      }
      if (s.lo != last.hi && gap_pays) {
        // Close the gap with the blended one of the two.
        if (last.kind == PaintMap::kPaint) {
          last.hi = s.lo;
        } else if (s.kind == PaintMap::kPaint) {
          s.lo = last.hi;
        }
      }
    }
    joined.push_back(s);
  }
  band->segments.swap(joined);
}

// Opaque segments too small to pay for their own draw call are blended.
void BlendSmallOpaque(Band* band, const Costs& costs) {
  for (Segment& s : band->segments) {
    if (s.kind == PaintMap::kOpaque && s.Width() * band->Height() * (kBlendCost - costs.opaque) <= costs.call) {
      s.kind = PaintMap::kPaint;
    }
  }
  Coalesce(band, costs);
}

// What a column of two joined bands is drawn as: opaque only where both are.
Kind Joined(Kind a, Kind b) {
  if (a == PaintMap::kClear && b == PaintMap::kClear) return PaintMap::kClear;
  return a == PaintMap::kOpaque && b == PaintMap::kOpaque ? PaintMap::kOpaque : PaintMap::kPaint;
}

Kind KindAt(const std::vector<Segment>& segments, int x) {
  for (const Segment& s : segments) {
    if (x >= s.lo && x < s.hi) return s.kind;
  }
  return PaintMap::kClear;
}

Band Join(const Band& a, const Band& b, const Costs& costs) {
  std::vector<int> edges;
  for (const Band* band : {&a, &b}) {
    for (const Segment& s : band->segments) {
      edges.push_back(s.lo);
      edges.push_back(s.hi);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  Band joined = {std::min(a.top, b.top), std::max(a.bottom, b.bottom), {}};
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const Kind kind = Joined(KindAt(a.segments, edges[i]), KindAt(b.segments, edges[i]));
    if (kind == PaintMap::kClear) continue;
    if (!joined.segments.empty() && joined.segments.back().hi == edges[i] && joined.segments.back().kind == kind) {
      joined.segments.back().hi = edges[i + 1];
    } else {
      joined.segments.push_back({edges[i], edges[i + 1], kind});
    }
  }
  Coalesce(&joined, costs);
  return joined;
}

// Joins neighbouring bands, always the pair whose joining saves the most,
// while a join saves anything: bands whose edges drift slowly (a round hole)
// end up as a few tall bands, each no wider than it must be.
void JoinCheapest(std::vector<Band>* bands, const Costs& costs) {
  std::vector<Band>& b = *bands;
  // saving[i]: what joining b[i] and b[i + 1] saves.
  std::vector<long> saving;
  const auto saving_at = [&](size_t i) {
    return costs.Of(b[i]) + costs.Of(b[i + 1]) - costs.Of(Join(b[i], b[i + 1], costs));
  };
  for (size_t i = 0; i + 1 < b.size(); ++i) saving.push_back(saving_at(i));
  while (!saving.empty()) {
    const size_t best = static_cast<size_t>(std::max_element(saving.begin(), saving.end()) - saving.begin());
    if (saving[best] < 0) break;
    b[best] = Join(b[best], b[best + 1], costs);
    b.erase(b.begin() + static_cast<long>(best) + 1);
    saving.erase(saving.begin() + static_cast<long>(best));
    if (best < saving.size()) saving[best] = saving_at(best);
    if (best > 0) saving[best - 1] = saving_at(best - 1);
  }
}

// One axis of the drawing: texel t lands at window position At(t). Edges
// between cells round to the nearest pixel edge, so a pixel belongs to the
// cell its centre lies in; the drawing's own edges round outwards, so every
// pixel it covers belongs to some cell.
struct Axis {
  int first, end;  // texels
  float p0, p1;    // window positions of first and end

  float At(int t) const { return p0 + (p1 - p0) * (static_cast<float>(t - first) / static_cast<float>(end - first)); }
  float Edge(int t) const {
    if (t != first && t != end) return std::nearbyint(At(t));
    const float p = t == first ? p0 : p1;
    const bool low = (t == first) == (p0 < p1);
    return low ? std::floor(p) : std::ceil(p);
  }
  // The window pixels of texels a .. b, clipped to lo .. hi.
  void Between(int a, int b, int lo, int hi, int* from, int* to) const {
    const float ea = Edge(a), eb = Edge(b);
    *from = std::max(lo, static_cast<int>(std::min(ea, eb)));
    *to = std::min(hi, static_cast<int>(std::max(ea, eb)));
  }
  bool Usable() const { return std::fabs(p0) < PaintMap::kFarOut && std::fabs(p1) < PaintMap::kFarOut && p0 != p1; }
};

}  // namespace

PaintMap::PaintMap(const unsigned char* pixels, int width, int height, int depth) {
  if (!pixels || width <= 0 || height <= 0) return;
  columns = (width + kCell - 1) / kCell;
  rows = (height + kCell - 1) / kCell;
  const size_t count = static_cast<size_t>(columns) * rows;
  const bool alpha = depth == 2 || depth == 4;
  std::vector<std::uint8_t> paint(count, alpha ? 0 : 1), opaque(count, 1);
  if (alpha) {
    for (int y = 0; y < height; ++y) {
      const unsigned char* a = pixels + static_cast<size_t>(y) * width * depth + depth - 1;
      const size_t row = static_cast<size_t>(y / kCell) * columns;
      for (int x = 0; x < width; ++x, a += depth) {
        if (*a != 0) paint[row + x / kCell] = 1;
        if (*a != 255) opaque[row + x / kCell] = 0;
      }
    }
  }
  // A texel beyond the picture's edge is never shown: texture coordinates
  // there clamp to the edge's own texels.
  cells.assign(count, kClear);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool any_paint = false, all_opaque = true;
      for (int nr = std::max(0, r - 1); nr <= std::min(rows - 1, r + 1); ++nr) {
        for (int nc = std::max(0, c - 1); nc <= std::min(columns - 1, c + 1); ++nc) {
          const size_t n = static_cast<size_t>(nr) * columns + nc;
          any_paint = any_paint || paint[n];
          all_opaque = all_opaque && opaque[n];
        }
      }
      cells[static_cast<size_t>(r) * columns + c] = all_opaque ? kOpaque : any_paint ? kPaint : kClear;
    }
  }
}

void PaintMap::Paint(int x, int y, int w, int h) {
  if (!Known() || w <= 0 || h <= 0) return;
  answers.clear();
  const int c0 = std::max(0, x / kCell - 1), c1 = std::min(columns - 1, (x + w - 1) / kCell + 1);
  const int r0 = std::max(0, y / kCell - 1), r1 = std::min(rows - 1, (y + h - 1) / kCell + 1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) cells[static_cast<size_t>(r) * columns + c] = kPaint;
  }
}

bool PaintMap::Cover(int srcx, int srcy, int srcw, int srch, float x0, float y0, float x1, float y1,
                     const Rect& clip, bool opaque_ok, long call_cost, long opaque_cost,
                     std::vector<Part>* out) const {
  const Question question = {srcx, srcy, srcw, srch, x0, y0, x1, y1, clip.x0, clip.y0, clip.x1, clip.y1,
                             opaque_ok, call_cost, opaque_cost};
  for (const Answer& answer : answers) {
    if (answer.question == question) {
      *out = answer.parts;
      return answer.known;
    }
  }
  const bool known = Work(question, out);
  if (answers.size() == kAnswersKept) answers.erase(answers.begin());
  answers.push_back({question, known, *out});
  return known;
}

bool PaintMap::Work(const Question& q, std::vector<Part>* out) const {
  const int srcx = q.srcx, srcy = q.srcy, srcw = q.srcw, srch = q.srch;
  const Rect clip = {q.clip_x0, q.clip_y0, q.clip_x1, q.clip_y1};
  const bool opaque_ok = q.opaque_ok;
  out->clear();
  if (!Known() || srcw <= 0 || srch <= 0 || srcx < 0 || srcy < 0 || srcx + srcw > columns * kCell ||
      srcy + srch > rows * kCell) {
    return false;
  }
  const Axis across = {srcx, srcx + srcw, q.x0, q.x1}, down = {srcy, srcy + srch, q.y0, q.y1};
  if (!across.Usable() || !down.Usable()) return false;
  const Costs costs = {q.call_cost * kBlendCost, q.opaque_cost};

  // A band for each row of cells, its segments the runs of one kind.
  std::vector<Band> bands;
  for (int row = srcy / kCell; row * kCell < srcy + srch; ++row) {
    Band band;
    down.Between(std::max(srcy, row * kCell), std::min(srcy + srch, (row + 1) * kCell), clip.y0, clip.y1, &band.top,
                 &band.bottom);
    if (band.bottom <= band.top) continue;
    for (int column = srcx / kCell; column * kCell < srcx + srcw;) {
      Kind kind = At(column, row);
      if (kind == kOpaque && !opaque_ok) kind = kPaint;
      const int first = column;
      while (++column * kCell < srcx + srcw) {
        const Kind next = At(column, row);
        if (next != kind && !(kind == kPaint && next == kOpaque && !opaque_ok)) break;
      }
      if (kind == kClear) continue;
      Segment s = {0, 0, kind};
      across.Between(std::max(srcx, first * kCell), std::min(srcx + srcw, column * kCell), clip.x0, clip.x1, &s.lo,
                     &s.hi);
      if (s.hi > s.lo) band.segments.push_back(s);
    }
    std::sort(band.segments.begin(), band.segments.end(),
              [](const Segment& a, const Segment& b) { return a.lo < b.lo; });
    Coalesce(&band, costs);
    bands.push_back(band);
  }
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });

  JoinCheapest(&bands, costs);
  for (Band& band : bands) {
    BlendSmallOpaque(&band, costs);
    for (const Segment& s : band.segments) out->push_back({{s.lo, band.top, s.hi, band.bottom}, s.kind == kOpaque});
  }
  return true;
}
