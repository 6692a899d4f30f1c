// The native game object: the one long-lived object of the platform layer.
//
// BBGame holds the platform-neutral state (delegate, update rate, started and
// suspended flags) and the wrappers through which every game callback passes:
// a wrapper checks the state, changes it, then calls the delegate, so nothing
// reaches the game before it has started and no update runs while it is
// suspended. BBGlfwGame (glfw_game.h) is the desktop implementation.
#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "native/runtime/array.h"
#include "native/runtime/string.h"
#include "native/sys.h"

// Codes of the first argument of the event operations.
enum BBGameEvent {
  kEventKeyDown = 1,
  kEventKeyUp = 2,
  kEventKeyChar = 3,
  kEventMouseDown = 4,
  kEventMouseUp = 5,
  kEventMouseMove = 6,
  kEventTouchDown = 7,
  kEventTouchUp = 8,
  kEventTouchMove = 9,
  kEventMotionAccel = 10,
};

// What the game registers with the native object; every operation does
// nothing here.
class BBGameDelegate {
 public:
  virtual ~BBGameDelegate() = default;
  virtual void StartGame() {}
  virtual void SuspendGame() {}
  virtual void ResumeGame() {}
  virtual void UpdateGame() {}
  virtual void RenderGame() {}
  virtual void KeyEvent(int /*event*/, int /*data*/) {}
  virtual void MouseEvent(int /*event*/, int /*data*/, float /*x*/, float /*y*/) {}
  virtual void TouchEvent(int /*event*/, int /*data*/, float /*x*/, float /*y*/) {}
  virtual void MotionEvent(int /*event*/, int /*data*/, float /*x*/, float /*y*/, float /*z*/) {}
  virtual void DiscardGraphics() {}
};

// A display mode as the platform reports it; the desktop fills only the size.
struct BBDisplayMode {
  int width = 0;
  int height = 0;
  int format = 0;
  int hertz = 0;
  int flags = 0;
};

class BBGame {
 public:
  BBGame();
  virtual ~BBGame();
  BBGame(const BBGame&) = delete;
  BBGame& operator=(const BBGame&) = delete;

  static BBGame* Game() { return _game; }

  virtual void SetDelegate(BBGameDelegate* delegate) { _delegate = delegate; }
  virtual BBGameDelegate* Delegate() { return _delegate; }
  virtual void SetKeyboardEnabled(bool enabled) { _keyboardEnabled = enabled; }
  virtual bool KeyboardEnabled() { return _keyboardEnabled; }
  virtual void SetUpdateRate(int hertz) { _updateRate = hertz; }
  virtual int UpdateRate() { return _updateRate; }
  virtual bool Started() { return _started; }
  virtual bool Suspended() { return _suspended; }
  virtual int Millisecs() { return 0; }
  virtual void GetDate(Array<int> date);
  virtual int CountJoysticks(bool /*update*/) { return 0; }
  virtual bool PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz, Array<bool> buttons);
  virtual void OpenUrl(const String& /*url*/) {}
  virtual void SetMouseVisible(bool /*visible*/) {}
  virtual int GetDeviceWidth() { return 0; }
  virtual int GetDeviceHeight() { return 0; }
  virtual void SetDeviceWindow(int /*width*/, int /*height*/, int /*flags*/) {}
  virtual Array<BBDisplayMode> GetDisplayModes() { return Array<BBDisplayMode>(); }
  virtual std::optional<BBDisplayMode> GetDesktopMode() { return std::nullopt; }
  virtual void SetSwapInterval(int /*interval*/) {}
  virtual String PathToFilePath(const String& path) { return path; }

  // The saved state (state_file.cpp): the file "./.marmoxstate" in the
  // working directory, replaced whole on each save. A state file that is a
  // symbolic link is saved through the link, but only to the file LoadState
  // read through it.
  // SaveState: 0 saved, -1 the file could not be created or is left alone,
  // -2 it could not be written whole or is larger than LoadState reads (the
  // old state is then kept).
  virtual int SaveState(const String& state);
  // The state text; "" when there is none, or when the file cannot be read,
  // is larger than any state the game writes or is not a file at all: such a
  // file is then left alone for the rest of the run (no save replaces it),
  // and so is one this user may not write.
  virtual String LoadState();
  // Files (files.cpp).
  // A whole text file; "" when it cannot be opened.
  virtual String LoadString(const String& path);
  // Null when the mapped path is empty or the file cannot be opened; mode
  // "rb" opens nothing but a regular file, and never waits.
  virtual std::FILE* OpenFile(const String& path, const String& mode);
  // The file name the last OpenFile mapped its path to ("" when the path
  // named no file), so a failed load can say which file it was.
  const String& OpenedFile() const { return _openedFile; }
  // A whole file in a buffer from malloc (the caller frees it with free) and
  // its size in *length; null when the file cannot be opened.
  virtual unsigned char* LoadData(const String& path, int* length);
  // Decoded 8-bit pixels (1 to 4 bytes each, malloc'd: the caller frees them
  // with free), or null. When file is given it receives the picture file's
  // own bytes, from which the pixels can be decoded again.
  virtual unsigned char* LoadImageData(const String& /*path*/, int* /*width*/, int* /*height*/, int* /*depth*/,
                                       std::vector<unsigned char>* /*file*/ = nullptr) {
    return nullptr;
  }
  // Decoded sound samples, interleaved (malloc'd: the caller frees them with
  // free), or null. length counts sample frames, format is bytes per sample.
  virtual unsigned char* LoadAudioData(const String& /*path*/, int* /*length*/, int* /*channels*/, int* /*format*/,
                                       int* /*hertz*/) {
    return nullptr;
  }
  [[noreturn]] virtual void Die(const ThrowableObject& exception);

  // The delegate wrappers.
  virtual void StartGame();
  virtual void SuspendGame();
  virtual void ResumeGame();
  virtual void UpdateGame();
  virtual void RenderGame();
  virtual void KeyEvent(int event, int data);
  virtual void MouseEvent(int event, int data, float x, float y);
  virtual void TouchEvent(int event, int data, float x, float y);
  virtual void MotionEvent(int event, int data, float x, float y, float z);
  virtual void DiscardGraphics();

 protected:
  BBGameDelegate* _delegate = nullptr;
  bool _keyboardEnabled = false;
  int _updateRate = 0;
  bool _started = false;
  bool _suspended = false;
  String _openedFile;

 private:
  // Tells the player once why the state file stays as it is; loaded says
  // whether its state was read all the same. No later save touches it.
  // examined is what the load or save looked at, which the message names.
  void LeaveStateAlone(const sys::LinkChain& examined, const std::string& problem, bool loaded);
  bool _stateLeftAlone = false;
  // Why the state file's name, a link, may not be saved through: "" when it
  // leads to the file LoadState read through a link.
  std::string LinkProblem(const sys::FileInfo& found) const;
  // Tells the player of a failed save, once for each problem.
  void TellFailedSave(const sys::LinkChain& examined, const std::string& problem, const char* outcome);
  // What LoadState found at the state file's name: whether it was a link,
  // and the file it read (the one a save through a link then made).
  bool _stateLinked = false;
  std::optional<sys::FileId> _stateFileId;
  std::set<std::string> _stateFailuresTold;

  // Runs one delegate call; an exception that escapes it is fatal, so none
  // ever unwinds into the window system's C callbacks.
  template <typename Call>
  void Deliver(Call&& call);

  static BBGame* _game;
};
