// levelcheck: checks every level map the game holds and says what it finds.
//
// usage: levelcheck [--sources MAP_DIR] [--show]
//
// For each of the 18 maps: its keys, door, enemies, hazards, crumbling floors
// and conveyors, then "ok" or each rule it breaks (see map_rules.h). With
// --sources it also checks that the shipped packed maps are exactly the
// readable files in MAP_DIR (so nobody edits one and forgets the other);
// --show draws each map in the readable legend. Exit status 0 when every map
// passes, 1 otherwise, 2 on bad arguments.
//
// Each map's line also counts its deadly walk-offs (walk_off.h): ledge ends
// a hero can walk off, without a jump, into a fall that kills him; and its
// deadly running jumps (running_jump.h): ledge ends he can run at and jump
// off into such a fall. They are not a failure (later maps may keep one as a
// trap); --show lists them, each with the hero's cell at the ledge's end, the
// side he leaves it by and the deepest fatal drop in rows, and for a running
// jump the moments of the press that can kill.
#include <cstdio>
#include <string>
#include <vector>

#include "game/gameplay/level_maps.h"
#include "map_rules.h"
#include "map_text.h"
#include "running_jump.h"
#include "walk_off.h"

namespace {

std::string SlotName(int slot) {
  if (slot == kKeylessMapSlot) return "keyless";
  if (slot == kSpecialMapSlot) return "special";
  char name[16];
  std::snprintf(name, sizeof name, "map %02d", slot);
  return name;
}

void Show(const std::string& unpacked) {
  for (int y = 0; y < levels::kRows; ++y) {
    std::string row;
    for (int x = 0; x < levels::kColumns; ++x)
      row += levels::LegendFromMapChar(unpacked[static_cast<size_t>(y) * levels::kColumns + x]);
    std::printf("    %s\n", row.c_str());
  }
}

const char* SideName(int side) { return side < 0 ? "left" : "right"; }

void ShowWalkOffs(const std::string& name, const std::vector<levels::WalkOffEdge>& deadly) {
  for (const levels::WalkOffEdge& e : deadly)
    std::printf("    deadly walk-off: %s column %d row %d, %s, drop %d\n", name.c_str(), e.x, e.y, SideName(e.side),
                e.deepestDrop);
}

void ShowRunningJumps(const std::string& name, const std::vector<levels::RunningJumpEdge>& deadly) {
  for (const levels::RunningJumpEdge& e : deadly)
    std::printf("    deadly running jump: %s column %d row %d, %s, drop %d, jump pressed %s\n", name.c_str(), e.x,
                e.y, SideName(e.side), e.deepestDrop, levels::DescribePresses(e.deadlyLeads).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string sources;
  bool show = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sources" && i + 1 < argc) {
      sources = argv[++i];
    } else if (arg == "--show") {
      show = true;
    } else {
      std::fprintf(stderr, "usage: levelcheck [--sources MAP_DIR] [--show]\n");
      return 2;
    }
  }

  int failed = 0;
  for (int slot = 0; slot < kLevelMapSlots; ++slot) {
    const char* packed = LevelMapPacked(slot);
    std::string unpacked;
    levels::MapSummary s;
    std::vector<levels::WalkOffEdge> deadly;
    std::vector<levels::RunningJumpEdge> deadly_jumps;
    if (packed == nullptr || !levels::UnpackMap(packed, unpacked)) {
      s.problems.push_back(packed == nullptr ? "no packed text" : "packed text ends on a count letter");
    } else {
      s = levels::CheckMap(unpacked, levels::RoleOfSlot(slot));
      deadly = levels::DeadlyWalkOffs(unpacked);
      deadly_jumps = levels::DeadlyRunningJumps(unpacked);
    }
    if (!sources.empty()) {
      levels::SourceMap source;
      std::string error;
      const std::string path = sources + "/" + levels::SourceFileName(slot);
      if (!levels::ReadSourceMap(path, source, error))
        s.problems.push_back(error);
      else if (source.unpacked != unpacked)
        s.problems.push_back("differs from " + path + " (run levelpack)");
    }
    std::printf("%s: keys %d", SlotName(slot).c_str(), s.keys);
    if (s.doorX >= 0) std::printf(", door %d,%d", s.doorX, s.doorY);
    std::printf(", start %d,%d, enemies %d (%d walking, %d flying, %d vertical)", s.startX, s.startY,
                s.walkers + s.flyers + s.verticals, s.walkers, s.flyers, s.verticals);
    std::printf(
        ", hazards %d standing %d hanging, crumbling %d, conveyors %d, deadly walk-offs %zu, deadly running jumps %zu: "
        "%s\n",
        s.standingHazards, s.hangingHazards, s.crumbling, s.conveyors, deadly.size(), deadly_jumps.size(),
        s.problems.empty() ? "ok" : "FAILED");
    for (const std::string& p : s.problems) std::printf("    %s\n", p.c_str());
    if (show && !unpacked.empty()) {
      Show(unpacked);
      ShowWalkOffs(SlotName(slot), deadly);
      ShowRunningJumps(SlotName(slot), deadly_jumps);
    }
    if (!s.problems.empty()) ++failed;
  }
  std::printf("%d of %d maps pass\n", kLevelMapSlots - failed, kLevelMapSlots);
  return failed == 0 ? 0 : 1;
}
