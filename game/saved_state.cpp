// Saved state: the settings, badges and score tables, written to the state
// file on every suspend and after every game, and read back once at start-up
// over the defaults. The text itself and its checks are state_text's; this
// file moves the object's tables in and out and writes the status lines.
#include "game/globals.h"
#include "game/myapp.h"
#include "game/state_text.h"
#include "native/runtime/error.h"

namespace {

using state_text::SectionResult;
using state_text::StateContent;

// The saved part of the object's tables (High beyond entry 59 is not saved).
StateContent SavedContent(const c_MyApp& app) {
  StateContent content;
  for (int n = 0; n < state_text::kSettingCount; ++n) content.set[n] = app.Set[n];
  for (int b = 0; b < state_text::kBadgeCount; ++b) content.badge[b] = app.Badge[b];
  for (int s = 0; s < state_text::kSavedScoreCount; ++s) content.high[s] = app.High[s];
  return content;
}

void TakeContent(c_MyApp& app, const StateContent& content) {
  for (int n = 0; n < state_text::kSettingCount; ++n) app.Set[n] = content.set[n];
  for (int b = 0; b < state_text::kBadgeCount; ++b) app.Badge[b] = content.badge[b];
  for (int s = 0; s < state_text::kSavedScoreCount; ++s) app.High[s] = content.high[s];
}

// A section that was not in the text says nothing.
void LogSection(SectionResult result, const String& loaded, const String& invalid) {
  if (result == SectionResult::kLoaded) bbDebugLog(loaded);
  if (result == SectionResult::kCheckFailed) bbDebugLog(invalid);
}

}  // namespace

int c_MyApp::p_Save() {
  const String text = state_text::EncodeState(SavedContent(*this));
  if (bb_QLV_DebugMode == 1) bbDebugLog(text);
  bb_app_SaveState(text);  // a failed write keeps the previous state; the game carries on
  return 0;
}

int c_MyApp::p_Load() {
  const String text = bb_app_LoadState();
  if (bb_QLV_DebugMode == 1) bbDebugLog(text);
  StateContent content = SavedContent(*this);
  const state_text::LoadReport report = state_text::DecodeState(text, content);
  TakeContent(*this, content);
  bb_QLV_overscan = 0.0f;

  LogSection(report.settings, "Settings Loaded", "Settings Checksum Invalid");
  LogSection(report.badges, "Badges Loaded", "Badge Checksum Invalid");
  for (int r = 0; r < state_text::kScoreTableCount; ++r) {
    const String table = String("Highscore ") + String::FromInt(r);
    LogSection(report.scores[r], table + " Loaded", table + " Checksum Invalid");
  }
  return 0;
}
