// The program's own start-up: every global's start value, then the
// application object.
#include "game/globals.h"
#include "game/myapp.h"
#include "game/screens/credits.h"
#include "modules/marmox/random.h"
#include "modules/tarn/audio.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "modules/tarn/input.h"
#include "native/marmox_game.h"

// Devices and the app start as null and display sizes as zero; only the graphics context and the
// credit text are built here, the rest are plain values.
int bbInit() {
  bb_app__app = nullptr;
  bb_app__delegate = nullptr;
  bb_app__game = BBGame::Game();
  bb_graphics_device = nullptr;
  // The context global holds whatever m_new returns for the freshly created object.
  bb_graphics_context = (new c_GraphicsContext())->m_new();
  c_Image::m_DefaultFlags = 0;
  bb_audio_device = nullptr;
  bb_input_device = nullptr;
  bb_app__devWidth = 0;
  bb_app__devHeight = 0;
  bb_app__displayModes = Array<c_DisplayMode*>();
  bb_app__desktopMode = nullptr;
  bb_graphics_renderDevice = nullptr;
  bb_QLV_overscan = 0;
  bb_app__updateRate = 0;
  bb_QLV_HasMusic = 1;
  bb_QLV_DebugMode = 0;
  bb_QLV_rawscrw = 640;
  bb_QLV_rawscrh = 480;
  bb_QLV_jscrw = 640;
  bb_QLV_jscrh = 480;
  bb_QLV_iCadeControls = 0;
  bb_QLV_Plov_Fullscreen = 0;
  // A fixed seed gives the same random sequence on each run until something reseeds it, as the
  // tracker's arranger does from each tune's seed.
  bb_random_Seed = 1234;
  bb_QLV_CreditText = MakeCreditText();
  bb_QLV_MaxLevs = 16;
  bb_QLV_OnScreenControls = 0;
  bb_QLV_AccelerometerControls = 0;
  return 0;
}

int bbMain() {
  // The application object lives for the whole run.
  (new c_MyApp())->m_new();
  return 0;
}
