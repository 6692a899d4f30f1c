// What reaches the screen: frames rendered through the delegate on a real
// window (Mesa under the test's own X server) and read back before the swap.
// A failing test writes the frame it last read to <test name>.png in the
// build folder's screenshots folder, so a person can look at it; with WENDLEFOSS_FRAME_DIR set,
// the busy frame is written there as busy_<width>x<height>.png every time,
// so frames of two builds can be compared byte for byte.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "native/gl_api.h"
#include "native/glfw_game.h"
#include "tests/graphics/counting_gl.h"
#include "tests/graphics/fixtures.h"
#include "tests/graphics/plain_renderer.h"
#include "tests/graphics/read_back.h"

namespace {

struct Colour {
  int r, g, b;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Every channel within tolerance of the expected one.
::testing::AssertionResult Near(const Colour& got, const Colour& want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << got << " is not " << want << " within " << tolerance;
}

class OnRenderApp : public c_App {
 public:
  int p_OnRender() override {
    if (draw) draw();
    return 0;
  }
  std::function<void()> draw;
};

class PixelTest : public ::testing::Test {
 protected:
  static constexpr Colour kBlack{0, 0, 0};

  static void SetUpTestSuite() {
    ASSERT_TRUE(glfwInit());
    game = new BBGlfwGame();
    game->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    bb_app__game = game;
    bb_graphics_context = (new c_GraphicsContext())->m_new();
    device = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(device);
    app = new OnRenderApp();
    bb_app__app = app;
    delegate = new c_GameDelegate();
    delegate->_graphics = device;
  }
  static void TearDownTestSuite() { glfwTerminate(); }

  static void SetWindow(int width, int height) {
    game->SetDeviceWindow(width, height, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
  }

  void TearDown() override {
    if (!HasFailure() || frame.empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = FailedFramePath(std::string(info->test_suite_name()) + "_" + info->name() + ".png");
    if (stbi_write_png(path.c_str(), frameWidth, frameHeight, 4, frame.data(), frameWidth * 4)) {
      std::printf("frame written to %s\n", path.c_str());
    }
  }

  // Renders one frame through the delegate and reads the window back.
  void Render(std::function<void()> draw) {
    app->draw = std::move(draw);
    delegate->RenderGame();
    frameWidth = bb_app_DeviceWidth();
    frameHeight = bb_app_DeviceHeight();
    frame = ReadBackFrame(frameWidth, frameHeight);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  Colour At(int x, int y) const {
    const unsigned char* p = frame.data() + (static_cast<size_t>(y) * frameWidth + x) * 4;
    return {p[0], p[1], p[2]};
  }

  std::shared_ptr<c_Image> LoadFixture(const std::string& name, int w, int h, const std::vector<Rgba>& pixels,
                                       int frame_w = 0, int frame_h = 0, int count = 1, int flags = 0) {
    const std::string path = folder.File(name);
    EXPECT_TRUE(WritePng(path, w, h, pixels));
    if (frame_w) return bb_graphics_LoadImage2(String::FromUtf8(path), frame_w, frame_h, count, flags);
    return bb_graphics_LoadImage(String::FromUtf8(path), count, flags);
  }

  // Renders draw with a renderer that paints every picture whole and
  // blended, then with the real one: the frames must be the same.
  void ExpectSameAsDrawnWhole(const std::function<void()>& draw) {
    PlainRenderer plain;
    delegate->_graphics = &plain;
    bb_graphics_SetGraphicsDevice(&plain);
    Render(draw);
    const std::vector<unsigned char> whole = frame;
    delegate->_graphics = device;
    bb_graphics_SetGraphicsDevice(device);
    Render(draw);
    EXPECT_EQ(DifferingBytes(frame, whole), 0u) << "bytes that differ from the drawing painted whole";
  }

  static inline BBGlfwGame* game = nullptr;
  static inline gxtkGraphics* device = nullptr;
  static inline OnRenderApp* app = nullptr;
  static inline c_GameDelegate* delegate = nullptr;

  TempFolder folder;
  std::vector<unsigned char> frame;  // RGBA, top row first
  int frameWidth = 0, frameHeight = 0;
};

// A 13 x 7 opaque picture in which every pixel differs.
std::vector<Rgba> Gradient() {
  std::vector<Rgba> pixels;
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      pixels.push_back({static_cast<unsigned char>(x * 19), static_cast<unsigned char>(y * 36),
                        static_cast<unsigned char>((x + y) * 13), 255});
    }
  }
  return pixels;
}

void ExpectGradientAt(const std::function<Colour(int, int)>& at, int left, int top, const Colour& around) {
  const std::vector<Rgba> g = Gradient();
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      const Rgba& p = g[y * 13 + x];
      ASSERT_EQ(at(left + x, top + y), (Colour{p.r, p.g, p.b})) << "texel " << x << ", " << y;
    }
  }
  EXPECT_EQ(at(left - 1, top), around);
  EXPECT_EQ(at(left + 13, top), around);
  EXPECT_EQ(at(left, top - 1), around);
  EXPECT_EQ(at(left, top + 7), around);
}

TEST_F(PixelTest, ClearRectangleWithNegativeAlphaComesOutOpaque) {
  Render([] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetColor(0, 0, 80);
    bb_graphics_SetAlpha(-1);
    bb_graphics_DrawRect(0, 0, 640, 480);
  });
  EXPECT_EQ(At(0, 0), (Colour{0, 0, 176}));
  EXPECT_EQ(At(320, 240), (Colour{0, 0, 176}));
  EXPECT_EQ(At(639, 479), (Colour{0, 0, 176}));
}

TEST_F(PixelTest, TranslucentTexelsArePremultipliedOverBlackAndWhite) {
  const std::vector<Rgba> texels = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {200, 100, 50, 64}};
  std::shared_ptr<c_Image> image = LoadFixture("texels.png", 4, 1, texels);
  ASSERT_NE(image, nullptr);
  for (int background : {0, 255}) {
    SCOPED_TRACE(background);
    Render([&] {
      bb_graphics_Cls(background, background, background);
      bb_graphics_DrawImage(image, 10, 10, 0);
    });
    for (int i = 0; i < 4; ++i) {
      const Rgba& t = texels[i];
      auto over = [&](int c) { return c * t.a / 255 + background * (255 - t.a) / 255; };
      const bool partial = t.a != 0 && t.a != 255;
      EXPECT_TRUE(Near(At(10 + i, 10), Colour{over(t.r), over(t.g), over(t.b)}, partial ? 1 : 0)) << "texel " << i;
    }
  }
}

TEST_F(PixelTest, PictureIsCopiedExactlyAtScaleOne) {
  std::shared_ptr<c_Image> image = LoadFixture("gradient.png", 13, 7, Gradient());
  ASSERT_NE(image, nullptr);
  Render([&] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_DrawImage(image, 100, 50, 0);
    bb_graphics_DrawImage2(image, 300, 50, 0, 1, 1, 0);
  });
  auto at = [this](int x, int y) { return At(x, y); };
  ExpectGradientAt(at, 100, 50, kBlack);
  ExpectGradientAt(at, 300, 50, kBlack);
}

// The gradient with each texel made a block of factor x factor texels, as
// the game's larger picture files hold their art.
std::vector<Rgba> GradientBlocks(int factor) {
  const std::vector<Rgba> g = Gradient();
  std::vector<Rgba> pixels;
  for (int y = 0; y < 7 * factor; ++y) {
    for (int x = 0; x < 13 * factor; ++x) pixels.push_back(g[(y / factor) * 13 + x / factor]);
  }
  return pixels;
}

// A picture placed on a half pixel has its texel edges on pixel centres, at
// scale one and, with the game's larger files drawn smaller, between the
// blocks of its art: each column and row of the art is still shown exactly
// once (on the pixel right of and below the half), never dropped or doubled.
TEST_F(PixelTest, PicturesOnHalfPixelsShowEveryColumnAndRowOnce) {
  auto at = [this](int x, int y) { return At(x, y); };
  for (int factor : {1, 2, 4}) {
    SCOPED_TRACE(testing::Message() << "texels per pixel " << factor);
    std::shared_ptr<c_Image> image = LoadFixture("blocks" + std::to_string(factor) + ".png", 13 * factor,
                                                 7 * factor, GradientBlocks(factor));
    ASSERT_NE(image, nullptr);
    // Places spread over the window, where the rounding of texture
    // coordinates differs from one to the next.
    for (int k = 0; k < 12; ++k) {
      const int left = 3 + 47 * k, top = 5 + 37 * k;
      Render([&] {
        bb_graphics_Cls(255, 255, 255);
        const float scale = 1.0f / factor;
        bb_graphics_DrawImage2(image, left + 0.5f, top + 0.5f, 0, scale, scale, 0);
      });
      SCOPED_TRACE(testing::Message() << "at " << left << ".5, " << top << ".5");
      // Shown from the pixel on either side of the half, but whole.
      const Colour white{255, 255, 255};
      const int x0 = At(left, top + 1) == white ? left + 1 : left;
      const int y0 = At(x0, top) == white ? top + 1 : top;
      ExpectGradientAt(at, x0, y0, white);
    }
  }
}

TEST_F(PixelTest, EachFrameOfASheetLandsInPlaceWithoutItsPadding) {
  // Two rows of three 6 x 6 cells; each cell a magenta border round its colour.
  auto colour_of = [](int k) { return Colour{40 * k + 20, 200 - 30 * k, 100}; };
  std::vector<Rgba> sheet(18 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 18; ++x) {
      const int cx = x % 6, cy = y % 6, k = (y / 6) * 3 + x / 6;
      const bool border = cx == 0 || cx == 5 || cy == 0 || cy == 5;
      const Colour c = border ? Colour{255, 0, 255} : colour_of(k);
      sheet[y * 18 + x] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                           static_cast<unsigned char>(c.b), 255};
    }
  }
  std::shared_ptr<c_Image> image =
      LoadFixture("sheet.png", 18, 12, sheet, 6, 6, 6, c_Image::XPadding | c_Image::YPadding);
  ASSERT_NE(image, nullptr);
  Render([&] {
    bb_graphics_Cls(0, 0, 0);
    for (int k = 0; k < 6; ++k) bb_graphics_DrawImage(image, 20 + 10 * k, 30, k);
  });
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const int left = 20 + 10 * k;
    for (int y = 30; y < 34; ++y) {
      for (int x = left; x < left + 4; ++x) ASSERT_EQ(At(x, y), colour_of(k)) << x << ", " << y;
    }
    EXPECT_EQ(At(left - 1, 30), kBlack);
    EXPECT_EQ(At(left + 4, 33), kBlack);
    EXPECT_EQ(At(left, 29), kBlack);
    EXPECT_EQ(At(left + 3, 34), kBlack);
  }
}

TEST_F(PixelTest, PositiveRotationTurnsCounterClockwiseAndNegativeScaleMirrors) {
  // Red on the left half, green on the right, the handle in the middle.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) pixels.push_back(x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
  }
  std::shared_ptr<c_Image> image = LoadFixture("halves.png", 20, 10, pixels, 0, 0, 1, c_Image::MidHandle);
  ASSERT_NE(image, nullptr);
  const Colour red{255, 0, 0}, green{0, 255, 0};
  const struct {
    float rotation, sx, sy;
    int green_x, green_y;  // where the green half points from the handle
  } cases[] = {{0, 1, 1, 1, 0}, {90, 1, 1, 0, -1}, {-90, 1, 1, 0, 1}, {0, -1, 1, -1, 0}, {90, -1, 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rotation << " degrees, scale " << c.sx << ", " << c.sy);
    Render([&] {
      bb_graphics_Cls(0, 0, 0);
      bb_graphics_DrawImage2(image, 200, 200, c.rotation, c.sx, c.sy, 0);
    });
    EXPECT_EQ(At(200 + 5 * c.green_x, 200 + 5 * c.green_y), green);
    EXPECT_EQ(At(200 - 5 * c.green_x, 200 - 5 * c.green_y), red);
  }
}

TEST_F(PixelTest, ScissorLimitsClearsAndDrawingWithTopLeftRows) {
  const Colour white{255, 255, 255}, red{255, 0, 0};
  Render([] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetScissor(10, 20, 30, 40);
    bb_graphics_Cls(255, 255, 255);
    bb_graphics_SetScissor(50, 100, 10, 10);
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_DrawRect(0, 0, 640, 480);
  });
  EXPECT_EQ(At(10, 20), white);
  EXPECT_EQ(At(39, 59), white);
  EXPECT_EQ(At(9, 20), kBlack);
  EXPECT_EQ(At(10, 19), kBlack);
  EXPECT_EQ(At(40, 59), kBlack);
  EXPECT_EQ(At(39, 60), kBlack);
  EXPECT_EQ(At(50, 100), red);
  EXPECT_EQ(At(59, 109), red);
  EXPECT_EQ(At(60, 100), kBlack);
  EXPECT_EQ(At(50, 110), kBlack);
}

TEST_F(PixelTest, AdditiveBlendAddsAndAlphaBlendMixes) {
  Render([] {
    bb_graphics_Cls(100, 0, 0);
    bb_graphics_SetBlend(1);
    bb_graphics_SetColor(0, 100, 0);
    bb_graphics_DrawRect(0, 0, 10, 10);
    bb_graphics_SetBlend(0);
    bb_graphics_SetAlpha(0.5f);
    bb_graphics_SetColor(0, 0, 200);
    bb_graphics_DrawRect(20, 0, 10, 10);
  });
  EXPECT_EQ(At(5, 5), (Colour{100, 100, 0}));
  EXPECT_TRUE(Near(At(25, 5), Colour{50, 0, 100}, 1));
}

// A busy game frame: runs of sprites from three sheets with translucent
// texels (some turned and scaled), plain sprites, rectangles, ellipses of many
// sizes and lines, with colour, alpha and blend set for every record as the
// game's render pass does, additive records among them, and a stretch drawn
// inside a scissor rectangle. Deterministic for a given window size.
class BusyScene {
 public:
  explicit BusyScene(const std::vector<std::shared_ptr<c_Image>>& sheets) : sheets_(sheets) {}

  // With flush_each, every record is drawn at once by a draw call of its own,
  // the way the renderer drew a frame when every SetBlend flushed.
  void Draw(bool flush_each) {
    seed_ = 99;
    const float w = static_cast<float>(bb_app_DeviceWidth()), h = static_cast<float>(bb_app_DeviceHeight());
    const float scale = std::max(w / 640, h / 480);
    bb_graphics_Cls(10, 0, 30);
    bb_graphics_SetColor(0, 20, 40);
    bb_graphics_SetAlpha(1);
    bb_graphics_DrawRect(-1, -1, w + 2, h + 2);
    int kind = 0;
    for (int record = 0; record < 900; ++record) {
      if (record % 12 == 0) kind = static_cast<int>(Next(7));  // records come in runs of one kind
      if (record == 500) bb_graphics_SetScissor(60 * scale, 40 * scale, 300 * scale, 200 * scale);
      if (record == 650) bb_graphics_SetScissor(0, 0, w, h);
      const float x = Next(640) * scale, y = Next(480) * scale;
      const float a = static_cast<float>(Next(640)), b = static_cast<float>(Next(480));
      bb_graphics_SetAlpha(Next(5) ? 1.0f : Next(100) / 100.0f);
      bb_graphics_SetColor(255, Next(2) ? 255.0f : static_cast<float>(Next(256)), 255);
      const unsigned blend = Next(8);
      bb_graphics_SetBlend(blend == 0 ? 1 : blend == 1 ? 2 : 0);
      if (kind < 3) {
        const c_Image& sheet = *sheets_[kind];
        const float rotation = Next(4) ? 0.0f : static_cast<float>(Next(360));
        const float size = Next(5) ? 1.0f : 0.5f + Next(150) / 100.0f;
        bb_graphics_DrawImage2(sheets_[kind], x, y, rotation, size * scale, size * scale,
                               static_cast<int>(Next(sheet.frames.Length())));
      } else if (kind == 3) {
        bb_graphics_DrawImage(sheets_[Next(3)], x, y, 0);
      } else if (kind == 4) {
        bb_graphics_DrawRect(x, y, (5 + a / 6) * scale, (2 + b / 24) * scale);
      } else if (kind == 5) {
        bb_graphics_DrawEllipse(x, y, (1 + a / 10) * scale, (1 + b / 12) * scale);
      } else {
        bb_graphics_DrawLine(x, y, a * scale, b * scale);
      }
      if (flush_each) bb_graphics_renderDevice->Flush();
    }
  }

 private:
  unsigned Next(unsigned range) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return (seed_ >> 8) % range;
  }
  const std::vector<std::shared_ptr<c_Image>>& sheets_;
  unsigned seed_ = 0;
};

TEST_F(PixelTest, BusyFrameIsTheSameBatchedAsDrawnOneRecordAtATime) {
  std::vector<std::shared_ptr<c_Image>> sheets;
  const int sizes[][3] = {{256, 256, 32}, {128, 64, 16}, {512, 256, 64}};  // width, height, frame size
  for (int s = 0; s < 3; ++s) {
    const int sw = sizes[s][0], sh = sizes[s][1], cell = sizes[s][2];
    std::vector<Rgba> pixels;
    for (int y = 0; y < sh; ++y) {
      for (int x = 0; x < sw; ++x) {
        const int band = (x / 4 + y / 4 + s) % 4;  // clear, half and whole texels
        pixels.push_back({static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                          static_cast<unsigned char>(80 * s + 40), static_cast<unsigned char>(band * 85)});
      }
    }
    sheets.push_back(LoadFixture("sheet" + std::to_string(s) + ".png", sw, sh, pixels, cell, cell,
                                 (sw / cell) * (sh / cell), c_Image::MidHandle));
    ASSERT_NE(sheets.back(), nullptr);
  }
  BusyScene scene(sheets);
  CountingGL counting;
  SetGLApi(&counting);
  for (const auto& size : {std::pair{640, 480}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
    SetWindow(size.first, size.second);
    counting.draws = 0;
    Render([&] { scene.Draw(true); });
    const long one_at_a_time = counting.draws;
    const std::vector<unsigned char> reference = frame;
    counting.draws = 0;
    Render([&] { scene.Draw(false); });
    const long batched = counting.draws;

    if (const char* dir = std::getenv("WENDLEFOSS_FRAME_DIR")) {
      const std::string path = std::string(dir) + "/busy_" + std::to_string(frameWidth) + "x" +
                               std::to_string(frameHeight) + ".png";
      EXPECT_TRUE(stbi_write_png(path.c_str(), frameWidth, frameHeight, 4, frame.data(), frameWidth * 4));
    }
    ASSERT_EQ(frameWidth, size.first);
    EXPECT_GE(one_at_a_time, 900) << "every record drawn by itself";
    EXPECT_LT(batched * 2, one_at_a_time) << "the frame is batched";
    EXPECT_EQ(DifferingBytes(frame, reference), 0u) << "bytes that differ from the frame drawn one record at a time";
    // Not an empty picture: the scene covers the window with many colours.
    EXPECT_GT(CountColours(frame), 1000u);
  }
  SetGLApi(nullptr);
  SetWindow(640, 480);
}

// OpenGL adding up the area of the quads it is asked to draw (in pixels,
// within the window or not) and counting the clears.
class PaintCountingGL : public GLApi {
 public:
  void VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override {
    vertices_ = static_cast<const gxtkGraphics::Vertex*>(pointer);
    GLApi::VertexPointer(size, type, stride, pointer);
  }
  void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override {
    const auto* index = static_cast<const GLushort*>(indices);
    for (int i = 0; i + 2 < count; i += 3) {
      const auto &a = vertices_[index[i]], &b = vertices_[index[i + 1]], &c = vertices_[index[i + 2]];
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    GLApi::DrawElements(mode, count, type, indices);
  }
  void Clear(GLbitfield mask) override {
    ++clears;
    GLApi::Clear(mask);
  }
  double area = 0;
  long clears = 0;

 private:
  const gxtkGraphics::Vertex* vertices_ = nullptr;
};

// Rectangles as the game's screens draw them, at fractional places: outlines
// (a black rectangle and a coloured one over it showing a thin edge, on any
// side), bands over panels, opaque and translucent boxes, boxes that pack to
// opaque through a negative alpha, additive ones, boxes past the window's
// edges, now and then a sprite between them, an opaque rectangle over the
// whole window, and a stretch inside a scissor rectangle.
void DrawRectangleScene(const std::shared_ptr<c_Image>& sprite) {
  unsigned seed = 7;
  auto next = [&](unsigned range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  auto place = [&](unsigned range) { return static_cast<float>(next(range)) - 20 + next(12) / 3.0f; };
  const float w = static_cast<float>(bb_app_DeviceWidth()), h = static_cast<float>(bb_app_DeviceHeight());
  bb_graphics_Cls(10, 0, 30);
  for (int record = 0; record < 600; ++record) {
    if (record == 300) bb_graphics_SetScissor(w / 5, h / 7, w / 2, h / 3);
    if (record == 380) bb_graphics_SetScissor(0, 0, w, h);
    const float x = place(static_cast<unsigned>(w)), y = place(static_cast<unsigned>(h));
    const float bw = 1 + next(300) + next(8) / 8.0f, bh = 1 + next(200) + next(5) / 5.0f;
    const float edge = 0.25f + next(24) / 4.0f;
    bb_graphics_SetBlend(next(10) == 0 ? 1 : 0);
    bb_graphics_SetColor(static_cast<float>(next(256)), static_cast<float>(next(256)), static_cast<float>(next(256)));
    const unsigned kind = next(12);
    bb_graphics_SetAlpha(kind == 0 ? next(100) / 100.0f : kind == 1 ? -1.0f : 1.0f);
    if (kind < 6) {
      bb_graphics_DrawRect(x, y, bw, bh);
    } else if (kind < 10) {
      // An outline: black, then the coloured box over all of it but one side.
      const float r = static_cast<float>(next(256));
      bb_graphics_SetColor(0, 0, 0);
      const unsigned side = next(4);
      bb_graphics_DrawRect(side == 3 ? x - edge : x, side == 1 ? y - edge : y, side % 2 == 0 ? bw + edge : bw,
                           side % 2 == 1 ? bh + edge : bh);
      bb_graphics_SetColor(r, 255 - r, 128);
      bb_graphics_DrawRect(x, y, bw, bh);
    } else if (kind == 10) {
      bb_graphics_DrawImage(sprite, x, y, 0);
    } else if (next(6) == 0) {
      bb_graphics_DrawRect(-1.0f - next(3), -1, w + 5, h + 2);
    } else {
      bb_graphics_DrawRect(-1, y, w + 2, bh / 4 + edge);  // a band across
    }
  }
}

TEST_F(PixelTest, PaintLeftOutUnderOpaqueRectanglesChangesNoPixel) {
  std::shared_ptr<c_Image> sprite = LoadFixture("gradient.png", 13, 7, Gradient());
  ASSERT_NE(sprite, nullptr);
  PlainRenderer painting;
  PaintCountingGL counting;
  SetGLApi(&counting);
  // Scales 1, 1.5 and 1001 / 640, where edges fall anywhere inside pixels.
  for (const auto& size : {std::pair{640, 480}, std::pair{960, 720}, std::pair{1001, 563}}) {
    SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
    SetWindow(size.first, size.second);
    delegate->_graphics = &painting;
    bb_graphics_SetGraphicsDevice(&painting);
    counting.area = counting.clears = 0;
    Render([&] { DrawRectangleScene(sprite); });
    const std::vector<unsigned char> painted_whole = frame;
    const double area_whole = counting.area;
    const long clears_whole = counting.clears;
    delegate->_graphics = device;
    bb_graphics_SetGraphicsDevice(device);
    counting.area = counting.clears = 0;
    Render([&] { DrawRectangleScene(sprite); });

    EXPECT_EQ(DifferingBytes(frame, painted_whole), 0u) << "bytes that differ from the frame painted whole";
    EXPECT_LT(counting.area, area_whole * 0.9) << "paint left out";
    EXPECT_GT(counting.clears, clears_whole) << "opaque rectangles over the window drawn as clears";
    EXPECT_GT(CountColours(frame), 200u);
  }
  SetGLApi(nullptr);
  SetWindow(640, 480);
}

// OpenGL counting the draws made under a scissor, and those unblended.
class ScissorCountingGL : public GLApi {
 public:
  void Enable(GLenum cap) override {
    Switch(cap, true);
    GLApi::Enable(cap);
  }
  void Disable(GLenum cap) override {
    Switch(cap, false);
    GLApi::Disable(cap);
  }
  void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override {
    scissored += scissoring;
    unblended += !blending;
    GLApi::DrawElements(mode, count, type, indices);
  }
  long scissored = 0, unblended = 0;

 private:
  void Switch(GLenum cap, bool on) {
    if (cap == GL_SCISSOR_TEST) scissoring = on;
    if (cap == GL_BLEND) blending = on;
  }
  bool scissoring = false, blending = true;
};

// A 256 x 256 sheet of four 128 x 128 frames, each a gradient: a translucent
// ring round a transparent hole; opaque but for a transparent corner; clear
// but for a small blob; opaque throughout.
std::vector<Rgba> LargeFrames() {
  std::vector<Rgba> pixels(256 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int fx = x % 128, fy = y % 128, frame = y / 128 * 2 + x / 128;
      const double d = std::hypot(fx - 64.0, fy - 64.0);
      int a = 255;
      if (frame == 0) a = d < 30 ? 0 : d < 60 ? static_cast<int>(d * 4) : 0;
      if (frame == 1 && fx + fy < 70) a = 0;
      if (frame == 2) a = d < 12 ? 255 - static_cast<int>(d * 10) : 0;
      pixels[y * 256 + x] = {static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                             static_cast<unsigned char>((x * 7 + y * 3) & 255), static_cast<unsigned char>(a)};
    }
  }
  return pixels;
}

// Large pictures as the title menu draws them, over a busy background: each
// frame at the game's scales (1, 1.5, 2, 3, 4, and the large files' 3/4 and
// 9/8), at whole, half and other pixel positions, mirrored, tinted,
// translucent, added, and inside a scissor.
void DrawLargePictures(const std::shared_ptr<c_Image>& frames) {
  const float w = static_cast<float>(bb_app_DeviceWidth()), h = static_cast<float>(bb_app_DeviceHeight());
  bb_graphics_Cls(20, 40, 60);
  for (int i = 0; i < 40; ++i) {
    bb_graphics_SetColor(static_cast<float>(i * 37 % 256), static_cast<float>(i * 91 % 256), 128);
    bb_graphics_DrawRect(i * w / 40, 0, w / 80, h);
  }
  bb_graphics_SetColor(255, 255, 255);
  const float scales[] = {1, 1.5f, 2, 3, 4, 0.75f, 1.125f};
  const float offsets[] = {0, 0.5f, 0.25f, 0.375f};
  for (int i = 0; i < 28; ++i) {
    const float scale = scales[i % 7], at = offsets[i % 4];
    if (i == 20) bb_graphics_SetScissor(w / 6, h / 5, w / 2, h / 2);
    bb_graphics_SetBlend(i % 9 == 4 ? 1 : 0);
    bb_graphics_SetAlpha(i % 5 == 3 ? 0.6f : 1);
    bb_graphics_SetColor(255, i % 6 == 5 ? 128 : 255, 255);
    const float x = (i * 97) % static_cast<int>(w) - 40 + at, y = (i * 53) % static_cast<int>(h) - 30 + at;
    bb_graphics_DrawImage2(frames, x, y, 0, i % 8 == 6 ? -scale : scale, scale, i % 4);
  }
  bb_graphics_SetScissor(0, 0, w, h);
}

// The renderer drawing each picture it would draw in parts whole instead,
// blended and multiplied by its colour, in a draw call of its own as the
// parts are: Mesa's rasteriser can put a pixel on either texel of a
// boundary depending on which quads share a draw call, so that is kept.
class WholePicturesRenderer : public gxtkGraphics {
 protected:
  bool DrawPaintedParts(const std::shared_ptr<gxtkSurface>& surface, const Vertex* quad, int srcx, int srcy, int srcw,
                        int srch) override {
    std::vector<PaintMap::Part> parts;
    if (!FindPaintedParts(*surface, quad, srcx, srcy, srcw, srch, &parts)) return false;
    Flush();
    std::copy_n(quad, 4, Begin(kQuads, 4, surface));
    Flush();
    return true;
  }
  bool ReplacesInWhite() const override { return false; }
};

TEST_F(PixelTest, LargePicturesDrawnInPartsChangeNoPixel) {
  std::shared_ptr<c_Image> frames = LoadFixture("frames.png", 256, 256, LargeFrames(), 128, 128, 4);
  ASSERT_NE(frames, nullptr);
  WholePicturesRenderer whole_pictures;
  ScissorCountingGL counting;
  SetGLApi(&counting);
  for (const auto& size : {std::pair{640, 480}, std::pair{1920, 1080}, std::pair{1001, 563}, std::pair{777, 555}}) {
    SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
    SetWindow(size.first, size.second);
    delegate->_graphics = &whole_pictures;
    bb_graphics_SetGraphicsDevice(&whole_pictures);
    Render([&] { DrawLargePictures(frames); });
    const std::vector<unsigned char> whole = frame;
    delegate->_graphics = device;
    bb_graphics_SetGraphicsDevice(device);
    counting.scissored = counting.unblended = 0;
    Render([&] { DrawLargePictures(frames); });

    EXPECT_EQ(DifferingBytes(frame, whole), 0u) << "bytes that differ from the pictures drawn whole";
    EXPECT_GE(counting.scissored, 10) << "pictures drawn in parts";
    EXPECT_GE(counting.unblended, 1) << "opaque parts drawn unblended";
    EXPECT_GT(CountColours(frame), 5000u);
  }
  SetGLApi(nullptr);
  SetWindow(640, 480);
}

// A grey 64 x 64 sheet of four frames: every grey and alpha, the clear
// texels of one frame holding a grey of their own.
std::vector<Rgba> GreyFrames() {
  std::vector<Rgba> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const unsigned char grey = static_cast<unsigned char>((x * 37 + y * 11) & 255);
      const unsigned char alpha = static_cast<unsigned char>(x < 32 && y < 32 ? 255 : ((x ^ y) * 9) & 255);
      pixels.push_back({grey, grey, grey, (x / 8 + y / 8) % 5 == 0 ? static_cast<unsigned char>(0) : alpha});
    }
  }
  return pixels;
}

// A grey picture kept as grey and alpha (half the memory) draws the same
// bytes as kept as RGBA, however it is drawn, and again in a new window,
// whose textures are decoded again from the kept files.
TEST_F(PixelTest, GreyPictureDrawsTheSameFromAGreyAndAlphaFileAsFromAnRgbaOne) {
  const std::vector<Rgba> pixels = GreyFrames();
  ASSERT_TRUE(WriteGreyPng(folder.File("grey.png"), 64, 64, pixels));
  std::shared_ptr<c_Image> rgba = LoadFixture("rgba.png", 64, 64, pixels, 32, 32, 4, c_Image::MidHandle);
  std::shared_ptr<c_Image> grey =
      bb_graphics_LoadImage2(String::FromUtf8(folder.File("grey.png")), 32, 32, 4, c_Image::MidHandle);
  ASSERT_NE(rgba, nullptr);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->surface->Depth(), 2);
  auto draw = [](const std::shared_ptr<c_Image>& image) {
    bb_graphics_Cls(30, 90, 150);
    for (int i = 0; i < 40; ++i) {
      bb_graphics_SetColor(255, i % 3 ? 255 : 200, i % 4 ? 255 : 60);
      bb_graphics_SetAlpha(i % 5 == 2 ? 0.45f : 1);
      bb_graphics_SetBlend(i % 7 == 3 ? 1 : 0);
      const float scale = i % 8 == 0 ? 10 : 0.75f + (i % 6) * 0.75f;
      bb_graphics_DrawImage2(image, 20.5f + (i * 53) % 600, 15.25f + (i * 29) % 450, i % 9 == 5 ? 30.0f : 0,
                             i % 10 == 7 ? -scale : scale, scale, i % 4);
    }
  };
  for (const auto& size : {std::pair{640, 480}, std::pair{1001, 563}}) {
    SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second);
    SetWindow(size.first, size.second);
    Render([&] { draw(rgba); });
    const std::vector<unsigned char> from_rgba = frame;
    Render([&] { draw(grey); });
    EXPECT_EQ(grey->surface->Sequence(), glfwGraphicsSeq);
    EXPECT_EQ(DifferingBytes(frame, from_rgba), 0u);
    EXPECT_GT(CountColours(frame), 1000u);
  }
  SetWindow(640, 480);
}

TEST_F(PixelTest, EllipseAndLineCoverTheirShapes) {
  const Colour white{255, 255, 255};
  Render([] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_DrawEllipse(320, 240, 50, 25);
    bb_graphics_DrawLine(10, 400, 100, 400);
  });
  EXPECT_EQ(At(320, 240), white);
  EXPECT_EQ(At(365, 240), white);
  EXPECT_EQ(At(320, 220), white);
  EXPECT_EQ(At(375, 240), kBlack);
  EXPECT_EQ(At(320, 210), kBlack);
  EXPECT_EQ(At(360, 260), kBlack) << "the corner of the box is outside";
  EXPECT_EQ(At(50, 400), white);
  EXPECT_EQ(At(50, 401), kBlack);
}

TEST_F(PixelTest, ReadPixelsGivesTheTopRowFirst) {
  Array<int> column(2 * 480);
  Array<int> marker(3 * 2);
  Render([&] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_DrawRect(0, 0, 640, 1);
    bb_graphics_SetColor(0, 0, 255);
    bb_graphics_DrawRect(0, 479, 640, 1);
    bb_graphics_SetColor(0, 255, 0);
    bb_graphics_DrawRect(5, 10, 1, 1);
    bb_graphics_ReadPixels(column, 0, 0, 2, 480, 0, 0);
    bb_graphics_ReadPixels(marker, 5, 10, 3, 2, 0, 0);
  });
  EXPECT_EQ(static_cast<unsigned>(column[0]), 0xFFFF0000u);
  EXPECT_EQ(static_cast<unsigned>(column[1]), 0xFFFF0000u);
  EXPECT_EQ(static_cast<unsigned>(column[2]), 0xFF000000u);
  EXPECT_EQ(static_cast<unsigned>(column[479 * 2]), 0xFF0000FFu);
  EXPECT_EQ(static_cast<unsigned>(marker[0]), 0xFF00FF00u);
  EXPECT_EQ(static_cast<unsigned>(marker[1]), 0xFF000000u);
  EXPECT_EQ(static_cast<unsigned>(marker[3]), 0xFF000000u);
}

// A 256 x 256 picture, large enough to be drawn in parts: a gradient,
// opaque throughout, or clear but for an opaque disc in the middle.
std::vector<Rgba> LargePicture(bool opaque) {
  std::vector<Rgba> pixels(256 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const bool disc = std::hypot(x - 128.0, y - 128.0) < 24;
      pixels[y * 256 + x] = {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200,
                             static_cast<unsigned char>(opaque || disc ? 255 : 0)};
    }
  }
  return pixels;
}

// A picture at (100, 50) over a blue window.
constexpr Colour kBlue{30, 90, 150};
std::function<void()> DrawOverBlue(const std::shared_ptr<c_Image>& image) {
  return [image] {
    bb_graphics_Cls(kBlue.r, kBlue.g, kBlue.b);
    bb_graphics_DrawImage(image, 100, 50, 0);
  };
}

// Discarding frees the pixels and the texture: drawn again, the surface's
// new texture holds nothing of the picture, and its paint must not be
// taken for it (opaque parts drawn unblended came out as black boxes).
TEST_F(PixelTest, ADiscardedPictureDrawnAgainPaintsNoBoxes) {
  std::shared_ptr<c_Image> image = LoadFixture("opaque.png", 256, 256, LargePicture(true));
  ASSERT_NE(image, nullptr);
  ExpectSameAsDrawnWhole(DrawOverBlue(image));
  EXPECT_EQ(At(110, 60), (Colour{10, 10, 200}));
  image->surface->Discard();
  ExpectSameAsDrawnWhole(DrawOverBlue(image));
  EXPECT_FALSE(At(228, 178) == kBlack) << "a black box where the picture was";
}

// A picture loaded into a surface that already has a texture reaches that
// texture only when a new window makes it again: until then the surface
// draws the picture its texture holds, by that picture's paint.
TEST_F(PixelTest, APictureLoadedIntoADrawnSurfaceDrawsWhatItsTextureHolds) {
  const struct {
    bool was_opaque;
    Colour middle_edge_before, middle_edge_after;  // at (110, 178)
  } cases[] = {{true, {10, 128, 200}, kBlue}, {false, kBlue, {10, 128, 200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.was_opaque ? "opaque, then a disc" : "a disc, then opaque");
    std::shared_ptr<c_Image> image = LoadFixture("before.png", 256, 256, LargePicture(c.was_opaque));
    ASSERT_NE(image, nullptr);
    ExpectSameAsDrawnWhole(DrawOverBlue(image));
    const std::string after = folder.File("after.png");
    ASSERT_TRUE(WritePng(after, 256, 256, LargePicture(!c.was_opaque)));
    ASSERT_TRUE(device->LoadSurface__UNSAFE__(image->surface.get(), String::FromUtf8(after)));

    ExpectSameAsDrawnWhole(DrawOverBlue(image));
    EXPECT_EQ(At(110, 178), c.middle_edge_before) << "the texture still holds the first picture";
    SetWindow(800, 600);
    ExpectSameAsDrawnWhole(DrawOverBlue(image));
    EXPECT_EQ(At(110, 178), c.middle_edge_after) << "the new window's texture holds the second";
    SetWindow(640, 480);
  }
}

TEST_F(PixelTest, PicturesSurviveTheWindowBeingRecreated) {
  std::shared_ptr<c_Image> image = LoadFixture("gradient.png", 13, 7, Gradient());
  ASSERT_NE(image, nullptr);
  auto draw = [&] {
    bb_graphics_Cls(0, 0, 0);
    bb_graphics_DrawImage(image, 100, 50, 0);
  };
  auto at = [this](int x, int y) { return At(x, y); };
  Render(draw);
  ExpectGradientAt(at, 100, 50, kBlack);

  const int sequence = glfwGraphicsSeq;
  game->SetDeviceWindow(800, 600, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
  ASSERT_EQ(glfwGraphicsSeq, sequence + 1);
  Render(draw);
  EXPECT_EQ(frameWidth, 800);
  EXPECT_EQ(image->surface->Sequence(), glfwGraphicsSeq) << "rebuilt from the kept picture file";
  ExpectGradientAt(at, 100, 50, kBlack);

  game->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
  Render(draw);
  ExpectGradientAt(at, 100, 50, kBlack);
}

}  // namespace
