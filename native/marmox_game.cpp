#include "native/marmox_game.h"

#include <GLFW/glfw3.h>

#include <clocale>
#include <cstdio>

#include "native/sys.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;

void OnGlfwError(int error, const char* description) {
  std::printf("GLFW Error: err=%i, msg=%s\n", error, description ? description : "");
  std::fflush(stdout);
}

}  // namespace

int bb_std_main(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  sys::SetProgramName(argc > 0 ? argv[0] : nullptr);
  bbInstallSignalHandlers();
  if (!std::setlocale(LC_CTYPE, "en_US.UTF-8")) std::setlocale(LC_CTYPE, "");
  bbInit();
  bbMain();
  return 0;
}

int BBMarmoxGame::Main(int argc, char** argv) {
  glfwSetErrorCallback(OnGlfwError);
  // A pad's hats (d-pads) are read as buttons after its real ones, which is
  // where the joystick profiles expect them.
  glfwInitHint(GLFW_JOYSTICK_HAT_BUTTONS, GLFW_TRUE);
  if (!glfwInit()) {
    std::puts("glfwInit failed");
    bbExit(kFatalExitStatus);
  }
  // Lives until the process ends; nothing tears it down.
  auto* game = new BBMarmoxGame();
  try {
    bb_std_main(argc, argv);
    if (game->Delegate()) game->Run();
  } catch (const ThrowableObject& thrown) {
    glfwTerminate();
    game->Die(thrown);
  }
  glfwTerminate();
  return 0;
}
