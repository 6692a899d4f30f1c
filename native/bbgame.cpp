/*
 * Each wrapper below checks and sets the started and suspended flags before anything reaches the
 * delegate. Deliver runs the delegate's call and turns any exception escaping it into a fatal
 * error.
 */
#include "native/bbgame.h"

#include <ctime>
#include <exception>

// The game most recently constructed; only that same object's destructor clears it.
BBGame* BBGame::_game = nullptr;

BBGame::BBGame() { _game = this; }

BBGame::~BBGame() {
  if (_game == this) _game = nullptr;
}

void BBGame::GetDate(Array<int> date) {
  std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  // Full year and months from 1; the seventh field is always 0. A shorter array takes the first
  // fields, so length 3 gets year, month and day.
  const int fields[] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min,         local.tm_sec,     0};
  for (int i = 0; i < date.Length() && i < 7; ++i) date[i] = fields[i];
}

// With no joysticks, the false answer makes the input device release every unit.
bool BBGame::PollJoystick(int, Array<float>, Array<float>, Array<float>, Array<bool>) { return false; }

void BBGame::Die(const ThrowableObject& exception) { bbDieUncaught(exception.Message()); }

template <typename Call>
void BBGame::Deliver(Call&& call) {
  try {
    call();
  } catch (const ThrowableObject& thrown) {
    Die(thrown);
  } catch (const std::exception& thrown) {
    bbDieUncaught(String(thrown.what()));
  }
  // No collector to run: objects are owned explicitly.
}

void BBGame::StartGame() {
  // A second start is ignored, so the delegate starts once.
  if (_started) return;
  _started = true;
  Deliver([&] { _delegate->StartGame(); });
}

void BBGame::SuspendGame() {
  // Suspend and resume must alternate; a repeated call never reaches the delegate.
  if (!_started || _suspended) return;
  _suspended = true;
  Deliver([&] { _delegate->SuspendGame(); });
}

void BBGame::ResumeGame() {
  if (!_started || !_suspended) return;
  _suspended = false;
  Deliver([&] { _delegate->ResumeGame(); });
}

void BBGame::UpdateGame() {
  // Updating stops while suspended, but rendering and events still reach the delegate.
  if (!_started || _suspended) return;
  Deliver([&] { _delegate->UpdateGame(); });
}

void BBGame::RenderGame() {
  if (!_started) return;
  Deliver([&] { _delegate->RenderGame(); });
}

void BBGame::KeyEvent(int event, int data) {
  if (!_started) return;
  Deliver([&] { _delegate->KeyEvent(event, data); });
}

void BBGame::MouseEvent(int event, int data, float x, float y) {
  if (!_started) return;
  Deliver([&] { _delegate->MouseEvent(event, data, x, y); });
}

void BBGame::TouchEvent(int event, int data, float x, float y) {
  if (!_started) return;
  Deliver([&] { _delegate->TouchEvent(event, data, x, y); });
}

void BBGame::MotionEvent(int event, int data, float x, float y, float z) {
  if (!_started) return;
  Deliver([&] { _delegate->MotionEvent(event, data, x, y, z); });
}

void BBGame::DiscardGraphics() {
  if (!_started) return;
  Deliver([&] { _delegate->DiscardGraphics(); });
}
