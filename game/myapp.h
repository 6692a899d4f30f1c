// The game's application object. For now it opens the window and keeps it
// black: every hook is the framework's empty one.
#pragma once

#include "modules/tarn/app.h"

class c_MyApp : public c_App {
 public:
  c_MyApp* m_new() {
    c_App::m_new();
    return this;
  }
};
