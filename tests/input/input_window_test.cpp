// Real key presses, typed into a real window under a private X server with
// xdotool, reach the game's input module through the desktop game object's
// callbacks, the delegate and the input device.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "modules/tarn/app.h"
#include "modules/tarn/input.h"
#include "native/glfw_game.h"
#include "tests/support/xdotool.h"

namespace {

constexpr int kSpace = 32;
constexpr int kKeyA = 65;
constexpr int kLeft = 37;

// The application: runs what the test asks of it inside each update.
class ScriptedApp : public c_App {
 public:
  std::function<void()> on_update = [] {};
  int p_OnUpdate() override {
    on_update();
    return 0;
  }
};

// The real delegate, less the renderer, which this test does not need, and
// with an audio device on OpenAL's null output.
class InputOnlyDelegate : public c_GameDelegate {
 public:
  void StartGame() override {
    setenv("ALSOFT_DRIVERS", "null", 1);
    _audio = new gxtkAudio(gxtkAudio::kOpenOnFirstUse);
    _input = (new c_InputDevice())->m_new();
    bb_input_SetInputDevice(_input);
    bb_app_ValidateDeviceWindow(false);
  }
};

bool Xdotool(const std::string& args) { return RunXdotool(args); }

// Processes window events until the condition holds; false after 5 seconds.
bool PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    glfwPollEvents();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class InputWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(glfwInit());
    game_ = new BBGlfwGame();
    bb_app__game = game_;
    bb_app__app = &app_;
    game_->SetDelegate(&delegate_);
    game_->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    game_->StartGame();
    ASSERT_NE(bb_input_device, nullptr);
    Focus();
  }

  void TearDown() override {
    Xdotool("keyup space Left a");
    bb_input_SetInputDevice(nullptr);
    delete delegate_._input;
    delete delegate_._audio;
    bb_app__app = nullptr;
    bb_app__game = nullptr;
    delete game_;
    glfwTerminate();
  }

  void Focus() {
    // The only window on this private server with the game's title.
    ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name '^Wendlefoss$' windowfocus --sync %1"));
    ASSERT_TRUE(PumpUntil([&] { return glfwGetWindowAttrib(game_->GetGLFWwindow(), GLFW_FOCUSED) != 0; }));
  }

  BBGlfwGame* game_ = nullptr;
  ScriptedApp app_;
  InputOnlyDelegate delegate_;
};

TEST_F(InputWindowTest, KeyPressesReachKeyDownAndKeyHit) {
  ASSERT_TRUE(Xdotool("keydown space"));
  ASSERT_TRUE(PumpUntil([] { return bb_input_device->p_KeyDown(kSpace); }));
  int updates = 0;
  app_.on_update = [&] {
    ++updates;
    EXPECT_TRUE(bb_input_KeyDown(kSpace));
    EXPECT_EQ(bb_input_KeyHit(kSpace), 1);
  };
  game_->UpdateGame();
  ASSERT_EQ(updates, 1);

  ASSERT_TRUE(Xdotool("keyup space"));
  ASSERT_TRUE(PumpUntil([] { return !bb_input_device->p_KeyDown(kSpace); }));

  // Two taps of A between updates: two hits, two typed characters.
  ASSERT_TRUE(Xdotool("key a a"));
  int chars = 0;
  ASSERT_TRUE(PumpUntil([&] { return bb_input_device->p_KeyHit(kKeyA) == 2 && !bb_input_device->p_KeyDown(kKeyA); }));
  app_.on_update = [&] {
    EXPECT_EQ(bb_input_KeyHit(kSpace), 0);
    EXPECT_FALSE(bb_input_KeyDown(kSpace));
    EXPECT_EQ(bb_input_KeyHit(kKeyA), 2);
    EXPECT_FALSE(bb_input_KeyDown(kKeyA));
    while (int c = bb_input_GetChar()) {
      EXPECT_EQ(c, 'a');
      ++chars;
    }
  };
  game_->UpdateGame();
  EXPECT_EQ(chars, 2);
}

TEST_F(InputWindowTest, AWindowChangeReleasesHeldKeysMidUpdate) {
  ASSERT_TRUE(Xdotool("keydown Left"));
  ASSERT_TRUE(PumpUntil([] { return bb_input_device->p_KeyDown(kLeft); }));
  bool before = false, after = true;
  app_.on_update = [&] {
    before = bb_input_KeyDown(kLeft);
    bb_app_SetDeviceWindow(800, 600, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    after = bb_input_KeyDown(kLeft);
  };
  game_->UpdateGame();
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(bb_app_DeviceWidth(), 800);
}

}  // namespace
