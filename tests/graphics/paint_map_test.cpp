// Where a picture holds paint and where it is opaque: the parts of the window
// the map hands the renderer must hold every pixel that can show paint, and
// an opaque part only pixels that show opaque texels, however the picture is
// placed, scaled, mirrored or clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "native/paint_map.h"

namespace {

constexpr int kWidth = 320, kHeight = 192, kFrame = 160;

// Two frames of 160 x 192 side by side, premultiplied RGBA. The left one: a
// translucent ring round a transparent hole, an opaque block in its lower
// part, clear margins. The right one: opaque all over but for a transparent
// stripe, so that it touches the left frame with paint.
std::vector<std::uint8_t> TwoFrames() {
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int alpha = 0;
      if (x < kFrame) {
        const double d = std::hypot(x - 80.0, y - 80.0);
        if (d > 40 && d < 64) alpha = 90 + static_cast<int>(d);
        if (x >= 24 && x < 136 && y >= 128 && y < 184) alpha = 255;
      } else if (!(x >= 240 && x < 248)) {
        alpha = 255;
      }
      std::uint8_t* p = &pixels[(y * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(alpha * 3 / 4);
      p[1] = static_cast<std::uint8_t>(alpha / 2);
      p[2] = static_cast<std::uint8_t>(alpha / 3);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return pixels;
}

struct Placement {
  const char* name;
  int srcx, srcy, srcw, srch;
  float x0, y0, x1, y1;  // window points of the source rectangle's corners
  PaintMap::Rect clip;
  long call_cost;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class PaintMapTest : public ::testing::TestWithParam<Placement> {
 protected:
  std::vector<std::uint8_t> pixels = TwoFrames();
  PaintMap map{pixels.data(), kWidth, kHeight, 4};

  int Alpha(int x, int y) const {
    // Texture coordinates beyond the picture clamp to its edge.
    x = std::clamp(x, 0, kWidth - 1);
    y = std::clamp(y, 0, kHeight - 1);
    return pixels[(y * kWidth + x) * 4 + 3];
  }
};

TEST_P(PaintMapTest, PartsHoldEveryPixelThatShowsPaintAndOpaquePartsOnlyOpaqueTexels) {
  const Placement& p = GetParam();
  std::vector<PaintMap::Part> parts;
  ASSERT_TRUE(map.Cover(p.srcx, p.srcy, p.srcw, p.srch, p.x0, p.y0, p.x1, p.y1, p.clip, true, p.call_cost, 200,
                        &parts));
  ASSERT_FALSE(parts.empty());
  for (size_t i = 0; i < parts.size(); ++i) {
    const PaintMap::Rect& r = parts[i].rect;
    ASSERT_LT(r.x0, r.x1) << i;
    ASSERT_LT(r.y0, r.y1) << i;
    EXPECT_TRUE(r.x0 >= p.clip.x0 && r.x1 <= p.clip.x1 && r.y0 >= p.clip.y0 && r.y1 <= p.clip.y1) << i;
    if (i > 0) {
      EXPECT_GE(r.y0, parts[i - 1].rect.y0) << "parts come in rows from the top";
    }
    for (size_t j = 0; j < i; ++j) {
      const PaintMap::Rect& q = parts[j].rect;
      EXPECT_FALSE(r.x0 < q.x1 && q.x0 < r.x1 && r.y0 < q.y1 && q.y0 < r.y1) << "parts " << j << " and " << i;
    }
  }

  // Every pixel whose centre lies in the drawing shows the texel under its
  // centre, or (a rasteriser's rounding) one next to it.
  const double kx = (p.x1 - p.x0) / p.srcw, ky = (p.y1 - p.y0) / p.srch;
  long shown = 0, opaque = 0;
  for (int y = p.clip.y0; y < p.clip.y1; ++y) {
    for (int x = p.clip.x0; x < p.clip.x1; ++x) {
      const double tx = p.srcx + (x + 0.5 - p.x0) / kx, ty = p.srcy + (y + 0.5 - p.y0) / ky;
      if (tx < p.srcx || tx > p.srcx + p.srcw || ty < p.srcy || ty > p.srcy + p.srch) continue;
      bool any_paint = false, all_opaque = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int a = Alpha(static_cast<int>(std::floor(tx)) + dx, static_cast<int>(std::floor(ty)) + dy);
          any_paint = any_paint || a != 0;
          all_opaque = all_opaque && a == 255;
        }
      }
      const auto part = std::find_if(parts.begin(), parts.end(), [&](const PaintMap::Part& q) {
        return x >= q.rect.x0 && x < q.rect.x1 && y >= q.rect.y0 && y < q.rect.y1;
      });
      if (any_paint) {
        ASSERT_NE(part, parts.end()) << "pixel " << x << ", " << y << " shows paint";
      }
      if (part != parts.end() && part->opaque) {
        ASSERT_TRUE(all_opaque) << "pixel " << x << ", " << y;
      }
      shown += part != parts.end();
      opaque += part != parts.end() && part->opaque;
    }
  }
  const long drawn = static_cast<long>(std::ceil(std::fabs(p.x1 - p.x0) * std::fabs(p.y1 - p.y0)));
  EXPECT_LT(shown, drawn) << "the hole and the margins are left out";
  EXPECT_GT(opaque, 0) << "an opaque part found";
}

// The game's scales (1, 1.5, 2, 3, 4 and the high-resolution pictures' 3/4
// and 9/8), edges on and between pixel centres, mirrored, clipped by the
// window's edge or a scissor, whole picture and single frames.
INSTANTIATE_TEST_SUITE_P(
    Placements, PaintMapTest,
    ::testing::Values(Placement{"whole_at_1", 0, 0, 320, 192, 10, 20, 330, 212, {0, 0, 640, 480}, 64},
                      Placement{"whole_at_1_5", 0, 0, 320, 192, 3.5f, 7.5f, 483.5f, 295.5f, {0, 0, 640, 480}, 4096},
                      Placement{"frame_at_2", 0, 0, 160, 192, 100.25f, 50, 420.25f, 434, {0, 0, 640, 480}, 256},
                      Placement{"frame_at_3", 0, 0, 160, 192, -20, -30, 460, 546, {0, 0, 400, 500}, 1024},
                      Placement{"frame_at_4", 160, 0, 160, 192, -7, 9, 633, 777, {0, 0, 640, 480}, 4096},
                      Placement{"frame_at_0_75", 0, 0, 160, 192, 11.3f, 4.9f, 131.3f, 148.9f, {0, 0, 640, 480}, 16},
                      Placement{"frame_at_1_125", 160, 0, 160, 192, 0.5f, 0.5f, 180.5f, 216.5f, {0, 0, 199, 201}, 64},
                      Placement{"mirrored", 0, 0, 160, 192, 600, 450, 280, 66, {0, 0, 640, 480}, 256},
                      Placement{"scissored", 0, 0, 320, 192, 0, 0, 640, 384, {37, 41, 601, 350}, 1024},
                      Placement{"odd_scale", 0, 0, 320, 192, 1.7f, 2.3f, 1.7f + 320 * 1.3371f,
                                2.3f + 192 * 1.3371f, {0, 0, 433, 257}, 512}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(PaintMap, OpaquePartsOnlyWhenAsked) {
  const std::vector<std::uint8_t> pixels = TwoFrames();
  const PaintMap map(pixels.data(), kWidth, kHeight, 4);
  std::vector<PaintMap::Part> parts;
  ASSERT_TRUE(map.Cover(kFrame, 0, kFrame, kHeight, 0, 0, 320, 384, {0, 0, 640, 480}, false, 64, 200, &parts));
  for (const PaintMap::Part& part : parts) EXPECT_FALSE(part.opaque);
  ASSERT_TRUE(map.Cover(kFrame, 0, kFrame, kHeight, 0, 0, 320, 384, {0, 0, 640, 480}, true, 64, 200, &parts));
  EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const PaintMap::Part& p) { return p.opaque; }));
}

TEST(PaintMap, PicturesWithoutAlphaAreOpaqueAndAnEmptyMapTellsNothing) {
  const std::vector<std::uint8_t> rgb(64 * 64 * 3, 7);
  const PaintMap opaque(rgb.data(), 64, 64, 3);
  std::vector<PaintMap::Part> parts;
  ASSERT_TRUE(opaque.Cover(0, 0, 64, 64, 0, 0, 256, 256, {0, 0, 640, 480}, true, 64, 200, &parts));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_TRUE(parts[0].opaque);
  EXPECT_EQ(parts[0].rect.x1 - parts[0].rect.x0, 256);

  const PaintMap unknown;
  EXPECT_FALSE(unknown.Known());
  EXPECT_FALSE(unknown.Cover(0, 0, 64, 64, 0, 0, 256, 256, {0, 0, 640, 480}, true, 64, 200, &parts));
  EXPECT_FALSE(opaque.Cover(0, 0, 65, 64, 0, 0, 256, 256, {0, 0, 640, 480}, true, 64, 200, &parts))
      << "a source rectangle beyond the picture";
  EXPECT_FALSE(opaque.Cover(0, 0, 64, 64, 0, 0, 0, 256, {0, 0, 640, 480}, true, 64, 200, &parts)) << "no width";
}

TEST(PaintMap, PixelsWrittenLaterMayHoldAnything) {
  const std::vector<std::uint8_t> clear(64 * 64 * 4, 0);
  PaintMap map(clear.data(), 64, 64, 4);
  std::vector<PaintMap::Part> parts;
  ASSERT_TRUE(map.Cover(0, 0, 64, 64, 0, 0, 256, 256, {0, 0, 640, 480}, true, 64, 200, &parts));
  EXPECT_TRUE(parts.empty()) << "a clear picture shows nothing";

  map.Paint(20, 30, 3, 2);
  ASSERT_TRUE(map.Cover(0, 0, 64, 64, 0, 0, 256, 256, {0, 0, 640, 480}, true, 64, 200, &parts));
  ASSERT_FALSE(parts.empty());
  bool covered = false;
  for (const PaintMap::Part& part : parts) {
    EXPECT_FALSE(part.opaque);
    // Texel 21, 31 lands on pixels 84..87, 124..127.
    covered = covered || (part.rect.x0 <= 84 && part.rect.x1 >= 88 && part.rect.y0 <= 124 && part.rect.y1 >= 128);
  }
  EXPECT_TRUE(covered);
}

}  // namespace
