// The game-stage machine, run once per frame after the HUD: air running
// out, death and lives, the level-end tally into the score, the next level,
// and the end of the game. Also where the music stops and restarts.
//
// GameStage: 0 between levels or after the last life, 1 playing, 2 dying
// (handled in the frame it is set), 3 level complete (tally running).
#include "game/gameplay/frame_steps.h"
#include "game/myapp.h"
#include "game/tracker/qx_player.h"

namespace {

constexpr int kDeathFlashFrames = 4;
constexpr int kTallyAirStep = 50;
constexpr int kTallyPoints = 100;
constexpr int kTuneSpeed = 4;

}  // namespace

namespace gameplay {

void StageStep(c_MyApp& app) {
  if (app.GameStage == 1) {
    if (app.Paused == 0 && app.EndofGame == 0) app.Air -= 1;
    if (app.Air < 1) app.GameStage = 2;
  }

  if (app.GameStage == 2) {
    app.Died = kDeathFlashFrames;
    app.GameStage = 0;
    app.Lives -= 1;
    PlaySound(app, 2);
    if (app.Lives > 0) {
      app.p_GetLevel(app.Level);  // the same level again, from scratch
    } else {
      app.MusicPlayer->p_Qx_Stop(0);
      app.EndofGame = 1;
      app.Died = 0;
    }
  }

  // The tally has no pause test: it runs on while the panel is open.
  if (app.GameStage == 3) {
    app.MusicPlayer->p_Qx_Stop(0);
    // The tone falls as the air drains into the score.
    const float pitch = static_cast<float>(app.Air) / static_cast<float>(app.AirMax) + 0.5f;
    app.p_PlaySFX(3, pitch, 1.0f, 0.0f);
    app.Air -= kTallyAirStep;
    app.Score += kTallyPoints;
    app.k = 1;  // the next level's first frame starts with the door shut
    if (app.Air < 0) {
      app.Level += 1;
      app.GameStage = 0;
      app.p_GetLevel(app.Level);
      if (bb_QLV_HasMusic == 1) {
        app.MusicPlayer->p_Qx_StartTune((app.Level + 3 * app.GameType) % 4, app.Level + 3717 * app.GameType,
                                        kTuneSpeed);
      }
    }
  }
}

}  // namespace gameplay
