// Image and sound slots and the staged loader: every asset has a numbered
// slot, and the loader fills one slot per update behind the loading screen,
// so each update stays short and the screen keeps turning.
//
// Images come in three resolutions, chosen from the window size when the
// loader runs: factor 1 ("name.png"), 2 when the width or height is above
// 630 ("name-hd.png"), 4 when above 1230 ("name-hd2.png"); the larger files
// hold the same frames at 2 or 4 times the pixels. The level pictures are
// always read at factor 1.
#include "game/letter_advance.h"
#include "game/myapp.h"
#include "modules/tarn/graphics.h"

namespace {

constexpr int kFontSlot = 90;
constexpr int kLogoSlot = 93;
constexpr int kFontCells = 128;
constexpr int kFontCell = letter_advance::kGameFontCell;
constexpr int kFontAdvance = letter_advance::kGameFontAdvance;
constexpr int kFontLineHeight = 10;
constexpr int kMidHandle = 1;

// Strictly above these sizes (in width or height) the next factor is read.
constexpr int kHdAbove = 630;
constexpr int kHd2Above = 1230;

struct ImageAsset {
  int slot;
  const char* file;
  int width, height, frames, flags;
};

constexpr ImageAsset kIcons = {97, "common/icons", 32, 32, 16, kMidHandle};
constexpr ImageAsset kButtons = {95, "common/Buttons", 64, 64, 16, kMidHandle};
constexpr ImageAsset kDPad = {94, "common/dpad", 32, 32, 16, kMidHandle};
constexpr ImageAsset kICade = {92, "common/icade", 64, 64, 2, kMidHandle};
constexpr ImageAsset kLogo = {kLogoSlot, "common/PlovLogo", 256, 256, 1, kMidHandle};
constexpr ImageAsset kTestcard = {91, "common/Testcard_Circle", 256, 256, 1, kMidHandle};
constexpr ImageAsset kMenu = {99, "menu", 256, 256, 4, kMidHandle};
constexpr ImageAsset kTitleLogo = {98, "logo", 256, 128, 1, kMidHandle};
constexpr ImageAsset kParticles = {96, "parts", 8, 8, 16, kMidHandle};
constexpr ImageAsset kBadges = {80, "BadgesA", 64, 64, 64, kMidHandle};
constexpr ImageAsset kBricks = {2, "IckleBriks", 16, 16, 64, kMidHandle};
constexpr ImageAsset kHero = {1, "Obbin", 16, 32, 32, kMidHandle};
constexpr ImageAsset kLevels = {10, "levels", 32, 32, 64, 0};
constexpr ImageAsset kEnemies = {4, "enemy", 32, 32, 64, kMidHandle};
constexpr ImageAsset kBricks2 = {3, "IckleBriks2", 16, 16, 64, kMidHandle};
constexpr char kFontFile[] = "fonts/shadow_editundo";

int RetinaFactor() {
  const int w = bb_app_DeviceWidth(), h = bb_app_DeviceHeight();
  if (w > kHd2Above || h > kHd2Above) return 4;
  if (w > kHdAbove || h > kHdAbove) return 2;
  return 1;
}

// The loader reads the factor that suits the window it finds now.
void FollowWindow(c_MyApp& app) {
  app.Q_Retina = RetinaFactor();
  app.Q_RetinaD = 1.0f / app.Q_Retina;
}

String ResolutionSuffix(int retina) { return String(retina == 4 ? "-hd2" : retina == 2 ? "-hd" : ""); }

}  // namespace

int c_MyApp::p_Reload() {
  Q_CLS_R = Q_CLS_G = Q_CLS_B = 0;
  Q_CLS_A = 1;
  FollowWindow(*this);
  // The loading screen draws the logo and the font from its first step.
  p_LoadImg(kLogo.slot, kLogo.file, kLogo.width, kLogo.height, kLogo.frames, kLogo.flags);
  p_LoadFont(kFontSlot, kFontFile, kFontAdvance, kFontLineHeight);
  Q_Loader = 1;
  return 0;
}

int c_MyApp::p_LoadImg(int fi, const String& file, int width, int height, int frames, int flags) {
  return p_LoadImgRaw(fi, file + ResolutionSuffix(Q_Retina), width * Q_Retina, height * Q_Retina, frames, flags);
}

int c_MyApp::p_LoadImgRaw(int fi, const String& file, int width, int height, int frames, int flags) {
  img[fi] = nullptr;  // the old picture goes first
  img[fi] = bb_graphics_LoadImage2(file + String(".png"), width, height, frames, flags);
  imgd[3 * fi] = width;
  imgd[3 * fi + 1] = height;
  imgd[3 * fi + 2] = frames;
  return 0;
}

int c_MyApp::p_LoadFont(int fi, const String& file, int advance, int lineheight) {
  p_LoadImg(fi, file, kFontCell, kFontCell, kFontCells, kMidHandle);
  // The text layout works in virtual units, so the metrics stay unscaled.
  imgd[3 * fi] = advance;
  imgd[3 * fi + 1] = lineheight;
  Q_Font = fi;
  return 0;
}

int c_MyApp::p_LoadSFX(int fs) {
  const char* pad = fs < 10 ? "00" : fs < 100 ? "0" : "";
  const String file = String("sfx/") + String(pad) + String::FromInt(fs) + String(".wav");
  sfx[fs] = std::shared_ptr<c_Sound>(bb_audio_LoadSound(file));
  return 0;
}

int c_MyApp::p_Loader() {
  // A restarted loader follows the window it finds now.
  FollowWindow(*this);

  auto load = [&](const ImageAsset& asset) {
    p_LoadImg(asset.slot, asset.file, asset.width, asset.height, asset.frames, asset.flags);
  };
  switch (Q_Loader) {
    case 1: load(kIcons); break;
    case 2: load(kButtons); break;
    case 3: load(kDPad); break;
    case 4: load(kICade); break;
    case 5:
      load(kLogo);
      load(kTestcard);
      break;
    case 6: p_LoadFont(kFontSlot, kFontFile, kFontAdvance, kFontLineHeight); break;
    case 7: p_LoadSFX(1); break;
    case 8: p_LoadSFX(95); break;
    case 9: p_LoadSFX(98); break;
    case 10: p_LoadSFX(99); break;
    case 11: load(kMenu); break;
    case 12: load(kTitleLogo); break;
    case 13: load(kParticles); break;
    case 14: load(kBadges); break;
    case 15: load(kBricks); break;
    case 16: load(kHero); break;
    case 17:
      p_LoadImgRaw(kLevels.slot, kLevels.file, kLevels.width, kLevels.height, kLevels.frames, kLevels.flags);
      break;
    case 18: load(kEnemies); break;
    case 19: load(kBricks2); break;
    case 20: p_LoadSFX(2); break;
    case 21: p_LoadSFX(3); break;
    case 22: p_LoadSFX(4); break;
    case 23: p_LoadSFX(5); break;
    default: Q_Loader = 0; break;  // step 24: every slot is loaded
  }
  if (Q_Loader > 0) Q_Loader += 1;
  p_WaitStart(1);
  return 0;
}
