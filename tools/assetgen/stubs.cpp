/*
 * Each STUB line defines a sheet maker that hands its arguments to pixelSheet with a drawing
 * callback that draws nothing, so each sheet has its name, cell sizes and layout but blank cells.
 */
#include "art.h"
#define STUB(fn, ...) Sheet fn() { return pixelSheet({__VA_ARGS__}, [](Canvas&, int) {}); }
STUB(makeEnemies, "enemy", 32, 32, 64, 4, Colouring::Tinted)
STUB(makeLevelPictures, "levels", 32, 32, 64, 8, Colouring::Full, true)
STUB(makeBadges, "BadgesA", 64, 64, 64, 8)
STUB(makeGameFont, "fonts/shadow_editundo", 16, 16, 128, 16, Colouring::Tinted)
STUB(makeTestCard, "common/Testcard_Circle", 256, 256, 1, 1)
STUB(makeArcadeStick, "common/icade", 64, 64, 2, 2)
STUB(makeStudioLogo, "common/PlovLogo", 256, 256, 1, 1)
STUB(makeDpad, "common/dpad", 32, 32, 16, 4)
STUB(makeButtons, "common/Buttons", 64, 64, 16, 4)
STUB(makeParticles, "parts", 8, 8, 16, 4)
STUB(makeIcons, "common/icons", 32, 32, 16, 4, Colouring::Tinted)
STUB(makeTitleLogo, "logo", 256, 128, 1, 1)
Sheet makeMenu(const Sheet&, const Sheet&, const Sheet&, const Sheet&) { return pixelSheet({"menu", 256, 256, 4, 2}, [](Canvas&, int) {}); }
// The default font is an empty 960 by 16 canvas.
Canvas makeDefaultFont() { return Canvas(960, 16); }
