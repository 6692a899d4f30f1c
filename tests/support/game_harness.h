// The whole game, headless: the real c_MyApp, started by the program's own
// start-up (bbInit, bbMain) and driven through the real app layer (the
// delegate, the input device, the app module), with
//   - a manual clock: each Update() moves it on by one update (1/60 s);
//   - a window of any size, no real window: Resize() is the player dragging
//     it, and the game's own window changes (F11) are recorded in windows;
//   - a recording render device (device().calls, one line per call) in
//     place of OpenGL; surfaces are still made from the real PNG files of
//     the data folder, their textures recorded by gl();
//   - the real audio device on OpenAL Soft's null output;
//   - input delivered as the window system would: keys, typed characters,
//     the mouse in window pixels, and up to four scripted joysticks;
//   - a fresh temporary working folder, so "./.marmoxstate" is the test's
//     own (StateText / WriteState);
//   - the program's end caught: when the game ends the program (the menu's
//     back, the close key, a fatal error) the process goes on and the game
//     stops; EndStatus() tells the status it asked for.
//
//   GameHarness game;                 // 640 x 480
//   game.Boot();                      // start-up and the first render
//   game.Run(24);                     // 24 x (update, render)
//   game.Press(87); game.Run(1);      // hold W for an update
//   EXPECT_EQ(game.app().Q_Loader, 0);
//   EXPECT_EQ(game.Record(0)[0], -3717.0f);   // first draw record's kind
//
// One harness at a time per process; each one starts from fresh globals.
// With Options::real_renderer the frames go through the real batching
// renderer into gl() instead (device() is then unavailable), which is what
// counting draw calls needs. With Options::real_window they go through it
// into a real GLFW window of the options' size (made before start-up, as
// the executable does; it needs a display) and the real OpenGL, so a test
// can read the frame back; gl() then sees nothing, and the game's own
// window changes replace that window.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/myapp.h"
#include "native/gxtk_audio.h"
#include "tests/graphics/recording_device.h"
#include "tests/graphics/recording_gl.h"
#include "tests/support/exit_trap.h"

class HarnessGame;

class GameHarness {
 public:
  struct Options {
    int width = 640;
    int height = 480;
    bool real_renderer = false;
    bool real_window = false;  // implies real_renderer
  };
  struct Joystick {
    bool connected = false;
    bool buttons[32] = {};
    // Sticks 0 and 1 as the input device reads them (bb_input_JoyX/JoyY):
    // x -1 left .. 1 right; the game counts stick 0 as up when y > 0.4.
    float x[2] = {};
    float y[2] = {};
  };
  struct WindowChange {
    int width, height, flags;
  };
  static constexpr double kUpdateSeconds = 1.0 / 60;

  GameHarness() : GameHarness(Options{}) {}
  explicit GameHarness(const Options& options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Starts the game (devices, OnCreate) and renders its first frame, as the
  // main loop does before any update.
  void Boot();
  // One update, after moving the clock on by one update.
  void Update();
  void Render();
  // n times: Update, then Render.
  void Run(int n);
  // Runs until the asset loader is idle; returns the updates it took, or -1
  // when it was still loading after limit updates.
  int RunUntilLoaded(int limit = 100);
  void Suspend();
  void Resume();
  // The window's new size, seen at the next update or render.
  void Resize(int width, int height);
  void AdvanceClock(double seconds);

  // Input. Keys are framework key codes (87 W, 27 Escape, 122 F11 ...).
  void Press(int key);
  void Release(int key);
  void Type(int character);
  void MoveMouse(float x, float y);  // window pixels
  void MouseButton(bool down);       // button 0, at the mouse position
  Joystick& Pad(int unit);           // changes reach the game at its next update

  // The exit status the game ended the program with (0 to quit, 255 for a
  // fatal error), or nothing while it runs. Once it has ended, every call
  // above that drives the game does nothing. A test in which the game ends
  // without the test asking this fails: the end is never a silent pass.
  std::optional<int> EndStatus();

  // A data file ("sfx/004.wav") that the game will find missing. Set before
  // Boot (or before the loader reaches it).
  void HideDataFile(const std::string& name);

  c_MyApp& app() { return *app_; }
  RecordingDevice& device();
  RecordingGL& gl() { return gl_; }
  gxtkAudio& audio();
  // The draw queue's record i (15 floats).
  std::vector<float> Record(int i);
  int QueuedRecords() { return app_->sprtup / c_MyApp::kRecordFloats; }
  const std::vector<WindowChange>& windows() const;
  // Every data file the game asked for, in order ("common/icons-hd.png").
  std::vector<std::string>& opened();
  const std::string& folder() const { return folder_; }
  // The saved-state file's text, "" when there is none.
  std::string StateText() const;
  void WriteState(const std::string& text) const;

 private:
  // Runs one step of the game unless it has ended; an end inside it is
  // recorded instead of ending the process.
  template <typename Step>
  void Drive(Step&& step);

  ExitTrap exit_trap_;  // made first, gone last: the whole game runs inside it
  std::optional<int> end_status_;
  bool end_asked_ = false;
  Options options_;
  RecordingGL gl_;  // gone after the game: surfaces release textures into it
  std::string folder_;
  std::string previous_folder_;
  std::unique_ptr<HarnessGame> game_;
  std::unique_ptr<RecordingDevice> device_;
  c_MyApp* app_ = nullptr;
  std::set<int> held_keys_;
  float mouse_x_ = 0, mouse_y_ = 0;
};
