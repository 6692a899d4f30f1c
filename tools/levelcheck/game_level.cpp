/*
 * Builds a map's level on a fresh application object and puts it into play. GameStepScope swaps in
 * an empty input device while it lives, then puts back the previous device and random seed.
 */
#include "game_level.h"

#include "game/gameplay/frame_steps.h"
#include "game/myapp.h"
#include "map_text.h"
#include "modules/marmox/random.h"
#include "modules/tarn/input.h"
#include "modules/tarn/inputdevice.h"
#include "quiet_console.h"

namespace levels {

std::unique_ptr<c_MyApp> BuildGameLevel(const std::string& unpacked) {
  auto app = std::make_unique<c_MyApp>();
  // gw and gh hold the index of the last column and row, not the counts.
  app->gw = kColumns - 1;
  app->gh = kRows - 1;
  app->LevDat = String::FromUtf8(unpacked);
  {
    // The silencing lasts only for the grid build, because QuietConsole is scoped to this block.
    QuietConsole quiet;
    gameplay::BuildGrid(*app);
  }
  // The keyless map ends the game at once; the checker plays on regardless.
  app->GameStage = 1;
  app->Paused = 0;
  app->EndofGame = 0;
  return app;
}

GameStepScope::GameStepScope()
    : device_(std::make_unique<c_InputDevice>()), saved_device_(bb_input_device), saved_seed_(bb_random_Seed) {
  device_->m_new();
  bb_input_SetInputDevice(device_.get());
}

GameStepScope::~GameStepScope() {
  bb_input_SetInputDevice(saved_device_);
  bb_random_Seed = saved_seed_;
}

}  // namespace levels
