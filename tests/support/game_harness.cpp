/*
 * Runs the whole game in-process under a scripted desktop. HarnessGame overrides the clock,
 * sleeping, window changes, joysticks and data file paths of BBGlfwGame. GameHarness owns it,
 * boots the game with the working directory set to a fresh temporary folder, and forwards key,
 * mouse, update and render calls. Each call goes through Drive, which turns an ExitUnwind into a
 * stored end status, after which every driven call does nothing. The destructor frees the app, the
 * delegate's devices and the global device pointers in order, and clears each global so another
 * harness can start in the same process.
 */
#include "tests/support/game_harness.h"

#include <GLFW/glfw3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/input.h"
#include "native/marmox_game.h"

// The desktop game object with its outside world scripted: the clock, the
// window (a size, no pixels, unless the harness has a real one), the
// joysticks and the data folder.
class HarnessGame : public BBGlfwGame {
 public:
  static constexpr int kDesktopWidth = 1920;
  static constexpr int kDesktopHeight = 1080;

  HarnessGame(int width, int height, bool real_window, std::set<int>* held_keys)
      : BBGlfwGame(VideoMode{kDesktopWidth, kDesktopHeight, 8, 8, 8, 60}),
        real_window_(real_window),
        held_keys_(held_keys) {
    // The size is set directly, with no window, unless a real window was asked for; the desktop
    // mode stays 1920 x 1080 either way.
    _width = width;
    _height = height;
    if (real_window_) BBGlfwGame::SetDeviceWindow(width, height, kWindowResizable | kWindowDecorated);
  }
  ~HarnessGame() override {
    if (_window) glfwDestroyWindow(_window);
  }

  // Time advances only through Update and AdvanceClock, so every run sees the same clock; Sleep
  // returns at once, so waits cost no wall time.
  double GetTime() override { return now; }
  void Sleep(double) override {}

  void SetDeviceWindow(int width, int height, int flags) override {
    // A new window first lets go of every held key, as the real one does.
    const std::set<int> held = *held_keys_;
    held_keys_->clear();
    for (int key : held) KeyEvent(kEventKeyUp, key);
    // Every window request is logged for windows(), headless or real.
    windows.push_back({width, height, flags});
    if (real_window_) {
      BBGlfwGame::SetDeviceWindow(width, height, flags);
      return;
    }
    _width = width;
    _height = height;
  }
  // Unlike SetDeviceWindow, this changes the size without releasing keys or logging a window
  // change.
  void Resize(int width, int height) {
    _width = width;
    _height = height;
  }

  int CountJoysticks(bool) override {
    int count = 0;
    while (count < 4 && pads[count].connected) ++count;
    return count;
  }
  bool PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float>, Array<bool> buttons) override {
    if (port < 0 || port >= 4 || !pads[port].connected) return false;
    const GameHarness::Joystick& pad = pads[port];
    for (int s = 0; s < 2; ++s) {
      joyx[s] = pad.x[s];
      joyy[s] = pad.y[s];
    }
    // Copies at most 32 buttons, and leaves the fourth array untouched.
    for (int b = 0; b < buttons.Length() && b < 32; ++b) buttons[b] = pad.buttons[b];
    return true;
  }

  String PathToFilePath(const String& path) override {
    const String data("marmox://data/");
    if (path.StartsWith(data)) {
      const std::string name = path.Slice(data.Length()).ToUtf8();
      // The name after the data prefix is logged even when hidden; a hidden name yields an empty
      // String, and any other path goes to the base class.
      opened.push_back(name);
      if (hidden.count(name)) return String();
    }
    return BBGlfwGame::PathToFilePath(path);
  }

  double now = 0;
  GameHarness::Joystick pads[4];
  std::set<std::string> hidden;
  std::vector<std::string> opened;
  std::vector<GameHarness::WindowChange> windows;

 private:
  bool real_window_;
  std::set<int>* held_keys_;
};

GameHarness::GameHarness(const Options& options) : options_(options) {
  if (options_.real_window) {
    // A real window forces the real renderer, so Boot never swaps in the recording device.
    options_.real_renderer = true;
    EXPECT_TRUE(glfwInit()) << "a real window needs a display";
    SetGLApi(nullptr);  // the real OpenGL of the window's context
  }
  // No sound card: OpenAL Soft mixes into nothing, in real time.
  setenv("ALSOFT_DRIVERS", "null", 1);
  char name[] = "/tmp/wendlefoss-game-XXXXXX";
  // mkdtemp fills in the X's of name in place; on failure folder_ stays empty and the working
  // directory is not changed.
  folder_ = mkdtemp(name) ? name : "";
  previous_folder_ = std::filesystem::current_path().string();
  // StateText and WriteState use the state file in this folder.
  if (!folder_.empty()) std::filesystem::current_path(folder_);

  // The game gets a pointer to held_keys_, so SetDeviceWindow can release the keys that Press
  // recorded.
  game_ = std::make_unique<HarnessGame>(options.width, options.height, options_.real_window, &held_keys_);
  bbInit();
  bbMain();
  // The app exists only once bbMain has run, so it is read here afterwards.
  app_ = static_cast<c_MyApp*>(bb_app__app);
}

GameHarness::~GameHarness() {
  // Fails the test when the game ended but EndStatus was never called.
  if (end_status_ && !end_asked_) {
    ADD_FAILURE() << "the game ended the program with status " << *end_status_
                  << " and the test went on as if it ran (ask EndStatus)";
  }
  c_GameDelegate* delegate = bb_app__delegate;
  // The game's pictures and sounds go before the devices they live on.
  delete app_;
  bb_app__app = nullptr;
  if (delegate) {
    delete delegate->_audio;
    delete delegate->_input;
    // Without the real renderer the delegate's graphics pointer is device_, which the unique_ptr
    // frees, so it is not deleted here.
    if (options_.real_renderer) delete delegate->_graphics;
    delete delegate;
  }
  bb_app__delegate = nullptr;
  bb_audio_device = nullptr;
  bb_input_device = nullptr;
  bb_graphics_device = nullptr;
  delete bb_graphics_context;
  bb_graphics_context = nullptr;
  game_.reset();
  bb_app__game = nullptr;

  std::error_code ignored;
  // The error_code overloads keep teardown from throwing.
  std::filesystem::current_path(previous_folder_, ignored);
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

template <typename Step>
void GameHarness::Drive(Step&& step) {
  // Once the game has ended, every later step is skipped, so a test can keep calling Run
  // harmlessly.
  if (end_status_) return;
  try {
    step();
  } catch (const ExitUnwind& exit) {
    end_status_ = exit.status;
  }
}

std::optional<int> GameHarness::EndStatus() {
  end_asked_ = true;
  return end_status_;
}

void GameHarness::Boot() {
  Drive([&] {
    game_->StartGame();
    if (!options_.real_renderer) {
      // The renderer the delegate made has drawn nothing yet; the pictures
      // it loaded are plain surfaces and stay valid.
      device_ = std::make_unique<RecordingDevice>();
      delete bb_app__delegate->_graphics;
      // The harness keeps ownership of device_; the destructor relies on this when it skips
      // deleting the graphics device.
      bb_app__delegate->_graphics = device_.get();
      bb_graphics_SetGraphicsDevice(device_.get());
    }
  });
  // One render right after starting, so a frame is queued before the first update.
  Render();
}

void GameHarness::Update() {
  Drive([&] {
    game_->now += kUpdateSeconds;
    game_->UpdateGame();
  });
}

void GameHarness::Render() {
  Drive([&] { game_->RenderGame(); });
}

void GameHarness::Run(int n) {
  for (int i = 0; i < n; ++i) {
    Update();
    Render();
  }
}

int GameHarness::RunUntilLoaded(int limit) {
  // Q_Loader is checked before each update: loading that finishes after 3 updates returns 3. It
  // returns the limit if the last allowed update finished loading, and -1 if it never finished.
  for (int updates = 0; updates < limit; ++updates) {
    if (app_->Q_Loader == 0) return updates;
    Run(1);
  }
  return app_->Q_Loader == 0 ? limit : -1;
}

void GameHarness::Suspend() {
  Drive([&] { game_->SuspendGame(); });
}
void GameHarness::Resume() {
  Drive([&] { game_->ResumeGame(); });
}
void GameHarness::Resize(int width, int height) { game_->Resize(width, height); }
void GameHarness::AdvanceClock(double seconds) { game_->now += seconds; }

void GameHarness::Press(int key) {
  Drive([&] {
    // The key is recorded so that a later window change can release it.
    held_keys_.insert(key);
    game_->KeyEvent(kEventKeyDown, key);
  });
}

void GameHarness::Release(int key) {
  Drive([&] {
    held_keys_.erase(key);
    game_->KeyEvent(kEventKeyUp, key);
  });
}

void GameHarness::Type(int character) {
  Drive([&] { game_->KeyEvent(kEventKeyChar, character); });
}

void GameHarness::MoveMouse(float x, float y) {
  Drive([&] {
    mouse_x_ = x;
    mouse_y_ = y;
    // The position is kept so that MouseButton presses at the last moved point.
    game_->MouseEvent(kEventMouseMove, -1, x, y);
  });
}

void GameHarness::MouseButton(bool down) {
  Drive([&] { game_->MouseEvent(down ? kEventMouseDown : kEventMouseUp, 0, mouse_x_, mouse_y_); });
}

// The index is not checked, so the unit must be 0 to 3.
GameHarness::Joystick& GameHarness::Pad(int unit) { return game_->pads[unit]; }

void GameHarness::HideDataFile(const std::string& name) { game_->hidden.insert(name); }

RecordingDevice& GameHarness::device() {
  if (!device_) {
    ADD_FAILURE() << "no recording device: the harness runs the real renderer, or has not booted";
    // Aborts, because there is no device to return.
    std::abort();
  }
  return *device_;
}

gxtkAudio& GameHarness::audio() { return *bb_app__delegate->_audio; }

std::vector<float> GameHarness::Record(int i) {
  std::vector<float> record;
  // Copies kRecordFloats values from sprt starting at i * kRecordFloats; i is not checked against
  // QueuedRecords.
  for (int slot = 0; slot < c_MyApp::kRecordFloats; ++slot) record.push_back(app_->sprt[i * c_MyApp::kRecordFloats + slot]);
  return record;
}

const std::vector<GameHarness::WindowChange>& GameHarness::windows() const { return game_->windows; }

std::vector<std::string>& GameHarness::opened() { return game_->opened; }

std::string GameHarness::StateText() const {
  std::ifstream file(folder_ + "/.marmoxstate", std::ios::binary);
  std::ostringstream text;
  // A state file that was never written gives an empty string.
  text << file.rdbuf();
  return text.str();
}

void GameHarness::WriteState(const std::string& text) const {
  // Replaces the whole file with text.
  std::ofstream(folder_ + "/.marmoxstate", std::ios::binary) << text;
}
