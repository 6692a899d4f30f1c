// level_sheet: draws every level map as the game shows it, for review: the
// real game on a real window (Mesa under a private Xvfb) sets up the map's
// earliest level (the lowest level number of any game type that shows it:
// colours, enemies and title as a player first meets them) and plays its
// first frame, which is read back.
//
// usage: level_sheet [OUT_DIR]
//
// Writes OUT_DIR/levels.png, all 18 maps at half size in story order (maps 1
// to 15, map 0, the special map, the keyless map), six to a row, and each
// map's frame at full size as OUT_DIR/<map file>.png (map01.png ...).
// OUT_DIR defaults to the build folder's level-sheet/.
#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/gameplay/level_maps.h"
#include "tests/graphics/read_back.h"
#include "tests/levels/difficulty.h"
#include "tests/levels/route_play.h"
#include "tests/support/gameplay_driver.h"
#include "tests/support/xvfb.h"
#include "tools/levelcheck/map_text.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kColumns = 6;
constexpr int kGap = 4;

std::vector<unsigned char> DrawLevel(GameHarness& game, const LevelPlace& place) {
  SetUpLevel(game, place.type, place.level);  // built, its first frame played
  game.Render();
  return ReadBackFrame(kWidth, kHeight);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

// Puts frame, halved (each pixel the mean of four), at (left, top) of sheet.
void PutHalved(std::vector<unsigned char>& sheet, int sheet_width, int left, int top,
               const std::vector<unsigned char>& frame) {
  for (int y = 0; y < kHeight / 2; ++y)
    for (int x = 0; x < kWidth / 2; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += frame[((2 * y + dy) * kWidth + 2 * x + dx) * 4 + c];
        sheet[((top + y) * sheet_width + left + x) * 4 + c] = static_cast<unsigned char>(sum / 4);
      }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: level_sheet [OUT_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argc > 1 ? argv[1] : WENDLEFOSS_LEVEL_SHEET_DIR);
  std::filesystem::create_directories(out);

  pid_t xvfb = -1;
  const std::string display = StartXvfb(&xvfb);
  if (display.empty()) {
    std::fprintf(stderr, "level_sheet: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

  bool written = true;
  {
    GameHarness::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.real_window = true;
    GameHarness game(options);
    StartGame(game, 2);
    const std::vector<LevelPlace> places = EarliestLevels(game.app());

    std::vector<int> order;
    for (int slot = 1; slot < 16; ++slot) order.push_back(slot);
    order.insert(order.end(), {0, kSpecialMapSlot, kKeylessMapSlot});
    const int rows = (static_cast<int>(order.size()) + kColumns - 1) / kColumns;
    const int sheet_width = kColumns * (kWidth / 2 + kGap) + kGap;
    const int sheet_height = rows * (kHeight / 2 + kGap) + kGap;
    std::vector<unsigned char> sheet(static_cast<size_t>(sheet_width) * sheet_height * 4, 0);
    for (size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;

    for (size_t i = 0; i < order.size(); ++i) {
      const int slot = order[i];
      const LevelPlace& place = places[static_cast<size_t>(slot)];
      std::vector<unsigned char> frame = DrawLevel(game, place);
      for (size_t p = 3; p < frame.size(); p += 4) frame[p] = 255;
      std::string name = levels::SourceFileName(slot);
      name = name.substr(0, name.size() - 4) + ".png";
      written = WritePng((out / name).string(), kWidth, kHeight, frame) && written;
      const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      PutHalved(sheet, sheet_width, kGap + column * (kWidth / 2 + kGap), kGap + row * (kHeight / 2 + kGap), frame);
      std::printf("%s: %s %d\n", name.c_str(), GameTypeName(place.type), place.level);
    }
    written = WritePng((out / "levels.png").string(), sheet_width, sheet_height, sheet) && written;
  }
  StopXvfb(xvfb);
  if (!written) {
    std::fprintf(stderr, "level_sheet: cannot write into %s\n", out.string().c_str());
    return 1;
  }
  std::printf("%s\n", (out / "levels.png").string().c_str());
  return 0;
}
