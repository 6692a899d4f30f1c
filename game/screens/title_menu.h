// The title menu's parts, run in this order by c_MyApp::p_Menu
// (title_menu.cpp): backdrop and side bar with the score lists, then the
// game-type wheel (menu_wheel.cpp), then, while the badge panel is open,
// the side bar's information panel (menu_info_panel.cpp).
#pragma once

#include "game/myapp.h"

namespace title_menu {

// Turns the wheel, handles its pointer and keys, and starts a game or opens
// the badge panel when play is set (by the Play button or the side bar's
// second click) or the wheel itself asks for it.
void RunWheel(c_MyApp& app, bool play);

// The side bar's credit scroller, status lines, colour ring and footer.
void DrawInfoPanel(c_MyApp& app);

// The web address under "Coded in" in the information panel's footer.
extern const char* const kFooterAddress;

}  // namespace title_menu
