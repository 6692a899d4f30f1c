// The staged asset loader: one asset per update in the resolution of the
// window, restarted by a new window size, and a missing file leaves only its
// own slot empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"

namespace {

// Each row is one loader step as the test expects it. For example, step 11 at factor 2 opens
// "menu-hd.png" and leaves imgd[297..299] at 512, 512 and 4, because only the width and height
// grow with the factor.
struct Step {
  int step;
  std::vector<std::string> files;  // without resolution suffix
  int slot;                        // image slot checked, -1 for sounds
  int width, height, frames;       // imgd at factor 1
  bool scaled;                     // imgd grows with the factor
};

// The rows are listed in Q_Loader order, 1 to 24, and the loop below walks them in that order.
// Step 24 opens no file; it only moves Q_Loader to 0.
const Step kSteps[] = {
    {1, {"common/icons.png"}, 97, 32, 32, 16, true},
    {2, {"common/Buttons.png"}, 95, 64, 64, 16, true},
    {3, {"common/dpad.png"}, 94, 32, 32, 16, true},
    {4, {"common/icade.png"}, 92, 64, 64, 2, true},
    {5, {"common/PlovLogo.png", "common/Testcard_Circle.png"}, 91, 256, 256, 1, true},
    {6, {"fonts/shadow_editundo.png"}, 90, 7, 10, 128, false},
    {7, {"sfx/001.wav"}, -1, 0, 0, 0, false},
    {8, {"sfx/095.wav"}, -1, 0, 0, 0, false},
    {9, {"sfx/098.wav"}, -1, 0, 0, 0, false},
    {10, {"sfx/099.wav"}, -1, 0, 0, 0, false},
    {11, {"menu.png"}, 99, 256, 256, 4, true},
    {12, {"logo.png"}, 98, 256, 128, 1, true},
    {13, {"parts.png"}, 96, 8, 8, 16, true},
    {14, {"BadgesA.png"}, 80, 64, 64, 64, true},
    {15, {"IckleBriks.png"}, 2, 16, 16, 64, true},
    {16, {"Obbin.png"}, 1, 16, 32, 32, true},
    {17, {"levels.png"}, 10, 32, 32, 64, false},  // one resolution only
    {18, {"enemy.png"}, 4, 32, 32, 64, true},
    {19, {"IckleBriks2.png"}, 3, 16, 16, 64, true},
    {20, {"sfx/002.wav"}, -1, 0, 0, 0, false},
    {21, {"sfx/003.wav"}, -1, 0, 0, 0, false},
    {22, {"sfx/004.wav"}, -1, 0, 0, 0, false},
    {23, {"sfx/005.wav"}, -1, 0, 0, 0, false},
    {24, {}, -1, 0, 0, 0, false},  // only ends the load
};

// "menu.png" as the game asks for it at a resolution factor.
std::string AtFactor(const std::string& file, int factor, bool one_resolution) {
  // Factor 1, one-resolution pictures and non-".png" files such as the sounds keep their name.
  // Otherwise factor 2 gets "-hd" and any other factor gets "-hd2", so "common/icons.png" at
  // factor 4 becomes "common/icons-hd2.png".
  if (factor == 1 || one_resolution || file.compare(file.size() - 4, 4, ".png") != 0) return file;
  return file.substr(0, file.size() - 4) + (factor == 2 ? "-hd" : "-hd2") + ".png";
}

// The three windows give factors 1, 2 and 4: 630 wide stays at factor 1, 640 wide moves to 2 and
// 1280 x 720 moves to 4.
TEST(Loader, LoadsEverySlotOneStepPerUpdateInTheWindowsResolution) {
  const struct {
    int width, height, factor;
  } windows[] = {{630, 480, 1}, {640, 480, 2}, {1280, 720, 4}};
  for (const auto& window : windows) {
    SCOPED_TRACE(testing::Message() << "factor " << window.factor);
    GameHarness game({window.width, window.height});
    game.Boot();
    // The framework's default font, then what the loading screen shows.
    EXPECT_EQ(game.opened(), std::vector<std::string>({"tarn_font.png",
                                                         AtFactor("common/PlovLogo.png", window.factor, false),
                                                         AtFactor("fonts/shadow_editundo.png", window.factor, false)}));
    for (const Step& step : kSteps) {
      SCOPED_TRACE(testing::Message() << "step " << step.step);
      // Q_Loader must name this row's step before the update runs it. ASSERT stops the walk at the
      // first step out of order, so the rows that follow are not misread.
      ASSERT_EQ(game.app().Q_Loader, step.step);
      // Only the files opened by this one update are compared.
      game.opened().clear();
      game.Run(1);
      std::vector<std::string> expected;
      // Slot 10 is levels.png, the one picture that is never given a resolution suffix.
      for (const std::string& file : step.files) expected.push_back(AtFactor(file, window.factor, step.slot == 10));
      EXPECT_EQ(game.opened(), expected);
      if (step.slot >= 0) {
        // Frame counts never scale; width and height scale only for rows marked scaled.
        const int grow = step.scaled ? window.factor : 1;
        EXPECT_TRUE(game.app().img[step.slot]);
        // imgd holds three floats per slot: width, height, then frames. So slot 97 at factor 4
        // reads 32 * 4 = 128 from imgd[291].
        EXPECT_EQ(game.app().imgd[3 * step.slot], step.width * grow);
        EXPECT_EQ(game.app().imgd[3 * step.slot + 1], step.height * grow);
        EXPECT_EQ(game.app().imgd[3 * step.slot + 2], step.frames);
      }
    }
    // After step 24 the loader rests at 0, which marks the load as finished.
    EXPECT_EQ(game.app().Q_Loader, 0);
    // These are the sound slots loaded in steps 7 to 10 and 20 to 23.
    for (int slot : {1, 2, 3, 4, 5, 95, 98, 99}) EXPECT_TRUE(game.app().sfx[slot]) << "sound " << slot;
    EXPECT_EQ(game.app().Q_Retina, window.factor);
    EXPECT_EQ(game.app().Q_Font, 90);
  }
}

TEST(Loader, EveryStepDrawsTheLoadingScreen) {
  GameHarness game;
  game.Boot();
  for (int step = 1; step <= 24; ++step) {
    game.Run(1);
    // wr grows by 16 on each loading update, so after step n it reads 16 * n.
    ASSERT_EQ(game.app().wr, 16 * step);
    EXPECT_EQ(game.app().Q_CLS_R, 40);
    EXPECT_EQ(game.app().Q_CLS_B, 80);
    EXPECT_EQ(game.QueuedRecords(), 11 + 1 + 1 + 1 + 11);  // rings, disc, band, logo
  }
  // The 25th update belongs to the title menu, so wr stays at 16 * 24 = 384.
  game.Run(1);  // loaded: the title menu has the updates now
  EXPECT_EQ(game.app().wr, 16 * 24);
}

// Ten updates leave the loader at step 11. The resize takes effect at the next Render, which sends
// the loader back to 1 at the new width. The next update loads icons at factor 4 (32 * 4 = 128),
// and steps 2 to 24 then take 23 more updates.
TEST(Loader, ANewWindowSizeRestartsItInTheNewResolution) {
  GameHarness game;
  game.Boot();
  game.Run(10);
  ASSERT_EQ(game.app().Q_Loader, 11);
  game.Resize(1280, 720);
  game.Render();
  EXPECT_EQ(game.app().Q_Loader, 1);
  EXPECT_EQ(game.app().Q_WW, 1280);
  game.opened().clear();
  game.Update();
  EXPECT_EQ(game.opened(), std::vector<std::string>({"common/icons-hd2.png"}));
  EXPECT_EQ(game.app().Q_Retina, 4);
  EXPECT_EQ(game.app().imgd[3 * 97], 128);
  EXPECT_EQ(game.RunUntilLoaded(), 23);
}

// parts.png is step 13 (slot 96) and sfx/004.wav is step 22. All 24 steps still run.
TEST(Loader, AMissingPictureOrSoundLeavesOnlyItsSlotEmpty) {
  GameHarness game({630, 480});
  game.HideDataFile("parts.png");
  game.HideDataFile("sfx/004.wav");
  game.Boot();
  EXPECT_EQ(game.RunUntilLoaded(), 24);
  c_MyApp& app = game.app();
  EXPECT_FALSE(app.img[96]);
  // The width is 8 rather than 32 because the 630-wide window loads at factor 1.
  EXPECT_EQ(app.imgd[3 * 96], 8);  // the sizes are written all the same
  EXPECT_EQ(app.imgd[3 * 96 + 2], 16);
  EXPECT_FALSE(app.sfx[4]);
  EXPECT_TRUE(app.img[4]);
  EXPECT_TRUE(app.sfx[5]);

  // Drawing the empty slot draws nothing; the jump sound is silent.
  app.p_CLS2D(0, 0, 0, 1);
  app.p_DrawImg(96, 100, 100, 0);
  app.p_DrawImg(4, 100, 100, 0);
  // Only the draws from this Render are kept. Slot 96 queues a record, but no surface is drawn for
  // it.
  game.device().drawn_surfaces.clear();
  game.Render();
  EXPECT_EQ(game.device().drawn_surfaces.size(), 1u);
  EXPECT_EQ(game.device().drawn_surfaces[0], app.img[4]->surface.get());
  app.p_PlaySFX(4, 1, 1, 0);
  // Playing the empty sound slot leaves the next channel stopped.
  EXPECT_EQ(game.audio().ChannelState(app.chan[app.LChan]), gxtkAudio::kStopped);
}

// p_LoadSFX pads the slot number with zeros to three digits, so slot 7 opens "sfx/007.wav".
TEST(Loader, SoundFilesAreNumberedWithThreeDigits) {
  GameHarness game;
  game.Boot();
  const struct {
    int slot;
    const char* file;
  } cases[] = {{7, "sfx/007.wav"}, {42, "sfx/042.wav"}, {0, "sfx/000.wav"}, {99, "sfx/099.wav"}};
  for (const auto& c : cases) {
    game.opened().clear();
    game.app().p_LoadSFX(c.slot);
    EXPECT_EQ(game.opened(), std::vector<std::string>({c.file}));
  }
}

}  // namespace
