#include "running_jump.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace levels {
namespace {

// Frames the run goes on, the jump never pressed, looking for the frame he
// leaves the ledge in: the run-up at half pace (against a conveyor) and the
// fall that follows.
constexpr int kRunFrames = 10 * (kRunUpCells + 1) + kSettleFrames;

// The run-up's start: as far back along the ledge as the hero can stand, up
// to kRunUpCells.
int RunUpStart(const LedgeLevel& level, const LedgeEnd& end) {
  int start = end.x;
  for (int back = 1; back <= kRunUpCells && level.Stands(end.x - end.side * back, end.y); ++back)
    start = end.x - end.side * back;
  return start;
}

// Every press and hold off one ledge end, which the edge's deepest drop and
// deadly press moments gather; nothing when the run never leaves the ledge.
std::optional<RunningJumpEdge> JumpOff(LedgeLevel& level, const LedgeEnd& end) {
  RunningJumpEdge edge;
  static_cast<LedgeEnd&>(edge) = end;
  edge.startX = RunUpStart(level, end);
  // The run without a jump, kept frame by frame so that each press goes on
  // from where the run was.
  level.StandAt(edge.startX, end.y);
  std::vector<LedgeLevel::Play> run;
  for (int frame = 1; frame <= kRunFrames; ++frame) {
    run.push_back(level.Save());
    LedgeFall fall;
    if (level.Step({end.side, false}, fall)) break;
    if (edge.leaveFrame == 0 && !level.Standing()) edge.leaveFrame = frame;
  }
  if (edge.leaveFrame == 0) return std::nullopt;

  std::set<int> deadly_presses;
  auto judge = [&](const LedgeFall& fall, int press) {
    if (!fall.dies) return;
    edge.deepestDrop = std::max(edge.deepestDrop, fall.landY - end.y);
    deadly_presses.insert(press);
  };
  for (int press = 1; press <= static_cast<int>(run.size()); ++press) {
    level.Restore(run[press - 1]);
    LedgeFall fall;
    if (level.Step({end.side, true}, fall) || !level.Jumping()) break;  // too late for a jump
    // Each frame of the way held after the press, a let-go; the last holds on.
    for (int hold = 0;; ++hold) {
      const LedgeLevel::Play held = level.Save();
      judge(level.PlayOut(end.side, 0, true), press);
      level.Restore(held);
      if (hold == kLongestHold) {
        judge(level.PlayOut(end.side, kHeldThroughout, true), press);
        break;
      }
      if (level.Step({end.side, true}, fall)) {  // landed holding on: so does every longer hold
        judge(fall, press);
        break;
      }
    }
  }
  for (int press : deadly_presses) edge.deadlyLeads.push_back(edge.LeadOf(press));
  std::sort(edge.deadlyLeads.begin(), edge.deadlyLeads.end());
  return edge;
}

}  // namespace

LedgeFall PlayRunningJump(const std::string& unpacked, const RunningJumpEdge& edge, int press, int hold) {
  LedgeLevel level(unpacked);
  level.StandAt(edge.startX, edge.y);
  LedgeFall fall;
  for (int frame = 1; frame <= press; ++frame)
    if (level.Step({edge.side, frame == press}, fall)) return fall;
  return level.PlayOut(edge.side, hold, true);
}

std::vector<RunningJumpEdge> RunningJumpEdges(const std::string& unpacked) {
  return JudgeLedgeEnds<RunningJumpEdge>(unpacked, JumpOff);
}

std::string DescribePresses(const std::vector<int>& leads) {
  std::vector<int> before, after;  // frames before the end, and after it
  for (int lead : leads) (lead < 0 ? after : before).push_back(lead < 0 ? -lead : lead);
  std::string text;
  for (const auto& [frames, when] :
       {std::make_pair(&before, " frames before the end"), std::make_pair(&after, " after it")}) {
    if (frames->empty()) continue;
    std::sort(frames->begin(), frames->end());
    if (!text.empty()) text += ", ";
    for (size_t i = 0; i < frames->size();) {
      size_t j = i;
      while (j + 1 < frames->size() && (*frames)[j + 1] == (*frames)[j] + 1) ++j;
      if (i > 0) text += ", ";
      text += std::to_string((*frames)[i]);
      if (j > i) text += "-" + std::to_string((*frames)[j]);
      i = j + 1;
    }
    text += when;
  }
  return text;
}

std::vector<RunningJumpEdge> DeadlyRunningJumps(const std::string& unpacked) {
  return OnlyDeadly(RunningJumpEdges(unpacked));
}

}  // namespace levels
