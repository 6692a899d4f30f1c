// The program's entry: window-system start, the one game object, start-up of
// the runtime and the game, and the main loop.
#pragma once

#include "native/glfw_game.h"

class BBMarmoxGame : public BBGlfwGame {
 public:
  // Runs the whole program; returns only if the loop ever ends by itself.
  static int Main(int argc, char** argv);
};

// Start-up after the game object exists: signals, locale, globals, then the
// game's main, which creates the application object.
int bb_std_main(int argc, char** argv);

// Provided by the program: assigns every global its start value.
int bbInit();
// Provided by the program: creates the application object.
int bbMain();
