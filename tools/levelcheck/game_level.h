// A map's level as the game builds it, on an application object of its own
// that the framework never runs: the checker moves enemies and the hero in it
// with the game's own steps, so it reads walls, floors and off-grid cells
// exactly as a level does.
#pragma once

#include <memory>
#include <string>

class c_MyApp;

namespace levels {

// The grid of an unpacked map built by the game's grid build (its console
// line silenced), with the level in play: stage playing, not paused, and the
// game not over even when the map has no key.
std::unique_ptr<c_MyApp> BuildGameLevel(const std::string& unpacked);

}  // namespace levels
