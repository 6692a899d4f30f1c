// A map's level as the game builds it, on an application object of its own
// that the framework never runs: the checker moves enemies and the hero in it
// with the game's own steps, so it reads walls, floors and off-grid cells
// exactly as a level does.
#pragma once

#include <memory>
#include <string>

class c_InputDevice;
class c_MyApp;

namespace levels {

// The grid of an unpacked map built by the game's grid build (its console
// line silenced), with the level in play: stage playing, not paused, and the
// game not over even when the map has no key.
std::unique_ptr<c_MyApp> BuildGameLevel(const std::string& unpacked);

// While it lives, the game's steps read a keyboard and pads that hold
// nothing (a bare application object has no input device of its own, and a
// running game's keys must not steer a checker's hero), and the shared random
// generator, which the grid build reseeds and a landing's sound draws from,
// is left as it was found. Build and step a checker's level inside one.
class GameStepScope {
 public:
  GameStepScope();
  ~GameStepScope();
  GameStepScope(const GameStepScope&) = delete;
  GameStepScope& operator=(const GameStepScope&) = delete;

 private:
  std::unique_ptr<c_InputDevice> device_;
  c_InputDevice* saved_device_;
  int saved_seed_;
};

}  // namespace levels
