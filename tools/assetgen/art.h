// Makers of every picture in data/, one per sheet, plus the game's ink
// palette (the colours the game multiplies its tinted sheets by).
#pragma once

#include "canvas.h"
#include "sheet.h"

// The eight inks and the grey the game tints sheets with (1 red ... 8 white).
Rgba inkColour(int n);

// Adds a one-pixel dark edge around everything opaque in a sprite.
void outlineSprite(Canvas& c, Rgba edge);

Sheet makeHero();            // Obbin
Sheet makeTiles();           // IckleBriks
Sheet makeObjects();         // IckleBriks2
Sheet makeEnemies();         // enemy
Sheet makeLevelPictures();   // levels
Sheet makeBadges();          // BadgesA
Sheet makeGameFont();        // fonts/shadow_editundo
Canvas makeDefaultFont();    // tarn_font.png, a single strip
Sheet makeTestCard();        // common/Testcard_Circle
Sheet makeArcadeStick();     // common/icade
Sheet makeStudioLogo();      // common/PlovLogo
Sheet makeDpad();            // common/dpad
Sheet makeButtons();         // common/Buttons
Sheet makeParticles();       // parts
Sheet makeIcons();           // common/icons
Sheet makeTitleLogo();       // logo
// The title pictures reuse the game's own sprites in a little scene.
Sheet makeMenu(const Sheet& hero, const Sheet& tiles, const Sheet& objects, const Sheet& enemies);
