// The game's bitmap text: the glyph records p_Text queues with the loaded
// font's metrics and the current draw state, and p_rstr's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"

namespace {

// The font slot Q_Font holds after loading; each glyph record carries it as its kind.
constexpr int kFontSlot = 90;
constexpr char16_t kIcon = 172;

struct Queued {
  float kind, x, y, frame;
};

// Only columns 0, 1, 2 and 6 of each queued record are kept: kind, position and frame, the font
// cell drawn.
std::vector<Queued> Glyphs(GameHarness& game) {
  std::vector<Queued> glyphs;
  for (int i = 0; i < game.QueuedRecords(); ++i) {
    const std::vector<float> r = game.Record(i);
    glyphs.push_back({r[0], r[1], r[2], r[6]});
  }
  return glyphs;
}

class GameText : public testing::Test {
 protected:
  void SetUp() override {
    game_.Boot();
    game_.RunUntilLoaded();
    // Clearing the 2D queue before each test makes record 0 the first one the test queues.
    app().p_CLS2D(kNotGiven, 0, 0, 0);
  }
  c_MyApp& app() { return game_.app(); }
  GameHarness game_;
};

TEST_F(GameText, QueuesOneFontRecordPerVisibleCharacter) {
  ASSERT_EQ(app().Q_Font, kFontSlot);
  app().p_Text(100, 50, String("Hi"), 0, 1, 0);
  app().p_Text(100, 50, String("Hi"), 1, 1, 0);
  app().p_Text(0, 0, String("AB\\nC"), 0, 1, 0);
  const std::vector<Queued> glyphs = Glyphs(game_);
  // Frames 40 and 73 are the cells of H and i. Left aligned, the first glyph sits one 7-unit
  // advance right of the anchor; centred, it sits on the anchor.
  const Queued expected[] = {
      {90, 107, 50, 40}, {90, 114, 50, 73},  // left aligned
      {90, 100, 50, 40}, {90, 107, 50, 73},  // centred on the anchor
      {90, 7, 0, 33},    {90, 14, 0, 34},    {90, 7, 10, 35},
  };
  ASSERT_EQ(glyphs.size(), std::size(expected));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(glyphs[i].kind, expected[i].kind);
    EXPECT_NEAR(glyphs[i].x, expected[i].x, 1e-4);
    EXPECT_NEAR(glyphs[i].y, expected[i].y, 1e-4);
    EXPECT_EQ(glyphs[i].frame, expected[i].frame);
  }
}

TEST_F(GameText, GlyphsCarryTheDrawState) {
  app().p_SetCol(10, 20, 30, 0.5f);
  app().p_SetSize(2, kNotGiven);
  // With its second size not given, p_SetSize scales y like x, so the record shows 2 and 2. The
  // advance doubles to 14, and the hang below the anchor is half the doubled line height, 10.
  app().p_Text(0, 0, String("Hi"), 0, 0, 1);  // plusfont picks the next slot
  ASSERT_EQ(game_.QueuedRecords(), 2);
  // kind, x, y, rotation, scale x, y, frame, alpha, -, -, r, g, b
  const std::vector<float> h = game_.Record(0);
  EXPECT_EQ(std::vector<float>(h.begin(), h.begin() + 8), std::vector<float>({91, 14, 10, 0, 2, 2, 40, 0.5f}));
  EXPECT_EQ(std::vector<float>(h.begin() + 10, h.begin() + 13), std::vector<float>({10, 20, 30}));
  EXPECT_EQ(game_.Record(1)[1], 28);

  app().p_CLS2D(kNotGiven, 0, 0, 0);
  app().p_SetRot(90);  // the text runs down the screen
  app().p_Text(0, 0, String("Hi"), 0, 1, 0);
  ASSERT_EQ(game_.QueuedRecords(), 2);
  // The record stores the rotation negated: p_SetRot(90) shows as -90.
  EXPECT_EQ(game_.Record(0)[3], -90);
  EXPECT_NEAR(game_.Record(0)[1], 0, 1e-4);
  EXPECT_NEAR(game_.Record(0)[2], 7, 1e-4);
  EXPECT_NEAR(game_.Record(1)[2], 14, 1e-4);
}

TEST_F(GameText, IconsFollowHowTheGameWasStarted) {
  const String text(std::u16string{kIcon, u'K', u'H'});
  const struct {
    int key_pad_mouse;
    float icon;
  } cases[] = {{0, 113}, {1, 97}, {2, 97}};  // keyboard, pad, pointer
  for (const auto& c : cases) {
    app().p_CLS2D(kNotGiven, 0, 0, 0);
    app().KeyPadMouse = c.key_pad_mouse;
    app().p_Text(0, 0, text, 0, 1, 0);
    const std::vector<Queued> glyphs = Glyphs(game_);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].frame, c.icon);
    EXPECT_EQ(glyphs[1].x, 18);  // the icon moves the pen 7 + 4
  }
}

TEST_F(GameText, ATextCutShortAfterABackslashOrIconMarkStopsAtItsEnd) {
  // The four texts queue only A, the backslash and B. An icon mark with nothing after it draws
  // nothing, and neither does the empty text.
  app().p_Text(0, 0, String("A\\"), 0, 1, 0);
  app().p_Text(0, 0, String(std::u16string{u'B', kIcon}), 1, 1, 0);
  app().p_Text(0, 0, String(std::u16string{kIcon}), 0, 1, 0);
  app().p_Text(0, 0, String(""), 1, 1, 0);
  const std::vector<Queued> glyphs = Glyphs(game_);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].frame, 60);  // the backslash itself
  EXPECT_EQ(glyphs[2].frame, 34);
}

TEST_F(GameText, GlyphsPastTheQueueLimitAreDropped) {
  // The 2497 image records leave room for two glyphs before the queue's 2499-record limit.
  for (int i = 0; i < 2497; ++i) app().p_DrawImg(1, 0, 0, 0);
  app().p_Text(0, 0, String("XYZ"), 0, 1, 0);
  ASSERT_EQ(game_.QueuedRecords(), 2499);
  EXPECT_EQ(game_.Record(2497)[6], 56);  // X
  EXPECT_EQ(game_.Record(2498)[6], 57);  // Y; Z found the queue full
}

TEST(GameTextColumns, RstrRightJustifies) {
  GameHarness game;
  const struct {
    int number, width;
    const char* pad;
    const char* text;
  } cases[] = {
      {1234, 8, "0", "00001234"}, {42, 11, " ", "         42"}, {123456, 3, "0", "456"},
      {-5, 3, "0", "0-5"},        {0, 1, "0", "0"},             {7, 3, "ab", "ab7"},
  };
  for (const auto& c : cases) {
    // The cases keep the rightmost width characters with padding on the left: 123456 at width 3
    // gives 456, and the minus sign counts as a character.
    EXPECT_EQ(game.app().p_rstr(c.number, c.width, String(c.pad)).ToUtf8(), c.text) << c.number;
  }
}

}  // namespace
