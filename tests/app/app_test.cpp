// The application layer: registering the one application, the delegate's
// order of device and application calls, and the app module's cached view
// of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/input.h"
#include "tests/graphics/recording_gl.h"
#include "tests/support/exit_trap.h"
#include "tests/support/heap.h"

namespace {

std::vector<std::string> g_calls;  // what happened, in order

// A native game object with a window the test resizes by hand.
class FakeGame : public BBGame {
 public:
  int width = 640, height = 480;
  std::vector<BBDisplayMode> modes;
  int GetDeviceWidth() override { return width; }
  int GetDeviceHeight() override { return height; }
  void SetDeviceWindow(int w, int h, int) override { width = w, height = h; }
  Array<BBDisplayMode> GetDisplayModes() override {
    Array<BBDisplayMode> result(static_cast<int>(modes.size()));
    for (int i = 0; i < result.Length(); ++i) result[i] = modes[i];
    return result;
  }
  std::optional<BBDisplayMode> GetDesktopMode() override { return BBDisplayMode{1920, 1080}; }
};

class RecordingApp : public c_App {
 public:
  int p_OnCreate() override { return Log("create"); }
  int p_OnSuspend() override { return Log("suspend"); }
  int p_OnResume() override { return Log("resume"); }
  int p_OnUpdate() override { return Log("update " + std::to_string(bb_app_DeviceWidth())); }
  int p_OnRender() override { return Log(bb_graphics_renderDevice ? "render in phase" : "render"); }
  int p_OnResize() override { return Log("resize"); }
  int p_OnLoading() override { return Log("loading"); }

 private:
  int Log(const std::string& what) {
    g_calls.push_back(what);
    return 0;
  }
};

class FakeRenderer : public gxtkGraphics {
 public:
  int mode = 1;
  int BeginRender() override {
    g_calls.push_back("device begin");
    return mode;
  }
  void EndRender() override { g_calls.push_back("device end"); }
};

// An audio device that notes suspend and resume. Like the game's, it opens
// OpenAL only at the first update: an open device's mixer threads allocate
// on the heap while a test without updates counts it.
class FakeAudio : public gxtkAudio {
 public:
  FakeAudio() : gxtkAudio(kOpenOnFirstUse) {}
  int Suspend() override {
    g_calls.push_back("audio suspend");
    return 0;
  }
  int Resume() override {
    g_calls.push_back("audio resume");
    return 0;
  }
};

class AppLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    bb_app__app = nullptr;
    bb_app__delegate = nullptr;
    bb_app__devWidth = bb_app__devHeight = 0;
    bb_app__game = &game_;
    app_.m_new();
    delegate_ = bb_app__delegate;
    delegate_->_graphics = &renderer_;
    delegate_->_audio = &audio_;
    delegate_->_input = input_.m_new();
    bb_graphics_context = (new c_GraphicsContext())->m_new();
    bb_graphics_SetGraphicsDevice(&renderer_);
    bb_input_SetInputDevice(&input_);
    bb_app_ValidateDeviceWindow(false);  // as the start of the game does
  }
  // The delegate and the context are the framework's to make and the
  // test's to free: the devices they point at are the fixture's own.
  void TearDown() override {
    delete bb_graphics_context;
    bb_graphics_context = nullptr;
    delete delegate_;
    bb_app__delegate = nullptr;
  }

  RecordingGL gl_;  // the renderer draws into a recording, not a context
  FakeGame game_;
  RecordingApp app_;
  FakeRenderer renderer_;
  FakeAudio audio_;
  c_InputDevice input_;
  c_GameDelegate* delegate_ = nullptr;
};

TEST_F(AppLayerTest, RegistersItsDelegateAndRefusesASecondApplication) {
  EXPECT_EQ(bb_app__app, &app_);
  EXPECT_EQ(game_.Delegate(), bb_app__delegate);

  RecordingApp second;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ExitStatusOf([&] { second.m_new(); }), kFatalExitStatus);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Marmox Runtime Error : App has already been created\n\n");
  EXPECT_EQ(bb_app__app, &app_);
}

TEST_F(AppLayerTest, CloseKeyQuitsAtOnceWithoutSuspendingOrSaving) {
  EXPECT_EQ(ExitStatusOf([&] { delegate_->KeyEvent(kEventKeyDown, kKeyClose); }), 0);
  EXPECT_TRUE(g_calls.empty());                // no suspend, no save
  EXPECT_TRUE(input_.p_KeyDown(kKeyClose));    // recorded before the end
  EXPECT_EQ(ExitStatusOf([&] { delegate_->KeyEvent(kEventKeyDown, kKeyBack); }), 0);
  EXPECT_EQ(ExitStatusOf([&] { delegate_->KeyEvent(kEventKeyUp, kKeyClose); }), -1);  // a release does nothing
}

TEST_F(AppLayerTest, ResizeIsReportedOnceAtTheNextUpdateOrRender) {
  EXPECT_EQ(bb_app_DeviceWidth(), 640);  // taken at start, not reported
  delegate_->UpdateGame();
  EXPECT_EQ(g_calls, std::vector<std::string>({"update 640"}));

  g_calls.clear();
  game_.width = 800, game_.height = 600;  // the player drags the window
  EXPECT_EQ(bb_app_DeviceWidth(), 640);   // not seen until the next update
  delegate_->RenderGame();
  delegate_->UpdateGame();
  const std::vector<std::string> expected = {"resize", "device begin", "render in phase", "device end", "update 800"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(AppLayerTest, ChangingTheWindowReportsTheNewSizeAtOnceWithoutAResize) {
  bb_app_SetDeviceWindow(1024, 768, 6);
  EXPECT_EQ(bb_app_DeviceWidth(), 1024);
  EXPECT_EQ(bb_app_DeviceHeight(), 768);
  delegate_->UpdateGame();
  EXPECT_EQ(g_calls, std::vector<std::string>({"update 1024"}));
}

TEST_F(AppLayerTest, RenderModeChoosesTheHookAndTheRenderPhase) {
  const struct {
    int mode;
    std::vector<std::string> calls;
  } cases[] = {
      {1, {"device begin", "render in phase", "device end"}},
      {0, {"device begin", "render", "device end"}},
      {2, {"device begin", "loading", "device end"}},
  };
  for (const auto& c : cases) {
    g_calls.clear();
    renderer_.mode = c.mode;
    delegate_->RenderGame();
    EXPECT_EQ(g_calls, c.calls) << "mode " << c.mode;
    EXPECT_EQ(bb_graphics_renderDevice, nullptr) << "the render phase must end";
  }
}

TEST_F(AppLayerTest, AWindowWithoutPixelsIsNotRendered) {
  // The one guard against laying out a minimised window: neither the
  // renderer nor the application hears of the frame.
  for (auto size : {std::pair{0, 480}, std::pair{640, 0}, std::pair{0, 0}}) {
    g_calls.clear();
    game_.width = size.first, game_.height = size.second;
    delegate_->RenderGame();
    EXPECT_EQ(g_calls, std::vector<std::string>({"resize"})) << size.first << " x " << size.second;
  }
}

TEST_F(AppLayerTest, SuspendSavesBeforeTheAudioPausesAndResumesAfterIt) {
  delegate_->SuspendGame();
  delegate_->ResumeGame();
  const std::vector<std::string> expected = {"suspend", "audio suspend", "audio resume", "resume"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(AppLayerTest, DisplayModesAreListedOnceEachInFirstSeenOrder) {
  game_.modes = {{640, 480}, {800, 600}, {640, 480}, {1920, 1080}, {800, 600}};
  bb_app_EnumDisplayModes();
  ASSERT_EQ(bb_app__displayModes.Length(), 3);
  EXPECT_EQ(bb_app__displayModes[0]->p_Width(), 640);
  EXPECT_EQ(bb_app__displayModes[1]->p_Height(), 600);
  EXPECT_EQ(bb_app__displayModes[2]->p_Width(), 1920);
  EXPECT_EQ(bb_app_DesktopMode()->p_Width(), 1920);
  EXPECT_EQ(bb_app_DesktopMode()->p_Height(), 1080);
}

TEST_F(AppLayerTest, ListingDisplayModesAgainFreesThePreviousList) {
  game_.modes = {{640, 480}, {800, 600}, {1920, 1080}};
  bb_app_EnumDisplayModes();
  const size_t first = HeapBytesInUse();
  for (int i = 0; i < 1000; ++i) bb_app_EnumDisplayModes();
  EXPECT_LT(long(HeapBytesInUse() - first), kHeapNoise);
  EXPECT_EQ(bb_app__displayModes[1]->p_Width(), 800);
  EXPECT_EQ(bb_app_DesktopMode()->p_Height(), 1080);
}

TEST_F(AppLayerTest, UpdateRateReachesTheNativeGame) {
  bb_app_SetUpdateRate(60);
  EXPECT_EQ(bb_app__updateRate, 60);
  EXPECT_EQ(game_.UpdateRate(), 60);
}

}  // namespace
