// What the front-end screens share: their sound slots and picture sheets,
// the overlay test every menu control asks, and the credit scroller that
// both the title menu's information panel and the credits card run.
#pragma once

#include "game/myapp.h"

namespace screens {

// Every screen confirms with one sound and signals a move or a cancel with
// the other.
constexpr int kConfirmSound = 98;
constexpr int kMoveSound = 99;

// Image slots: the 64 x 64 button sheet (game types, cog, footer icon), the
// 32 x 32 icon sheet (pause, quit, play, sound), the title logo, the
// backdrop, the maker's logo, the large circle and the badge pictures.
constexpr int kButtonSheet = 95;
constexpr int kIconSheet = 97;
constexpr int kTitleLogo = 98;
constexpr int kBackdrop = 99;
constexpr int kMakerLogo = 93;
constexpr int kCircle = 91;
constexpr int kBadgeSheet = 80;

constexpr float kDegrees = 3.14159265f / 180.0f;

// An overlay (options, credits or badges) over the title menu takes every
// control of the wheel and the Play button away.
inline bool OverlayOpen(const c_MyApp& app) { return app.OptionsOn != 0 || app.CreditsOn != 0 || app.BadgesOn != 0; }

// Entries in each top-10 and last-10 table of High.
constexpr int kTableLength = 10;

// Where the finished game's Score goes in the top 10 of its GameType: the
// index of the first entry it beats, or -1 for none. It must beat an entry,
// so a tie goes below the entries it ties with, and 0 enters no table of
// empty slots.
int TopTenPlace(const c_MyApp& app);

// The credit lines drift up 0.3 units per update (faster by fast_step while
// the player holds down or up); every 16 units the next line takes the
// reference place.
void ScrollCredits(c_MyApp& app, float fast_step);
// Eight credit lines around the reference line at (x, y): opaque in the
// middle, fading and sinking towards both ends. The last credit line
// ("End") never shows.
void DrawCreditLines(c_MyApp& app, float x, float y);

}  // namespace screens
