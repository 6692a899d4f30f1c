// The game's application object. For now it opens the window, keeps it
// black and runs the loop at the game's rate; the other hooks are the
// framework's empty ones.
#pragma once

#include "modules/tarn/app.h"

class c_MyApp : public c_App {
 public:
  static constexpr int kUpdatesPerSecond = 60;

  c_MyApp* m_new() {
    c_App::m_new();
    return this;
  }

  int p_OnCreate() override {
    bb_app_SetUpdateRate(kUpdatesPerSecond);
    return 0;
  }
};
