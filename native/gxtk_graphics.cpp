#include "native/gxtk_graphics.h"

#include <GL/gl.h>

#include "native/glfw_game.h"

gxtkGraphics::gxtkGraphics() = default;

int gxtkGraphics::Width() { return BBGlfwGame::GlfwGame()->GetDeviceWidth(); }

int gxtkGraphics::Height() { return BBGlfwGame::GlfwGame()->GetDeviceHeight(); }

int gxtkGraphics::BeginRender() {
  glViewport(0, 0, Width(), Height());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return 1;
}

void gxtkGraphics::EndRender() {}
