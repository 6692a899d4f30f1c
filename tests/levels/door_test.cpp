// The exit door stands out from whatever is round it, shut, on every map: a
// player must find it before it opens. The door is four cells of one
// picture, tinted with the same ink as the level's walls (brighter), so its
// own drawing has to set it apart: a dark outline that no tint lifts, between
// its lit leaves and anything lit beside it.
//
// Measured on the real frame (the whole game on a real window, Mesa under the
// test's own X server, 640 x 480 as the level sheet draws it), all round the
// door's edge. At each edge pixel, looking across the edge:
//   - outline: the darker of the door's two outermost pixels;
//   - door: the brightest door pixel 1 to 5 pixels in, within 3 pixels along
//     the edge (the lit door next to that outline);
//   - beside it: the brightest of the 3 pixels just outside (a tile, or the
//     level's dark background).
// The outline shows there when it is darker than the door (door - outline),
// and either darker than what lies outside (beside - outline: a lit tile) or
// the door outshines the outside (door - beside: the dark background). The
// contrast is the smaller of the first and the larger of the other two, in
// luma 0..255; a door passes when its weakest edge pixel reaches
// kLeastContrast.
//
// Each map is measured on its earliest level, as the level sheet shows it,
// and then in every ink and door design a level may be given: the walls,
// floors, conveyors and the shut door all follow the level's ink.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/draw_record.h"
#include "game/gameplay/level_maps.h"
#include "tests/graphics/read_back.h"
#include "tests/levels/difficulty.h"
#include "tests/levels/route_play.h"
#include "tests/support/gameplay_driver.h"
#include "tools/levelcheck/map_text.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kObjectSheet = 3;
constexpr int kFirstDoorFrame = 16;
constexpr int kDoorDesigns = 8;
constexpr int kInks = 7;
constexpr int kLeastContrast = 64;

using Pixels = std::vector<unsigned char>;

int Luma(const Pixels& rgba, int x, int y) {
  const unsigned char* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
  return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

// The window pixels the door covers, first and last inclusive.
struct Box {
  int left = kWidth, top = kHeight, right = -1, bottom = -1;
};

// The door's cells as the frame queued them: each a mid-handled picture of
// 16 x 16 units at its scale; a pixel is drawn when its centre lies inside.
Box DoorBox(const c_MyApp& app) {
  Box box;
  for (int at = 0; at < app.sprtup; at += c_MyApp::kRecordFloats) {
    const DrawRecord record(&app.sprt[at]);
    if (record.Kind() != kObjectSheet || record.Frame() != app.LevDoor + kFirstDoorFrame) continue;
    const float half_w = 8 * std::fabs(record.SizeX()), half_h = 8 * std::fabs(record.SizeY());
    box.left = std::min(box.left, static_cast<int>(std::ceil(record.X() - half_w - 0.5f)));
    box.right = std::max(box.right, static_cast<int>(std::ceil(record.X() + half_w - 0.5f)) - 1);
    box.top = std::min(box.top, static_cast<int>(std::ceil(record.Y() - half_h - 0.5f)));
    box.bottom = std::max(box.bottom, static_cast<int>(std::ceil(record.Y() + half_h - 0.5f)) - 1);
  }
  return box;
}

struct Outline {
  int contrast = 255;  // at the weakest edge pixel
  int x = 0, y = 0;    // that pixel
  int outline = 0, door = 0, beside = 0;
};

std::string Describe(const Outline& o) {
  return "contrast " + std::to_string(o.contrast) + " at (" + std::to_string(o.x) + ", " + std::to_string(o.y) +
         "): outline " + std::to_string(o.outline) + ", door " + std::to_string(o.door) + ", beside it " +
         std::to_string(o.beside);
}

// The door's outline contrast all round its edge (see the top).
Outline MeasureOutline(const Pixels& rgba, const Box& box) {
  struct Side {
    int x, y;  // first edge pixel
    int along_x, along_y;
    int in_x, in_y;  // one pixel inward
    int length;
  };
  const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
  const Side sides[] = {
      {box.left, box.top, 1, 0, 0, 1, w},
      {box.left, box.bottom, 1, 0, 0, -1, w},
      {box.left, box.top, 0, 1, 1, 0, h},
      {box.right, box.top, 0, 1, -1, 0, h},
  };
  auto inside = [&](int x, int y) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; };
  Outline worst;
  for (const Side& s : sides)
    for (int i = 0; i < s.length; ++i) {
      const int x = s.x + s.along_x * i, y = s.y + s.along_y * i;
      const int outline = std::min(Luma(rgba, x, y), Luma(rgba, x + s.in_x, y + s.in_y));
      int door = 0;
      for (int depth = 1; depth <= 5; ++depth)
        for (int along = -3; along <= 3; ++along) {
          const int dx = x + s.in_x * depth + s.along_x * along, dy = y + s.in_y * depth + s.along_y * along;
          if (inside(dx, dy)) door = std::max(door, Luma(rgba, dx, dy));
        }
      int beside = 0;
      for (int depth = 1; depth <= 3; ++depth)
        beside = std::max(beside, Luma(rgba, x - s.in_x * depth, y - s.in_y * depth));
      const int contrast = std::min(door - outline, std::max(beside - outline, door - beside));
      if (contrast < worst.contrast) worst = {contrast, x, y, outline, door, beside};
    }
  return worst;
}

struct Shot {
  std::string name;
  Outline outline;
  Pixels rgba;
};

class Door : public testing::TestWithParam<int> {
 protected:
  Door() : game_(OnARealWindow()) {}

  static GameHarness::Options OnARealWindow() {
    GameHarness::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.real_window = true;
    return options;
  }

  // Replays the frame queued last and measures its door.
  Shot Measure(const std::string& name) {
    game_.Render();
    Shot shot{name, {}, ReadBackFrame(kWidth, kHeight)};
    const Box box = DoorBox(game_.app());
    EXPECT_GT(box.right - box.left, 16) << name << ": no door drawn";
    if (box.right - box.left > 16) shot.outline = MeasureOutline(shot.rgba, box);
    return shot;
  }

  // Keeps the picture of a door that did not stand out.
  static void KeepIfLost(Shot& shot) {
    if (shot.outline.contrast >= kLeastContrast) return;
    for (size_t p = 3; p < shot.rgba.size(); p += 4) shot.rgba[p] = 255;
    stbi_write_png(FailedFramePath("door_" + shot.name + ".png").c_str(), kWidth, kHeight, 4, shot.rgba.data(),
                   kWidth * 4);
  }

  GameHarness game_;
};

TEST_P(Door, StandsOutOnItsEarliestLevelInEveryInkAndDesign) {
  const int slot = GetParam();
  StartGame(game_, 2);
  const LevelPlace place = EarliestLevels(game_.app())[static_cast<size_t>(slot)];
  SetUpLevel(game_, place.type, place.level);
  c_MyApp& app = game_.app();
  const std::string map = levels::SourceFileName(slot);
  const std::string level = std::string(GameTypeName(place.type)) + std::to_string(place.level);

  Shot shown = Measure(level);
  EXPECT_GE(shown.outline.contrast, kLeastContrast)
      << map << ", " << level << " as the level sheet shows it (ink " << app.LevInk << ", door design " << app.LevDoor
      << "): " << Describe(shown.outline);
  KeepIfLost(shown);
  std::printf("%s, %s (ink %d, door design %d): %s\n", map.c_str(), level.c_str(), app.LevInk, app.LevDoor,
              Describe(shown.outline).c_str());

  const GameplaySnapshot first(app);
  Shot weakest;
  for (int ink = 1; ink <= kInks; ++ink)
    for (int design = 0; design < kDoorDesigns; ++design) {
      first.Restore(app);
      app.LevInk = ink;
      app.LevDoor = design;
      StepGameplay(app, 0);
      Shot shot = Measure(level + "_ink" + std::to_string(ink) + "_design" + std::to_string(design));
      if (weakest.name.empty() || shot.outline.contrast < weakest.outline.contrast) weakest = std::move(shot);
    }
  EXPECT_GE(weakest.outline.contrast, kLeastContrast)
      << map << ", weakest in any ink and design: " << weakest.name << ": " << Describe(weakest.outline);
  KeepIfLost(weakest);
  std::printf("%s, weakest in any ink and design: %s: %s\n", map.c_str(), weakest.name.c_str(),
              Describe(weakest.outline).c_str());
}

// Every map with a door: 0..15 and the special map.
std::vector<int> DoorSlots() {
  std::vector<int> slots;
  for (int slot = 0; slot < kLevelMapSlots; ++slot)
    if (slot != kKeylessMapSlot) slots.push_back(slot);
  return slots;
}

INSTANTIATE_TEST_SUITE_P(Maps, Door, testing::ValuesIn(DoorSlots()), [](const testing::TestParamInfo<int>& info) {
  const std::string file = levels::SourceFileName(info.param);
  return file.substr(0, file.size() - 4);
});

}  // namespace
