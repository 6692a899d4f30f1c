// The game's one application object: every piece of game-side state and
// every operation of the game, from start-up to the last queued sprite.
//
// The class is defined across files by role (see the README's game/ layout):
// lifecycle.cpp (construction, start-up, suspend and resume, full screen),
// assets.cpp (image and sound slots, the staged loader), draw_queue.cpp and
// render_pass.cpp (drawing), controls.cpp, update.cpp (the per-frame
// dispatch), sound_effects.cpp, text.cpp (bitmap text), saved_state.cpp,
// and the gameplay/, screens/ and tracker/ folders.
//
// Fields keep the game's short names and are declared in one fixed order.
// The one-letter int fields a..z (no i, j) are shared scratch: a method may
// leave a result in one for its caller (the rank finder leaves it in n), so
// they are fields, not locals.
//
// Fixed sizes: 100 image slots, 100 sound slots, 2500 draw records of 15
// floats (2499 usable), 25 settings, 150 score entries, 256 badges, 20
// virtual buttons, 10 touch points, 33 effect channels.
#pragma once

#include <memory>
#include <vector>

#include "game/draw_record.h"
#include "game/globals.h"
#include "game/text_layout.h"
#include "modules/tarn/app.h"
#include "modules/tarn/audio.h"
#include "modules/tarn/image.h"
#include "native/runtime/array.h"
#include "native/runtime/string.h"

class c_QxPlayer;

// The value that marks an argument as not given, and the coordinates of a
// finger that is up.
constexpr int kNotGiven = -3717;

// Game modes (GameMode).
constexpr int kModeTitle = 1;
constexpr int kModeGameEnded = 2;
constexpr int kModeQuit = 4;
constexpr int kModeClickToStart = 5;
constexpr int kModePlaying = 10;
constexpr int kModeNewGame = 11;

class c_MyApp : public c_App {
 public:
  static constexpr int kImageSlots = 100;
  static constexpr int kSoundSlots = 100;
  static constexpr int kRecordFloats = 15;
  static constexpr int kQueueFloats = 37500;                         // room for 2500 records
  static constexpr int kQueueLimit = kQueueFloats - kRecordFloats;  // so 2499 are ever queued
  static constexpr int kEffectVoices = 24;                           // effects rotate over channels 0..23
  static constexpr int kUpdatesPerSecond = 60;
  static constexpr int kSuspendedUpdatesPerSecond = 5;

  c_MyApp();
  ~c_MyApp() override;
  c_MyApp(const c_MyApp&) = delete;
  c_MyApp& operator=(const c_MyApp&) = delete;

  c_MyApp* m_new();

  // --- Lifecycle (lifecycle.cpp)
  int p_OnCreate() override;
  int p_OnSuspend() override;
  int p_OnResume() override;
  int p_OnUpdate() override;  // update.cpp
  int p_OnRender() override;  // render_pass.cpp
  static int m_FullscreenFlip();

  // --- Sound effects (sound_effects.cpp)
  int p_PlaySFX(int fs, float fpitch, float fvol, float fpan);

  // --- Draw queue (draw_queue.cpp)
  int p_ResetDraw();
  int p_CLS2D(float fr, float fg, float fb, float fa);
  int p_SetSize(float fx, float fy = kNotGiven);
  int p_Alpha(float fa);
  int p_SetCol(float fr, float fg, float fb, float fa = kNotGiven);
  int p_SetRot(float fr);
  int p_Ink(int fn, float fbright, int DefDo = 0);
  int p_DrawImg(int fi, float fx, float fy, float ff);
  int p_Rect(float fx, float fy, float fw, float fh);
  int p_Oval(float fx, float fy, float fw, float fh);
  // Appends one record (slots 0..7 and the colour) unless the queue is full.
  int QueueRecord(float kind, float fx, float fy, float s4, float s5, float frame);
  // The order the render pass replays the queue in, into replayOrder as
  // indexes into sprt (replay_order.cpp); ox, oy as the render pass offsets.
  void OrderReplay(float ox, float oy);

  // --- Controls (controls.cpp)
  int p_PlayKey(int fn, int fAllowStick, int fController);
  int p_PlayKeyAll(int fn, int fAllowStick);
  float p_StickX(int fn, int fController);
  float p_StickY(int fn, int fController);
  int p_iCade(int fn);
  int p_MouseIn(float fx, float fy, float fw, float fh);
  int p_MouseIn_Centered(float fx, float fy, float fw, float fh);
  int p_MouseIn_Radius(float fx, float fy, float fw, float fh);

  // --- Per-frame dispatch (update.cpp)
  int p_LoadGame();

  // --- Asset slots and the staged loader (assets.cpp, pixel_grab.cpp)
  int p_Reload();
  int p_LoadImg(int fi, const String& file, int width, int height, int frames, int flags);
  int p_LoadImgRaw(int fi, const String& file, int width, int height, int frames, int flags);
  int p_LoadFont(int fi, const String& file, int advance, int lineheight);
  int p_LoadSFX(int fs);
  int p_Loader();
  int p_GrabImageData(int fimg, int fframe);
  int p_Loader_WordList();

  // --- Bitmap text and saved state (text.cpp, saved_state.cpp)
  int p_Text(float fx, float fy, const String& ftxt, float fc, float fcy, int plusfont);
  // What p_Text lays its text out with: the font's metrics and the current
  // scale, turn and icon row.
  text_layout::TextStyle CurrentTextStyle() const;
  String p_rstr(int fn, int fd, const String& ftxt);
  int p_Save();
  int p_Load();

  // --- Gameplay (gameplay/)
  String p_GetLevDat(int fn);
  String p_Quabrunch(const String& fIn);
  int p_isFloor(int fa, int fb);
  int p_isSolid(int fa, int fb);
  int p_Rand(float fa, float fb);
  int p_GetLevel(int fn);
  int p_Game();
  int p_Poof(float fx, float fy, int fi, int fm);

  // --- Screens (screens/)
  int p_WaitStart(int fn);  // loading screen and start screen
  int p_OuyaQuit();
  int p_Menu();
  int p_Button(int fi, float fx, float fy, int ff);
  int p_Button0(int fi, float fx, float fy, int ff);
  int p_InGame();
  int p_PauseMenu();
  int p_LoadMenu();
  String p_MyNth();
  int p_GameOver();
  int p_GC_PostScore(int fType, int fScore);
  int p_GC_Badges();
  int p_CreditBox();
  String p_BadgeID(int fn);
  String p_BadgeName(int fn);
  String p_BadgeDetail(int fn);
  int p_BadgesBox();
  int p_ShowBadges();

  // --- Fields, in their fixed order (172)
  c_QxPlayer* MusicPlayer = nullptr;
  int Score = 0;
  int ShowScore = 0;
  int EndofGame = 0;
  int Ending = 0;
  int Air = 0;
  int AirMax = 0;
  int Level = 0;
  int Lives = 0;
  int GameStage = 0;
  int Died = 0;
  Array<int> Grid = Array<int>(40960);
  int ID = 0;
  int ID2 = 0;
  int CogOpt = 1;
  Array<float> plr = Array<float>(512);
  int JumpHold = 0;
  int gw = 0;
  int gh = 0;
  int cx = 0;
  int cy = 0;
  int Dance = 0;
  int Dancer = 0;
  int LevInk = 0;
  int LevImg = 0;
  int LevFloor = 0;
  int LevKey = 0;
  int LevKill = 0;
  int LevDoor = 0;
  int BadInk = 0;
  String LevName;
  String TuneName;
  int KeyPadMouse = 0;
  int OptionsOn = 0;
  int px = 0;
  int py = 0;
  float pox = 0;
  float poy = 0;
  int pd = 0;
  int panim = 0;
  int pjump = 0;
  float pdx = 0;
  float pdy = 0;
  int pshow = 0;
  float pfall = 0;
  int pFloor = 0;
  float pFell = 0;
  int pFellDid = 0;
  float FallHeight = 6.5f;
  int wr = 0;
  int GameMode = 0;
  int GameType = 0;
  int MenuIn = 0;
  float BarWide = 0;
  float MenuScroll = 0;
  float MenuScrollAim = 0;
  float MenuAccel = 0;
  int MenuSelect = 0;
  float CogSpin = 0;
  int CreditsOn = 0;
  int CreditsIn = 0;
  int credx = 0;
  int credy = 0;
  float credscrA = 0;
  int credscrB = 0;
  String LevDat;
  int BadgesOn = 0;
  int BadgesIn = 0;
  float BadgesScr = 0;
  float BadgesAimScr = 0;
  int ToSprites = 0;
  int Orientation = 0;
  int lmsr = 0;
  int lmsu = 0;
  int fpsr = 0;
  int fpsu = 0;
  int fpsra = 0;
  int fpsua = 0;
  Array<float> Part = Array<float>(2048);
  Array<std::shared_ptr<c_Sound>> sfx = Array<std::shared_ptr<c_Sound>>(kSoundSlots);
  Array<int> chan = Array<int>(33);
  int LChan = 0;
  Array<int> Set = Array<int>(25);
  Array<int> High = Array<int>(150);
  Array<bool> Badge = Array<bool>(256);
  Array<std::shared_ptr<c_Image>> img = Array<std::shared_ptr<c_Image>>(kImageSlots);
  Array<int> imgd = Array<int>(kImageSlots * 3);
  Array<float> sprt = Array<float>(kQueueFloats);
  int sprtup = 0;
  // The replay order of the queue, and whether records of one picture sheet
  // may be drawn together out of queue order (a test turns it off to draw
  // the queue as queued, for comparison).
  std::vector<int> replayOrder;
  bool GroupSheets = true;
  int Paused = 0;
  int PausedIn = 0;
  int PausedMove = 0;
  int PausedMenu = 0;
  int LevelLoading = 0;
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0, k = 0, l = 0, m = 0, n = 0;
  int o = 0, p = 0, q = 0, r = 0, s = 0, t = 0, u = 0, v = 0, w = 0, x = 0, y = 0, z = 0;
  int mx = 0;
  int my = 0;
  int mcx = 0;
  int mcy = 0;
  int mwx = 0;
  int mwy = 0;
  int md = 0;
  int mdAll = 0;
  int mdAll2 = 0;
  int mdel = 0;
  int mdis = 0;
  int kdis = 0;
  int wlx = 0;
  int wly = 0;
  int wlb = 0;
  int wlbyte = 0;
  Array<int> WordBank = Array<int>(5);
  Array<int> tx = Array<int>(10);
  Array<int> ty = Array<int>(10);
  Array<int> td = Array<int>(10);
  Array<int> but = Array<int>(20);
  int DPadX = 0;
  int DPadY = 0;
  float DPadZ = 0;
  Array<int> BadgeGet = Array<int>(15);
  Array<int> BadgeTick = Array<int>(15);
  float scaleX = 0;
  float scaleY = 0;
  int Q_Loader = 0;
  int Q_WW = 0;
  int Q_WH = 0;
  float Q_AX = 0;
  float Q_AY = 0;
  float Q_AXU = 0;
  float Q_AYU = 0;
  float Q_AX_Level = 0;
  float Q_AY_Level = 0;
  int Q_Font = 0;
  float Q_CLS_R = 0;
  float Q_CLS_G = 0;
  float Q_CLS_B = 0;
  float Q_CLS_A = 0;
  float Q_Scale_X = 0;
  float Q_Scale_Y = 0;
  float Q_Rot = 0;
  float Q_R = 0;
  float Q_G = 0;
  float Q_B = 0;
  float Q_A = 0;
  int Q_Retina = 0;
  float Q_RetinaD = 0;
  Array<int> DataBuffer = Array<int>(16384);
  int DataGrab = 0;
  int DataGrabImg = 0;

  // --- Fields of this game's own, after the fixed ones
  // Whether p_LoadMenu entered the last finished game's score into its top
  // 10: the game-over overlay still asks while it fades over the menu, when
  // the table holds the score and can no longer tell.
  bool ScoreEntered = false;
};
