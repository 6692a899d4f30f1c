// The executable's entry point.
#include "native/marmox_game.h"

int main(int argc, char** argv) {
  BBMarmoxGame::Main(argc, argv);
  return 0;
}
