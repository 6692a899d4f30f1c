// What reaches the screen: frames rendered through the delegate on a real
// window (Mesa under the test's own X server) and read back before the swap.
// A failing test writes the frame it last read to <test name>.png in the
// working folder, so a person can look at it.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "native/glfw_game.h"
#include "tests/graphics/fixtures.h"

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

  void TearDown() override {
    if (!HasFailure() || frame.empty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        (std::filesystem::current_path() / (std::string(info->test_suite_name()) + "_" + info->name() + ".png"))
            .string();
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
    std::vector<unsigned char> bottom_up(static_cast<size_t>(frameWidth) * frameHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    frame.resize(bottom_up.size());
    const size_t row = static_cast<size_t>(frameWidth) * 4;
    for (int y = 0; y < frameHeight; ++y) {
      std::copy_n(bottom_up.data() + (frameHeight - 1 - y) * row, row, frame.data() + y * row);
    }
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
  EXPECT_EQ(image->surface->Sequence(), glfwGraphicsSeq) << "rebuilt from the kept pixels";
  ExpectGradientAt(at, 100, 50, kBlack);

  game->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
  Render(draw);
  ExpectGradientAt(at, 100, 50, kBlack);
}

}  // namespace
