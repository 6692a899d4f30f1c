// Reference for the start-up benchmark: about the least a GLFW and OpenGL
// program does before its first frame is on the screen. It opens a 640 x 480
// window, clears it to black (the colour of the game's first frame) and
// presents it, then waits until the window is closed or it is killed.
//
// usage: minimal_start
#include <GLFW/glfw3.h>

int main() {
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  GLFWwindow* window = glfwCreateWindow(640, 480, "Minimal start", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(window);
  while (!glfwWindowShouldClose(window)) glfwWaitEvents();
  glfwTerminate();
  return 0;
}
