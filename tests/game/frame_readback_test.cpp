// Whole game frames on a real window (Mesa under the test's own X server):
// the real game in the harness, drawn by the real renderer as the game runs
// (batched, pictures of one sheet drawn together where nothing lies between
// them, leaving out paint that a later opaque rectangle hides, large
// pictures drawn only where they hold paint and unblended where opaque,
// pictures in white not multiplied by it), and drawn again from the same draw
// queue, in queue order, by the renderer as it was before any of that: one
// draw call per record, everything painted whole, blended and multiplied.
// Both must read back the same, byte for byte, at the game's scales (1, 1.5,
// 2, 3 and an odd one); batched in queue order without leaving anything out,
// the renderer must hand OpenGL the very vertices of the record-by-record
// one; and the real renderer must paint less of the window. A new window,
// whose textures are made again from the kept picture files, shows the same
// frame.
// With WENDLEFOSS_FRAME_DIR set, the batched frames are written there as PNG
// (game_<frame>_<w>x<h>.png); a frame that differs is written to the build
// folder's screenshots folder.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "native/gxtk_graphics.h"
#include "tests/graphics/counting_gl.h"
#include "tests/graphics/plain_renderer.h"
#include "tests/graphics/read_back.h"
#include "tests/graphics/recording_gl.h"
#include "tests/support/gameplay_driver.h"

namespace {

constexpr int kKeyEscape = 27;

// The renderer before batching across records: the render pass sets the
// blend for every record, and every SetBlend drew the batch.
class FlushingRenderer : public PlainRenderer {
 public:
  int SetBlend(int blend) override {
    Flush();
    return gxtkGraphics::SetBlend(blend);
  }
};

struct Drawn {
  std::vector<unsigned char> pixels;  // RGBA, top row first
  long draws = 0;
};

struct Point {
  double x, y;
};

// The part of a convex polygon on the inner side of one edge of a box:
// axis 0 for x, 1 for y, keeping values above (keep_above) or below limit.
std::vector<Point> ClipPolygon(const std::vector<Point>& polygon, int axis, double limit, bool keep_above) {
  auto inside = [&](const Point& p) { return keep_above ? (axis ? p.y : p.x) >= limit : (axis ? p.y : p.x) <= limit; };
  std::vector<Point> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = ((axis ? a.y : a.x) - limit) / ((axis ? a.y : a.x) - (axis ? b.y : b.x));
      kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return kept;
}

// How many windows' worth of pixels the draws cover (each triangle's area
// within the window and the scissor in force), clears not counted.
double PaintedWindows(const RecordingGL& recording, int width, int height) {
  double area = 0;
  for (const RecordingGL::Draw& draw : recording.draws) {
    if (draw.mode != GL_TRIANGLES) continue;  // the game draws quads and ovals only
    double x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (draw.scissored) {
      // The scissor counts rows from the bottom.
      x0 = std::max(x0, double(draw.scissor[0]));
      x1 = std::min(x1, double(draw.scissor[0] + draw.scissor[2]));
      y0 = std::max(y0, double(height - draw.scissor[1] - draw.scissor[3]));
      y1 = std::min(y1, double(height - draw.scissor[1]));
    }
    for (size_t i = 0; i + 2 < draw.vertices.size(); i += 3) {
      std::vector<Point> p;
      for (size_t k = i; k < i + 3; ++k) p.push_back({draw.vertices[k].x, draw.vertices[k].y});
      p = ClipPolygon(ClipPolygon(ClipPolygon(ClipPolygon(p, 0, x0, true), 0, x1, false), 1, y0, true), 1, y1, false);
      double twice = 0;
      for (size_t k = 0; k < p.size(); ++k) {
        const Point &a = p[k], &b = p[(k + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
      }
      area += std::fabs(twice) / 2;
    }
  }
  return area / (static_cast<double>(width) * height);
}

// A vertex as OpenGL draws it: texture (0 for none), blend, position,
// texture coordinates (0 without a texture, where they are not read) and
// colour.
using DrawnVertex = std::tuple<unsigned, unsigned, float, float, float, float, std::uint32_t>;

GameHarness::Options OnARealWindow(int width, int height) {
  GameHarness::Options options;
  options.width = width;
  options.height = height;
  options.real_window = true;
  return options;
}

class GameFrame : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Mesa's compiled vertex path rounds a few window positions differently
  // depending on how many primitives share a draw call (on the title menu
  // at 1920 x 1080, one row of score glyphs whose edges lie on half pixels
  // and so sample exactly between two texel rows). The vertices are compared
  // exactly below; for the pixels, its plain C vertex path treats every
  // vertex alike, so the read-backs compare the renderer and not that.
  static void SetUpTestSuite() { setenv("DRAW_USE_LLVM", "0", 1); }

  GameFrame() : game(OnARealWindow(GetParam().first, GetParam().second)) {}

  // The latest update's draw queue rendered by renderer in place of the
  // game's own, through gl; the game's own renderer draws pictures of one
  // sheet together where it can (unless told not to), any other replays the
  // queue as queued.
  void RenderThrough(gxtkGraphics* renderer, GLApi* gl, bool group_sheets = true) {
    c_GameDelegate* delegate = bb_app__delegate;
    gxtkGraphics* own = delegate->_graphics;
    delegate->_graphics = renderer;
    bb_graphics_SetGraphicsDevice(renderer);
    game.app().GroupSheets = group_sheets && renderer == own;
    SetGLApi(gl);
    game.Render();
    SetGLApi(nullptr);
    game.app().GroupSheets = true;
    delegate->_graphics = own;
    bb_graphics_SetGraphicsDevice(own);
  }

  // Read back before the swap.
  Drawn RenderWith(gxtkGraphics* renderer, bool group_sheets = true) {
    CountingGL counting;
    RenderThrough(renderer, &counting, group_sheets);
    return {ReadBackFrame(bb_app_DeviceWidth(), bb_app_DeviceHeight()), counting.draws};
  }

  std::vector<DrawnVertex> VerticesWith(gxtkGraphics* renderer, double* painted = nullptr) {
    RecordingGL recording;
    RenderThrough(renderer, &recording);
    if (painted) *painted = PaintedWindows(recording, bb_app_DeviceWidth(), bb_app_DeviceHeight());
    std::vector<DrawnVertex> vertices;
    for (const RecordingGL::Draw& draw : recording.draws) {
      const unsigned texture = draw.textured ? draw.texture : 0;
      for (const RecordingGL::Vertex& v : draw.vertices) {
        vertices.emplace_back(texture, draw.blendDestination, v.x, v.y, texture ? v.u : 0, texture ? v.v : 0,
                              v.colour);
      }
    }
    return vertices;
  }

  // The frame drawn batched and record by record: the same vertices when
  // both paint everything, the same pixels, far fewer draw calls and less
  // paint, and a picture of many colours.
  void ExpectSameBatchedAsRecordByRecord(const std::string& name) {
    gxtkGraphics* own = bb_app__delegate->_graphics;
    FlushingRenderer old_renderer;
    PlainRenderer batched_whole;
    double painted = 0, painted_whole = 0;
    VerticesWith(own, &painted);
    EXPECT_TRUE(VerticesWith(&batched_whole, &painted_whole) == VerticesWith(&old_renderer))
        << name << ": the vertices differ";
    const long draws_in_queue_order = RenderWith(own, false).draws;
    const long draws_painting_everything = RenderWith(&batched_whole).draws;
    const Drawn record_by_record = RenderWith(&old_renderer);
    const Drawn batched = RenderWith(own);
    const int width = bb_app_DeviceWidth(), height = bb_app_DeviceHeight();
    const std::string file = "game_" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const size_t differing = DifferingBytes(batched.pixels, record_by_record.pixels);
    const size_t colours = CountColours(batched.pixels);
    const int records = game.QueuedRecords();
    std::printf("%s: %d records, %ld draw calls batched (%ld in queue order, %ld painting everything), %ld record "
                "by record, %zu colours, %.2f windows painted (%.2f painting everything)\n",
                file.c_str(), records, batched.draws, draws_in_queue_order, draws_painting_everything,
                record_by_record.draws, colours, painted, painted_whole);
    const char* dir = std::getenv("WENDLEFOSS_FRAME_DIR");
    if (dir || differing != 0) {
      const std::string path = dir ? (std::filesystem::path(dir) / file).string() : FailedFramePath(file);
      EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, batched.pixels.data(), width * 4)) << path;
    }
    EXPECT_EQ(differing, 0u) << name << ": bytes that differ from the frame drawn record by record";
    // Records of an empty picture slot draw nothing.
    EXPECT_GE(record_by_record.draws * 10, records * 9) << name << ": about a draw call for every record";
    EXPECT_LT(draws_painting_everything * 4, record_by_record.draws) << name << ": the frame is batched";
    EXPECT_LE(batched.draws, draws_in_queue_order) << name;
    EXPECT_GE(colours, 100u) << name;
    EXPECT_LT(painted, painted_whole - 0.5) << name << ": the clear at least is not painted";
  }

  GameHarness game;
};

TEST_P(GameFrame, BusyStoryLevelWithThePausePanelSlidingIn) {
  StartGame(game, 2);  // story, silent
  c_MyApp& app = game.app();
  app.Level = BusiestStoryLevel(app);
  app.p_GetLevel(app.Level);
  for (int i = 0; i < 120; ++i) {
    HoldControls(game, (i / 40) % 2 ? kHoldLeft : kHoldRight | (i % 20 == 0 ? kHoldJump : 0u));
    app.p_Poof(120 + 40 * (i % 10), 100 + 20 * (i % 13), 1 + i % 7, 12);  // sparks in every slot
    app.Lives = 3;
    game.Run(1);
  }
  ASSERT_EQ(app.GameMode, kModePlaying) << "still playing";
  ExpectSameBatchedAsRecordByRecord("story" + std::to_string(app.Level));
  // The cells' sheets drawn together where they do not overlap: the same
  // renderer replaying the queue as queued changes texture far more often.
  gxtkGraphics same_renderer;
  EXPECT_LT(RenderWith(bb_app__delegate->_graphics).draws + 5, RenderWith(&same_renderer).draws);

  // Paused: the frozen level under a shade, the panel halfway in.
  HoldControls(game, 0);
  game.Press(kKeyEscape);
  game.Run(1);
  game.Release(kKeyEscape);
  game.Run(5);
  ASSERT_EQ(app.Paused, 1);
  ExpectSameBatchedAsRecordByRecord("story" + std::to_string(app.Level) + "_pausing");
}

TEST_P(GameFrame, TitleMenuWithFullScoreTablesAndTheWheelTurning) {
  game.Boot();
  ASSERT_GE(game.RunUntilLoaded(1000), 0);
  c_MyApp& app = game.app();
  for (int i = 0; i < 60; ++i) app.High[i] = 9876543 - i * 1111;
  game.Run(30);
  app.MenuAccel = -30;
  game.Run(5);
  ExpectSameBatchedAsRecordByRecord("title");
}

// A new window (as F11 makes) comes with a new OpenGL context: every
// picture's texture is made again from the picture file's bytes the surface
// kept, and the frame comes back the same, byte for byte.
TEST_P(GameFrame, PicturesComeBackTheSameInANewWindow) {
  game.Boot();
  ASSERT_GE(game.RunUntilLoaded(1000), 0);
  game.Run(40);
  gxtkGraphics* own = bb_app__delegate->_graphics;
  const Drawn before = RenderWith(own);
  c_MyApp& app = game.app();
  ASSERT_NE(app.img[99], nullptr);
  EXPECT_EQ(app.img[99]->surface->Data(), nullptr) << "the title's backdrop kept as its file only";

  const int sequence = glfwGraphicsSeq;
  bb_app__game->SetDeviceWindow(GetParam().first, GetParam().second, 6);
  ASSERT_EQ(glfwGraphicsSeq, sequence + 1);
  const Drawn after = RenderWith(own);
  EXPECT_EQ(app.img[99]->surface->Sequence(), glfwGraphicsSeq) << "made again for the new context";
  EXPECT_EQ(DifferingBytes(after.pixels, before.pixels), 0u);
  EXPECT_GE(CountColours(after.pixels), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Windows, GameFrame,
                         testing::Values(std::pair{640, 480}, std::pair{960, 720}, std::pair{1280, 960},
                                         std::pair{1001, 563}, std::pair{1920, 1080}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
