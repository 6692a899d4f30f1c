#include "game_level.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "game/gameplay/frame_steps.h"
#include "game/myapp.h"
#include "map_text.h"

namespace levels {
namespace {

// Standard output sent to /dev/null while it lives: the game's grid build
// logs a line, and the checker's output is its report.
class QuietStdout {
 public:
  QuietStdout() : saved_(dup(1)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      close(null);
    }
  }
  ~QuietStdout() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, 1);
      close(saved_);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<c_MyApp> BuildGameLevel(const std::string& unpacked) {
  auto app = std::make_unique<c_MyApp>();
  app->gw = kColumns - 1;
  app->gh = kRows - 1;
  app->LevDat = String::FromUtf8(unpacked);
  {
    QuietStdout quiet;
    gameplay::BuildGrid(*app);
  }
  // The keyless map ends the game at once; the checker plays on regardless.
  app->GameStage = 1;
  app->Paused = 0;
  app->EndofGame = 0;
  return app;
}

}  // namespace levels
