// The game-over overlay on a real window: with a new score entering the top
// 10, every pixel of the green "New Highscore" text lies inside the blue box
// behind it, clear of its edges, at 640 x 480 and at 1280 x 720.
// With WENDLEFOSS_FRAME_DIR set, the frames are written there as PNG
// (game_over_<w>x<h>.png); a frame that fails is written to the build
// folder's screenshots folder.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "modules/tarn/app.h"
#include "tests/graphics/read_back.h"
#include "tests/support/gameplay_driver.h"

namespace {

// The overlay has reached its place and its full darkness by this update.
constexpr int kSettledEnding = 40;

// The text's ink, (100, 255, 100), is drawn opaque.
bool IsText(const unsigned char* pixel) { return pixel[0] == 100 && pixel[1] == 255 && pixel[2] == 100; }

// The box is (0, 125, 255) at half alpha over the overlay's darkened game,
// which leaves no channel above 0.3 of full: red stays low, blue at least
// half, green between half of 125 and that plus the game's share.
bool IsBox(const unsigned char* pixel) {
  return pixel[0] <= 40 && pixel[1] >= 60 && pixel[1] <= 105 && pixel[2] >= 125;
}

struct Rectangle {
  int left, top, right, bottom;  // pixels, inclusive
};

// The smallest rectangle holding every pixel the test picks; right < left
// when it picks none.
template <typename Picks>
Rectangle Around(const std::vector<unsigned char>& frame, int width, int height, Picks picks) {
  Rectangle r{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!picks(&frame[(static_cast<size_t>(y) * width + x) * 4])) continue;
      r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    }
  }
  return r;
}

struct WindowSize {
  int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class GameOverFrame : public testing::TestWithParam<WindowSize> {};

TEST_P(GameOverFrame, TheNewHighscoreTextLiesInsideItsBox) {
  const auto [width, height] = GetParam();
  GameHarness::Options options;
  options.width = width;
  options.height = height;
  options.real_window = true;
  GameHarness game(options);
  StartGame(game, 1);
  c_MyApp& app = game.app();
  app.Score = 500;  // first in the fresh, empty tables
  app.EndofGame = 1;
  while (app.Ending < kSettledEnding) game.Update();
  game.Render();
  const std::vector<unsigned char> frame = ReadBackFrame(bb_app_DeviceWidth(), bb_app_DeviceHeight());

  const Rectangle text = Around(frame, width, height, IsText);
  const Rectangle box = Around(frame, width, height, IsBox);
  ASSERT_GE(text.right, text.left) << "no text drawn";
  ASSERT_GE(box.right, box.left) << "no box drawn";
  // What the colour picks out is one box: its pixels fill the rectangle
  // round them but for the text and its shadow.
  int box_pixels = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) box_pixels += IsBox(&frame[(static_cast<size_t>(y) * width + x) * 4]);
  }
  const int area = (box.right - box.left + 1) * (box.bottom - box.top + 1);
  EXPECT_GT(box_pixels * 10, area * 7) << "the box pixels are scattered";

  std::printf("text %d..%d x %d..%d, box %d..%d x %d..%d: margins left %d, top %d, right %d, bottom %d\n", text.left,
              text.right, text.top, text.bottom, box.left, box.right, box.top, box.bottom, text.left - box.left,
              text.top - box.top, box.right - text.right, box.bottom - text.bottom);
  // Inside and clear of the box's edges.
  const bool inside = text.left > box.left && text.top > box.top && text.right < box.right && text.bottom < box.bottom;
  EXPECT_TRUE(inside) << "text " << text.left << ".." << text.right << " x " << text.top << ".." << text.bottom
                      << " outside box " << box.left << ".." << box.right << " x " << box.top << ".." << box.bottom;

  const std::string file = "game_over_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  const char* dir = std::getenv("WENDLEFOSS_FRAME_DIR");
  if (dir || !inside) {
    const std::string path = dir ? (std::filesystem::path(dir) / file).string() : FailedFramePath(file);
    EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, frame.data(), width * 4)) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GameOverFrame, testing::Values(WindowSize{640, 480}, WindowSize{1280, 720}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
