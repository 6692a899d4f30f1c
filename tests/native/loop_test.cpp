// The fixed-rate loop on a manual clock: how many updates each pass runs,
// when it sleeps, and how focus suspends and resumes the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "native/glfw_game.h"

namespace {

// A desktop game whose outside world is scripted: the clock only moves when
// the test (or a render or sleep) moves it, and the window is imaginary.
class ManualLoopGame : public BBGlfwGame {
 public:
  ManualLoopGame() : BBGlfwGame(VideoMode{1920, 1080, 8, 8, 8, 60}) {}

  double now = 100.0;
  int passes_to_run = 0;
  int passes = 0;
  bool focused = true;
  std::vector<bool> waited;   // per pass: did the event pump block?
  std::vector<double> slept;  // seconds asked of each sleep
  std::function<void(int pass)> on_events;

  double GetTime() override { return now; }
  void Sleep(double seconds) override {
    slept.push_back(seconds);
    now += std::trunc(seconds * 1000.0) / 1000.0;
  }
  void SetDeviceWindow(int width, int height, int) override {
    _focus = false;
    _width = width;
    _height = height;
  }

 protected:
  void PumpEvents(bool wait) override {
    waited.push_back(wait);
    if (on_events) on_events(passes - 1);  // the pass's index: its swap is done
  }
  bool WindowFocused() override { return focused; }
  void SwapBuffers() override { ++passes; }
  bool WindowShouldClose() override { return passes >= passes_to_run; }
};

// Counts what the loop asks of the game, pass by pass.
class CountingDelegate : public BBGameDelegate {
 public:
  explicit CountingDelegate(ManualLoopGame& game) : game_(game) {}

  double render_cost = 0.001;
  std::vector<int> updates_per_pass;
  int suspends = 0, resumes = 0, renders = 0;
  std::function<void(int update)> on_update;

  void StartGame() override { game_.SetUpdateRate(60); }
  void RenderGame() override {
    ++renders;
    updates_per_pass.push_back(0);
    game_.now += render_cost;
  }
  void UpdateGame() override {
    ++updates_per_pass.back();
    if (on_update) on_update(++total_updates_);
  }
  void SuspendGame() override { ++suspends; }
  void ResumeGame() override { ++resumes; }

 private:
  ManualLoopGame& game_;
  int total_updates_ = 0;
};

struct LoopFixture : testing::Test {
  ManualLoopGame game;
  CountingDelegate delegate{game};

  void RunPasses(int passes) {
    game.SetDelegate(&delegate);
    game.passes_to_run = passes;
    game.Run();
  }
};

TEST_F(LoopFixture, SlowRenderingAlternatesFourCatchUpUpdatesWithARestart) {
  delegate.render_cost = 0.100;
  RunPasses(10);
  // The first pass starts the schedule with one update. From then on each
  // pass is 100 ms behind: 4 updates, then the schedule restarts from the
  // present and the next pass runs only its first update. 5 updates per 2
  // frames, and no backlog.
  const std::vector<int> expected = {1, 4, 1, 4, 1, 4, 1, 4, 1, 4};
  EXPECT_EQ(delegate.updates_per_pass, expected);
}

TEST_F(LoopFixture, FastRenderingSleepsUntilEachUpdateIsDue) {
  delegate.render_cost = 0.001;
  RunPasses(30);
  for (size_t pass = 1; pass < delegate.updates_per_pass.size(); ++pass) {
    EXPECT_EQ(delegate.updates_per_pass[pass], 1) << "pass " << pass;
  }
  ASSERT_FALSE(game.slept.empty());
  for (double s : game.slept) EXPECT_NEAR(s, 1.0 / 60 - 0.001, 0.0011);
}

TEST_F(LoopFixture, RateZeroRunsOneUpdatePerFrameWithoutSleeping) {
  delegate.on_update = [&](int update) {
    if (update == 1) game.SetUpdateRate(0);
  };
  RunPasses(6);
  const std::vector<int> expected = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(delegate.updates_per_pass, expected);
  EXPECT_TRUE(game.slept.empty());
}

TEST_F(LoopFixture, ARateChangeInsideAnUpdateEndsThatPassCatchUp) {
  delegate.render_cost = 0.100;  // far behind: would run 4 updates
  delegate.on_update = [&](int update) {
    if (update == 3) game.SetUpdateRate(5);
  };
  RunPasses(3);
  // Pass 1 is behind and would catch up with 4 updates; the change in its
  // second update stops it. Pass 2 starts a fresh schedule at 5 per second.
  EXPECT_EQ(delegate.updates_per_pass[1], 2);
  EXPECT_EQ(delegate.updates_per_pass[2], 1);
}

TEST_F(LoopFixture, FocusLossSuspendsOnceAndRegainingItResumes) {
  game.on_events = [&](int pass) {
    if (pass == 3) game.focused = false;
    if (pass == 7) game.focused = true;
  };
  RunPasses(10);
  EXPECT_EQ(delegate.suspends, 1);
  EXPECT_EQ(delegate.resumes, 1);
  EXPECT_EQ(delegate.renders, 10);  // rendering goes on while suspended
  for (int pass = 3; pass < 7; ++pass) EXPECT_EQ(delegate.updates_per_pass[pass], 0) << "pass " << pass;
  for (int pass = 4; pass <= 7; ++pass) EXPECT_TRUE(game.waited[pass]) << "pass " << pass << " should block";
  EXPECT_FALSE(game.waited[8]);
  EXPECT_EQ(delegate.updates_per_pass[7], 1);  // resumed with a fresh schedule
}

TEST_F(LoopFixture, ANewWindowDoesNotSuspendBeforeItsFirstFocus) {
  game.focused = false;  // the window never gets the focus
  RunPasses(5);
  EXPECT_EQ(delegate.suspends, 0);
  for (int pass = 0; pass < 5; ++pass) EXPECT_GE(delegate.updates_per_pass[pass], 1);
}

// The wrappers in front of the delegate.
TEST(GameWrappers, NothingReachesTheDelegateBeforeTheGameStarts) {
  ManualLoopGame game;
  CountingDelegate delegate(game);
  game.SetDelegate(&delegate);

  delegate.updates_per_pass.push_back(0);
  game.RenderGame();
  game.UpdateGame();
  game.SuspendGame();
  EXPECT_EQ(delegate.renders, 0);
  EXPECT_EQ(delegate.updates_per_pass[0], 0);
  EXPECT_EQ(delegate.suspends, 0);

  game.StartGame();
  game.StartGame();  // a second start does nothing
  game.SuspendGame();
  game.SuspendGame();
  game.UpdateGame();  // no updates while suspended
  game.RenderGame();  // but renders go on
  game.ResumeGame();
  EXPECT_EQ(delegate.suspends, 1);
  EXPECT_EQ(delegate.resumes, 1);
  EXPECT_EQ(delegate.renders, 1);
  EXPECT_EQ(delegate.updates_per_pass[1], 0);
  EXPECT_FALSE(game.Suspended());
}

}  // namespace
